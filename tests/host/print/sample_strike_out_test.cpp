// Strike-outs on the picture-fill sample: where the line goes, where its
// text stands on screen and in print, and when Tools > Strikeout is offered.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// A strike-out as a user draws it: Markup…, "Strikeout words…", Insert, a
// drag across "4. TERMS agreed between the parties:" a little below the
// middle of the words. The line goes through the middle of the words on
// screen, in the preview and in the PDF, whose picture shows it there.
TEST_F(SamplePrintFromTheMenus, AStrikeOutGoesThroughTheMiddleOfTheWordsItStrikes) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Terms.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    markUp(form, 12, QString(), 0, {900, 4170}, {3900, 4170});
    const QList<QWidget*> marks = marksOn(form, 0);
    ASSERT_EQ(marks.size(), 1);
    const double onScreen = getRequired(marks[0], u"Y1").toDouble();
    EXPECT_EQ(getRequired(marks[0], u"Y2").toDouble(), onScreen);

    const printdoc::Page previewed = printToPdf(form);
    std::vector<double> strikes;
    for (const auto& item : previewed.items)
        if (const auto* l = std::get_if<printdoc::LineItem>(&item); l && l->from.x() < 1000 && l->to.x() > 3500)
            strikes.push_back(l->from.y());
    ASSERT_EQ(strikes.size(), 1u);

    // The PDF's picture at 150 dpi, across the struck words (900 to 3900
    // twips) and down the rows around their line: a row inked across nearly
    // the whole width is the strike, the other inked rows are the letters.
    const QString pdf = deals.filePath(QStringLiteral("Terms.pdf"));
    const QImage page(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_strikeout"), 150));
    ASSERT_FALSE(page.isNull());
    const auto pixels = [](double twips) { return int(std::lround(twips * 150 / 1440)); };
    const int left = pixels(900), right = pixels(3900);
    std::vector<int> letterRows, strikeRows;
    for (int y = pixels(3950); y <= pixels(4400); ++y) {
        int inked = 0;
        for (int x = left; x <= right; ++x) inked += qGray(page.pixel(x, y)) < 128;
        if (inked > (right - left) * 8 / 10)
            strikeRows.push_back(y);
        else if (inked > 0)
            letterRows.push_back(y);
    }
    ASSERT_FALSE(strikeRows.empty());
    ASSERT_FALSE(letterRows.empty());
    // From the top of the capitals to the foot of the descenders, in twips.
    const double top = letterRows.front() * 1440.0 / 150, bottom = (letterRows.back() + 1) * 1440.0 / 150;
    const double middle = (top + bottom) / 2, quarter = (bottom - top) / 4;
    SCOPED_TRACE(testing::Message() << "letters from " << top << " to " << bottom << " twips");
    for (const int y : strikeRows) EXPECT_NEAR((y + 0.5) * 1440 / 150, middle, quarter) << y;
    EXPECT_NEAR(onScreen, middle, quarter);
    EXPECT_NEAR(strikes[0], middle, quarter);
    EXPECT_TRUE(boxesShown().size() == 1 && boxesShown()[0].startsWith("Pdf File Created"))
        << boxesShown().join('\n').toStdString();
}

// A strike-out with a text, placed at the Left Margin and at the Right
// Margin: on screen the text stands in that margin level with the struck
// line, in a box wide enough for all of it, with a line from the box along
// the gap above the line and down to the strike-out's nearer end; printed,
// the text stands where the screen shows it, not above the line.
TEST_F(SamplePrintFromTheMenus, AStrikeOutsTextStandsInTheChosenMarginOnScreenAndInPrint) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Margins.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    struct Case {
        QString text;
        int margin;    // the row of "Place text at"
        double y;      // the drag's height on the heading's letters
        bool right;
    } cases[] = {{QStringLiteral("SB"), 0, 4170, false}, {QStringLiteral("XY"), 1, 5900, true}};
    for (const Case& c : cases) markUp(form, 12, c.text, 0, {1200, c.y}, {3900, c.y}, c.margin);
    // The page's text runs from 900 to 11340 twips; the sheet is 12240 wide.
    const QList<QWidget*> marks = marksOn(form, 0);
    PrintDocument measure;
    useTheSamplesPrintFont(measure);
    std::map<QString, QRectF> boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QWidget* mark = textMark(marks, c.text);
        ASSERT_NE(mark, nullptr);
        const QRectF box(tabgeo::left(mark), tabgeo::top(mark), tabgeo::width(mark), tabgeo::height(mark));
        boxes[c.text] = box;
        if (c.right)
            EXPECT_GE(box.left(), 11340);
        else
            EXPECT_LE(box.right(), 900);
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), 12240);
        // All of the text shows: the box is wider than the text printed,
        // and the inner box holds it at the screen's size.
        EXPECT_GT(box.width(), measure.TextWidth(c.text));
        auto* edit = mark->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(c.text), edit->contentsRect().width() - 4);
        // Level with the struck line: the box spans the strike's height.
        const auto [strike, leaders] = strikeAt(marks, c.y, 1200);
        ASSERT_NE(strike, nullptr);
        const double strikeY = getRequired(strike, u"Y1").toDouble();
        EXPECT_LT(box.top(), strikeY);
        EXPECT_GT(box.bottom(), strikeY);
        // A line from the box's inner edge to the strike's nearer end, along
        // the gap above the words, and one down to the strike.
        const double printedWidth = measure.TextWidth(c.text + u' ');
        const double edge = c.right ? box.right() - printedWidth : box.left() + printedWidth;
        const double end = c.right ? 3900 : 1200;
        ASSERT_EQ(leaders.size(), 2);
        const auto x1 = [](QWidget* l) { return getRequired(l, u"X1").toDouble(); };
        const auto x2 = [](QWidget* l) { return getRequired(l, u"X2").toDouble(); };
        const auto y1 = [](QWidget* l) { return getRequired(l, u"Y1").toDouble(); };
        const auto y2 = [](QWidget* l) { return getRequired(l, u"Y2").toDouble(); };
        EXPECT_NEAR(x1(leaders[0]), edge, 1);
        EXPECT_EQ(x2(leaders[0]), end);
        EXPECT_EQ(y1(leaders[0]), y2(leaders[0]));
        EXPECT_LT(y1(leaders[0]), strikeY - 60);
        EXPECT_EQ(x1(leaders[1]), end);
        EXPECT_EQ(x2(leaders[1]), end);
        EXPECT_EQ(y2(leaders[1]), strikeY);
    }

    // Printed where the screen shows it: the text's box begins (on the
    // left) or ends (on the right) where the screen's does, at its top.
    const printdoc::Page printed = printToPdf(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QRectF box = boxes[c.text];
        const printdoc::TextRun* run = nullptr;
        for (const auto& item : printed.items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.trimmed() == c.text) run = r;
        ASSERT_NE(run, nullptr);
        if (c.right)
            EXPECT_NEAR(run->pos.x() + measure.TextWidth(c.text + u' '), box.right(), 100);
        else
            EXPECT_NEAR(run->pos.x(), box.left(), 100);
        EXPECT_GE(run->pos.y(), box.top() - 20);
        EXPECT_LE(run->pos.y(), box.top() + 100);
    }
    const QString pdf = deals.filePath(QStringLiteral("Margins.pdf"));
    const QString text = test::pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains(QLatin1String("SB"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("XY"))) << text.toStdString();
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_margin_texts"), 100)));
}

// A strike-out's text too wide for the side margin it is placed in ("P1
// NOW" at the Left Margin across "4. TERMS agreed…", and one at the Right
// Margin): it runs up that margin, turned a quarter, with its lines to the
// strike-out, and covers no printed word: on screen, in the preview, and in
// the PDF (its picture is left in test-output/ to look at).
TEST_F(SamplePrintFromTheMenus, AStrikeOutsLongTextRunsUpTheSideMarginAndCoversNoWord) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Long.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    struct Case {
        QString text;
        int margin;     // the row of "Place text at"
        double y;       // the drag's height on the struck words' letters
        bool right;
    } cases[] = {{QStringLiteral("P1 NOW"), 0, 4170, false}, {QStringLiteral("SEE RIDER B"), 1, 3570, true}};
    for (const Case& c : cases) markUp(form, 12, c.text, 0, {900, c.y}, {3000, c.y}, c.margin);
    const QList<QWidget*> marks = marksOn(form, 0);
    PrintDocument measure;
    useTheSamplesPrintFont(measure);
    const double lineHeight = measure.TextHeight(QStringLiteral("Hj"));
    const printdoc::Page printed = printToPdf(form);
    const QString pdf = deals.filePath(QStringLiteral("Long.pdf"));
    const std::vector<test::PdfWord> words = test::pdfWords(pdf, 1);
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_long_margin_texts"), 100)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QWidget* mark = textMark(marks, c.text);
        ASSERT_NE(mark, nullptr);
        const QRectF box(tabgeo::left(mark), tabgeo::top(mark), tabgeo::width(mark), tabgeo::height(mark));
        EXPECT_EQ(getRequired(mark, u"Orientation").toString(), "v");
        // In the margin, clear of the printed text (900 to 11340 twips).
        if (c.right) {
            EXPECT_GE(box.left(), 11340);
            EXPECT_LE(box.right(), 12240 - 360);
        } else {
            EXPECT_GE(box.left(), 360);
            EXPECT_LE(box.right(), 900);
        }
        EXPECT_GT(box.height(), measure.TextWidth(c.text));
        // The strike-out and the lines from the text to its nearer end.
        const auto [strike, leaders] = strikeAt(marks, c.y, 900);
        ASSERT_NE(strike, nullptr);
        const double strikeY = getRequired(strike, u"Y1").toDouble();
        EXPECT_LT(box.top(), strikeY);
        EXPECT_GT(box.bottom(), strikeY);
        ASSERT_EQ(leaders.size(), 2);
        const double end = c.right ? 3000 : 900;
        EXPECT_NEAR(getRequired(leaders[0], u"X1").toDouble(), c.right ? box.left() : box.right(), 1);
        EXPECT_EQ(getRequired(leaders[0], u"X2").toDouble(), end);
        EXPECT_EQ(getRequired(leaders[1], u"X1").toDouble(), end);
        EXPECT_EQ(getRequired(leaders[1], u"Y2").toDouble(), strikeY);

        // Printed turned a quarter, within the box.
        const printdoc::TextRun* run = nullptr;
        for (const auto& item : printed.items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.trimmed() == c.text) run = r;
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->angle, 900);
        EXPECT_GE(run->pos.x(), box.left() - 20);
        EXPECT_LE(run->pos.x() + lineHeight, box.right() + 20);
        // The PDF's words of the text stand in the margin (points, 20 twips each).
        for (const QString& word : c.text.split(u' ')) {
            const test::PdfWord* w = test::findWord(words, word);
            ASSERT_NE(w, nullptr) << word.toStdString();
            if (c.right)
                EXPECT_GE(w->xMin * 20, 11340 - 20) << word.toStdString();
            else
                EXPECT_LE(w->xMax * 20, 900 + 20) << word.toStdString();
        }
    }
    EXPECT_TRUE(boxesShown().size() == 1 && boxesShown()[0].startsWith("Pdf File Created"))
        << boxesShown().join('\n').toStdString();
}

// Forms without a strike-out editor never offer Tools > Strikeout: the item is
// off as soon as the form is chosen from the menus, before Tools is opened,
// and stays off when it is.
TEST_F(SamplePrintFromTheMenus, ToolsStrikeoutIsOffOnFormsWithoutAStrikeOutEditor) {
    offerFarBarWindows();
    hub->setIsExe(true);
    formswitch::showMainWindowAlone(*hub);
    ASSERT_NE(main, nullptr);
    for (const char* caption : {"Sample Group A", "Sample Riders", "Sample FAR/BAR-5 Contract"}) {
        SCOPED_TRACE(caption);
        MenuEntry* choice = nullptr;
        for (MenuEntry* e : MenuModel::of(hub->fMainForm())->entries())
            if (e->Caption() == QLatin1String(caption) && e->isClickable()) choice = e;
        ASSERT_NE(choice, nullptr);
        choice->action()->trigger();
        ASSERT_NE(hub->pubActiveForm(), nullptr);
        MenuModel* menus = MenuModel::of(hub->fMainForm());
        ASSERT_NE(menus, nullptr);
        MenuEntry* strikeOut = menus->entry(QStringLiteral("mnuToolsStrikeout"));
        ASSERT_NE(strikeOut, nullptr);
        EXPECT_FALSE(strikeOut->action()->isEnabled());
        emit menus->entry(QStringLiteral("mnuTools"))->menu()->aboutToShow();
        EXPECT_FALSE(strikeOut->action()->isEnabled());
        strikeOut->action()->trigger();
        const QStringList boxes = boxesShown();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        test::scriptedUi().clear();
    }
}

}  // namespace
}  // namespace brindle
