// A statement an editor saved again as UTF-8, opened from the tool bar: the
// parties' accented names show in their boxes, Save writes them as the
// program writes every transaction, and the 1099 prints them.
#include "ProgramTestSupport.h"

#include "platform/core/Codec.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PdfWriter.h"
#include "statement/print/frm1099.h"
#include "statement/shell/StatementMenus.h"
#include "support/EditGestures.h"
#include "support/FileBytes.h"
#include "support/GoldenFiles.h"
#include "support/OutputSupport.h"

#include <QTemporaryDir>

namespace brindle::ledra {
namespace {

class Utf8Statement : public StatementUse {
protected:
    // The user types over what the box holds, a key a character (one
    // beyond ASCII comes as a key event carrying it), and leaves it by Tab.
    static void typeName(ZtTextControlBase* box, const QString& name) {
        focus(box);
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        for (const QChar ch : name) {
            if (ch.unicode() < 0x80)
                QTest::keyClicks(box->txtTextBox(), QString(ch));
            else
                test::pressKey(box->txtTextBox(), Qt::Key_unknown, Qt::NoModifier, QString(ch));
        }
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    QTemporaryDir files;
};

TEST_F(Utf8Statement, AStatementSavedAsUtf8ShowsSavesAndPrintsItsNamesAsWritten) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    const QString seller = QStringLiteral("Jos\u00E9 Mu\u00F1oz"), borrower = QStringLiteral("Zo\u00EB Bront\u00EB");
    const QString path = files.path() + QStringLiteral("/Names.hud");
    for (const auto& [field, name] : {std::pair{"Seller1 Name", seller}, std::pair{"Borrower1 Name", borrower}}) {
        ZtTextControlBase* box = focusField(field);
        ASSERT_NE(box, nullptr) << field;
        typeName(box, name);
        ASSERT_EQ(box->Text(), name) << field;
    }
    saveNewAndReopen(path);
    const QByteArray utf8 = cp1252::decode(test::readBytes(path)).toUtf8();
    ASSERT_TRUE(utf8.contains("Zo\xC3\xAB Bront\xC3\xAB"));
    test::writeBytes(path, utf8);
    newThenOpen(path);
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(hub->OpenFile(), path);
    ZtTextControlBase* sellerBox = focusField("Seller1 Name");
    ASSERT_NE(sellerBox, nullptr);
    EXPECT_EQ(sellerBox->Text(), seller);
    ZtTextControlBase* borrowerBox = focusField("Borrower1 Name");
    ASSERT_NE(borrowerBox, nullptr);
    EXPECT_EQ(borrowerBox->Text(), borrower);

    // An edit, then Save: the names are written in the program's own
    // character set, under the file's name.
    typeName(borrowerBox, borrower + QStringLiteral(" Jr."));
    test::scriptedUi().clear();
    active()->toolbar()->button(QStringLiteral("Save"))->action()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    const QByteArray written = test::readBytes(path);
    EXPECT_TRUE(written.contains("Jos\xE9 Mu\xF1oz"));
    EXPECT_TRUE(written.contains("Zo\xEB Bront\xEB Jr."));
    EXPECT_FALSE(written.contains("\xC3"));

    // Tools > Form 1099 prints the seller's name as it was written.
    printdoc::DocumentData printed;
    {
        test::ModalRecorder shower([&printed](QObject* w) {
            auto* window = qobject_cast<frm1099*>(w);
            if (!window) return;
            window->show();
            QApplication::processEvents();
            printed = window->Vp()->document();
            window->close();
        });
        auto* form = qobject_cast<StatementForm*>(hub->pubActiveForm());
        ASSERT_NE(form, nullptr);
        RunMenuCommand(form, form->menus()->find(QStringLiteral("mnu1099")));
    }
    ASSERT_FALSE(printed.pages.empty());
    const QString pdf = test::testOutputDir() + QStringLiteral("/utf8-statement-1099.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(seller)) << text.toStdString();
}

// A statement whose amounts were changed by hand (letters, a figure past
// what an amount holds): opened from the tool bar, one box names the
// boxes holding them by their tips, the words the status line gives them.
TEST_F(Utf8Statement, AStatementEditedByHandNamesTheBoxesHoldingWhatTheyWouldNotTake) {
    startUntitled();
    ASSERT_NE(onLines100(), nullptr);
    const QString path = files.path() + QStringLiteral("/Edited.hud");
    ZtTextControlBase* price = focusField("L101");
    ASSERT_NE(price, nullptr);
    typeInto(price, QStringLiteral("250000"));
    saveNewAndReopen(path);
    QByteArray bytes = test::readBytes(path);
    // 101 and its linked 401 hold the price.
    ASSERT_EQ(bytes.count("\xA4" "250,000.00\xA4"), 2) << bytes.toStdString();
    bytes.replace("frmHud1\xA4ztTextRight\xA4" "0\xA4" "250,000.00", "frmHud1\xA4ztTextRight\xA4" "0\xA4" "12ab");
    bytes.replace("frmHud1\xA4ztTextRight\xA4" "12\xA4" "250,000.00",
                  "frmHud1\xA4ztTextRight\xA4" "12\xA4" "99999999999.99");
    test::writeBytes(path, bytes);
    test::scriptedUi().clear();
    newThenOpen(path);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Values Not Taken");
    const QString told = test::scriptedUi().boxes()[0].prompt;
    EXPECT_TRUE(told.contains(QStringLiteral("\"Sales Price\""))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\"Line 401: amount due to the seller\""))) << told.toStdString();
    EXPECT_EQ(focusField("L101")->Text(), QStringLiteral("12ab"));
}

}  // namespace
}  // namespace brindle::ledra
