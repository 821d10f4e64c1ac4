// The hub's members for the FAR package menus, the application title and
// the edition codes.
#include "host/menus/FarMenus.h"

#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/menus/MenuPlan.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"

#include <QList>
#include <QPointer>
#include <QRegularExpression>

namespace brindle {
namespace menus {

QString EditionTitle(const QString& givenTitle, bool settlementEdition, bool farBarFar, bool showFar) {
    if (!givenTitle.isEmpty()) return givenTitle;
    if (settlementEdition) return QString::fromLatin1(SettlementTitle);
    if (farBarFar) return QString::fromLatin1(showFar ? FarPackageTitle : FarBarPackageTitle);
    return QString::fromLatin1(FarBarContractTitle);
}

QString EditionCode(const QString& localProgramId, bool settlementEdition, bool showFar) {
    if (!localProgramId.isEmpty()) return localProgramId;
    if (settlementEdition) return QStringLiteral("BRND");
    return showFar ? QStringLiteral("FARC") : QStringLiteral("FBLY");
}

bool IsFarPackageMenu(const QString& name, const QString& caption, const QString& tag) {
    if (tag.contains(QLatin1String(HideMark))) return true;
    // One or two characters after the prefix: the sets 0 to 99, never their
    // item arrays ("mnuFormSet3Form").
    static const QRegularExpression setMenu(QStringLiteral("^MNUFORMSET.{1,2}$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    if (!setMenu.match(name.toUpper()).hasMatch()) return false;
    return !caption.contains(QLatin1String("Older Forms"), Qt::CaseInsensitive) && !containsFarBar(caption);
}

namespace {

// The hub's memory of the FAR menus it hid, so that they can be shown again.
class HiddenFarMenus : public QObject {
public:
    QList<QPointer<MenuEntry>> menus;
};

HiddenFarMenus& hiddenFarMenus(FormSubs& hub) {
    for (QObject* child : hub.children())
        if (auto* held = dynamic_cast<HiddenFarMenus*>(child)) return *held;
    auto* held = new HiddenFarMenus;
    held->setObjectName(QStringLiteral("qt_hiddenFarMenus"));
    held->setParent(&hub);
    return *held;
}

}  // namespace
}  // namespace menus

void FormSubs::HideFarMenus() {
    QList<QPointer<MenuEntry>>& hidden = menus::hiddenFarMenus(*this).menus;
    int step = 1;
    QPointer<MenuEntry> current;
    try {
        step = 2;
        const MenuModel* model = MenuModel::of(frmMainForm());
        if (!model) return;
        for (MenuEntry* e : model->entries()) {
            current = e;
            step = 2;
            if (!menus::IsFarPackageMenu(e->Name(), e->Caption(), e->Tag())) continue;
            step = 3;
            if (!e->Visible()) continue;
            e->setVisible(false);
            // Every menu any pass hides is remembered (once), so that
            // UnHideFarMenus shows all of them again.
            if (!hidden.contains(e)) hidden.append(e);
        }
    } catch (const VbError& e) {
        MsgBox(current ? current->Name() + QLatin1Char(' ') + current->Caption() : QString(), vbOKOnly,
               applicationTitle());
        MsgBox(QStringLiteral("HFM Error \r\nError : ") + e.description() + QStringLiteral(" Error Number:  ") +
                   QString::number(e.number()) + QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::UnHideFarMenus() {
    // A menu whose window has been unloaded since is gone; the others show.
    for (const QPointer<MenuEntry>& e : menus::hiddenFarMenus(*this).menus)
        if (e) e->setVisible(true);
}

void FormSubs::SetShowFar(const QString& MyTitle) {
    const bool settlement = Brindle();
    if (MyTitle.isEmpty() && settlement) setShowFar(false);
    const QString title = menus::EditionTitle(MyTitle, settlement, FarBarFar(), ShowFar());
    setMyAppTitle(title);
    // The default title of message boxes; the per-user settings live under
    // MyAppTitle.
    setApplicationTitle(title);
}

QString FormSubs::ProgramID() { return menus::EditionCode(MyLocalInfo()->ProgramID(), Brindle(), ShowFar()); }

QString FormSubs::MyProgramName() { return Publics::EditionExtensions(); }

}  // namespace brindle
