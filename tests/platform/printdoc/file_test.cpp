// The document file: SaveDoc and LoadDoc, with pictures embedded.
#include "MemberAccess.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace brindle;
using namespace brindle::test;

namespace {

// An unreadable file comes back as empty bytes, so callers that compare contents need their own
// check that something was read.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT leaves only this function; the calling test carries on. The file is flushed
    // and closed when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The fixture gives each test its own temporary directory, removed with everything in it when the
// test ends.
class PrintDocFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Two pages of everything a document can hold, pictures included.
    void buildSample(PrintDocument& d) {
        // The 96 x 48 size matters: at a width of 1in the picture becomes 1440 twips wide and, at
        // 2 to 1, 720 high.
        writeFile(path("Logo.svg"),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"48\"><rect width=\"96\" "
                  "height=\"48\" fill=\"red\"/></svg>");
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(path("stamp.png"));

        set(&d, "PaperSize", 5);
        // startLetter sets paper 1, so paper 5 has to be set again after it, while page 1 is still
        // blank. The paper.vpd case needs that 5 in the saved file.
        startLetter(d);
        set(&d, "PaperSize", 5);
        set(&d, "Text", "Settlement Statement\r\nU.S. Department of Housing");
        set(&d, "FontBold", true);
        set(&d, "FontSize", 7.12);
        set(&d, "TextColor", 255);
        set(&d, "Text", " 1,234.56");
        set(&d, "PenWidth", 30);
        // The 720 here is the x1 that the coordinate.vpd case replaces in the saved file.
        call(&d, "DrawLine", {720, 3000, 11520, 3000});
        set(&d, "BrushStyle", 1);
        call(&d, "DrawRectangle", {720, 3100, 2000, 3500});
        call(&d, "DrawCircle", {5000, 5000, 200});
        // A metafile name draws the SVG shipped beside it, as vectors.
        call(&d, "DrawPicture", {path("logo.WMF"), 100, 200, "1in"});
        call(&d, "DrawPicture", {path("stamp.png"), 0, 0, "50%"});
        call(&d, "NewPage");
        set(&d, "Orientation", 1);
        set(&d, "TextAngle", 900);
        set(&d, "Text", "turned");
        set(&d, "TextAngle", 0);
        call(&d, "TextBox", {"boxed text", 1000, 1000, 2000, 0});
        call(&d, "EndDoc");
    }
};


TEST_F(PrintDocFile, SavedDocumentLoadsBackTheSame) {
    PrintDocument d;
    buildSample(d);
    const auto& p1 = d.document().pages.at(0).items;
    // The two pictures are the last things drawn on page 1, which puts the SVG second from the end
    // and the PNG at the end.
    const auto* svg = std::get_if<printdoc::PictureItem>(&p1.at(p1.size() - 2));
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->format, "svg");
    EXPECT_EQ(svg->rect, QRectF(100, 200, 1440, 720));  // no height keeps the proportions
    const auto* png = std::get_if<printdoc::PictureItem>(&p1.back());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->rect, QRectF(0, 0, 300, 150));  // 50% of 40 x 20 pixels at 96 dpi

    call(&d, "SaveDoc", {path("TestSaveDoc.vpd")});
    PrintDocument loaded;
    call(&loaded, "LoadDoc", {path("TestSaveDoc.vpd")});
    EXPECT_EQ(loaded.dump(), d.dump());
    EXPECT_EQ(loaded.document(), d.document());
    // Saving the loaded document again must give the same bytes, so the writer may not depend on
    // anything that loading loses or reorders.
    call(&loaded, "SaveDoc", {path("again.vpd")});
    EXPECT_EQ(readFile(path("again.vpd")), readFile(path("TestSaveDoc.vpd")));

    // A loaded document is ended: overlays only.
    EXPECT_EQ(vbErrorOf([&] { set(&loaded, "Text", "x"); }), 5);
    // StartOverlay counts pages from 1 and runsOf from 0, so page 2 here is index 1 below.
    call(&loaded, "StartOverlay", {2});
    set(&loaded, "Text", "over");
    call(&loaded, "EndOverlay");
    EXPECT_EQ(runsOf(loaded, 1).back().text, "over");
}

TEST_F(PrintDocFile, BadFilesAreRefusedAndChangeNothing) {
    PrintDocument src;
    buildSample(src);
    call(&src, "SaveDoc", {path("good.vpd")});
    const QByteArray good = readFile(path("good.vpd"));
    ASSERT_FALSE(good.isEmpty());

    // Apart from the empty file, each case is the good file with a marker replaced or its second
    // half cut off. The replaced texts must match the saved format exactly, spaces included.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"foreign.vpd", QByteArray(good).replace("corvane-brindle-print-document", "someone-elses-document")},
        {"newer.vpd", QByteArray(good).replace("\"version\": 1", "\"version\": 2")},
        {"truncated.vpd", good.left(good.size() / 2)},
        {"paper.vpd", QByteArray(good).replace("\"paper\": 5", "\"paper\": 9")},
        {"fontsize.vpd", QByteArray(good).replace("\"size\": 10", "\"size\": -10")},
        {"coordinate.vpd", QByteArray(good).replace("\"x1\": 720", "\"x1\": 1e300")},
        {"picture.vpd", QByteArray(good).replace("\"data\": \"", "\"data\": \"!!")},
        {"empty.vpd", QByteArray()},
    };
    PrintDocument d;
    startLetter(d);
    set(&d, "Text", "work in progress");
    // A refused load must leave the open document as it was, so the file has to be checked in full
    // before anything is taken over.
    const QString before = d.dump();
    for (const Case& c : cases) {
        // replace() returns its input unchanged when the text is not found. This stops a case from
        // quietly testing the good file after the format changes.
        ASSERT_NE(c.bytes, good) << c.name;
        writeFile(path(c.name), c.bytes);
        EXPECT_EQ(vbErrorOf([&] { call(&d, "LoadDoc", {path(c.name)}); }), 321) << c.name;
        EXPECT_EQ(d.dump(), before) << c.name;
    }
    // A missing file gives 53 and a damaged one 321, so a caller can tell the two apart.
    EXPECT_EQ(vbErrorOf([&] { call(&d, "LoadDoc", {path("missing.vpd")}); }), 53);
    // Still open and drawable.
    set(&d, "Text", " and more");
    EXPECT_EQ(runsOf(d, 0).back().text, " and more");
}

}  // namespace
