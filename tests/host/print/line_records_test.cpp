// Strike-out line files and printed-line positions: reading a form's line
// file, the lines of a page, the line nearest to a position, baselines.
#include "PrintFixture.h"

#include "host/print/clsPrint.h"
#include "host/markup/NewLine.h"
#include "platform/core/Codec.h"
#include "platform/core/Currency.h"

namespace brindle {
namespace {

// Separates the fields of a line record: position, page, font size. In cp1252 it is the single
// byte 0xA4.
const QString kMark = QStringLiteral("\u00a4");

// Tests drive the hub's XOLines collection from two sides: through files written with writeLines
// and read by GetXOLines, or directly through addLine where no file is wanted.
class LineRecords : public test::PrintMembersTest {
protected:
    // Encoded as cp1252 because the mark would take two bytes in UTF-8 and the expected texts are
    // decoded the same way.
    void writeLines(const QString& name, const QString& text) { files::writeAllAtomic(path(name), cp1252::encode(text)); }
    // Gives each record as position/page/size. The position is printed as it is held, so "1440.50"
    // keeps its final zero and shows that loading did not turn it into a number.
    QStringList loaded() const {
        QStringList out;
        for (const auto& e : *hub.XOLines()) {
            const auto l = newLineOf(e.item);
            out << l->CurrentY.toString() + "/" + QString::number(l->PageNumber) + "/" + QString::number(l->FontSize);
        }
        return out;
    }
    // The position is a QVariant so that a test can store a number, numeric text or text that is
    // no number at all.
    void addLine(Collection& lines, const QVariant& y, int page, int size) {
        auto l = std::make_shared<NewLine>();
        l->CurrentY = y;
        l->PageNumber = static_cast<qint16>(page);
        l->FontSize = static_cast<qint16>(size);
        lines.Add(CollItem(l));
    }
};

TEST_F(LineRecords, ALineFileLoadsRecordByRecordAndBlankLinesHoldNone) {
    // The extension is in capitals, yet the form's file must be found. Blanks around the page are
    // ignored, and sizes become whole numbers with halves going to the even one: 9.5 and 10.5 both
    // load as 10.
    writeLines("frmSamplePF.LNS", "1440" + kMark + "1" + kMark + "10\r\n\r\n1440.50" + kMark + " 2 " + kMark + "9.5\r\n" +
                                      "3000" + kMark + "2" + kMark + "10.5\r\n\r\n");
    hub.GetXOLines(QStringLiteral("frmSamplePF"));
    EXPECT_EQ(loaded(), (QStringList{"1440/1/10", "1440.50/2/10", "3000/2/10"}));
    EXPECT_TRUE(prompts().isEmpty());

    // Saved right after loading, each position is written as it was read.
    hub.SaveXoLines(path("again.lns"));
    EXPECT_EQ(cp1252::decode(files::readAll(path("again.lns"))),
              "1440" + kMark + "1" + kMark + "10\r\n1440.50" + kMark + "2" + kMark + "10\r\n3000" + kMark + "2" + kMark +
                  "10\r\n");
}

TEST_F(LineRecords, AMalformedRecordEndsTheReadingWithItsStep) {
    struct Case {
        QString text;
        int loaded;
        int step;
    };
    // Records before the bad one stay loaded, so the first case keeps two. The step tells the
    // kinds of damage apart: 20 when there is no mark at all, 22 for a missing third field or a
    // page that is no number, 822 for a fourth field.
    const Case cases[] = {
        {"100" + kMark + "1" + kMark + "10\r\n200" + kMark + "1" + kMark + "10\r\n300" + kMark + "1\r\n", 2, 22},
        {"100\r\n", 0, 20},
        {"100" + kMark + "x" + kMark + "10\r\n", 0, 22},
        {"100" + kMark + "1" + kMark + "10" + kMark + "4\r\n", 0, 822},
    };
    for (const Case& c : cases) {
        test::scriptedUi().clear();
        writeLines("frmX.lns", c.text);
        // Each reading starts from an empty collection: the count falls from 2 after the first
        // case to 0 after the second.
        hub.GetXOLines(QStringLiteral("frmX"));
        EXPECT_EQ(hub.XOLines()->Count(), c.loaded);
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts()[0].startsWith("There was a system error [GXOL] opening your file: " + path("frmX.lns") +
                                            ". Try again or try a different file. If that does not work then please "
                                            "reinstall this software.\r\nError: "));
        // Only the two ends of the message are compared; the error description between them is
        // left open.
        EXPECT_TRUE(prompts()[0].endsWith(" Line: " + QString::number(c.step))) << prompts()[0].toStdString();
    }
}

TEST_F(LineRecords, NoFileOrAnEmptyOneLoadsNothingSilently) {
    // A line left over from an earlier form, to show that GetXOLines clears the collection even
    // when there is no file to read.
    addLine(*hub.XOLines(), 5, 1, 10);
    hub.GetXOLines(QStringLiteral("frmNone"));
    EXPECT_TRUE(hub.XOLines()->IsEmpty());
    writeLines("frmEmpty.lns", QString());
    hub.GetXOLines(QStringLiteral("frmEmpty"));
    EXPECT_TRUE(hub.XOLines()->IsEmpty());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(LineRecords, PositionsAreWrittenWithAPointAndReadWithAPointOrAComma) {
    // The fraction is written with a point, and a whole number without decimals: 1440.0 becomes
    // "1440".
    addLine(*hub.XOLines(), 1234.5, 1, 10);
    addLine(*hub.XOLines(), 1440.0, 1, 10);
    hub.SaveXoLines(path("points.lns"));
    EXPECT_EQ(cp1252::decode(files::readAll(path("points.lns"))),
              "1234.5" + kMark + "1" + kMark + "10\r\n1440" + kMark + "1" + kMark + "10\r\n");
    EXPECT_EQ(lineY(QStringLiteral("1234,5")), 1234.5);
    EXPECT_EQ(lineY(QStringLiteral("1234.5")), 1234.5);
    // The whole text has to be a number; "12a" gives no value rather than 12.
    EXPECT_FALSE(lineY(QStringLiteral("12a")).has_value());

    // A folder that does not exist makes the save fail, which ends in one box and not in an
    // exception.
    hub.SaveXoLines(path("no-such-folder/x.lns"));
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith(QLatin1String("There was a system error [Save XO Lines] saving your file. Try "
                                                      "again or try a different file. If that does not work then please "
                                                      "reinstall this software.\r\nError: ")));
}

TEST_F(LineRecords, PageLinesLeaveOutSmallTypeAndOtherPages) {
    // Sizes 5 and 6 lie on either side of the limit: 5 is left out, 6 is kept.
    addLine(*hub.XOLines(), 100, 1, 5);
    addLine(*hub.XOLines(), 200, 1, 6);
    addLine(*hub.XOLines(), 300, 2, 10);
    addLine(*hub.XOLines(), 400, 0, 10);
    const auto page1 = hub.XOPageLines(1);
    ASSERT_EQ(page1->Count(), 1);
    // The page collection holds the very same line object, not a copy, so a change made through
    // one is seen through the other. Positions count from 1.
    EXPECT_EQ(newLineOf(page1->At(1)), newLineOf(hub.XOLines()->At(2)));
    EXPECT_EQ(hub.XOPageLines(QStringLiteral("2"))->Count(), 1);
    EXPECT_EQ(hub.XOPageLines(QVariant())->Count(), 1);   // Empty is page 0
    // A Null page matches no line, unlike Empty, which finds the line on page 0.
    EXPECT_EQ(hub.XOPageLines(QVariant::fromValue(nullptr))->Count(), 0);
    EXPECT_TRUE(hub.XOPageLines(7)->IsEmpty());
}

TEST_F(LineRecords, TheClosestLine) {
    EXPECT_EQ(hub.GetClosestLine(1100, 1), 1100);   // no lines at all
    addLine(*hub.XOLines(), 1000, 1, 9);
    addLine(*hub.XOLines(), QStringLiteral("1200"), 1, 11);
    struct Case {
        int y;
        int page;
        bool strikeout;
        int line;
        int size;
    };
    // 1100 lies exactly between the lines at 1000 and 1200: the lower one wins normally, the upper
    // one for a strike-out. A position above the first line (900) or a page without lines gives 0
    // and leaves the size alone.
    const Case cases[] = {{1100, 1, false, 1200, 11}, {1100, 1, true, 1000, 9}, {1090, 1, false, 1000, 9},
                          {1200, 1, false, 1200, 11}, {900, 1, false, 0, -1},   {1500, 1, false, 1200, 11},
                          {1100, 2, false, 0, -1}};
    for (const Case& c : cases) {
        // Currency counts in ten-thousandths, so -10000 is -1. It stands for a size the call never
        // wrote, which the rows with size -1 expect to find again.
        Currency size = Currency::fromRaw(-10000);
        EXPECT_EQ(hub.GetClosestLine(c.y, static_cast<qint16>(c.page), size, c.strikeout), c.line) << c.y;
        EXPECT_EQ(size, Currency::fromRaw(c.size * 10000)) << c.y;
    }
    // Page 0 searches the lines of the page text, whatever their page.
    addLine(*hub.NewLines(), 0, 0, 0);
    addLine(*hub.NewLines(), 2000, 3, 10);
    EXPECT_EQ(hub.GetClosestLine(1950), 2000);
    // A position that is no number: the position asked for.
    addLine(*hub.XOLines(), QStringLiteral("oops"), 1, 10);
    EXPECT_EQ(hub.GetClosestLine(1500, 1), 1500);
    // The line at 1200 would have been the answer for 1500, but the unreadable one discards it.
    // GetClosestLine then falls back to 1500, this variant to 0.
    EXPECT_EQ(hub.GetClosestLine_OLD(1500, 1), 0);
}

TEST_F(LineRecords, Baselines) {
    PrintDocument doc;
    doc.StartDoc();
    // 12 points are 240 twips, the distance from the top of a line to its baseline here: 1000
    // becomes 1240, and one further step gives 1480.
    doc.setFontSize(12);
    hub.SetCursorBaseline(&doc, 720, 1000);
    EXPECT_DOUBLE_EQ(doc.CurrentX().toDouble(), 720);
    EXPECT_DOUBLE_EQ(doc.CurrentY().toDouble(), 1240);

    // The calls without a document work on the one set here. CurrentYValue only computes the next
    // baseline, so asking twice gives 1480 both times; MyBaseLine is what moves the cursor there.
    hub.PrintSubs()->setvsP(&doc);
    EXPECT_DOUBLE_EQ(hub.CurrentYValue(), 1480);
    EXPECT_DOUBLE_EQ(qobject_cast<HostContract*>(&hub)->CurrentYValue(&doc), 1480);
    hub.MyBaseLine();
    EXPECT_DOUBLE_EQ(doc.CurrentY().toDouble(), 1480);
}

}  // namespace
}  // namespace brindle
