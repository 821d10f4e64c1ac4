// Paragraph fields on a print control, printed-line records and the value
// of a text field as the markup prints it.
#include "PrintFixture.h"

#include "host/forms/TabbedFormsGeometry.h"
#include "host/print/clsPrint.h"
#include "host/markup/NewLine.h"
#include "platform/core/Currency.h"

#include <QWidget>

namespace brindle {
namespace {

// A paragraph field on its container: capacity in its Tag.
class ParagraphField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(int SelStart MEMBER selStart)
    Q_PROPERTY(QString Tag MEMBER tag)
public:
    using QWidget::QWidget;
    // FormatParagraph gets the field as a plain QObject, so these members reach it through the
    // property names declared above.
    QString text;
    int selStart = 0;
    // Three lines and a "p" worth 50 twips: at a line height of 200 the room is 3 * 200 + 50 = 650
    // twips.
    QString tag = QStringLiteral("3p");
};

// One with a first-line indent.
class IndentedField : public ParagraphField {
    Q_OBJECT
    Q_PROPERTY(double IndentFirst MEMBER indentFirst)
public:
    using ParagraphField::ParagraphField;
    double indentFirst = 0;
};

// One whose caret cannot be read.
class NoCaretField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(QString Tag MEMBER tag)
public:
    using QWidget::QWidget;
    QString text = QStringLiteral("one line");
    QString tag = QStringLiteral("3p");
};

Currency twips(const char* text) { return Currency::parse(QString::fromUtf8(text)); }

// The container gives the field's place its scale: printing takes the left edge as a share of the
// container's width, so a change to this geometry moves the expected positions as well.
class ParagraphFields : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        tabgeo::set(&container, tabgeo::Edge::Width, 12000);
        tabgeo::set(&container, tabgeo::Edge::Height, 16000);
        tabgeo::set(field, tabgeo::Edge::Left, 1000);
        tabgeo::set(field, tabgeo::Edge::Top, 2000);
        // Paper 5 leaves the line height as given. On paper 1 it is rescaled, and sums such as 3 *
        // 200 would no longer hold.
        doc.setPaperSize(5);
        doc.StartDoc();
    }
    // Measures the field; TooLong is the answer.
    bool tooLong(QObject* f, const char* lineHeight, qint16 key = 0, bool testOnly = true) {
        bool printing = false, result = false;
        // FormatParagraph can rewrite the height it is given and answers through result, so each
        // call starts from fresh variables.
        Currency height = twips(lineHeight), left, right;
        hub.FormatParagraph(f, &doc, printing, height, left, right, result, key, testOnly);
        return result;
    }

    QWidget container;
    // The container deletes the field as its child. It has to be declared first, since the field
    // is built with its address.
    ParagraphField* field = new ParagraphField(&container);
    PrintDocument doc;
};

TEST_F(ParagraphFields, LetterPaperRescalesTheLineHeight) {
    for (const int paper : {1, 5}) {
        doc.setPaperSize(paper);
        doc.StartDoc();
        bool printing = true, result = false, testOnly = false;
        qint16 key = 0;
        Currency height = twips("256.8"), left, right;
        hub.FormatParagraph(field, &doc, printing, height, left, right, result, key, testOnly);
        // On paper 1 the height grows by the factor 1.03125, 256.8 to 264.825, and comes back
        // through the argument.
        EXPECT_EQ(height, paper == 1 ? twips("264.825") : twips("256.8"));
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ParagraphFields, PrintingPlacesTheTextAtTheFieldAndPutsTheSettingsBack) {
    field->text = QStringLiteral("Lot 5, Block 3, of the plat recorded in the public records of the county, "
                                 "together with the improvements standing on it and every right that goes with it.");
    // Printing needs margins that suit the field's place, so it has to change the document's
    // settings for a while; these values show that the caller's own return afterwards.
    doc.setMarginLeft(720);
    doc.setTextAlign(1);
    bool printing = true, result = false, testOnly = false;
    qint16 key = 0;
    Currency height = twips("200"), left, right;
    hub.FormatParagraph(field, &doc, printing, height, left, right, result, key, testOnly);
    const auto& items = doc.document().pages.at(0).items;
    std::vector<const printdoc::TextRun*> runs;
    for (const auto& item : items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) runs.push_back(r);
    ASSERT_GE(runs.size(), 2u);
    // 1000 of 12000 twips on a page 12240 wide: 1020 from the left, and as
    // much room on the right.
    EXPECT_DOUBLE_EQ(runs[0]->pos.x(), 1020);
    EXPECT_NEAR(runs[1]->pos.y() - runs[0]->pos.y(), 200, 0.01);
    for (const auto* r : runs) EXPECT_LE(r->pos.x() + r->width, 12240 - 1020 + 1);
    EXPECT_DOUBLE_EQ(doc.MarginLeft().toDouble(), 720);
    EXPECT_EQ(doc.TextAlign().toInt(), 1);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ParagraphFields, MeasuringComparesWithTheLinesOfTheCapacity) {
    field->text = QStringLiteral("one\r\ntwo\r\nthree");
    EXPECT_FALSE(tooLong(field, "200"));   // 600 of 650 twips
    field->text += QStringLiteral("\r\nfour");
    EXPECT_TRUE(tooLong(field, "200"));

    // Typing Enter at the end adds a line and a letter of room.
    field->text = QStringLiteral("one\r\ntwo\r\nthree");
    field->selStart = static_cast<int>(field->text.size());
    // Key 13 counts as typed although the text does not hold it yet: four lines, 800 twips against
    // 650. With key 0 the same text stays at 600.
    EXPECT_TRUE(tooLong(field, "200", 13, false));
    EXPECT_FALSE(tooLong(field, "200", 0, false));

    // "p" alone holds 50 twips: no line fits.
    field->tag = QStringLiteral("p");
    field->text = QStringLiteral("one");
    EXPECT_TRUE(tooLong(field, "200"));
    EXPECT_TRUE(prompts().isEmpty());
}

// A field that sets no print line height (0) is laid out and measured at
// its font's own spacing, rather than refused.
TEST_F(ParagraphFields, WithoutALineHeightTheFontsSpacingHolds) {
    doc.setFontSize(10);
    // Read after the font size is set, since this height is the distance the printed lines are
    // expected to keep.
    const double line = doc.TextHeight(QStringLiteral("Hj"));
    field->text = QStringLiteral("one\r\ntwo\r\nthree");
    EXPECT_FALSE(tooLong(field, "0"));
    field->text += QStringLiteral("\r\nfour");
    EXPECT_TRUE(tooLong(field, "0"));

    bool printing = true, result = false, testOnly = false;
    qint16 key = 0;
    Currency height, left, right;
    // Starts the document afresh, so that page 0 holds this printing alone and the count of runs
    // is exact.
    doc.StartDoc();
    hub.FormatParagraph(field, &doc, printing, height, left, right, result, key, testOnly);
    std::vector<double> tops;
    for (const auto& item : doc.document().pages.at(0).items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) tops.push_back(r->pos.y());
    // Printing does not cut the text at the capacity: all four lines come out although measuring
    // called them too long.
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_NEAR(tops[1] - tops[0], line, 0.01);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(ParagraphFields, AFirstLineIndentBecomesBlanks) {
    IndentedField indented(&container);
    tabgeo::set(&indented, tabgeo::Edge::Left, 1000);
    indented.text = QStringLiteral("Indented");
    const double blank = doc.TextWidth(QStringLiteral(" "));
    // The indent is printed in whole blanks, so the quarter is lost and four remain.
    indented.indentFirst = blank * 4.25;   // four blanks and a little
    bool printing = true, result = false, testOnly = false;
    qint16 key = 0;
    Currency height = twips("200"), left, right;
    hub.FormatParagraph(&indented, &doc, printing, height, left, right, result, key, testOnly);
    QString printed;
    for (const auto& item : doc.document().pages.at(0).items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) printed += r->text;
    EXPECT_EQ(printed, "    Indented");
}

TEST_F(ParagraphFields, AFailurePutsTheSettingsBackAndCountsAsTooLong) {
    NoCaretField broken(&container);
    doc.setMarginLeft(720);
    doc.setTextAlign(2);
    bool printing = false, result = false, testOnly = false;
    // A key with testOnly off makes the call ask for the caret, a property this field lacks. The
    // true below cannot come from the size, as one line takes 200 of 650 twips.
    qint16 key = 65;
    Currency height = twips("200"), left, right;
    hub.FormatParagraph(&broken, &doc, printing, height, left, right, result, key, testOnly);
    EXPECT_TRUE(result);
    EXPECT_DOUBLE_EQ(doc.MarginLeft().toDouble(), 720);
    EXPECT_EQ(doc.TextAlign().toInt(), 2);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith(QLatin1String("Error formatting paragraph: ")));
    EXPECT_TRUE(prompts()[0].endsWith(QLatin1String(" Line: 12")));
    EXPECT_EQ(test::scriptedUi().boxes()[0].style, vbExclamation);
}

// The document signals each new line and the hub records it at once from the document it holds as
// vsP. Both the assignment and the connection therefore have to come before the first text.
class LineRecording : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        hub.PrintSubs()->setvsP(&doc);
        QObject::connect(&doc, &PrintDocument::lineStarted, &hub, [this] { hub.GenNewLines(); });
        // Both lists start over for each test. The hub still hands out a list afterwards, as the
        // tests read them without setting new ones.
        hub.setNewLines(nullptr);
        hub.setXOLines(nullptr);
        doc.StartDoc();
    }
    QList<double> positions(const Collection& lines) const {
        QList<double> out;
        for (const auto& e : lines) out << newLineOf(e.item)->CurrentY.toDouble();
        return out;
    }
    PrintDocument doc;
};

TEST_F(LineRecording, EveryNewLineIsRecordedUnlessNumbersAreBeingDrawn) {
    hub.setLineNumberingOn(true);
    doc.setText(QStringLiteral("first\r\nsecond\r\nthird"));
    const QList<double> ys = positions(*hub.NewLines());
    // Three lines give two records, because no break comes before the first line.
    ASSERT_EQ(ys.size(), 2);
    EXPECT_LT(ys[0], ys[1]);
    EXPECT_TRUE(newLineOf(hub.NewLines()->At(1))->PrintLineNo);
    EXPECT_TRUE(hub.XOLines()->IsEmpty());   // outside developer mode

    // A line the text wraps onto is a new line as well.
    doc.setMarginRight(12240 - 1440 - 1440);   // one inch of line
    doc.setText(QStringLiteral(" and a good many more words that wrap onto the lines below it"));
    const int wrapped = hub.NewLines()->Count();
    EXPECT_GT(wrapped, 3);
    // A line is recorded after the move to it, so the last record matches the place where the
    // document now stands.
    EXPECT_EQ(positions(*hub.NewLines()).last(), doc.CurrentY().toDouble());

    // While this is set the text still breaks its line but no record is added; otherwise drawing
    // the numbers would itself produce lines to number.
    hub.setStartNum(true);
    doc.setText(QStringLiteral("\r\nnumbers"));
    EXPECT_EQ(hub.NewLines()->Count(), wrapped);
}

TEST_F(LineRecording, DeveloperModeRecordsPageAndRoundedSizeInBothLists) {
    hub.setIsExe(false);
    doc.setFontSize(10.5);
    doc.setText(QStringLiteral("a\r\n"));
    doc.setFontSize(11.5);
    doc.setText(QStringLiteral("b\r\n"));
    ASSERT_EQ(hub.XOLines()->Count(), 2);
    ASSERT_EQ(hub.NewLines()->Count(), 2);
    // Both lists hold the same object, so a change made through one shows in the other.
    EXPECT_EQ(newLineOf(hub.NewLines()->At(1)), newLineOf(hub.XOLines()->At(1)));
    // Halves go to the even number: 10.5 gives 10 and 11.5 gives 12.
    EXPECT_EQ(newLineOf(hub.XOLines()->At(1))->FontSize, 10);
    EXPECT_EQ(newLineOf(hub.XOLines()->At(2))->FontSize, 12);
    EXPECT_EQ(newLineOf(hub.XOLines()->At(2))->PageNumber, 1);
    EXPECT_FALSE(newLineOf(hub.XOLines()->At(2))->PrintLineNo);
}

TEST(TextFieldPrintValue, LegalDescriptionsOnALineOfTheirOwnAndBlanksAsEmptyLines) {
    FormSubs hub;
    const QString forty = QStringLiteral("Lot 5, Block 3,\r\nRiver Bend Subdivision");
    const QString long150 = QString(150, QLatin1Char('x')) + QStringLiteral("\r\nmore");
    struct Case {
        const char* field;
        QString value;
        QString printed;
    };
    // The first two fields start on a new line, are trimmed, and have a break inside turned into a
    // blank. txtLegal keeps its breaks. Of values that are all blanks, 200 give two line breaks,
    // 50 give nothing and 10 stay as they are. The last case shows that field names are compared
    // with regard to letter case.
    const Case cases[] = {
        {"txtCOMLegal", forty, QStringLiteral("\r\nLot 5, Block 3, River Bend Subdivision")},
        {"txtPersonalProperty", QStringLiteral("  range, refrigerator  "), QStringLiteral("\r\nrange, refrigerator")},
        {"txtLegal", long150, long150},
        {"txtBuyer", QStringLiteral("  Carol Buyer "), QStringLiteral("Carol Buyer")},
        {"txtBuyer", QString(200, QLatin1Char(' ')), QStringLiteral("\r\n\r\n")},
        {"txtBuyer", QString(50, QLatin1Char(' ')), QString()},
        {"txtBuyer", QString(10, QLatin1Char(' ')), QString(10, QLatin1Char(' '))},
        {"txtcomLegal", forty, forty},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hub.TextFieldPrintValue(QString::fromUtf8(c.field), c.value), c.printed) << c.field;
}

}  // namespace
}  // namespace brindle

#include "paragraph_test.moc"
