/*
 * Places and sizes the parts of a statement form for the screen it opens on. screenLayout works
 * out the choices from three plain inputs without touching the form, and LoadStatementForm applies
 * them in numbered steps. Places are set as design rectangles before the resizer may be frozen,
 * and fonts come after that. The help file, screen width, cash entry index and design-screen flag
 * go into Module1, where the flag carries over from one form to the next. A repeated layout starts
 * from design values and finds its menu entry again, so nothing adds up.
 */
#include "statement/shell/FormLayout.h"

#include "host/fields/FieldStates.h"
#include "host/hub/MdiPlacement.h"
#include "host/hub/HostContract.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/FillScreen.h"
#include "platform/resizer/FontSize.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/resizer/Sizing.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/dialogs/DialogFit.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/StatementMenus.h"
#include "statement/shell/clsScreens.h"

#include <QDir>
#include <QFont>
#include <QWidget>
#include <vector>

namespace brindle::ledra {
namespace {

// Also the mark by which AddCashMenuItem knows its own entry on a later layout, so the text set
// and the text compared must stay the same.
const QString kCashCaption = QStringLiteral("HUD-1A Cash From Borrower");
const QString kBackColor = QStringLiteral("BackColor");
constexpr int kDesignScreenWidth = 1280;
constexpr int kLargeFontHeight = 16;   // pixels; a taller system font is a large font
// Points taken off each font size when the system font is large.
constexpr double kLargeFontAdjust = 3;

// The resizer of a form that is not to be rescaled here: its children stand
// at their design places, and it stays that way.
void freezeAtDesignScale(ElasticOne* el) {
    // The resize to the design size happens between unfreezing and freezing again. The design size
    // is converted first, since a widget is resized in pixels.
    el->setFreezeElastics(false);
    const QSizeF design = el->designSize();
    el->resize(screen::xPixels(design.width()), screen::yPixels(design.height()));
    el->setResizeChildren(true);
    el->setFreezeElastics(true);
    el->setAutoSizeChildren(ElasticOne::AutoSizeOff);
}

// The number shown after "Line:" is the layout step reached, not a line of source.
void reportLayoutFailure(const VbFailure& f, int step) {
    ledra::MsgBox(QStringLiteral("An error occurred [HFL], you should reinstall this program. ") + QStringLiteral("Error: ") +
                      QString::number(f.number) + QLatin1Char(' ') + f.description + QStringLiteral(" Line: ") +
                      QString::number(step),
                  vbCritical, QStringLiteral("Error"));
}

}  // namespace

// The width bands are 1280 and up, 1024 to 1279, 800 to 1023, and below 800. Only the first and
// third can get a font size: 1600 pixels with normal fonts gives 11 points, 800 with large fonts
// gives 9 - 3 = 6 and link labels 5, and 1100 gives none.
ScreenLayout screenLayout(int widthPixels, bool largeFonts, bool designResolutionSeen) {
    ScreenLayout l;
    const bool small = widthPixels >= 800 && widthPixels <= 1023;
    if (widthPixels > 1279)
        l.pictureTop = 990;
    else if (widthPixels >= 1024)
        l.pictureTop = 970;
    else if (widthPixels >= 800)
        l.pictureTop = 1250;
    else
        l.pictureTop = 1200;
    l.tallCashLabels = widthPixels < 1024;
    // An exact match: 1279 or 1281 pixels is not the design screen.
    l.designResolution = widthPixels == kDesignScreenWidth;
    // Leaves before the fonts only; the picture top and label height are already set and hold on
    // the design screen too.
    if (designResolutionSeen || l.designResolution) return l;
    const double adjust = largeFonts ? kLargeFontAdjust : 0;
    if (small) {
        l.fontPoints = 9 - adjust;
        l.linkLabelPoints = *l.fontPoints - 1;
    } else if (widthPixels > 1279) {
        l.fontPoints = 11 - adjust;
    }
    return l;
}

void AddCashMenuItem(StatementForm* form) {
    if (!form) raiseVb(vberr::ObjectNotSet);
    MenuModel* menus = form->menus();
    const QString name = QString::fromLatin1(kToolsSubMenu);
    // Laid out again (the host forces a reload), the form keeps its entry.
    for (MenuEntry* e : menus->elements(name)) {
        // Element 0 is passed over, so only an entry loaded at run time can be taken for the cash
        // entry.
        if (e->Index() > 0 && e->Caption() == kCashCaption) {
            Module1().CashMenuIndex = static_cast<qint16>(e->Index());
            return;
        }
    }
    // The count serves as the next free index: with elements 0 to 2 it is 3. This holds as long as
    // the indexes run without gaps.
    const int index = menus->Count(name);
    MenuEntry* e = menus->Load(name, index);
    e->setVisible(true);
    e->setCaption(kCashCaption);
    Module1().CashMenuIndex = static_cast<qint16>(index);
}

void LoadStatementForm(StatementForm* form) {
    if (!form) raiseVb(vberr::ObjectNotSet);
    LibraryGlobals& g = Module1();
    HostContract& h = host();
    MenuModel* menus = form->menus();

    // Steps 1 to 3: their failures reach the caller.
    AddCashMenuItem(form);
    g.HelpFile = QDir(h.ProgDir()).filePath(QStringLiteral("BrindleHelp.html"));
    menus->find(QStringLiteral("mnuHelpContents"))->setVisible(true);
    menus->find(QStringLiteral("mnuQuickStart"))->setVisible(false);

    // Declared outside the try so that the handler can tell which step failed. It starts at 4
    // because the three steps above are not caught here.
    int step = 4;
    try {
        g.ScreenWidth = static_cast<qint16>(ScreenWidthPixels());
        menus->findElement(QStringLiteral("mnuView"), 0)->setVisible(false);

        step = 5;
        // The window the form is shown in: its own, or the one its pages share.
        screen::maximizeFillingScreen(form->window());

        step = 6;
        ElasticOne* elForm = form->elForm();
        ElasticOne* first = form->picOptions(screens().FirstPic(form));
        // Caught below and reported as step 6, before the strip and pictures are moved.
        if (!first) raiseVb(vberr::ObjectNotSet);
        TabStrip* strip = form->tabStrip();
        QRectF stripRect = elForm->designRect(strip);
        // The strip ends up 100 units narrower than the first picture: a picture 11000 wide gives
        // a strip of 10900.
        stripRect.setWidth(elForm->designRect(first).width() - 100);
        elForm->setDesignRect(strip, stripRect);

        step = 7;
        qint16 fontHeight = 0;
        modFontSize::FontSizeName(fontHeight);
        // A height of 16 is still normal; 17 is large.
        const bool largeFonts = fontHeight > kLargeFontHeight;
        // The flag read here comes from forms laid out earlier; this form's own result is stored
        // only in step 12.
        ScreenLayout layout = screenLayout(g.ScreenWidth, largeFonts, g.AtDesignResolution);
        ElasticOne* status = form->elStatus();
        for (QWidget* label : {form->lblL303(), form->lblL603()}) {
            QFont font = label->font();
            font.setFamily(QStringLiteral("Arial"));
            label->setFont(font);
            // Always from the design height, so a second layout does not
            // grow the labels again.
            QRectF r = status->designRect(label);
            r.setHeight(StatementForm::kCashLabelHeight * (layout.tallCashLabels ? 1.5 : 1.0));
            status->setDesignRect(label, r);
        }

        step = 8;
        const qint32 yellow = h.MyYellow();
        // The pictures are stacked at one corner, under the strip's left edge, so only the first
        // is left visible and enabled. The inner try lets one picture fail without stopping the
        // others.
        for (int n : form->pictures()) {
            try {
                ElasticOne* pic = form->picOptions(n);
                fieldstate::set(pic, kBackColor, yellow);
                QRectF r = elForm->designRect(pic);
                r.moveTopLeft(QPointF(stripRect.left(), layout.pictureTop));
                elForm->setDesignRect(pic, r);
                pic->setVisible(pic == first);
                pic->setEnabled(pic == first);
            } catch (...) {
                // A picture that refuses keeps what it has.
            }
        }

        step = 9;
        try {
            QWidget* shape = form->shpBackGround();
            // Done after step 8, so the shape takes the first picture's new place and colour.
            elForm->setDesignRect(shape, elForm->designRect(first));
            fieldstate::set(shape, kBackColor, fieldstate::color(first, kBackColor));
        } catch (...) {
            // The shape is decoration only.
        }

        step = 10;
        ColourFormControls(form);

        step = 11;
        const QString app = AppTitle();
        const QString adjust =
            GetSetting(app, QStringLiteral("Hud Options"), QStringLiteral("ScreenFontAdjust"), QStringLiteral("4"));
        // Writing the value back stores "4" where the setting was missing and leaves an existing
        // one as it was.
        SaveSetting(app, QStringLiteral("Hud Options"), QStringLiteral("ScreenFontAdjust"), adjust);

        step = 12;
        // Set but not cleared here: once one form has met the design width, later forms get no
        // font pass even on another screen.
        if (layout.designResolution) g.AtDesignResolution = true;

        step = 13;
        // Comes after steps 6 to 9, so the design places it settles on include their changes.
        if (!h.ResizeScreen()) freezeAtDesignScale(elForm);

        step = 14;
        if (layout.fontPoints) {
            // The sizes are collected for all controls first and applied in one call. At 800
            // pixels with normal fonts "lblLink" gets 8 and the others 9; at 1600 both get 11.
            std::vector<std::pair<QWidget*, double>> sizes;
            for (QWidget* control : vbctl::formControls(form)) {
                const bool link = control->objectName() == QLatin1String("lblLink") && layout.linkLabelPoints;
                sizes.emplace_back(control, link ? *layout.linkLabelPoints : *layout.fontPoints);
            }
            applyFontSizes(sizes);
        }

        step = 15;
        form->elStatus()->setVisible(!mdi::isMdiChild(form));
    } catch (...) {
        // Steps already done stay in effect; the remaining ones are skipped.
        reportLayoutFailure(currentVbFailure(), step);
    }
}

}  // namespace brindle::ledra
