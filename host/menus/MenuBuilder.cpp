/*
 * Shapes a window's menus by working out a plan first and carrying it out afterwards. ManageMenus
 * takes a snapshot of the hub and the window with buildInput, PlanMenus turns it into an ordered
 * list of operations, and ApplyMenuPlan runs them one by one through applyOne. Two exceptions end
 * a build early: BuiltBefore quietly, VbError with a message. Results go to shared state, the
 * hub's menu item collections and MenuIndexes(), so the build of one window affects the next.
 */
#include "host/menus/MenuBuilder.h"

#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"

#include <QWidget>

namespace brindle {

// One instance serves the whole program, not one per window: a later build that appends entries
// overwrites the indexes of an earlier one.
RunTimeMenuIndexes& MenuIndexes() {
    static RunTimeMenuIndexes indexes;
    return indexes;
}

namespace menus {
namespace {

// Reached an element that a build of this window made before.
struct BuiltBefore {};

[[noreturn]] void missing(const QString& name) { raiseVb(MissingMenuError, missingMenuDescription(name)); }

// Does not return null: a missing entry, or a window without a model, raises the missing-menu
// error, so callers use the result unchecked.
MenuEntry* need(const MenuModel* menus, const QString& name) {
    MenuEntry* e = menus ? menus->entry(name) : nullptr;
    if (!e) missing(name);
    return e;
}

void needArray(const MenuModel* menus, const QString& name) {
    if (!menus || !menus->isArray(name)) missing(name);
}

MenuEntry* needElement(const MenuModel* menus, const QString& name, int index) {
    needArray(menus, name);
    MenuEntry* e = menus->element(name, index);
    if (!e) missing(QStringLiteral("%1(%2)").arg(name).arg(index));
    return e;
}

// A new element of the array; an index that is there means the window was
// built before.
MenuEntry* loadNew(MenuModel* menus, const QString& name, int index) {
    needArray(menus, name);
    // Thrown rather than returned, so that it leaves applyOne and the loop in ApplyMenuPlan at
    // once and the remaining operations are skipped without a message.
    if (menus->element(name, index)) throw BuiltBefore{};
    return menus->Load(name, index);
}

void storeIndex(IndexSlot slot, int index) {
    RunTimeMenuIndexes& ix = MenuIndexes();
    const auto value = static_cast<qint16>(index);
    switch (slot) {
    case IndexSlot::None: break;
    case IndexSlot::ClauseLib: ix.ClauseLibIndex = value; break;
    case IndexSlot::Calculators: ix.CalculatorsIndex = value; break;
    case IndexSlot::Updates: ix.UpdatesIndex = value; break;
    case IndexSlot::GenXO: ix.GenXOIndex = value; break;
    case IndexSlot::SpellField: ix.SpellFieldIndex = value; break;
    }
}

bool picFillForm(QWidget* window) { return picfill::formFlag(window, u"PicFillForm"); }

// Carries out one operation. Nothing is rolled back on a throw: what earlier operations changed on
// the window, the hub and MenuIndexes() stays.
void applyOne(FormSubs& hub, QWidget* window, MenuModel* menus, const MenuOp& o) {
    using Kind = MenuOp::Kind;
    switch (o.kind) {
    case Kind::HideOptional:
        if (MenuEntry* e = menus ? menus->entry(o.menu) : nullptr) e->setVisible(false);
        break;
    case Kind::DisableAndHide: {
        MenuEntry* e = need(menus, o.menu);
        e->setEnabled(false);
        e->setVisible(false);
        break;
    }
    case Kind::Hide: need(menus, o.menu)->setVisible(false); break;
    case Kind::HideElement: needElement(menus, o.menu, o.index)->setVisible(false); break;
    case Kind::ShowSet: {
        MenuEntry* e = need(menus, o.menu);
        e->setCaption(o.caption);
        e->setVisible(true);
        break;
    }
    case Kind::Item: {
        // Element 0 has to be in the window's array already and is refreshed in place; higher ones
        // are created. On a second build the first item with index 1 therefore ends the build,
        // before any later set is reached.
        MenuEntry* e = o.index > 0 ? loadNew(menus, o.menu, o.index) : needElement(menus, o.menu, 0);
        if (o.hideMark) e->setTag(e->Tag() + QLatin1String(HideMark));
        e->setCaption(o.caption);
        e->setEnabled(o.enabled);
        e->setProperty(FormNameProperty, o.formName);
        if (o.record) (o.recordToMDI ? hub.MenuItemsMDI() : hub.MenuItemsNonMDI())->Add(o.record);
        break;
    }
    case Kind::ShowElement: {
        MenuEntry* e = needElement(menus, o.menu, o.index);
        e->setCaption(o.caption);
        e->setVisible(true);
        break;
    }
    case Kind::HideStrikeoutIfPicFill:
        if (picFillForm(window))
            if (MenuEntry* e = menus ? menus->entry(o.menu) : nullptr) e->setVisible(false);
        break;
    case Kind::AppendEntry: {
        needArray(menus, o.menu);
        // The index is taken from the array as it stands now, so the order of the plan decides it:
        // with just element 0 present, the new element becomes 1 and the next one appended 2.
        const int index = menus->Count(o.menu);
        MenuEntry* e = loadNew(menus, o.menu, index);
        e->setVisible(true);
        e->setCaption(o.caption);
        storeIndex(o.slot, index);
        break;
    }
    case Kind::LoadPackageEntry: {
        // Noted before the load, so the index is set even when the element exists and the build
        // stops here.
        MenuIndexes().PackageIndex = static_cast<qint16>(o.index);
        MenuEntry* e = loadNew(menus, o.menu, o.index);
        e->setVisible(true);
        e->setCaption(o.caption);
        break;
    }
    case Kind::HideFarMenus: hub.HideFarMenus(); break;
    case Kind::Fail: raiseVb(o.errorNumber, o.errorDescription);
    }
}

}  // namespace

bool isMainWindow(const QWidget* window) { return vbctl::controlTypeName(window) == QLatin1String("MDIForm"); }

MenuBuildInput buildInput(FormSubs& hub, const QWidget* window) {
    MenuBuildInput in;
    // Borrowed, not owned: the collection has to live until PlanMenus returns, while the finished
    // plan no longer refers to it.
    in.inventory = hub.InForms().get();
    in.windowName = window ? window->objectName() : QString();
    in.mainWindow = isMainWindow(window);
    in.settlementEdition = Publics::EditionExtensions() == QLatin1String("HUD");
    in.showFar = hub.ShowFar();
    in.developerMode = !hub.IsExe();
    // MenuItemsMDI exists from the hub's start; a build notes which of the
    // two collections were filled before it.
    in.recordsMDIEmpty = hub.MenuItemsMDI()->IsEmpty();
    in.recordsNonMDIEmpty = hub.MenuItemsNonMDI()->IsEmpty();
    return in;
}

QString buildFailureMessage(int number, const QString& description, int step) {
    return QStringLiteral("System Error [MMM]") + vb::Str(number) + QLatin1Char(' ') + description +
           QStringLiteral(" Line: ") + QString::number(step);
}

void ApplyMenuPlan(FormSubs& hub, QWidget* window, const MenuPlan& plan) {
    MenuModel* menus = MenuModel::of(window);
    int step = 0;
    try {
        for (const MenuOp& o : plan.ops) {
            // Set ahead of the call, so a failure is reported with the step of the operation that
            // raised it.
            step = o.step;
            applyOne(hub, window, menus, o);
        }
    } catch (const BuiltBefore&) {
        // What the earlier build made stays; this one has refreshed what
        // came before the element.
    } catch (const VbError& e) {
        MsgBox(buildFailureMessage(e.number(), e.description(), step), vbOKOnly, applicationTitle());
    }
}

}  // namespace menus

namespace QuillonMod {

void ManageMenus(QWidget* MyForm) { ManageMenus(MyFormSubs(), MyForm); }

void ManageMenus(FormSubs& hub, QWidget* MyForm) {
    if (!MyForm) {
        MsgBox(menus::buildFailureMessage(vberr::ObjectNotSet, vbErrorText(vberr::ObjectNotSet), 2), vbOKOnly,
               applicationTitle());
        return;
    }
    // A window without any menus (a form a library shows without a menu
    // bar) has nothing to shape; every window that has menus has the whole
    // skeleton, and a part missing from it is reported.
    if (!MenuModel::of(MyForm)) return;
    // The whole plan is made before the first operation runs, so records added along the way
    // cannot change the decision whether to add records.
    const menus::MenuPlan plan = menus::PlanMenus(menus::buildInput(hub, MyForm));
    menus::ApplyMenuPlan(hub, MyForm, plan);
}

}  // namespace QuillonMod
}  // namespace brindle
