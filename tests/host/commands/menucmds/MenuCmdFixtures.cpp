#include "MenuCmdFixtures.h"

#include "controls/ztTextControl.h"
#include "host/menus/MenuServices.h"
#include "host/menus/clsMenuItem.h"

namespace brindle::menucmdtest {

QStringList& events() {
    static QStringList e;
    return e;
}

MenuForm::MenuForm(const QString& name) {
    setObjectName(name);
    auto* bar = new QMenuBar(this);
    model = new MenuModel(bar, this);
    MenuEntry* format = model->addMenu(nullptr, QStringLiteral("mnuFormat"), QStringLiteral("&Format"));
    model->addCommand(format, QStringLiteral("mnuFormatBold"), QStringLiteral("&Bold"));
    model->addCommand(format, QStringLiteral("mnuFormatUnderline"), QStringLiteral("&Underline"));
    MenuEntry* tools = model->addMenu(nullptr, QStringLiteral("mnuTools"), QStringLiteral("&Tools"));
    model->addCommand(tools, QStringLiteral("mnuToolsStrikeout"), QStringLiteral("Strikeout"));
    MenuEntry* symbol = model->addMenu(tools, QStringLiteral("mnuToolsInsertSymbol"), QStringLiteral("Insert Symbol"));
    model->addCommand(symbol, QStringLiteral("mnuToolsInsertSymbolDegree"), QStringLiteral("Insert degree"));
    model->addCommand(tools, QStringLiteral("mnuToolsGenerate"), QStringLiteral("&Generate or Edit Addendum"));
    model->addArray(tools, QStringLiteral("mnuToolsSubMenu"), QString(), false);
    // The run-time entries as a contracts-edition build appends them.
    const char* captions[] = {"Clause Library", "Online Mortgage Calculators/Amortization", "Check for Updates",
                              "Spell Check Current Field"};
    // Captions go to indexes 1 to 4, so captions[0] is entry 1; with entry 90 below they match the
    // first five numbers SetUp gives MenuIndexes().
    for (int i = 0; i < 4; ++i) model->Load(QStringLiteral("mnuToolsSubMenu"), i + 1)->setCaption(captions[i]);
    model->Load(QStringLiteral("mnuToolsSubMenu"), 90)->setCaption(QStringLiteral("Access FAR Package"));

    txt = new QLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    zt = zttext::createControl(QString::fromLatin1(zttext::ztTextName), this, QStringLiteral("zt"));
    chk = new QCheckBox(this);
    chk->setObjectName(QStringLiteral("chk"));
    cmb = new QComboBox(this);
    cmb->setObjectName(QStringLiteral("cmb"));
    cmb->setEditable(true);
    rtf = new RichTextBox(this);
    rtf->setObjectName(QStringLiteral("rtf"));
    setGeometry(0, 0, 500, 400);
}

// A hidden widget cannot hold the focus, so the form is shown and made active first; processing
// events lets the focus change take effect before the caller goes on.
void MenuForm::focus(QWidget* field) {
    if (!isVisible()) show();
    QApplication::setActiveWindow(this);
    field->setFocus();
    QApplication::processEvents();
}

void CommandTest::SetUp() {
    UiTest::SetUp();
    events().clear();
    hub.setPubActiveForm(&form);
    hub.setFileChanged(false);
    hub.setOpenFile(QStringLiteral("/deals/Smith.hud"));
    hub.setMyAppTitle(QStringLiteral("Corvane's FAR/BAR Contract for Sale"));
    MenuIndexes() = RunTimeMenuIndexes{1, 2, 3, 4, 90, 1};
    commandwindows::setModalShower([](QObject* w) { events() << w->objectName() + ".Show(1)"; });
    // A switch is only recorded, so the active form stays as it was; a null old form is written as
    // "-".
    menus::setFormSwitch([](FormSubs&, QWidget* old, const QString& name, const QString& caption) {
        events() << QStringLiteral("SelectForm(%1,%2,%3)").arg(old ? old->objectName() : "-", name, caption);
    });
}

void CommandTest::TearDown() {
    for (const char* name : {"frmOle", "frmClauseLib", "dlgHistory"})
        commandwindows::setWindowMaker(QString::fromLatin1(name), {});
    commandwindows::setModalShower({});
    menus::setFormSwitch({});
    // The form is a member of the fixture and dies after TearDown, while the hub lives on, so the
    // hub must drop its pointer here.
    hub.setPubActiveForm(nullptr);
    UiTest::TearDown();
}

}  // namespace brindle::menucmdtest

#include "moc_MenuCmdFixtures.cpp"
