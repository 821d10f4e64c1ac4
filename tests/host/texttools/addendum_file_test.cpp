// The word-processor addendum document: the template filled in, and the
// file written beside the transaction (or where the user picks) with the
// transaction saved to remember it.
#include "TextToolsFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/print/PrintWindows.h"
#include "host/texttools/AddendumFile.h"
#include "host/texttools/TextToolsWindows.h"
#include "host/texttools/frmOle.h"
#include "platform/controls/Rtf.h"
#include "platform/core/Codec.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/core/FileUtil.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/wordproc/ExternalDocument.h"
#include "support/FileBytes.h"
#include "support/GoldenFiles.h"
#include "support/ProgramsOnPath.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>

namespace brindle::test {
namespace {

using addendumfile::Values;

// Sample wording between each pair of markers, which the fill drops.
const QString kAddTemplate = QStringLiteral(
    "{\\rtf1\\ansi Buyers: BuyerStart buyers here BuyerEnd.\\par Sellers: SellerStart sellers SellerEnd.\\par "
    "Legal: LegalStart legal LegalEnd.\\par B1 Buyer1Start x Buyer1End|B2 Buyer2Start x Buyer2End|S1 Seller1Start "
    "x Seller1End|S2 Seller2Start x Seller2End.}");

// Filled by position: the buyers' name, the sellers' name, the legal text, then the two single
// buyers and the two single sellers. The seven values all differ, so two fields swapped in the
// fill would show.
Values fullValues() {
    return {"Ann Buyer", "Sam Seller", "Lot 5", "Ann", "Bob", "Sam", "Sue"};
}

// The template as it should read once the markers and the sample wording between them are gone.
// The full stops and paragraph marks round the blocks belong to the template and have to survive.
// The last argument is the whole stretch from B1 to S2, since its blanks and bars are where an
// empty single name shows.
QString filled(const QString& buyers, const QString& sellers, const QString& legal, const QString& singles) {
    return "{\\rtf1\\ansi Buyers: " + buyers + ".\\par Sellers: " + sellers + ".\\par Legal: " + legal +
           ".\\par " + singles + ".}";
}

TEST(AddendumFill, ValuesReplaceWholeBlocksAsRtfText) {
    // An empty buyers' name, sellers' name or legal text leaves 41 blanks in its place, while an
    // empty single name leaves nothing, as in "B1 |B2 Bob".
    const QString blanks(41, QLatin1Char(' '));
    struct Case {
        const char* name;
        Values values;
        QString expected;
    };
    Values noBuyers = fullValues();
    noBuyers.buyerName.clear();
    Values noBuyer1 = fullValues();
    noBuyer1.buyer1.clear();
    // These values contain marker names themselves. Had the fill searched text it had already put
    // in, Seller1Start inside the first buyer's name would be taken for the real marker and the
    // text after it cut away. Markers therefore have to be found in the template alone.
    Values markerInside = fullValues();
    markerInside.buyer1 = QStringLiteral("Seller1Start Ann");
    markerInside.buyerName = QStringLiteral("LegalEnd");
    Values escaped = fullValues();
    // Each special character takes its own path. Braces and the backslash get a backslash before
    // them; CR LF, a lone CR and a lone LF each become one \line. The accented e and the euro sign
    // have Windows-1252 bytes, written \'e9 and \'80. U+2264 has none there, so it is written by
    // its decimal number, 8804, with a question mark for readers that cannot show it.
    escaped.legal = QStringLiteral("Lot {5} \\ 6\r\nBlock\r7\n\u00e9 \u20ac \u2264\tend");
    const Case cases[] = {
        {"all values", fullValues(), filled("Ann Buyer", "Sam Seller", "Lot 5", "B1 Ann|B2 Bob|S1 Sam|S2 Sue")},
        {"empty buyers' name", noBuyers, filled(blanks, "Sam Seller", "Lot 5", "B1 Ann|B2 Bob|S1 Sam|S2 Sue")},
        {"empty first buyer", noBuyer1, filled("Ann Buyer", "Sam Seller", "Lot 5", "B1 |B2 Bob|S1 Sam|S2 Sue")},
        {"markers inside values stay text", markerInside,
         filled("LegalEnd", "Sam Seller", "Lot 5", "B1 Seller1Start Ann|B2 Bob|S1 Sam|S2 Sue")},
        {"escaped", escaped,
         filled("Ann Buyer", "Sam Seller",
                "Lot \\{5\\} \\\\ 6\\line Block\\line 7\\line \\'e9 \\'80 \\u8804?\\tab end",
                "B1 Ann|B2 Bob|S1 Sam|S2 Sue")},
        {"all empty", Values{}, filled(blanks, blanks, blanks, "B1 |B2 |S1 |S2 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addendumfile::fill(kAddTemplate, c.values), std::optional<QString>(c.expected));
    }
}

// The test above fixes the exact escapes; this one shows that the program's own RTF reader undoes
// them. The last character of the legal text is beyond 16 bits, so it takes two UTF-16 units and
// has to come back as one character.
TEST(AddendumFill, EscapedValuesReadBackAsTheSamePlainText) {
    Values values;
    values.legal = QStringLiteral("Lot {5} \\ 6\r\nBlock 7 \u00e9 \u20ac \u2264 \U0001F3E0");
    const std::optional<QString> text = addendumfile::fill(kAddTemplate, values);
    ASSERT_TRUE(text);
    QTextDocument document;
    rtf::toDocument(*text, document);
    // The CR LF of the value comes back as a single LF, because QTextDocument gives line breaks as
    // LF in plain text.
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Lot {5} \\ 6\nBlock 7 \u00e9 \u20ac \u2264 \U0001F3E0")))
        << document.toPlainText().toStdString();
}

// Markers are looked for in one fixed order, each after the one before, and the first not found
// there is reported. With Buyer2End placed before Buyer2Start, the start is found, no end follows
// it, and Buyer2End is named as missing although the template contains it. The match is
// case-sensitive, so Sellerend does not serve as SellerEnd.
TEST(AddendumFill, TemplatesWithoutTheirMarkersAreRefused) {
    struct Case {
        const char* name;
        QString templateText;
        QString missing;
    };
    QString outOfOrder = kAddTemplate;
    // Swaps the two blocks by way of XX. Without that step the first replacement would leave two
    // buyers' blocks, and the second would turn both into sellers' blocks.
    outOfOrder.replace("SellerStart sellers SellerEnd", "XX").replace("BuyerStart buyers here BuyerEnd",
                                                                       "SellerStart sellers SellerEnd");
    outOfOrder.replace("XX", "BuyerStart buyers here BuyerEnd");
    const Case cases[] = {
        {"no SellerEnd", QString(kAddTemplate).replace("SellerEnd", "Sellerend"), "SellerEnd"},
        {"no Seller2Start", QString(kAddTemplate).replace("Seller2Start", ""), "Seller2Start"},
        {"end before start", QString(kAddTemplate).replace("B2 Buyer2Start x Buyer2End", "B2 Buyer2End x Buyer2Start"),
         "Buyer2End"},
        {"sellers before buyers", outOfOrder, "SellerStart"},
        {"single name inside the legal block",
         QString(kAddTemplate).replace("legal LegalEnd", "Seller1Start Seller1End LegalEnd")
             .replace("S1 Seller1Start x Seller1End", "S1"),
         "Seller1Start"},
        {"empty template", QString(), "BuyerStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString missing;
        EXPECT_EQ(addendumfile::fill(c.templateText, fullValues(), &missing), std::nullopt);
        EXPECT_EQ(missing, c.missing);
    }
}

// The padding puts the first marker past position 40000 and the long name pushes the output past
// 80000, both beyond the 32767 that a signed 16-bit position can hold. The end of the text shows
// that the later blocks were still filled, and the length shows that nothing was cut in between.
TEST(AddendumFill, LongTemplatesAndNamesHaveNoPositionLimit) {
    const QString padding(40000, QLatin1Char('x'));
    Values values = fullValues();
    values.buyerName = QString(40000, QLatin1Char('b'));
    const std::optional<QString> text =
        addendumfile::fill(QString(kAddTemplate).replace("Buyers: ", "Buyers: " + padding), values);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->endsWith("Legal: Lot 5.\\par B1 Ann|B2 Bob|S1 Sam|S2 Sue.}"));
    EXPECT_EQ(text->size(), filled(values.buyerName, "Sam Seller", "Lot 5", "B1 Ann|B2 Bob|S1 Sam|S2 Sue").size() +
                                padding.size());
}

// Whoever edits addend.rtf has to keep each marker in one piece in the raw RTF. A word processor
// may put formatting codes inside a word, and a marker split that way would not be found, though
// it still looks right on screen.
TEST(AddendumFill, ShippedTemplateHoldsTheMarkersInOrder) {
    const QString shipped = cp1252::decode(readBytes(QStringLiteral(SYSTEM_SOURCE_DIR "/addend.rtf")));
    ASSERT_TRUE(rtf::isRtf(shipped));
    qsizetype at = 0;
    for (const char* marker : {"BuyerStart", "BuyerEnd", "SellerStart", "SellerEnd", "LegalStart", "LegalEnd",
                               "Buyer1Start", "Buyer1End", "Buyer2Start", "Buyer2End", "Seller1Start", "Seller1End",
                               "Seller2Start", "Seller2End"}) {
        const qsizetype found = shipped.indexOf(QLatin1String(marker), at);
        EXPECT_GT(found, -1) << marker;
        // After a miss the search position stays where it was, so one missing marker does not make
        // the ones after it fail too.
        if (found >= 0) at = found;
    }
    const std::optional<QString> text = addendumfile::fill(shipped, fullValues());
    ASSERT_TRUE(text);
    QTextDocument document;
    rtf::toDocument(*text, document);
    const QString plain = document.toPlainText();
    for (const char* value : {"Ann Buyer", "Sam Seller", "Lot 5", "Sue"})
        EXPECT_TRUE(plain.contains(QLatin1String(value))) << value;
    // No marker may be left in the visible text. This also means the shipped wording itself cannot
    // use the word "Start" with a capital.
    EXPECT_FALSE(plain.contains(QLatin1String("Start"))) << plain.toStdString();
}

// A saved transaction (without the addendum's records, as older files are)
// open in a hub of its own, the template in its program folder.
class AddendumFileTest : public UiTest {
protected:
    // The order matters: the template and the default file must be in the program folder before
    // the hub is pointed at it, and the transaction must be written before it is opened. The
    // recorded calls are cleared last, so a test counts just the boxes it causes itself.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const QString system = dir.path() + "/system";
        ASSERT_TRUE(QDir().mkpath(system));
        writeBytes(system + "/addend.rtf", cp1252::encode(kAddTemplate));
        const QString defaults = QStringLiteral(SYSTEM_SOURCE_DIR "/frmOle.unt");
        // A source tree without the default file still gets through SetUp, which lets a golden run
        // of the last test of this fixture write the first one.
        if (QFile::exists(defaults)) {
            ASSERT_TRUE(QFile::copy(defaults, system + "/frmOle.unt"));
        }
        hub.setProgDir(system);
        hub.setMyAppTitle(QStringLiteral("Corvane Brindle"));
        transaction = dir.path() + "/Smith Deal.hud";
        // The version record and a deed holding the shared names.
        const auto record = [](const QString& type, const QString& name, const QString& index,
                               const QString& value) {
            // A record is type, name, index and value, each followed by U+00A4, and then CR LF.
            // The separators mark where a value ends, not the line ends: the legal text below
            // holds a CR LF of its own.
            const QChar sep(0x00A4);
            return cp1252::encode(type + sep + name + sep + index + sep + value + sep) + "\r\n";
        };
        // The deed has no seller fields and the file has neither an MRtf nor a MoleFile record.
        // Documents made through the dialog therefore have blanks for the sellers, and the link
        // records seen later must come from a save.
        writeBytes(transaction, record("filedata", "Version", "", VersionLiteralText()) +
                                    record("formname", "Deed", VersionLiteralText(), "frmDeed") +
                                    record("frmDeed", "txtCOMBuyerName", "", "Ann Buyer") +
                                    record("frmDeed", "txtCOMBuyer1", "", "Ann") +
                                    record("frmDeed", "txtCOMLegal", "", "Lot {5}\r\nBlock 7"));
        // MyOpener takes its arguments by name and reports through cancel, which starts as true so
        // that a call that did nothing would fail the check below. A copy of the path is passed so
        // that transaction keeps its value.
        QString file = transaction;
        bool cancel = true;
        hub.MyOpener(file, cancel);
        ASSERT_FALSE(cancel);
        hub.setOpenFile(transaction);
        hub.setPubActiveForm(&form);
        scriptedUi().clear();
    }
    // Every hub binds the windows made by name to itself: they work with the
    // program's hub again.
    void TearDown() override {
        // The fixture's hub is destroyed after this function. Without these two calls, windows
        // made by name in later tests would still be bound to a hub that no longer exists.
        FormSubs& program = MyFormSubs();
        printwindows::install(program);
        texttools::install(program);
    }
    static QString VersionLiteralText() {
        return QStringLiteral("2.01 FAR/BAR Corvane Software transaction data format.");
    }
    // The transaction's path without .hud. The generator puts the extension straight after it, so
    // Smith Deal.hud leads to Smith Deal.doc in the same folder.
    QString base() { return hub.FilePathNameWithoutExtension(transaction); }
    bool generate(const QString& extension = QStringLiteral(".doc"), const Values& values = fullValues()) {
        return GenerateAddendumFile(hub, &form, base(), extension, values);
    }
    // The document as it is written: the filled template and CR LF.
    static QByteArray document(const Values& values = fullValues()) {
        // The fill result is used without a test, which holds as long as kAddTemplate has all its
        // markers in order.
        return cp1252::encode(*addendumfile::fill(kAddTemplate, values) + "\r\n");
    }
    QStringList boxTitles() const {
        QStringList titles;
        for (const UiCall& c : scriptedUi().boxes()) titles << c.title;
        return titles;
    }

    // Declared first and so destroyed last: the folder is still there while the hub and the form
    // go away.
    QTemporaryDir dir;
    QString transaction;
    FormSubs hub;
    ToolForm form{QStringLiteral("frmDeed")};
};

// No document exists yet, so nothing is asked. The link is checked in three places: in the hub's
// memory, in the bytes of the transaction file, and in a second hub that can know it only from
// that file.
TEST_F(AddendumFileTest, FirstGenerationWritesBesideTheTransactionAndTheLinkSurvivesReopening) {
    ASSERT_TRUE(generate());
    const QString path = dir.path() + "/Smith Deal.doc";
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTitles().join('|').toStdString();
    EXPECT_EQ(readBytes(path), document());
    EXPECT_EQ(hub.MyAddendumFile(), path);
    EXPECT_EQ(hub.MyAddendumOleSaved(), "False");

    // The file lacked the records; the save added them.
    const QByteArray saved = readBytes(transaction);
    EXPECT_TRUE(saved.contains(cp1252::encode("filedata\u00a4MRtf\u00a4\u00a4" + path + "\u00a4")));
    EXPECT_TRUE(saved.contains(cp1252::encode("filedata\u00a4MoleFile\u00a4\u00a4False\u00a4")));
    FormSubs reopened;
    QString file = transaction;
    bool cancel = true;
    reopened.MyOpener(file, cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(reopened.MyAddendumFile(), path);
    EXPECT_EQ(reopened.MyAddendumOleSaved(), "False");
}

// The document and the "True" flag are changed by hand first, because a generation that went ahead
// would write the template text over the one and set the other back to "False". Exactly one box is
// expected, so Cancel on the question is the end of it.
TEST_F(AddendumFileTest, CancelledQuestionLeavesTheDocumentAndTheLink) {
    ASSERT_TRUE(generate());
    const QString path = hub.MyAddendumFile();
    writeBytes(path, "edited in the word processor");
    hub.setMyAddendumOleSaved(QStringLiteral("True"));
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbCancel);
    EXPECT_FALSE(generate());
    EXPECT_EQ(boxTitles(), QStringList{"An Addendum File Already Exists"});
    EXPECT_TRUE(scriptedUi().boxes().front().prompt.contains(path + " ALREADY EXISTS! "));
    EXPECT_EQ(readBytes(path), "edited in the word processor");
    EXPECT_EQ(hub.MyAddendumFile(), path);
    EXPECT_EQ(hub.MyAddendumOleSaved(), "True");
}

TEST_F(AddendumFileTest, SaveAsNamesAreCheckedUntilOneIsAcceptedOrTheUserCancels) {
    struct Case {
        const char* extension;
        QStringList answers;   // names picked in turn; an empty one cancels
        bool backDoor;
        QString written;       // the file name written, or none
        QStringList messages;  // the titles of the boxes after the question
    };
    const QString naming = QStringLiteral("File naming error");
    // A name must have the chosen extension, in either case, so x.DOC passes for .doc and x.rtf
    // does not. The part before the first dot must not be "untitled" in any case:
    // Untitled.final.doc is refused, untitled2.doc is accepted, and the back door lifts this rule.
    // A refused name shows its box and asks again, so a row has to end with an accepted name or an
    // empty one.
    const Case cases[] = {
        {".doc", {"x.DOC"}, false, "x.DOC", {}},
        {".doc", {"x.rtf", ""}, false, {}, {naming}},
        {".doc", {"x.rtf", "y.doc"}, false, "y.doc", {naming}},
        {".doc", {"untitled.doc", ""}, false, {}, {applicationTitle()}},
        {".doc", {"untitled.doc"}, true, "untitled.doc", {}},
        {".doc", {"untitled2.doc"}, false, "untitled2.doc", {}},
        {".doc", {"Untitled.final.doc", ""}, false, {}, {applicationTitle()}},
        {".docx", {"x.docx"}, false, "x.docx", {}},
        {".doc", {""}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.join(',').toStdString() + " for " + c.extension);
        QTemporaryDir picked;
        const QString existing = base() + c.extension;
        // A document already beside the transaction is what brings up the question, and the OK
        // queued below leads on to the Save As dialog. The link is set afresh for each row, since
        // an earlier row may have changed it.
        writeBytes(existing, "earlier");
        hub.setMyAddendumFile(QStringLiteral("/earlier/link.doc"));
        hub.setMyBackDoor(c.backDoor);
        scriptedUi().clear();
        scriptedUi().queueMsgBox(vbOK);
        for (const QString& name : c.answers)
            scriptedUi().queueSaveFile({!name.isEmpty(), name.isEmpty() ? QString() : picked.path() + '/' + name});

        const bool ok = generate(QString::fromLatin1(c.extension));

        EXPECT_EQ(ok, !c.written.isEmpty());
        const QStringList titles = boxTitles();
        // The first box is the question itself, so the refusals start at the second.
        EXPECT_EQ(titles.mid(1), c.messages);
        // The folder is new for each row, so its listing is exactly what this row wrote. A refused
        // x.rtf must leave no file behind.
        const QStringList files = QDir(picked.path()).entryList(QDir::Files);
        EXPECT_EQ(files, c.written.isEmpty() ? QStringList{} : QStringList{c.written});
        // Choosing another name leaves the earlier document as it was, also when the new one is
        // written.
        EXPECT_EQ(readBytes(existing), "earlier");
        if (c.written.isEmpty()) {
            EXPECT_EQ(hub.MyAddendumFile(), "/earlier/link.doc");
        } else {
            EXPECT_EQ(readBytes(picked.path() + '/' + c.written), document());
            EXPECT_EQ(hub.MyAddendumFile(), picked.path() + '/' + c.written);
        }
        QFile::remove(existing);
    }
    hub.setMyBackDoor(false);
}

TEST_F(AddendumFileTest, SaveAsDialogIsSetUpForTheAddendumType) {
    writeBytes(base() + ".rtf", "earlier");
    scriptedUi().queueMsgBox(vbOK);
    // No file name is queued, and the dialog then counts as cancelled. The request is recorded all
    // the same, which is what this test reads.
    EXPECT_FALSE(generate(".rtf"));
    UiCall dialog;
    for (const UiCall& call : scriptedUi().calls())
        if (call.kind == "saveFile") dialog = call;
    EXPECT_EQ(dialog.fileRequest.title, "ADDENDUM FILE Save As");
    // The dialog starts at the path of the document that already exists, so accepting the
    // suggestion means replacing it.
    EXPECT_EQ(dialog.fileRequest.fileName, base() + ".rtf");
    EXPECT_EQ(dialog.fileRequest.filter, "Addendum (*.rtf)|*.rtf");
    EXPECT_EQ(dialog.fileRequest.defaultExt, ".rtf");
    EXPECT_EQ(dialog.fileRequest.flags, 2054);
}

// A failure has to be found before anything is written. The folder's listing, the transaction's
// bytes and the link are taken or set before the call and must be the same after it.
TEST_F(AddendumFileTest, FailuresWriteNothingAndKeepTheLink) {
    struct Case {
        const char* name;
        QByteArray templateBytes;
        QString extension;
    };
    // The extension is joined to the path as it stands: after "Smith Deal", "/../escaped.doc"
    // would lead to escaped.doc in the transaction's folder. The backslash form is refused on
    // Linux too, where it would be an ordinary part of a file name.
    const Case cases[] = {
        {"marker missing", cp1252::encode(QString(kAddTemplate).replace("LegalEnd", "")), ".doc"},
        {"extension naming a folder", cp1252::encode(kAddTemplate), "/../escaped.doc"},
        {"extension naming a folder (Windows)", cp1252::encode(kAddTemplate), "\\..\\escaped.doc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each row, as the first one leaves a template without LegalEnd in the program
        // folder.
        writeBytes(hub.ProgDir() + "/addend.rtf", c.templateBytes);
        hub.setMyAddendumFile(QStringLiteral("/earlier/link.doc"));
        const QByteArray before = readBytes(transaction);
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files);
        scriptedUi().clear();

        EXPECT_FALSE(generate(c.extension));

        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes().front().title, "Error");
        EXPECT_TRUE(scriptedUi().boxes().front().prompt.startsWith("The program was unable to process your custom "
                                                                  "addendum. \r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), entries);
        EXPECT_FALSE(QFile::exists(dir.path() + "/escaped.doc"));
        EXPECT_EQ(readBytes(transaction), before);
        EXPECT_EQ(hub.MyAddendumFile(), "/earlier/link.doc");
    }
}

TEST_F(AddendumFileTest, LoadSelectsTheStoredTypeAndShowsTheExistingDocument) {
    struct Case {
        const char* stored;   // nullptr: none stored
        const char* checked;  // the option selected, or none
    };
    // The row without a stored value has to be first, because nothing here removes the setting
    // once a later row has saved one. The stored text is returned unchanged and compared with
    // case, so .DOC and .docx are kept but select no option.
    const Case cases[] = {{nullptr, "optDoc"}, {".wpd", "optWpd"}, {".rtf", "optRtf"}, {".docx", nullptr},
                          {".DOC", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored) SaveSetting(hub.MyAppTitle(), "Preferences", "AddendumExtension", c.stored);
        frmOle dialog(hub);
        EXPECT_EQ(dialog.AddendumExtension(), c.stored ? c.stored : ".doc");
        for (const char* option : {"optDoc", "optWpd", "optRtf"}) {
            const auto* button = dialog.findChild<QRadioButton*>(option);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isChecked(), c.checked && QByteArray(option) == c.checked) << option;
        }
    }
    // This path does not exist on disk. The Edit button goes by the recorded link alone, and a
    // missing file is dealt with when the button is pressed. Save stays off until a change in the
    // word processor is noticed.
    hub.setMyAddendumFile(QStringLiteral("/deals/Smith Deal.doc"));
    frmOle dialog(hub);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblExistingName")->text(), "Existing Addendum File: /deals/Smith Deal.doc");
    EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdEditInWp")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdSaveWp")->isEnabled());
}

// Tools > Generate or Edit Addendum on a saved transaction: the registered
// dialog, the type chosen, Generate Now.
TEST_F(AddendumFileTest, ToolsGenerateMakesTheDialogAndGenerateNowWritesBesideTheTransaction) {
    SaveSetting(hub.MyAppTitle(), "Preferences", "AddendumExtension", ".wpd");
    texttools::install(hub);
    const int shown = showScripted<frmOle>([&] { hub.ClickMenuToolsGenerate(&form); }, [&](frmOle& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Generate or Edit Addendum");
        // The form's size is in twips, 15 to a pixel at 96 dpi: 7440 / 15 = 496 wide and 5595 / 15
        // = 373 high.
        EXPECT_EQ(dialog.size(), QSize(7440 / 15, 5595 / 15));
        EXPECT_EQ(dialog.findChild<QLabel*>("lblExistingName")->text(), "Existing Addendum File: None");
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdEditInWp")->isEnabled());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("optWpd")->isChecked());
        dialog.findChild<QRadioButton*>("optRtf")->click();
        // The type is kept only once a document is made.
        EXPECT_EQ(GetSetting(hub.MyAppTitle(), "Preferences", "AddendumExtension"), ".wpd");
        // Not opened in the word processor here.
        scriptedUi().queueMsgBox(vbCancel);
        // The Cancel queued above answers the information box. It stops the opening and not the
        // generation: the file is written, the label shows it and Edit is turned on.
        dialog.findChild<QPushButton*>("OKButton")->click();
        const QString path = dir.path() + "/Smith Deal.rtf";
        EXPECT_EQ(dialog.findChild<QLabel*>("lblExistingName")->text(), "Existing Addendum File: " + path);
        EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdEditInWp")->isEnabled());
    });
    EXPECT_EQ(shown, 1);
    // Only the information on editing it.
    EXPECT_EQ(boxTitles(), QStringList{"Addendum information . . ."});

    const QString path = dir.path() + "/Smith Deal.rtf";
    Values values;
    values.buyerName = QStringLiteral("Ann Buyer");
    values.buyer1 = QStringLiteral("Ann");
    // The transaction holds this text with CR LF. Either form becomes one \line in the document,
    // so the bytes compare equal. The seller values stay empty, as the deed has no such fields.
    values.legal = QStringLiteral("Lot {5}\nBlock 7");
    EXPECT_EQ(readBytes(path), document(values));
    EXPECT_TRUE(readBytes(path).contains("Legal: Lot \\{5\\}\\line Block 7.")) << readBytes(path).toStdString();
    EXPECT_EQ(GetSetting(hub.MyAppTitle(), "Preferences", "AddendumExtension"), ".rtf");
    const QByteArray saved = readBytes(transaction);
    EXPECT_TRUE(saved.contains(cp1252::encode("filedata\u00a4MRtf\u00a4\u00a4" + path + "\u00a4")));
    EXPECT_TRUE(saved.contains(cp1252::encode("filedata\u00a4MoleFile\u00a4\u00a4False\u00a4")));
}

// The shipped default file holds every stored field of the dialog empty and
// the three options off (BRINDLE_UPDATE_GOLDEN=1 rewrites it).
TEST_F(AddendumFileTest, ShippedDefaultFileIsTheOneTheDialogMakes) {
    QTemporaryDir out;
    FormSubs empty;
    // The program folder is an empty one, so the dialog cannot load an existing frmOle.unt and the
    // file is made from the dialog alone.
    empty.setProgDir(out.path());
    empty.setMyAppTitle(QStringLiteral("Corvane Brindle"));
    frmOle dialog(empty);
    for (const char* name : {"optDoc", "optWpd", "optRtf"}) {
        auto* option = dialog.findChild<QRadioButton*>(name);
        // Qt does not let the checked button of an exclusive group be unchecked, so
        // setChecked(false) would be ignored for the option the dialog selected when it loaded.
        option->setAutoExclusive(false);
        option->setChecked(false);
    }
    empty.CreateFormUntitledFile(&dialog, out.path());
    const QByteArray own = files::readAll(out.filePath(QStringLiteral("frmOle.unt")));
    const QString shipped = QStringLiteral(SYSTEM_SOURCE_DIR "/frmOle.unt");
    // In an updating run the shipped file is written before it is read for the comparison, so such
    // a run replaces the file and passes.
    if (updatingGoldens()) files::writeAllAtomic(shipped, own);
    EXPECT_EQ(own, readBytes(shipped));
    for (const char* field : {"txtCOMBuyerName", "txtCOMSeller2", "Text1"})
        EXPECT_TRUE(own.contains(QByteArray("frmOle\xa4") + field + "\xa4\xa4\xa4")) << field;
    // The literal is split before False because F is a hexadecimal digit and would otherwise be
    // read as part of the \xa4 escape.
    for (const char* option : {"optDoc", "optWpd", "optRtf"})
        EXPECT_TRUE(own.contains(QByteArray("frmOle\xa4") + option + "\xa4\xa4" "False\xa4")) << option;
}

// The addendum edited in the word processor from the dialog. No word
// processor is on PATH unless a test puts one there, so the desktop opens
// the document (recorded by the scripted services).
class AddendumEditTest : public AddendumFileTest {
protected:
    static QPushButton* button(frmOle& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }
    // The documents the desktop was asked to open.
    static QStringList opened() {
        QStringList documents;
        for (const UiCall& c : scriptedUi().calls())
            if (c.kind == "openDesktop") documents << c.kind + ":" + c.prompt;
        return documents;
    }
    // An editor's save: a new file renamed over the document, as LibreOffice
    // does, its lock file beside it; waited for as the dialog notices it.
    static void editorSaves(frmOle& dialog, const QString& path, const QByteArray& bytes) {
        // The spy is set up before the file is touched, so that the signal cannot come too early
        // to be seen. ASSERT leaves just this helper, not the test that called it, so a failure
        // here is followed by that test's own checks.
        auto* document = dialog.findChild<ExternalDocument*>();
        ASSERT_NE(document, nullptr);
        QSignalSpy updated(document, &ExternalDocument::Updated);
        const QString aside = QFileInfo(path).absolutePath() + "/lu98765.tmp";
        writeBytes(aside, bytes);
        // QFile::rename does not replace an existing file, so the document is removed first. For a
        // moment it is absent, and the dialog's watch on it has to outlast that.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(aside, path));
        ASSERT_TRUE(updated.wait(10000));
    }
    // Writes .~lock.Smith Deal.doc# beside the document and asks for a check at once. The tests
    // can then say "no change" without waiting for a signal that should not come.
    static void editorLocks(frmOle& dialog, const QString& path) {
        const QFileInfo info(path);
        writeBytes(info.absolutePath() + "/.~lock." + info.fileName() + "#", ",user,host,14.12.2026 10:00,user;");
        dialog.findChild<ExternalDocument*>()->checkForChange();
    }
    // The "filedata" value stored in the transaction file.
    QString stored(const QString& name) const {
        const QString text = cp1252::decode(readBytes(transaction));
        const QString head = "filedata\u00a4" + name + "\u00a4\u00a4";
        const qsizetype at = text.indexOf(head);
        if (at < 0) return QStringLiteral("<none>");
        const qsizetype from = at + head.size();
        return text.mid(from, text.indexOf(QChar(0x00a4), from) - from);
    }
    QString addendum() const { return dir.path() + "/Smith Deal.doc"; }

    ProgramsOnPath programs;
};

// The document is written and linked in all three rows; the answer and the desktop decide just
// whether it is opened. If nothing opens it, a second box with error 429 follows, whose text must
// not speak of OLE.
TEST_F(AddendumEditTest, GenerateNowOpensTheDocumentOnceTheUserHasReadHowToSaveIt) {
    struct Case {
        const char* name;
        int answer;          // to the information box
        bool opens;          // the desktop could open it
        QStringList opened;  // what was opened
        QStringList titles;  // every box shown
    };
    const QString info = QStringLiteral("Addendum information . . .");
    const Case cases[] = {
        {"OK", vbOK, true, {"openDesktop:" + addendum()}, {info}},
        {"Cancel", vbCancel, true, {}, {info}},
        {"OK, nothing opens it", vbOK, false, {"openDesktop:" + addendum()}, {info, "Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the file gone no question about an existing one comes up, so the queued answer goes
        // to the information box.
        QFile::remove(addendum());
        scriptedUi().clear();
        scriptedUi().setShellResult(c.opens);
        scriptedUi().queueMsgBox(c.answer);
        frmOle dialog(hub);
        // Changes noticed before: Cancel and a failure turn Save off.
        dialog.OLE1_Updated();
        button(dialog, "OKButton")->click();
        EXPECT_EQ(boxTitles(), c.titles);
        EXPECT_EQ(opened(), c.opened);
        EXPECT_EQ(hub.MyAddendumFile(), addendum());
        EXPECT_EQ(readBytes(addendum()), document(Values{"Ann Buyer", {}, "Lot {5}\nBlock 7", "Ann", {}, {}, {}}));
        EXPECT_FALSE(dialog.WordProcessorChanged());
        // OLE1_Updated turned Save on before the click. A document that opens leaves the button as
        // it was, while Cancel or a failed opening turns it off. The changed flag is cleared in
        // all three rows.
        EXPECT_EQ(button(dialog, "cmdSaveWp")->isEnabled(), c.answer == vbOK && c.opens);
        const QList<UiCall> boxes = scriptedUi().boxes();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes[0].style, vbInformation | vbOKCancel);
        EXPECT_TRUE(boxes[0].prompt.contains("save it from your word processor under the same name"));
        if (boxes.size() > 1) {
            EXPECT_TRUE(boxes[1].prompt.startsWith("The program was unable to process your custom addendum. This "
                                                   "function depends on"));
            EXPECT_TRUE(boxes[1].prompt.endsWith(" Error Number: 429 Line: 6")) << boxes[1].prompt.toStdString();
            EXPECT_FALSE(boxes[1].prompt.contains("OLE"));
        }
    }
}

// No word processor and no program for .doc files: the desktop's opener
// fails after the dialog went on, and the user is told which document it
// was and what is missing.
TEST_F(AddendumEditTest, GenerateNowWithoutAWordProcessorSaysSo) {
    programs.installRecorder(QStringLiteral("xdg-open"), 3);
    QFile::remove(addendum());
    scriptedUi().clear();
    scriptedUi().setUseDesktop(true);
    scriptedUi().queueMsgBox(vbOK);
    frmOle dialog(hub);
    button(dialog, "OKButton")->click();
    // The click returns before the opener has failed, so the second box exists only once the
    // pending launches are finished. Counting earlier could find just the information box.
    desktop::waitForPending();
    EXPECT_EQ(opened(), QStringList{"openDesktop:" + addendum()});
    const QList<UiCall> boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2) << boxTitles().join('|').toStdString();
    EXPECT_TRUE(boxes[1].prompt.startsWith("No word processor is set to open DOC files.")) << boxes[1].prompt.toStdString();
    EXPECT_TRUE(boxes[1].prompt.contains(addendum()));
    scriptedUi().setUseDesktop(false);
}

TEST_F(AddendumEditTest, EditOpensTheDocumentWhereverTheTransactionNowIs) {
    const QString noAddendum = QStringLiteral("No addendum for this file has been generated.");
    struct Case {
        const char* name;
        QString recorded;     // MyAddendumFile
        const char* oleSaved; // MyAddendumOleSaved
        QStringList opened;
        QString message;      // the start of the one box shown, if any
        QString afterwards;   // MyAddendumFile afterwards
    };
    // The recorded path is used if the file is there. Otherwise its bare name, cut at slashes or
    // backslashes, is looked for beside the transaction: C:\Deals\Smith Deal.doc leads to Smith
    // Deal.doc there, and the link is corrected. Jones Deal.doc is in neither place, so its link
    // stays as it was. A "True" flag stops the opening even though the file exists.
    const Case cases[] = {
        {"none generated", {}, "", {}, noAddendum, {}},
        {"where it was made", addendum(), "False", {"openDesktop:" + addendum()}, {}, addendum()},
        // Made on Windows, or moved here with the transaction: found by name.
        {"moved, Windows path", "C:\\Deals\\Smith Deal.doc", "False", {"openDesktop:" + addendum()}, {}, addendum()},
        {"moved", "/old/deals/Smith Deal.doc", "False", {"openDesktop:" + addendum()}, {}, addendum()},
        {"saved by the Windows container", addendum(), "True", {},
         "This addendum file was saved by the Windows version of this program", addendum()},
        {"nowhere", "/old/deals/Jones Deal.doc", "False", {},
         "The program was unable to process your custom addendum.\r\n\r\nClick on Generate", "/old/deals/Jones Deal.doc"},
    };
    writeBytes(addendum(), "edited before");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.setMyAddendumFile(c.recorded);
        hub.setMyAddendumOleSaved(QString::fromLatin1(c.oleSaved));
        frmOle dialog(hub);
        // Cleared after the dialog is made, so that the counts below belong to the Edit button
        // alone.
        scriptedUi().clear();
        dialog.cmdEditInWp_Click();
        EXPECT_EQ(opened(), c.opened);
        const QList<UiCall> boxes = scriptedUi().boxes();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty()) << boxTitles().join('|').toStdString();
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].prompt.startsWith(c.message)) << boxes[0].prompt.toStdString();
            EXPECT_EQ(boxes[0].style, vbExclamation);
        }
        if (c.message == noAddendum) {
            EXPECT_EQ(boxes[0].title, "Addendum information . . .");
        }
        if (c.recorded == "/old/deals/Jones Deal.doc") {
            EXPECT_TRUE(boxes[0].prompt.endsWith(" Error Number: 53 Line 4")) << boxes[0].prompt.toStdString();
        }
        EXPECT_EQ(hub.MyAddendumFile(), c.afterwards);
        // Edit hands the document over without writing to it, whichever way the row ends.
        EXPECT_EQ(readBytes(addendum()), "edited before");
    }
    // The corrected path is stored by the next save.
    hub.setMyAddendumFile(QStringLiteral("C:\\Deals\\Smith Deal.doc"));
    hub.setMyAddendumOleSaved(QStringLiteral("False"));
    // recordLink stores the path exactly as given, even one that cannot exist on this system,
    // which gives the file an outdated link to start from.
    ASSERT_TRUE(addendumfile::recordLink(hub, &form, hub.MyAddendumFile()));
    EXPECT_EQ(stored("MRtf"), "C:\\Deals\\Smith Deal.doc");
    frmOle dialog(hub);
    dialog.cmdEditInWp_Click();
    bool saved = false;
    // Edit corrected the link in the hub only. The transaction on disk still has the Windows path
    // until this save writes the new one.
    hub.MySaveFromCol(&form, saved);
    ASSERT_TRUE(saved);
    EXPECT_EQ(stored("MRtf"), addendum());
}

// Generated, edited and saved in the word processor, recorded; the
// program never writes the edited document.
TEST_F(AddendumEditTest, SavesInTheWordProcessorAreNoticedAndRecorded) {
    scriptedUi().queueMsgBox(vbOK);
    frmOle dialog(hub);
    button(dialog, "OKButton")->click();
    ASSERT_EQ(hub.MyAddendumFile(), addendum());
    QPushButton* save = button(dialog, "cmdSaveWp");
    EXPECT_FALSE(save->isEnabled());

    // Opening it puts a lock file beside it: no change.
    editorLocks(dialog, addendum());
    // The document is open but unchanged. The lock file appears in the watched folder, so a watch
    // that took any activity there for a save would turn the button on here.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(dialog.WordProcessorChanged());

    editorSaves(dialog, addendum(), "{\\rtf1 as the editor saved it}");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(dialog.WordProcessorChanged());

    // Recorded with the transaction (as the Windows container's state would
    // have said "True"), the document left as the editor saved it.
    hub.setMyAddendumOleSaved(QStringLiteral("True"));
    scriptedUi().clear();
    // Recording saves the transaction with the link and sets the flag from "True" to "False". It
    // must leave the document alone, since writing the template text again would lose the user's
    // edits.
    save->click();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << boxTitles().join('|').toStdString();
    EXPECT_EQ(readBytes(addendum()), "{\\rtf1 as the editor saved it}");
    EXPECT_EQ(stored("MRtf"), addendum());
    EXPECT_EQ(stored("MoleFile"), "False");
    EXPECT_EQ(hub.MyAddendumOleSaved(), "False");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(dialog.WordProcessorChanged());
    // A late signal of the save already recorded changes nothing.
    dialog.findChild<ExternalDocument*>()->checkForChange();
    // Recording also takes the file's present state as known, so another check finds nothing new.
    // Otherwise Save would come on again without a new edit.
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(AddendumEditTest, ClosingWithUnrecordedChangesAsksFirst) {
    struct Case {
        int answer;
        bool closes;
        bool records;
    };
    // Cancel keeps the dialog open, No closes it and leaves the old path in the transaction, Yes
    // stores the path where the document was found and then closes.
    const Case cases[] = {{vbCancel, false, false}, {vbNo, true, false}, {vbYes, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Moved here with the transaction: the stored path is the old one
        // until the change is recorded.
        writeBytes(addendum(), "{\\rtf1 made on Windows}");
        ASSERT_TRUE(addendumfile::recordLink(hub, &form, QStringLiteral("C:\\Deals\\Smith Deal.doc")));
        frmOle dialog(hub);
        QSignalSpy finished(&dialog, &QDialog::finished);
        // Edit has to come before the save below: it finds the copy beside the transaction and
        // makes the dialog watch it. Without it the helper would wait for a signal in vain.
        dialog.cmdEditInWp_Click();
        editorSaves(dialog, addendum(), "{\\rtf1 edited here}");
        scriptedUi().clear();
        scriptedUi().queueMsgBox(c.answer);

        dialog.reject();

        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Save Changes?");
        EXPECT_EQ(scriptedUi().boxes()[0].style, vbInformation | vbYesNoCancel);
        // The question names the file that was really edited, not the Windows path still stored in
        // the transaction.
        EXPECT_EQ(scriptedUi().boxes()[0].prompt,
                  "Save changes you made in your word processor to: " + addendum() + " ?");
        EXPECT_EQ(finished.size(), c.closes ? 1 : 0);
        EXPECT_EQ(stored("MRtf"), c.records ? addendum() : "C:\\Deals\\Smith Deal.doc");
        EXPECT_EQ(readBytes(addendum()), "{\\rtf1 edited here}");
    }
}

// Tools > Generate or Edit Addendum with LibreOffice installed: Writer opens
// the new document; its save there is recorded before the dialog closes.
TEST_F(AddendumEditTest, ToolsGenerateOpensWriterAndRecordsItsSave) {
    // With soffice on PATH the document goes to Writer directly and the desktop is not asked.
    programs.installRecorder(QStringLiteral("soffice"));
    texttools::install(hub);
    const int shown = showScripted<frmOle>([&] { hub.ClickMenuToolsGenerate(&form); }, [&](frmOle& dialog) {
        scriptedUi().queueMsgBox(vbOK);
        button(dialog, "OKButton")->click();
        editorSaves(dialog, addendum(), "{\\rtf1 signed and dated}");
        // Records the edit before the dialog is closed. Nothing is then outstanding, so
        // CancelButton closes it without the "Save Changes?" question.
        button(dialog, "cmdSaveWp")->click();
        QSignalSpy finished(&dialog, &QDialog::finished);
        button(dialog, "CancelButton")->click();
        EXPECT_EQ(finished.size(), 1);
    });
    EXPECT_EQ(shown, 1);
    // The information box and the start of Writer are the only calls. A third would mean a
    // question on closing, an error or a second opening.
    ASSERT_EQ(scriptedUi().calls().size(), 2);
    EXPECT_EQ(scriptedUi().calls()[0].title, "Addendum information . . .");
    EXPECT_EQ(scriptedUi().calls()[1].kind, "startProgram");
    EXPECT_EQ(scriptedUi().calls()[1].prompt, programs.folder() + "/soffice");
    // The document is passed as one argument of its own, so the blank in "Smith Deal.doc" needs no
    // quoting.
    EXPECT_EQ(scriptedUi().calls()[1].arguments, (QStringList{"--writer", addendum()}));
    EXPECT_EQ(readBytes(addendum()), "{\\rtf1 signed and dated}");
    EXPECT_EQ(stored("MRtf"), addendum());
    EXPECT_EQ(stored("MoleFile"), "False");
}

}  // namespace
}  // namespace brindle::test
