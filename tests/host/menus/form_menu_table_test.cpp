// The one menu table of the main window and the built-in addendum: what
// each entry calls on the hub, with which arguments, on both windows.
#include "host/menus/FormMenuTable.h"
#include "platform/menu/MenuModel.h"

#include <QMenuBar>
#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using formmenus::Window;

// A hub that records what is called on it by name.
class RecordingMenuHub : public QObject {
    Q_OBJECT
public:
    // Each recorder appends its own name and its arguments as one string, so a case can check the
    // member, the arguments and the number of calls with a single comparison.
    QStringList calls;
    // Exposed as the property pubActiveForm, since the code under test does not know this class
    // and can reach its members only through the meta-object. Renaming a member here therefore
    // breaks a test, not the compilation.
    QObject* active = nullptr;
    Q_PROPERTY(QObject* pubActiveForm MEMBER active)
    Q_INVOKABLE void ClickMenuFileSave(QObject* f) { calls << "ClickMenuFileSave:" + f->objectName(); }
    Q_INVOKABLE void ClickMenuSelectFarBarAddendum(QObject* f) {
        calls << "ClickMenuSelectFarBarAddendum:" + f->objectName();
    }
    Q_INVOKABLE void ClickMenuToolsGenerate(QObject* f) { calls << "ClickMenuToolsGenerate:" + f->objectName(); }
    Q_INVOKABLE void ClickMenuToolsInsertSymbolSection() { calls << "ClickMenuToolsInsertSymbolSection"; }
    Q_INVOKABLE void SelectMenu(qint16 set, qint16 index) { calls << QStringLiteral("SelectMenu:%1,%2").arg(set).arg(index); }
    Q_INVOKABLE void ClickMenuToolsSubMenu(qint16 index, QObject* f) {
        calls << QStringLiteral("ClickMenuToolsSubMenu:%1,").arg(index) + f->objectName();
    }
    Q_INVOKABLE void ClickMenuDevToolsSubMenu(qint16 index, QObject* f) {
        calls << QStringLiteral("ClickMenuDevToolsSubMenu:%1,").arg(index) + f->objectName();
    }
    // The form passed here can be the hub's active one, which starts out null, so null is recorded
    // as an empty name. The other recorders that take a form dereference it directly.
    Q_INVOKABLE void SelectForm(QObject* f, const QString& name, const QString& caption) {
        calls << "SelectForm:" + (f ? f->objectName() : QString()) + "," + name + "," + caption;
    }
};

class MenuWindow : public QWidget {
public:
    MenuWindow(const char* name, Window which) {
        setObjectName(QString::fromLatin1(name));
        model = new MenuModel(new QMenuBar(this), this);
        // The menus come from the real table, not from a skeleton written for the test, so the
        // model has to exist before this call fills it.
        formmenus::build(*model, which);
    }
    MenuModel* model;
};

TEST(FormMenuTable, EachEntryCallsItsHubMemberWithItsArguments) {
    MenuWindow main("frmMain", Window::Main);
    MenuWindow addendum("frmFarBarAddendum", Window::Addendum);
    QObject activeForm;
    // The active form has a name of its own, so frmActive in the expected SelectForm call shows
    // that the form came from the hub and not from the clicked window.
    activeForm.setObjectName("frmActive");
    const struct {
        Window window;
        const char* entry;
        // An index of -1 means a single entry; 0 and above picks an element of a menu array.
        int index;
        const char* call;   // "" when nothing is called
    } cases[] = {
        {Window::Main, "mnuFileSave", -1, "ClickMenuFileSave:frmMain"},
        {Window::Addendum, "mnuFileSave", -1, "ClickMenuFileSave:frmFarBarAddendum"},
        {Window::Addendum, "mnuFarBarAddendum", -1, "ClickMenuSelectFarBarAddendum:frmFarBarAddendum"},
        {Window::Addendum, "mnuGenerateAddendum", -1, "ClickMenuToolsGenerate:frmFarBarAddendum"},
        {Window::Addendum, "mnuToolsGenerate", -1, "ClickMenuToolsGenerate:frmFarBarAddendum"},
        {Window::Addendum, "mnuToolsInsertSymbolSection", -1, "ClickMenuToolsInsertSymbolSection"},
        {Window::Main, "mnuFormSet0Form", 3, "SelectMenu:0,3"},
        {Window::Addendum, "mnuFormSet14Form", 2, "SelectMenu:14,2"},
        {Window::Addendum, "mnuToolsSubMenu", 4, "ClickMenuToolsSubMenu:4,frmFarBarAddendum"},
        {Window::Main, "mnuDevToolsSubMenu", 1, "ClickMenuDevToolsSubMenu:1,frmMain"},
        // The addendum has no handler for the developer items.
        {Window::Addendum, "mnuDevToolsSubMenu", 1, ""},
        {Window::Main, "mnuHoaFB", -1, "SelectForm:frmActive,frmFarHadRiderPF,"},
        {Window::Addendum, "mnuSelectFarResMain", -1, ""},
        {Window::Addendum, "mnuX", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new hub for each case keeps earlier calls out of the comparison. The two windows are
        // shared, so array elements loaded by one case are still there for the next.
        RecordingMenuHub hub;
        hub.active = &activeForm;
        MenuWindow& w = c.window == Window::Main ? main : addendum;
        const QString name = QString::fromLatin1(c.entry);
        MenuEntry* entry = w.model->entry(name);
        if (c.index >= 0) {
            entry = w.model->element(name, c.index);
            // An array may not hold the wanted element yet; Load then adds it, as happens for
            // entries made at run time.
            if (!entry) entry = w.model->Load(name, c.index);
        }
        // A missing entry ends the whole test here, before click is handed a null entry.
        ASSERT_NE(entry, nullptr);
        formmenus::click(&hub, entry, &w, c.window);
        // Comparing whole lists also fails on a second call, and a case without an expected call
        // requires the list to stay empty.
        EXPECT_EQ(hub.calls, *c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList());
    }
}

TEST(FormMenuTable, TheAddendumBarDiffersFromTheMainWindowsWhereItShould) {
    MenuWindow main("frmMain", Window::Main);
    MenuWindow addendum("frmFarBarAddendum", Window::Addendum);
    EXPECT_EQ(main.model->entry("mnuFarBarAddendum")->Caption(), "Built-In User Multi-Page Addendum");
    EXPECT_EQ(addendum.model->entry("mnuFarBarAddendum")->Caption(), "Built-In Far Bar Addendum");
    // Because this entry is on the main bar only, its click case above can run on the main window
    // alone.
    EXPECT_NE(main.model->entry("mnuHoaFB"), nullptr);
    EXPECT_EQ(addendum.model->entry("mnuHoaFB"), nullptr);
    for (const char* slot : {"mnuX", "mnuY", "mnuZ"}) {
        EXPECT_EQ(main.model->entry(slot), nullptr) << slot;
        // This has to be an ASSERT, as the next line dereferences the entry.
        ASSERT_NE(addendum.model->entry(slot), nullptr) << slot;
        EXPECT_FALSE(addendum.model->entry(slot)->Visible()) << slot;
    }
    // Element 0 must be there straight after build, without any Load.
    ASSERT_NE(addendum.model->element("mnuMenu", 0), nullptr);
    EXPECT_EQ(addendum.model->element("mnuMenu", 0)->Caption(), "");
}

}  // namespace
}  // namespace brindle

#include "form_menu_table_test.moc"
