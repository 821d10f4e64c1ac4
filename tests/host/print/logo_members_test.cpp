// The title block and the logos of printed forms, read off the display list
// of a print document.
#include "PrintFixture.h"

#include "host/data/Inventory.h"
#include "host/hub/BackgroundForm.h"
#include "platform/printdoc/DisplayList.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/settings/PerUserSettings.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <variant>

namespace brindle {
namespace {

using printdoc::PictureItem;
using printdoc::RectItem;
using printdoc::TextRun;

// A data form answering the form-set logo's two optional members.
class LogoDataForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant LogoSizeAdjustPercent MEMBER m_percent)
    Q_PROPERTY(QVariant CustomForm MEMBER m_custom)

public:
    // Both values are kept as QVariants, so a case can hand over an empty text or a flag
    // unchanged, and code that knows only a QWidget can read them by property name.
    LogoDataForm(QVariant percent, QVariant custom) : m_percent(std::move(percent)), m_custom(std::move(custom)) {}

private:
    QVariant m_percent, m_custom;
};

// Each test draws on doc and reads the result back with items(). Settings, the local info and the
// background loader live outside the fixture, so they are reset around every test.
class LogoMembers : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        // The title must be set before the preferences are cleared, since it names the place they
        // are stored under.
        hub.setMyAppTitle(QStringLiteral("LogoMembersTest"));
        clearPreferences();
        SetMyLocalInfo(nullptr);
        doc.StartDoc();
        // The start position from which the expected tops in the tables are worked out.
        doc.setCurrentY(225);
    }
    void TearDown() override {
        SetMyLocalInfo(nullptr);
        // A test may leave early through a failed ASSERT while the loader still refers to one of
        // its local widgets.
        backgroundform::setLoader({});
    }
    // Removing a section that is not there is an error of its own.
    void clearPreferences() {
        SaveSetting(hub.MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("Unused"), QString());
        PerUserSettings::instance().DeleteSection(hub.MyAppTitle(), QStringLiteral("Preferences"));
    }
    // Looks at the last page only and returns copies in drawing order. Items of other kinds are
    // skipped, so the order between, say, bars and texts cannot be read from it. The document must
    // have been started, or there is no page to look at.
    template <class T>
    std::vector<T> items() const {
        std::vector<T> out;
        for (const auto& item : doc.document().pages.back().items)
            if (const auto* it = std::get_if<T>(&item)) out.push_back(*it);
        return out;
    }
    // A bitmap of w x h pixels at 96 dots per inch (15 twips a pixel).
    void writeBitmap(const QString& name, int w, int h) {
        // 3780 dots a metre is 96 dots an inch rounded to a whole number. It is set explicitly
        // because the expected sizes depend on it: 160 x 80 pixels make 2400 x 1200 twips.
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        // A failed ASSERT leaves only this helper; the calling test runs on without its bitmap.
        ASSERT_TRUE(img.save(path(name), "BMP"));
    }
    // The title block is found by this object name and steered by the Tag. The form owns the
    // label, so a test need not delete it unless it wants another one.
    QLabel* titleLabel(const QString& caption, const QString& tag) {
        auto* label = new QLabel(caption, &form);
        label->setObjectName(QStringLiteral("lblFormTitleBlock"));
        label->setProperty("Tag", tag);
        return label;
    }

    PrintDocument doc;
    QWidget form;
};

TEST_F(LogoMembers, TheTitleBlockPrintsItsLinesOnBarsOfItsOwn) {
    struct Case {
        QString caption, tag;
        // Each printed line as text/points, and the tops of the bars.
        QStringList lines;
        // One entry for each bar. -1 leaves the exact top unchecked, and an empty list means that
        // no bar may be drawn.
        QList<double> barTops;
        // White on a bar, black where the Tag suppresses the bar. That Tag must match exactly:
        // with a blank at its end the bar is back. A number as Tag moves the block down, so 120
        // turns the top 205 into 325.
        int color;
    };
    // At CurrentY 225 the first baseline lies at 425; the bar starts 220 above.
    const Case cases[] = {
        {" Purchase Agreement ", "", {"Purchase Agreement/10"}, {205}, 0xFFFFFF},
        {"Purchase\r\nAgreement", "", {"Purchase/10", "Agreement/9"}, {205, -1}, 0xFFFFFF},
        {"One\r\nTwo\r\n  Three ", "", {"One/10", "Two/10", "Three/9"}, {205, -1, -1}, 0xFFFFFF},
        // An empty second line: the first and third only, the third smaller.
        {"One\r\n\r\nThree", "", {"One/10", "Three/9"}, {205, -1}, 0xFFFFFF},
        // The second line keeps its trailing blanks.
        {"One\r\n  Two  \r\nThree", "", {"One/10", "Two  /10", "Three/9"}, {205, -1, -1}, 0xFFFFFF},
        {"Moved", "120", {"Moved/10"}, {325}, 0xFFFFFF},
        {"Plain", "Dont Reverse Title", {"Plain/10"}, {}, 0},
        {"Barred", "Dont Reverse Title ", {"Barred/10"}, {205}, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " / " + c.tag.toStdString());
        // A new start leaves nothing of the previous case on the page, which the counts of lines
        // and bars rely on.
        doc.StartDoc();
        doc.setCurrentY(225);
        QLabel* label = titleLabel(c.caption, c.tag);
        hub.PrintFormTitleBlock(&doc, &form);
        // Removed before the next case adds a label of the same name to the same form, where the
        // old one could be found instead.
        delete label;

        QStringList lines;
        for (const TextRun& run : items<TextRun>()) {
            // Runs of blanks alone do not count as lines. The trimmed text serves only this test,
            // so the trailing blanks of "Two  " still reach the comparison.
            if (run.text.trimmed().isEmpty()) continue;
            lines << run.text + "/" + QString::number(run.font.size);
            EXPECT_EQ(run.pos.x(), 200);
            EXPECT_TRUE(run.font.bold);
            EXPECT_EQ(run.color, c.color);
        }
        EXPECT_EQ(lines, c.lines);
        const auto bars = items<RectItem>();
        // An ASSERT, because the loop below indexes bars by the expected count.
        ASSERT_EQ(bars.size(), static_cast<size_t>(c.barTops.size()));
        for (qsizetype i = 0; i < c.barTops.size(); ++i) {
            EXPECT_EQ(bars[i].rect.left(), 100);
            EXPECT_EQ(bars[i].rect.right(), 4400);
            if (c.barTops[i] >= 0) {
                EXPECT_EQ(bars[i].rect.top(), c.barTops[i]);
                // The bar at 205 thus ends at 495 and encloses the baseline at 425.
                EXPECT_EQ(bars[i].rect.bottom(), c.barTops[i] + 290);
            }
        }
        // Each later bar meets the one above it, under its own line.
        for (size_t i = 1; i < bars.size(); ++i) EXPECT_GT(bars[i].rect.top(), bars[i - 1].rect.top());
        // The block leaves bold off and the text black.
        EXPECT_FALSE(doc.FontBold());
        EXPECT_EQ(doc.TextColor().toInt(), 0);
        EXPECT_TRUE(prompts().isEmpty());
    }
}

TEST_F(LogoMembers, NoTitleBlockWithoutALabelOrWithDontPrint) {
    // The form has no label yet at this first call; the second call meets one whose Tag forbids
    // printing. Neither counts as an error.
    hub.PrintFormTitleBlock(&doc, &form);
    titleLabel(QStringLiteral("Hidden"), QStringLiteral("DontPrint"));
    hub.PrintFormTitleBlock(&doc, &form);
    EXPECT_TRUE(doc.document().pages.back().items.empty());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(LogoMembers, ATitleBlockThatCannotPrintSaysSoWithItsStep) {
    titleLabel(QStringLiteral("Title"), QString());
    // A plain QObject has none of the members a print control offers, which gives error 438,
    // "Object doesn't support this property or method".
    QObject notAPrintControl;
    hub.PrintFormTitleBlock(&notAPrintControl, &form);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("Print Title Block Error ")) << prompts()[0].toStdString();
    EXPECT_TRUE(prompts()[0].endsWith(" Error Number:  438 line: 1")) << prompts()[0].toStdString();
    EXPECT_EQ(titles(), QStringList{"Error"});
}

TEST_F(LogoMembers, TheUserLogoTakesItsFileSizeAndPlaceFromTheSettings) {
    struct Case {
        const char* name;
        // The first two say which bitmap files exist, the third is the hub's ShowFar flag. With
        // both files present the large one is drawn.
        bool large, plain, showFar;
        // An empty enlarge leaves the setting unwritten; an empty xpos means that the firm has set
        // no place.
        QString enlarge, xpos;
        QRectF expected;  // empty: no logo
    };
    // The page is 8.5 inches, 12240 twips, wide, and the logo ends 10 twips before its edge. A
    // wider logo therefore grows to the left: at 20 percent more, 2160 becomes 2592 and the left
    // side moves to 9638.
    const double right = 12240 - 10;
    // The percentage applies to the large logo only; the plain one stays 2160 x 806 despite its
    // "20". In the four-place case 2160 x 1.1234 is 2426.544, and the width is rounded to 2427
    // while the height keeps its fraction, 1123.4.
    const Case cases[] = {
        {"plain logo", false, true, true, "20", "", QRectF(right - 2160, 225, 2160, 806)},
        {"large logo enlarged", true, false, true, "20", "", QRectF(right - 2592, 225, 2592, 1200)},
        {"large before plain", true, true, true, "", "", QRectF(right - 2160, 225, 2160, 1000)},
        {"no number counts as none", true, false, true, "abc", "", QRectF(right - 2160, 225, 2160, 1000)},
        {"reduced", true, false, true, "-12.5", "", QRectF(right - 1890, 225, 1890, 875)},
        // The scale is held to four places (1.12345 -> 1.1234) before sizing.
        {"scale in four places", true, false, true, "12.345", "", QRectF(right - 2427, 225, 2427, 1123.4)},
        {"the firm's place, without ShowFar", true, false, false, "20", "1", QRectF(550, 550, 2880, 1440)},
        {"the firm's place is the large logo's only", false, true, false, "20", "1", QRectF()},
        {"no ShowFar", true, true, false, "", "", QRectF()},
        {"no bitmap", false, false, true, "", "", QRectF()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that no bitmap of an earlier case is found. This removes the
        // folder too, hence the mkpath.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        // Found whatever the letter case of the file name.
        if (c.large) writeBitmap(QStringLiteral("UsrbLogo.BMP"), 160, 80);
        if (c.plain) writeBitmap(QStringLiteral("userlogo.bmp"), 100, 40);
        if (!c.enlarge.isEmpty())
            SaveSetting(hub.MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("EnlargeLogoPF"), c.enlarge);
        auto info = std::make_shared<clsLocalInfo>();
        info->setUserLogoXpos(c.xpos);
        SetMyLocalInfo(info);
        hub.setShowFar(c.showFar);
        doc.StartDoc();
        doc.setCurrentY(225);
        qint16 width = 0;
        hub.UserLogo(&doc, nullptr, width);

        const auto pictures = items<PictureItem>();
        if (c.expected.isNull()) {
            EXPECT_TRUE(pictures.empty());
        } else {
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(pictures[0].rect, c.expected);
        }
        EXPECT_TRUE(prompts().isEmpty());
        // The next case may not write the setting at all. Left in place, the 20 of "large logo
        // enlarged" would make the following logo 2592 wide instead of 2160.
        clearPreferences();
    }
}

TEST_F(LogoMembers, AUserLogoThatIsNoPictureIsReportedAndPrintingGoesOn) {
    files::writeAllAtomic(path("userlogo.bmp"), QByteArray("not a picture"));
    // Without ShowFar a plain logo is not drawn, and the broken file would go unnoticed. A missing
    // bitmap is passed over silently, whereas one that cannot be read gets a box.
    hub.setShowFar(true);
    qint16 width = 0;
    hub.UserLogo(&doc, nullptr, width);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(prompts()[0], "Printing Error [UL] Invalid picture Error Number:  481 line: 6");
    EXPECT_TRUE(items<PictureItem>().empty());
}

TEST_F(LogoMembers, TheFormSetLogoFollowsTheFormsSizeAndCustomFlag) {
    struct Case {
        const char* name;
        QVariant percent, custom;
        bool file;
        QRectF expected;
    };
    // 9936 x 604.8 twips; the bitmap is 2400 x 1200 twips.
    const Case cases[] = {
        {"no members: 60%", {}, {}, true, QRectF(9936, 604.8, 1440, 720)},
        {"empty: 60%", QString(), false, true, QRectF(9936, 604.8, 1440, 720)},
        {"its own size", QStringLiteral("50%"), false, true, QRectF(9936, 604.8, 1200, 600)},
        {"a custom form", QStringLiteral("50%"), true, true, QRectF()},
        {"no bitmap", {}, {}, false, QRectF()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This loop does not empty the folder, so the file of the previous case has to go.
        // Removing one that is not there does no harm.
        QFile::remove(path("FormSetLogo.bmp"));
        if (c.file) writeBitmap(QStringLiteral("FormSetLogo.bmp"), 160, 80);
        LogoDataForm withMembers(c.percent, c.custom);
        QWidget without;
        // An unset percent selects a widget lacking both members. QString() is a valid QVariant,
        // so the "empty" case does go through LogoDataForm and tests an empty value, not a missing
        // member.
        QWidget* dataForm = c.percent.isValid() ? static_cast<QWidget*>(&withMembers) : &without;
        doc.StartDoc();
        qint16 width = 0;
        hub.FormSetLogo(&doc, nullptr, width, dataForm);
        const auto pictures = items<PictureItem>();
        if (c.expected.isNull()) {
            EXPECT_TRUE(pictures.empty());
        } else {
            ASSERT_EQ(pictures.size(), 1u);
            // Compared with a tolerance because 604.8 has no exact binary form.
            EXPECT_NEAR(pictures[0].rect.left(), c.expected.left(), 1e-6);
            EXPECT_NEAR(pictures[0].rect.top(), c.expected.top(), 1e-6);
            EXPECT_NEAR(pictures[0].rect.width(), c.expected.width(), 1e-6);
            EXPECT_NEAR(pictures[0].rect.height(), c.expected.height(), 1e-6);
        }
        EXPECT_TRUE(prompts().isEmpty());
    }
}

TEST_F(LogoMembers, TheMakersLogoIsTheBackgroundWindowsPicture) {
    QWidget background;
    QPixmap logo(40, 30);
    logo.fill(Qt::red);
    auto* image = new QLabel(&background);
    image->setObjectName(QStringLiteral("imgCorvaneLogoForForms"));
    image->setPixmap(logo);
    // The label only carries the picture and need not be visible for it to be drawn.
    image->hide();
    // The loader hands out a widget that belongs to this test, so it must be withdrawn before the
    // test ends.
    backgroundform::setLoader([&background]() { return &background; });

    hub.DrawLogoImage(&doc, nullptr, 1000, 2000);
    const auto pictures = items<PictureItem>();
    ASSERT_EQ(pictures.size(), 1u);
    // The size is fixed and does not follow the bitmap: 40 x 30 pixels are stretched to 576 x 504
    // twips.
    EXPECT_EQ(pictures[0].rect, QRectF(1000, 2000, 576, 504));

    // Without the window the page simply has no mark.
    backgroundform::setLoader({});
    hub.DrawLogoImage(&doc, nullptr, 1000, 2000);
    // The document was not started again, so the one picture counted is that of the first call.
    EXPECT_EQ(items<PictureItem>().size(), 1u);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(LogoMembers, OverlayPositionsAreWholeTwipsHalvesToEven) {
    // Rounding halves away from zero, as std::round does, would give 1001 for 1000.5 and -3 for
    // -2.5.
    const std::pair<double, int> cases[] = {{1000.5, 1000}, {1001.5, 1002}, {1000.4, 1000}, {-2.5, -2}};
    for (const auto& [y, expected] : cases) EXPECT_EQ(hub.OverlayYAdjust(y), expected) << y;
}

}  // namespace
}  // namespace brindle

#include "logo_members_test.moc"
