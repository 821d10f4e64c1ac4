// The preview widget, offscreen: fitting zoom, clamping, page turning, its
// own Print command, placement forwarded from the document, clicks in twips.
#include "support/OutputSupport.h"

#include "MemberAccess.h"

#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintPreview.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace brindle;
using namespace brindle::test;

namespace {

// The preview is declared after the document, so it is destroyed first and never outlives the
// pages it shows. Tests change the document by name and read the result from the preview, or the
// other way round, with settle() between where the preview must first catch up.
class PreviewWidget : public UiTest {
protected:
    PrintDocument doc;
    PrintPreview preview;

    // The fixed size makes the fits repeatable, and the events are run so that the layout is done
    // before a test asks for pageArea().
    void SetUp() override {
        UiTest::SetUp();
        preview.setDocument(&doc);
        preview.resize(500, 700);
        preview.show();
        QCoreApplication::processEvents();
    }
    // Three legal pages.
    void threeLegalPages() {
        set(&doc, "PaperSize", 5);
        call(&doc, "StartDoc");
        // The first round writes on the page StartDoc opened, so two NewPage calls give three
        // pages.
        for (int i = 0; i < 3; ++i) {
            if (i) call(&doc, "NewPage");
            set(&doc, "Text", QStringLiteral("page %1").arg(i + 1));
        }
        call(&doc, "EndDoc");
        settle();
    }
    // Pending events go first, then refresh() brings the preview up to date; geometry and labels
    // are read after this.
    void settle() {
        QCoreApplication::processEvents();
        preview.refresh();
    }
    QWidget* canvas() { return preview.findChild<QScrollArea*>()->widget(); }
    // The whole-page percentage of a legal page in the preview's room.
    int legalFit() {
        // Works the fit out apart from the preview's own code. At 96 dpi the page is 816 by 1344
        // pixels; an area of 480 by 660 allows 58.8 and 49.1 percent, and the smaller, rounded
        // down, gives 49.
        const double pw = 12240.0 * preview.logicalDpiX() / 1440.0;
        const double ph = 20160.0 * preview.logicalDpiY() / 1440.0;
        const QSize area = preview.pageArea();
        // Rounding down keeps the page inside the area; the 1e-9 stops an exact whole percentage
        // that floating point left just short from dropping by one.
        return static_cast<int>(std::floor(std::min(area.width() / pw, area.height() / ph) * 100.0 + 1e-9));
    }
};


TEST_F(PreviewWidget, WholePageFitsTheWidgetAndZoomReadsTheFit) {
    threeLegalPages();
    letRequired(&doc, u"ZoomMode", 4);
    settle();
    const int fit = legalFit();
    // 10 is the lower zoom limit read further down, so a fit at or under it would test the limit
    // and not the fit.
    ASSERT_GT(fit, 10);
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), fit);
    const QRectF page = preview.pageRect();
    const QSize area = preview.pageArea();
    EXPECT_LE(page.width(), area.width() + 0.01);
    EXPECT_LE(page.height(), area.height() + 0.01);
    EXPECT_GT(page.height(), area.height() * 0.98);  // legal is tall: the height fills

    // A resize re-fits.
    preview.resize(500, 1000);
    settle();
    // Only the height grew, so the zoom can rise only because the height was the tighter side
    // before; legalFit() takes whichever side is tighter now.
    EXPECT_GT(getRequired(&doc, u"Zoom").toInt(), fit);
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), legalFit());

    // Setting Zoom leaves the fitting mode: the statement window's
    // "above 100 becomes 100" after its resize.
    letRequired(&doc, u"ZoomMax", 150);
    letRequired(&doc, u"Zoom", 300);
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), 150);
    EXPECT_EQ(getRequired(&doc, u"ZoomMode").toInt(), 0);
    letRequired(&doc, u"Zoom", 1);
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), 10);  // ZoomMin
    letRequired(&doc, u"ZoomMode", 1);
    settle();
    EXPECT_NEAR(preview.pageRect().width(), preview.pageArea().width(), preview.pageArea().width() * 0.1);
    EXPECT_EQ(callByName(&doc, u"ZoomMode", {}).value.toInt(), 1);
    EXPECT_EQ(letByName(&doc, u"ZoomMode", 3).number, 380);
}

TEST_F(PreviewWidget, ZoomButtonsStepAndStayWithinTheLimits) {
    threeLegalPages();
    letRequired(&doc, u"ZoomMin", 35);
    letRequired(&doc, u"ZoomMax", 150);
    letRequired(&doc, u"ZoomStep", 5);
    letRequired(&doc, u"Zoom", 100);
    preview.zoomIn();
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), 105);
    // From 105, twenty steps of 5 would reach 205, and forty down from 150 would reach -50, so
    // both runs go well past the limits.
    for (int i = 0; i < 20; ++i) preview.zoomIn();
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), 150);
    for (int i = 0; i < 40; ++i) preview.zoomOut();
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), 35);
    // From a fitting mode a step starts at the percentage shown.
    preview.wholePage();
    const int fit = getRequired(&doc, u"Zoom").toInt();
    preview.zoomIn();
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), std::min(150, fit + 5));
}

TEST_F(PreviewWidget, PageTurningStopsAtTheEnds) {
    threeLegalPages();
    EXPECT_EQ(getRequired(&doc, u"PreviewPage").toInt(), 1);
    EXPECT_FALSE(preview.previousAction()->isEnabled());
    // Two calls reach page 3; the other three have nowhere to go and must leave it there.
    for (int i = 0; i < 5; ++i) preview.nextPage();
    EXPECT_EQ(getRequired(&doc, u"PreviewPage").toInt(), 3);
    EXPECT_EQ(preview.pageLabelText(), "Page 3 of 3");
    EXPECT_FALSE(preview.nextAction()->isEnabled());
    EXPECT_TRUE(preview.previousAction()->isEnabled());
    for (int i = 0; i < 5; ++i) preview.previousPage();
    EXPECT_EQ(getRequired(&doc, u"PreviewPage").toInt(), 1);
    // Callers set the page by name; it is shown within the document.
    letRequired(&doc, u"PreviewPage", 9);
    settle();
    EXPECT_EQ(getRequired(&doc, u"PreviewPage").toInt(), 3);
    EXPECT_EQ(preview.pageLabelText(), "Page 3 of 3");
    call(&doc, "KillDoc");
    settle();
    EXPECT_EQ(getRequired(&doc, u"PreviewPage").toInt(), 0);
    EXPECT_EQ(preview.pageLabelText(), "Page 0 of 0");
}

// The keyboard of a preview: Page Down and Page Up turn the pages from the
// page itself (they do not scroll it), + and - zoom, and Tab reaches the
// bar's buttons.
TEST_F(PreviewWidget, PageKeysTurnThePagesAndPlusAndMinusZoom) {
    threeLegalPages();
    // At 100 percent a 14-inch page is taller than the preview, so the scroll bar has room to move
    // and its unchanged value means something.
    letRequired(&doc, u"Zoom", 100);
    settle();
    auto* scroll = preview.findChild<QScrollArea*>();
    // Keyboard focus needs an active window; without one focusWidget() would not return the scroll
    // area.
    QApplication::setActiveWindow(&preview);
    scroll->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), scroll);
    const int scrolledBefore = scroll->verticalScrollBar()->value();
    QTest::keyClick(scroll, Qt::Key_PageDown);
    settle();
    EXPECT_EQ(preview.pageLabelText(), "Page 2 of 3");
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolledBefore);
    QTest::keyClick(scroll, Qt::Key_PageDown);
    QTest::keyClick(scroll, Qt::Key_PageUp);
    settle();
    EXPECT_EQ(preview.pageLabelText(), "Page 2 of 3");
    const int zoom = getRequired(&doc, u"Zoom").toInt();
    QTest::keyClick(scroll, Qt::Key_Plus);
    settle();
    EXPECT_GT(getRequired(&doc, u"Zoom").toInt(), zoom);
    QTest::keyClick(scroll, Qt::Key_Minus);
    // Two minus keys follow one plus: were the keypad's minus ignored, the zoom would only be back
    // where it started.
    QTest::keyClick(scroll, Qt::Key_Minus, Qt::KeypadModifier);
    settle();
    EXPECT_LT(getRequired(&doc, u"Zoom").toInt(), zoom);

    QStringList reached;
    // Each Tab goes to whatever holds the focus by then. Being on page 2 of 3 matters here, as
    // Page Forward is disabled on the last page and Tab skips a disabled button.
    for (int i = 0; i < 12; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Tab);
        auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
        if (button && button->defaultAction()) reached << button->defaultAction()->text();
    }
    EXPECT_TRUE(reached.contains("Page Forward")) << reached.join(", ").toStdString();
    EXPECT_TRUE(reached.contains("Zoom In")) << reached.join(", ").toStdString();
}

// In a print window the preview's keys work wherever the focus is (on a
// button of the window, say), except in a box that takes them itself.
TEST_F(PreviewWidget, ThePageKeysWorkFromTheWholeWindowButATextBoxKeepsItsKeys) {
    threeLegalPages();
    // The document shows in the window's preview only.
    preview.setDocument(nullptr);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Close"), &window);
    auto* box = new QLineEdit(&window);
    auto* inWindow = new PrintPreview(&doc, &window);
    layout->addWidget(button);
    layout->addWidget(box);
    layout->addWidget(inWindow);
    window.resize(500, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    button->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_PageDown);
    settle();
    EXPECT_EQ(inWindow->pageLabelText(), "Page 2 of 3");
    const int zoom = getRequired(&doc, u"Zoom").toInt();
    box->setFocus();
    QCoreApplication::processEvents();
    // The plus is typed as text and Page Down stays with the box too, so neither the zoom nor the
    // page may change.
    QTest::keyClick(box, Qt::Key_Plus);
    QTest::keyClick(box, Qt::Key_PageDown);
    settle();
    EXPECT_EQ(box->text(), "+");
    EXPECT_EQ(getRequired(&doc, u"Zoom").toInt(), zoom);
    EXPECT_EQ(inWindow->pageLabelText(), "Page 2 of 3");
    inWindow->setDocument(nullptr);
}

TEST_F(PreviewWidget, ToolbarPrintGoesThroughThePrintDialog) {
    FakePrinters printers;
    settle();
    EXPECT_FALSE(preview.printAction()->isEnabled());  // no pages yet
    threeLegalPages();
    ASSERT_TRUE(preview.printAction()->isEnabled());

    // With no answer queued, the scripted dialog reports a cancel.
    preview.printAction()->trigger();  // cancelled: nothing printed
    EXPECT_TRUE(printers.output.jobs.empty());

    PrintDialogAnswer a;
    a.accepted = true;
    a.printerName = "Front Desk";
    a.copies = 1;
    a.fromPage = 2;
    a.toPage = 3;
    scriptedUi().queuePrint(a);
    preview.printAction()->trigger();
    ASSERT_EQ(printers.output.jobs.size(), 1u);
    EXPECT_EQ(printers.output.jobs[0].fromPage, 2);
    EXPECT_EQ(printers.output.jobs[0].toPage, 3);
    EXPECT_EQ(printers.output.jobs[0].device, "Front Desk");
    ASSERT_EQ(scriptedUi().calls().size(), 2);
    EXPECT_EQ(scriptedUi().calls()[1].printRequest.maxPage, 3);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // A failure to print is shown, never passed over.
    printdoc::FixedPrinterCatalog none({}, QString());
    printdoc::setPrinterCatalog(&none);
    a.printerName.clear();
    scriptedUi().queuePrint(a);
    preview.printAction()->trigger();
    // The local catalog is destroyed before the fake printers are, so the hook must not still
    // point at it when the test ends.
    printdoc::setPrinterCatalog(&printers.catalog);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.contains("Error Number: 482"));
    EXPECT_EQ(printers.output.jobs.size(), 1u);
}

TEST_F(PreviewWidget, DocumentForwardsPlacementToItsPreview) {
    QWidget window;
    preview.setParent(&window);
    // This is twips per pixel: 15 at 96 dpi, so 4500 twips of width are 300 pixels and a top of
    // 1500 is 100.
    const double px = 1440.0 / preview.logicalDpiX();
    letRequired(&doc, u"Left", 0);
    letRequired(&doc, u"Top", 1500);
    letRequired(&doc, u"Width", 300 * px);
    letRequired(&doc, u"Height", 400 * px);
    EXPECT_EQ(preview.geometry(), QRect(0, qRound(1500 / px), 300, 400));
    EXPECT_NEAR(getRequired(&doc, u"Width").toDouble(), 300 * px, 0.01);
    letRequired(&doc, u"Visible", false);
    // The window is never shown, so isVisible() would be false whatever the property did;
    // isHidden() reads the preview's own flag.
    EXPECT_TRUE(preview.isHidden());
    EXPECT_FALSE(getRequired(&doc, u"Visible").toBool());
    letRequired(&doc, u"Visible", true);
    QWidget sibling(&window);
    sibling.raise();
    callRequired(&doc, u"ZOrder");
    // Qt keeps child widgets in stacking order with the topmost last. The sibling was created and
    // raised after the preview, so only ZOrder can have moved the preview to the end.
    EXPECT_EQ(window.children().last(), &preview);  // in front

    // A document without a preview keeps what it is told.
    PrintDocument measuring;
    letRequired(&measuring, u"Height", 8085);
    letRequired(&measuring, u"Visible", false);
    EXPECT_EQ(getRequired(&measuring, u"Height").toDouble(), 8085);
    EXPECT_FALSE(getRequired(&measuring, u"Visible").toBool());
    EXPECT_TRUE(callByName(&measuring, u"ZOrder", {0}).done());
    // The window deletes its children when it goes, and the preview is a member of the fixture, so
    // it must leave the window first.
    preview.setParent(nullptr);
}

TEST_F(PreviewWidget, RepaintsWhenTheDocumentChangesAndReportsClicksInTwips) {
    letRequired(&doc, u"Zoom", 100);
    startLetter(doc);
    settle();
    const QRectF page = preview.pageRect();
    const double s = preview.scaleX();
    // The middle of the square drawn below, which runs from 1440 to 2880 twips; at 96 dpi and 100
    // percent that is 144 pixels from the page's corner.
    const QPoint spot = (page.topLeft() + QPointF(2160 * s, 2160 * s)).toPoint();
    EXPECT_EQ(canvas()->grab().toImage().pixelColor(spot), QColor(Qt::white));
    // A filled black square on the page appears without anything else done.
    set(&doc, "BrushColor", 0);
    call(&doc, "DrawRectangle", {1440, 1440, 2880, 2880});
    // There is no refresh() here: the repaint has to come from the document's own change.
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas()->grab().toImage().pixelColor(spot), QColor(Qt::black));

    QSignalSpy clicks(&preview, &PrintPreview::pageClicked);
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, spot);
    ASSERT_EQ(clicks.size(), 1);
    // One pixel covers 1 / s twips, 15 at 96 dpi, which is as near as a click on whole pixels can
    // come.
    EXPECT_NEAR(clicks[0][0].toDouble(), 2160, 1 / s);
    EXPECT_NEAR(clicks[0][1].toDouble(), 2160, 1 / s);
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(2, 2));  // outside the paper
    EXPECT_EQ(clicks.size(), 1);
}

}  // namespace
