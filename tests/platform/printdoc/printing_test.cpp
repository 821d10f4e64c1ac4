// Printing: the printer catalog behind `Device`, the print sink the document
// hands its pages to, and the printer dialogs answered by the scripted UI.
#include "support/OutputSupport.h"

#include "MemberAccess.h"

#include "platform/dispatch/CallByName.h"
#include "support/TestEnv.h"

using namespace brindle;
using namespace brindle::test;

namespace {

class PrintJobs : public UiTest {
protected:
    FakePrinters printers;
    PrintDocument doc;
    const std::vector<printdoc::PrintJob>& jobs() const { return printers.output.jobs; }

    void threePages() {
        startLetter(doc);
        set(&doc, "Text", "one");
        call(&doc, "NewPage");
        set(&doc, "Text", "two");
        call(&doc, "NewPage");
        set(&doc, "Text", "three");
        call(&doc, "EndDoc");
    }
    static PrintDialogAnswer confirmed(const QString& printer, int copies, int from, int to) {
        PrintDialogAnswer a;
        a.accepted = true;
        a.printerName = printer;
        a.copies = copies;
        a.fromPage = from;
        a.toPage = to;
        return a;
    }
};


TEST_F(PrintJobs, EndDocPrintsOnlyWithPreviewOff) {
    threePages();  // Preview is True by default: the document is kept, not printed
    EXPECT_TRUE(jobs().empty());

    set(&doc, "Preview", false);
    set(&doc, "Copies", 0);  // a copies box without a number
    threePages();
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].device, "Office Laser");  // "" is the catalog's default
    EXPECT_EQ(jobs()[0].copies, 1);               // at least one copy
    EXPECT_EQ(jobs()[0].fromPage, 1);
    EXPECT_EQ(jobs()[0].toPage, 3);
    EXPECT_EQ(get(&doc, "Copies").toInt(), 0);

    set(&doc, "Device", "front desk");
    set(&doc, "Copies", "2");
    EXPECT_TRUE(call(&doc, "PrintDoc", {false, 2, 3}).toBool());
    ASSERT_EQ(jobs().size(), 2u);
    EXPECT_EQ(jobs()[1].device, "Front Desk");  // as the catalog spells it
    EXPECT_EQ(jobs()[1].copies, 2);
    EXPECT_EQ(jobs()[1].fromPage, 2);
    EXPECT_EQ(jobs()[1].toPage, 3);
    EXPECT_EQ(vbErrorOf([&] { call(&doc, "PrintDoc", {false, 3, 2}); }), 5);
    EXPECT_EQ(jobs().size(), 2u);
}

TEST_F(PrintJobs, DeviceIsACataloguedPrinter) {
    EXPECT_EQ(get(&doc, "Device").toString(), "Office Laser");
    set(&doc, "Device", "Front Desk");
    // An unknown printer is refused and the device stays (the print engine
    // then retries on the default).
    EXPECT_EQ(vbErrorOf([&] { set(&doc, "Device", "HP LaserJet 2300"); }), 380);
    EXPECT_EQ(get(&doc, "Device").toString(), "Front Desk");
    set(&doc, "Device", "");
    EXPECT_EQ(get(&doc, "Device").toString(), "Office Laser");
    // The printer chosen for the program is the default of its documents.
    setProgramDefaultPrinter("Front Desk");
    EXPECT_EQ(get(&doc, "Device").toString(), "Front Desk");
    setProgramDefaultPrinter("Uninstalled Printer");
    EXPECT_EQ(get(&doc, "Device").toString(), "Office Laser");
}

TEST_F(PrintJobs, NoPrinterIsAFailureNeverSuccess) {
    printdoc::FixedPrinterCatalog none({}, QString());
    printdoc::setPrinterCatalog(&none);
    EXPECT_EQ(get(&doc, "Device").toString(), "");
    threePages();
    EXPECT_EQ(vbErrorOf([&] { call(&doc, "PrintDoc"); }), 482);
    set(&doc, "Preview", false);
    EXPECT_EQ(vbErrorOf([&] { threePages(); }), 482);
    printdoc::setPrinterCatalog(&printers.catalog);
    call(&doc, "KillDoc");
    EXPECT_EQ(vbErrorOf([&] { call(&doc, "PrintDoc"); }), 482);  // nothing to print
    EXPECT_TRUE(jobs().empty());
}

// A document whose window takes its pages where no printer is installed:
// every way of printing hands over the pages it would print (no print
// dialog: there is no printer to choose); a printer installed prints as
// before and the window gets nothing.
TEST_F(PrintJobs, WithoutAPrinterTheWindowTakesThePagesItWouldPrint) {
    std::vector<QStringList> taken;
    doc.setPagesWithoutPrinter([&taken](const printdoc::DocumentData& pages) {
        QStringList texts;
        for (const printdoc::Page& page : pages.pages)
            for (const auto& item : page.items)
                if (const auto* run = std::get_if<printdoc::TextRun>(&item)) texts << run->text;
        taken.push_back(texts);
    });
    printdoc::FixedPrinterCatalog none({}, QString());
    printdoc::setPrinterCatalog(&none);
    EXPECT_FALSE(doc.printerInstalled());
    threePages();
    EXPECT_TRUE(call(&doc, "PrintDoc", {true}).toBool());
    EXPECT_TRUE(call(&doc, "PrintDoc", {false, 2, 3}).toBool());
    set(&doc, "Preview", false);
    threePages();
    EXPECT_TRUE(scriptedUi().calls().isEmpty());
    EXPECT_EQ(taken, (std::vector<QStringList>{{"one", "two", "three"}, {"two", "three"}, {"one", "two", "three"}}));
    EXPECT_TRUE(jobs().empty());

    printdoc::setPrinterCatalog(&printers.catalog);
    EXPECT_TRUE(doc.printerInstalled());
    threePages();
    EXPECT_EQ(taken.size(), 3u);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].device, "Office Laser");
}

TEST_F(PrintJobs, CancelledPrintDialogPrintsNothing) {
    threePages();
    EXPECT_FALSE(callRequired(&doc, u"PrintDialog", {2}).toBool());
    EXPECT_FALSE(call(&doc, "PrintDoc", {true}).toBool());
    EXPECT_TRUE(jobs().empty());
    const QList<UiCall>& calls = scriptedUi().calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].kind, "print");
    EXPECT_FALSE(calls[0].printRequest.setupOnly);
    EXPECT_EQ(calls[0].printRequest.printerName, "Office Laser");
    EXPECT_EQ(calls[0].printRequest.maxPage, 3);
    // Without a confirmed dialog the range is the whole document.
    EXPECT_EQ(callRequired(&doc, u"PrintDialog", {100}).toInt(), 1);
    EXPECT_EQ(callRequired(&doc, u"PrintDialog", {101}).toInt(), 3);
}

TEST_F(PrintJobs, ConfirmedPrintDialogGivesPrinterCopiesAndRange) {
    threePages();
    scriptedUi().queuePrint(confirmed("Front Desk", 2, 2, 3));
    EXPECT_TRUE(callRequired(&doc, u"PrintDialog", {2}).toBool());
    EXPECT_EQ(get(&doc, "Device").toString(), "Front Desk");
    EXPECT_EQ(get(&doc, "Copies").toInt(), 2);
    const int from = callRequired(&doc, u"PrintDialog", {100}).toInt();
    const int to = callRequired(&doc, u"PrintDialog", {101}).toInt();
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 3);
    // The picture-fill preview prints the chosen range without a second dialog.
    call(&doc, "PrintDoc", {false, from, to});
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].toPage - jobs()[0].fromPage + 1, 2);
    EXPECT_EQ(jobs()[0].device, "Front Desk");
    EXPECT_EQ(jobs()[0].copies, 2);

    // PrintDoc with its own dialog prints what the dialog chose.
    scriptedUi().queuePrint(confirmed("Office Laser", 1, 0, 0));
    EXPECT_TRUE(call(&doc, "PrintDoc", {true}).toBool());
    ASSERT_EQ(jobs().size(), 2u);
    EXPECT_EQ(jobs()[1].fromPage, 1);
    EXPECT_EQ(jobs()[1].toPage, 3);
    EXPECT_EQ(jobs()[1].device, "Office Laser");
}

TEST_F(PrintJobs, PrinterChoiceDialogsSetTheDevice) {
    for (int kind : {0, 1}) {
        set(&doc, "Device", "Office Laser");
        EXPECT_FALSE(callRequired(&doc, u"PrintDialog", {kind}).toBool()) << kind;  // cancelled
        EXPECT_EQ(get(&doc, "Device").toString(), "Office Laser");
        scriptedUi().queuePrint(confirmed("Front Desk", 1, 0, 0));
        EXPECT_TRUE(callRequired(&doc, u"PrintDialog", {kind}).toBool()) << kind;
        EXPECT_EQ(get(&doc, "Device").toString(), "Front Desk");
        EXPECT_TRUE(scriptedUi().calls().back().printRequest.setupOnly);
    }
    EXPECT_EQ(callByName(&doc, u"PrintDialog", {7}).number, 5);
    EXPECT_TRUE(jobs().empty());
}

TEST_F(PrintJobs, PageSetupDialogIsScripted) {
    // The main window's page set-up command goes through the UI services:
    // in tests it is answered, never shown.
    PageSetupRequest request;
    request.printerName = "Office Laser";
    request.paperSize = 1;
    EXPECT_FALSE(ui().pageSetupDialog(request).accepted);
    PageSetupAnswer legal;
    legal.accepted = true;
    legal.paperSize = 5;
    scriptedUi().queuePageSetup(legal);
    const PageSetupAnswer a = ui().pageSetupDialog(request);
    EXPECT_TRUE(a.accepted);
    EXPECT_EQ(a.paperSize, 5);
    ASSERT_EQ(scriptedUi().calls().size(), 2);
    EXPECT_EQ(scriptedUi().calls()[1].kind, "pageSetup");
    EXPECT_EQ(scriptedUi().calls()[1].pageSetupRequest.printerName, "Office Laser");
}

}  // namespace
