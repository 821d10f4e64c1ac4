// The receipts and disbursements window: made by name, built on its first
// showing, the loan proceeds box, the print, and the user's way from the
// statement form's menu to the saved file and back.
#include "DisbursementsTestSupport.h"
#include "print/PrintProgram.h"

#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Collection.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/menu/MenuModel.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbLinkSettings.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/entry/LibraryWindows.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/payees/QbTransfer.h"
#include "statement/payees/clsTransaction.h"
#include "statement/payees/frmDisbursements.h"
#include "statement/payees/frmQB.h"
#include "statement/payees/frmRollback.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/StatementMenus.h"
#include "support/KeyboardSweep.h"
#include "support/OutputSupport.h"
#include "tests/platform/quickbooks/QbXmlRequestRules.h"
#include "tests/platform/quickbooks/ScriptedWebConnector.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace brindle::ledra {
namespace {

using Ws = DisbursementsWorksheet;
using Box = FlexGridModel::CheckBox;

// All the text runs of a printed document, page by page.
QStringList disbPrintedText(const printdoc::DocumentData& doc) {
    QStringList out;
    for (const printdoc::Page& p : doc.pages)
        for (const printdoc::DisplayItem& item : p.items)
            if (const auto* t = std::get_if<printdoc::TextRun>(&item)) out << t->text;
    return out;
}

class DisbursementsWindow : public test::DisbursementsTest {};

TEST_F(DisbursementsWindow, MadeByNameAndBuiltOnItsFirstShowingOnly) {
    balancedSale();
    RegisterLibraryWindows();
    commandwindows::NamedWindow made = commandwindows::makeWindow(QStringLiteral("frmDisbursements"));
    auto* w = qobject_cast<frmDisbursements*>(made.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Receipts and Disbursements");
    EXPECT_EQ(w->ElasticOne1->designSize(), QSizeF(14610, 9195));
    EXPECT_EQ(w->worksheet().grid().rows(), 1);  // nothing before the first showing

    w->show();
    const FlexGridModel& g = w->worksheet().grid();
    const int title = test::worksheetRowOf(g, "1101");
    ASSERT_GT(title, 0);
    EXPECT_EQ(w->lblInBalance->text(), "IN BALANCE");
    EXPECT_EQ(w->lblRecapAmount[0]->text(), "100,500.00");
    EXPECT_EQ(vbctl::valueText(w->ztTextRight0), "80,000.00");
    EXPECT_TRUE(w->cmdRecalc->isEnabled());
    EXPECT_EQ(w->Checks()->Count(), 3);
    // The grid fits its columns up to the marker label.
    EXPECT_LE(w->ElasticOne1->designRect(w->fg).right(), 11250);

    // Only the PAY column edits.
    bool cancel = false;
    emit w->fg->beforeEdit(title, Ws::ColReceipt, cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    emit w->fg->beforeEdit(title, Ws::ColPay, cancel);
    EXPECT_FALSE(cancel);
    w->worksheet().grid().setCheckBox(title, Ws::ColPay, title, Ws::ColPay, Box::Unchecked);
    emit w->fg->afterEdit(title, Ws::ColPay);
    EXPECT_EQ(w->lblInBalance->text(), "OUT OF BALANCE");
    EXPECT_EQ(w->lblRecapAmount[2]->text(), "500.00");

    // Shown again (back from the transfer window): nothing is rebuilt.
    w->hide();
    w->show();
    EXPECT_EQ(g.checkBox(title, Ws::ColPay), Box::Unchecked);
    w->hide();
}

TEST_F(DisbursementsWindow, WithoutALoanTheProceedsBoxTakesNothing) {
    balancedSale(false);
    frmDisbursements w;
    w.show();
    EXPECT_EQ(vbctl::valueText(w.ztTextRight0), "");
    EXPECT_FALSE(w.cmdRecalc->isEnabled());
    test::scriptedUi().clear();
    qint16 key = '5';
    emit qobject_cast<ZtTextControlBase*>(w.ztTextRight0)->KeyPress(key);
    EXPECT_EQ(key, 0);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "No Loan Amount Enter in Settlement Statement");
    // A pasted text goes too.
    vbctl::setText(w.ztTextRight0, QStringLiteral("12.00"));
    EXPECT_EQ(vbctl::valueText(w.ztTextRight0), "");
    w.hide();
}

// Esc and Enter in the proceeds box are no typing: without a loan they
// say nothing of one, and Esc closes the window as its Cancel does.
TEST_F(DisbursementsWindow, WithoutALoanEscAndEnterInTheProceedsBoxAskForNoLoan) {
    balancedSale(false);
    for (const auto& [key, closes] : {std::pair{Qt::Key_Escape, true}, std::pair{Qt::Key_Return, false}}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        frmDisbursements w;
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        QWidget* box = test::KeyboardSweep::keyTarget(w.ztTextRight0);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        test::scriptedUi().clear();
        QTest::keyClick(box, key);
        QApplication::processEvents();
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty())
            << test::scriptedUi().boxes().value(0).title.toStdString();
        EXPECT_EQ(w.isVisible(), !closes);
        w.hide();
    }
}

TEST_F(DisbursementsWindow, PrintsTheHeadingAndTheGridOnlyWhenTheDialogIsConfirmed) {
    balancedSale();
    hub->setOpenFile(QStringLiteral("/deals/sale.hud"));
    test::FakePrinters printers;
    frmDisbursements w;
    w.show();
    test::scriptedUi().clear();
    test::scriptedUi().queuePrint(PrintDialogAnswer());  // cancelled
    w.mnuPrint_Click();
    EXPECT_TRUE(printers.output.jobs.empty());

    PrintDialogAnswer confirmed;
    confirmed.accepted = true;
    confirmed.printerName = QStringLiteral("Office Laser");
    test::scriptedUi().queuePrint(confirmed);
    w.mnuPrint_Click();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& doc = printers.output.documents[0];
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_EQ(doc.pages[0].orientation, 1);
    const QStringList text = disbPrintedText(doc);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text[0].startsWith(QStringLiteral("/deals/sale.hud  Printed on: "))) << text[0].toStdString();
    for (const char* shown : {"Payee", "First Bank", "80,000.00", "TOTALS", "100,500.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    // The hidden columns are not printed.
    EXPECT_FALSE(text.contains(QStringLiteral("L504")));
    w.hide();
}

// "Save Changes" that fails to store the window's boxes: the box says so,
// the window stays open, and the statement keeps what it held before the
// save (after a Regenerate, what it held when the window opened, the last
// posting with it). A second Save that works stores the window and closes.
TEST_F(DisbursementsWindow, AFailedSaveStaysOpenAndPutsTheStoredStateBack) {
    const QString posting = QStringLiteral("ztLastQBPostingTime\u00A5\u00A512/14/2026 3:00:00 PM\u00A5\u0152"
                                           "ztQbPosting\u00A5\u00A5posted\u00A5\u0152");
    for (const bool regenerate : {false, true}) {
        SCOPED_TRACE(regenerate ? "after Regenerate" : "without Regenerate");
        balancedSale();
        storeField(QStringLiteral("frmDisbursements"), posting);
        storeField(QStringLiteral("Disbursements Withheld"), QString());
        frmDisbursements w;
        w.show();
        FlexGridModel& g = w.worksheet().grid();
        if (regenerate) {
            test::scriptedUi().queueMsgBox(vbYes);
            w.cmdRegenerate->click();
            ASSERT_EQ(storedField(QStringLiteral("frmDisbursements")), "");
        }
        const int row = test::worksheetRowOf(g, "1101");
        ASSERT_GT(row, 0);
        w.fg->setCurrentIndex(g.index(row - 1, Ws::ColPay));
        QTest::keyClick(w.fg->viewport(), Qt::Key_Space);
        ASSERT_EQ(g.checkBox(row, Ws::ColPay), Box::Unchecked);

        hub->failStoring = FieldRecord(QStringLiteral("frmDisbursements"))->ControlName;
        hub->failStoringTimes = 1;
        test::scriptedUi().clear();
        w.OKButton->click();
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << test::shownBoxes();
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral("Error ROKB, Line 3 ")));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(storedField(QStringLiteral("frmDisbursements")), posting);
        EXPECT_EQ(storedField(QStringLiteral("Disbursements Withheld")), "");

        test::scriptedUi().clear();
        w.OKButton->click();
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(storedField(QStringLiteral("frmDisbursements")).contains(QStringLiteral("posted")));
        EXPECT_TRUE(storedField(QStringLiteral("Disbursements Withheld")).contains(QStringLiteral("B1101\u00A5False")));
        hub->failStoring.clear();
    }
}

// Without the statement's field registry the worksheet has no rows to
// build: its load says so in its box, and the window still opens.
TEST_F(DisbursementsWindow, WithoutTheFieldRegistryTheLoadFailsInItsBox) {
    balancedSale();
    Module1().FieldRegistry.reset();
    test::scriptedUi().clear();
    frmDisbursements w;
    w.show();
    // (The stored marks and boxes, read by field name, say so in their own boxes first.)
    ASSERT_FALSE(test::scriptedUi().boxes().isEmpty());
    const UiCall failure = test::scriptedUi().boxes().last();
    EXPECT_TRUE(failure.prompt.startsWith(QStringLiteral(" Error LoadFG, Line 3 "))) << test::shownBoxes();
    EXPECT_TRUE(failure.prompt.endsWith(QStringLiteral(" Error Number:  91"))) << failure.prompt.toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Checks(), nullptr);
    w.hide();
}

// The statement as the program keeps it: the full HUD-1 opened through the host.
class DisbursementsUserPath : public test::PrintProgram {
protected:
    // A copy of the full HUD-1 at `path`, opened, on its page-2 form.
    StatementForm* openFullOnPageTwo(const QString& path) {
        if (!QFile::copy(fullFixture(), path) || !openStatement(path)) return nullptr;
        return qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
    }
    // File > Save of the open statement, then `path` opened again on its
    // page-2 form; null when either failed.
    StatementForm* saveAndReopen(QWidget* form, const QString& path) {
        bool saved = false;
        hub->ClickMenuFileSave(form, saved);
        if (!saved || !openStatement(path)) return nullptr;
        return qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
    }
};

TEST_F(DisbursementsUserPath, MarksAndProceedsSurviveSaveAndReopen) {
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/sale.hud");
    const QString pdf = files.path() + QStringLiteral("/worksheet.pdf");
    ASSERT_TRUE(QFile::copy(fullFixture(), path));
    ASSERT_NE(openStatement(path), nullptr);
    QWidget* p2b = select(QStringLiteral("frmHud1P2B"));
    ASSERT_NE(p2b, nullptr);
    auto* form = qobject_cast<StatementForm*>(p2b);
    ASSERT_NE(form, nullptr);

    // The lender and one other payee named, as the payees dialog names them.
    for (const auto& [field, name] : {std::pair{"Lender Name", "Gulf Coast Bank"}, std::pair{"L504", "Old Bank"}}) {
        QString f = QString::fromLatin1(field), n = QString::fromLatin1(name);
        HudTotals().FilePayees()->AssociatePayee(n, f);
    }
    QString marked, proceedsBefore;
    Box switched = Box::None;
    int seen = 0;
    test::ModalRecorder shower([&](QObject* window) {
        auto* w = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(w, nullptr);
        ++seen;
        w->show();
        FlexGridModel& g = w->worksheet().grid();
        if (seen == 1) {
            // A boxed row the user switches (not the loan row).
            int row = -1;
            for (int r = 1; r < g.rows() && row < 0; ++r)
                if (g.checkBox(r, Ws::ColPay) != Box::None && g.text(r, Ws::ColLine) != QLatin1String("202")) row = r;
            ASSERT_GT(row, 0);
            marked = g.text(row, Ws::ColFieldName);
            switched = g.checkBox(row, Ws::ColPay) == Box::Checked ? Box::Unchecked : Box::Checked;
            w->fg->setCurrentIndex(g.index(row - 1, Ws::ColPay));
            QTest::keyClick(w->fg->viewport(), Qt::Key_Space);
            EXPECT_EQ(g.checkBox(row, Ws::ColPay), switched);
            // The net proceeds typed in their box and left.
            proceedsBefore = vbctl::valueText(w->ztTextRight0);
            w->ztTextRight_GotFocus(0);
            vbctl::setText(w->ztTextRight0, QStringLiteral("1,234.56"));
            EXPECT_FALSE(vbctl::runValidateHandler(w, w->ztTextRight0));
            EXPECT_EQ(g.text(test::worksheetRowOf(g, "202"), Ws::ColReceipt), "1,234.56");
            w->OKButton->click();
        } else {
            int row = -1;
            for (int r = 1; r < g.rows(); ++r)
                if (g.text(r, Ws::ColFieldName) == marked) row = r;
            ASSERT_GT(row, 0);
            EXPECT_EQ(g.checkBox(row, Ws::ColPay), switched);
            EXPECT_EQ(vbctl::valueText(w->ztTextRight0), "1,234.56");
            EXPECT_EQ(g.text(test::worksheetRowOf(g, "202"), Ws::ColReceipt), "1,234.56");
            // Print, into a PDF file in place of the printer.
            printdoc::FixedPrinterCatalog printers({"Office Laser"}, "Office Laser");
            printdoc::QtPrinterOutput qprinter;
            qprinter.setPdfOutputFile(pdf);
            printdoc::setPrinterCatalog(&printers);
            printdoc::setPrinterOutput(&qprinter);
            PrintDialogAnswer confirmed;
            confirmed.accepted = true;
            confirmed.printerName = QStringLiteral("Office Laser");
            test::scriptedUi().queuePrint(confirmed);
            w->mnuPrint_Click();
            printdoc::setPrinterOutput(nullptr);
            printdoc::setPrinterCatalog(nullptr);
            w->CancelButton->click();
        }
        w->hide();
    });
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    ASSERT_EQ(seen, 1);
    EXPECT_NE(proceedsBefore, "1,234.56");
    EXPECT_TRUE(hub->FileChanged());
    form = saveAndReopen(p2b, path);
    ASSERT_NE(form, nullptr);
    p2b = form;
    form->setModalCalculationCancelled(false);
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(form->ModalCalculationCancelled());  // Cancel says so to the form

    // The printout: landscape, the heading, the payees and the totals.
    const std::vector<test::PdfPageInfo> pages = test::pdfPages(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_GT(pages[0].width, pages[0].height);
    QString printed;
    for (int p = 1; p <= static_cast<int>(pages.size()); ++p) printed += test::pdfPageText(pdf, p);
    bool whole = true;
    // (pdftotext gives the heading's two blanks as one.)
    for (const char* shown : {"sale.hud Printed on: ", "Gulf Coast Bank", "Old Bank", "1,234.56", "TOTALS",
                              "(grey items excluded)"})
        whole &= printed.contains(QString::fromLatin1(shown));
    if (!whole) {
        QFile::copy(pdf, test::buildOutDir() + QStringLiteral("/disbursements-worksheet.pdf"));
        ADD_FAILURE() << "the printout lacks a heading, payee or total:\n" << printed.toStdString();
    }
}

// The full HUD-1 as saved, no payee named, opened from the statement's
// "Receipts/Disbursements": no box. Its page-1 pairs 205/505 to 209/509 and
// 217/517 are linked yet hold different amounts (a second mortgage payoff
// of 18,440.12 on 505 against 800.00 on 205): such a pair is money the
// statement's totals count, so both lines are listed, and receipts equal
// payments.
TEST_F(DisbursementsUserPath, TheFullStatementOpensWithoutABoxAndListsLinkedLinesThatDiffer) {
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/sale.hud");
    StatementForm* form = openFullOnPageTwo(path);
    ASSERT_NE(form, nullptr);
    QWidget* p2b = form;
    test::scriptedUi().clear();
    int seen = 0;
    test::ModalRecorder shower([&](QObject* window) {
        auto* sheet = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(sheet, nullptr);
        ++seen;
        sheet->show();
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        const FlexGridModel& g = sheet->worksheet().grid();
        const int payoff = test::worksheetRowOf(g, "505");
        ASSERT_GT(payoff, 0);
        EXPECT_EQ(g.text(payoff, Ws::ColPayment), "18,440.12");
        EXPECT_GT(test::worksheetRowOf(g, "205"), 0);
        EXPECT_EQ(sheet->lblInBalance->text(), "IN BALANCE");
        sheet->CancelButton->click();
        sheet->hide();
    });
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    EXPECT_EQ(seen, 1);
}

// The full HUD-1 with one payee named (1,500.00 of line 504): the
// borrower's payee is the lender's (both blank), so Cash From Borrower
// falls into the lender's group. The
// lender rule leaves it out of the totals as it leaves out the lender's
// other rows, but a row without a field name cannot keep a mark: it shows
// no box. Every box shown, switched by the user, keeps its mark through
// Save Changes, the file's save and a new opening.
TEST_F(DisbursementsUserPath, EveryPayBoxShownKeepsItsMarkAndTheLendersCashRowHasNone) {
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/sale.hud");
    StatementForm* form = openFullOnPageTwo(path);
    ASSERT_NE(form, nullptr);
    QWidget* p2b = form;
    QString named = QStringLiteral("Old Bank"), field = QStringLiteral("L504");
    HudTotals().FilePayees()->AssociatePayee(named, field);
    std::map<QString, Box> marks;
    int seen = 0;
    test::ModalRecorder shower([&](QObject* window) {
        auto* w = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(w, nullptr);
        ++seen;
        w->show();
        FlexGridModel& g = w->worksheet().grid();
        const int cash = test::worksheetRowOf(g, "303");
        ASSERT_GT(cash, 0);
        EXPECT_EQ(g.text(cash, Ws::ColDescription), "Cash From Borrower");
        EXPECT_EQ(g.text(cash, Ws::ColPayee), w->worksheet().LenderPayee);
        EXPECT_EQ(g.checkBox(cash, Ws::ColPay), Box::None);
        if (seen == 1) {
            // Left out as the lender's other rows are: the figures of the
            // unticked row it was.
            int totals = -1;
            for (int r = 1; r < g.rows(); ++r)
                if (g.text(r, Ws::ColDescription) == QLatin1String("TOTALS")) totals = r;
            ASSERT_GT(totals, 0);
            const QStringList figures{vbctl::valueText(w->ztTextRight0),   w->lblRecapAmount[0]->text(),
                                      w->lblRecapAmount[1]->text(),       w->lblRecapAmount[2]->text(),
                                      w->lblInBalance->text(),            g.text(totals, Ws::ColReceipt),
                                      g.text(totals, Ws::ColPayment),     g.text(totals, Ws::ColPayeeTotal),
                                      g.text(cash, Ws::ColReceipt)};
            EXPECT_EQ(figures.join(u'|').toStdString(), "142,318.66|142,318.66|142,318.66|.00|IN BALANCE|142,318.66|142,318.66|0|63,014.69");
            EXPECT_NE(g.foreColor(cash, Ws::ColReceipt), std::optional<QColor>(QColor(Qt::black)));  // grey
            // Every box shown switched by the keyboard.
            for (int r = 1; r < g.rows(); ++r) {
                if (g.checkBox(r, Ws::ColPay) == Box::None) continue;
                const Box before = g.checkBox(r, Ws::ColPay);
                w->fg->setCurrentIndex(g.index(r - 1, Ws::ColPay));
                QTest::keyClick(w->fg->viewport(), Qt::Key_Space);
                EXPECT_NE(g.checkBox(r, Ws::ColPay), before) << g.text(r, Ws::ColLine).toStdString();
                marks[g.text(r, Ws::ColLine) + u'|' + g.text(r, Ws::ColFieldName)] = g.checkBox(r, Ws::ColPay);
            }
            EXPECT_FALSE(marks.empty());
            w->OKButton->click();
        } else {
            std::map<QString, Box> shown;
            for (int r = 1; r < g.rows(); ++r)
                if (g.checkBox(r, Ws::ColPay) != Box::None)
                    shown[g.text(r, Ws::ColLine) + u'|' + g.text(r, Ws::ColFieldName)] = g.checkBox(r, Ws::ColPay);
            EXPECT_EQ(shown, marks);
            w->CancelButton->click();
        }
        w->hide();
    });
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    ASSERT_EQ(seen, 1);
    form = saveAndReopen(p2b, path);
    ASSERT_NE(form, nullptr);
    p2b = form;
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    EXPECT_EQ(seen, 2);
}

// Tab leaves the worksheet's grid as it leaves any box: from a PAY cell the
// keyboard user goes through the buttons beside the grid to the loan
// proceeds box under them, types the net proceeds, and Tab takes them into
// the loan row and goes on, round to the grid and out of it again.
// Shift+Tab goes back the same way. The arrow keys still move among cells.
TEST_F(DisbursementsUserPath, TabLeavesTheGridAndReachesTheLoanProceedsInTheOrderOfTheScreen) {
    QTemporaryDir files;
    StatementForm* form = openFullOnPageTwo(files.filePath(QStringLiteral("sale.hud")));
    ASSERT_NE(form, nullptr);
    test::scriptedUi().clear();
    QStringList forward, back;
    QString loanRow;
    int seen = 0;
    test::ModalRecorder shower([&](QObject* window) {
        auto* w = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(w, nullptr);
        ++seen;
        w->show();
        QApplication::setActiveWindow(w);
        FlexGridModel& g = w->worksheet().grid();
        int row = -1;
        for (int r = 1; r < g.rows() && row < 0; ++r)
            if (g.checkBox(r, Ws::ColPay) != Box::None) row = r;
        ASSERT_GT(row, 0);
        w->fg->setFocus(Qt::MouseFocusReason);
        w->fg->setCurrentIndex(g.index(row - 1, Ws::ColPay));
        QApplication::processEvents();
        QTest::keyClick(w->fg, Qt::Key_Down);
        EXPECT_EQ(w->fg->currentIndex().row(), row);  // a cell down, in the grid
        auto* proceeds = qobject_cast<ZtTextControlBase*>(w->ztTextRight0);
        ASSERT_NE(proceeds, nullptr);
        // The stop the keyboard is at, by its control's name.
        const auto at = [w, proceeds] {
            QWidget* f = QApplication::focusWidget();
            if (f && (f == proceeds || proceeds->isAncestorOf(f))) return QStringLiteral("Loan Proceeds");
            return f && f->window() == w ? f->objectName() : QStringLiteral("(outside)");
        };
        for (int i = 0; i < 8 && at() != QLatin1String("Loan Proceeds"); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            forward << at();
        }
        ASSERT_EQ(at(), "Loan Proceeds") << forward.join(u' ').toStdString();
        proceeds->setSelStart(0);
        proceeds->setSelLength(proceeds->Text().size());
        QTest::keyClicks(proceeds->txtTextBox(), QStringLiteral("148500"));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            forward << at();
        }
        loanRow = g.text(test::worksheetRowOf(g, "202"), Ws::ColReceipt);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QApplication::processEvents();
            back << at();
        }
        w->CancelButton->click();
        w->hide();
    });
    RunMenuCommand(form, form->menus()->find(QStringLiteral("mnuDisbursements")));
    ASSERT_EQ(seen, 1);
    EXPECT_EQ(forward, QStringList({"OKButton", "cmdRegenerate", "cmdQB", "CancelButton", "Loan Proceeds", "cmdRecalc",
                                    "fg", "OKButton"}));
    EXPECT_EQ(back, QStringList({"fg", "cmdRecalc", "Loan Proceeds"}));
    EXPECT_EQ(loanRow, "148,500.00");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// A loan proceeds figure the worksheet refuses (typed in front of the
// figure the box held, beyond what an amount holds) leaves the figure it
// replaced in the box, the caret there, and the loan row as it was.
TEST_F(DisbursementsUserPath, ARefusedProceedsFigureLeavesTheFigureItReplaced) {
    QTemporaryDir files;
    StatementForm* form = openFullOnPageTwo(files.filePath(QStringLiteral("sale.hud")));
    ASSERT_NE(form, nullptr);
    test::scriptedUi().clear();
    int seen = 0;
    QString shownAfter, loanRowAfter, prompt;
    bool caretInBox = false;
    test::ModalRecorder shower([&](QObject* window) {
        auto* w = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(w, nullptr);
        ++seen;
        w->show();
        QApplication::setActiveWindow(w);
        auto* proceeds = qobject_cast<ZtTextControlBase*>(w->ztTextRight0);
        ASSERT_NE(proceeds, nullptr);
        FlexGridModel& g = w->worksheet().grid();
        proceeds->txtTextBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        proceeds->setSelStart(0);
        proceeds->setSelLength(proceeds->Text().size());
        QTest::keyClicks(proceeds->txtTextBox(), QStringLiteral("148500"));
        QTest::keyClick(proceeds->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(proceeds->Text(), QStringLiteral("148,500.00"));
        test::scriptedUi().clear();
        proceeds->txtTextBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(proceeds->txtTextBox(), Qt::Key_Home);
        QTest::keyClicks(proceeds->txtTextBox(), QStringLiteral("9999"));
        QTest::keyClick(proceeds->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        if (!test::scriptedUi().boxes().isEmpty()) prompt = test::scriptedUi().boxes().first().prompt;
        shownAfter = proceeds->Text();
        caretInBox = QApplication::focusWidget() == proceeds->txtTextBox();
        loanRowAfter = g.text(test::worksheetRowOf(g, "202"), Ws::ColReceipt);
        w->CancelButton->click();
        w->hide();
    });
    RunMenuCommand(form, form->menus()->find(QStringLiteral("mnuDisbursements")));
    ASSERT_EQ(seen, 1);
    EXPECT_EQ(prompt, "Your number cannot be greater than 999,999,999.99");
    EXPECT_EQ(shownAfter, "148,500.00");
    EXPECT_TRUE(caretInBox);
    EXPECT_EQ(loanRowAfter, "148,500.00");
}

// "QuickBooks Pro" on the worksheet of the full HUD-1 opened through the
// host: refused while lines lack a payee; else the transfer window opens on
// this worksheet's lists and the saved file's name; opening it posts
// nothing.
TEST_F(DisbursementsUserPath, QuickBooksProOpensTheTransferOnThisWorksheet) {
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/sale.hud");
    const QString company = files.path() + QStringLiteral("/company.cbq");
    ASSERT_TRUE(QFile::copy(fullFixture(), path));
    qb::LocalCompanyFile::create(company);
    {
        qb::LocalCompanyFile setup(company);
        setup.BeginSession();
        setup.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), 2500000);
    }
    qb::LocalCompanyFile::setConfiguredPath(hub->MyAppTitle(), company);
    ASSERT_NE(openStatement(path), nullptr);
    QWidget* p2b = select(QStringLiteral("frmHud1P2B"));
    auto* form = qobject_cast<StatementForm*>(p2b);
    ASSERT_NE(form, nullptr);
    for (const auto& [field, name] : {std::pair{"Lender Name", "Gulf Coast Bank"}, std::pair{"L504", "Old Bank"}}) {
        QString f = QString::fromLatin1(field), n = QString::fromLatin1(name);
        HudTotals().FilePayees()->AssociatePayee(n, f);
    }
    int transfers = 0;
    frmDisbursements* sheet = nullptr;
    test::ModalRecorder shower([&](QObject* window) {
        if (auto* q = qobject_cast<frmQB*>(window)) {
            ++transfers;
            EXPECT_EQ(&q->transfer().worksheet().Checks(), sheet->Checks().get());
            EXPECT_EQ(&q->transfer().worksheet().Deposits(), sheet->Deposits().get());
            EXPECT_EQ(q->txtAssignedAccount->text(), QStringLiteral("sale"));
            EXPECT_GT(q->transfer().worksheet().Checks().Count(), 0);
            q->cmdClose->click();
            return;
        }
        sheet = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(sheet, nullptr);
        sheet->show();
        ASSERT_EQ(sheet->MissingPayeeCount(), 68);
        test::scriptedUi().clear();
        sheet->cmdQB->click();
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral(" 68 receipts")));
        EXPECT_EQ(transfers, 0);
        // As if every line had its payee: the transfer opens.
        sheet->worksheet().MissingPayeeCount = 0;
        sheet->cmdQB->click();
        sheet->CancelButton->click();
        sheet->hide();
    });
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    EXPECT_EQ(transfers, 1);
    qb::LocalCompanyFile after(company);
    after.BeginSession();
    EXPECT_TRUE(after.transactions().isEmpty());
}


// The full HUD-1 as a user brings it to QuickBooks: a payee named for every
// amount, the net loan proceeds typed so the worksheet balances, then
// "QuickBooks Pro" -> Post into the company file the setting names. The
// company file holds the posting to the cent and the statement, reopened
// from its file, holds the references, the time and the log. Reviewed and
// rolled back from the reopened statement, the posting leaves both.
// The same path through each of the two links: the local company file, or
// QuickBooks through the Web Connector (a scripted Web Connector over a real
// socket on 127.0.0.1 answering from the same kind of company file).
class DisbursementsQuickBooksPath : public DisbursementsUserPath {
protected:
    void postsReviewsAndRollsBack(bool webConnector);
    // A company file at `company` with its trust account of `opening` cents,
    // and the settings choosing the link: the Web Connector (the scripted
    // one answering from that file comes back) or that file on this computer.
    std::unique_ptr<test::WebConnectorLinkFixture> useLink(bool webConnector, const QString& company,
                                                           std::int64_t opening);
    // Every amount's payee named, where the worksheet looks for it: a
    // statement line's own field or the field its payee role names; the
    // parties' cash and deposit rows and the commissions take the payees of
    // the parties and the brokers.
    void nameEveryPayee();
    // Writes the default link settings back when it goes, so that the next
    // case (or test) starts on the company file on this computer.
    struct LinkSettingsBack {
        QString title;
        ~LinkSettingsBack() { qb::QbLinkSettings().write(title); }
    };
    // Posted as a user posts: Receipts/Disbursements, the lender's net
    // `proceeds` typed, Recalculate, "QuickBooks Pro", the bank account
    // typed, Post, Yes to the first `yeses` questions; the titles of the
    // boxes Post showed go to `titles`. The worksheet's balance as shown.
    QString postFromTheWorksheet(StatementForm* form, const QString& proceeds, int yeses, QStringList& titles);
    // The full HUD-1 saved as sale.hud in `folder`, a company file there
    // (company.cbq) on the link chosen (on this computer unless said;
    // `link` keeps the Web Connector's stand-in while the caller posts),
    // the statement opened with every payee named: its form of
    // Receipts/Disbursements.
    StatementForm* openOnALink(const QString& folder, bool webConnector = false,
                               std::unique_ptr<test::WebConnectorLinkFixture>* link = nullptr) {
        const QString path = folder + QStringLiteral("/sale.hud");
        if (!QFile::copy(fullFixture(), path)) return nullptr;
        std::unique_ptr<test::WebConnectorLinkFixture> made =
            useLink(webConnector, folder + QStringLiteral("/company.cbq"), 250000000);
        if (link) *link = std::move(made);
        if (!openStatement(path)) return nullptr;
        auto* form = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
        if (form) nameEveryPayee();
        return form;
    }
    // The keyboard sweep of the windows Receipts/Disbursements leads to,
    // on the statement of `form`, with the caller's steps in them; the
    // windows reached, by their titles.
    using Steps = std::function<void(test::WindowSweep& sweep, QWidget* window, const QString& name)>;
    QStringList sweepQuickBooksWindows(StatementForm* form, test::SweepFindings& findings, const Steps& steps = {});
};

QString DisbursementsQuickBooksPath::postFromTheWorksheet(StatementForm* form, const QString& proceeds, int yeses,
                                                          QStringList& titles) {
    QString balance;
    test::ModalRecorder shower([&](QObject* window) {
        if (auto* q = qobject_cast<frmQB*>(window)) {
            q->txtBankAccount->setText(QStringLiteral("Trust Account"));
            test::scriptedUi().clear();
            for (int i = 0; i < yeses; ++i) test::scriptedUi().queueMsgBox(vbYes);
            q->cmdPost->click();
            for (const UiCall& c : test::scriptedUi().boxes()) titles << c.title;
            q->cmdClose->click();
            return;
        }
        auto* sheet = qobject_cast<frmDisbursements*>(window);
        ASSERT_TRUE(sheet && sheet->MissingPayeeCount() == 0);
        sheet->show();
        sheet->ztTextRight_GotFocus(0);
        vbctl::setText(sheet->ztTextRight0, proceeds);
        EXPECT_FALSE(vbctl::runValidateHandler(sheet, sheet->ztTextRight0));
        sheet->cmdRecalc->click();
        balance = sheet->lblInBalance->text();
        sheet->cmdQB->click();
        sheet->CancelButton->click();
        sheet->hide();
    });
    RunMenuCommand(form, form->menus()->find(QStringLiteral("mnuDisbursements")));
    return balance;
}

QStringList DisbursementsQuickBooksPath::sweepQuickBooksWindows(StatementForm* form, test::SweepFindings& findings,
                                                                const Steps& steps) {
    // Every box a user can type into declares what it takes.
    findings.kindsRequired = true;
    findings.expected = {
        {QStringLiteral("button \"Regenerate\""), QStringLiteral("Delete Changes?"),
         QStringLiteral("asked before the changes are thrown away")},
        {QStringLiteral("button \"View Last QuickBooks Posting\""),
         QStringLiteral("There are no transactions stored in your HUD file that can be removed from QuickBooks."),
         QStringLiteral("nothing was posted from this statement")},
        {QStringLiteral("menu Receipts/Disbursements (again, to see what it kept)"), QStringLiteral("Out of Balance"),
         QStringLiteral("the loan proceeds its OK kept (\"5\") differ from the statement's loan")},
    };
    {
        test::WindowSweep windows(findings, [this] { return hub && hub->FileChanged(); });
        // Each window opens on an unchanged statement, saved by its own Save.
        windows.setSave([form] {
            MenuEntry* save = form->menus()->find(QStringLiteral("mnuFileSave"));
            if (test::WindowSweep::reachable(save)) save->action()->trigger();
        });
        if (steps)
            windows.setWindowSteps([&windows, &steps](QWidget* window, const QString& name) { steps(windows, window, name); });
        windows.run(QStringLiteral("frmHud1P2B menu Receipts/Disbursements"),
                    [form] { RunMenuCommand(form, form->menus()->find(QStringLiteral("mnuDisbursements"))); });
        windows.report();
    }
    QStringList reached;
    for (const QString& w : findings.windows) reached << w.section(QStringLiteral(" > "), -1);
    return reached;
}

std::unique_ptr<test::WebConnectorLinkFixture> DisbursementsQuickBooksPath::useLink(bool webConnector,
                                                                                   const QString& company,
                                                                                   std::int64_t opening) {
    qb::LocalCompanyFile::create(company);
    {
        qb::LocalCompanyFile setup(company);
        setup.BeginSession();
        setup.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), opening);
    }
    if (!webConnector) {
        qb::QbLinkSettings local;
        local.write(hub->MyAppTitle());
        qb::LocalCompanyFile::setConfiguredPath(hub->MyAppTitle(), company);
        return nullptr;
    }
    auto link = std::make_unique<test::WebConnectorLinkFixture>(company);
    link->settings.link = qb::QbLinkSettings::Link::WebConnector;
    link->settings.write(hub->MyAppTitle());
    return link;
}

void DisbursementsQuickBooksPath::nameEveryPayee() {
    const std::map<QString, QString> named = {
        {QStringLiteral("Lender Name"), QStringLiteral("Gulf Coast Bank")},
        {QStringLiteral("Borrower1 Name"), QStringLiteral("Bob Buyer")},
        {QStringLiteral("L403"), QStringLiteral("Bob Buyer")},
        {QStringLiteral("Seller1 Name"), QStringLiteral("Sam Seller")},
        {QStringLiteral("L204"), QStringLiteral("Sam Seller")},  // a receipt: a negative line of his check
        {QStringLiteral("L504"), QStringLiteral("Old Bank")},
        {QStringLiteral("Commission1 To"), QStringLiteral("Harbor Realty Group")},
        {QStringLiteral("Commission2 To"), QStringLiteral("Sunline Properties LLC")},
    };
    const auto nameOf = [&](const QString& field) {
        const auto it = named.find(field);
        return it != named.end() ? it->second : QStringLiteral("Brindle Title & Escrow, Inc.");
    };
    QSet<QString> payeeFields;
    for (const auto& [field, name] : named) payeeFields.insert(field);
    for (const Collection::Entry& e : *Module1().FieldRegistry) {
        const auto record = e.item.as<clsField>();
        if (!record || (record->DisbursementType != QLatin1String("R") && record->DisbursementType != QLatin1String("D")))
            continue;
        payeeFields.insert(record->PayeeInfo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                               ? record->Key
                               : record->PayeeInfo);
    }
    for (const QString& field : payeeFields) {
        QString f = field, n = nameOf(field);
        HudTotals().FilePayees()->AssociatePayee(n, f);
    }
}

// The keyboard sweep of the QuickBooks windows on the local company file,
// which only a statement with its payees named reaches: Receipts/
// Disbursements, its "QuickBooks Pro", and the windows the transfer offers,
// every box typed into by keys, nothing posted.
TEST_F(DisbursementsQuickBooksPath, EveryBoxOfTheQuickBooksWindowsTakesTypingByKeys) {
    QTemporaryDir files;
    const LinkSettingsBack linkBack{hub->MyAppTitle()};
    StatementForm* form = openOnALink(files.path());
    ASSERT_NE(form, nullptr);
    const QString company = files.filePath(QStringLiteral("company.cbq"));
    test::SweepFindings findings;
    const QStringList reached = sweepQuickBooksWindows(form, findings);
    EXPECT_TRUE(reached.contains(QStringLiteral("Receipts and Disbursements"))) << reached.join(u'|').toStdString();
    EXPECT_GT(reached.size(), 1) << reached.join(u'|').toStdString();
    EXPECT_TRUE(test::newFaults(findings).isEmpty()) << test::newFaults(findings).join(QLatin1Char('\n')).toStdString();
    qb::LocalCompanyFile after(company);
    after.BeginSession();
    EXPECT_TRUE(after.transactions().isEmpty());
}

// The same sweep after a posting on the local company file, reopened from
// the file the posting saved: the transfer window's "View Last QuickBooks
// Posting" opens the summary, and its "Rollback" the window that asks
// before rolling back, each swept and left by Escape alone and by Close
// alone; the posting stays whole in the company file.
TEST_F(DisbursementsQuickBooksPath, AfterAPostingTheSummaryAndTheRollbackWindowTakeTypingByKeys) {
    QTemporaryDir files;
    const LinkSettingsBack linkBack{hub->MyAppTitle()};
    StatementForm* form = openOnALink(files.path());
    ASSERT_NE(form, nullptr);
    // Yes to saving the file and to creating the settlement account.
    QStringList titles;
    ASSERT_EQ(postFromTheWorksheet(form, QStringLiteral("256,830.77"), 2, titles), QStringLiteral("IN BALANCE"));
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("Result of Transfer to QuickBooks")) << titles.join(u'|').toStdString();
    const QString path = files.filePath(QStringLiteral("sale.hud"));
    const QString company = files.filePath(QStringLiteral("company.cbq"));
    const auto postedIds = [&company] {
        qb::LocalCompanyFile file(company);
        file.BeginSession();
        QStringList ids;
        for (const qb::LocalCompanyFile::Transaction& t : file.transactions()) ids << t.txnId;
        return ids;
    };
    const QStringList posted = postedIds();
    ASSERT_EQ(posted.size(), 7);

    ASSERT_NE(openStatement(path), nullptr);
    form = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1P2B")));
    ASSERT_NE(form, nullptr);
    test::SweepFindings findings;
    int rollbacks = 0;
    const QStringList reached =
        sweepQuickBooksWindows(form, findings, [&rollbacks](test::WindowSweep& sweep, QWidget* window, const QString& name) {
            auto* transfer = qobject_cast<frmQB*>(window);
            if (!transfer) return;
            ++rollbacks;
            // Rollback only opens the window that asks: the sweep never
            // presses its "Rollback Now".
            sweep.pressButton(transfer->cmdRollback[QbRollback::RollbackMode], name);
        });
    EXPECT_EQ(rollbacks, 1);
    for (const char* title : {"Summary of Last Posting to QuickBooks", "Rollback Last Posting to QuickBooks"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(title))) << title << ": " << reached.join(u'|').toStdString();
    EXPECT_TRUE(test::newFaults(findings).isEmpty()) << test::newFaults(findings).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(postedIds(), posted);
}

TEST_F(DisbursementsQuickBooksPath, PostsTheBalancedWorksheetKeepsThePostingAndRollsItBack) {
    postsReviewsAndRollsBack(false);
}

TEST_F(DisbursementsQuickBooksPath, PostsReviewsAndRollsBackThroughTheWebConnector) {
    postsReviewsAndRollsBack(true);
}

// Loan Proceeds changed so that the recap reads OUT OF BALANCE,
// Recalculate, "QuickBooks Pro", Post: the box says the worksheet is out of
// balance (out of balance it holds no checks and deposits, but that is not
// what the user must mend), on either link, and QuickBooks is asked
// nothing.
TEST_F(DisbursementsQuickBooksPath, PostingAnOutOfBalanceWorksheetSaysOutOfBalanceOnEitherLink) {
    for (const bool webConnector : {false, true}) {
        SCOPED_TRACE(webConnector ? "Web Connector" : "company file on this computer");
        QTemporaryDir files;
        const QString company = files.path() + QStringLiteral("/company.cbq");
        const LinkSettingsBack linkBack{hub->MyAppTitle()};
        std::unique_ptr<test::WebConnectorLinkFixture> link;
        StatementForm* form = openOnALink(files.path(), webConnector, &link);
        ASSERT_NE(form, nullptr);

        bool waited = false;
        QObject watcher;
        QObject::connect(&qb::QbLinkWait::instance(), &qb::QbLinkWait::started, &watcher, [&] { waited = true; });
        QStringList titles;
        EXPECT_EQ(postFromTheWorksheet(form, QStringLiteral("250,000.00"), 0, titles), QStringLiteral("OUT OF BALANCE"));
        EXPECT_EQ(titles, QStringList({QStringLiteral("Out of Balance")}));
        EXPECT_FALSE(waited);
        if (link) {
            EXPECT_TRUE(link->clients.empty());
        }
        qb::LocalCompanyFile after(company);
        after.BeginSession();
        EXPECT_TRUE(after.transactions().isEmpty());
    }
}

// Tools > Set User Preferences on the statement: the statement library gives
// the window its QuickBooks page, which chooses where postings go.
TEST_F(DisbursementsQuickBooksPath, TheStatementsPreferencesChooseTheWebConnector) {
    const QString title = hub->MyAppTitle();
    qb::QbLinkSettings().write(title);
    const LinkSettingsBack linkBack{title};
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/sale.hud");
    ASSERT_TRUE(QFile::copy(fullFixture(), path));
    ASSERT_NE(openStatement(path), nullptr);
    QWidget* form = select(QStringLiteral("frmHud1"));
    ASSERT_NE(form, nullptr);

    QStringList tabs;
    bool pageShown = false;
    commandwindows::setModalShower([&](QObject* window) {
        auto* dialog = qobject_cast<QWidget*>(window);
        dialog->show();
        auto* bar = dialog->findChild<QTabBar*>(QStringLiteral("tbsOptions"));
        for (int i = 0; i < bar->count(); ++i) tabs << bar->tabText(i);
        bar->setCurrentIndex(bar->count() - 1);
        auto* page = dialog->findChild<QWidget*>(QStringLiteral("picQuickBooks"));
        pageShown = page && page->isVisible();
        if (page) page->findChild<QRadioButton*>(QStringLiteral("optWebConnector"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    // The dialog works with the program's hub, as in the program, where it is
    // the only one: it is given this run's title.
    const QString programTitle = MyFormSubs().MyAppTitle();
    MyFormSubs().setMyAppTitle(title);
    MenuModel::of(form)->entry(QStringLiteral("mnuToolsSetUserPreferences"))->action()->trigger();
    MyFormSubs().setMyAppTitle(programTitle);
    commandwindows::setModalShower({});

    EXPECT_EQ(tabs.value(tabs.size() - 1), "QuickBooks");
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(qb::QbLinkSettings::read(title).link, qb::QbLinkSettings::Link::WebConnector);
}

void DisbursementsQuickBooksPath::postsReviewsAndRollsBack(bool webConnector) {
    QTemporaryDir files;
    const QString path = files.path() + QStringLiteral("/sale.hud");
    const QString company = files.path() + QStringLiteral("/company.cbq");
    ASSERT_TRUE(QFile::copy(fullFixture(), path));
    constexpr std::int64_t kOpening = 250000000;  // 2,500,000.00 in the trust account
    const std::unique_ptr<test::WebConnectorLinkFixture> webConnectorLink = useLink(webConnector, company, kOpening);
    QbTransfer::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(15, 5, 7)); });
    struct ClockBack {
        QString title;
        ~ClockBack() {
            QbTransfer::setClock({});
            qb::QbLinkSettings().write(title);
        }
    } clockBack{hub->MyAppTitle()};

    ASSERT_NE(openStatement(path), nullptr);
    QWidget* p2b = select(QStringLiteral("frmHud1P2B"));
    auto* form = qobject_cast<StatementForm*>(p2b);
    ASSERT_NE(form, nullptr);
    nameEveryPayee();

    // The statement reopened from its file, and its worksheet opened.
    const auto reopenWorksheet = [&] {
        ASSERT_NE(openStatement(path), nullptr);
        QWidget* page = select(QStringLiteral("frmHud1P2B"));
        auto* statement = qobject_cast<StatementForm*>(page);
        ASSERT_NE(statement, nullptr);
        RunMenuCommand(page, statement->menus()->find(QStringLiteral("mnuDisbursements")));
    };
    const auto balancesOf = [](const qb::LocalCompanyFile& file) {
        std::map<QString, std::int64_t> balances;
        for (const qb::LocalCompanyFile::Account& a : file.accounts()) balances[a.name] = a.balanceCents;
        return balances;
    };
    const std::map<QString, std::int64_t> unmoved = {{QStringLiteral("Trust Account"), kOpening},
                                                     {QStringLiteral("sale"), 0}};

    const QString log = QStringLiteral("Last Posting Result: Transfer to QuickBooks was successfull!\r\n\r\n"
                                       "7 checks and/or deposits were posted to QuickBooks.\r\n\r\n");
    QStringList titles;
    int worksheets = 0;
    const QString rolledBack = QStringLiteral("Last Rollback Result: Rollback was successful.\r\n\r\n"
                                              " 7 out of  7 checks and deposits were successfully deleted from "
                                              "QuickBooks.");
    QStringList reviews;
    test::ModalRecorder shower([&](QObject* window) {
        if (auto* r = qobject_cast<frmRollback*>(window)) {
            reviews << r->windowTitle();
            EXPECT_EQ(r->posting().TotalChecksAndDeposits, 7);
            EXPECT_EQ(r->txtAssignedAccount->text(), QStringLiteral("sale"));
            if (r->cmdRollback->isHidden()) {
                // Every line, under a row for each of the two payors and the
                // five payees.
                EXPECT_EQ(r->FG[0]->rows(), 1 + r->posting().Deposits.Count() + 2);
                EXPECT_EQ(r->FG[1]->rows(), 1 + r->posting().Checks.Count() + 5);
                // Each payee's Ref# and state on the last line of its group,
                // the lines above leaving both empty, also in a group whose
                // credit lines were posted last.
                int creditsAbove = 0;
                for (const FlexGridModel* grid : r->FG) {
                    for (int row = 1; row < grid->rows(); ++row) {
                        if (grid->isSubtotal(row)) continue;
                        const bool last = row + 1 == grid->rows() || grid->isSubtotal(row + 1);
                        SCOPED_TRACE((grid->text(row, 1) + QLatin1Char(' ') + grid->text(row, 3)).toStdString());
                        EXPECT_EQ(grid->text(row, 6).isEmpty(), !last);
                        EXPECT_EQ(grid->text(row, 7), last ? QStringLiteral("In QuickBooks") : QString());
                        if (!last && grid->text(row, 2).startsWith(QLatin1Char('-'))) ++creditsAbove;
                    }
                }
                EXPECT_GT(creditsAbove, 0);
            } else {
                test::scriptedUi().clear();
                r->cmdRollback->click();
                if (webConnectorLink) EXPECT_TRUE(webConnectorLink->clientsDone());
                ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
                EXPECT_EQ(test::scriptedUi().boxes()[0].title, QStringLiteral("Rollback Result"));
                EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, rolledBack);
            }
            r->cmdClose->click();
            return;
        }
        if (auto* q = qobject_cast<frmQB*>(window)) {
            if (worksheets == 2) {
                // The last posting reviewed, then rolled back.
                q->cmdRollback[1]->click();
                q->cmdRollback[0]->click();
                EXPECT_EQ(q->txtErrorMessage->toPlainText(),
                          QString(rolledBack).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                // Posted again from the same window: the roll-back saved the
                // statement, so no "Save File Required" comes; then rolled back.
                test::scriptedUi().clear();
                q->cmdPost->click();
                if (webConnectorLink) EXPECT_TRUE(webConnectorLink->clientsDone());
                QStringList again;
                for (const UiCall& c : test::scriptedUi().boxes()) again << c.title;
                EXPECT_EQ(again, QStringList({QStringLiteral("Result of Transfer to QuickBooks")}));
                q->cmdRollback[0]->click();
                EXPECT_EQ(q->txtErrorMessage->toPlainText(),
                          QString(rolledBack).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                q->cmdClose->click();
                return;
            }
            EXPECT_EQ(q->txtAssignedAccount->text(), QStringLiteral("sale"));
            EXPECT_EQ(q->lblLink->text().contains(QStringLiteral("through the Web Connector")), webConnector);
            q->txtBankAccount->setText(QStringLiteral("Trust Account"));
            test::scriptedUi().clear();
            test::scriptedUi().queueMsgBox(vbYes);  // "Save File Required"
            test::scriptedUi().queueMsgBox(vbYes);  // create the settlement account "sale"
            q->cmdPost->click();
            if (webConnectorLink) EXPECT_TRUE(webConnectorLink->clientsDone());
            for (const UiCall& c : test::scriptedUi().boxes()) {
                titles << c.title;
                // The question before the posting, spelled right.
                if (c.title == QLatin1String("Save File Required"))
                    EXPECT_EQ(c.prompt, QStringLiteral("Your HUD file must be saved before using the QuickBooks transfer "
                                                       "features.\r\n\r\nDo you want to save this file now?"));
            }
            EXPECT_EQ(q->txtErrorMessage->toPlainText(), QString(log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            q->cmdClose->click();
            return;
        }
        auto* sheet = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(sheet, nullptr);
        ++worksheets;
        sheet->show();
        if (worksheets == 1) {
            ASSERT_EQ(sheet->MissingPayeeCount(), 0);
            // Balanced as built: the lender's net is proposed as the proceeds.
            EXPECT_EQ(sheet->lblRecapAmount[2]->text(), ".00");
            EXPECT_EQ(vbctl::valueText(sheet->ztTextRight0), "256,830.77");
            // The net proceeds the lender sends, typed.
            sheet->ztTextRight_GotFocus(0);
            vbctl::setText(sheet->ztTextRight0, QStringLiteral("256,830.77"));
            EXPECT_FALSE(vbctl::runValidateHandler(sheet, sheet->ztTextRight0));
            ASSERT_EQ(sheet->lblInBalance->text(), "IN BALANCE");
            sheet->cmdQB->click();
            sheet->CancelButton->click();
        } else if (worksheets == 2) {
            // Reopened from its file.
            const DisbursementsWorksheet& ws = sheet->worksheet();
            EXPECT_EQ(ws.ErrorMessage, log);
            EXPECT_EQ(ws.LastQBPostingTime, QStringLiteral("12/14/2026 3:05:07 PM"));
            EXPECT_EQ(ws.AssignedAccountQB, QStringLiteral("sale"));
            const CollectionPtr stored = ReadStoredPosting(ws.QbPosting);
            ASSERT_TRUE(stored);
            QStringList kinds, refs;
            for (int i = 1; i <= stored->Count(); ++i) {
                const auto* r = qobject_cast<clsTransaction*>(stored->At(i).qobject().get());
                kinds << (r->IsCheck() ? QStringLiteral("check") : QStringLiteral("deposit"));
                if (!r->RefID().isEmpty()) refs << r->RefID();
            }
            // Checks first.
            EXPECT_EQ(kinds.indexOf(QStringLiteral("deposit")), kinds.lastIndexOf(QStringLiteral("check")) + 1);
            QStringList inFile;
            {
                qb::LocalCompanyFile after(company);
                after.BeginSession();
                for (const qb::LocalCompanyFile::Transaction& t : after.transactions()) inFile << t.txnId;
            }
            refs.sort();
            inFile.sort();
            EXPECT_EQ(refs, inFile);
            sheet->cmdQB->click();
            sheet->CancelButton->click();
        } else {
            // Reopened after the roll-back: no posting, its log.
            const DisbursementsWorksheet& ws = sheet->worksheet();
            EXPECT_EQ(ws.QbPosting, QString());
            EXPECT_EQ(ws.LastQBPostingTime, QString());
            EXPECT_EQ(ws.ErrorMessage, rolledBack);
            EXPECT_EQ(ws.AssignedAccountQB, QStringLiteral("sale"));
            sheet->CancelButton->click();
        }
        sheet->hide();
    });
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    ASSERT_EQ(worksheets, 1);
    EXPECT_EQ(titles, QStringList({QStringLiteral("Save File Required"), QStringLiteral("Account Does Not Exist"),
                                   QStringLiteral("Result of Transfer to QuickBooks")}));

    // The company file, to the cent: the bank keeps its balance (deposits
    // equal checks), the settlement account nets to 0, and each side moved
    // 333,065.46.
    {
        qb::LocalCompanyFile after(company);
        after.BeginSession();
        EXPECT_EQ(after.integrityCheck(), QLatin1String("ok"));
        EXPECT_EQ(balancesOf(after), unmoved);
        std::map<QString, std::int64_t> totals;
        QStringList payees;
        for (const qb::LocalCompanyFile::Transaction& t : after.transactions()) {
            totals[t.kind] += t.totalCents;
            // A deposit names its payor on its lines.
            payees << t.kind + QLatin1Char(' ') + (t.kind == QLatin1String("Deposit") ? t.lines.value(0).entity : t.payee);
            std::int64_t lines = 0;
            for (const qb::LocalCompanyFile::Line& l : t.lines) lines += l.amountCents;
            EXPECT_EQ(lines, t.totalCents) << t.payee.toStdString();
        }
        EXPECT_EQ(totals, (std::map<QString, std::int64_t>{{QStringLiteral("Check"), 33306546},
                                                           {QStringLiteral("Deposit"), 33306546}}));
        payees.sort();
        EXPECT_EQ(payees, QStringList({QStringLiteral("Check Brindle Title & Escrow, Inc."),
                                       QStringLiteral("Check Harbor Realty Group"), QStringLiteral("Check Old Bank"),
                                       QStringLiteral("Check Sam Seller"), QStringLiteral("Check Sunline Properties LLC"),
                                       QStringLiteral("Deposit Bob Buyer"), QStringLiteral("Deposit Gulf Coast Bank")}));
    }
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("QuickBooksBankAccount")),
              QStringLiteral("Trust Account"));

    // The statement as saved by the posting: reopened, its worksheet holds it.
    reopenWorksheet();
    EXPECT_EQ(worksheets, 2);
    EXPECT_EQ(reviews, QStringList({QStringLiteral("Summary of Last Posting to QuickBooks"),
                                    QStringLiteral("Rollback Last Posting to QuickBooks"),
                                    QStringLiteral("Rollback Last Posting to QuickBooks")}));

    // Rolled back: the company file as before the posting, but for the
    // account and the names the posting made; the statement saved without it.
    {
        qb::LocalCompanyFile after(company);
        after.BeginSession();
        EXPECT_EQ(after.integrityCheck(), QLatin1String("ok"));
        EXPECT_TRUE(after.transactions().isEmpty());
        EXPECT_EQ(balancesOf(after), unmoved);
        EXPECT_EQ(after.names().size(), 7);
    }
    reopenWorksheet();
    EXPECT_EQ(worksheets, 3);
    if (webConnector) {
        // One Web Connector session for each posting and each roll-back
        // (the review asks QuickBooks nothing), and one more for the first
        // posting: its question whether to create the settlement account
        // ended the session before it showed, and Yes began a new one.
        ASSERT_TRUE(webConnectorLink->clientsDone());
        EXPECT_EQ(webConnectorLink->clients.size(), 5u);
        for (const auto& c : webConnectorLink->clients) {
            EXPECT_EQ(c->error, QString());
            EXPECT_EQ(c->closeMessage, QStringLiteral("OK"));
        }
    }
}

// A payee whose name is longer than QuickBooks takes (41 characters), with
// an address and a memo, on several lines of the full HUD-1, posted on
// either link: before anything is sent one question names the name and what
// QuickBooks will get; Yes posts the check to the shortened name with the
// whole address and the memo, and the statement keeps them with the posting.
class DisbursementsLongPayee : public DisbursementsQuickBooksPath {
protected:
    void postsALongNamedPayee(bool webConnector);
};

TEST_F(DisbursementsLongPayee, ALongPayeeNameIsToldBeforeSendingAndItsCheckKeepsAddressAndMemo) {
    for (const bool webConnector : {false, true}) {
        SCOPED_TRACE(webConnector ? "Web Connector" : "company file on this computer");
        postsALongNamedPayee(webConnector);
        if (HasFatalFailure()) return;
    }
}

void DisbursementsLongPayee::postsALongNamedPayee(bool webConnector) {
    QTemporaryDir files;
    const QString company = files.path() + QStringLiteral("/company.cbq");
    const LinkSettingsBack linkBack{hub->MyAppTitle()};
    std::unique_ptr<test::WebConnectorLinkFixture> webConnectorLink;
    StatementForm* form = openOnALink(files.path(), webConnector, &webConnectorLink);
    ASSERT_NE(form, nullptr);
    // The title company's lines go to a payee of a long name, with its
    // address and memo, as Payees > Edit Selected Payee > Save makes it.
    const QString longName = QStringLiteral("Coastal Abstract & Title Research Services, LLC of Sarasota");
    const QString sentName = QStringLiteral("Coastal Abstract & Title Research Service");
    ASSERT_EQ(sentName.size(), 41);
    clsPayeeAddress address;
    address.setAddress1(QStringLiteral("1200 Main St"));
    // Longer than an address line QuickBooks takes (41).
    const QString suite = QStringLiteral("Attn: Closing Department, Suite 400, Floor 4");
    const QString suiteSent = QStringLiteral("Attn: Closing Department, Suite 400, Floo");
    address.setAddress2(suite);
    address.setCity(QStringLiteral("Sarasota"));
    address.setState(QStringLiteral("FL"));
    address.setZip(QStringLiteral("34236"));
    address.setMemo(QStringLiteral("File BT-17"));
    PayeePtr title;
    ASSERT_TRUE(HudTotals().FilePayees()->GetPayee(QStringLiteral("Brindle Title & Escrow, Inc."), title));
    HudTotals().FilePayees()->Edit(title, longName, PayeeAddressText(address));

    QStringList titles, shortenedPrompts;
    int namesAtQuestion = -1;
    std::size_t clientsAtQuestion = 99;
    QString stored;
    struct Watching : ScriptedUiServices {
        std::function<void(const QString&, const QString&)> before;
        int msgBox(const QString& prompt, int style, const QString& title) override {
            if (before) before(prompt, title);
            return test::scriptedUi().msgBox(prompt, style, title);
        }
    } watching;
    watching.before = [&](const QString& prompt, const QString& boxTitle) {
        titles << boxTitle;
        if (boxTitle != QLatin1String("Names Shortened for QuickBooks")) return;
        shortenedPrompts << prompt;
        qb::LocalCompanyFile now(company);
        now.BeginSession();
        namesAtQuestion = int(now.names().size() + now.transactions().size());
        if (webConnectorLink) clientsAtQuestion = webConnectorLink->clients.size();
    };
    test::ModalRecorder shower([&](QObject* window) {
        if (auto* q = qobject_cast<frmQB*>(window)) {
            q->txtBankAccount->setText(QStringLiteral("Trust Account"));
            test::scriptedUi().clear();
            for (int i = 0; i < 3; ++i) test::scriptedUi().queueMsgBox(vbYes);  // save, names, account
            setUiServices(&watching);
            q->cmdPost->click();
            setUiServices(&test::scriptedUi());
            if (webConnectorLink) EXPECT_TRUE(webConnectorLink->clientsDone());
            q->cmdClose->click();
            return;
        }
        auto* sheet = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(sheet, nullptr);
        sheet->show();
        ASSERT_EQ(sheet->MissingPayeeCount(), 0);
        sheet->ztTextRight_GotFocus(0);
        vbctl::setText(sheet->ztTextRight0, QStringLiteral("256,830.77"));
        EXPECT_FALSE(vbctl::runValidateHandler(sheet, sheet->ztTextRight0));
        ASSERT_EQ(sheet->lblInBalance->text(), "IN BALANCE");
        sheet->cmdQB->click();
        stored = sheet->worksheet().QbPosting;
        sheet->CancelButton->click();
        sheet->hide();
    });
    // Every request QuickBooks is given, on either link.
    test::QbXmlRequestsSeen seen;
    RunMenuCommand(form, form->menus()->find(QStringLiteral("mnuDisbursements")));
    EXPECT_EQ(titles, QStringList({QStringLiteral("Save File Required"), QStringLiteral("Names Shortened for QuickBooks"),
                                   QStringLiteral("Account Does Not Exist"),
                                   QStringLiteral("Result of Transfer to QuickBooks")}));
    // Asked before QuickBooks was asked anything.
    EXPECT_EQ(namesAtQuestion, 0);
    if (webConnectorLink) {
        EXPECT_EQ(clientsAtQuestion, 0u);
    }
    ASSERT_EQ(shortenedPrompts.size(), 1);
    EXPECT_TRUE(shortenedPrompts[0].contains(QStringLiteral("- Payee name: \"") + longName + QStringLiteral("\" will be \"") +
                                             sentName + QStringLiteral("\"")))
        << shortenedPrompts[0].toStdString();
    // The address is named by the payee's whole name, the one the user knows.
    EXPECT_TRUE(shortenedPrompts[0].contains(QStringLiteral("- Address2 of ") + longName + QStringLiteral(": \"") + suite +
                                             QStringLiteral("\" will be \"") + suiteSent + QStringLiteral("\"")))
        << shortenedPrompts[0].toStdString();

    // Each request keeps to the qbXML request reference; the vendor and the
    // check carry the shortened name, the check its address and memo.
    int vendorAdds = 0, checkAdds = 0;
    for (const test::QbXmlRequestsSeen::Seen& s : seen.requests()) {
        EXPECT_EQ(test::qbXmlRequestFaults(s.request), QStringList()) << s.where.toStdString();
        const std::optional<qb::XmlElement> doc = qb::parseXml(s.request);
        ASSERT_TRUE(doc);
        for (const qb::XmlElement& rq : doc->child(u"QBXMLMsgsRq")->children) {
            if (rq.textAt({u"VendorAdd", u"Name"}) == sentName) ++vendorAdds;
            const qb::XmlElement* add = rq.child(u"CheckAdd");
            if (!add || add->textAt({u"PayeeEntityRef", u"FullName"}) != sentName) continue;
            ++checkAdds;
            EXPECT_EQ(add->textAt({u"Address", u"Addr1"}), QStringLiteral("1200 Main St"));
            EXPECT_EQ(add->textAt({u"Address", u"Addr2"}), suiteSent);
            EXPECT_EQ(add->textAt({u"Address", u"City"}), QStringLiteral("Sarasota"));
            EXPECT_EQ(add->textAt({u"Address", u"State"}), QStringLiteral("FL"));
            EXPECT_EQ(add->textAt({u"Address", u"PostalCode"}), QStringLiteral("34236"));
            EXPECT_TRUE(add->textAt({u"Memo"}).startsWith(QStringLiteral("File BT-17"))) << add->textAt({u"Memo"}).toStdString();
        }
    }
    // Seen as sent, and on the Web Connector link once more as handed out.
    const int sightings = webConnector ? 2 : 1;
    EXPECT_EQ(vendorAdds, sightings);
    EXPECT_EQ(checkAdds, sightings);

    // The check: the shortened name, the whole address, the payee's memo.
    qb::LocalCompanyFile after(company);
    after.BeginSession();
    int checks = 0;
    for (const qb::LocalCompanyFile::Transaction& t : after.transactions()) {
        if (t.payee != sentName) continue;
        ++checks;
        EXPECT_EQ(t.address, QStringList({QStringLiteral("1200 Main St"), suiteSent, QString(), QStringLiteral("Sarasota"),
                                          QStringLiteral("FL"), QStringLiteral("34236")}));
        EXPECT_TRUE(t.memo.startsWith(QStringLiteral("File BT-17"))) << t.memo.toStdString();
    }
    EXPECT_EQ(checks, 1);
    bool vendor = false;
    for (const qb::LocalCompanyFile::Name& n : after.names()) vendor = vendor || n.name == sentName;
    EXPECT_TRUE(vendor);
    // The statement keeps the address and memo with the posting.
    const CollectionPtr records = ReadStoredPosting(stored);
    ASSERT_TRUE(records);
    int kept = 0;
    for (int i = 1; i <= records->Count(); ++i) {
        const auto* r = qobject_cast<clsTransaction*>(records->At(i).qobject().get());
        if (r->Payee() != sentName) continue;
        ++kept;
        EXPECT_EQ(r->Address1(), QStringLiteral("1200 Main St"));
        EXPECT_EQ(r->City(), QStringLiteral("Sarasota"));
        EXPECT_EQ(r->Memo(), QStringLiteral("File BT-17"));
    }
    EXPECT_GT(kept, 0);
}

}  // namespace
}  // namespace brindle::ledra
