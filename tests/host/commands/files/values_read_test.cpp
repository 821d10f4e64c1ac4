// What File > Open reads from a transaction is what the user sees: a file an
// editor saved as UTF-8 shows its names as they were written, saves them
// in the program's own character set and prints them; a value a box would
// not take typed (a file changed by hand) is shown and kept as the file
// holds it, and the user is told once which boxes hold such values.
#include "ContractsProgram.h"

#include "platform/core/Codec.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PdfWriter.h"
#include "support/GoldenFiles.h"
#include "support/OutputSupport.h"

#include <QApplication>
#include <QPushButton>

namespace brindle {
namespace {

class ValuesRead : public contractstest::ContractsProgram {
protected:
    void SetUp() override {
        ContractsProgram::SetUp();
        // The sample contract's printed pages.
        const QString built = test::buildOutDir() + QStringLiteral("/system/");
        for (const char* file : {"chkSampleFront.txt", "chkSampleBack.txt", "chkSampleRider.txt",
                                 "samplestandards.txt", "samplenotice.txt", "frmSamplePrint.unt"})
            ASSERT_TRUE(QFile::copy(built + QLatin1String(file), install.path() + QStringLiteral("/system/") +
                                                                      QLatin1String(file)))
                << file;
    }
    // File > Open of the file with the scripted Open dialog; the form the
    // file shows.
    QWidget* openFromTheMenu(const QString& file) {
        test::scriptedUi().clear();
        test::scriptedUi().queueOpenFile({true, file, 1});
        fileCommand("mnuFileOpen");
        // What is said of the file comes once its form is on screen.
        QApplication::processEvents();
        return hub->pubActiveForm();
    }
    // File > Print and the print window's Print, to a printer of the
    // test's own; the text of the PDF of what it was given.
    QString printedText(const QString& name) {
        test::FakePrinters printers;
        commandwindows::setModalShower([](QObject* window) { callRequired(window, u"cmdPrint_Click"); });
        fileCommand("mnuFilePrint");
        commandwindows::setModalShower({});
        if (printers.output.documents.empty()) return QStringLiteral("<nothing printed> ") + boxesShown().join(u'\n');
        const QString pdf = test::testOutputDir() + u'/' + name + QStringLiteral(".pdf");
        test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents[0]));
        return test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    }
    // The file with the record of `name` on the sample contract holding
    // `value`, as an editor leaves it.
    static QByteArray withValue(QByteArray bytes, const char* name, const char* index, const QByteArray& value) {
        const QByteArray start = QByteArrayLiteral("frmSampleContract\xA4") + name + '\xA4' + index + '\xA4';
        const qsizetype at = bytes.indexOf(start);
        if (at < 0) return QByteArrayLiteral("<no record ") + name + '>';
        const qsizetype from = at + start.size();
        return bytes.replace(from, bytes.indexOf('\xA4', from) - from, value);
    }
};

// A transaction saved again by an editor as UTF-8, with and without the
// mark some editors put first: its accented names come back in their
// boxes, under the file's own name, with no box; Save writes them as this
// program writes every file; the printed page shows them.
TEST_F(ValuesRead, AFileSavedAsUtf8ShowsSavesAndPrintsItsNamesAsWritten) {
    const QString seller = QStringLiteral("Jos\u00E9 Mu\u00F1oz"), buyer = QStringLiteral("Zo\u00EB Bront\u00EB");
    const QString saved = deals.filePath(QStringLiteral("Written.") + TransactionExtensionUC);
    QWidget* form = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));
    typeInto(form, "txtSeller", -1, seller);
    typeInto(form, "txtBuyer", -1, buyer);
    test::scriptedUi().queueSaveFile({true, saved, 1});
    fileCommand("mnuFileSaveAs");
    ASSERT_EQ(boxesShown(), QStringList());
    const QByteArray utf8 = cp1252::decode(test::readBytes(saved)).toUtf8();
    ASSERT_TRUE(utf8.contains("Jos\xC3\xA9 Mu\xC3\xB1oz"));

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"Utf8", utf8}, {"Utf8Marked", QByteArrayLiteral("\xEF\xBB\xBF") + utf8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = deals.filePath(QLatin1String(c.name) + u'.' + TransactionExtensionUC);
        test::writeBytes(file, c.bytes);
        endProgram();
        startProgram();
        ASSERT_NE(selectForm(QStringLiteral("Sample Contract")), nullptr);
        QWidget* opened = openFromTheMenu(file);
        EXPECT_EQ(boxesShown(), QStringList());
        ASSERT_TRUE(opened && opened->objectName() == QLatin1String("frmSampleContract"));
        EXPECT_EQ(hub->OpenFile(), file);
        EXPECT_EQ(shown(opened, "txtSeller", -1), seller);
        EXPECT_EQ(shown(opened, "txtBuyer", -1), buyer);

        typeInto(opened, "txtAddress", -1, QStringLiteral("12 Harbor Way"));
        fileCommand("mnuFileSave");
        EXPECT_EQ(boxesShown(), QStringList());
        const QByteArray written = test::readBytes(file);
        EXPECT_TRUE(written.contains("Jos\xE9 Mu\xF1oz")) << written.toStdString();
        EXPECT_TRUE(written.contains("Zo\xEB Bront\xEB"));
        EXPECT_FALSE(written.contains("\xC3"));
        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));

        const QString text = printedText(QStringLiteral("utf8-names-") + QLatin1String(c.name));
        EXPECT_TRUE(text.contains(seller)) << text.toStdString();
        EXPECT_TRUE(text.contains(buyer));
    }
}

// Amounts changed by hand in the file (letters, a figure past what an
// amount holds, a minus where no credit goes): the boxes show and the file
// keeps what it holds, and one box names them by their captions when the
// form is shown, not again when the user comes back to the form, and again
// when the file is opened anew.
TEST_F(ValuesRead, StoredValuesABoxWouldNotTakeAreNamedOnceAndKeptAsStored) {
    const QString file = deals.filePath(QStringLiteral("Edited.") + TransactionExtensionUC);
    QWidget* form = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));
    typeInto(form, "txtSeller", -1, QStringLiteral("Sam Seller"));
    typeInto(form, "txtPrice", -1, QStringLiteral("315000"));
    typeInto(form, "txtVarious", 1, QStringLiteral("5000"));
    typeInto(form, "txtLoanAmount", -1, QStringLiteral("250000"));
    typeInto(form, "txtBalanceDue", -1, QStringLiteral("1250"));
    test::scriptedUi().queueSaveFile({true, file, 1});
    fileCommand("mnuFileSaveAs");
    ASSERT_EQ(boxesShown(), QStringList());
    QByteArray bytes = test::readBytes(file);
    bytes = withValue(bytes, "txtPrice", "", "three hundred");
    bytes = withValue(bytes, "txtVarious", "1", "99999999999.99");
    bytes = withValue(bytes, "txtLoanAmount", "", "-250,000.00");
    test::writeBytes(file, bytes);

    endProgram();
    startProgram();
    ASSERT_NE(selectForm(QStringLiteral("Sample Contract")), nullptr);
    QWidget* opened = openFromTheMenu(file);
    ASSERT_TRUE(opened && opened->objectName() == QLatin1String("frmSampleContract"));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << boxesShown().join('\n').toStdString();
    const UiCall told = test::scriptedUi().boxes()[0];
    EXPECT_EQ(told.title, "Values Not Taken");
    EXPECT_EQ(told.prompt,
              "These boxes hold values read from the file that they would not take if they were typed: "
              "\"Purchase price\", \"New loan amount\", \"Deposit\". The file may have been changed outside this "
              "program. What the file holds is shown and kept as it is: check it, and type the value again.");
    // The boxes that took their values are not named.
    for (const char* kept : {"Balance due", "Seller"}) EXPECT_FALSE(told.prompt.contains(QLatin1String(kept)));
    EXPECT_EQ(shown(opened, "txtPrice", -1), "three hundred");
    EXPECT_EQ(shown(opened, "txtVarious", 1), "99999999999.99");
    EXPECT_EQ(shown(opened, "txtLoanAmount", -1), "-250,000.00");
    EXPECT_FALSE(hub->FileChanged());

    // Away to another form and back: nothing more is said.
    ASSERT_NE(selectForm(QStringLiteral("Sample Picture-Fill Form")), nullptr);
    QWidget* back = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(back && back->objectName() == QLatin1String("frmSampleContract"));
    EXPECT_EQ(test::scriptedUi().boxes().size(), 1) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(shown(back, "txtPrice", -1), "three hundred");

    // A Save after another edit writes the values back as the file held them.
    typeInto(back, "txtSeller", -1, QStringLiteral("Sara Seller"));
    fileCommand("mnuFileSave");
    const QByteArray written = test::readBytes(file);
    for (const char* value : {"\xA4three hundred\xA4", "\xA4" "99999999999.99\xA4", "\xA4-250,000.00\xA4", "Sara Seller"})
        EXPECT_TRUE(written.contains(value)) << value;

    // Opened anew, the file is told of again.
    test::scriptedUi().clear();
    ASSERT_NE(openFromTheMenu(file), nullptr);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Values Not Taken");
}

}  // namespace
}  // namespace brindle
