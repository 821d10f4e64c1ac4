// The six statement forms: their design, the shipped files made from them,
// and the forms as the program shows them.
#include "ClosingA.h"
#include "ClosingSteps.h"
#include "ProgramTestSupport.h"
#include "StatementTestSupport.h"
#include "WorksheetTestSupport.h"
#include "WorksheetTyping.h"
#include "support/EditGestures.h"
#include "support/FileBytes.h"
#include "support/WindowShowings.h"
#include "calc/CalcTestSupport.h"
#include "shell/TemplateTestSupport.h"

#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "host/commands/ProgramEnd.h"
#include "host/data/RecordFile.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/fields/FieldAccess.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/Toolbar.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/dispatch/TestFormsControl.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/FocusReturn.h"
#include "statement/calc/Payoff.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/CalculateCommand.h"
#include "statement/screens/StatementForms.h"
#include "statement/screens/dlgMortgage.h"
#include "statement/screens/dlgPayoff.h"
#include "statement/screens/frmCash.h"
#include "statement/screens/frmHud1.h"
#include "statement/screens/frmPrePaidInterest.h"
#include "statement/screens/frmProrate.h"
#include "statement/screens/frmRecording.h"
#include "statement/screens/frmStamps.h"
#include "statement/shell/FormPayoffBoxes.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/StatementMenus.h"
#include "statement/shell/dlgOptions.h"

#include <QDir>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

constexpr StatementFormId kAll[] = {StatementFormId::Hud1,    StatementFormId::Hud1B,   StatementFormId::Hud1P2,
                                    StatementFormId::Hud1P2B, StatementFormId::Hud1P2C, StatementFormId::Hud1P2D};

TEST(StatementFormDesign, EveryFormIsBuiltOnItsPictures) {
    struct Case {
        StatementFormId id;
        const char* tag;
        QList<int> pictures;
    };
    const Case cases[] = {
        {StatementFormId::Hud1, "Hud-1 Settlement Statement", {0, 1, 2}},
        {StatementFormId::Hud1B, "Hud-1 Settlement Statement,", {3, 4}},
        {StatementFormId::Hud1P2, "Hud-1 Settlement Statement.", {5, 6}},
        {StatementFormId::Hud1P2B, "Hud-1 Settlement Statement..", {8, 9}},
        {StatementFormId::Hud1P2C, "Hud-1 Settlement Statement:", {7}},
        {StatementFormId::Hud1P2D, "Hud-1 Settlement Statement::", {10}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> form(newStatementForm(c.id));
        SCOPED_TRACE(form->objectName().toStdString());
        EXPECT_EQ(form->objectName(), kStatementFormNames[static_cast<size_t>(c.id)]);
        EXPECT_EQ(vbctl::formTag(form.get()), c.tag);
        // elForm is the form's first resizer, frozen until the host fits it.
        const QList<QWidget*> controls = vbctl::formControls(form.get());
        const auto firstResizer = std::find_if(controls.begin(), controls.end(), [](QWidget* w) {
            return vbctl::controlTypeName(w) == QLatin1String("ElasticOne");
        });
        ASSERT_NE(firstResizer, controls.end());
        EXPECT_EQ((*firstResizer)->objectName(), "elForm");
        EXPECT_TRUE(getRequired(*firstResizer, u"FreezeElastics").toBool());
        QList<int> pictures;
        for (QWidget* c2 : controls)
            if (c2->objectName() == QLatin1String("picOptions")) pictures << vbctl::indexText(c2).toInt();
        EXPECT_EQ(pictures, c.pictures);
        // Every box stands in one of the form's pictures, and its
        // field-event handler is there from the start.
        for (QWidget* box : controls) {
            if (!vbctl::controlTypeName(box).startsWith(QLatin1String("ztText"))) continue;
            EXPECT_EQ(box->parentWidget()->objectName(), "picOptions") << box->objectName().toStdString();
        }
        QObject* events = objectOf(getRequired(form.get(), u"ztControls"));
        ASSERT_TRUE(events);
        EXPECT_EQ(objectOf(getRequired(events, u"MyForm")), form.get());
    }
}

TEST(StatementFormDesign, EveryOpenTextBoxHasACapacity) {
    QStringList missing;
    for (StatementFormId id : kAll) {
        std::unique_ptr<QWidget> form(newStatementForm(id));
        for (QWidget* box : vbctl::formControls(form.get())) {
            if (!vbctl::controlTypeName(box).startsWith(QLatin1String("ztText"))) continue;
            const int style = getRequired(box, u"BoxStyle").toInt();
            const bool textKind = style == 1 || style == 3 || style == 5;
            // A box is visible by design unless hidden itself (only the first
            // picture shows until a tab is chosen).
            if (!textKind || box->isHidden() || getRequired(box, u"Locked").toBool()) continue;
            if (getRequired(box, u"MaxLength").toString().isEmpty())
                missing << form->objectName() + QLatin1Char('.') + box->objectName() + vbctl::indexText(box);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

TEST(StatementFormDesign, DateBoxesHoldDigitsOnly) {
    std::unique_ptr<QWidget> form(newStatementForm(StatementFormId::Hud1));
    for (const char* name : {"medSettleDate", "medDisburseDate", "medProrateDate"}) {
        QWidget* box = vbctl::findControl(form.get(), QString::fromLatin1(name));
        EXPECT_EQ(vbctl::controlTypeName(box), "MaskEdBox") << name;
    }
    std::unique_ptr<QWidget> p2c(newStatementForm(StatementFormId::Hud1P2C));
    QWidget* to = vbctl::findControl(p2c.get(), QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1"));
    vbctl::setValueText(to, QStringLiteral("08012024"));
    EXPECT_EQ(vbctl::valueText(to), "08012024");
    EXPECT_EQ(static_cast<MaskEdBox*>(to)->displayText(), "08/01/2024");
}

// The shipped files, as the generator wrote them: every field of the
// vocabulary in the registry, with a default record of its box.
TEST(StatementShippedFiles, EveryFieldHasItsRegistryRecordAndDefault) {
    Collection registry;
    const FieldRegistryRead read =
        ParseFieldRegistry(files::readAll(test::shippedSystemDir() + QStringLiteral("/HudZtControlsCol.sys")), registry);
    ASSERT_FALSE(read.failed) << read.description.toStdString();
    Collection defaults;
    SimpleRecordReadContext context;
    for (const char* name : kStatementFormNames) {
        const QString file = test::shippedSystemDir() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".unt");
        const RecordReadResult r = ParseRecords(files::readAll(file), defaults, {}, context);
        ASSERT_FALSE(r.failed) << name;
    }
    QStringList problems;
    for (const QString& name : fieldname::all()) {
        const CollItem* item = registry.Find(name);
        if (!item) {
            problems << name + QStringLiteral(" not registered");
            continue;
        }
        const auto field = item->as<clsField>();
        if (!defaults.Contains(EntryKey(field->Form, field->ControlName, field->Index, QString())))
            problems << name + QStringLiteral(" has no default record");
    }
    EXPECT_EQ(registry.Count(), fieldname::all().size());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral(", ")).toStdString();
}


TEST_F(StatementInProgram, TheProgramStartsOnFrmHud1FilledWithTheShippedDefaults) {
    QWidget* form = select(QStringLiteral("frmHud1"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmHud1");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(headers(), 6);
    EXPECT_TRUE(hub->DoNotInitializeFormApp());
    EXPECT_EQ(FieldValue(QStringLiteral("l202")), "");   // the nil amount ".00", read as empty
    EXPECT_EQ(FieldValue(QStringLiteral("LD101")), "Contract Sales Price");  // from frmHud1's own box
    EXPECT_EQ(FieldValue(QStringLiteral("LD803")), "Appraisal Fee");
    const auto registry = Module1().FieldRegistry;
    const int records = hub->DataCol()->Count();

    ASSERT_NE(select(QStringLiteral("frmHud1B")), nullptr);
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmHud1B");
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    EXPECT_EQ(hub->DataCol()->Count(), records);
    EXPECT_EQ(headers(), 6);
    EXPECT_EQ(Module1().FieldRegistry, registry);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// A changed disbursement date: its message comes once, though the date is
// validated by the statement form and then again by the host's guard of the
// Save command.
TEST_F(StatementInProgram, ADateMessageShowsOnceBeforeSave) {
    QTemporaryDir files;
    hub->setOpenFile(files.path() + QStringLiteral("/closing.hud"));
    QWidget* form = select(QStringLiteral("frmHud1"));
    ASSERT_NE(form, nullptr);
    auto* date = form->findChild<MaskEdBox*>(QStringLiteral("medDisburseDate"));
    ASSERT_NE(date, nullptr);
    date->setText(QStringLiteral("07042024"));
    QApplication::setActiveWindow(form);
    date->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(vbctl::activeControl(form), date);

    // The user empties the box.
    date->editBox()->selectAll();
    QTest::keyClick(date->editBox(), Qt::Key_Delete);
    EXPECT_EQ(date->Text(), "");
    EXPECT_TRUE(ValidateActiveControl(form, date));
    hub->ClickMenuFileSave(form);
    QStringList titles;
    for (const UiCall& box : scriptedUi().boxes()) titles << box.title;
    EXPECT_EQ(titles.count(QStringLiteral("Calculations Not Updated")), 1) << titles.join(", ").toStdString();
    EXPECT_TRUE(QFile::exists(hub->OpenFile()));
}

// The worksheet values of the payoff boxes travel in the one statement value
// "PayoffInfo": a file opened from the recent files gives each form's boxes
// their records as the form is selected, and saving one form's boxes keeps
// the records of the others.
TEST_F(StatementInProgram, AnOpenedFileGivesEveryPayoffBoxItsRecord) {
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/payoffs.hud");
    const QString l104 = test::separatorText("500|1|||||~");
    const QString l504 = test::separatorText("100,000.00|12.3456|||2|03012024|");
    const QString b1501 = test::separatorText("2,000.00|.5||||03012024|XYZ");
    const QString list = QStringLiteral("L104") + QChar(0xA5) + l104 + QChar(0xA5) + QChar(0x152) +
                         QStringLiteral("L504") + QChar(0xA5) + l504 + QChar(0xA5) + QChar(0x152) +
                         QStringLiteral("B1501") + QChar(0xA5) + b1501 + QChar(0xA5) + QChar(0x152);
    const QString untouched = test::separatorText("|||||~");
    auto payoffInfo = [](QWidget* form, const QString& field) {
        const std::shared_ptr<clsField> record = FieldRecord(field);
        return getRequired(vbctl::findControl(form, record->ControlName, record->Index), u"PayoffInfo").toString();
    };

    // A transaction saved with payoffs on the three forms that have payoff
    // boxes; the boxes on screen know nothing of them yet.
    QWidget* form = select(QStringLiteral("frmHud1"));
    ASSERT_NE(form, nullptr);
    // The file's version record first, as the untitled file a transaction
    // starts from carries it.
    auto version = std::make_shared<DataItem>();
    version->DataType = QStringLiteral("filedata");
    version->DataName = QStringLiteral("Version");
    version->DataValue = VersionLiteral();
    hub->DataCol()->Insert(1, version, EntryKey(*version));
    bool written = false;
    SetFieldValue(QStringLiteral("PayoffInfo"), list, written);
    hub->setOpenFile(path);
    hub->ClickMenuFileSave(form);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(payoffInfo(form, QStringLiteral("L104")), untouched);
    // What the transaction holds now is not what the file holds.
    SetFieldValue(QStringLiteral("PayoffInfo"), QString(), written);

    QString recent = path;
    hub->ClickMenuMRU(recent);
    EXPECT_EQ(hub->OpenFile(), path);
    form = select(QStringLiteral("frmHud1"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(payoffInfo(form, QStringLiteral("L104")), l104);
    EXPECT_EQ(payoffInfo(form, QStringLiteral("L105")), untouched);
    QWidget* hud1B = select(QStringLiteral("frmHud1B"));
    ASSERT_NE(hud1B, nullptr);
    EXPECT_EQ(payoffInfo(hud1B, QStringLiteral("L504")), l504);
    EXPECT_EQ(payoffInfo(hud1B, QStringLiteral("L505")), untouched);
    QWidget* hud1P2D = select(QStringLiteral("frmHud1P2D"));
    ASSERT_NE(hud1P2D, nullptr);
    EXPECT_EQ(payoffInfo(hud1P2D, QStringLiteral("B1501")), b1501);
    EXPECT_EQ(payoffInfo(hud1P2D, QStringLiteral("S1501")), untouched);

    // In the HUD-1A layout frmHud1 keeps line 104's record too, so saving
    // its boxes writes the record back, not the design default.
    Module1().Hud1AMode = true;
    form = select(QStringLiteral("frmHud1"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(payoffInfo(form, QStringLiteral("L104")), l104);
    SavePayoffInfoList(FormPayoffBoxes(form));
    Module1().Hud1AMode = false;

    // Saving frmHud1B's boxes keeps the records of the other forms.
    hud1B = select(QStringLiteral("frmHud1B"));
    ASSERT_NE(hud1B, nullptr);
    SavePayoffInfoList(FormPayoffBoxes(hud1B));
    const QString defaults = QStringLiteral("L505") + QChar(0xA5) + untouched + QChar(0xA5) + QChar(0x152) +
                             QStringLiteral("L506") + QChar(0xA5) + untouched + QChar(0xA5) + QChar(0x152);
    const QString saved = QStringLiteral("B1501") + QChar(0xA5) + b1501 + QChar(0xA5) + QChar(0x152) +
                          QStringLiteral("L104") + QChar(0xA5) + l104 + QChar(0xA5) + QChar(0x152) +
                          QStringLiteral("L105") + QChar(0xA5) + untouched + QChar(0xA5) + QChar(0x152) +
                          QStringLiteral("L504") + QChar(0xA5) + l504 + QChar(0xA5) + QChar(0x152) + defaults;
    EXPECT_EQ(FieldValue(QStringLiteral("PayoffInfo")), saved);

    // File > Save writes it whole: the file opened again holds every record.
    hub->ClickMenuFileSave(hud1B);
    SetFieldValue(QStringLiteral("PayoffInfo"), QString(), written);
    recent = path;
    hub->ClickMenuMRU(recent);
    hud1P2D = select(QStringLiteral("frmHud1P2D"));
    ASSERT_NE(hud1P2D, nullptr);
    EXPECT_EQ(FieldValue(QStringLiteral("PayoffInfo")), saved);
    EXPECT_EQ(payoffInfo(hud1P2D, QStringLiteral("B1501")), b1501);
    QStringList shown;
    for (const UiCall& box : scriptedUi().boxes()) shown << box.title + QStringLiteral(": ") + box.prompt;
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QStringLiteral("; ")).toStdString();
}

// The program starts on frmHud1, maximised, with eleven tabs; every tab
// reaches its form and picture, and the tips show once.
TEST_F(StatementInProgram, EveryTabReachesItsFormAndPicture) {
    auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    EXPECT_TRUE(hud1->isVisible());
    EXPECT_TRUE(hud1->window()->isMaximized());
    EXPECT_EQ(hud1->tabStrip()->count(), 11);
    EXPECT_EQ(hud1->tabStrip()->tab(11)->Caption(), "1500 Other");
    QApplication::setActiveWindow(hud1);
    QApplication::processEvents();
    EXPECT_TRUE(hud1->FormActivated());
    EXPECT_EQ(modal.shown, QStringList{"frmTip"});

    const char* owners[] = {"frmHud1",    "frmHud1",    "frmHud1",    "frmHud1B",   "frmHud1B",  "frmHud1P2",
                            "frmHud1P2", "frmHud1P2C", "frmHud1P2B", "frmHud1P2B", "frmHud1P2D"};
    for (int tab : {4, 2, 6, 7, 8, 9, 10, 11, 1, 5, 3, 4}) {
        SCOPED_TRACE(tab);
        StatementForm* before = active();
        StatementForm* now = clickTab(tab);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->objectName(), owners[tab - 1]);
        EXPECT_EQ(now->CurrentPic(), tab - 1);
        EXPECT_EQ(now->tabStrip()->SelectedIndex(), tab);
        EXPECT_EQ(shownPictures(now), QList<int>{tab - 1});
        EXPECT_TRUE(now->isVisible());
        EXPECT_TRUE(now->FormActivated());
        EXPECT_EQ(hub->SelectedTab().toInt(), 0);
        if (now != before) {
            EXPECT_FALSE(before->isVisible());
        }
    }
    EXPECT_EQ(modal.shown, QStringList{"frmTip"});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Ctrl+Tab selects the next tab, also one of another form; Ctrl+Shift+Tab
// on the first tab goes round to the last.
TEST_F(StatementInProgram, CtrlTabMovesToTheNextTab) {
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    StatementForm* hud1b = clickTab(5);
    ASSERT_EQ(hud1b->objectName(), "frmHud1B");
    qint16 key = vbkeys::vbKeyTab;
    qint16 shift = vbkeys::CtrlMask;
    hud1b->Form_KeyDown(key, shift);
    StatementForm* p2 = active();
    EXPECT_EQ(p2->objectName(), "frmHud1P2");
    EXPECT_EQ(p2->tabStrip()->SelectedIndex(), 6);
    EXPECT_EQ(shownPictures(p2), QList<int>{5});

    StatementForm* hud1 = clickTab(1);
    ASSERT_EQ(hud1->objectName(), "frmHud1");
    shift = vbkeys::CtrlMask | vbkeys::ShiftMask;
    hud1->Form_KeyDown(key, shift);
    EXPECT_EQ(active()->objectName(), "frmHud1P2D");
    EXPECT_EQ(active()->tabStrip()->SelectedIndex(), 11);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// New from frmHud1B starts afresh on frmHud1, laid out with one cash entry
// in its Tools menu.
TEST_F(StatementInProgram, NewFromAnotherFormLaysFrmHud1OutAgain) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    StatementForm* hud1b = clickTab(4);
    ASSERT_EQ(hud1b->objectName(), "frmHud1B");
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    hub->ClickMenuFileNew(hud1b);
    setEndProgramHandler({});
    EXPECT_EQ(ends, 0) << test::shownBoxes();
    StatementForm* hud1 = active();
    ASSERT_NE(hud1, nullptr);
    EXPECT_EQ(hud1->objectName(), "frmHud1");
    const QList<MenuEntry*> tools = hud1->menus()->elements(QString::fromLatin1(kToolsSubMenu));
    QStringList cash;
    for (MenuEntry* e : tools)
        if (e->Caption() == QLatin1String("HUD-1A Cash From Borrower")) cash << QString::number(e->Index());
    EXPECT_EQ(cash, QStringList{"1"});
    EXPECT_EQ(hud1->CurrentPic(), 0);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A file of the File menu's recent files opens.
TEST_F(StatementInProgram, ARecentFileOpensFromTheFileMenu) {
    try {
        PerUserSettings::instance().DeleteSection(hub->MyAppTitle(), QStringLiteral("mruList"));
    } catch (const VbError&) {
        // No list yet.
    }
    QTemporaryDir files;
    const QString smith = files.path() + QStringLiteral("/Smith.hud");
    const QString jones = files.path() + QStringLiteral("/Jones.hud");
    startUntitled();
    hub->setOpenFile(smith);
    StatementForm* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    hub->ClickMenuFileSave(hud1);
    hub->setOpenFile(jones);
    hub->ClickMenuFileSave(hud1);
    ASSERT_TRUE(QFile::exists(smith));
    hud1->UpdateFileMenu(smith);
    MenuEntry* first = hud1->menus()->findElement(QString::fromLatin1(kRecentFileMenu), 1);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Caption(), smith);

    first->action()->trigger();
    EXPECT_EQ(hub->OpenFile(), smith);
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->objectName(), "frmHud1");
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("mruList"), QStringLiteral("RecentFile1")), smith);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}


TEST_F(StatementUse, AnAmountTypedIntoLine101IsFormattedOnLeaving) {
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    ASSERT_TRUE(hud1->FormActivated());
    ZtTextControlBase* l101 = fieldBox("L101");
    ASSERT_NE(l101, nullptr);
    hub->setFileChanged(false);
    focus(l101);
    l101->setSelStart(0);
    l101->setSelLength(l101->Text().size());
    QTest::keyClicks(l101->txtTextBox(), QStringLiteral("1234.5"));
    EXPECT_EQ(l101->Text(), QStringLiteral("1234.5"));
    EXPECT_TRUE(hub->FileChanged());
    QTest::keyClick(l101->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(l101->Text(), QStringLiteral("1,234.50"));
    EXPECT_NE(vbctl::activeControl(hud1), l101);
    EXPECT_EQ(FieldValue(QStringLiteral("L101")), QStringLiteral("1,234.50"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A figure a column refuses (typed in front of what the box held, too large
// for the column) leaves the figure it replaced: in the box, with the caret
// there, in the totals and in the file saved afterwards.
TEST_F(StatementUse, ARefusedFigureLeavesTheFigureItReplacedInTheBoxAndTheFile) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    const char* const fields[] = {"B804", "S804", "ztPOC804", "B805", "S805", "ztPOC805"};
    for (const char* field : fields) {
        ZtTextControlBase* box = focusField(field);
        ASSERT_NE(box, nullptr) << field;
        typeInto(box, QStringLiteral("5000"));
        ASSERT_EQ(box->Text(), QStringLiteral("5,000.00")) << field;
    }
    const QString buyerTotal = FieldValue(QStringLiteral("L103"));
    const QString sellerTotal = FieldValue(QStringLiteral("L502"));
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        ZtTextControlBase* box = focusField(field);
        ASSERT_NE(box, nullptr);
        scriptedUi().clear();
        QTest::mouseClick(box->txtTextBox(), Qt::LeftButton);
        QTest::keyClick(box->txtTextBox(), Qt::Key_Home);
        QTest::keyClicks(box->txtTextBox(), QStringLiteral("5000"));
        ASSERT_EQ(box->Text(), QStringLiteral("50005,000.00"));
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_EQ(scriptedUi().boxes()[0].prompt, QStringLiteral("Your number cannot be greater than 9,999,999.99"));
        EXPECT_EQ(box->Text(), QStringLiteral("5,000.00"));
        EXPECT_EQ(QApplication::focusWidget(), box->txtTextBox());
        EXPECT_EQ(FieldValue(QStringLiteral("L103")), buyerTotal);
        EXPECT_EQ(FieldValue(QStringLiteral("L502")), sellerTotal);
        // Tab again leaves the box as it is.
        scriptedUi().clear();
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), box->txtTextBox());
        EXPECT_EQ(box->Text(), QStringLiteral("5,000.00"));
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    }

    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/refused.hud");
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(path));
    for (const char* field : fields) EXPECT_EQ(FieldValue(QString::fromLatin1(field)), QStringLiteral("5,000.00")) << field;
}

// A box of lines 200 left by Ctrl+Tab for another form, and its form brought
// back by a click on its tab: the strip has the keyboard, so neither Payees
// nor CALCULATE is offered until a box takes it; then Payees opens the
// payees window for that box.
TEST_F(StatementUse, APageLeftByCtrlTabComesBackWithoutTheBoxsCommands) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    ZtTextControlBase* l213 = focusField("L213");
    ASSERT_NE(l213, nullptr);
    QTest::mouseClick(l213->txtTextBox(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(active()->menus()->find(QStringLiteral("mnuPayees"))->Enabled());
    QTest::keyClick(active()->window()->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(active()->objectName(), "frmHud1B");
    StatementForm* hud1B = clickTab(4);
    ASSERT_EQ(hud1B->objectName(), "frmHud1B");
    ASSERT_EQ(QApplication::focusWidget(), hud1B->tabStrip());
    MenuEntry* payees = hud1B->menus()->find(QStringLiteral("mnuPayees"));
    EXPECT_FALSE(payees->Enabled());
    EXPECT_FALSE(hud1B->menus()->find(QStringLiteral("mnuCalculate"))->Enabled());
    scriptedUi().clear();
    {
        test::ModalRecorder windows;
        trigger(payees);
        EXPECT_EQ(windows.shown, QStringList());
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    ZtTextControlBase* l204 = fieldBox("L204");
    QTest::mouseClick(l204->txtTextBox(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(payees->Enabled());
    test::ModalRecorder windows([](QObject* w) {
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    trigger(payees);
    EXPECT_EQ(windows.shown, QStringList{"dlgPayees"});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A letter typed into an amount box of the statement goes in nowhere, and
// the status line says what the box takes, on every page.
TEST_F(StatementUse, ALetterInAnAmountBoxIsRefusedWithItsWord) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    const struct {
        const char* field;
        const char* keys;
        const char* kept;
        const char* letter;
    } cases[] = {
        {"L101", "250000k", "250000", "k"},
        {"L102", "12x5", "125", "x"},
        {"L504", "a", ".00", "a"},
        {"Commission1 Amount", "7500.0O", "7500.0", "O"},
        {"B804", "1%", "1", "%"},
        {"S1203", "$", ".00", "$"},
        {"B1501", "9e9", "99", "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ZtTextControlBase* box = focusField(c.field);
        ASSERT_NE(box, nullptr);
        StatementForm* form = active();
        form->elStatus()->setCaption(QString());
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        QTest::keyClicks(box->txtTextBox(), QString::fromLatin1(c.keys));
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(form->elStatus()->Caption(), entry::amountOnlyMessage(QString::fromLatin1(c.letter)));
        QTest::keyClick(box->txtTextBox(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A character the file cannot hold is refused in a statement box as it is
// typed or pasted, and the form's status strip says so; the file saved then
// holds what was kept, with nothing in the character's place.
TEST_F(StatementUse, ABoxRefusesWhatTheFileCannotHoldAndTheSaveKeepsTheRest) {
    startUntitled();
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    ZtTextControlBase* description = fieldBox("LD104");
    ASSERT_NE(description, nullptr);
    focus(description);
    description->setSelStart(0);
    description->setSelLength(description->Text().size());
    QTest::keyClicks(description->txtTextBox(), QStringLiteral("Rent "));
    test::pressKey(description->txtTextBox(), Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0141"));
    EXPECT_EQ(description->Text(), QStringLiteral("Rent "));
    EXPECT_EQ(hud1->elStatus()->Caption(),
              QStringLiteral("The character \"\u0141\" cannot be saved in your file and was not entered."));
    QApplication::clipboard()->setText(QStringLiteral("\u0141\u00F3d\u017A caf\u00E9"));
    QTest::keyClick(description->txtTextBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(description->Text(), QStringLiteral("Rent \u00F3d caf\u00E9"));
    EXPECT_EQ(hud1->elStatus()->Caption(),
              QStringLiteral("Characters such as \"\u0141\" cannot be saved in your file and were left out of what "
                             "was pasted."));
    QTest::keyClick(description->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();

    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/closing.hud");
    saveNewAndReopen(path);
    EXPECT_TRUE(test::readBytes(path).contains("Rent \xF3" "d caf\xE9"));
    EXPECT_EQ(FieldValue(QStringLiteral("LD104")), QStringLiteral("Rent \u00F3d caf\u00E9"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Alt with a letter is a menu key: one no menu uses types nothing into the
// borrower's name, and the save keeps the name as typed.
TEST_F(StatementUse, AltWithALetterNoMenuUsesTypesNothingAndTheSaveKeepsTheName) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    ZtTextControlBase* borrower = focusField("Borrower1 Name");
    ASSERT_NE(borrower, nullptr);
    borrower->setSelStart(0);
    borrower->setSelLength(borrower->Text().size());
    QTest::keyClicks(borrower->txtTextBox(), QStringLiteral("Ab"));
    QWindow* window = borrower->window()->windowHandle();
    for (const Qt::Key key : {Qt::Key_K, Qt::Key_Q, Qt::Key_J}) {
        QTest::keyClick(window, key, Qt::AltModifier);
        QApplication::processEvents();
        if (QWidget* menu = QApplication::activePopupWidget()) {
            ADD_FAILURE() << "Alt+" << QKeySequence(key).toString().toStdString() << " opened a menu";
            menu->close();
        }
    }
    EXPECT_EQ(borrower->Text(), QStringLiteral("Ab"));
    EXPECT_EQ(QApplication::focusWidget(), borrower->txtTextBox());
    QTest::keyClick(borrower->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();

    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/alt.hud");
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(path));
    EXPECT_EQ(FieldValue(QStringLiteral("Borrower1 Name")), QStringLiteral("Ab"));
}

TEST_F(StatementUse, KeysLeaveTheTabStripForAFieldAndCtrlASelectsAnAmount) {
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    TabStrip* strip = hud1->tabStrip();
    // A strip too narrow for its tabs, as at 1024x768, shows its arrows.
    strip->setUsesScrollButtons(true);
    strip->resize(strip->tabRect(3).right(), strip->height());
    QApplication::processEvents();
    bool arrows = false;
    for (QToolButton* b : strip->findChildren<QToolButton*>()) arrows = arrows || b->isVisible();
    ASSERT_TRUE(arrows);
    // Activation puts the keyboard on the strip; the first Tab goes on to
    // a field, not to an arrow that keys would scroll.
    strip->setFocus();
    QApplication::processEvents();
    QTest::keyClick(strip, Qt::Key_Tab);
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_FALSE(strip->isAncestorOf(focused)) << focused->metaObject()->className();

    // Ctrl+A in an amount selects it, so what is typed next replaces it.
    ZtTextControlBase* l104 = fieldBox("L104");
    ASSERT_NE(l104, nullptr);
    l104->setText(QStringLiteral("123.00"));
    focus(l104);
    l104->setSelStart(3);
    QTest::keyClick(l104->txtTextBox(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(l104->SelLength(), 6);
    QTest::keyClicks(l104->txtTextBox(), QStringLiteral("99"));
    EXPECT_EQ(l104->Text(), QStringLiteral("99"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(StatementUse, FocusOnLine104TakesItsValueAndHelp) {
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    ZtTextControlBase* l104 = fieldBox("L104");
    ASSERT_NE(l104, nullptr);
    l104->setText(QStringLiteral("250.00"));
    focus(l104);
    EXPECT_EQ(hud1->fieldEvents()->OldVal().toString(), QStringLiteral("250.00"));
    EXPECT_FALSE(hud1->elStatus()->Caption().isEmpty());
    // Esc after an edit brings the value back.
    QTest::keyClicks(l104->txtTextBox(), QStringLiteral("9"));
    EXPECT_NE(l104->Text(), QStringLiteral("250.00"));
    QTest::keyClick(l104->txtTextBox(), Qt::Key_Escape);
    EXPECT_EQ(l104->Text(), QStringLiteral("250.00"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(StatementUse, TheCashEntryOfAHud1SaysItDoesNotApply) {
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    MenuEntry* cash = hud1->menus()->findElement(QString::fromLatin1(kToolsSubMenu), Module1().CashMenuIndex);
    EXPECT_EQ(cash->Caption(), QStringLiteral("HUD-1A Cash From Borrower"));
    trigger(cash);
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes().first().title, QStringLiteral("Function not applicable"));

    // Opening the Tools menu offers Form 1099 only in a HUD-1.
    MenuEntry* form1099 = hud1->menus()->find(QStringLiteral("mnu1099"));
    Module1().Hud1AMode = true;
    emit hud1->menus()->find(QStringLiteral("mnuTools"))->menu()->aboutToShow();
    EXPECT_FALSE(form1099->Enabled());
    Module1().Hud1AMode = false;
    emit hud1->menus()->find(QStringLiteral("mnuTools"))->menu()->aboutToShow();
    EXPECT_TRUE(form1099->Enabled());
}

TEST_F(StatementUse, CheckForUpdateRunsOneManualCheck) {
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    int checks = 0;
    SetStartUpFactory([&checks] { return std::make_unique<test::ManualCheckCounter>(checks); });
    trigger(hud1->menus()->find(QStringLiteral("mnuUpdate")));
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    // Without the start-up library the command says why nothing happened.
    SetStartUpFactory(nullptr);
    trigger(hud1->menus()->find(QStringLiteral("mnuUpdate")));
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.startsWith(QLatin1String("System Error [CheckForUpdate]. ")));
}

TEST_F(StatementUse, ThePageTwoFormsNameTheirEntriesTheirWay) {
    StatementForm* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    EXPECT_EQ(hud1->menus()->find(QStringLiteral("mnuPayees"))->Caption(), QStringLiteral("&Payees"));
    EXPECT_EQ(hud1->menus()->find(QStringLiteral("mnu1099"))->Caption(), QStringLiteral("Form 1099"));
    EXPECT_FALSE(hud1->menus()->find(QStringLiteral("mnuCalculate"))->Enabled());
    StatementForm* p2 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2")));
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->menus()->find(QStringLiteral("mnuPayees"))->Caption(), QStringLiteral("&PAYEES"));
    EXPECT_EQ(p2->menus()->find(QStringLiteral("mnu1099"))->Caption(), QStringLiteral("Print 1099"));
}

// CALCULATE on the daily interest of line 901: the per-diem worksheet opens
// on the loan of line 202; the rate the user types gives the daily interest,
// and OK puts line 901 into the statement and its total into line 103.
TEST_F(StatementUse, CalculateOnTheDailyInterestComputesLine901) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    bool written = false;
    SetFieldValue(QStringLiteral("L202"), QStringLiteral("100,000.00"), written);
    auto* p2c = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2C")));
    ASSERT_NE(p2c, nullptr);
    QApplication::setActiveWindow(p2c);
    QApplication::processEvents();
    vbctl::setText(vbctl::findControl(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("0")),
                   QStringLiteral("03152024"));
    vbctl::setText(vbctl::findControl(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1")),
                   QStringLiteral("04012024"));
    const Currency l103Before = MoneyToCurrency(FieldValue(QStringLiteral("L103")));
    ZtTextControlBase* daily = fieldBox("Daily Interest");
    ASSERT_NE(daily, nullptr);
    focus(daily);
    MenuEntry* calculate = p2c->menus()->find(QStringLiteral("mnuCalculate"));
    ASSERT_TRUE(calculate->Enabled());

    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* perDiem = qobject_cast<frmPrePaidInterest*>(window);
        ASSERT_NE(perDiem, nullptr);
        EXPECT_EQ(vbctl::valueText(perDiem->ztLoanAmount), QStringLiteral("100,000.00"));
        QVariantList none;
        perDiem->FieldEvent(QStringLiteral("ztInterestRate_GotFocus"), QVariant(), none);
        vbctl::setText(perDiem->ztInterestRate, QStringLiteral("6.5"));
        perDiem->OKButton->click();
    });
    trigger(calculate);
    commandwindows::setModalShower({});
    EXPECT_EQ(shown, QStringList{"frmPrePaidInterest"});
    EXPECT_FALSE(p2c->ModalCalculationCancelled());
    EXPECT_EQ(daily->Text(), QStringLiteral("17.8082"));
    EXPECT_EQ(FieldValue(QStringLiteral("Prepaid Interest")), QStringLiteral("302.74"));
    EXPECT_EQ(FieldValue(QStringLiteral("Advance Interest Days Display")), QStringLiteral("Number of Days:  17"));
    EXPECT_EQ(MoneyToCurrency(FieldValue(QStringLiteral("L103"))) - l103Before,
              MoneyToCurrency(QStringLiteral("302.74")));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Tools > Insert Symbol, the menu opened by its Alt key: a figure box (the
// daily interest of line 901, which takes a number to four places) offers
// no symbol, as an amount box offers none, while a description box beside
// it does; the figure typed there is saved by File > Save without a word
// and read back.
TEST_F(StatementUse, AFigureBoxOffersNoSymbolAndTheSaveKeepsItsFigure) {
    // The menus left by Escape as the program leaves them.
    focusreturn::install();
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    auto* p2c = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2C")));
    ASSERT_NE(p2c, nullptr);
    QApplication::setActiveWindow(p2c->window());
    QApplication::processEvents();
    // Whether the Tools menu, opened from the box, offers Insert Symbol; a
    // symbol offered is chosen, as a user would.
    const auto symbolOffered = [p2c](ZtTextControlBase* box, const char* typed) {
        focus(box->txtTextBox());
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        QTest::keyClicks(box->txtTextBox(), QString::fromLatin1(typed));
        QTest::keyClick(p2c->window()->windowHandle(), Qt::Key_T, Qt::AltModifier);
        QApplication::processEvents();
        auto* tools = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(tools && tools->title() == QLatin1String("&Tools"));
        if (!tools) return false;
        QAction* symbols = p2c->menus()->find(QStringLiteral("mnuToolsInsertSymbol"))->action();
        const bool offered = symbols->isEnabled();
        if (offered) {
            // Down to Insert Symbol, Right into it, Enter on its first
            // entry, "Insert º".
            tools->setActiveAction(symbols);
            QTest::keyClick(tools, Qt::Key_Right);
            QApplication::processEvents();
            QWidget* sub = QApplication::activePopupWidget();
            EXPECT_EQ(sub, symbols->menu());
            if (sub != symbols->menu()) return offered;
            QTest::keyClick(sub, Qt::Key_Return);
        } else {
            // Escape closes the menu and leaves the bar.
            QTest::keyClick(tools, Qt::Key_Escape);
        }
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box->txtTextBox());
        return offered;
    };
    ZtTextControlBase* description = fieldBox("LD1006");
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(symbolOffered(description, "Flood 12"));
    EXPECT_EQ(description->Text(), QStringLiteral("Flood 12\u00BA"));
    ZtTextControlBase* daily = fieldBox("Daily Interest");
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(symbolOffered(daily, "12.5"));
    EXPECT_EQ(daily->Text(), QStringLiteral("12.5"));

    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/figures.hud");
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(path));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(FieldValue(QStringLiteral("Daily Interest")), QStringLiteral("12.5000"));
    EXPECT_EQ(FieldValue(QStringLiteral("LD1006")), QStringLiteral("Flood 12\u00BA"));
}

// CALCULATE on the recording and stamp lines of frmHud1P2B: each opens its
// worksheet; a cancelled one leaves the box as the command's validation
// accepted it, OK writes the line.
TEST_F(StatementUse, CalculateOnLines1201And1203OpensTheirWorksheets) {
    startUntitled();
    ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
    bool written = false;
    SetFieldValue(QStringLiteral("L101"), QStringLiteral("250,000.00"), written);
    // The sales price marked as a deed, as the instrument dialog marks it.
    RecordStampField(QStringLiteral("L101"), test::separatorText("deed|yes||~"));
    SaveStampControls();
    ASSERT_NE(select(QStringLiteral("frmHud1P2B")), nullptr);
    StatementForm* p2b = clickTab(10);
    ASSERT_EQ(p2b->objectName(), QStringLiteral("frmHud1P2B"));
    MenuEntry* calculate = p2b->menus()->find(QStringLiteral("mnuCalculate"));

    ZtTextControlBase* b1201 = fieldBox("B1201");
    ASSERT_NE(b1201, nullptr);
    focus(b1201);
    b1201->setSelStart(0);
    b1201->setSelLength(b1201->Text().size());
    QTest::keyClicks(b1201->txtTextBox(), QStringLiteral("9"));
    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* recording = qobject_cast<frmRecording*>(window);
        ASSERT_NE(recording, nullptr);
        recording->CancelButton->click();
    });
    trigger(calculate);
    EXPECT_TRUE(p2b->ModalCalculationCancelled());
    EXPECT_EQ(b1201->Text(), QStringLiteral("9.00"));
    EXPECT_EQ(FieldValue(QStringLiteral("S1201")), QStringLiteral(".00"));

    ZtTextControlBase* s1203 = fieldBox("S1203");
    ASSERT_NE(s1203, nullptr);
    focus(s1203);
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* stamps = qobject_cast<frmStamps*>(window);
        ASSERT_NE(stamps, nullptr);
        EXPECT_EQ(stamps->MyHudLine(), QStringLiteral("1203"));
        stamps->cmdCostInfo[0]->click();
        EXPECT_FALSE(test::enterBox(*stamps, stamps->rate[StampsWorksheet::Deeds], QStringLiteral(".70")));
        EXPECT_FALSE(test::enterBox(*stamps, stamps->unit[StampsWorksheet::Deeds], QStringLiteral("100")));
        stamps->OKButton->click();
    });
    trigger(calculate);
    commandwindows::setModalShower({});
    EXPECT_EQ(shown, (QStringList{"frmRecording", "frmStamps"}));
    EXPECT_FALSE(p2b->ModalCalculationCancelled());
    EXPECT_EQ(s1203->Text(), QStringLiteral("1,750.00"));
    EXPECT_EQ(FieldValue(QStringLiteral("State Stamps Deed")), QStringLiteral("1,750.00"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// With the program's menu builder, the settlement edition's statement forms
// show the statement's commands on their bar and nothing of the contracts,
// at every switch.
TEST_F(StatementInProgram, TheBarShowsTheStatementCommands) {
    for (const char* name : {"frmHud1", "frmHud1P2", "frmHud1B", "frmHud1P2D"}) {
        SCOPED_TRACE(name);
        auto* f = qobject_cast<StatementForm*>(select(QString::fromLatin1(name)));
        ASSERT_NE(f, nullptr);
        QStringList shown;
        for (QAction* a : f->findChild<QMenuBar*>()->actions())
            if (a->isVisible()) shown << a->text();
        const bool page1 = f->id() <= StatementFormId::Hud1B;
        EXPECT_EQ(shown, QStringList({"&File", "&Tools", "&Help", "&CALCULATE", page1 ? "&Payees" : "&PAYEES",
                                      "Receipts/Disbursements"}));
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(StatementUse, CtrlTabTypedInABoxOfTheLastTabGoesToTheFirst) {
    ASSERT_NE(onLines100(), nullptr);
    StatementForm* p2d = clickTab(11);
    ASSERT_EQ(p2d->objectName(), "frmHud1P2D");
    ZtTextControlBase* box = fieldBox("B1501");
    ASSERT_NE(box, nullptr);
    focus(box);
    QTest::keyClick(box->txtTextBox(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    StatementForm* hud1 = active();
    ASSERT_NE(hud1, nullptr);
    EXPECT_EQ(hud1->objectName(), "frmHud1");
    EXPECT_EQ(hud1->tabStrip()->SelectedIndex(), 1);
    EXPECT_EQ(shownPictures(hud1), QList<int>{0});
    EXPECT_FALSE(p2d->isVisible());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Tab goes through each page as a user reads it, left to right and top to
// bottom: on the general information the three dates beside the settlement
// agent come before the numbers under them (not after the property, last);
// on lines 801 to 811 and 902, 903 the box in the description's place (the
// percent, the description, the months) comes before its line's payee and
// amounts, not after the seller's amount. Both layouts, from the tab the
// user clicks and by the Tab key alone.
TEST_F(ClosingUse, TabGoesThroughEachPageInTheOrderOfTheScreen) {
    startOnLines100();
    // The control (and index) of each stop Tab makes from the box.
    const auto stops = [this](int tab, const QString& control, const QString& index, int count) {
        StatementForm* form = clickTab(tab);
        QWidget* start = vbctl::findControl(form, control, index);
        QStringList out;
        if (!start) return out;
        QWidget* picture = start->parentWidget();
        if (auto* zt = qobject_cast<ZtTextControlBase*>(start)) focus(zt->txtTextBox());
        else focus(start);
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QWidget* at = QApplication::focusWidget();
            while (at && at->parentWidget() != picture) at = at->parentWidget();
            if (!at) break;
            const QVariant n = at->property("Index");
            out << at->objectName() + (n.isValid() ? QStringLiteral("(%1)").arg(n.toString()) : QString());
        }
        return out;
    };
    const auto line = [](int n) {
        const QString l = QString::number(n);
        return QStringList{"ztPayTo(" + l + ")", "ztPOC(" + l + ")", "cmbPoc(" + l + ")", "ztTextBX(" + l + ")",
                           "ztTextSX(" + l + ")"};
    };
    for (const char* layout : {"HUD-1", "HUD-1A"}) {
        SCOPED_TRACE(layout);
        if (QLatin1String(layout) == QLatin1String("HUD-1A")) ASSERT_NO_FATAL_FAILURE(toHud1A());
        EXPECT_EQ(stops(1, QStringLiteral("ztText"), QStringLiteral("2"), 5),
                  QStringList({"ztText(3)", "medSettleDate", "medDisburseDate", "medProrateDate", "ztText(6)"}));
        EXPECT_EQ(stops(7, QStringLiteral("ztTextSX"), QStringLiteral("801"), 7),
                  QStringList{"ztTextRight(71)"} + line(802) + QStringList{"ztLD(13)"});
        EXPECT_EQ(stops(7, QStringLiteral("ztTextSX"), QStringLiteral("808"), 7),
                  QStringList{"ztText(809)"} + line(809) + QStringList{"ztText(810)"});
        EXPECT_EQ(stops(8, QStringLiteral("ztTextSX"), QStringLiteral("901"), 7),
                  QStringList{"ztText(88)"} + line(902) + QStringList{"ztText(89)"});
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// Ctrl+Tab from a box to the next page of the same form, then Tab: the
// keyboard reaches that page's boxes, as after a click on its tab.
TEST_F(StatementUse, TabAfterCtrlTabFromABoxReachesTheNewPage) {
    ASSERT_NE(onLines100(), nullptr);
    for (int tab : {3, 5, 7, 10}) {
        SCOPED_TRACE(tab);
        StatementForm* form = clickTab(tab - 1);
        ASSERT_NE(form, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(form->picOptions(tab - 2)->isAncestorOf(box)) << box->objectName().toStdString();
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(active(), form);
        ASSERT_EQ(form->tabStrip()->SelectedIndex(), tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(form->picOptions(tab - 1)->isAncestorOf(now)) << now->objectName().toStdString();
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The pages switched as fast as the keys come, in bursts of Ctrl+Tab and
// Ctrl+Shift+Tab on a new HUD-1A: no window is shown or hidden for a switch
// (a window manager may leave such a window on the screen, outside its
// care, taking the user's clicks and keys); after each key one page is on
// show, the active form, in the one window on the screen; and after each
// burst the File menu opens with Alt+F.
TEST_F(StatementUse, PagesSwitchedInBurstsStayInOneWindowAndTheFileMenuAnswers) {
    startUntitled();
    auto* hud1 = qobject_cast<frmHud1*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    QApplication::setActiveWindow(hud1);
    QApplication::processEvents();
    hud1->chkRefi()->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(hud1->chkRefi(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(Module1().Hud1AMode) << test::shownBoxes();
    typeInto(fieldBox("L1600"), QStringLiteral("200000.01"));
    EXPECT_EQ(FieldValue(QStringLiteral("L1600")), "200,000.01");

    const auto pagesOnShow = [] {
        QStringList out;
        for (const QPointer<QWidget>& f : Module1().forms)
            if (f && f->isVisible()) out << f->objectName();
        return out;
    };
    test::WindowShowings showings;
    for (int burst = 1; burst <= 3; ++burst) {
        SCOPED_TRACE(burst);
        for (int press = 0; press < 20; ++press) {
            // Typed at the window on the screen, which hands the key to the
            // field in focus, or takes it itself when none is.
            QWindow* typedAt = active()->window()->windowHandle();
            ASSERT_NE(typedAt, nullptr);
            if (press >= 14)
                QTest::keyClick(typedAt, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(typedAt, Qt::Key_Tab, Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_NE(active(), nullptr);
            EXPECT_EQ(pagesOnShow(), QStringList{active()->objectName()}) << "after key " << press;
            QWidget* window = active()->window();
            EXPECT_EQ(test::windowsOnScreen(), QStringList{window->objectName()}) << "after key " << press;
            EXPECT_TRUE(window->isActiveWindow()) << "after key " << press;
        }
        // Fourteen on and six back: eight tabs on, round the eleven.
        const int tab = (8 * burst) % 11 + 1;
        const char* owners[] = {"frmHud1",   "frmHud1",   "frmHud1",    "frmHud1B",   "frmHud1B",  "frmHud1P2",
                                "frmHud1P2", "frmHud1P2C", "frmHud1P2B", "frmHud1P2B", "frmHud1P2D"};
        EXPECT_EQ(active()->objectName(), owners[tab - 1]);
        EXPECT_EQ(active()->tabStrip()->SelectedIndex(), tab);

        // Alt+F opens the File menu of the page on show; Escape closes it.
        const auto openMenu = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
            return static_cast<QMenu*>(nullptr);
        };
        QTest::keyClick(active()->window()->windowHandle(), Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        QMenu* open = openMenu();
        ASSERT_NE(open, nullptr) << "Alt+F opened no menu";
        EXPECT_EQ(open->title(), "&File");
        EXPECT_TRUE(active()->findChild<QMenuBar*>()->actions().contains(open->menuAction()));
        QTest::keyClick(open, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(openMenu(), nullptr);
    }
    EXPECT_TRUE(showings.seen.isEmpty()) << showings.seen.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A prorated line left by Ctrl+Shift+Tab, the focus still in its box, past
// its form's other tab to other forms, and its form brought back by a tab:
// nothing asks about a change nobody made, and the line keeps its amount.
TEST_F(ClosingUse, ALineLeftByCtrlShiftTabIsNotAskedAboutWhenItsFormComesBack) {
    startOnLines100();
    typeSettlementDate("12152026");
    calculate(QStringLiteral("L211"), [](QObject* window) {
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("3650.00"));
        prorate->OKButton->click();
    });
    const QString prorated = FieldValue(QStringLiteral("L211"));
    ASSERT_FALSE(MoneyToCurrency(prorated).isZero()) << prorated.toStdString();
    ASSERT_TRUE(fieldBox("L211")->isAncestorOf(QApplication::focusWidget()));
    scriptedUi().clear();
    for (int press = 0; press < 5; ++press)
        QTest::keyClick(active()->window()->windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(active()->objectName(), "frmHud1P2D");
    EXPECT_EQ(clickTab(4)->objectName(), "frmHud1B");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(FieldValue(QStringLiteral("L211")), prorated);
}

// The update check asks nothing of the focused box: a box that refuses its
// value does not keep it from running.
TEST_F(StatementUse, CheckForUpdateRunsPastARefusingBox) {
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    ZtTextControlBase* l101 = fieldBox("L101");
    focus(l101);
    l101->setText(QStringLiteral("1000000000"));
    ASSERT_FALSE(ValidateActiveControl(hud1, l101));
    scriptedUi().clear();
    int checks = 0;
    SetStartUpFactory([&checks] { return std::make_unique<test::ManualCheckCounter>(checks); });
    trigger(hud1->menus()->find(QStringLiteral("mnuUpdate")));
    SetStartUpFactory(nullptr);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    l101->setText(QString());
}

// Help > Contents opens the page of the statement form in use, in the help
// folder beside the statement library's help file.
TEST_F(StatementUse, HelpContentsOpensTheFormsPageBesideTheLibrarysHelp) {
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    ASSERT_EQ(hud1->HelpFile(), hub->ProgDir() + QStringLiteral("/BrindleHelp.html"));
    const QString page = hub->ProgDir() + QStringLiteral("/help/hud-general.html");
    QDir().mkpath(hub->ProgDir() + QStringLiteral("/help"));
    files::writeAllAtomic(page, "<html></html>");
    focus(fieldBox("L101"));
    scriptedUi().clear();
    trigger(hud1->menus()->find(QStringLiteral("mnuHelpContents")));
    QFile::remove(page);
    ASSERT_EQ(scriptedUi().calls().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().calls()[0].kind, "openDesktop");
    EXPECT_EQ(scriptedUi().calls()[0].prompt, page);
}

// Closing A as the user makes it: typed box by box on the forms the tabs and
// Ctrl+Tab reach, the owner's policy charged to the seller under Tools >
// Hud Options, the instruments, the proration, the payoff, line 901's
// per-diem, the recording charges and the stamps by CALCULATE and their
// worksheets, line 901's dates by its button, the reserves from months and
// monthly amounts and line 1305 carried from section 1500; saved under a
// name from the tool bar, a new statement, then the file again from the
// File menu's recent files: every value is back and the statement comes to
// its totals, to the cent.
TEST_F(ClosingUse, ClosingAIsEnteredSavedAndReopened) {
    dropSettings(QStringLiteral("Hud Options"));
    dropSettings(QStringLiteral("mruList"));
    startUntitled();
    StatementForm* hud1 = onLines100();
    ASSERT_NE(hud1, nullptr);
    scriptedUi().clear();

    // The owner's policy goes to the seller.
    chargeOwnersPolicyToSeller();
    ASSERT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("Hud Options"), QStringLiteral("ChargeOPto")), "Seller");

    // The settlement date on the general tab, reached by Ctrl+Tab from the
    // last tab.
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate(test::kClosingASettlementDate));
    EXPECT_EQ(active()->findChild<MaskEdBox*>(QStringLiteral("medDisburseDate"))->Text(),
              test::kClosingASettlementDate);

    auto countyTaxes = [&](QObject* window) {
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("2400")));
        prorate->OKButton->click();
    };
    auto takeStep = [&](const QString& field) {
        if (field == u"L101" || field == u"L202") {
            calculate(field, identify);
        } else if (field == u"L211") {
            calculate(field, countyTaxes);
        } else if (field == u"L504") {
            calculate(field, [](QObject* window) { payoffOf(window, "120000", "06012025", "18.50", "2"); });
        } else if (field == u"Advance Interest Days Display") {
            // The rate is the next step's; the dates alone give the days.
            ASSERT_NE(goTo(field), nullptr);
            auto* dates = active()->findChild<QPushButton*>(QStringLiteral("cmdPrepaidInterestDates"));
            ASSERT_NE(dates, nullptr);
            QTest::mouseClick(dates, Qt::LeftButton);
            QApplication::processEvents();
        } else if (field == u"New Loan Interest Rate") {
            calculate(QStringLiteral("Daily Interest"), [&](QObject* window) {
                auto* perDiem = qobject_cast<frmPrePaidInterest*>(window);
                ASSERT_NE(perDiem, nullptr);
                enter(perDiem, perDiem->ztInterestRate, "6.5");
                perDiem->OKButton->click();
            });
        } else if (field == u"B1201") {
            calculate(field, [](QObject* window) { recordingFees(window, {"2", "10", "2"}); });
        } else if (field == u"S1203") {
            calculate(field, [&](QObject* window) { stampRates(window, ".70", "100", ".35", "100"); });
        } else if (field == u"B1204") {
            calculate(field, [&](QObject* window) { stampRates(window, "", "", ".002", "1"); });
        } else {
            ADD_FAILURE() << "no step for " << field.toStdString();
        }
    };

    for (const test::ClosingValue& v : test::kClosingA) {
        SCOPED_TRACE(v.field);
        const QString field = QString::fromLatin1(v.field);
        if (v.entry == test::Entry::Computed) continue;
        if (v.entry == test::Entry::Step) {
            takeStep(field);
            EXPECT_EQ(FieldValue(field), v.stored);
            EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
            continue;
        }
        EXPECT_EQ(typeInto(field, v.typed), v.stored);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    for (const test::ClosingValue& v : test::kClosingA)
        if (v.entry == test::Entry::Computed) {
            EXPECT_EQ(FieldValue(QString::fromLatin1(v.field)), v.stored) << v.field;
        }

    // Save As from the tool bar: the untitled statement never goes to Save.
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/ClosingA.hud");
    scriptedUi().queueSaveFile({true, path, 1});
    active()->toolbar()->button(QStringLiteral("Save"))->action()->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(path)) << test::shownBoxes();
    EXPECT_EQ(hub->OpenFile(), path);

    // A new statement from the tool bar holds none of it.
    active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
    QApplication::processEvents();
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->objectName(), "frmHud1");
    EXPECT_NE(FieldValue(QStringLiteral("L101")), "250,000.00");

    // The file again, from the File menu's first recent file.
    MenuEntry* recent = active()->menus()->findElement(QString::fromLatin1(kRecentFileMenu), 1);
    ASSERT_TRUE(recent->Visible());
    EXPECT_EQ(recent->Tag(), path);
    trigger(recent);
    EXPECT_EQ(hub->OpenFile(), path);
    StatementForm* reopened = active();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->objectName(), "frmHud1");

    for (const test::ClosingValue& v : test::kClosingA)
        EXPECT_EQ(FieldValue(QString::fromLatin1(v.field)), v.stored) << v.field;
    auto* reopenedDate = reopened->findChild<MaskEdBox*>(QStringLiteral("medSettleDate"));
    EXPECT_EQ(reopenedDate->Text(), test::kClosingASettlementDate);
    const QString interestDate = QStringLiteral("medAdvanceInterestDate");
    EXPECT_EQ(ControlValueOnForm(QStringLiteral("frmHud1P2C"), interestDate, QStringLiteral("0")),
              test::kClosingASettlementDate);
    EXPECT_EQ(ControlValueOnForm(QStringLiteral("frmHud1P2C"), interestDate, QStringLiteral("1")), "07012025");
    for (const test::ClosingTotal& t : test::kClosingAFields)
        EXPECT_EQ(FieldValue(QString::fromLatin1(t.name)), t.text) << t.name;
    for (const test::ClosingTotal& t : test::kClosingATotals)
        EXPECT_EQ(getRequired(&HudTotals(), QString::fromLatin1(t.name)).toString(), t.text) << t.name;
    EXPECT_EQ(qobject_cast<QLabel*>(reopened->lblL303())->text(), test::kClosingACashFromBorrower);
    EXPECT_EQ(qobject_cast<QLabel*>(reopened->lblL603())->text(), test::kClosingACashToSeller);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A statement opened from the recent files shows its totals on frmHud1, and
// Tools > "&Hud Options" stores the party the owner's policy is charged to.
TEST_F(StatementInProgram, AnOpenedStatementShowsItsTotalsAndTheOptionsOpenFromTools) {
    try {
        PerUserSettings::instance().DeleteSection(hub->MyAppTitle(), QStringLiteral("Hud Options"));
    } catch (const VbError&) {
        // Nothing stored yet.
    }
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/Sale.hud");
    startUntitled();
    hub->setOpenFile(path);
    auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    for (const test::FieldText& f : test::kFixtureA) {
        bool written = false;
        SetFieldValue(QString::fromUtf8(f.field), QString::fromUtf8(f.value), written);
    }
    // Saved before any refresh: the file holds line 103 as the new
    // statement had it.
    hub->ClickMenuFileSave(hud1);
    ASSERT_TRUE(QFile::exists(path));

    QString recent = path;
    hub->ClickMenuMRU(recent);
    hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(hud1->lblL303())->text(), "Cash from Borrower: $ 33,998.80");
    EXPECT_EQ(qobject_cast<QLabel*>(hud1->lblL603())->text(), "Cash to Seller: $ 91,695.06");
    const std::shared_ptr<clsField> l103 = FieldRecord(QStringLiteral("L103"));
    EXPECT_EQ(hub->DataCol()->Item(l103->Form + l103->ControlName + l103->Index).as<DataItem>()->DataValue, "3,883.74");
    EXPECT_EQ(FieldValue(QStringLiteral("L502")), "13,420.00");

    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* options = qobject_cast<dlgOptions*>(window);
        ASSERT_NE(options, nullptr);
        options->optOP[1]->setChecked(true);
        options->OKButton->click();
    });
    hud1->menus()->find(QString::fromLatin1(kHudOptionsMenu))->action()->trigger();
    EXPECT_EQ(shown, QStringList{"dlgOptions"});
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("Hud Options"), QStringLiteral("ChargeOPto")), "Seller");
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("Hud Options"), QStringLiteral("ChargeMPto")), "Buyer");

    // In a HUD-1A, Tools > "HUD-1A Cash From Borrower" opens the cash
    // adjustment on the statement's line 303, all of it due from the borrower.
    Module1().Hud1AMode = true;
    HudTotals().RefreshTotals();
    QString line1601;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        if (auto* cash = qobject_cast<frmCash*>(window)) line1601 = vbctl::valueText(cash->ztL1601Display);
    });
    hud1->menus()->findElement(QString::fromLatin1(kToolsSubMenu), Module1().CashMenuIndex)->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_EQ(shown, QStringList({"dlgOptions", "frmCash"}));
    EXPECT_EQ(line1601, "33,998.80");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// CALCULATE on the page-1 forms of a statement opened from the recent
// files: line 106 is prorated from the file's proration date, line 202 is
// identified as an instrument and then as none, and a payoff waits for the
// disbursement date.
TEST_F(StatementUse, CalculateOpensTheWorksheetsOfThePageOneLines) {
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/Taxes.hud");
    startUntitled();
    hub->setOpenFile(path);
    auto* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    bool written = false;
    WriteHostEntry(QStringLiteral("frmHud1"), {}, QStringLiteral("medProrateDate"), {}, QStringLiteral("06152006"), written);
    hub->ClickMenuFileSave(hud1);
    QString recent = path;
    hub->ClickMenuMRU(recent);
    hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    QApplication::setActiveWindow(hud1);
    QApplication::processEvents();
    clickTab(3);
    ZtTextControlBase* l106 = fieldBox("L106");
    ASSERT_NE(l106, nullptr);
    focus(l106);

    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* prorate = qobject_cast<frmProrate*>(window);
        ASSERT_NE(prorate, nullptr);
        EXPECT_EQ(prorate->medFromDate->Text(), "06152006");
        vbctl::setText(prorate->ztBaseAmount, QStringLiteral("1,200.00"));
        prorate->OKButton->click();
    });
    trigger(hud1->menus()->find(QStringLiteral("mnuCalculate")));
    EXPECT_EQ(shown, QStringList{"frmProrate"});
    EXPECT_EQ(l106->Text(), "657.53");
    EXPECT_EQ(FieldValue(QStringLiteral("L106")), "657.53");
    EXPECT_EQ(clsProrate::ProrateControlText(), test::separatorText("L106^6/15/2006^12/31/2006^1200^365^657.53^^"));
    EXPECT_EQ(HudTotals().L120Text(), "657.53");
    EXPECT_EQ(ControlValueOnForm(QStringLiteral("frmHud1"), QStringLiteral("txtProrateThrough"), {}), "DayBeforeClosing");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();

    // Line 202 on frmHud1B: an instrument with its own basis, then none.
    auto* hud1B = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1B")));
    ASSERT_NE(hud1B, nullptr);
    QApplication::setActiveWindow(hud1B);
    QApplication::processEvents();
    clickTab(4);
    ZtTextControlBase* l202 = fieldBox("L202");
    ASSERT_NE(l202, nullptr);
    // The state's stamps on mortgages for new files.
    SaveSetting(hub->MyAppTitle(), QStringLiteral("frmStamps_Defaults_State tax/stamps -- Line 1203"),
                QStringLiteral("ztMortgageRate"), QStringLiteral(".35"));
    SaveSetting(hub->MyAppTitle(), QStringLiteral("frmStamps_Defaults_State tax/stamps -- Line 1203"),
                QStringLiteral("ztMortgageUnit"), QStringLiteral("100"));
    QStringList line1203;
    for (bool instrument : {true, false}) {
        focus(l202);
        commandwindows::setModalShower([&](QObject* window) {
            shown << window->objectName();
            auto* identify = qobject_cast<dlgMortgage*>(window);
            ASSERT_NE(identify, nullptr);
            if (instrument) {
                identify->optBasis[1]->click();
                vbctl::setText(identify->ztBasis, QStringLiteral("95,000.00"));
            } else {
                identify->optMortgage[1]->click();
            }
            identify->OKButton->click();
        });
        trigger(hud1B->menus()->find(QStringLiteral("mnuCalculate")));
        EXPECT_EQ(FieldValue(QStringLiteral("StampControls")).contains(QStringLiteral("L202")), instrument);
        line1203 << FieldValue(QStringLiteral("B1203"));
    }
    // Line 1203 recomputed each time: 950 units at .35, then no mortgage.
    EXPECT_EQ(line1203, QStringList({"332.50", ""}));
    EXPECT_EQ(l202->CalculateType(), test::separatorText("mortgage|no|95,000.00|~"));

    // A payoff needs the disbursement date first.
    ZtTextControlBase* l504 = fieldBox("L504");
    ASSERT_NE(l504, nullptr);
    focus(l504);
    scriptedUi().clear();
    trigger(hud1B->menus()->find(QStringLiteral("mnuCalculate")));
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes().first().title, "Disbursement Date Required");

    bool dated = false;
    WriteHostEntry(QStringLiteral("frmHud1"), {}, QStringLiteral("medDisburseDate"), {}, QStringLiteral("03102024"), dated);
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* payoff = qobject_cast<dlgPayoff*>(window);
        ASSERT_NE(payoff, nullptr);
        vbctl::setText(payoff->ztBasis, QStringLiteral("95,000.00"));
        vbctl::setText(payoff->ztPerDiem, QStringLiteral("10"));
        payoff->medAsOfDate->setText(QStringLiteral("03012024"));
        payoff->RefreshTotal();
        payoff->OKButton->click();
    });
    focus(l504);
    trigger(hud1B->menus()->find(QStringLiteral("mnuCalculate")));
    commandwindows::setModalShower({});
    EXPECT_EQ(l504->Text(), "95,090.00");
    EXPECT_TRUE(FieldValue(QStringLiteral("PayoffInfo"))
                    .startsWith(test::separatorText("L504^95,000.00|10||||03012024|1|~^#")));
    EXPECT_EQ(HudTotals().L520Text(), "95,090.00");
    EXPECT_EQ(shown, QStringList({"frmProrate", "dlgMortgage", "dlgMortgage", "dlgPayoff"}));
}

// A date typed into frmHud1's proration date box is taken when the box is
// left, without a complaint about a calendar button the form does not have.
TEST_F(StatementUse, LeavingAPageOneDateBoxTakesTheDate) {
    StatementForm* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    QApplication::setActiveWindow(hud1);
    QApplication::processEvents();
    auto* date = hud1->findChild<MaskEdBox*>(QStringLiteral("medProrateDate"));
    ASSERT_NE(date, nullptr);
    date->setFocus();
    QApplication::processEvents();
    date->editBox()->selectAll();
    QTest::keyClicks(date->editBox(), QStringLiteral("06152006"));
    QTest::keyClick(date->editBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(vbctl::activeControl(hud1), date);
    EXPECT_EQ(date->Text(), "06152006");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A cancelled worksheet puts back the value the box had before the edit.
TEST_F(StatementUse, ACancelledWorksheetRestoresTheBox) {
    StatementForm* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
    ASSERT_NE(hud1, nullptr);
    QApplication::setActiveWindow(hud1);
    QApplication::processEvents();
    clickTab(3);
    ZtTextControlBase* l107 = fieldBox("L107");
    ASSERT_NE(l107, nullptr);
    focus(l107);
    const QString before = l107->Text();
    l107->setText(QStringLiteral("123"));
    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        if (auto* prorate = qobject_cast<frmProrate*>(window)) prorate->CancelButton->click();
    });
    bool cancel = false;
    CalculateField(hud1, cancel);
    commandwindows::setModalShower({});
    EXPECT_EQ(shown, QStringList{"frmProrate"});
    EXPECT_TRUE(cancel);
    EXPECT_EQ(l107->Text(), before);
}

// The page-1 forms' preparation hands the prorations to the form prepared
// (not at print time) and gives the instrument boxes their stored types;
// frmHud1's date boxes move the prorations and recompute the payoffs.
class PageOnePreparation : public test::TemplateTest {
protected:
    void storeValue(const char* field, const QString& value) {
        const auto record = FieldRecord(QString::fromLatin1(field));
        store(record->Form, record->ControlName, record->Index, value);
    }
    static QString typeOf(QWidget* form, const char* field) {
        const auto record = FieldRecord(QString::fromLatin1(field));
        return getRequired(vbctl::findControl(form, record->ControlName, record->Index), u"CalculateType").toString();
    }
};

TEST_F(PageOnePreparation, ThePageOneFormsTakeTheProrationsAndTheirInstrumentTypes) {
    store(QStringLiteral("frmHud1"), QStringLiteral("ztProrations"), {},
          test::separatorText("L106^6/15/2006^12/31/2006^1200^365^657.5342^^"));
    storeValue("StampControls", test::separatorText("L1600^mortgage|yes||~^#L202^mortgage|yes|5.00|~^#"));
    StatementForm* hud1 = prepared(StatementFormId::Hud1);
    ASSERT_NE(Prorations(), nullptr);
    EXPECT_EQ(Prorations()->records().size(), 1);
    EXPECT_EQ(Prorations()->HudForm, hud1);
    EXPECT_EQ(Prorations()->MyControlSet, hud1->ztControls());
    QStringList keys;
    for (const Collection::Entry& e : *Module1().StampFields) keys << e.key;
    EXPECT_EQ(keys, QStringList({"L1600", "L202"}));
    EXPECT_EQ(typeOf(hud1, "L1600"), test::separatorText("mortgage|yes||~"));

    StatementForm* hud1B = prepared(StatementFormId::Hud1B);
    EXPECT_EQ(Prorations()->HudForm, hud1B);
    EXPECT_EQ(typeOf(hud1B, "L202"), test::separatorText("mortgage|yes|5.00|~"));
    EXPECT_EQ(Module1().StampFields->Count(), 2);

    // Prepared for printing, frmHud1 leaves the prorations where they are;
    // its boxes get the collection's types back.
    RecordStampField(QStringLiteral("L101"), test::separatorText("deed|yes|9.00|~"));
    bool printTime = true;
    hud1->Preprocess(printTime);
    EXPECT_EQ(Prorations()->HudForm, hud1B);
    EXPECT_EQ(typeOf(hud1, "L101"), test::separatorText("deed|yes|9.00|~"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(PageOnePreparation, NewDatesOnFrmHud1MoveTheProrationsAndRecomputeThePayoffs) {
    store(QStringLiteral("frmHud1"), QStringLiteral("ztProrations"), {},
          test::separatorText("L106^6/15/2006^12/31/2006^1200^365^657.5342^^"));
    storeValue("PayoffInfo", test::separatorText("L104^1,000.00|5||||03152024|0|~^#"));
    auto* hud1 = qobject_cast<frmHud1*>(prepared(StatementFormId::Hud1));
    ASSERT_NE(hud1, nullptr);
    hud1->setFormActivated(true);
    const auto enter = [&](const char* box, const char* date) {
        auto* dateBox = hud1->findChild<MaskEdBox*>(QString::fromLatin1(box));
        dateBox->setText(QStringLiteral("06152006"));
        hud1->fieldEvents()->setOldVal(dateBox->Text());  // the box got the focus
        dateBox->setText(QString::fromLatin1(date));
        bool cancel = false;
        QMetaObject::invokeMethod(hud1, (std::string(box) + "_Validate").c_str(), Q_ARG(bool&, cancel));
        return cancel;
    };
    EXPECT_FALSE(enter("medProrateDate", "06202006"));
    EXPECT_EQ(clsProrate::ProrateControlText(), test::separatorText("L106^6/20/2006^12/31/2006^1200^365^641.0959^^"));
    EXPECT_EQ(FieldValue(QStringLiteral("L106")), "641.10");

    EXPECT_FALSE(enter("medDisburseDate", "03102024"));
    EXPECT_EQ(FieldValue(QStringLiteral("L104")), "1,000.00");
    EXPECT_EQ(FieldValue(QStringLiteral("PayoffInfo")), test::separatorText("L104^1,000.00|5||||03152024|0|~^#"));
    EXPECT_EQ(HudTotals().Total120(), Currency::parse(u"1641.10"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

}  // namespace
}  // namespace brindle::ledra
