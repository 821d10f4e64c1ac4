// The receipts and disbursements window: made by name, built on its first
// showing, the loan proceeds box, the print, and the user's way from the
// statement form's menu to the saved file and back.
#include "DisbursementsTestSupport.h"
#include "print/PrintProgram.h"

#include "support/OutputSupport.h"
#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/menu/MenuModel.h"
#include "statement/payees/frmDisbursements.h"
#include "statement/payees/frmQB.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "statement/screens/LibraryWindows.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/StatementMenus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

// The statement as the program keeps it: the full HUD-1 opened through the host.
class DisbursementsUserPath : public test::PrintProgram {};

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
    bool saved = false;
    hub->ClickMenuFileSave(p2b, saved);
    ASSERT_TRUE(saved);

    ASSERT_NE(openStatement(path), nullptr);
    p2b = select(QStringLiteral("frmHud1P2B"));
    form = qobject_cast<StatementForm*>(p2b);
    ASSERT_NE(form, nullptr);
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

// "QuickBooks Pro" on the worksheet of the full HUD-1 opened through the
// host: refused while lines lack a payee; else the transfer window opens on
// this worksheet's lists and the saved file's name. The worksheet is out of
// balance (by 19,999.79), so its lists are empty and nothing is posted.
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
    QStringList titles;
    int transfers = 0;
    frmDisbursements* sheet = nullptr;
    test::ModalRecorder shower([&](QObject* window) {
        if (auto* q = qobject_cast<frmQB*>(window)) {
            ++transfers;
            EXPECT_EQ(&q->transfer().worksheet().Checks(), sheet->Checks().get());
            EXPECT_EQ(&q->transfer().worksheet().Deposits(), sheet->Deposits().get());
            EXPECT_EQ(q->txtAssignedAccount->text(), QStringLiteral("sale"));
            q->txtBankAccount->setText(QStringLiteral("Trust Account"));
            test::scriptedUi().clear();
            q->cmdPost->click();
            for (const UiCall& c : test::scriptedUi().boxes()) titles << c.title;
            q->cmdClose->click();
            return;
        }
        sheet = qobject_cast<frmDisbursements*>(window);
        ASSERT_NE(sheet, nullptr);
        sheet->show();
        ASSERT_EQ(sheet->MissingPayeeCount(), 56);
        test::scriptedUi().clear();
        sheet->cmdQB->click();
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral(" 56 receipts")));
        EXPECT_EQ(transfers, 0);
        // As if every line had its payee: the transfer opens.
        sheet->worksheet().MissingPayeeCount = 0;
        sheet->cmdQB->click();
        sheet->CancelButton->click();
        sheet->hide();
    });
    RunMenuCommand(p2b, form->menus()->find(QStringLiteral("mnuDisbursements")));
    EXPECT_EQ(transfers, 1);
    EXPECT_EQ(titles, QStringList({QStringLiteral("No transactions.")}));
    qb::LocalCompanyFile after(company);
    after.BeginSession();
    EXPECT_TRUE(after.transactions().isEmpty());
}

}  // namespace
}  // namespace brindle::ledra
