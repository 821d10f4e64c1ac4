// Marks placed with Markup: initials, texts and lines, deleted, saved,
// reopened and printed.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Initials from the markup dialog's menu: on screen they read upright from
// the bottom up, as they print, in a box as long as the printed text.
TEST_F(SamplePrintFromTheMenus, InitialsShowUprightOnScreenAsTheyPrint) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Initials.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    commandwindows::setModalShower([](QObject* window) {
        if (auto* box = qobject_cast<frmInitials*>(window)) {
            box->initialsBox(0)->setText(QStringLiteral("AB"));
            box->initialsBox(1)->setText(QStringLiteral("CD"));
            box->cmdOK_Click();
            return;
        }
        auto* dialog = qobject_cast<frmMarkup*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->menus()->entry(QStringLiteral("mnuInitials"))->action()->trigger();
    });
    form->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))->click();
    commandwindows::setModalShower({});
    QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QStringLiteral("0"));
    test::dragOnPage(page, {11500, 9000}, {11500, 9000});
    QCoreApplication::processEvents();
    const QList<QWidget*> marks = marksOn(form, 0);
    ASSERT_EQ(marks.size(), 1);
    QWidget* initials = marks[0];
    const QString words = QStringLiteral("Initials: AB       CD");
    ASSERT_EQ(getRequired(initials, u"InsertText").toString(), words);
    PrintDocument measure;
    useTheSamplesPrintFont(measure);
    // As long as the printed text, one printed line wide.
    EXPECT_NEAR(tabgeo::height(initials), measure.TextWidth(words), 300);
    EXPECT_NEAR(tabgeo::width(initials), measure.TextHeight(QStringLiteral("Hj")), 30);
    // The screen's picture of it: ink taller than wide, along the box.
    const QImage shown = initials->grab().toImage();
    int top = shown.height(), bottom = -1, left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "nothing shown";
    shown.save(test::testOutputDir() + QStringLiteral("/frmSamplePF_initials_on_screen.png"));
    EXPECT_GT(bottom - top, 5 * (right - left));
    EXPECT_GT(bottom - top, shown.height() * 3 / 4);
    // Printed turned a quarter, from the box's foot.
    const printdoc::Page printed = printToPdf(form);
    const printdoc::TextRun* run = nullptr;
    for (const auto& item : printed.items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text == words) run = r;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->angle, 900);
}

// Marks placed with Markup… are taken away again as a user does it: Delete
// Strikeout and a click on the strike-out, "Delete Mark" of a text's context
// menu, and a text's words cleared. Each deletion offers Save; saved, the
// file holds none of them, they print no more and do not come back when the
// file is opened again.
TEST_F(SamplePrintFromTheMenus, PlacedMarksAreDeletedSavedAndNoLongerPrint) {
    QTemporaryDir deals;
    const QString name = QStringLiteral("Marks.") + TransactionExtensionUC;
    QWidget* form = openThePictureFillSample(deals, name);
    ASSERT_NE(form, nullptr);
    const auto status = [form] { return form->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); };
    markUp(form, 10, QStringLiteral("MARKUP TEST NOTE"), 0, {2000, 11000}, {2000, 11000});
    markUp(form, 10, QStringLiteral("Per rider A"), 0, {2000, 12000}, {2000, 12000});
    markUp(form, 12, QString(), 0, {900, 4170}, {3900, 4170});
    ASSERT_EQ(marksOn(form, 0).size(), 3);
    bool saved = false;
    hub->ClickMenuFileSave(form, saved);
    ASSERT_TRUE(saved);
    const QString file = deals.filePath(name);
    ASSERT_TRUE(QString::fromLatin1(files::readAll(file)).contains(QLatin1String("MARKUP TEST NOTE")));
    ASSERT_FALSE(saveOffered(*hub, form));
    QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QStringLiteral("0"));

    // Delete Strikeout, then a click on the line.
    QWidget* strike = marksOn(form, 0).last();
    const double y = getRequired(strike, u"Y1").toDouble();
    form->findChild<QPushButton*>(QStringLiteral("cmdDelXO"))->click();
    EXPECT_EQ(status(), "Click the mark to delete.");
    test::clickOnPage(page, {2000, y + 40});
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), "Mark deleted.");
    ASSERT_EQ(marksOn(form, 0).size(), 2);
    EXPECT_TRUE(saveOffered(*hub, form));
    // A click beside every mark deletes nothing.
    form->findChild<QPushButton*>(QStringLiteral("cmdDelXO"))->click();
    test::clickOnPage(page, {6000, 13500});
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), "No mark there: nothing deleted.");
    EXPECT_EQ(marksOn(form, 0).size(), 2);

    // The context menu of a text.
    QWidget* rider = marksOn(form, 0).last();
    ASSERT_EQ(vbctl::text(rider), "Per rider A");
    QWidget* box = rider->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(test::chooseFromContextMenu(box, QPoint(3, 3), QStringLiteral("Delete Mark")));
    ASSERT_EQ(marksOn(form, 0).size(), 1);

    // A text's words cleared.
    QWidget* note = marksOn(form, 0).first();
    hub->ClickMenuFileSave(form, saved);
    ASSERT_FALSE(saveOffered(*hub, form));
    QLineEdit* noteBox = note->findChild<QLineEdit*>();
    noteBox->setFocus();
    noteBox->selectAll();
    QTest::keyClick(noteBox, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(marksOn(form, 0).isEmpty());
    EXPECT_TRUE(saveOffered(*hub, form));

    hub->ClickMenuFileSave(form, saved);
    ASSERT_TRUE(saved);
    const QString bytes = QString::fromLatin1(files::readAll(file));
    for (const char* gone : {"MARKUP TEST NOTE", "Per rider A", "seg "})
        EXPECT_FALSE(bytes.contains(QLatin1String(gone))) << gone;
    const printdoc::Page printed = printToPdf(form);
    for (const auto& item : printed.items)
        if (const auto* l = std::get_if<printdoc::LineItem>(&item)) EXPECT_FALSE(l->from.x() < 1000 && l->to.x() > 3500);
    const QString text = test::pdfPageText(deals.filePath(QStringLiteral("Marks.pdf")), 1);
    EXPECT_FALSE(text.contains(QLatin1String("MARKUP TEST NOTE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Per rider A"))) << text.toStdString();

    // File > Open of the same file: the form comes back without them.
    test::scriptedUi().queueOpenFile({true, file, 1});
    MenuModel::of(form)->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QCoreApplication::processEvents();
    QWidget* reopened = hub->pubActiveForm();
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSamplePF"));
    EXPECT_TRUE(marksOn(reopened, 0).isEmpty());
}

// Marks of every kind the sample makes, placed with Markup… on all three
// pages, as a user places them: a strike-out with its text on page 2 and a
// Save, then one on page 1 and a Save again (the save that once failed on a
// key the two pages' marks shared), then texts, lines and strike-outs in the
// other margins. Every save writes them all; File > Open brings each back
// on its page, and the PDF of the reopened form prints each text on its page.
TEST_F(SamplePrintFromTheMenus, MarksOfEveryKindOnEveryPageSaveReopenAndPrint) {
    QTemporaryDir deals;
    const QString name = QStringLiteral("Pages.") + TransactionExtensionUC;
    QWidget* form = openThePictureFillSample(deals, name);
    ASSERT_NE(form, nullptr);
    const QString file = deals.filePath(name);
    struct Mark {
        int page;
        int option;
        QString text;
        QPointF from, to;
        int margin;
    };
    const Mark first[] = {
        {1, 12, QStringLiteral("P2 ONLY"), {900, 4170}, {4500, 4170}, 0},   // "11. ADDITIONAL PROVISIONS:"
        {0, 12, QStringLiteral("P1 NOW"), {900, 4170}, {4500, 4170}, 0},    // "4. TERMS agreed..."
    };
    const Mark more[] = {
        {2, 10, QStringLiteral("Per rider B"), {2000, 11000}, {2000, 11000}, 0},
        {1, 9, QStringLiteral("VOIDED"), {11500, 9000}, {11500, 9000}, 0},
        {2, 3, QString(), {900, 2500}, {5000, 2500}, 0},
        {0, 11, QString(), {6000, 11000}, {6000, 12500}, 0},
        {2, 12, QStringLiteral("TOP NOTE"), {900, 2370}, {3000, 2370}, 2},     // "12. SIGNATURES..."
        {1, 12, QStringLiteral("BOTTOM NOTE"), {900, 2770}, {2500, 2770}, 5},  // "9. CLOSING AGENT:"
        {0, 12, QStringLiteral("RT"), {900, 2770}, {3000, 2770}, 1},           // "2. PROPERTY known as:"
    };
    bool saved = false;
    for (const Mark& m : first) {
        SCOPED_TRACE(m.text.toStdString());
        markUp(form, m.option, m.text, m.page, m.from, m.to, m.margin);
        hub->ClickMenuFileSave(form, saved);
        ASSERT_TRUE(saved) << boxesShown().join('\n').toStdString();
        EXPECT_TRUE(QString::fromLatin1(files::readAll(file)).contains(m.text));
    }
    for (const Mark& m : more) markUp(form, m.option, m.text, m.page, m.from, m.to, m.margin);
    hub->ClickMenuFileSave(form, saved);
    ASSERT_TRUE(saved) << boxesShown().join('\n').toStdString();
    EXPECT_FALSE(saveOffered(*hub, form));
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();

    // Each page's marks, as the page shows them.
    const auto shown = [](QWidget* f, int page) {
        QStringList out;
        for (QWidget* w : marksOn(f, page)) {
            if (w->objectName() == QLatin1String("ztInsertText"))
                out << QStringLiteral("text %1 at %2,%3")
                           .arg(vbctl::text(w))
                           .arg(tabgeo::left(w))
                           .arg(tabgeo::top(w));
            else
                out << QStringLiteral("line %1,%2 %3,%4")
                           .arg(getRequired(w, u"X1").toDouble())
                           .arg(getRequired(w, u"Y1").toDouble())
                           .arg(getRequired(w, u"X2").toDouble())
                           .arg(getRequired(w, u"Y2").toDouble());
        }
        out.sort();
        return out;
    };
    std::vector<QStringList> before;
    for (int page = 0; page < 3; ++page) before.push_back(shown(form, page));
    ASSERT_EQ(before[0].size(), 2 * 4 + 1);   // two strike-outs with text and leaders, one line
    ASSERT_EQ(before[1].size(), 2 * 4 + 1);   // two strike-outs with text and leaders, one upright text
    ASSERT_EQ(before[2].size(), 4 + 2);       // one strike-out with text and leaders, a text and a line

    // File > Open of the same file.
    test::scriptedUi().queueOpenFile({true, file, 1});
    MenuModel::of(form)->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QCoreApplication::processEvents();
    QWidget* reopened = hub->pubActiveForm();
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSamplePF"));
    for (int page = 0; page < 3; ++page) EXPECT_EQ(shown(reopened, page), before[size_t(page)]) << "page " << page + 1;

    // Printed from the reopened form: each text on its page.
    printToPdf(reopened);
    const QString pdf = deals.filePath(QStringLiteral("Pages.pdf"));
    ASSERT_EQ(test::pdfPages(pdf).size(), 3u);
    const std::vector<QStringList> printedTexts = {{QStringLiteral("P1 NOW"), QStringLiteral("RT")},
                                                   {QStringLiteral("P2 ONLY"), QStringLiteral("BOTTOM NOTE"),
                                                    QStringLiteral("VOIDED")},
                                                   {QStringLiteral("Per rider B"), QStringLiteral("TOP NOTE")}};
    for (int page = 0; page < 3; ++page) {
        const QString text = test::pdfPageText(pdf, page + 1);
        for (const QString& words : printedTexts[size_t(page)])
            EXPECT_TRUE(text.contains(words)) << "page " << page + 1 << " lacks " << words.toStdString() << ": "
                                              << text.toStdString();
        for (int other = 0; other < 3; ++other)
            if (other != page)
                for (const QString& words : printedTexts[size_t(other)])
                    if (words.size() > 2) EXPECT_FALSE(text.contains(words)) << "page " << page + 1;
        EXPECT_TRUE(QFile::exists(
            pictureOfPage(pdf, page + 1, QStringLiteral("frmSamplePF_marks_page%1").arg(page + 1), 60)));
    }
    EXPECT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
}

}  // namespace
}  // namespace brindle
