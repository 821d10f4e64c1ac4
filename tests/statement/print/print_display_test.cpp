// The statement document build: page setup, the order of the pages and
// page 3 for section 1500, the end of a failed build, the printed-totals
// check, the draft stamp and switch, and the PDF on the desktop.
#include "PrintTestSupport.h"

#include "host/hub/Folders.h"
#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/clsPOS.h"
#include "support/OutputSupport.h"

#include <QDir>
#include <QFileInfo>

namespace brindle::test {
namespace {

class DocumentBuild : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        display.setPageDrawer(&drawer);
    }
    QString lastBox() const { return scriptedUi().boxes().isEmpty() ? QString() : scriptedUi().boxes().last().prompt; }
    RecordingDrawer drawer{vp};
};

TEST_F(DocumentBuild, ThePageSetupLeavesTheLayoutOfLegalPaper) {
    ledra::modPrint::state().HorizontalScale = 0.9;
    ledra::modPrint::state().VerticalScale = 0.95;
    display.SetUpPage();
    EXPECT_EQ(ledra::modPrint::state().HorizontalScale, 1);
    EXPECT_EQ(ledra::modPrint::state().VerticalScale, 1);
    EXPECT_EQ(vp.PaperSize().toInt(), 5);
    EXPECT_EQ(vp.ZoomMode().toInt(), 4);
    EXPECT_EQ(vp.FontSize().toDouble(), 11.25);
    EXPECT_EQ(vp.MarginLeft().toDouble(), 720);
    EXPECT_EQ(vp.MarginBottom().toDouble(), 0);
    EXPECT_EQ(display.MyPageWidth, 12240);
    EXPECT_EQ(display.FormWidth, 10800);
    const std::pair<const char*, double> values[] = {{"TotalsVerticalSpace", display.TotalsVerticalSpace},
                                                     {"ColumnNumberLM", display.ColumnNumberLM},
                                                     {"CaptionMarginTop", display.CaptionMarginTop},
                                                     {"MyBoxMarginTop", display.MyBoxMarginTop},
                                                     {"UnderCaptionMargin", display.UnderCaptionMargin},
                                                     {"DescriptionLM", display.DescriptionLM},
                                                     {"MyBoxHeight", display.MyBoxHeight},
                                                     {"MyPenWidth", display.MyPenWidth},
                                                     {"ThickPenWidth", display.ThickPenWidth},
                                                     {"ToPos", display.ToPos},
                                                     {"CaptionIndent2", display.CaptionIndent2},
                                                     {"AmountColWidth2", display.AmountColWidth2},
                                                     {"AmountColWidth", display.AmountColWidth}};
    const double expected[] = {400, 50, 20, 40, 200, 100, 250, 10, 30, 4000, 450, 1100, 1250};
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i].second, expected[i]) << values[i].first;
    ASSERT_TRUE(display.yPos && display.xPos);
    EXPECT_EQ(display.yPos->Expansion().toDouble(), 1);
    // Each setup makes new cursors.
    display.yPos->setValue(5000);
    display.SetUpPage();
    EXPECT_EQ(display.yPos->value(), 0);
}

TEST_F(DocumentBuild, AStatementWithoutSection1500PrintsTwoLegalPages) {
    display.BuildDocument();
    EXPECT_EQ(drawer.calls, (QStringList{"DrawForm1", "DrawForm2"}));
    ASSERT_EQ(vp.PageCount(), 2);
    EXPECT_EQ(page(1).paperSize, 5);
    EXPECT_EQ(page(2).paperSize, 5);
    EXPECT_FALSE(vp.isOpen());
    EXPECT_FALSE(display.HasAttachmentPage);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

TEST_F(DocumentBuild, APocOnLine1507AloneAddsALetterPageThree) {
    store(QStringLiteral("frmHud1P2D"), QStringLiteral("ztPOC"), QStringLiteral("1507"), QStringLiteral("25.00"));
    display.BuildDocument();
    EXPECT_EQ(drawer.calls, (QStringList{"DrawForm1", "DrawForm2", "DrawForm1500"}));
    ASSERT_EQ(vp.PageCount(), 3);
    EXPECT_EQ(page(3).paperSize, 1);
    EXPECT_EQ(runs(3).front().text, QStringLiteral("page three"));
    EXPECT_TRUE(display.HasAttachmentPage);
    // Page 3 stays for this window even once the POC is gone.
    store(QStringLiteral("frmHud1P2D"), QStringLiteral("ztPOC"), QStringLiteral("1507"), QStringLiteral(".00"));
    display.BuildDocument();
    EXPECT_EQ(vp.PageCount(), 3);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

TEST_F(DocumentBuild, AHud1AIsDrawnByItsOwnDrawerAlone) {
    ledra::Module1().Hud1AMode = true;
    display.BuildDocument();
    EXPECT_EQ(drawer.calls, QStringList{"DrawHud1A"});
    EXPECT_EQ(vp.PageCount(), 1);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

TEST_F(DocumentBuild, EveryBuildStartsAfresh) {
    display.BuildDocument();
    display.BuildDocument();
    EXPECT_EQ(drawer.calls.size(), 4);
    EXPECT_EQ(vp.PageCount(), 2);
    EXPECT_EQ(runs(1).size(), 1u);
}

TEST_F(DocumentBuild, AFailingDrawerLeavesNothingPrintableAndNoCheckRuns) {
    storeField(QStringLiteral("L103"), QStringLiteral("5.00"));  // a check would complain
    drawer.during = [](const QString& page) {
        if (page == QLatin1String("DrawForm2")) raiseVb(vberr::InvalidProcedureCall);
    };
    display.BuildDocument();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    EXPECT_EQ(lastBox(),
              QStringLiteral("Print Display Error.\r\n\r\nInvalid procedure call or argument Error Number: 5 "
                             "Line 7"));
    EXPECT_EQ(scriptedUi().boxes().last().title, QStringLiteral("Error"));
    EXPECT_EQ(scriptedUi().boxes().last().style, vbExclamation);
    EXPECT_EQ(vp.PageCount(), 0);
    QTemporaryDir dir;
    PdfWriter writer;
    EXPECT_THROW(writer.ConvertDocument(QVariant::fromValue<QObject*>(&vp), dir.filePath("x.pdf")), VbError);
}

TEST_F(DocumentBuild, AFailingCheckKeepsTheFinishedDocument) {
    drawer.during = [](const QString& page) {
        if (page == QLatin1String("DrawForm2")) ledra::Module1().HudTotals.reset();
    };
    display.BuildDocument();
    EXPECT_EQ(lastBox(), QStringLiteral("Print Display Error.\r\n\r\nObject variable or With block variable not set "
                                        "Error Number: 91 Line 10"));
    EXPECT_EQ(vp.PageCount(), 2);
}

class TotalsCheck : public DocumentBuild {
protected:
    void printed(const std::function<void(ledra::PrintDisplay&)>& set) {
        drawer.during = [this, set](const QString& page) {
            if (page == QLatin1String("DrawForm2")) set(display);
        };
    }
    static constexpr const char* kHead = "A calculation error has been detected. \r\n\r\n";
    static constexpr const char* kTail =
        ". Please contact Corvane Technical Support and provide them with these figures and an unmodified copy of "
        "the .HUD file that you are working on.";
};

TEST_F(TotalsCheck, MatchingTotalsShowNothing) {
    line303("100.00", "110.00");  // line 303 "(10.00)" against 100.00 - 110.00
    printed([](ledra::PrintDisplay& d) {
        d.PrintedL120Amount = Currency::parse(u"100");
        d.PrintedL220Amount = Currency::parse(u"110");
        d.PrintedL420Amount = Currency::parse(u"100");
    });
    storeField(QStringLiteral("L401"), QStringLiteral("100.00"));
    ledra::HudTotals().RefreshTotals();
    display.BuildDocument();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

// The checks that pass add nothing to the message, no line break either.
TEST_F(TotalsCheck, OnlyTheSecondCheckFailingShowsItsLineAlone) {
    storeField(QStringLiteral("L502"), QStringLiteral("1,250.00"));
    printed([](ledra::PrintDisplay& d) { d.PrintedL1400SAmount = Currency::parse(u"1200.5"); });
    display.BuildDocument();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes().last();
    EXPECT_EQ(box.prompt,
              QLatin1String(kHead) +
                  QStringLiteral("Total Seller expenses (1,200.50) does not equal recorded expenses (1,250.00)") +
                  QLatin1String(kTail));
    EXPECT_EQ(box.title, QStringLiteral("Calculation Error"));
    EXPECT_EQ(box.style, vbCritical);
    EXPECT_EQ(vp.PageCount(), 2);  // the document stays printable
}

TEST_F(TotalsCheck, AmountsAreComparedExactlyToFourDecimals) {
    // A stored half cent is not the cent the page printed.
    storeField(QStringLiteral("L103"), QStringLiteral(".005"));
    printed([](ledra::PrintDisplay& d) { d.PrintedL1400BAmount = Currency::parse(u"0.01"); });
    display.BuildDocument();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(lastBox().startsWith(
        QLatin1String(kHead) + QStringLiteral("Total Buyer expenses (.01) does not equal recorded expenses (.005)")))
        << lastBox().toStdString();
}

TEST(TotalsDifferences, TheLinesAreCollectedInCheckOrder) {
    const auto format = [](Currency c) { return c.toString(); };
    const ledra::TotalsCheckLine lines[] = {
        {"A (", Currency::parse(u"1"), QStringLiteral("2.00"), Currency::parse(u"2"), ") is not ("},
        {"B (", Currency(), QString(), Currency(), ") is not ("},
        {"C (", Currency::parse(u"-10"), QStringLiteral("(10.00)"), Currency::parse(u"-10"), ") is not ("},
        {"D (", Currency::parse(u"3"), QStringLiteral(" -0- "), Currency(), ") is not ("},
    };
    EXPECT_EQ(ledra::collectTotalsDifferences(lines, 4, format),
              QStringLiteral("A (1.00) is not (2.00)\r\n\r\nD (3.00) is not ( -0- )"));
    EXPECT_EQ(ledra::collectTotalsDifferences(lines + 1, 3, format), QStringLiteral("D (3.00) is not ( -0- )"));
    EXPECT_EQ(ledra::collectTotalsDifferences(lines + 1, 2, format), QString());
}

TEST_F(TotalsCheck, Hud1ANetProceedsAreTheLoanAndCashLessWhatWasPrinted) {
    ledra::Module1().Hud1AMode = true;
    storeField(QStringLiteral("L1600"), QStringLiteral("1,000.00"));
    ledra::HudTotals().RefreshTotals();
    const ledra::clsHud& totals = ledra::HudTotals();
    const Currency expenses = ledra::MoneyToCurrency(ledra::FieldValue(QStringLiteral("L103")));
    const Currency cashDue = ledra::MoneyToCurrency(totals.DueFromToBuyerHud1A(0));
    const Currency recorded = ledra::MoneyToCurrency(totals.DueFromToBuyerHud1A(1));
    drawer.during = [this, &recorded, &cashDue, &expenses](const QString&) {
        display.PrintedL1400BAmount = expenses;
        // One dollar more disbursed than the statement holds.
        display.PrintedL1520BAmount = Currency::parse(u"1000") + cashDue - expenses - recorded + Currency::parse(u"1");
    };
    display.BuildDocument();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    EXPECT_TRUE(
        lastBox().contains(QStringLiteral("Calculated net proceeds (") + (recorded - Currency::parse(u"1")).toString()))
        << lastBox().toStdString();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("Total additional disbursements (")));
    EXPECT_FALSE(lastBox().contains(QStringLiteral("Total expenses (")));
}

class DraftStamp : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        startPage();
        display.PrintDraftOn = true;
    }
};

TEST_F(DraftStamp, OnlyTheExactWordTrueTurnsItOn) {
    const std::pair<const char*, bool> cases[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"", false}};
    for (const auto& [text, on] : cases) {
        storeField(QStringLiteral("PrintDraft"), QString::fromLatin1(text));
        display.ReadDraftSetting();
        EXPECT_EQ(display.PrintDraftOn, on) << text;
    }
}

TEST_F(DraftStamp, TheHeadingAndCaptionStampsShareTheDateAndPutTheStateBack) {
    vp.setFontName(QStringLiteral("Arial"));
    vp.setFontSize(8);
    vp.setFontBold(true);
    vp.setFontItalic(false);
    vp.setPenWidth(10);
    vp.setBrushStyle(1);
    vp.setCurrentX(9000);
    vp.setCurrentY(900);
    display.PrintDraftStamp(1);
    const printdoc::TextRun draft = run(QStringLiteral("D R A F T"));
    EXPECT_EQ(draft.pos, QPointF(9000, 900));
    EXPECT_EQ(draft.font.size, 24);
    EXPECT_TRUE(draft.font.bold && draft.font.italic);
    EXPECT_EQ(draft.font.requested, QStringLiteral("Times New Roman"));
    const printdoc::TextRun date = run(QStringLiteral("Printed on: 3/7/2026"));
    EXPECT_EQ(date.font.size, 8);
    EXPECT_GT(date.pos.y(), draft.pos.y());
    for (const auto& check : {std::pair{vp.FontBold(), false}, std::pair{vp.FontItalic(), false}})
        EXPECT_EQ(check.first, check.second);
    EXPECT_EQ(vp.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(vp.FontSize().toDouble(), 8);
    EXPECT_EQ(vp.CurrentX().toDouble(), 9000);
    EXPECT_EQ(vp.CurrentY().toDouble(), 900);
    EXPECT_EQ(vp.PenWidth().toDouble(), 0);
    EXPECT_EQ(vp.BrushStyle().toInt(), 0);
    EXPECT_EQ(vp.BrushColor().toInt(), 0xFFFFFF);

    // The caption stamp: at 5500, 13 points, the heading's date, the
    // alignment as it was.
    ledra::modPrint::state().clock = [] { return QDate(2030, 1, 1); };
    vp.setTextAlign(0);
    vp.setCurrentX(720);
    vp.setCurrentY(3000);
    display.PrintDraftStamp(2);
    const std::vector<printdoc::TextRun> all = runs();
    const printdoc::TextRun caption = all[all.size() - 2];
    EXPECT_EQ(caption.text, QStringLiteral("D R A F T"));
    EXPECT_EQ(caption.pos.x(), 5500);
    EXPECT_EQ(caption.font.size, 13);
    EXPECT_EQ(all.back().text, QStringLiteral("          Printed on: 3/7/2026"));
    EXPECT_EQ(vp.TextAlign().toInt(), 0);
    EXPECT_EQ(vp.CurrentX().toDouble(), 720);
}

TEST_F(DraftStamp, OffPrintsNothingAndWithoutTimesItStillPrints) {
    display.PrintDraftOn = false;
    display.PrintDraftStamp(1);
    EXPECT_TRUE(page().items.empty());
    display.PrintDraftOn = true;
    Printer::setProcessFontList(QStringList{"Arial", "Courier New"});
    display.PrintDraftStamp(1);
    EXPECT_EQ(run(QStringLiteral("D R A F T")).font.requested, QStringLiteral("Times New Roman"));
    EXPECT_EQ(vp.FontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

TEST_F(DraftStamp, StandardDescriptionsAreKnownByTheirExactText) {
    struct Case {
        const char* text;
        int index;
        bool hud1A;
        int kind;
    };
    const Case cases[] = {
        {"Payoff of first mortgage loan", 0, false, 1},
        {"payoff of first mortgage loan", 0, false, 2},
        {"Appraisal Fee", 1, false, 1},
        {"Mortgage Ins. Application Fee", 4, false, 1},
        {"Mortgage Ins. Application Fee", 4, true, 2},
        {"Mortg. Ins. Applic. Fee", 4, true, 1},
        {"Assumption Fee", 5, false, 1},
        {"Mortgage Broker Fee", 5, true, 1},
        {"Building permit", 15, false, 1},
        {"anything at all", 16, false, 1},
        {"anything at all", -1, false, 1},
        {"", 12, false, 2},
    };
    for (const Case& c : cases) {
        ledra::Module1().Hud1AMode = c.hud1A;
        EXPECT_EQ(display.DefaultLineDescription(QString::fromLatin1(c.text), c.index), c.kind)
            << c.text << " " << c.index;
    }
}

TEST_F(DocumentBuild, TheDraftSwitchStoresItsWordAndRebuildsOnlyOnceActivated) {
    storeField(QStringLiteral("PrintDraft"), QStringLiteral("False"));
    display.ReadDraftSetting();
    display.TogglePrintDraft();
    EXPECT_TRUE(display.PrintDraftOn);
    EXPECT_EQ(storedField(QStringLiteral("PrintDraft")), QStringLiteral("True"));
    EXPECT_TRUE(drawer.calls.isEmpty());

    display.PrintActivated = true;
    display.TogglePrintDraft();
    EXPECT_FALSE(display.PrintDraftOn);
    EXPECT_EQ(storedField(QStringLiteral("PrintDraft")), QStringLiteral("False"));
    EXPECT_EQ(drawer.calls, (QStringList{"DrawForm1", "DrawForm2"}));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();

    // A setting that cannot be stored is not switched.
    ledra::Module1().FieldRegistry = std::make_shared<Collection>();
    EXPECT_THROW(display.TogglePrintDraft(), VbError);
    EXPECT_FALSE(display.PrintDraftOn);
    EXPECT_EQ(drawer.calls.size(), 2);
}

TEST_F(DocumentBuild, WithoutTimesNewRomanTheDraftBuildCompletes) {
    Printer::setProcessFontList(QStringList{"Arial"});
    display.PrintDraftOn = true;
    drawer.during = [this](const QString& page) {
        if (page == QLatin1String("DrawForm2")) {
            display.PrintDraftStamp(1);
            display.PrintDraftStamp(2);
        }
    };
    display.BuildDocument();
    EXPECT_EQ(vp.PageCount(), 2);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

class DesktopPdf : public DocumentBuild {
protected:
    void SetUp() override {
        DocumentBuild::SetUp();
        ASSERT_TRUE(desk.isValid());
        modSystemFolders::OverrideSpecialFolder(csidl::Desktop, desk.path());
        hub->setOpenFile(QStringLiteral("/home/agent/closings/Smith Closing.hud"));
        display.BuildDocument();
        scriptedUi().clear();
    }
    void TearDown() override {
        modSystemFolders::ClearSpecialFolderOverrides();
        scriptedUi().setShellResult(true);
        DocumentBuild::TearDown();
    }
    QString pdf() const { return desk.path() + QStringLiteral("/Smith Closing.pdf"); }
    QList<UiCall> opened() const {
        QList<UiCall> out;
        for (const UiCall& c : scriptedUi().calls())
            if (c.kind == QLatin1String("openDesktop")) out << c;
        return out;
    }
    QTemporaryDir desk;
};

TEST_F(DesktopPdf, TheDocumentGoesToTheDesktopUnderTheTransactionsName) {
    EXPECT_EQ(display.SendPdfToDesktop(), ledra::PrintDisplay::PdfOutcome::Written);
    EXPECT_EQ(pdfPages(pdf()).size(), 2u);
    EXPECT_EQ(pdfPageText(pdf(), 2), QStringLiteral("page two"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();

    display.ViewPdf();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);  // the overwrite question
    EXPECT_EQ(scriptedUi().boxes().first().prompt,
              pdf() + QStringLiteral(" already exists. Do you want to overwrite it?"));
    EXPECT_EQ(scriptedUi().boxes().first().title, QStringLiteral("PDF File Exists"));
    EXPECT_EQ(scriptedUi().boxes().first().style, vbOKCancel | vbInformation);
    ASSERT_EQ(opened().size(), 1);
    EXPECT_EQ(opened().first().prompt, pdf());
}

// The print window's Print (its preview's) where no printer is installed:
// the document goes to the PDF Send PDF to Desktop writes, and the box says
// where; with a printer it prints there as before.
TEST_F(DesktopPdf, PrintWithoutAPrinterWritesTheDesktopPdfAndSaysWhere) {
    PrintPreview preview(&vp);
    preview.refresh();
    ASSERT_TRUE(preview.printAction()->isEnabled());
    printdoc::FixedPrinterCatalog none({}, QString());
    printdoc::setPrinterCatalog(&none);
    preview.printAction()->trigger();
    printdoc::setPrinterCatalog(nullptr);
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    EXPECT_EQ(scriptedUi().boxes().first().title, QStringLiteral("Pdf File Created"));
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.endsWith(QStringLiteral("\r\n\r\n") + pdf()))
        << shownBoxes();
    EXPECT_EQ(pdfPages(pdf()).size(), 2u);
    EXPECT_EQ(pdfPageText(pdf(), 2), QStringLiteral("page two"));
}

TEST_F(DesktopPdf, RefusingToOverwriteWritesNothingAndNothingIsViewed) {
    writeBytes(pdf(), "older");
    scriptedUi().queueMsgBox(vbCancel);
    EXPECT_EQ(display.SendPdfToDesktop(), ledra::PrintDisplay::PdfOutcome::NotCreated);
    EXPECT_TRUE(display.PdfNotCreated);
    EXPECT_EQ(readBytes(pdf()), QByteArray("older"));
    EXPECT_EQ(scriptedUi().boxes().size(), 1);

    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbCancel);
    display.ViewPdf();
    ASSERT_EQ(scriptedUi().boxes().size(), 2);
    EXPECT_EQ(scriptedUi().boxes().last().prompt, QStringLiteral("Pdf file cannot be viewed from Brindle since the "
                                                                 "program was unable to regenerate it."));
    EXPECT_EQ(scriptedUi().boxes().last().title, QStringLiteral("Unable to Create PDF File"));
    EXPECT_EQ(scriptedUi().boxes().last().style, vbExclamation);
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(DesktopPdf, AFailedWriteIsReportedOnceAndNothingIsOpened) {
    // A folder where the PDF would go: the write fails even for root.
    ASSERT_TRUE(QDir().mkpath(pdf()));
    display.ViewPdf();
    ASSERT_EQ(scriptedUi().boxes().size(), 2) << shownBoxes();  // the question, then the failure
    const UiCall box = scriptedUi().boxes().last();
    EXPECT_TRUE(
        box.prompt.startsWith(QStringLiteral("Unable to create PDF file. If a PDF file with the same name is "
                                             "open, it must be closed before regenerating it.")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral(" Line 3"))) << box.prompt.toStdString();
    EXPECT_EQ(box.title, QStringLiteral("Error creating PDF file."));
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(QFileInfo(pdf()).isDir());
}

TEST_F(DesktopPdf, NoFileNameWritesNothing) {
    hub->setOpenFile(QString());
    EXPECT_EQ(display.SendPdfToDesktop(), ledra::PrintDisplay::PdfOutcome::NotCreated);
    EXPECT_TRUE(QDir(desk.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
    display.ViewPdf();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().last().title, QStringLiteral("Unable to Create PDF File"));
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(DesktopPdf, ADesktopThatCannotOpenThePdfSaysSo) {
    scriptedUi().setShellResult(false);
    display.ViewPdf();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    EXPECT_EQ(scriptedUi().boxes().last().prompt,
              QStringLiteral("Unable to view PDF file. Adobe Acrobat Reader Required.The desktop could not open ") +
                  pdf() + QStringLiteral(" Error Number: 0 Line 4"));
    EXPECT_EQ(scriptedUi().boxes().last().title, QStringLiteral("Error creating PDF file."));
    EXPECT_EQ(opened().size(), 1);
}

}  // namespace
}  // namespace brindle::test
