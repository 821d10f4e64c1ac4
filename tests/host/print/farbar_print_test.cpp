// The FAR/BAR print windows on a hub of their own: the FAR/BAR-6 window's
// passes through the print object, its preparation, preview and PDF; the
// FAR/BAR-5 window's own print job. Every page file the build made for the
// windows is here a page holding only its marker line ("Page marker:
// PAGE-MYADD3F"): the forms whose values the sample pages print belong to
// the sample library, which the menu tests load (SamplePrintFixture.h and
// the sample_*_test.cpp files).
#include "FarBarFixture.h"
#include "PrintFixture.h"

#include "host/commands/CommandWindows.h"
#include "host/data/BackgroundText.h"
#include "host/data/RecordKeys.h"
#include "host/hub/Edition.h"
#include "host/data/Records.h"
#include "host/fields/RichTextBox.h"
#include "host/print/PrintWindows.h"
#include "host/print/clsPrint.h"
#include "host/print/frmPrintFarBar.h"
#include "host/print/frmPrintFarBarFar.h"
#include "host/print/frmPrintFarRes.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/settings/PerUserSettings.h"
#include "support/GoldenFiles.h"
#include "support/MenuGestures.h"
#include "support/OutputSupport.h"
#include "support/WriteFault.h"

#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <cerrno>

namespace brindle {
namespace {

// ---- FAR/BAR-6 -------------------------------------------------------------

TEST_F(FarBarWindows, Fb6PrintsTheTickedPagesInTheWindowsOrderOnTheirPaper) {
    // The ticked lists are initializer_lists, which own nothing. Their backing arrays live as long
    // as the cases array because the lists are initialized in place as members of an aggregate.
    // Copying a PassCase out of the array and keeping it longer would leave its list dangling; the
    // loop below takes each case by reference.
    struct PassCase {
        const char* what;
        std::initializer_list<const char*> ticked;
        QStringList sheets;
        const char* pageFile;
    };
    // An expected sheet is the page's marker without its PAGE- prefix, a slash and the paper
    // number: 1 for letter, 5 for legal. The ticks are given out of order on purpose. In the first
    // case chkCondo is ticked before chkFront2, yet CHKFRONT2 must come out first, so the order
    // comes from the window and not from the ticking. The page file expected at the end is that of
    // the last page printed.
    const PassCase cases[] = {
        {"a rider ticked before the main contract page 2",
         {"chkCondo", "chkFront2"},
         {"CHKFRONT2/1", "CHKCONDO/1"},
         "/chkCondo.txt"},
        {"page 1 and a comprehensive rider page (hidden, restored ticked)",
         {"chkRider3", "chkFront"},
         {"MYFRONTF/1", "MYADD3F/5"},
         "/myadd3f.txt"},
        // (The addenda have no sample pages of their own yet: the Condo
        // rider's page stands in for both.)
        {"both addenda",
         {"chkFarBarAddendumLegal", "chkFarBarAddendum"},
         {"CHKCONDO/1", "CHKCONDO/5"},
         "/chkFarBarAddendumLegal.txt"},
    };
    // Both addendum files carry the Condo marker, so in the third case the two sheets differ by
    // paper alone: CHKCONDO/1 and then CHKCONDO/5. QFile::copy refuses to overwrite, so the
    // assertion also shows that the folder had neither file before.
    for (const char* addendum : {"chkFarBarAddendum", "chkFarBarAddendumLegal"})
        ASSERT_TRUE(QFile::copy(path("chkCondo.txt"), path(QLatin1String(addendum) + ".txt")));
    for (const PassCase& c : cases) {
        printers.output.documents.clear();
        // A transaction of its own: printing keeps the window's ticks.
        hub.setDataCol(nullptr);
        // The ticks have to follow Preprocess, which sets the boxes from the design and the
        // transaction's stored choices. Ticked earlier, they would be lost.
        fb6->Preprocess();
        tick(fb6.get(), c.ticked);
        QStringList calibration;
        // The watcher samples the page number and the calibration flag at each line the document
        // starts, while the pass is still running. It holds calibration, a variable of this loop
        // round, by reference, and fb6 outlives the round, so it must be disconnected before the
        // round ends.
        const QMetaObject::Connection watch =
            QObject::connect(fb6->document(), &PrintDocument::lineStarted, fb6.get(), [&] {
                calibration << QString::number(fb6->document()->PageCount()) + u':' +
                                   (fb6->property("PrinterCalibration").toBool() ? "on" : "off");
            });
        fb6->DoPrint();
        QObject::disconnect(watch);
        ASSERT_EQ(printers.output.documents.size(), 1u) << c.what;
        // With duplicates removed, a flag that stayed off through both pages leaves exactly 1:off
        // and 2:off. A single line drawn with it on would add an entry such as 2:on and fail the
        // comparison. After the pass the flag must be on again and the bottom margin 1000, so what
        // the addenda change for their own pages does not reach the next print.
        if (QLatin1String(c.what) == QLatin1String("both addenda")) {
            calibration.removeDuplicates();
            EXPECT_EQ(calibration, (QStringList{"1:off", "2:off"}));
            EXPECT_TRUE(fb6->property("PrinterCalibration").toBool());
            EXPECT_EQ(fb6->document()->MarginBottom().toDouble(), 1000);
        }
        EXPECT_EQ(sheets(printers.output.documents[0]), c.sheets) << c.what;
        EXPECT_EQ(fb6->pageFile(), c.pageFile) << c.what;
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
    }
}

// Runs the pass alone inside a document the test opens itself. StartDoc begins a first sheet with
// nothing on it, which the sheet list shows as -/1; with newPage true the pass starts a fresh
// sheet for its page instead of drawing on that one. The result is the blank sheet followed by
// MYBACKF.
TEST_F(FarBarWindows, Fb6PassAppendsToADocumentUnderWay) {
    fb6->Preprocess();
    tick(fb6.get(), {"chkBack"});
    // PrintVsp is called directly here instead of through DoPrint, so the test gives the print
    // object the document to draw on and the window whose ticks it reads. Both are set before the
    // document starts.
    clsPrint* job = hub.PrintSubs();
    job->setvsP(fb6->document());
    job->setMyPrintForm(fb6.get());
    fb6->document()->StartDoc();
    bool newPage = true;
    fb6->PrintVsp(newPage);
    fb6->document()->EndDoc();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(sheets(printers.output.documents[0]), (QStringList{"-/1", "MYBACKF/1"}));
    EXPECT_EQ(fb6->pageFile(), "/mybackf.txt");
}

// Two kinds of bad page are put between good ones: chkCondo.txt is removed, and mybackf.txt is cut
// to zero bytes by opening it with Truncate. Of the four ticked pages the first and the last must
// still print, each with its own marker, so no text left from an earlier page is drawn in place of
// a bad one. Two message boxes match the two bad pages.
TEST_F(FarBarWindows, Fb6UnreadablePageIsSkippedAndTheNextPrintsItsOwnText) {
    fb6->Preprocess();
    ASSERT_TRUE(QFile::remove(path("chkCondo.txt")));
    QFile broken(path("mybackf.txt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.close();
    tick(fb6.get(), {"chkFront", "chkBack", "chkCondo", "chkVaFha"});
    fb6->DoPrint();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    // Neither the empty page file nor the missing one begins a sheet.
    EXPECT_EQ(sheets(printers.output.documents[0]), (QStringList{"MYFRONTF/1", "CHKVAFHA/1"}));
    EXPECT_EQ(test::scriptedUi().boxes().size(), 2);
}

// Follows the two print buttons through the kinds of box in the window. Line numbering and
// collation are options and enable nothing, a grey page box does not count, and a fully ticked
// page box enables both Print and Print Preview until it is unticked.
TEST_F(FarBarWindows, Fb6PrintFollowsTheTickedPageBoxesOnly) {
    fb6->Preprocess();
    fb6->Form_Activate();
    EXPECT_FALSE(enabled(fb6.get(), "cmdPrint"));
    tick(fb6.get(), {"chkNumberLines", "chkCollate"});
    EXPECT_FALSE(enabled(fb6.get(), "cmdPrint"));
    // A grey box is no ticked page.
    tick(fb6.get(), {"chkBackUp"}, Qt::PartiallyChecked);
    EXPECT_FALSE(enabled(fb6.get(), "cmdPrintPreview"));
    tick(fb6.get(), {"chkBackUp"});
    EXPECT_TRUE(enabled(fb6.get(), "cmdPrint"));
    EXPECT_TRUE(enabled(fb6.get(), "cmdPrintPreview"));
    tick(fb6.get(), {"chkBackUp"}, Qt::Unchecked);
    EXPECT_FALSE(enabled(fb6.get(), "cmdPrint"));
    // A hidden rider page restored ticked counts.
    store(QStringLiteral("frmPrintFarBarFar"), QStringLiteral("chkRider6"), QStringLiteral("1"));
    // The stored tick reaches chkRider6 through Preprocess, and the activation then works out the
    // buttons again. Print must be enabled although the ticked box is one the user cannot see.
    fb6->Preprocess();
    fb6->Form_Activate();
    EXPECT_TRUE(enabled(fb6.get(), "cmdPrint"));
    // Select None leaves nothing to print, the addendum's sizes included:
    // ticking the legal size then prints the addendum once, on legal paper.
    // (The two sizes' pages stand in with markers of their own.)
    ASSERT_TRUE(QFile::copy(path("chkCondo.txt"), path("chkFarBarAddendum.txt")));
    // Unlike the first test, the two sizes get different markers here: letter would print CHKCONDO
    // and legal CHKVAFHA. The single CHKVAFHA/5 expected at the end therefore shows both that the
    // legal page was the one used and that the letter tick was really gone after Select None.
    ASSERT_TRUE(QFile::copy(path("chkVaFha.txt"), path("chkFarBarAddendumLegal.txt")));
    tick(fb6.get(), {"chkFarBarAddendum"});
    fb6->findChild<QPushButton*>(QStringLiteral("cmdSelectNone"))->click();
    EXPECT_EQ(boxOn(fb6.get(), "chkRider6")->checkState(), Qt::Unchecked);
    EXPECT_EQ(boxOn(fb6.get(), "chkFarBarAddendum")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(enabled(fb6.get(), "cmdPrint"));
    tick(fb6.get(), {"chkFarBarAddendumLegal"});
    EXPECT_TRUE(enabled(fb6.get(), "cmdPrint"));
    fb6->DoPrint();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(sheets(printers.output.documents[0]), QStringList{"CHKVAFHA/5"});
}

// Goes through the stored settings one opening at a time: paper size first, then restored ticks,
// page numbers, copies and line numbering. The order matters, because later steps rely on settings
// and ticks that earlier ones left behind.
TEST_F(FarBarWindows, Fb6PreparationTakesThePaperSizeAndTheStoredChoices) {
    struct PaperCase {
        const char* stored;
        bool legal;
    };
    // The stored word is compared exactly. An absent value or FALSE in capitals means letter, and
    // other spellings mean legal, so even False opens the window on legal paper. The absent case
    // has to come first: closing the window writes TRUE or FALSE back, and from then on a value is
    // stored.
    const PaperCase cases[] = {{nullptr, false}, {"FALSE", false}, {"true", true}, {"False", true}};
    for (const PaperCase& c : cases) {
        if (c.stored) save("Options", "FarBarPaperSize", QLatin1String(c.stored));
        fb6->Preprocess();
        EXPECT_EQ(boxOn(fb6.get(), "chkFront")->isHidden(), c.legal) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(boxOn(fb6.get(), "chkFrontFLegal1")->isHidden(), !c.legal) << (c.stored ? c.stored : "absent");
        // The legal box sits exactly where the letter box does, so switching paper looks like one
        // box changing its meaning. That works because only one of the two is shown at a time.
        EXPECT_EQ(boxOn(fb6.get(), "chkBackFLegal1")->pos(), boxOn(fb6.get(), "chkBack")->pos());
        fb6->reject();
        EXPECT_EQ(setting("Options", "FarBarPaperSize"), c.legal ? "TRUE" : "FALSE");
    }
    // Legal paper unticks the letter boxes; letter again does not tick them back.
    save("Options", "FarBarPaperSize", QStringLiteral("FALSE"));
    fb6->Preprocess();
    fb6->Form_Activate();
    tick(fb6.get(), {"chkFront", "chkBack2"});
    // The two paper options share one name and are told apart by index, 0 for letter and 1 for
    // legal. Setting the value to True runs the same handling as choosing the option, and that
    // handling clears the page boxes of the other size.
    auto* legal = vbctl::findControl(fb6.get(), QStringLiteral("optPaperSize"), QStringLiteral("1"));
    auto* letter = vbctl::findControl(fb6.get(), QStringLiteral("optPaperSize"), QStringLiteral("0"));
    vbctl::setValueText(legal, QStringLiteral("True"));
    EXPECT_EQ(boxOn(fb6.get(), "chkFront")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(enabled(fb6.get(), "cmdPrint"));
    vbctl::setValueText(letter, QStringLiteral("True"));
    EXPECT_EQ(boxOn(fb6.get(), "chkBack2")->checkState(), Qt::Unchecked);

    // The transaction's ticks come back, but never the HOA box; no page
    // numbers while "Print page #'s" is off; one copy at each opening.
    store(QStringLiteral("frmPrintFarBarFar"), QStringLiteral("chkHoa"), QStringLiteral("1"));
    store(QStringLiteral("frmPrintFarBarFar"), QStringLiteral("chkLead"), QStringLiteral("1"));
    store(QStringLiteral("frmGroupC"), QStringLiteral("chkVaFha0"), QStringLiteral("1"));
    save("Data", "PrintPageNos", QStringLiteral("0"));
    // Leaves the copies list on an entry other than the first, so that the 1 expected after
    // Preprocess proves a reset and not merely an untouched list.
    qobject_cast<QComboBox*>(vbctl::findControl(fb6.get(), QStringLiteral("cmbNumberOfCopies")))->setCurrentIndex(3);
    fb6->Preprocess();
    EXPECT_EQ(boxOn(fb6.get(), "chkHoa")->checkState(), Qt::Unchecked);
    EXPECT_EQ(boxOn(fb6.get(), "chkLead")->checkState(), Qt::Checked);
    // Bold marks a rider whose data is in use, not one that is ticked. The stored chkVaFha0 of
    // frmGroupC makes chkVaFha bold, while chkLead, restored ticked but without any data, stays in
    // normal type.
    EXPECT_TRUE(boxOn(fb6.get(), "chkVaFha")->font().bold());
    EXPECT_FALSE(boxOn(fb6.get(), "chkLead")->font().bold());
    EXPECT_EQ(vbctl::text(vbctl::findControl(fb6.get(), QStringLiteral("txtPnRider3"))), "");
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(fb6.get(), QStringLiteral("cmbNumberOfCopies"))), "1");
    // The rider in use did not change, only the setting did. The same rider's number goes from
    // empty to 1 at the next preparation, so the numbers are worked out afresh from the setting at
    // that point.
    save("Data", "PrintPageNos", QStringLiteral("1"));
    fb6->Preprocess();
    EXPECT_EQ(vbctl::text(vbctl::findControl(fb6.get(), QStringLiteral("txtPnRider3"))), "1");
    EXPECT_FALSE(hub.ShowUseNow());

    // "Number Lines" follows the stored choice at activation and writes it back.
    save("Data", "LineNumbering", QStringLiteral("1"));
    // The setting was saved after the last Preprocess, so Form_Activate is what reads it here.
    // Unticking the box then goes the other way and must change both the stored value and the
    // hub's running flag; otherwise the next activation would bring the old choice back.
    fb6->Form_Activate();
    EXPECT_EQ(boxOn(fb6.get(), "chkNumberLines")->checkState(), Qt::Checked);
    EXPECT_TRUE(hub.LineNumbering());
    tick(fb6.get(), {"chkNumberLines"}, Qt::Unchecked);
    EXPECT_EQ(setting("Data", "LineNumbering"), "0");
    EXPECT_FALSE(hub.LineNumbering());
}

// The window object is reused from one transaction to the next, so marks of the first could show
// in the second. The first opening leaves a restored tick and a bold box; after the transaction's
// data is dropped, the second must show neither, must have forgotten the last page file and must
// have Collate ticked again as designed.
TEST_F(FarBarWindows, Fb6EachOpeningStartsFromTheDesign) {
    // A transaction without stored choices after one with them.
    store(QStringLiteral("frmPrintFarBarFar"), QStringLiteral("chkLead"), QStringLiteral("1"));
    store(QStringLiteral("frmGroupC"), QStringLiteral("txtRiskDocuments"), QStringLiteral("Report 7"));
    fb6->Preprocess();
    ASSERT_EQ(boxOn(fb6.get(), "chkLead")->checkState(), Qt::Checked);
    ASSERT_TRUE(boxOn(fb6.get(), "chkLead")->font().bold());
    fb6->reject();
    hub.setDataCol(nullptr);
    fb6->Preprocess();
    EXPECT_EQ(boxOn(fb6.get(), "chkLead")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(boxOn(fb6.get(), "chkLead")->font().bold());
    EXPECT_EQ(fb6->pageFile(), "");
    EXPECT_EQ(boxOn(fb6.get(), "chkCollate")->checkState(), Qt::Checked);
}

TEST_F(FarBarWindows, Fb6OutsideTheMainWindowOffersAndPrintsOnlyTheAddendum) {
    // The active form is a window of its own, as the built-in addendum is.
    QWidget ownWindow;
    // The name of the active form decides what the window offers. The hub holds only a pointer to
    // this local widget, so the main form is put back at the end, before ownWindow is destroyed.
    ownWindow.setObjectName(QStringLiteral("frmFarBarAddendum"));
    hub.setPubActiveForm(&ownWindow);
    ASSERT_TRUE(QFile::copy(path("chkCondo.txt"), path("chkFarBarAddendum.txt")));
    fb6->Preprocess();
    for (const char* hidden : {"fraCompRider", "fraBarForms", "fraQuillonForms", "lblPrinterInstructions",
                               "lblBoldInUse", "chkCollate", "cmdSelectNone"})
        EXPECT_TRUE(vbctl::findControl(fb6.get(), QLatin1String(hidden))->isHidden()) << hidden;
    QWidget* misc = vbctl::findControl(fb6.get(), QStringLiteral("fraMiscForms"));
    EXPECT_FALSE(misc->isHidden());
    // With the other frames hidden, the frame holding the addendum has to move up to the top of
    // the window. A position still below 40 units down would mean it stayed at its designed place
    // under an empty area.
    EXPECT_LT(misc->y(), 40);
    for (const char* shown : {"cmdPrint", "cmdPrintPreview", "cmdCancel", "cmbNumberOfCopies"})
        EXPECT_FALSE(vbctl::findControl(fb6.get(), QLatin1String(shown))->isHidden()) << shown;
    // Pages ticked for another form (restored from the transaction) are
    // not its pages: they neither enable Print nor print.
    tick(fb6.get(), {"chkFront", "chkCondo", "chkRider1"});
    // PrintCheck works out the buttons from the boxes as they stand. Three ticked pages give a
    // disabled Print here, whereas in the main window one of them would be enough.
    fb6->PrintCheck();
    EXPECT_FALSE(enabled(fb6.get(), "cmdPrint"));
    tick(fb6.get(), {"chkFarBarAddendum"});
    EXPECT_TRUE(enabled(fb6.get(), "cmdPrint"));
    fb6->DoPrint();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(sheets(printers.output.documents[0]), QStringList{"CHKCONDO/1"});
    // The foreign ticks are passed over, not cleared, so the main window's choices survive a print
    // of the addendum.
    EXPECT_EQ(boxOn(fb6.get(), "chkFront")->checkState(), Qt::Checked);
    hub.setPubActiveForm(&mainWindowForm);
}

// Setting a check state raises the same signal whether the code or the user did it. The window
// tells them apart by the keyboard focus: a change counts as the user's own click when the box has
// the focus. The test therefore moves the focus before each change, and the setting and the rider
// number show whether the click was taken.
TEST_F(FarBarWindows, Fb6PrintPageNumbersActOnlyOnTheUsersOwnClick) {
    store(QStringLiteral("frmGroupC"), QStringLiteral("chkVaFha1"), QStringLiteral("1"));
    fb6->Preprocess();
    QLineEdit* page3 = qobject_cast<QLineEdit*>(vbctl::findControl(fb6.get(), QStringLiteral("txtPnRider3")));
    ASSERT_EQ(page3->text(), "1");
    QCheckBox* pageNos = boxOn(fb6.get(), "chkPrintPageNos");
    // From code, with another control focused: nothing.
    vbctl::findControl(fb6.get(), QStringLiteral("cmdCancel"))->setFocus();
    pageNos->setCheckState(Qt::Unchecked);
    EXPECT_EQ(setting("Data", "PrintPageNos"), "<none>");
    EXPECT_EQ(page3->text(), "1");
    // The user's click: stored, numbers emptied; ticked again, renumbered.
    pageNos->setFocus();
    pageNos->setCheckState(Qt::Checked);
    EXPECT_EQ(setting("Data", "PrintPageNos"), "1");
    pageNos->setCheckState(Qt::Unchecked);
    EXPECT_EQ(setting("Data", "PrintPageNos"), "0");
    EXPECT_EQ(page3->text(), "");
    pageNos->setCheckState(Qt::Checked);
    EXPECT_EQ(page3->text(), "1");
    // The next opening restores the transaction's own untick: no click of
    // the user's, whatever had the focus when the window closed.
    fb6->reject();
    // The restored untick arrives while the box was the last to have the focus. If Preprocess let
    // it pass for a click, the setting would fall to 0 and the rider number would be emptied; both
    // must stay at 1.
    store(QStringLiteral("frmPrintFarBarFar"), QStringLiteral("chkPrintPageNos"), QStringLiteral("0"));
    fb6->Preprocess();
    EXPECT_EQ(setting("Data", "PrintPageNos"), "1");
    EXPECT_EQ(page3->text(), "1");
}

// Raises the document's line signal by hand, so no page has to be printed. Of the two signals the
// first is recorded and the second, sent while StartNum is on, is not, which gives a growth of
// exactly one. Without that rule the printed line numbers would be recorded as lines of the form.
TEST_F(FarBarWindows, Fb6RecordsItsLinesButNoneWhileNumbersPrint) {
    hub.setIsExe(false);
    hub.setNewLines(nullptr);
    // The starting count is read after the collection was reset and is not assumed to be zero, so
    // the check measures only what the two signals add.
    const int before = hub.NewLines()->Count();
    hub.setLineNumberingOn(true);
    emit fb6->document()->lineStarted();
    hub.setStartNum(true);
    emit fb6->document()->lineStarted();
    hub.setStartNum(false);
    ASSERT_EQ(hub.NewLines()->Count(), before + 1);
    EXPECT_EQ(hub.XOLines()->Count(), 0);
}

// Walks the window through its states in the order a user meets them: PDF refused before a
// preview, preview, PDF made, close. The PDF menu draws on the previewed document, so its answer
// depends on what was done before, and the message boxes are cleared between steps to count only
// the newest.
TEST_F(FarBarWindows, Fb6PreviewClosesFirstThenTheWindowAndMakesThePdf) {
    QTemporaryDir deals;
    hub.setOpenFile(deals.filePath(QStringLiteral("Smith.dat")));
    fb6->Preprocess();
    fb6->show();
    ASSERT_TRUE(fb6->property("FormActivated").toBool());
    // A PDF before the preview: the message.
    MenuModel* menus = MenuModel::of(fb6.get());
    menus->entry(QStringLiteral("mnuCreatePdf"))->action()->trigger();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Need to Preview before creating PDF");
    test::scriptedUi().clear();
    // Two pages previewed, then the PDF beside the transaction.
    tick(fb6.get(), {"chkFront", "chkKickout"});
    qobject_cast<QPushButton*>(vbctl::findControl(fb6.get(), QStringLiteral("cmdPrintPreview")))->click();
    ASSERT_TRUE(fb6->document()->Preview());
    EXPECT_EQ(fb6->document()->PageCount(), 2);
    menus->entry(QStringLiteral("mnuCreatePdf"))->action()->trigger();
    // The PDF goes beside the transaction file and takes its base name, Smith, followed by the
    // window's own title between double angle quotation marks, so PDFs from different print
    // windows for one transaction do not overwrite each other.
    const QString pdf = deals.filePath(QStringLiteral("Smith\u00abFar-Bar Contract-Riders\u00bb.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << boxTexts().join('\n').toStdString();
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QLatin1String("PAGE-MYFRONTF")));
    EXPECT_TRUE(text.contains(QLatin1String("PAGE-CHKKICKOUT")));
    // pdftotext ends every page with a form feed, so two of them mean that the PDF has exactly the
    // two previewed pages.
    EXPECT_EQ(text.count(u'\f'), 2);
    // Close while previewing leaves only the preview; the second closes.
    fb6->reject();
    EXPECT_TRUE(fb6->isVisible());
    EXPECT_FALSE(fb6->document()->Preview());
    fb6->reject();
    EXPECT_FALSE(fb6->isVisible());
    // The untitled transaction has no PDF.
    hub.setOpenFile(hub.UntitledFileUC());
    fb6->show();
    // The ticks from before are still set, so this preview succeeds. With a preview open, the box
    // that follows can come only from the missing transaction name, and its title differs from
    // that of the first refusal.
    fb6->cmdPrintPreview_Click();
    ASSERT_TRUE(fb6->document()->Preview());
    test::scriptedUi().clear();
    fb6->mnuCreatePdf_Click();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "No PDF available for viewing");
}

// The preview fills the screen below the window's menu bar: the window, of
// a fixed size, grows for it, the page lies under the bar, whose Hide
// Preview and PDF items stay in reach; hidden, the window has its size back.
TEST_F(FarBarWindows, Fb6PreviewFillsTheScreenBelowItsMenuBarAndHidesBackToTheWindow) {
    fb6->Preprocess();
    fb6->show();
    // Taken before the preview, since the window must come back to exactly this size. The window
    // has a fixed size, so its maximum equals this as well, and the maximum has to be lifted
    // before the window can fill the screen.
    const QSize designed = fb6->size();
    tick(fb6.get(), {"chkFront"});
    qobject_cast<QPushButton*>(vbctl::findControl(fb6.get(), QStringLiteral("cmdPrintPreview")))->click();
    ASSERT_TRUE(fb6->document()->Preview()) << boxTexts().join('\n').toStdString();
    EXPECT_TRUE(fb6->windowState() & Qt::WindowMaximized);
    EXPECT_GT(fb6->maximumWidth(), designed.width());
    auto* preview = fb6->findChild<PrintPreview*>();
    // The search covers direct children only, so it finds the window's own menu bar and not one
    // that lies deeper inside the window.
    auto* bar = fb6->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(preview && bar);
    EXPECT_TRUE(preview->isVisible());
    // QRect::bottom gives the last row inside the rectangle, so one more is the first row below
    // the bar. A bar at the top 20 pixels high has bottom 19, and the preview may start at 20.
    EXPECT_GE(preview->y(), bar->geometry().bottom() + 1);
    MenuModel* menus = MenuModel::of(fb6.get());
    for (MenuEntry* item : {menus->element(QStringLiteral("mnuPreview"), 4), menus->entry(QStringLiteral("mnuCreatePdf"))})
        EXPECT_TRUE(item && item->action()->isVisible() && item->action()->isEnabled());
    menus->element(QStringLiteral("mnuPreview"), 4)->action()->trigger();
    EXPECT_FALSE(fb6->document()->Preview());
    EXPECT_FALSE(fb6->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(fb6->size(), designed);
    // The size alone would not be enough. If the maximum stayed lifted, the window would look
    // right but could be resized by the user from then on.
    EXPECT_EQ(fb6->maximumSize(), designed);
}

TEST_F(FarBarWindows, Fb6MenusReachHistoryPrinterAndPdfLists) {
    fb6->Preprocess();
    fb6->show();
    MenuModel* menus = MenuModel::of(fb6.get());
    // No form used yet: the history's notice.
    menus->entry(QStringLiteral("mnuHistory"))->action()->trigger();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Notice");
    // The printer chosen stays with the window's control.
    test::scriptedUi().clear();
    // The answer is queued before the menu item is triggered because the dialog is answered by
    // script and does not wait for a user. The request must be for setup only, as choosing a
    // printer here prints nothing, and the chosen name must end up as the device of the window's
    // document.
    PrintDialogAnswer chosen;
    chosen.accepted = true;
    chosen.printerName = QStringLiteral("Front Desk");
    test::scriptedUi().queuePrint(chosen);
    menus->entry(QStringLiteral("mnuSelectPrinter"))->action()->trigger();
    ASSERT_EQ(test::scriptedUi().calls().size(), 1);
    EXPECT_TRUE(test::scriptedUi().calls()[0].printRequest.setupOnly);
    EXPECT_EQ(fb6->document()->Device(), "Front Desk");
    // The untitled transaction lists no PDFs.
    test::scriptedUi().clear();
    hub.setOpenFile(hub.UntitledFileUC());
    menus->entry(QStringLiteral("mnuViewPdf"))->action()->trigger();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "No PDF available for viewing");
}

// ---- FAR/BAR-5 -------------------------------------------------------------

TEST_F(FarBarWindows, Fb5PrintsLegalThenLetterPagesWithTheirPageKinds) {
    // Three pages are ticked in nearly the reverse of their printing order. The legal main page
    // and rider come out first on paper 5 and the letter page CCCL last on paper 1, so sheets of
    // one size stay together.
    fb5->Preprocess();
    fb5->Form_Activate();
    tick(fb5.get(), {"chkCccl", "chkRider5", "chkFront"});
    QStringList kinds;
    // Records at each started line which page is being drawn and what the hub says is loaded. The
    // main page reports front, while the two others report an empty name, so a kind left over from
    // page 1 would show up as 2:front.
    QObject::connect(fb5->document(), &PrintDocument::lineStarted, fb5.get(),
                     [&] { kinds << QString::number(fb5->document()->PageCount()) + u':' + hub.LoadedPage(); });
    qobject_cast<QPushButton*>(vbctl::findControl(fb5.get(), QStringLiteral("cmdPrint")))->click();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(sheets(printers.output.documents[0]), (QStringList{"MYFRONT/5", "MYADD5/5", "CCCL/1"}));
    kinds.removeDuplicates();
    EXPECT_EQ(kinds, (QStringList{"1:front", "2:", "3:"}));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
    // The window's choices went into the transaction.
    EXPECT_NE(hub.DataCol()->Find(QStringLiteral("frmPrintFarBarchkCccl")), nullptr);
}

// A page number typed into the FAR/BAR-5 window is a whole number or
// nothing: anything else is put back when the box is left, with a word,
// and neither prints nor goes into the transaction.
TEST_F(FarBarWindows, Fb5PageNumberBoxesKeepWholeNumbersOnly) {
    fb5->Preprocess();
    fb5->Form_Activate();
    fb5->show();
    // Focus changes reach a widget only while its window is the active one. Without this the box
    // would not notice that it was left, and the check on leaving would not run.
    QApplication::setActiveWindow(fb5.get());
    auto* page3 = qobject_cast<QLineEdit*>(vbctl::findControl(fb5.get(), QStringLiteral("txtPnRider3")));
    auto* page4 = qobject_cast<QLineEdit*>(vbctl::findControl(fb5.get(), QStringLiteral("txtPnRider4")));
    ASSERT_TRUE(page3 && page4);
    page3->setText(QStringLiteral("2"));   // as the window numbers the riders in use
    // The cases build on each other, since a refused entry falls back to the last accepted one.
    // The first three fall back to 2, then 7 is taken, then the empty box is taken, so abc falls
    // back to empty and not to 7. The entry 1234 is refused although it is all digits, so being a
    // number is not sufficient.
    struct Case {
        const char* typed;
        const char* kept;
        bool told;
    } cases[] = {{"9x", "2", true}, {"-1", "2", true}, {"1234", "2", true}, {"7", "7", false}, {"", "", false},
                 {"abc", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::scriptedUi().clear();
        page3->setFocus();
        page3->selectAll();
        // For the empty case the selected text has to be deleted by a key. Typing an empty string
        // would send no key at all and leave the old number standing.
        if (*c.typed)
            QTest::keyClicks(page3, QString::fromLatin1(c.typed));
        else
            QTest::keyClick(page3, Qt::Key_Delete);
        // Moving the focus to the next box is what ends the edit. The text is put right during the
        // move itself, but the message waits for the event loop, which is why the text is checked
        // before processEvents and the boxes after it.
        page4->setFocus();
        // Put back at once; told once the move has ended.
        EXPECT_EQ(page3->text(), QString::fromLatin1(c.kept));
        QApplication::processEvents();
        const QStringList told = boxTexts();
        if (c.told) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(QStringLiteral("\"%1\" was not kept").arg(QString::fromLatin1(c.typed))))
                << told[0].toStdString();
            EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Page Number");
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        }
    }
    // Left for a menu of a window's bar (the FAR/BAR-6 window's PDF menu):
    // put back at once, but told only once the menu is closed, never while
    // it has the keyboard.
    fb6->Preprocess();
    fb6->show();
    QApplication::setActiveWindow(fb6.get());
    auto* fb6Page3 = qobject_cast<QLineEdit*>(vbctl::findControl(fb6.get(), QStringLiteral("txtPnRider3")));
    ASSERT_NE(fb6Page3, nullptr);
    test::scriptedUi().clear();
    fb6Page3->setFocus();
    fb6Page3->selectAll();
    QTest::keyClicks(fb6Page3, QStringLiteral("9x"));
    auto* bar = fb6->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* pdf = MenuModel::of(fb6.get())->entry(QStringLiteral("mnuPdf"))->menu();
    // The click goes to the middle of the PDF menu's title, in the bar's own coordinates. Opening
    // a menu takes the keyboard from the box without another control gaining the focus, so this is
    // a separate way of leaving the box.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(pdf->menuAction()).center());
    ASSERT_EQ(QApplication::activePopupWidget(), pdf);
    // What number the box held before is not fixed here, so the check is only that the refused x
    // is gone. The message list must stay empty even after the events are processed, for as long
    // as the menu is open.
    EXPECT_FALSE(fb6Page3->text().contains(QLatin1Char('x')));
    QApplication::processEvents();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
    // Escape closes the menu, and the next round of events then delivers the message that was held
    // back. Exactly one box must come, so waiting neither loses nor repeats it.
    QTest::keyClick(pdf, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(boxTexts().size(), 1) << boxTexts().join('\n').toStdString();
    EXPECT_TRUE(boxTexts()[0].contains(QLatin1String("\"9x\" was not kept"))) << boxTexts()[0].toStdString();
    fb6->hide();
    QApplication::setActiveWindow(fb5.get());

    // Printed once the refusal is told (a print asked for with it is
    // dropped): the transaction holds no page number that was refused.
    page3->setFocus();
    // Return in the box asks for printing while the entry is invalid, so the refusal is told and
    // that print is dropped. The click on Print below is a new request, made once the box holds an
    // accepted value again.
    QTest::keyClicks(page3, QStringLiteral("9x"));
    QTest::keyClick(page3, Qt::Key_Return);
    QApplication::processEvents();
    tick(fb5.get(), {"chkFront"});
    qobject_cast<QPushButton*>(vbctl::findControl(fb5.get(), QStringLiteral("cmdPrint")))->click();
    // The item must be there, because printing stores the whole window, and its value must be the
    // corrected one. If the store took the typed text before the correction, the x would appear
    // here.
    const CollItem* stored = hub.DataCol()->Find(QStringLiteral("frmPrintFarBartxtPnRider3"));
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->as<DataItem>()->DataValue.contains(QLatin1Char('x')));
    EXPECT_NE(page3->text(), QStringLiteral("9x"));
}

// On the FAR/BAR-5 print screen a page number the box refuses, then a
// command of the window chosen by a click, by a key or by the mouse on its
// menu bar: the word comes first and alone, and the command is not carried
// out (nothing printed, opened or closed); the box shows its number again
// with the caret in it. The user chooses again: Print then prints with a
// number the box takes.
TEST_F(FarBarWindows, Fb5RefusedPageNumberDropsTheCommandThatFollows) {
    // Builds a command that presses a button with the mouse. QPushButton::click would leave the
    // focus where it is, whereas a real press can move it out of the page number box, which is the
    // path under test. The work sits in an inner lambda returning nothing, as ASSERT_NE needs; a
    // failed assertion leaves that lambda only, and the loop goes on.
    const auto click = [this](const char* button) {
        return [this, button] {
            auto* b = fb5->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
    };
    MenuEntry* history = MenuModel::of(fb5.get())->entry(QStringLiteral("mnuHistory"));
    ASSERT_NE(history, nullptr);
    const auto key = [](Qt::Key k) { return [k] { test::keyAtFront(k); }; };
    const struct {
        const char* name;
        std::function<void()> choose;
    } commands[] = {
        {"Print by a click", click("cmdPrint")},
        {"Enter (Print)", key(Qt::Key_Return)},
        {"Transaction History by Alt+T", [history] { EXPECT_TRUE(test::chooseByKeys(history)); }},
        {"Transaction History by the mouse", [history] { EXPECT_TRUE(test::chooseByMouse(history)); }},
        {"Close by a click", click("cmdCancel")},
        {"Escape", key(Qt::Key_Escape)},
    };
    // The page is ticked before the window is shown so that Print is enabled. A disabled button
    // would do nothing on a click, and the cases would pass without any command having been
    // dropped.
    fb5->Preprocess();
    tick(fb5.get(), {"chkFront"});
    fb5->show();
    QApplication::setActiveWindow(fb5.get());
    auto* page = qobject_cast<QLineEdit*>(vbctl::findControl(fb5.get(), QStringLiteral("txtPnRider3")));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    page->setText(QStringLiteral("2"));
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        page->setFocus();
        page->selectAll();
        QTest::keyClicks(page, QStringLiteral("9x"));
        // The script is cleared after the typing and before the command, so what is listed
        // afterwards belongs to the command alone. The document count is taken at the same point
        // for the same reason.
        test::scriptedUi().clear();
        const std::size_t printed = printers.output.documents.size();
        c.choose();
        QApplication::processEvents();
        QStringList calls;
        for (const UiCall& call : test::scriptedUi().calls()) calls << call.kind + ": " + call.title;
        // All calls are compared, not just the message boxes. A command that was carried out after
        // the refusal would add an entry of its own, such as a dialog, and make the list longer
        // than one.
        EXPECT_EQ(calls, QStringList{"msgBox: Page Number"});
        if (!test::scriptedUi().boxes().isEmpty()) {
            EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains(QLatin1String("\"9x\" was not kept")));
        }
        EXPECT_EQ(page->text(), "2");
        EXPECT_EQ(QApplication::focusWidget(), page);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(fb5->isVisible());
        EXPECT_EQ(printers.output.documents.size(), printed);
        // Whatever went wrong, the next command starts from the window.
        while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        fb5->show();
        QApplication::setActiveWindow(fb5.get());
    }
    // Chosen again with a number the box takes: it prints.
    page->setFocus();
    page->selectAll();
    QTest::keyClicks(page, QStringLiteral("7"));
    test::scriptedUi().clear();
    const std::size_t printed = printers.output.documents.size();
    click("cmdPrint")();
    QApplication::processEvents();
    // The count grows by exactly one. The earlier refused prints were dropped and not merely put
    // off, or they would come out together with this one.
    EXPECT_EQ(printers.output.documents.size(), printed + 1);
    EXPECT_EQ(page->text(), "7");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << boxTexts().join('\n').toStdString();
}

// Three copies can be made in two ways. Collated, the window sends three whole documents of one
// copy each, so every set comes out in page order; uncollated, it sends one document and asks the
// printer for three copies. Doing both at once would give nine.
TEST_F(FarBarWindows, Fb5CopiesAndCollation) {
    struct CopiesCase {
        Qt::CheckState collate;
        std::size_t documents;
        int copies;
    };
    for (const CopiesCase& c : {CopiesCase{Qt::Checked, 3, 1}, CopiesCase{Qt::Unchecked, 1, 3}}) {
        printers.output.documents.clear();
        printers.output.jobs.clear();
        fb5->Preprocess();
        tick(fb5.get(), {"chkAsIs"});
        boxOn(fb5.get(), "chkCollate")->setCheckState(c.collate);
        // The count is set after Preprocess, which puts it back to one copy at each opening.
        vbctl::setValueText(vbctl::findControl(fb5.get(), QStringLiteral("cmbNumberOfCopies")), QStringLiteral("3"));
        fb5->cmdPrint_Click();
        ASSERT_EQ(printers.output.documents.size(), c.documents);
        for (const auto& job : printers.output.jobs) EXPECT_EQ(job.copies, c.copies);
        EXPECT_EQ(sheets(printers.output.documents[0]), QStringList{"ASIS/1"});
    }
}

TEST_F(FarBarWindows, Fb5WithoutAPrinterWritesItsPdfAndKeepsTheWindow) {
    // The PDF is named after the open transaction and written beside it, so the hub needs a file
    // name before printing. Smith.QNTR loses its extension, and the window's own title follows
    // between the quotation marks.
    hub.setOpenFile(path("Smith.QNTR"));
    fb5->Preprocess();
    fb5->Form_Activate();
    fb5->show();
    tick(fb5.get(), {"chkFront"});
    // An empty catalog with no default printer stands for a computer without any. It is a local
    // object and the print code holds a pointer to it, so the fixture's catalog is put back
    // straight after the click, before an assertion could leave the test early.
    printdoc::FixedPrinterCatalog none({}, QString());
    printdoc::setPrinterCatalog(&none);
    qobject_cast<QPushButton*>(vbctl::findControl(fb5.get(), QStringLiteral("cmdPrint")))->click();
    printdoc::setPrinterCatalog(&printers.catalog);
    const QString pdf = path("Smith«Far-Bar-5 Contract-Riders».pdf");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Pdf File Created");
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.endsWith(pdf)) << test::scriptedUi().boxes()[0].prompt.toStdString();
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String("PAGE-MYFRONT")));
    EXPECT_TRUE(printers.output.documents.empty());
    EXPECT_TRUE(fb5->isVisible());
    // After the job the window must be usable again, with the button and the page boxes enabled.
    // The Insulation box is the counterpart: a reset that enabled every box would switch on one
    // that the design keeps disabled.
    EXPECT_TRUE(enabled(fb5.get(), "cmdPrint"));
    EXPECT_TRUE(enabled(fb5.get(), "chkFront"));
    // The Insulation box stays disabled as designed.
    EXPECT_FALSE(enabled(fb5.get(), "chkInsul"));
}

TEST_F(FarBarWindows, Fb5MissingPageFileIsSkipped) {
    fb5->Preprocess();
    // The name is spelled as the file is stored, since removing a file is case sensitive on many
    // systems. The rider whose file remains must be the only sheet.
    ASSERT_TRUE(QFile::remove(path("Myadd1.Txt")));
    tick(fb5.get(), {"chkRider1", "chkRider2"});
    fb5->cmdPrint_Click();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(sheets(printers.output.documents[0]), QStringList{"MYADD2/5"});
}

// Here the two windows differ. A grey box is enough to enable Print in this window, whereas the
// FAR/BAR-6 window ignores it. Printing itself is strict in both: chkLead stays grey and gives no
// sheet, and only the ticked chkHoa prints.
TEST_F(FarBarWindows, Fb5GreyBoxEnablesPrintButOnlyTickedPagesPrint) {
    fb5->Preprocess();
    fb5->Form_Activate();
    EXPECT_FALSE(enabled(fb5.get(), "cmdPrint"));
    tick(fb5.get(), {"chkLead"}, Qt::PartiallyChecked);
    EXPECT_TRUE(enabled(fb5.get(), "cmdPrint"));
    tick(fb5.get(), {"chkHoa"});
    fb5->cmdPrint_Click();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(sheets(printers.output.documents[0]), QStringList{"HOA/1"});
}

TEST_F(FarBarWindows, Fb5AsksTheFirmNameOnlyForTheUsersOwnFirstNotice) {
    save("Data", "FirmName", QStringLiteral("Old Firm"));
    struct FirmCase {
        const char* what;
        bool activated;
        bool focused;
        const char* alsoTicked;
        std::optional<QString> answer;
        bool asked;
        const char* stored;
    };
    // The cases share one setting and run in order. The first replaces Old Firm with Palm Realty,
    // and the later ones must leave that name alone. An empty QString is still an answer, not an
    // absent one, so the second case shows that the question was asked and that its empty reply
    // was not stored.
    const FirmCase cases[] = {
        {"the user's tick alone", true, true, nullptr, QStringLiteral("Palm Realty"), true, "Palm Realty"},
        {"an empty answer keeps the name", true, true, nullptr, QString(), true, "Palm Realty"},
        {"with another notice ticked", true, true, "chkSingle", QStringLiteral("Other"), false, "Palm Realty"},
        {"ticked by code", true, false, nullptr, QStringLiteral("Other"), false, "Palm Realty"},
        {"before activation", false, true, nullptr, QStringLiteral("Other"), false, "Palm Realty"},
    };
    for (const FirmCase& c : cases) {
        // Each case prepares the window again, which unticks the notice. If it were still ticked
        // from the case before, setting it to Checked would change nothing and raise no signal,
        // and no case after the first could ask.
        fb5->Preprocess();
        if (c.activated) fb5->Form_Activate();
        if (c.alsoTicked) tick(fb5.get(), {c.alsoTicked});
        test::scriptedUi().clear();
        // An answer is queued only where a question is expected. An unused one would stay in the
        // queue and answer a later question.
        if (c.asked) test::scriptedUi().queueInputBox(c.answer);
        QCheckBox* notice = boxOn(fb5.get(), "chkTransaction");
        if (c.focused)
            notice->setFocus();
        else
            vbctl::findControl(fb5.get(), QStringLiteral("cmdCancel"))->setFocus();
        notice->setCheckState(Qt::Checked);
        int asked = 0;
        for (const UiCall& call : test::scriptedUi().calls())
            if (call.kind == QLatin1String("inputBox")) {
                ++asked;
                EXPECT_EQ(call.prompt, "Enter name of Real Estate Firm and its Associates");
                EXPECT_EQ(call.title, "Information for Broker Notice");
            }
        EXPECT_EQ(asked, c.asked ? 1 : 0) << c.what;
        EXPECT_EQ(setting("Data", "FirmName"), QLatin1String(c.stored)) << c.what;
    }
}

TEST_F(FarBarWindows, Fb5SelectButtonsFollowTheUnderlines) {
    // A stored number of days puts the As-Is rider in use, which this window shows by underlining
    // instead of bold type. The rider page that holds it, number 4, gets page number 1.
    store(QStringLiteral("frmGroupC"), QStringLiteral("txtAsIsDays"), QStringLiteral("10"));
    fb5->Preprocess();
    EXPECT_TRUE(boxOn(fb5.get(), "chkAsIs")->font().underline());
    EXPECT_EQ(vbctl::text(vbctl::findControl(fb5.get(), QStringLiteral("txtPnRider4"))), "1");
    // These three ticks are on riders that are not in use, and Collate is switched off. The
    // buttons must therefore do two things: clear what is not underlined as well as tick what is,
    // and bring Collate back on. The resulting list follows the order of the window's controls.
    tick(fb5.get(), {"chkFirpta", "chkSF", "chkRider1"});
    boxOn(fb5.get(), "chkCollate")->setCheckState(Qt::Unchecked);
    fb5->cmdSelectInUse_Click();
    fb5->cmdSelectQuillonInUse_Click();
    QStringList ticked;
    for (QWidget* c : vbctl::formControls(fb5.get()))
        if (auto* b = qobject_cast<QCheckBox*>(c); b && b->checkState() == Qt::Checked) ticked << b->objectName();
    EXPECT_EQ(ticked, (QStringList{"chkFront", "chkBack", "chkRider4", "chkPrintPageNos", "chkAsIs", "chkCollate"}));
    // Select All passes over a box the design disables, so Insulation stays unticked.
    fb5->cmdSelectAll_Click();
    EXPECT_EQ(boxOn(fb5.get(), "chkInsul")->checkState(), Qt::Unchecked);
    fb5->cmdSelectNone_Click();
    EXPECT_FALSE(enabled(fb5.get(), "cmdPrint"));
}

// A user types the count of copies: keys typed in quick succession choose
// the entry they spell, else the last figure alone; a figure no entry
// begins with beeps and keeps the count.
TEST_F(FarBarWindows, CopiesBoxesTakeTheTypedCount) {
    // Traced for 25 on a list of six: 2 chooses the entry 2, no entry begins with 25, so 5 is
    // tried alone and chosen. For 11 the same fallback gives 1. With 7 neither attempt finds an
    // entry, so the box beeps once and stays at 1.
    struct Case {
        const char* keys;
        const char* shown;
        int beeps;
    };
    const std::vector<Case> sixCopies = {{"3", "3", 0}, {"13", "3", 0}, {"25", "5", 0}, {"11", "1", 0}, {"7", "1", 1}};
    // The longer list does not hold every number up to fifty. 10 and 50 are entries and are
    // reached by their two keys, but 13 is not and falls back to 3. No entry begins with 8, so it
    // beeps.
    const std::vector<Case> fiftyCopies = {{"10", "10", 0}, {"13", "3", 0}, {"50", "50", 0}, {"5", "5", 0},
                                           {"8", "1", 1}};
    struct Window {
        QWidget* window;
        std::function<void()> prepare;
        std::vector<Case> cases;
    };
    for (const Window& w : {Window{fb5.get(), [this] { fb5->Preprocess(); }, sixCopies},
                            Window{fb6.get(), [this] { fb6->Preprocess(); }, sixCopies},
                            Window{farRes.get(), [this] { farRes->Preprocess(); }, fiftyCopies}}) {
        for (const Case& c : w.cases) {
            // Prepared again for each case, so each starts from one copy. The assertion on the
            // current text guards this, since a count left over from the case before could pass
            // for the result of the typing.
            w.prepare();
            test::scriptedUi().clear();
            auto* copies = qobject_cast<QComboBox*>(vbctl::findControl(w.window, QStringLiteral("cmbNumberOfCopies")));
            ASSERT_NE(copies, nullptr);
            ASSERT_EQ(copies->currentText(), "1");
            QTest::keyClicks(copies, QString::fromLatin1(c.keys));
            const QString where = w.window->objectName() + QStringLiteral(" typed ") + QLatin1String(c.keys);
            EXPECT_EQ(copies->currentText(), QLatin1String(c.shown)) << where.toStdString();
            // Both the text the user sees and the value the print code reads are compared, because
            // a box could show the new count while still handing out the old one.
            EXPECT_EQ(vbctl::valueText(copies), QLatin1String(c.shown)) << where.toStdString();
            int beeps = 0;
            for (const UiCall& call : test::scriptedUi().calls()) beeps += call.kind == QLatin1String("beep");
            EXPECT_EQ(beeps, c.beeps) << where.toStdString();
        }
    }
}

TEST_F(FarBarWindows, Fb5PreparationTakesThePageNumberChoiceAndOneCopy) {
    store(QStringLiteral("frmGroupC"), QStringLiteral("txtAppraisalRepairs"), QStringLiteral("500.00"));
    store(QStringLiteral("frmPrintFarBar"), QStringLiteral("chkHoa"), QStringLiteral("1"));
    save("Data", "PrintPageNos", QStringLiteral("0"));
    // Moves the list off its first entry, so that the 1 found after the preparation shows a reset.
    qobject_cast<QComboBox*>(vbctl::findControl(fb5.get(), QStringLiteral("cmbNumberOfCopies")))->setCurrentIndex(4);
    fb5->Preprocess();
    EXPECT_TRUE(boxOn(fb5.get(), "chkRider3")->font().underline());
    EXPECT_EQ(vbctl::text(vbctl::findControl(fb5.get(), QStringLiteral("txtPnRider3"))), "");
    EXPECT_EQ(boxOn(fb5.get(), "chkPrintPageNos")->checkState(), Qt::Unchecked);
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(fb5.get(), QStringLiteral("cmbNumberOfCopies"))), "1");
    // Unlike the FAR/BAR-6 window, the HOA rider comes back ticked.
    EXPECT_EQ(boxOn(fb5.get(), "chkHoa")->checkState(), Qt::Checked);
    EXPECT_FALSE(vbctl::findControl(fb5.get(), QStringLiteral("fraBrokerForms"))->isHidden());
    EXPECT_FALSE(hub.ShowUseNow());
    save("Data", "PrintPageNos", QStringLiteral("1"));
    fb5->Preprocess();
    EXPECT_EQ(vbctl::text(vbctl::findControl(fb5.get(), QStringLiteral("txtPnRider3"))), "1");
}

// ---- Registration and default files ---------------------------------------

// The windows' shipped default files are what each window makes of its own
// design (BRINDLE_UPDATE_GOLDEN=1 rewrites them).
TEST_F(FarBarWindows, ShippedDefaultFilesAreTheWindowsOwn) {
    QTemporaryDir made;
    // Each window writes the defaults of its own design into a temporary folder, and these bytes
    // are compared with the shipped file. A change to a control's design default therefore fails
    // here until the shipped file is made again.
    hub.CreateFormUntitledFile(fb6.get(), made.path());
    hub.CreateFormUntitledFile(fb5.get(), made.path());
    hub.CreateFormUntitledFile(farRes.get(), made.path());
    for (const char* name : {"frmPrintFarBarFar.unt", "frmPrintFarBar.unt", "frmPrintFarRes.unt"}) {
        const QString shipped = QStringLiteral(PAGETEXT_SOURCES_DIR "/../../system/") + QLatin1String(name);
        const QByteArray own = files::readAll(made.filePath(QLatin1String(name)));
        // The shipped file is rewritten before it is read for the comparison, so an updating run
        // passes by construction. Only a run without the update flag checks anything.
        if (test::updatingGoldens()) files::writeAllAtomic(shipped, own);
        EXPECT_EQ(own, test::readBytes(shipped)) << name;
    }
}

// The windows are looked up by name and closed as a user would close them. Comparing the pointer
// before and after shows that closing hides the window and does not destroy it, so what the object
// holds is still there at the next opening.
TEST_F(FarBarWindows, RegisteredWindowsLiveForTheRunAndCloseAsPrintWindows) {
    printwindows::registerFarBarWindows(hub);
    QWidget* window = hub.FormFromString(QStringLiteral("frmPrintFarBarFar"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->property(printwindows::kPrintWindowMark).toBool());
    ASSERT_NE(hub.FormFromString(QStringLiteral("frmPrintFarBar")), nullptr);
    QWidget* farResWindow = hub.FormFromString(QStringLiteral("frmPrintFarRes"));
    ASSERT_NE(farResWindow, nullptr);
    EXPECT_TRUE(farResWindow->property(printwindows::kPrintWindowMark).toBool());
    callRequired(window, u"Preprocess");
    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(hub.FormFromString(QStringLiteral("frmPrintFarBarFar")), window);
}

// ---- Prior FAR residential ---------------------------------------------

// The rider data form: boxes whose tab indexes hit the screen's rows, its
// print window named as a library form names it.
class FarResRiderControl : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int TabIndex MEMBER tab)
public:
    // The form passed as parent owns the control, so the bare new in the form's constructor leaks
    // nothing. The tab number is published as the TabIndex property, which lets the print window
    // read it by name without knowing this class.
    FarResRiderControl(QWidget* form, const char* name, int tab) : QLineEdit(form), tab(tab) {
        setObjectName(QString::fromLatin1(name));
    }
    int tab;
};

class FarResRiderForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged MEMBER formchanged)
    Q_PROPERTY(QObject* PrinterForm MEMBER printerForm)
public:
    explicit FarResRiderForm(QObject* screen) : printerForm(screen) {
        setObjectName("frmFarResRider");
        // The tab numbers decide which boxes a filled field marks. As the bold type test shows, 89
        // leads to chkFarVA, 95 to chkFarAsIs and 12 to chkFara5Page1, each with companion pages.
        // Changing a number here moves the mark to another rider or to none.
        new FarResRiderControl(this, "txtVaDays", 89);
        new FarResRiderControl(this, "txtAsIsDays", 95);
        new FarResRiderControl(this, "txtCondoName", 12);
    }
    bool formchanged = false;
    // Points to the print window without owning it. The fixture owns that window, and the form is
    // made with the pointer by the maker below.
    QObject* printerForm;
};

class FarResWindow : public FarBarWindows {
protected:
    QCheckBox* box(const char* name) { return boxOn(farRes.get(), name); }
    QString text(const QString& name, const QString& index = {}) {
        return vbctl::valueText(vbctl::findControl(farRes.get(), name, index));
    }
    // The rider form, made again by the registry whenever it was unloaded.
    void registerRiderForm() {
        // The maker makes a new form on each call and hands over its ownership. It captures the
        // fixture and reads farRes when it is called, so it must not run once the fixture is gone.
        commandwindows::setWindowMaker("frmFarResRider", [this]() -> std::unique_ptr<QObject> {
            return std::make_unique<FarResRiderForm>(farRes.get());
        });
        // The maker alone is not enough. The form must also be listed among the hub's forms under
        // the same name for a search through the installed forms to come upon it.
        auto data = std::make_shared<FormData>();
        data->Name = "frmFarResRider";
        hub.MyForms()->Add(CollItem(data), "frmFarResRider");
    }
    void SetUp() override {
        FarBarWindows::SetUp();
        registerRiderForm();
    }
    void TearDown() override {
        // The maker is registered outside the fixture and captures it, so it is removed before the
        // base class takes the windows down.
        commandwindows::setWindowMaker("frmFarResRider", {});
        FarBarWindows::TearDown();
    }
    // Sorted by name, so the expected lists do not depend on the order in which the boxes were
    // created.
    QStringList boldBoxes() {
        QStringList out;
        for (QCheckBox* b : farRes->findChildren<QCheckBox*>())
            if (b->font().bold()) out << b->objectName();
        out.sort();
        return out;
    }
    // Adds to the ticks already set and does not clear them, so a test that prints twice has to
    // reset the window in between. If the pass gave no document or several, the placeholder text
    // makes the comparison fail readably instead of the index running past the end.
    QStringList print(std::initializer_list<const char*> ticked) {
        printers.output.documents.clear();
        tick(farRes.get(), ticked);
        farRes->DoPrint();
        if (printers.output.documents.size() != 1) return {"no document"};
        return sheets(printers.output.documents[0]);
    }
};

// Every return from another window of the program runs the activation
// again: the line numbering stored meanwhile is read back. A message box the
// window showed, or another application, is no such return.
TEST_F(FarResWindow, ReturningFromTheHistoryDialogRunsTheActivationAgain) {
    // Gives the transaction a form that has been used. Without one the history command answers
    // with a notice, as the menu test shows, and the check for no boxes at the end would fail.
    store(QStringLiteral("frmContractA"), QStringLiteral("txtBuyer"), QStringLiteral("Carol"));
    const std::pair<QDialog*, std::function<void()>> windows[] = {
        {fb6.get(), [this] { fb6->Preprocess(); }},
        {farRes.get(), [this] { farRes->Preprocess(); }},
        {fb5.get(), [this] { fb5->Preprocess(); }}};
    for (const auto& [window, preprocess] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        test::scriptedUi().clear();
        auto* numbering = window->findChild<QCheckBox*>(QStringLiteral("chkNumberLines"));
        preprocess();
        save("Data", "LineNumbering", QStringLiteral("0"));
        window->show();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->property("FormActivated").toBool());
        if (numbering) ASSERT_EQ(numbering->checkState(), Qt::Unchecked);

        // Away to another application, or to a box, and back: nothing runs.
        save("Data", "LineNumbering", QStringLiteral("1"));
        // The property serves as a probe. The activation sets it to true, so clearing it by hand
        // and looking again later tells whether the activation ran in between. The numbering box
        // tells the same for windows that have one: the setting is now 1, but the box must still
        // be unticked.
        window->setProperty("FormActivated", false);
        // Activating no window at all is what the program sees when the user changes to another
        // application.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(window);
        QMessageBox box(window);
        box.show();
        QApplication::setActiveWindow(&box);
        box.hide();
        QApplication::setActiveWindow(window);
        EXPECT_FALSE(window->property("FormActivated").toBool());
        if (numbering) EXPECT_EQ(numbering->checkState(), Qt::Unchecked);

        // Transaction History shows its dialog, and the window comes back.
        commandwindows::setModalShower([](QObject* shown) {
            auto* history = qobject_cast<QWidget*>(shown);
            history->show();
            QApplication::setActiveWindow(history);
            history->hide();
        });
        MenuModel::of(window)->entry(QStringLiteral("mnuHistory"))->action()->trigger();
        commandwindows::setModalShower({});
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(window->property("FormActivated").toBool());
        if (numbering) EXPECT_EQ(numbering->checkState(), Qt::Checked);
        window->hide();
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
    }
}

TEST_F(FarResWindow, PrintsTheTickedPagesInOneOrderOnEitherPaper) {
    // Printing this window uses the hub's FarBarFar flag for its own purposes. It is set to false
    // first, so a pass that left it on would be caught by the check after each print.
    hub.setFarBarFar(false);
    farRes->Preprocess();
    EXPECT_EQ(print({"chkFarVA", "chkRelease", "chkFara5Page3", "chkResMain2", "chkFront"}),
              (QStringList{"PRTFARRM/1", "CHKRESMAIN2/1", "CHKFARA5PAGE3/1", "CHKFARVA/1", "CHKRELEASE/1"}));
    EXPECT_EQ(farRes->pageFile(), "/chkRelease.txt");
    EXPECT_FALSE(hub.FarBarFar());
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();

    // Legal: the same order, legal pages on paper 5.
    save("Options", "FarResPaperSize", "TRUE");
    // The first print stored its ticks in the transaction. Dropping the data keeps them from
    // coming back with Preprocess and adding pages to the legal case.
    hub.setDataCol(nullptr);
    farRes->Preprocess();
    EXPECT_EQ(print({"chkFarVA", "chkResMain2L", "chkResMain1L"}),
              (QStringList{"CHKRESMAIN1L/5", "CHKRESMAIN2L/5", "CHKFARVA/1"}));
    EXPECT_FALSE(hub.FarBarFar());
}

// The rider numbers are printed on the pages themselves, so they must be fixed before the first
// line is drawn. Pages 1, 3 and 8 are ticked under addendum 7: they become 1, 2 and 3 of that
// addendum, and the unticked page 2 gets no number. The total of 9 typed beforehand is emptied by
// the pass.
TEST_F(FarResWindow, APassNumbersTheRiderPagesBeforeAnyPagePrints) {
    farRes->Preprocess();
    vbctl::setValueText(vbctl::findControl(farRes.get(), "txtAddendumNo"), "7");
    vbctl::setValueText(vbctl::findControl(farRes.get(), "txtTotalPages"), "9");
    QString storedAtFirstPage;
    const QMetaObject::Connection watch = QObject::connect(farRes->document(), &PrintDocument::lineStarted,
                                                           farRes.get(), [&] {
        // Keeps the state at the very first line only. The slash makes the text non-empty even if
        // both values were still missing, so a later line cannot overwrite a bad first reading
        // with a good one.
        if (storedAtFirstPage.isEmpty())
            storedAtFirstPage = hub.MyValueAfterPreProcess("txtPnRider8", "frmPrintFarRes") + "/" +
                                hub.MyValueAfterPreProcess("txtAddNo8", "frmPrintFarRes");
    });
    print({"chkFara5Page1", "chkFara5Page3", "chkFara5Page8"});
    QObject::disconnect(watch);
    EXPECT_EQ(storedAtFirstPage, "3/7");
    const QStringList pages = {text("txtPnRider1"), text("txtPnRider2"), text("txtPnRider3"), text("txtPnRider8")};
    EXPECT_EQ(pages, (QStringList{"1", "", "2", "3"}));
    EXPECT_EQ(text("txtAddNo", "3"), "7");
    EXPECT_EQ(text("txtTotalPages"), "");

    // Legal paper for the main contract numbers the same rider pages (the
    // window never offers legal ones); without an addendum number each is
    // page 1 of its own addendum.
    vbctl::setValueText(vbctl::findControl(farRes.get(), "txtAddendumNo"), "");
    // Setting the property works like choosing the option. The rider ticks must survive the change
    // of paper, as the next assertion checks, or there would be nothing to number.
    vbctl::findControl(farRes.get(), "optPaperSize", "1")->setProperty("checked", true);
    ASSERT_EQ(boxOn(farRes.get(), "chkFara5Page3")->checkState(), Qt::Checked);
    farRes->PrintVsp();
    const QStringList legal = {text("txtPnRider1"), text("txtAddNo", "1"), text("txtPnRider3"),
                               text("txtAddNo", "3"), text("txtPnRider8"), text("txtAddNo", "8")};
    // The list pairs page and addendum for riders 1, 3 and 8. With no addendum number given, the
    // addendum counts up 1, 2, 3 and each page number starts again at 1, where the numbered
    // addendum above counted the pages instead.
    EXPECT_EQ(legal, (QStringList{"1", "1", "1", "2", "1", "3"}));
}

// A null document makes the pass fail after it has begun. The error must reach the caller, and the
// flag must have its earlier value all the same, so putting it back cannot depend on the pass
// reaching its end.
TEST_F(FarResWindow, AFailingPassPutsFarBarFarBack) {
    farRes->Preprocess();
    tick(farRes.get(), {"chkFront"});
    hub.PrintSubs()->setMyPrintForm(farRes.get());
    hub.PrintSubs()->setvsP(nullptr);
    hub.setFarBarFar(false);
    EXPECT_THROW(farRes->PrintVsp(), VbError);
    EXPECT_FALSE(hub.FarBarFar());
}

TEST_F(FarResWindow, PreparationTakesTheSettingsOverTheTransaction) {
    struct Case {
        const char* stored;
        bool legal;
    };
    // As in the FAR/BAR-6 window, only an absent value or the exact word FALSE gives letter paper;
    // false in small letters gives legal. The absent case comes first because closing the window
    // stores a value.
    const Case cases[] = {{nullptr, false}, {"FALSE", false}, {"false", true}, {"TRUE", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored) save("Options", "FarResPaperSize", c.stored);
        farRes->Preprocess();
        EXPECT_EQ(box("chkResMain1L")->isVisibleTo(farRes.get()), c.legal);
        EXPECT_EQ(box("chkFront")->isVisibleTo(farRes.get()), !c.legal);
        // The legal rider boxes stay hidden on either paper. Only the main contract changes size
        // here.
        EXPECT_FALSE(box("chkFara5Page1L")->isVisibleTo(farRes.get()));
        farRes->reject();
        EXPECT_EQ(setting("Options", "FarResPaperSize"), c.legal ? "TRUE" : "FALSE");
    }

    // The transaction's ticks come back, but "Print page #'s" follows the
    // setting, chkFara5Page2 is cleared and one copy is offered.
    save("Data", "PrintPageNos", "0");
    hub.setDataCol(nullptr);
    farRes->Preprocess();
    // Three ticks with three different fates are stored together. At the next opening the flood
    // rider comes back, chkFara5Page2 is cleared, and the page number box follows the setting of 0
    // and not its own stored tick. The copies go from 3 back to 1.
    tick(farRes.get(), {"chkFarFlood", "chkFara5Page2", "chkPrintPageNos"});
    vbctl::setValueText(vbctl::findControl(farRes.get(), "cmbNumberOfCopies"), "3");
    hub.DeSelectForm(farRes.get(), true);   // stored as a print stores them
    save("Data", "PrintPageNos", "0");        // the user's choice since
    farRes->Preprocess();
    EXPECT_EQ(box("chkFarFlood")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chkFara5Page2")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chkPrintPageNos")->checkState(), Qt::Unchecked);
    EXPECT_EQ(text("cmbNumberOfCopies"), "1");
    EXPECT_EQ(setting("Data", "PrintPageNos"), "0");
}

TEST_F(FarResWindow, PrintIsAvailableWhilePageBoxesHiddenOrDisabledAreTicked) {
    farRes->Preprocess();
    farRes->show();
    EXPECT_FALSE(enabled(farRes.get(), "cmdPrint"));
    tick(farRes.get(), {"chkNumberLines", "chkPrintPageNos", "chkCollate"});
    EXPECT_FALSE(enabled(farRes.get(), "cmdPrintPreview"));
    // Each of these boxes is tested alone and unticked again, so Print going off shows that this
    // one box had enabled it.
    for (const char* page : {"chkFarHoa", "chkInsul", "chkFarResPicFill", "chkFara5Page2"}) {
        tick(farRes.get(), {page});
        EXPECT_TRUE(enabled(farRes.get(), "cmdPrint")) << page;
        tick(farRes.get(), {page}, Qt::Unchecked);
        EXPECT_FALSE(enabled(farRes.get(), "cmdPrint")) << page;
    }
    // Select None keeps "Print page #'s" and Collate.
    tick(farRes.get(), {"chkFarFlood"});
    farRes->cmdSelectNone_Click();
    EXPECT_EQ(box("chkFarFlood")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chkNumberLines")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chkPrintPageNos")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chkCollate")->checkState(), Qt::Checked);
    farRes->hide();
}

// VaDays holds a real value, while the text of AsIsDays is a blank and .00, an amount of nothing,
// and does not count as use. The marked boxes are the rider itself, its legal page and its letter
// page.
TEST_F(FarResWindow, RidersInUseAreBoldAndThePaperSizeMarksThemAfresh) {
    store("frmFarResRider", "txtVaDays", "30");
    store("frmFarResRider", "txtAsIsDays", " .00");
    farRes->Preprocess();
    EXPECT_EQ(boldBoxes(), (QStringList{"chkFarVA", "chkFara5Page2L", "chkFara5Page4"}));

    // No piling up: a later preparation and a paper-size click after
    // activation mark only what is in use now.
    hub.setDataCol(nullptr);
    store("frmFarResRider", "txtAsIsDays", "10");
    farRes->Preprocess();
    EXPECT_EQ(boldBoxes(), (QStringList{"chkFarAsIs", "chkFara5Page3L", "chkFara5Page5"}));
    farRes->Form_Activate();
    // The data is exchanged while the window stays open, and only the change of paper follows. The
    // new marks for the condo rider must appear and the old ones for As-Is must go, so the click
    // clears the type before it marks.
    hub.setDataCol(nullptr);
    store("frmFarResRider", "txtCondoName", "Gulf Towers");
    vbctl::findControl(farRes.get(), "optPaperSize", "1")->setProperty("checked", true);
    EXPECT_EQ(boldBoxes(), (QStringList{"chkFara5Page1", "chkFara5Page1L"}));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();

    // PicFill skips the marking.
    farRes->setProperty("PicFill", true);
    farRes->Preprocess();
    EXPECT_TRUE(boldBoxes().isEmpty());
}

// Calls the two brochure buttons five times under changing conditions and compares what was opened
// and what was said. Three calls reach the desktop and three end in a box; the refused pamphlet
// counts in both lists, since it was handed over and then failed.
TEST_F(FarResWindow, BrochuresOpenFromTheProgramFolderOrSayWhy) {
    // The program folder ships both; here the lead pamphlet under another
    // spelling.
    const QString shipped = test::buildOutDir() + QStringLiteral("/system/");
    ASSERT_TRUE(QFile::copy(shipped + "leadpdfe.pdf", path("LeadPdfE.PDF")));
    ASSERT_TRUE(QFile::copy(shipped + "Energy.pdf", path("Energy.pdf")));
    farRes->cmdPrintLeadPamphlet_Click();
    farRes->cmdEnergy_Click();   // no "Path" yet
    // The folder named here does not hold the brochure, yet the next call opens the copy in the
    // program folder. The setting has to exist, but its value is not where the file is looked for.
    save("Preferences", "Path", "/somewhere/else");
    farRes->cmdEnergy_Click();
    // Makes the desktop refuse to open the file, which gives the message that no program could
    // open it. Removing the file further down gives a different message, so the user can tell a
    // missing viewer from a missing document.
    test::scriptedUi().setShellResult(false);
    farRes->cmdPrintLeadPamphlet_Click();
    test::scriptedUi().setShellResult(true);
    QFile::remove(path("Energy.pdf"));
    farRes->cmdEnergy_Click();

    QStringList opened;
    for (const UiCall& c : test::scriptedUi().calls())
        if (c.kind == "openDesktop") opened << QFileInfo(c.prompt).fileName();
    EXPECT_EQ(opened, (QStringList{"LeadPdfE.PDF", "Energy.pdf", "LeadPdfE.PDF"}));
    const QStringList shown = boxTexts();
    ASSERT_EQ(shown.size(), 3) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[0], "Error loading PDF file.: Unable to load energy brochure in PDF format. Check Corvane's web "
                        "site for more information. Error Number: 0 Line 0");
    EXPECT_TRUE(shown[1].contains("Unable to load document in PDF format.")) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains("No program could open")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("The document is not installed")) << shown[2].toStdString();
}

// ---- FAR/BAR-6: the developer frame ------------------------------------------

TEST_F(FarBarWindows, Fb6DeveloperFrameOnlyForEditorModeInDeveloperMode) {
    QWidget* frame = vbctl::findControl(fb6.get(), "fraDevPrint");
    MenuModel* menus = MenuModel::of(fb6.get());
    // The frame, its text box and the first edit menu need both conditions, developer mode and the
    // EditorMode property. chkPicFill is looser and follows developer mode alone. Developer mode
    // is the opposite of the hub's IsExe flag.
    const struct {
        bool developer, editorMode, shown;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.developer) + std::to_string(c.editorMode));
        hub.setIsExe(!c.developer);
        fb6->setProperty("EditorMode", c.editorMode);
        fb6->Preprocess();
        fb6->Form_Activate();
        EXPECT_EQ(frame->isVisibleTo(fb6.get()), c.shown);
        EXPECT_EQ(qobject_cast<QWidget*>(fb6->richTextBox())->isVisibleTo(fb6.get()), c.shown);
        EXPECT_EQ(menus->element("mnuEdit", 0)->Visible(), c.shown);
        EXPECT_EQ(vbctl::findControl(fb6.get(), "chkPicFill")->isVisibleTo(fb6.get()), c.developer);
    }
    hub.setIsExe(true);
}

// The page to refresh is taken from the box that has the focus. Ticking chkCondo while it is
// focused sets the name with its extension, and the refresh then draws the edited text from the
// text box, not the file, and leaves the name without the extension.
TEST_F(FarBarWindows, Fb6RefreshDrawsTheTextUnderTheFocusedBoxsName) {
    hub.setIsExe(false);
    fb6->setProperty("EditorMode", true);
    fb6->Preprocess();
    QCheckBox* condo = boxOn(fb6.get(), "chkCondo");
    condo->setFocus();
    condo->setCheckState(Qt::Checked);
    EXPECT_EQ(fb6->refreshPage(), "chkCondo.TXT");
    auto* text = qobject_cast<RichTextBox*>(fb6->richTextBox());
    text->setText("Page marker: PAGE-EDITED");
    // Takes the document away from the print object, so Refresh has to hand over the window's own
    // one, as the check after the loop confirms. Two passes show that a refresh replaces the
    // drawing: a second one that added to it would give two sheets.
    hub.PrintSubs()->setvsP(nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        fb6->cmdRefresh_Click();
        EXPECT_EQ(fb6->refreshPage(), "chkCondo");
        EXPECT_EQ(sheets(fb6->document()->document()), QStringList{"EDITED/1"});
    }
    EXPECT_EQ(hub.PrintSubs()->vsP(), fb6->document());

    // Lines flips the run's numbering only; twice leaves it as it was.
    const bool numbering = hub.LineNumbering();
    fb6->cmdLineNumbering_Click();
    EXPECT_EQ(hub.LineNumbering(), !numbering);
    fb6->cmdLineNumbering_Click();
    EXPECT_EQ(hub.LineNumbering(), numbering);
    EXPECT_EQ(setting("Data", "LineNumbering"), "<none>");

    // create unt writes the screen's defaults file afresh.
    QFile::remove(path("frmPrintFarBarFar.unt"));
    fb6->cmdCreateUntitled_Click();
    EXPECT_TRUE(QFile::exists(path("frmPrintFarBarFar.unt")));

    // Outside developer mode Refresh draws nothing.
    hub.setIsExe(true);
    // The earlier drawing is thrown away first, so a page count of zero means that Refresh drew
    // nothing and not that an old page was overlooked.
    fb6->document()->KillDoc();
    fb6->cmdRefresh_Click();
    EXPECT_EQ(fb6->document()->PageCount(), 0);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
}

TEST_F(FarBarWindows, Fb6SaveAfterAPreviewWritesThatPage) {
    hub.setIsExe(false);
    fb6->setProperty("EditorMode", true);
    fb6->Preprocess();
    fb6->Form_Activate();
    tick(fb6.get(), {"chkFront"});
    // The preview loads the page's text into the text box and remembers its file. The save further
    // down writes to this remembered file, so editing without a preview before it would have no
    // such target.
    fb6->cmdPreview_Click();
    EXPECT_EQ(fb6->pageFile(), "/myfrontf.txt");
    auto* text = qobject_cast<RichTextBox*>(fb6->richTextBox());
    // Changing the text enables Save, and saving disables it again, so the button shows whether
    // there is anything unsaved.
    text->setText("Page marker: PAGE-EDITED");
    EXPECT_TRUE(enabled(fb6.get(), "cmdSave"));
    fb6->cmdSave_Click();
    EXPECT_FALSE(enabled(fb6.get(), "cmdSave"));
    RichTextBox reread;
    ASSERT_TRUE(hub.LoadRtfFromBin(&reread, path("myfrontf.txt")));
    EXPECT_EQ(reread.Text(), "Page marker: PAGE-EDITED");
    // The preview has a single page, so going forward must stop at page 1.
    fb6->cmdPageForward_Click();
    EXPECT_EQ(fb6->document()->PreviewPage().toInt(), 1);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();
}

// ---- Prior FAR: developer mode ---------------------------------------------

// The data form the developer works on: a text box, a check box and an
// option of an indexed set.
class FarResWorkingForm : public QWidget {
public:
    FarResWorkingForm() {
        setObjectName("frmXPF");
        (new QLineEdit(this))->setObjectName("txtCOMBuyerName");
        (new QCheckBox(this))->setObjectName("chkPaid");
        auto* option = new QRadioButton(this);
        option->setObjectName("optLineSpacing");
        // The index makes this an option of a set. In the list of controls it appears as its name
        // with the index attached, optLineSpacing2, while the push button does not appear at all.
        option->setProperty("Index", 2);
        (new QPushButton(this))->setObjectName("cmdNotListed");
    }
};

class FarResDeveloper : public FarResWindow {
protected:
    // The base fixture is set up first because it prepares the hub. Developer mode and the active
    // form have to be in place before a test calls Preprocess, which reads both when it fills the
    // lists.
    void SetUp() override {
        FarResWindow::SetUp();
        hub.setIsExe(false);
        hub.setPubActiveForm(&working);
    }
    void TearDown() override {
        // The hub holds a plain pointer to working, so it is cleared before the fixture and its
        // members are destroyed.
        hub.setPubActiveForm(nullptr);
        FarResWindow::TearDown();
    }
    RichTextBox* pageText() { return qobject_cast<RichTextBox*>(farRes->richTextBox()); }
    QComboBox* combo(const char* name) {
        return qobject_cast<QComboBox*>(vbctl::findControl(farRes.get(), QString::fromLatin1(name)));
    }
    void click(const char* name) {
        qobject_cast<QAbstractButton*>(vbctl::findControl(farRes.get(), QString::fromLatin1(name)))->click();
    }
    QStringList listed(const char* name) {
        QStringList out;
        for (int i = 0; i < combo(name)->count(); ++i) out << combo(name)->itemText(i);
        return out;
    }
    // A document of `pages` pages on the screen's control, as a preview
    // leaves it.
    void previewOf(int pages) {
        // StartDoc already opens the first page, so three pages need two NewPage calls, and the
        // loop starts at 1 for that reason. For zero pages the document is started and ended like
        // the others and then thrown away, which leaves a count of zero.
        PrintDocument* doc = farRes->document();
        doc->StartDoc();
        for (int n = 1; n < pages; ++n) doc->NewPage();
        doc->EndDoc();
        if (pages == 0) doc->KillDoc();
    }

    FarResWorkingForm working;
};

TEST_F(FarResDeveloper, AuthoringButtonsPutTheirMarkupInPlaceOfTheSelection) {
    farRes->Preprocess();
    combo("cmbControls")->setCurrentText("txtCOMBuyerName");
    combo("cmbInforms")->setEditText("frmFarBarAddendum");
    vbctl::setValueText(vbctl::findControl(farRes.get(), "txtTabPosition"), "2880");
    const struct {
        const char* button;
        QString inserted;
    } cases[] = {
        {"cmdBold", "^b^s^"},
        {"cmdBoldOff", "^b^e^"},
        {"cmdTab", "^a^2880^"},
        {"cmdTabIndent", "^ai^2880^"},
        {"cmdLeftIndent", "^li^2880^"},
        {"cmdInsertField", "^tf^txtCOMBuyerName^"},
        {"cmdUField", "^u^txtCOMBuyerName^"},
        {"cmdSoftReturnField", "^gb^1^" + QString(17, u'_') + "^gb^2^^tf^txtCOMBuyerName^^gb^2^ "},
        {"cmdSoftReturnFieldDollar", "^gb^1^$" + QString(17, u'_') + "^gb^2^   ^tf^txtCOMBuyerName^^gb^2^ "},
        {"cmdMulitLineField", "^gb^1^^tf^txtCOMBuyerName^^gb^2^ "},
        {"cmdCheckBox", " ^x^txtCOMBuyerName^  "},
        {"cmdUe", "^ue^^"},
        {"cmbKField", "^ke^frmFarBarAddendum..txtCOMBuyerName^"},
        {"cmdKMarkYPos", "^kb^^"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        pageText()->setText("Line one SELECTED tail");
        // The selection starts after the nine characters of the first words and covers the eight
        // of SELECTED, so the button must replace just that word. The caret must end behind the
        // inserted text: for Bold, five characters long, at 14.
        pageText()->setSelStart(9);
        pageText()->setSelLength(8);
        click(c.button);
        EXPECT_EQ(pageText()->Text(), "Line one " + c.inserted + " tail");
        EXPECT_EQ(pageText()->SelStart(), 9 + c.inserted.size());
    }
    // An empty list gives an empty argument.
    combo("cmbControls")->clear();
    pageText()->setText("");
    click("cmdInsertField");
    EXPECT_EQ(pageText()->Text(), "^tf^^");
}

TEST_F(FarResDeveloper, ListsComeFromTheActiveFormOrTheChosenOne) {
    farRes->Preprocess();
    // The names come in alphabetical order, not in the order the controls were created, and an
    // indexed control carries its index.
    EXPECT_EQ(listed("cmbControls"), (QStringList{"chkPaid", "optLineSpacing2", "txtCOMBuyerName"}));
    farRes->Form_Activate();
    EXPECT_EQ(combo("cmbInforms")->currentText(), "frmXPF");

    // A name no installed form has: the lookup's box, then the active form.
    combo("cmbInforms")->setEditText("frmNoSuchForm");
    // The list is emptied by hand so that the names found afterwards must have been filled in
    // again by the fallback, which also moves the option back to the active form.
    combo("cmbControls")->clear();
    click("optSelectedForm");
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(farRes.get(), "optActiveForm")), "True");
    EXPECT_EQ(listed("cmbControls"), (QStringList{"chkPaid", "optLineSpacing2", "txtCOMBuyerName"}));

    // The form named in the list.
    combo("cmbInforms")->setEditText("frmFarResRider");
    click("optSelectedForm");
    EXPECT_EQ(listed("cmbControls"), (QStringList{"txtAsIsDays", "txtCondoName", "txtVaDays"}));
}

TEST_F(FarResDeveloper, TheWorkingFilePrintsAloneWithNumberedLines) {
    save("Data", "PrintPageNos", "1");
    // Activation ticks the working file when the active form has a name. An empty name keeps it
    // off here, so the test can tick it by hand and see what that does.
    working.setObjectName("");
    farRes->Preprocess();
    farRes->Form_Activate();
    EXPECT_EQ(box("chkWorkingFileInforms")->checkState(), Qt::Unchecked);
    // These four boxes are ticked only to be cleared. Ticking the working file leaves nothing but
    // itself and line numbering, and it writes both settings as well: page numbers off and
    // numbering on.
    tick(farRes.get(), {"chkFront", "chkFarFlood", "chkPrintPageNos", "chkCollate"});
    tick(farRes.get(), {"chkWorkingFileInforms"});
    QStringList ticked;
    for (QCheckBox* b : farRes->findChildren<QCheckBox*>())
        if (b->checkState() == Qt::Checked) ticked << b->objectName();
    ticked.sort();
    EXPECT_EQ(ticked, (QStringList{"chkNumberLines", "chkWorkingFileInforms"}));
    EXPECT_EQ(setting("Data", "PrintPageNos"), "0");
    EXPECT_EQ(setting("Data", "LineNumbering"), "1");
    EXPECT_TRUE(enabled(farRes.get(), "cmdPrint"));

    // Ticked, it comes first: a page box ticked after it prints with it.
    tick(farRes.get(), {"chkFarFlood"});
    EXPECT_EQ(box("chkWorkingFileInforms")->checkState(), Qt::Checked);
    // A page box ticked first clears it.
    tick(farRes.get(), {"chkWorkingFileInforms"}, Qt::Unchecked);
    tick(farRes.get(), {"chkFarFlood"}, Qt::Unchecked);
    tick(farRes.get(), {"chkFarFlood"});
    // With its signals blocked, the box can be ticked beside a page box without the handler that
    // clears the others. PrintCheck is then run on that mixed state and must leave the working
    // file ticked.
    box("chkWorkingFileInforms")->blockSignals(true);
    box("chkWorkingFileInforms")->setCheckState(Qt::Checked);
    box("chkWorkingFileInforms")->blockSignals(false);
    farRes->PrintCheck();
    EXPECT_EQ(box("chkWorkingFileInforms")->checkState(), Qt::Checked);
    tick(farRes.get(), {"chkWorkingFileInforms"}, Qt::Unchecked);

    // Activation with a form active ticks it, clearing the page boxes.
    working.setObjectName("frmXPF");
    farRes->Form_Activate();
    EXPECT_EQ(box("chkWorkingFileInforms")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chkFarFlood")->checkState(), Qt::Unchecked);
}

TEST_F(FarResDeveloper, PreviewRefreshAndSaveWorkOnTheLastPageDrawn) {
    farRes->Preprocess();
    farRes->Form_Activate();
    // Activation with a named form active ticked the working file. It is taken out so that the
    // preview holds exactly the two library pages.
    tick(farRes.get(), {"chkWorkingFileInforms"}, Qt::Unchecked);
    combo("cmbInforms")->setEditText("frmXPF");
    tick(farRes.get(), {"chkFarFlood", "chkRelease"});
    hub.setFarBarFar(false);
    farRes->cmdPreview_Click();
    EXPECT_EQ(setting("Options", "LastDevPrintFormPF"), "frmXPF");
    EXPECT_EQ(sheets(farRes->document()->document()), (QStringList{"CHKFARFLOOD/1", "CHKRELEASE/1"}));
    EXPECT_EQ(farRes->pageFile(), "/chkRelease.txt");
    EXPECT_EQ(pageText()->SelStart(), 0);
    // A preview ends on its last page, here page 2, so one step back reaches page 1 and a second
    // step must stay there.
    farRes->cmdPageBack_Click();
    EXPECT_EQ(farRes->document()->PreviewPage().toInt(), 1);
    farRes->cmdPageBack_Click();
    EXPECT_EQ(farRes->document()->PreviewPage().toInt(), 1);

    // The edited text drawn again, twice, on the screen's own control, on
    // the page the preview showed.
    pageText()->setText("Page marker: PAGE-EDITED");
    EXPECT_TRUE(enabled(farRes.get(), "cmdSave"));
    // As in the FAR/BAR-6 test, the print object loses its document and Refresh must supply the
    // window's own. Two rounds show that the page is replaced and that FarBarFar is put back each
    // time.
    hub.PrintSubs()->setvsP(nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        farRes->cmdRefresh_Click();
        EXPECT_EQ(sheets(farRes->document()->document()), QStringList{"EDITED/1"});
        EXPECT_FALSE(hub.FarBarFar());
    }
    EXPECT_EQ(hub.PrintSubs()->vsP(), farRes->document());

    // Save writes the page last loaded and disables itself.
    farRes->cmdSave_Click();
    EXPECT_FALSE(enabled(farRes.get(), "cmdSave"));
    RichTextBox reread;
    ASSERT_TRUE(hub.LoadRtfFromBin(&reread, path("chkRelease.txt")));
    EXPECT_EQ(reread.Text(), "Page marker: PAGE-EDITED");
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join('\n').toStdString();

    // Last Form Used reads the name back; Menu shows and hides the panel.
    combo("cmbInforms")->setEditText("");
    farRes->cmdLastForm_Click();
    EXPECT_EQ(combo("cmbInforms")->currentText(), "frmXPF");
    QWidget* panel = vbctl::findControl(farRes.get(), "Picture1");
    farRes->cmdMenu_Click();
    EXPECT_TRUE(panel->isVisibleTo(farRes.get()));
    farRes->cmdMenu_Click();
    EXPECT_FALSE(panel->isVisibleTo(farRes.get()));
}

// Saves a preview as one picture for each page and a line file beside them, after asking about the
// printer. The pictures are numbered from 0, so three pages end in frmXPF2.svg. The loop covers a
// cancelled question, a full save and a save without pages, which still writes the line file.
TEST_F(FarResDeveloper, SaveDocWritesEachPreviewedPageAndTheLineFile) {
    farRes->Preprocess();
    farRes->Form_Activate();
    hub.PrintSubs()->setvsP(farRes->document());
    MenuEntry* saveDoc = MenuModel::of(farRes.get())->entry("mnuSaveDoc");
    combo("cmbInforms")->setEditText("frmXPF");
    // An old line file in another spelling. The cancelled case must leave it as it is, and before
    // the cases that write, the loop removes whatever matches so that only new files are counted.
    test::writeBytes(path("FRMXPF.LNS"), "old");
    const struct {
        int pages;
        int printerAnswer;
        QStringList files;
    } cases[] = {
        {3, vbCancel, {"FRMXPF.LNS"}},
        {3, vbOK, {"frmXPF.lns", "frmXPF0.svg", "frmXPF1.svg", "frmXPF2.svg"}},
        {0, vbOK, {"frmXPF.lns"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        for (const QString& f : QDir(dir.path()).entryList({"frmXPF*", "FRMXPF*"}, QDir::Files))
            if (c.printerAnswer == vbOK) QFile::remove(path(f));
        test::scriptedUi().clear();
        previewOf(c.pages);
        test::scriptedUi().queueMsgBox(c.printerAnswer);
        saveDoc->action()->trigger();
        QStringList written = QDir(dir.path()).entryList({"frmXPF*", "FRMXPF*"}, QDir::Files);
        written.sort();
        EXPECT_EQ(written, c.files);
        QStringList expectedTitles{"Select Correct Printer"};
        if (c.printerAnswer == vbOK) expectedTitles << "MyPath";
        EXPECT_EQ(titles(), expectedTitles);
        if (c.printerAnswer == vbOK) {
            // The second box names the common start of the files, to which the page number and the
            // extension are added. Reading it with value gives an empty string instead of a crash
            // when the box is missing.
            EXPECT_EQ(prompts().value(1), hub.ProgDir() + "/frmXPF");
        }
    }

    // A name that is no plain file name makes nothing and says why; a
    // picture that cannot be written stops at that page.
    for (const char* bad : {"../frmXPF", ""}) {
        test::scriptedUi().clear();
        combo("cmbInforms")->setEditText(bad);
        previewOf(1);
        test::scriptedUi().queueMsgBox(vbOK);
        saveDoc->action()->trigger();
        EXPECT_EQ(titles(), (QStringList{"Select Correct Printer", "Error"})) << bad;
    }
    // A line file that cannot be written (the disk is full) leaves the old
    // one, whatever its spelling.
    test::scriptedUi().clear();
    QFile::remove(path("frmXPF.lns"));
    test::writeBytes(path("FRMXPF.LNS"), "old");
    combo("cmbInforms")->setEditText("frmXPF");
    previewOf(0);
    test::scriptedUi().queueMsgBox(vbOK);
    {
        // The disk-full condition lasts as long as this object, so the braces end it before the
        // files are read back. The old file must still be the only one and hold its old text,
        // which means the new content may not replace it before it is completely written.
        const test::WriteFault full(files::testing::WriteStep::Write, ENOSPC);
        saveDoc->action()->trigger();
    }
    EXPECT_EQ(titles(), (QStringList{"Select Correct Printer", "MyPath", "Error"}));
    EXPECT_EQ(QDir(dir.path()).entryList({"frmXPF*", "FRMXPF*"}, QDir::Files), QStringList{"FRMXPF.LNS"});
    EXPECT_EQ(test::readBytes(path("FRMXPF.LNS")), "old");

    test::scriptedUi().clear();
    combo("cmbInforms")->setEditText("frmYPF");
    // A folder with the name of the second picture makes writing that page fail. The first picture
    // is already there, the third is not attempted, and neither is the line file, which shows that
    // it comes after the pictures.
    QDir(dir.path()).mkdir("frmYPF1.svg");
    previewOf(3);
    test::scriptedUi().queueMsgBox(vbOK);
    saveDoc->action()->trigger();
    EXPECT_EQ(titles(), (QStringList{"Select Correct Printer", "MyPath", "Error"}));
    EXPECT_TRUE(QFile::exists(path("frmYPF0.svg")));
    EXPECT_FALSE(QFile::exists(path("frmYPF2.svg")));
    EXPECT_FALSE(QFile::exists(path("frmYPF.lns")));
}

TEST_F(FarResDeveloper, StripLoadDocAndMarkCodes) {
    farRes->Preprocess();
    farRes->Form_Activate();
    pageText()->setText("^b^s^Hello^b^e^ world");
    farRes->cmdStrip_Click();
    // Strip puts the text without its markup into the second box and draws it as one page on
    // letter paper. The page text itself keeps its codes, as the last check of the test shows.
    EXPECT_EQ(vbctl::text(vbctl::findControl(farRes.get(), "Text1")), "Hello world");
    ASSERT_EQ(farRes->document()->document().pages.size(), 1u);
    EXPECT_EQ(farRes->document()->document().pages[0].paperSize, 1);

    // The example document is missing: a box, the window stays.
    save("Preferences", "UserFilesDirectory", dir.path() + "/user/");
    MenuModel::of(farRes.get())->entry("mnuLoadDoc")->action()->trigger();
    EXPECT_EQ(titles(), QStringList{"Error"});

    // The menu item colours the markup and prints nothing.
    printers.output.documents.clear();
    MenuModel::of(farRes.get())->entry("mnuMarkDevCodes")->action()->trigger();
    EXPECT_TRUE(printers.output.documents.empty());
    EXPECT_EQ(pageText()->Text(), "^b^s^Hello^b^e^ world");
}

// The counterpart of the developer tests. Hiding the tools is not all: the list of controls must
// also stay empty, so the preparation does not do the developer's work behind a hidden panel.
TEST_F(FarResWindow, NoDeveloperToolShowsOutsideDeveloperMode) {
    farRes->Preprocess();
    farRes->Form_Activate();
    for (const char* name : {"Picture1", "fraDevPrint", "RichTextBox1", "cmdSave", "cmdRefresh", "cmbControls"})
        EXPECT_FALSE(vbctl::findControl(farRes.get(), QString::fromLatin1(name))->isVisibleTo(farRes.get())) << name;
    MenuModel* menus = MenuModel::of(farRes.get());
    for (const char* name : {"mnuSaveDoc", "mnuLoadDoc", "mnuFormat", "mnuMarkDevCodes"})
        EXPECT_FALSE(menus->entry(QString::fromLatin1(name))->Visible()) << name;
    EXPECT_FALSE(menus->element("mnuEdit", 0)->Visible());
    EXPECT_EQ(qobject_cast<QComboBox*>(vbctl::findControl(farRes.get(), "cmbControls"))->count(), 0);
}

}  // namespace
}  // namespace brindle

#include "farbar_print_test.moc"
