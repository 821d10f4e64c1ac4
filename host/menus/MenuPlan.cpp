/*
 * Decides what a menu build will do, as data, without touching a window. PlanMenus adds operations
 * in step order, and planFormSets contributes those for the form inventory in a single pass over
 * its records. The operations are later run in list order, so their position matters. The plan
 * ends early for the group window, for an inventory out of order and for the settlement edition.
 */
#include "host/menus/MenuPlan.h"

#include "host/data/Records.h"

namespace brindle::menus {

QString formSetMenuName(int set) { return QStringLiteral("mnuFormSet") + QString::number(set); }

QString formSetArrayName(int set) { return formSetMenuName(set) + QStringLiteral("Form"); }

bool containsFarBar(const QString& text) { return text.contains(QLatin1String("Far/Bar"), Qt::CaseInsensitive); }

// The whole text has to match, with no trimming, whereas containsFarBar accepts its words anywhere
// in the caption.
bool namesOlderForms(const QString& text) { return text.toUpper() == QLatin1String("OLDER FORMS"); }

QString missingMenuDescription(const QString& name) {
    return QStringLiteral("Control '%1' not found").arg(name);
}

namespace {

using Kind = MenuOp::Kind;

MenuOp op(Kind kind, int step, const QString& menu = {}) {
    MenuOp o;
    o.kind = kind;
    o.step = step;
    o.menu = menu;
    return o;
}

MenuOp append(const char* menu, const char* caption, IndexSlot slot) {
    MenuOp o = op(Kind::AppendEntry, 9, QString::fromLatin1(menu));
    o.caption = QString::fromLatin1(caption);
    o.slot = slot;
    return o;
}

// Step 5: the form-set menus from the inventory. Answers false when the
// walk ended the build.
bool planFormSets(const MenuBuildInput& in, std::vector<MenuOp>& ops) {
    if (!in.inventory) return true;
    // Items are planned either way, but records are made just while the collection for this kind
    // of window is empty; otherwise a second window would enter the same forms again.
    const bool addRecords = in.mainWindow ? in.recordsMDIEmpty : in.recordsNonMDIEmpty;

    int setNo = -1;
    int itemIndex = 0;
    QString setCaption;
    bool skipSet = false;         // cleared at every set record
    bool olderElsewhere = false;  // cleared at every set record
    bool olderOnMain = false;     // never cleared within a build
    bool hideRest = false;        // never cleared within a build

    for (const Collection::Entry& entry : *in.inventory) {
        const auto rec = entry.item.as<DataItem>();
        if (!rec) continue;
        if (rec->DataType == QLatin1String(FormSetRecordType)) {
            const QString& caption = rec->DataName;
            const bool older = namesOlderForms(caption);
            skipSet = false;
            olderElsewhere = older && !in.showFar && !in.mainWindow;
            if (older && in.mainWindow) olderOnMain = true;
            // Without the FAR package a window of its own shows only the
            // FAR/BAR sets and the older forms.
            if (!in.mainWindow && !in.showFar && !containsFarBar(caption) && !older) {
                // Left before setNo is raised, so the shown sets are numbered without gaps. On a
                // window of its own with the FAR package off, the sets "Commercial" and "Far/Bar
                // Contracts" give one menu, and the second set takes mnuFormSet0.
                skipSet = true;
                continue;
            }
            ++setNo;
            MenuOp set = op(Kind::ShowSet, 5, formSetMenuName(setNo));
            set.set = setNo;
            set.caption = caption;
            ops.push_back(set);
            setCaption = caption;
            itemIndex = 0;
            continue;
        }
        if (rec->DataIndex.trimmed().isEmpty()) continue;
        // Has to come before the setNo check below: while no set has been shown, the items of a
        // skipped set also find setNo at -1 and must be passed over, not reported as an error.
        if (skipSet) continue;

        const bool heading = rec->DataType == QLatin1String(CategoryRecordType);
        const QString& caption = rec->DataIndex;
        // The skip lasts until the next set record, so a later Far/Bar heading within this set is
        // dropped too.
        if (heading && olderElsewhere && !containsFarBar(caption)) {
            // The rest of an older-forms set belongs to the FAR package.
            skipSet = true;
            continue;
        }
        if (setNo < 0) {
            MenuOp fail = op(Kind::Fail, 5);
            fail.errorNumber = ItemBeforeSetError;
            fail.errorDescription = QString::fromLatin1(ItemBeforeSetDescription);
            ops.push_back(fail);
            // False keeps PlanMenus from adding the later steps; the operations planned so far
            // still run before the Fail is reached.
            return false;
        }

        MenuOp item = op(Kind::Item, 5, formSetArrayName(setNo));
        item.set = setNo;
        item.index = itemIndex;
        item.caption = caption;
        item.heading = heading;
        item.enabled = !heading;
        // Once the main window has met an older-forms set, the next heading without Far/Bar marks
        // itself and everything after it, in later sets as well. With the headings "Far/Bar
        // Riders" and then "Leases" in that set, the first group stays unmarked and the marking
        // starts at "Leases". The mark is set whatever the FAR switch says.
        if (olderOnMain && (hideRest || (in.mainWindow && heading && !containsFarBar(caption)))) {
            hideRest = true;
            item.hideMark = true;
        }
        item.formName = heading ? QString() : rec->DataType;
        if (addRecords && !heading && !rec->DataType.isEmpty()) {
            auto r = std::make_shared<clsMenuItem>();
            r->FormSet = static_cast<qint16>(setNo);
            // Headings are counted too: a heading at 0 puts the first form at 1, the same index as
            // its menu element.
            r->IndexNo = static_cast<qint16>(itemIndex);
            r->formname = rec->DataType;
            r->FormSetCaption = setCaption;
            r->FormTitle = caption;
            item.record = std::move(r);
            item.recordToMDI = in.mainWindow;
        }
        ops.push_back(item);
        ++itemIndex;
    }
    return true;
}

}  // namespace

MenuPlan PlanMenus(const MenuBuildInput& in) {
    MenuPlan plan;
    std::vector<MenuOp>& ops = plan.ops;

    // 1-2. The form-group window of another library keeps its menus.
    ops.push_back(op(Kind::HideOptional, 1, QString::fromLatin1(FarBarSubMenu)));
    if (in.windowName == QLatin1String(GroupWindowName)) return plan;

    // 3. Developer menus exist only in developer mode; Format with them.
    if (!in.developerMode)
        for (const char* name : {"mnuDevTools", "mnuFileDevPrint", "mnuFormat"})
            ops.push_back(op(Kind::DisableAndHide, 3, QString::fromLatin1(name)));

    // 4 is the caller's (which collections were filled); 5 the form sets.
    if (!planFormSets(in, ops)) return plan;

    // 6-7.
    MenuOp history = op(Kind::ShowElement, 6, QString::fromLatin1(ToolsSubMenu));
    history.index = 0;
    history.caption = QString::fromLatin1(HistoryCaption);
    ops.push_back(history);
    ops.push_back(op(Kind::HideOptional, 7, QString::fromLatin1(FarResSubMenu)));

    // 8. The settlement edition has none of the contract tools.
    if (in.settlementEdition) {
        for (const char* name : {"mnuToolsGenerate", "mnuToolsStrikeout", "mnuSelectForm", "mnuFormat"})
            ops.push_back(op(Kind::Hide, 8, QString::fromLatin1(name)));
        MenuOp element0 = op(Kind::HideElement, 8, QString::fromLatin1(ToolsSubMenu));
        element0.index = 0;
        ops.push_back(element0);
        return plan;
    }

    // 9. The contracts edition's run-time entries.
    ops.push_back(op(Kind::HideStrikeoutIfPicFill, 9, QStringLiteral("mnuToolsStrikeout")));
    // The order fixes the indexes: on a new window whose Tools array holds just element 0, these
    // three become 1, 2 and 3, and the spell check entry becomes 4.
    ops.push_back(append(ToolsSubMenu, "Clause Library", IndexSlot::ClauseLib));
    ops.push_back(append(ToolsSubMenu, "Online Mortgage Calculators/Amortization", IndexSlot::Calculators));
    ops.push_back(append(ToolsSubMenu, "Check for Updates", IndexSlot::Updates));
    ops.push_back(append(DevToolsSubMenu, "GenXO Lines", IndexSlot::GenXO));
    ops.push_back(append(ToolsSubMenu, "Spell Check Current Field", IndexSlot::SpellField));
    // Planned after the appends: loading this element raises the array's count, so an append that
    // followed it would get a different index.
    MenuOp package = op(Kind::LoadPackageEntry, 9, QString::fromLatin1(ToolsSubMenu));
    package.index = PackageElement;
    package.caption = in.showFar ? QStringLiteral("Access FAR/BAR Only Package") : QStringLiteral("Access FAR Package");
    ops.push_back(package);
    // Comes last because the hiding goes by tags and captions that the operations before it set.
    if (!in.showFar) ops.push_back(op(Kind::HideFarMenus, 9));
    return plan;
}

}  // namespace brindle::menus
