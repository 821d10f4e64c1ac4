/*
 * Checks the two hub calls that open a builder window and bring its answer back into a form:
 * Lotwright for legal descriptions and NameBuilder for names. Each test registers a maker for the
 * fake window, makes the call, then compares the log for what was passed in and the form's boxes
 * for what came back. The makers stay registered until TearDown.
 */
#include "DevToolsFixtures.h"

#include "host/commands/CommandWindows.h"

#include <QCoreApplication>

using namespace brindle;
using namespace brindle::test;

namespace {

using BridgesTest = DevToolsTest;

TEST_F(BridgesTest, LotwrightWritesOnlyAnAcceptedDescription) {
    struct Case {
        const char* what;
        QString answer;
        QString legal;
    };
    const Case cases[] = {
        {"cancelled", "", "Lot 1"},
        {"accepted", "Lot 5, Block 2, Oak Park", "Lot 5, Block 2, Oak Park"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devLog().clear();
        DataForm form("frmDealPF");
        QLineEdit* legal = form.addText("txtLegal", "Lot 1");
        QPointer<QWidget> made;
        // The maker captures this iteration's locals by reference, so it may only run before the
        // iteration ends; the next one replaces it. The QPointer watches the builder without
        // owning it.
        commandwindows::setWindowMaker("frmLotwright", [&] {
            auto builder = std::make_unique<FakeLotwright>(c.answer);
            made = builder.get();
            return builder;
        });
        hub.Lotwright(legal, "Orange");
        EXPECT_EQ(devLog(), QStringList{"LegalDescription(Lot 1, Orange)"});
        EXPECT_EQ(legal->text(), c.legal);
        // A builder released through deleteLater goes only when these events are sent, and the
        // pointer check below depends on that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(made.isNull()) << "the builder is released";
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// With no maker registered the call must end in one critical message and leave the box as it was.
TEST_F(BridgesTest, LotwrightWithoutTheBuilderIsReported) {
    DataForm form("frmDealPF");
    QLineEdit* legal = form.addText("txtLegal", "Lot 1");
    hub.Lotwright(legal, "Orange");
    EXPECT_EQ(legal->text(), "Lot 1");
    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith("Error Lotwright, Line 1\r\n\r\n"));
    EXPECT_EQ(boxes[0].style, vbCritical);
}

// The dialog puts ACME LLC into the full-name box in every case. The corporation box follows only
// if its check box is ticked and belongs to the same side: a seller name with the ticked buyer
// controls leaves "old" in place.
TEST_F(BridgesTest, NameBuilderCopiesTheNameToAnUnprintedCorporationBox) {
    struct Case {
        const char* what;
        const char* fullName;   // the combined-name box
        const char* check;      // "" for a form without the corporation controls
        bool ticked;
        const char* corp;
        QString corpAfter;
    };
    const Case cases[] = {
        {"buyer, ticked", "txtCOMBuyerName", "ztChkCorpNameBuyerNoPrint", true, "ztCorpNameBuyer", "ACME LLC"},
        {"buyer, not ticked", "txtCOMBuyerName", "ztChkCorpNameBuyerNoPrint", false, "ztCorpNameBuyer", "old"},
        {"seller, letter case ignored", "txtCOMsellername", "ztChkCorpNameSellerNoPrint", true, "ztCorpNameSeller",
         "ACME LLC"},
        {"seller name, buyer controls", "txtCOMSellerName", "ztChkCorpNameBuyerNoPrint", true, "ztCorpNameBuyer",
         "old"},
        {"no corporation controls", "txtCOMBuyerName", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devLog().clear();
        DataForm form("frmFarBarAddendum");
        QLineEdit* p1 = form.addText("txtCOMBuyer1", "Ann");
        QLineEdit* p2 = form.addText("txtCOMBuyer2", "Bob");
        QLineEdit* full = form.addText(c.fullName, "Ann and Bob");
        QLineEdit* corp = nullptr;
        if (*c.check) {
            form.addCheck(c.check, c.ticked);
            corp = form.addText(c.corp, "old");
        }
        commandwindows::setWindowMaker("dlgNames", [] { return std::make_unique<FakeNamesDialog>("ACME LLC"); });
        hub.NameBuilder(p1, p2, full, "Buyers");
        // The exact match also proves that the dialog was shown once, modally, with the form's
        // texts already filled in.
        EXPECT_EQ(devLog(), QStringList{"dlgNames.Show(1) Buyers: Ann / Bob / Ann and Bob"});
        EXPECT_EQ(full->text(), "ACME LLC");
        if (corp) {
            EXPECT_EQ(corp->text(), c.corpAfter);
        }
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
