/*
 * Reads text positions and font heights out of SVG pictures, and builds a form's line file from
 * its page pictures. The first test calls the listing function directly on small SVG strings. The
 * others write one picture per page into the program folder, run GenLNSfile on the active form,
 * and check the message boxes, the files left behind and that no outside program was started. The
 * failure tests also require the previous line file to survive unchanged.
 */
#include "DevToolsFixtures.h"

#include "host/hub/Folders.h"
#include "host/commands/WmfLines.h"
#include "host/commands/StrikeOutLines.h"
#include "platform/core/VbError.h"

#include <QDir>
#include <set>

using namespace brindle;
using namespace brindle::test;

namespace {

TEST(SvgListing, TextPositionsAndFontHeightsInThePicturesUnits) {
    struct Case {
        const char* what;
        const char* svg;
        const char* listing;
    };
    // A font record holds the negated height and 0, and a text record holds y before x. Transforms
    // are applied first: y 10 under translate(0,100) gives 110, and scale(2) turns x 1, y 3, size
    // 10 into 2, 6 and 20. A blank text yields no record, not even its font, and a missing font
    // size counts as 16.
    const Case cases[] = {
        {"one text", R"svg(<svg xmlns="http://www.w3.org/2000/svg"><text x="10" y="20" font-size="30">A</text></svg>)svg",
         "CREATEFONTINDIRECT\r\n-30 0\r\nEXTTEXTOUT\r\n20 10\r\n"},
        {"lines of a text, style inherited, moved by a group",
         R"svg(<svg><g transform="translate(0,100)" style="fill:#000;font-size:50px"><text x="5">)svg"
         R"svg(<tspan x="5" y="10">one</tspan><tspan x="5" y="70">two</tspan></text></g></svg>)svg",
         "CREATEFONTINDIRECT\r\n-50 0\r\nEXTTEXTOUT\r\n110 5\r\nEXTTEXTOUT\r\n170 5\r\n"},
        {"scaled", R"svg(<svg><text transform="scale(2)" x="1" y="3" font-size="10">s</text></svg>)svg",
         "CREATEFONTINDIRECT\r\n-20 0\r\nEXTTEXTOUT\r\n6 2\r\n"},
        {"blank text skipped, font record only on a change",
         R"svg(<svg><text y="1" font-size="10"> </text><text y="2" font-size="10">a</text>)svg"
         R"svg(<text y="3" font-size="10">b</text><text y="4" font-size="12">c</text></svg>)svg",
         "CREATEFONTINDIRECT\r\n-10 0\r\nEXTTEXTOUT\r\n2 0\r\nEXTTEXTOUT\r\n3 0\r\n"
         "CREATEFONTINDIRECT\r\n-12 0\r\nEXTTEXTOUT\r\n4 0\r\n"},
        {"no font size given", R"svg(<svg><text y="4">c</text></svg>)svg", "CREATEFONTINDIRECT\r\n-16 0\r\nEXTTEXTOUT\r\n4 0\r\n"},
        {"no text", R"svg(<svg><rect width="5" height="5"/></svg>)svg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(strikeout::listingOfSvg(c.svg), QString::fromUtf8(c.listing));
    }
    // Plain text, well-formed markup with another root and an unclosed element all throw, whereas
    // an SVG without text simply gives an empty listing.
    for (const char* bad : {"not a picture", "<html><text y='1'>x</text></html>", "<svg><text>x</svg>"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(strikeout::listingOfSvg(bad), VbError);
    }
}

// A picture-fill form of three pages, named so that any shell would trip on it.
class GenLnsTest : public DevToolsTest {
protected:
    void SetUp() override {
        DevToolsTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            // Each El1 child stands for one page, and its Index matches the digit in the picture's
            // file name.
            auto* page = new QWidget(&form);
            page->setObjectName("El1");
            page->setProperty("Index", i);
        }
        hub.setPubActiveForm(&form);
        settings = modSettings::SettingsFolder();
    }
    // Page 0 has its lines at 27938 and 28938, page 2 at 83814 and 84814, so every page gives two
    // lines at heights of its own.
    static QByteArray page(int n) {
        // Font height 423 (12 points); a line at 27938 * (n + 1), one more below.
        return QString(R"svg(<svg xmlns="http://www.w3.org/2000/svg"><g style="font-size:423px">)svg"
                       R"svg(<text x="100" y="%1">Page %2</text><text x="100" y="%3">more</text></g></svg>)svg")
            .arg(27938 * (n + 1))
            .arg(n)
            .arg(27938 * (n + 1) + 1000)
            .toUtf8();
    }
    QStringList lnsFiles() const {
        QStringList out;
        // Letter case is ignored so that a leftover .LNS beside the new .lns is counted too.
        for (const QString& f : progFiles())
            if (f.compare(name + ".lns", Qt::CaseInsensitive) == 0) out << f;
        return out;
    }
    // Checks both traces of an outside converter: a recorded program start, and a wmflines file in
    // the settings folder.
    void expectNothingStarted() {
        for (const UiCall& call : scriptedUi().calls()) EXPECT_NE(call.kind, "startProgram");
        EXPECT_TRUE(QDir(settings).entryList(QDir::Files).filter("wmflines", Qt::CaseInsensitive).isEmpty());
    }

    // Declared before form, whose initialiser uses it.
    const QString name = "frmRider;$(id)`x` &PF";
    DataForm form{name};
    QString settings;
};

TEST_F(GenLnsTest, EveryPageReadGivesOneLineFile) {
    writeFile(progFile(name + "0.svg"), page(0));
    // The upper-case extension must be found as well, or this page would be missing.
    writeFile(progFile(name + "1.SVG"), page(1));
    writeFile(progFile(name + "2.svg"), page(2));
    writeFile(progFile(name + ".LNS"), "old");   // the old spelling goes
    hub.GenLNSfile();

    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "LNS Completed  3");
    EXPECT_EQ(lnsFiles(), QStringList{name + ".lns"});

    std::set<int> pages;
    for (const auto& e : *hub.XOLines()) pages.insert(newLineOf(e.item)->PageNumber);
    // Page numbers count from 1 while the picture files count from 0; two lines on each of three
    // pages make the six entries below.
    EXPECT_EQ(pages, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(hub.XOLines()->Count(), 6);

    const QString cur = QString(QChar(0x00A4));
    // Read as Latin-1 so that the single byte A4 between fields becomes the one character in cur.
    const QString text = QString::fromLatin1(readFile(progFile(name + ".lns")));
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 7);   // six lines, each ended by CR LF
    // The fields are position, page and point size. The position is 15360 less 204, which gives
    // 15156.
    EXPECT_EQ(lines[0], "15156" + cur + "1" + cur + "12");   // 27938 * 15360 / 27938 - 12 * 20 * 0.85
    EXPECT_EQ(lines[5].section(cur, 1, 1), "3");
    expectNothingStarted();
}

TEST_F(GenLnsTest, ALineFileThatCannotBeWrittenKeepsTheOldOne) {
    for (int n = 0; n < 3; ++n) writeFile(progFile(name + QString::number(n) + ".svg"), page(n));
    writeFile(progFile(name + ".LNS"), "old lines");
    // The new spelling cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir(progFile("")).mkdir(name + ".lns"));
    hub.GenLNSfile();

    const auto boxes = scriptedUi().boxes();
    // The save reports its own failure first, then GenLNSfile reports the outcome. All three pages
    // were read, so only the writing failed.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].prompt.startsWith("There was a system error [Save XO Lines] saving your file."));
    EXPECT_EQ(boxes[1].prompt, "LNS ***NOT*** Completed 3");
    // A successful run removes the old spelling, so that removal must not come before the new file
    // is written.
    EXPECT_EQ(readFile(progFile(name + ".LNS")), "old lines");
    expectNothingStarted();
}

TEST_F(GenLnsTest, AnUnreadablePageStopsBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        QByteArray page1;   // empty: no picture for page index 1
    };
    const Case cases[] = {{"missing", {}}, {"not a drawing", "GIF89a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clear();
        // Clears the previous case's pictures and line file, so that a page meant to be missing
        // really is.
        for (const QString& f : progFiles()) QFile::remove(progFile(f));
        writeFile(progFile(name + "0.svg"), page(0));
        if (!c.page1.isEmpty()) writeFile(progFile(name + "1.svg"), c.page1);
        writeFile(progFile(name + "2.svg"), page(2));
        writeFile(progFile(name + ".lns"), "old lines");
        hub.GenLNSfile();

        const auto boxes = scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), 1);
        // A missing picture and one that is not SVG give the same single box. Page index 2 is
        // readable in both cases, yet one bad page is enough to stop the run.
        EXPECT_EQ(boxes[0].prompt,
                  "Error [GenLNSFile]: Found = False .\r\nError: WMFLINES.TXT NOT FOUND Error Number: 53 Line: 4");
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_EQ(readFile(progFile(name + ".lns")), "old lines");
        // With the content check above, this shows that the old file is the only one and no
        // partial file stands beside it.
        EXPECT_EQ(lnsFiles().size(), 1);
        expectNothingStarted();
    }
}

}  // namespace
