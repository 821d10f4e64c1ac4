#include "statement/fields/LibraryHelpers.h"

#include "host/background/frmBackgroundForm.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ScreenFacts.h"
#include "statement/fields/Module1.h"

namespace brindle::ledra {

namespace {

// Colours as OLE colour numbers: palette-relative white, and palette-relative
// red 255, green 224, blue 192.
constexpr qint32 kPaletteWhite = 0x02FFFFFF;
constexpr qint32 kPaleOrange = 0x02C0E0FF;

}  // namespace

QString AppTitle() { return host().MyAppTitle(); }

int ScreenWidthPixels() { return screen::facts().widthPixels; }

qint16 ScreenWidthClass() {
    const int width = ScreenWidthPixels();
    if (width >= 1280) return 1280;
    if (width >= 1024) return 1024;
    return 800;
}

frmBackgroundForm* LibraryBackgroundForm() {
    LibraryGlobals& g = Module1();
    if (!g.backgroundForm) {
        auto* form = new frmBackgroundForm(frmBackgroundForm::Mode::Library, g.Host.data());
        g.backgroundForm = form;
        form->Form_Load();
    }
    return static_cast<frmBackgroundForm*>(g.backgroundForm.data());
}

QString LineDescriptionCapacity() {
    return Module1().Hud1AMode ? QStringLiteral("1.2i") : QStringLiteral("1.375i");
}

QString PayeeBoxCapacity() { return Module1().Hud1AMode ? QStringLiteral("2.25i") : QStringLiteral("2.625i"); }

QString SettlementAgentCapacity() { return QStringLiteral("2.625i"); }

void SetBoxCapacityForMode(QWidget* control) {
    const QString name = control->objectName().toUpper();
    if (name == QLatin1String("ZTLD"))
        letRequired(control, u"MaxLength", LineDescriptionCapacity());
    else if (name == QLatin1String("ZTPAYTO"))
        letRequired(control, u"MaxLength", PayeeBoxCapacity());
}

void ColourFormControls(QWidget* form) {
    if (!form) return;
    const QList<QWidget*> controls = vbctl::formControls(form);
    const QString backColor = QStringLiteral("BackColor");
    for (QWidget* c : controls) {
        try {
            const QString type = vbctl::controlTypeName(c).toUpper();
            if (type == QLatin1String("ZTTEXT")) {
                SetBoxCapacityForMode(c);
            } else if (type == QLatin1String("ELASTICONE")) {
                const bool docked = getRequired(c, u"Align").toInt() != 0;
                if (c->objectName().toUpper().contains(QLatin1String("EL")) && !docked)
                    fieldstate::set(c, backColor, kPaleOrange);
            } else if (type == QLatin1String("TEXTBOX")) {
                fieldstate::set(c, backColor, kPaletteWhite);
            } else if (type == QLatin1String("FRAME")) {
                fieldstate::set(c, backColor, kPaleOrange);
            }
        } catch (...) {
            // A control that refuses keeps what it has.
        }
    }
    for (QWidget* c : controls) {
        try {
            const QString type = vbctl::controlTypeName(c);
            if (type != QLatin1String("Label") && type != QLatin1String("CheckBox") &&
                type != QLatin1String("OptionButton"))
                continue;
            QWidget* container = c->parentWidget();
            if (container && container != form) fieldstate::set(c, backColor, fieldstate::color(container, backColor));
        } catch (...) {
        }
    }
}

QObject* FormMenuEntry(QWidget* form, const QString& name) {
    if (!form) raiseVb(vberr::ObjectRequired);
    if (MenuModel* menus = MenuModel::of(form)) return menus->find(name);
    QObject* entry = objectOf(getRequired(form, name));
    if (!entry) raiseVb(vberr::ObjectNotSet);
    return entry;
}

}  // namespace brindle::ledra
