// The built-in addendum form, selected as the user selects it (Select Form
// > Far/Bar Forms > the addendum) over the program folder the build makes.
#include "TextToolsFixtures.h"

#include "host/commands/TransactionFiles.h"
#include "host/data/Records.h"
#include "host/fields/RichTextBox.h"
#include "host/forms/FormSwitch.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindows.h"
#include "host/texttools/TextToolsWindows.h"
#include "host/texttools/frmClauseLib.h"
#include "host/texttools/frmFarBarAddendum.h"
#include "host/texttools/frmOle.h"
#include "host/windows/frmDatePicker.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/FocusReturn.h"
#include "support/EditGestures.h"
#include "support/FileBytes.h"
#include "support/GoldenFiles.h"

#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace brindle::test {
namespace {

// The print-selection dialog a contracts-edition save records its forms
// through; it is not the subject here.
class AddendumHistoryDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool TransactionHistory MEMBER m_history)
public:
    Q_INVOKABLE void SaveTransaction() {}

private:
    bool m_history = false;
};

class AddendumTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        system = dir.path() + QStringLiteral("/system");
        ASSERT_TRUE(QDir().mkpath(system));
        for (const char* file :
             {"informs.txt", "frmFarBarAddendum.unt", "FarBarAddendum.bgr", "addend.rtf", "frmOle.unt"}) {
            const QString built = buildOutDir() + QStringLiteral("/system/") + QLatin1String(file);
            if (QFile::exists(built)) {
                ASSERT_TRUE(QFile::copy(built, system + u'/' + QLatin1String(file))) << file;
            }
        }
        SettlementEdition = false;
        Publics::EditionExtensions();
        formswitch::setMenuBuilder({});
        hub = std::make_unique<FormSubs>();
        hub->setProgPath(dir.path());
        hub->setProgDir(system);
        hub->setIsExe(true);
        hub->CreateInForms();
        setTransactionHistoryDialogFactory([] { return new AddendumHistoryDialog; });
    }
    void TearDown() override {
        setTransactionHistoryDialogFactory({});
        commandwindows::setModalShower({});
        for (const QPointer<QWidget>& w : made) delete w.data();
        hub.reset();
        // The windows made by name work with the program's hub again (this
        // fixture's hub bound them to itself).
        FormSubs& program = MyFormSubs();
        printwindows::install(program);
        texttools::install(program);
        SettlementEdition = true;
        Publics::EditionExtensions();
    }
    // Select Form > Far/Bar Forms > the addendum, and the window made active.
    frmFarBarAddendum* select() {
        hub->ClickMenuSelectFarBarAddendum(nullptr);
        auto* form = qobject_cast<frmFarBarAddendum*>(hub->pubActiveForm());
        if (!form) return nullptr;
        made << form;
        QApplication::setActiveWindow(form);
        return form;
    }
    template <class W = QLineEdit>
    W* control(QWidget* form, const char* name, int index = -1) {
        return qobject_cast<W*>(
            vbctl::findControl(form, QString::fromLatin1(name), index < 0 ? QString() : QString::number(index)));
    }
    // The focus moved as a click or Tab moves it; the router runs the
    // handlers.
    static void focus(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    static QList<UiCall> boxes() { return scriptedUi().boxes(); }
    static std::string prompts() {
        QStringList all;
        for (const UiCall& c : scriptedUi().boxes()) all << c.title + ": " + c.prompt;
        return all.join('\n').toStdString();
    }
    RichTextBox* terms(QWidget* form) { return control<RichTextBox>(form, "rtfAdditionalTerms"); }
    QString mirror(QWidget* form) { return vbctl::valueText(control<QPlainTextEdit>(form, "txtAdditionalTerms")); }
    QString stored(const char* field) const {
        const CollItem* found = hub->DataCol()->Find(QStringLiteral("frmFarBarAddendum") + QLatin1String(field));
        const auto item = found ? found->as<DataItem>() : nullptr;
        return item ? item->DataValue : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
    QString system;
    std::unique_ptr<FormSubs> hub;
    QList<QPointer<QWidget>> made;
};

// It takes the main window's place in the edition's one window, with its
// own menus and status bar.
TEST_F(AddendumTest, SelectedItStandsInTheWindowWithItsOwnMenusAndStatusBar) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(boxes().isEmpty()) << prompts();
    EXPECT_TRUE(form->window()->isVisible());
    EXPECT_EQ(form->window()->windowTitle(), form->windowTitle());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->property("FormActivated").toBool());
    EXPECT_EQ(hub->fMainForm(), form);
    auto* bar = form->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // The members the host reads.
    EXPECT_EQ(vbctl::formTag(form), "Addendum to Contract [Built-In Multi-Page]");
    EXPECT_EQ(form->property("TabStripRows").toInt(), 1);
    EXPECT_EQ(form->property("StrikeOutForm").value<QObject*>(), nullptr);
    form->setProperty("GeneratesAddendum", true);
    EXPECT_FALSE(form->property("GeneratesAddendum").toBool());
    // Tools' Generate and Strikeout are off here; Select Form's generator
    // item is not.
    MenuModel* menus = form->menus();
    emit menus->entry(QStringLiteral("mnuTools"))->menu()->aboutToShow();
    EXPECT_FALSE(menus->entry(QStringLiteral("mnuToolsGenerate"))->Enabled());
    EXPECT_FALSE(menus->entry(QStringLiteral("mnuToolsStrikeout"))->Enabled());
    EXPECT_TRUE(menus->entry(QStringLiteral("mnuGenerateAddendum"))->Enabled());
    // Asked again, the same window.
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmFarBarAddendum")), form);
    // A picture of it, left in the build's test-output/ for a look.
    form->resize(1000, 700);
    EXPECT_TRUE(form->grab().save(testOutputDir() + QStringLiteral("/built-in-addendum-form.png")));
}

// The form the contracts edition starts on fills the screen once shown,
// also where no window manager maximises it: the window it stands in is
// given the screen's available area before the request, and the form fills
// that window.
TEST_F(AddendumTest, ShownItFillsTheScreenWithOrWithoutAWindowManager) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    QWidget* window = form->window();
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->geometry(), window->rect());
    // Maximised, the window with its frame covers the area.
    EXPECT_EQ(window->frameGeometry().size(), available.size());
    // What a bare X server shows: the window as it was before maximising,
    // its frame (where there is one) on the area too.
    const QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                         window->geometry().top() - window->frameGeometry().top(),
                         window->frameGeometry().right() - window->geometry().right(),
                         window->frameGeometry().bottom() - window->geometry().bottom());
    EXPECT_EQ(window->normalGeometry().size(), available.marginsRemoved(frame).size());
}

TEST_F(AddendumTest, StoresEveryTextBoxAndOptionButtonButNoRichText) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    focus(control(form, "txtCOMSellerName"));
    control(form, "txtCOMSellerName")->setText(QStringLiteral("Sam Seller"));
    focus(terms(form));
    terms(form)->setText(QStringLiteral("Terms"));
    focus(control(form, "txtCOMBuyer1"));
    control<QRadioButton>(form, "optLineSpacing", 2)->setChecked(true);
    ASSERT_TRUE(form->Formchanged());
    ASSERT_TRUE(hub->DeSelectForm(form, true));

    QStringList names;
    for (const Collection::Entry& e : *hub->DataCol()) {
        const auto d = e.item.as<DataItem>();
        if (!d) continue;
        if (d->DataType == QLatin1String("frmFarBarAddendum")) names << d->DataName + d->DataIndex;
        else if (d->DataValue == QLatin1String("frmFarBarAddendum")) {
            EXPECT_EQ(d->DataName, "Addendum to Contract [Built-In Multi-Page]");
        }
    }
    names.sort();
    QStringList expected = {"txtCOMSellerName", "txtCOMBuyerName", "txtCOMPropertyAddress", "txtAddNo",
                            "txtAdditionalTerms", "txtCOMBuyer1", "txtCOMBuyer2", "txtCOMSeller1", "txtCOMSeller2",
                            "txtFrontUp", "txtBackDown", "txtVersion", "txtDate0", "txtDate1", "txtDate2",
                            "txtDate3", "txtDate4", "optLineSpacing0", "optLineSpacing1", "optLineSpacing2",
                            "optAddlTermsLines0", "optAddlTermsLines1"};
    expected.sort();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(stored("txtCOMSellerName"), "Sam Seller");
    EXPECT_EQ(stored("txtAdditionalTerms"), "Terms");
    EXPECT_EQ(stored("optLineSpacing0"), "False");
    EXPECT_EQ(stored("optLineSpacing2"), "True");
    EXPECT_EQ(stored("txtFrontUp"), "txtFrontUp");
    EXPECT_EQ(stored("txtVersion"), "1.01 FAR/BAR Corvane Software transaction data format.");
}

// The program folder's default file is the one the form makes; its factory
// copy is the same (BRINDLE_UPDATE_GOLDEN=1 rewrites both).
TEST_F(AddendumTest, ShippedDefaultFilesAreTheOnesTheFormMakes) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    QTemporaryDir out;
    hub->CreateFormUntitledFile(form, out.path());
    const QByteArray own = files::readAll(out.filePath(QStringLiteral("frmFarBarAddendum.unt")));
    for (const char* file : {"frmFarBarAddendum.unt", "frmFarBarAddendum.sys"}) {
        const QString shipped = QStringLiteral(SYSTEM_SOURCE_DIR "/") + QLatin1String(file);
        if (updatingGoldens()) files::writeAllAtomic(shipped, own);
        EXPECT_EQ(own, readBytes(shipped)) << file;
    }
    // "1" is the line spacing of the design.
    EXPECT_TRUE(own.contains("optLineSpacing\xa4" "0\xa4True")) << own.toStdString();
}

TEST_F(AddendumTest, LeavingChangedTermsRemovesRunsOfElevenBlanks) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    const struct {
        int blanks;
        int kept;
    } cases[] = {{10, 10}, {11, 0}, {12, 1}, {22, 0}, {23, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blanks);
        focus(terms(form));
        terms(form)->setText(QStringLiteral("a") + QString(c.blanks, u' ') + QStringLiteral("b"));
        focus(control(form, "txtCOMBuyer1"));
        const QString expected = QStringLiteral("a") + QString(c.kept, u' ') + QStringLiteral("b");
        EXPECT_EQ(terms(form)->Text(), expected);
        EXPECT_EQ(mirror(form), expected);
    }
    EXPECT_EQ(addendum::withoutBlankRuns(QString(33, u' ') + QStringLiteral("x")), "x");
}

TEST_F(AddendumTest, UnchangedTermsKeepTheirRunsAndBoldAndARefusalChangesNothing) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    RichTextBox* box = terms(form);
    const QString text = QStringLiteral("Bold") + QString(11, u' ') + QStringLiteral("rest");
    focus(box);
    box->setText(text);
    box->setSelStart(0);
    box->setSelLength(4);
    box->setSelBold(true);
    focus(control(form, "txtCOMBuyer1"));
    // Changed: plain text now, without the run.
    EXPECT_EQ(box->Text(), "Boldrest");
    EXPECT_EQ(mirror(form), "Boldrest");

    // Unchanged: the box keeps its run and its bold.
    box->setText(text);
    vbctl::setValueText(control<QPlainTextEdit>(form, "txtAdditionalTerms"), text);
    box->setSelStart(0);
    box->setSelLength(4);
    box->setSelBold(true);
    focus(box);
    focus(control(form, "txtCOMBuyer1"));
    EXPECT_EQ(box->Text(), text);
    box->setSelStart(0);
    box->setSelLength(2);
    EXPECT_TRUE(box->SelBold());

    // A validation refused by the hub leaves box and mirror alone.
    focus(box);
    box->setText(QStringLiteral("new") + QString(11, u' ') + QStringLiteral("text"));
    bool cancel = true;
    form->rtfAdditionalTerms_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(box->Text(), QStringLiteral("new") + QString(11, u' ') + QStringLiteral("text"));
    EXPECT_EQ(mirror(form), text);
}

// A save marks the box unset while the focus stays in it; what is typed
// after it is still stored by the next save, and the file opened again
// brings it back.
TEST_F(AddendumTest, TypingAfterASaveIsStoredByTheNextSave) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    const QString file = dir.path() + QStringLiteral("/Terms.qntr");
    MenuModel* menus = form->menus();
    const auto save = [&] {
        emit menus->entry(QStringLiteral("mnuFile"))->menu()->aboutToShow();
        menus->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    };
    // The transaction was opened from this file.
    hub->setOpenFile(file);
    focus(terms(form));
    terms(form)->setText(QStringLiteral("first terms"));
    save();
    ASSERT_TRUE(QFile::exists(file)) << prompts();
    EXPECT_EQ(hub->OldVal(), hub->OldValRandomString());
    ASSERT_EQ(QApplication::focusWidget(), terms(form));
    terms(form)->setText(QStringLiteral("second terms"));
    save();
    const QByteArray bytes = files::readAll(file);
    EXPECT_TRUE(bytes.contains("second terms")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("first terms"));

    // Emptied, then File > Open of the saved file: the terms are back.
    focus(control(form, "txtCOMBuyer1"));
    terms(form)->setText(QString());
    hub->setFileChanged(false);
    scriptedUi().clear();
    scriptedUi().queueOpenFile({true, file, 1});
    menus->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    auto* reopened = qobject_cast<frmFarBarAddendum*>(hub->pubActiveForm());
    ASSERT_NE(reopened, nullptr) << prompts();
    made << reopened;
    EXPECT_EQ(terms(reopened)->Text(), "second terms") << prompts();
    EXPECT_EQ(mirror(reopened), "second terms");
}

TEST_F(AddendumTest, TheRightButtonPastesOrCopiesThroughTheProgramsClipboard) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    RichTextBox* box = terms(form);
    focus(box);
    box->setText(QStringLiteral("start end"));
    box->setSelStart(6);
    box->setSelLength(3);
    const auto release = [box](Qt::MouseButton button) {
        QWidget* at = box->viewport();
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), at->mapToGlobal(QPointF(5, 5)), button,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(at, &up);
    };
    hub->setQuillonClipBoard(QStringLiteral("pasted") + QString(11, u' ') + QStringLiteral("text"));

    // The left button never pastes.
    release(Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << prompts();
    EXPECT_EQ(box->Text(), "start end");

    // Right: the question; Yes pastes the cleaned text over the selection.
    scriptedUi().queueMsgBox(vbYes);
    release(Qt::RightButton);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, "Paste text from Quillon clipboard?");
    EXPECT_EQ(boxes()[0].title, "Quillon Clipboard");
    EXPECT_EQ(boxes()[0].style, vbInformation | vbYesNo);
    EXPECT_EQ(box->Text(), "start pastedtext");
    EXPECT_EQ(mirror(form), "start pastedtext");
    EXPECT_EQ(hub->QuillonClipBoard(), "");

    // The clipboard now empty, the right button offers to copy the selection.
    scriptedUi().clear();
    box->setSelStart(0);
    box->setSelLength(5);
    scriptedUi().queueMsgBox(vbYes);
    release(Qt::RightButton);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, "Copy selected text to Quillon clipboard?");
    EXPECT_EQ(hub->QuillonClipBoard(), "start");
    // The box has no menu of its own.
    EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(AddendumTest, AFullTermsBoxRefusesAKeyUnlessTextIsSelected) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    RichTextBox* box = terms(form);
    focus(box);
    box->setText(QString(100000, u'x'));
    box->setSelStart(100000);
    scriptedUi().clear();
    pressKey(box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(box->Text().size(), 100000);
    int beeps = 0;
    for (const UiCall& c : scriptedUi().calls()) beeps += c.kind == QLatin1String("beep");
    EXPECT_EQ(beeps, 1);
    box->setSelStart(0);
    box->setSelLength(1);
    pressKey(box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(box->Text().startsWith(u'a'));
    EXPECT_EQ(box->Text().size(), 100000);
    // Enter is taken: the box is multi-line.
    box->setSelStart(0);
    box->setSelLength(1);
    pressKey(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(box->Text().startsWith(QLatin1String("\r\n")));
}

// Tools > Clause Library puts the clause at the caret of the terms box, as
// plain text in the format there; a clause that does not fit, or holds a
// character the transaction cannot store, is refused. Outside the box the
// library names it.
TEST_F(AddendumTest, TheClauseLibraryInsertsAtTheCaretOfTheTermsBox) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    RichTextBox* box = terms(form);
    focus(box);
    box->setText(QStringLiteral("Keep these terms."));
    // Stored as typed terms are, then made bold in part.
    focus(control(form, "txtCOMBuyerName"));
    focus(box);
    box->setSelStart(0);
    box->setSelLength(4);
    box->setSelBold(true);
    box->setSelStart(5);
    MenuModel* menus = MenuModel::of(form);
    ASSERT_NE(menus, nullptr);
    MenuEntry* library = nullptr;
    for (MenuEntry* e : menus->elements(QStringLiteral("mnuToolsSubMenu")))
        if (e->Caption() == u"Clause Library") library = e;
    ASSERT_NE(library, nullptr);
    // What the user does in the library, once per opening.
    QString clause;
    QString hint;
    bool insertEnabled = false;
    commandwindows::setModalShower([&](QObject* window) {
        auto* lib = qobject_cast<frmClauseLib*>(window);
        if (!lib) return;
        insertEnabled = lib->insertButton()->isEnabled();
        hint = lib->insertHint()->text();
        lib->selectedClausesBox()->setPlainText(clause);
        lib->cmdPasteClick();
        if (lib->result() != QDialog::Accepted) lib->reject();
    });

    clause = QStringLiteral("CLAUSE\r\nmore ");
    scriptedUi().clear();
    library->action()->trigger();
    EXPECT_TRUE(insertEnabled);
    EXPECT_TRUE(hint.startsWith("Click Insert")) << hint.toStdString();
    EXPECT_EQ(box->Text(), "Keep CLAUSE\r\nmore these terms.");
    EXPECT_EQ(box->SelStart(), 18);
    box->setSelStart(1);
    EXPECT_TRUE(box->SelBold());
    box->setSelStart(8);
    EXPECT_FALSE(box->SelBold());
    EXPECT_TRUE(boxes().isEmpty()) << prompts();
    // Leaving the box keeps the terms, as typing would.
    focus(control(form, "txtCOMBuyerName"));
    EXPECT_EQ(mirror(form), "Keep CLAUSE\r\nmore these terms.");

    // Elsewhere on the form the library names the box.
    clause = QStringLiteral("unused");
    library->action()->trigger();
    EXPECT_FALSE(insertEnabled);
    EXPECT_TRUE(hint.contains("then click in the Additional Terms box and place your cursor")) << hint.toStdString();
    EXPECT_EQ(box->Text(), "Keep CLAUSE\r\nmore these terms.");

    // Too long for the box, or a character the file cannot store: refused.
    focus(box);
    box->setText(QString(99990, u'x'));
    box->setSelStart(10);
    for (const QString& refused : {QStringLiteral("CLAUSE CLAUSE"), QStringLiteral("Left \u2192 right")}) {
        clause = refused;
        library->action()->trigger();
        EXPECT_EQ(box->Text(), QString(99990, u'x'));
    }
    QStringList titles;
    for (const UiCall& c : boxes()) titles << c.title;
    EXPECT_EQ(titles, (QStringList{"Insufficient Room to Paste Clause", "Character Not Allowed"}));
    commandwindows::setModalShower({});
}

TEST_F(AddendumTest, TheCalendarServesTheFocusedDateAndHidesWhenTheFieldIsLeft) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    auto* calendar = control<QPushButton>(form, "cmdGetDate", 0);
    QLineEdit* date = control(form, "txtDate", 2);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(calendar->focusPolicy(), Qt::NoFocus);
    focus(date);
    EXPECT_TRUE(calendar->isVisible());

    QObject* shown = nullptr;
    commandwindows::setModalShower([&](QObject* window) {
        shown = window;
        // Whatever the picker does, the field it serves keeps the focus.
        EXPECT_EQ(QApplication::focusWidget(), date);
    });
    QTest::mouseClick(calendar, Qt::LeftButton);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "frmDatePicker");
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_TRUE(calendar->isVisible());

    // Tab away: the button goes.
    pressKey(date, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), date);
    EXPECT_FALSE(calendar->isVisible());
}

// The calendar on a "Signed on" line writes the date out in full, and the
// calendar's help page says so of those lines (the short form is for the
// fields made for it).
TEST_F(AddendumTest, TheCalendarWritesASignedOnDateInFullAsItsHelpSays) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    QLineEdit* date = control(form, "txtDate", 1);
    focus(date);
    commandwindows::setModalShower([](QObject* window) {
        auto* picker = qobject_cast<frmDatePicker*>(window);
        ASSERT_NE(picker, nullptr);
        picker->pickDate(QDate(2026, 6, 5));
    });
    QTest::mouseClick(control<QPushButton>(form, "cmdGetDate", 0), Qt::LeftButton);
    commandwindows::setModalShower({});
    EXPECT_EQ(date->text(), "June 5, 2026");
    const QString help = QString::fromUtf8(test::readBytes(test::buildOutDir() + QStringLiteral("/system/help/date-picker.html")))
                             .simplified();
    EXPECT_TRUE(help.contains(QLatin1String("written out, as \"June 5, 2026\", the \"Signed on\" lines of the built-in "
                                            "addendum too")))
        << help.toStdString();
}

// Tab leaves each box, the terms box too (its text is stored and printed
// as plain lines: Enter breaks them, a tab character would only trap the
// keyboard), and Shift+Tab comes back to the box Tab left, also after Tab
// went past the last box to the tab strip.
TEST_F(AddendumTest, TabLeavesEachBoxAndShiftTabComesBack) {
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    for (const char* name : {"txtCOMSellerName", "txtCOMPropertyAddress", "rtfAdditionalTerms", "txtCOMSeller1",
                             "txtCOMSeller2"}) {
        SCOPED_TRACE(name);
        QWidget* box = vbctl::findControl(form, QString::fromLatin1(name));
        focus(box);
        ASSERT_EQ(QApplication::focusWidget(), box);
        const QString before = vbctl::valueText(box);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_EQ(vbctl::valueText(box), before);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        EXPECT_EQ(now, box) << (now ? now->objectName().toStdString() : std::string("no widget"));
    }
    EXPECT_TRUE(boxes().isEmpty()) << prompts();
}

// Out of a menu by Escape the bar keeps the keyboard for the next Alt, and
// the box it came from is still the field in use: Tools opened by keys
// offers Insert Symbol, and the symbol goes into that box, as it does
// straight from the box.
TEST_F(AddendumTest, AfterAMenuLeftByEscapeInsertSymbolGoesIntoTheBox) {
    // The keyboard handed back as the program's start arranges it.
    const bool watched = qApp->findChild<QObject*>(QStringLiteral("brindleFocusReturn"), Qt::FindDirectChildrenOnly);
    focusreturn::install();
    const auto uninstall = qScopeGuard([watched] {
        if (!watched) delete qApp->findChild<QObject*>(QStringLiteral("brindleFocusReturn"), Qt::FindDirectChildrenOnly);
    });
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    MenuModel* menus = form->menus();
    QAction* symbols = menus->entry(QStringLiteral("mnuToolsInsertSymbol"))->action();
    struct Case {
        const char* name;
        bool escapedFirst;
        int downs;   // in the sub-menu, from its first entry
        QString symbol;
    };
    for (const Case& c : {Case{"straight to Tools, degree", false, 0, QString(QChar(0x00BA))},
                          Case{"File left by Escape, degree", true, 0, QString(QChar(0x00BA))},
                          Case{"File left by Escape, section", true, 1, QString(QChar(0x00A7))}}) {
        SCOPED_TRACE(c.name);
        auto* box = control(form, "txtCOMSellerName");
        ASSERT_NE(box, nullptr);
        focus(box);
        box->setText(QStringLiteral("Ann Lee"));
        box->setCursorPosition(3);
        if (c.escapedFirst) {
            QTest::keyClick(form->window()->windowHandle(), Qt::Key_F, Qt::AltModifier);
            QApplication::processEvents();
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        QTest::keyClick(form->window()->windowHandle(), Qt::Key_T, Qt::AltModifier);
        QApplication::processEvents();
        auto* tools = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(tools, nullptr);
        EXPECT_TRUE(symbols->isEnabled());
        for (int i = 0; i < 30 && tools->activeAction() != symbols; ++i) {
            QTest::keyClick(tools->windowHandle(), Qt::Key_Down);
            QApplication::processEvents();
        }
        ASSERT_EQ(tools->activeAction(), symbols) << "Down never reaches Insert Symbol";
        QTest::keyClick(tools->windowHandle(), Qt::Key_Right);
        QApplication::processEvents();
        QWidget* sub = QApplication::activePopupWidget();
        ASSERT_EQ(sub, symbols->menu());
        for (int i = 0; i < c.downs; ++i) QTest::keyClick(sub->windowHandle(), Qt::Key_Down);
        QTest::keyClick(sub->windowHandle(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Ann") + c.symbol + QStringLiteral(" Lee"));
        EXPECT_TRUE(boxes().isEmpty()) << prompts();
        scriptedUi().clear();
        // The keyboard is back in the box: a key typed now lands there.
        QTest::keyClick(form->window()->windowHandle(), Qt::Key_X);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), QStringLiteral("Ann") + c.symbol + QStringLiteral("x Lee"));
    }
}

// Generate or Edit Word/WordPerfect Addendum of the built-in addendum's
// menus, on a saved transaction: the program's dialog, Generate Now, and
// the document beside the transaction, remembered in it. (Its Far/Bar
// Forms sub-menu is hidden by the menu builder, so the user does not meet
// it; the README names Tools only.)
TEST_F(AddendumTest, SelectFormGeneratesTheWordProcessorAddendumOfTheSavedTransaction) {
    hub->setMyAppTitle(QStringLiteral("Corvane Brindle"));
    frmFarBarAddendum* form = select();
    ASSERT_NE(form, nullptr);
    MenuModel* menus = form->menus();
    EXPECT_FALSE(menus->entry(QStringLiteral("mnuFarBar"))->Visible());
    const QString file = dir.path() + QStringLiteral("/Smith Deal.qntr");
    hub->setOpenFile(file);
    focus(control(form, "txtCOMSellerName"));
    control(form, "txtCOMSellerName")->setText(QStringLiteral("Sam {Seller}"));
    focus(control(form, "txtCOMBuyer1"));
    emit menus->entry(QStringLiteral("mnuFile"))->menu()->aboutToShow();
    menus->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    ASSERT_TRUE(QFile::exists(file)) << prompts();
    scriptedUi().clear();

    const int shown = showScripted<frmOle>(
        [&] { menus->entry(QStringLiteral("mnuGenerateAddendum"))->action()->trigger(); }, [&](frmOle& dialog) {
            // Not opened in the word processor here.
            scriptedUi().queueMsgBox(vbCancel);
            dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(boxes().size(), 1) << prompts();
    EXPECT_EQ(boxes()[0].title, "Addendum information . . .");
    const QString addendum = dir.path() + QStringLiteral("/Smith Deal.doc");
    const QByteArray document = files::readAll(addendum);
    EXPECT_TRUE(document.startsWith("{\\rtf1")) << document.left(40).toStdString();
    EXPECT_TRUE(document.contains("Sam \\{Seller\\}")) << document.toStdString();
    EXPECT_EQ(hub->MyAddendumFile(), addendum);
    const QByteArray saved = files::readAll(file);
    EXPECT_TRUE(saved.contains(QByteArray("filedata\xa4MRtf\xa4\xa4") + addendum.toUtf8() + "\xa4"));
    EXPECT_TRUE(saved.contains("filedata\xa4MoleFile\xa4\xa4" "False\xa4"));
}

}  // namespace
}  // namespace brindle::test

#include "addendum_test.moc"
