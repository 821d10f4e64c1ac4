// Picture-fill forms printed into a print document: the sample filled and
// printed page by page (dump, PDF and pictures), the document's start and
// end for the preview and the batch, markup pages, print hooks, the
// drawing of each kind of control, the two drawn figures and the customer
// firm's one-page variant.
#include "PicFillFixture.h"
#include "SamplePicFill.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/BackgroundForm.h"
#include "host/hub/FormSubs.h"
#include "host/print/clsPrint.h"
#include "host/print/frmPrintPicFill.h"
#include "platform/controls/LineControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/DocumentFile.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/ScreenFacts.h"
#include "support/GoldenFiles.h"
#include "support/OutputSupport.h"
#include "support/TestEnv.h"

#include "controls/ztTextControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>
#include <variant>

namespace brindle {
namespace {

using printdoc::LineItem;
using printdoc::PictureItem;
using printdoc::RectItem;
using printdoc::TextRun;
using tabssample::frmSampleNotePF;
using tabssample::frmSampleOnePF;
using tabssample::frmSamplePF;

// The picture measures 816 by 1056 units, the proportions of a 12240 by 15840 twip page at 15
// twips a unit, so it fills such a page without distortion. Its frame stays inside the picture
// item and adds no RectItem or TextRun to the ones the tests count.
const char kPfPrintSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='816' height='1056'><rect x='40' y='40' width='736' "
    "height='976' fill='none' stroke='black'/></svg>";

// Copies a page's items of one kind in the order they were drawn, so an index into the result is a
// place in the drawing order. Pages count from 0, and a page that does not exist throws from at()
// instead of giving an empty list.
template <class T>
std::vector<T> pfItems(const PrintDocument& doc, int page) {
    std::vector<T> out;
    for (const auto& item : doc.document().pages.at(size_t(page)).items)
        if (const auto* it = std::get_if<T>(&item)) out.push_back(*it);
    return out;
}

// One string per text run, in drawing order. A contains() on this list asks for a run whose whole
// text matches, not for part of a run.
QStringList pfTexts(const PrintDocument& doc, int page) {
    QStringList out;
    for (const TextRun& r : pfItems<TextRun>(doc, page)) out << r.text;
    return out;
}

// Finds the first run whose text matches exactly, or null. The pointer goes into the caller's
// vector, so the vector must be a named local that outlives it; a pointer kept from a temporary
// list would dangle.
const TextRun* pfRun(const std::vector<TextRun>& runs, const QString& text) {
    for (const TextRun& r : runs)
        if (r.text == text) return &r;
    return nullptr;
}

// How far above a box's bottom edge the renderer puts the top of its line:
// the font's "Hj" height less 3.75 twips a point (the form's Arial).
double pfAllowance(double size, bool boldItalic = false) {
    // A separate document does the measuring, so the font set here never reaches the document
    // under test.
    PrintDocument measure;
    measure.setFontName(QStringLiteral("Arial"));
    measure.setFontSize(size);
    measure.setFontBold(boldItalic);
    measure.setFontItalic(boldItalic);
    // At 10 points the deduction is 10 * 30 / 8 = 37.5 twips, at 12 points 45. The size is a
    // double, so the division keeps its fraction.
    return measure.TextHeight(QStringLiteral("Hj")) - size * 30 / 8;
}

// A picture-fill form made for one behaviour at a time: pages El1(0..) of
// 12240 x 15840 with a vector picture each, the form's font at 10 points
// (a control's own size when given), and print hooks that record, draw
// themselves, hand back another printer or fail.
class PfPrintForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool GetToPrintForm MEMBER getToPrint)
    Q_PROPERTY(qint16 PaperSize MEMBER paperSize)
    Q_PROPERTY(qint16 Orientation MEMBER orientation)
    Q_PROPERTY(double BasePrintFontSize MEMBER basePrintFontSize)
    Q_PROPERTY(QObject* XOs READ XOs)
    Q_PROPERTY(QObject* vsPrinter READ vsPrinter)

public:
    // The measuring printer and the marks are children of the form and are destroyed with it, as
    // are the pages made below.
    explicit PfPrintForm(int pageCount = 1) : m_measure(new PrintDocument(this)), m_marks(new tabssample::SampleMarks(this)) {
        setObjectName(QStringLiteral("frmPrintDoublePF"));
        for (int i = 0; i < pageCount; ++i) {
            auto* page = new QWidget(this);
            // The pages share one name and differ by their Index property, as the elements of a
            // Visual Basic control array do.
            page->setObjectName(QStringLiteral("El1"));
            page->setProperty("Index", i);
            tabgeo::set(page, tabgeo::Edge::Width, 12240);
            tabgeo::set(page, tabgeo::Edge::Height, 15840);
            // Each page carries its own picture bytes. A test makes one page fail by clearing this
            // property on that page alone.
            page->setProperty("PictureBytes", QByteArray(kPfPrintSvg));
            pages << page;
        }
    }
    QObject* XOs() const { return m_marks; }
    QObject* vsPrinter() const { return m_measure; }
    tabssample::SampleMarks* marks() const { return m_marks; }

    Q_INVOKABLE QString UserFontName() { return QStringLiteral("Arial"); }
    Q_INVOKABLE bool UserFontBold(QObject*) { return false; }
    Q_INVOKABLE bool UserFontItalic(QObject*) { return false; }
    // Looks up a size by control name and falls back to 10 points for a name without an entry. A
    // null control is looked up under an empty name.
    Q_INVOKABLE QVariant UserFontSize(QObject* control) {
        return sizes.value(control ? control->objectName() : QString(), 10.0);
    }
    // The hook for the control named txtHandled: it writes its own text to the printer and sets
    // Handled, which must keep the control's own value off the page. It has to stay invokable,
    // since the renderer is given no other link to it than its name.
    Q_INVOKABLE void txtHandledPrinter(QObject*& MyControl, QObject*& MyPrt, bool, bool& Handled) {
        hooked << MyControl->objectName();
        letRequired(MyPrt, u"Text", QStringLiteral("by the hook"));
        Handled = true;
    }
    // Replaces the printer through the reference but leaves Handled as it was, so the control
    // itself is still to be drawn after the hook returns.
    Q_INVOKABLE void txtSwapPrinter(QObject*& MyControl, QObject*& MyPrt, bool, bool&) {
        hooked << MyControl->objectName();
        MyPrt = replacement;
    }
    // Spoils every output before it raises: both references are null and Handled claims success.
    // The control prints after this only if the renderer disregards what a failed hook left
    // behind.
    Q_INVOKABLE void txtFailPrinter(QObject*& MyControl, QObject*& MyPrt, bool, bool& Handled) {
        MyControl = nullptr;
        MyPrt = nullptr;
        Handled = true;
        raiseVb(5, QStringLiteral("hook failed"));
    }

    // A control on page `page` at (left, top), width x height twips.
    template <class W>
    W* add(const char* name, int page, double left, double top, double width = 2000, double height = 270) {
        // The page becomes the parent, which both places the control in that page's container and
        // gives the page its ownership; callers keep the pointer without deleting it.
        auto* w = new W(pages.at(page));
        w->setObjectName(QLatin1String(name));
        tabgeo::set(w, tabgeo::Edge::Left, left);
        tabgeo::set(w, tabgeo::Edge::Top, top);
        tabgeo::set(w, tabgeo::Edge::Width, width);
        tabgeo::set(w, tabgeo::Edge::Height, height);
        return w;
    }
    // Builds the library's own text control through its factory, not a Qt line edit. The capacity
    // is a string because it can be a character count such as 14 or a width in inches such as 2i.
    QWidget* field(const char* name, int page, double left, double top, const QString& text,
                   const QString& capacity = QStringLiteral("14"), double width = 2000) {
        QWidget* w = zttext::createControl(QString::fromLatin1(zttext::ztTextName), pages.at(page), QLatin1String(name));
        tabgeo::set(w, tabgeo::Edge::Left, left);
        tabgeo::set(w, tabgeo::Edge::Top, top);
        tabgeo::set(w, tabgeo::Edge::Width, width);
        tabgeo::set(w, tabgeo::Edge::Height, 270);
        letRequired(w, u"MaxLength", capacity);
        letRequired(w, u"Text", text);
        return w;
    }

    QList<QWidget*> pages;
    // Font sizes by control name, read by UserFontSize. Entries have to be in place before the
    // form is rendered.
    QHash<QString, QVariant> sizes;
    // Names of the controls whose hooks ran, in call order. The failing hook adds nothing here, as
    // it clears its control reference first.
    QStringList hooked;
    // The printer txtSwapPrinter hands back. It is borrowed from the test, which must keep it
    // alive through the render.
    QObject* replacement = nullptr;
    bool getToPrint = false;
    // Paper 1 is the 15840 twip high sheet in these tests and paper 5 the 20160 twip one.
    qint16 paperSize = 1;
    qint16 orientation = 0;
    double basePrintFontSize = 10;

private:
    // Handed out as the form's vsPrinter. It is not the document the pages are drawn on; that one
    // is passed to the renderer by the test.
    PrintDocument* m_measure;
    tabssample::SampleMarks* m_marks;
};

// A form without page containers.
class PfNoPagesForm : public QWidget {
    Q_OBJECT
public:
    // The form has a font but no El1 member at all, so asking it for its pages is an error, unlike
    // the empty list of the next form.
    Q_INVOKABLE QString UserFontName() { return QStringLiteral("Arial"); }
};

// A form whose page containers are an empty set.
class PfEmptyPagesForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariantList El1 READ El1)
public:
    // The member exists and holds nothing: the page loop has no pass to make, and that is not an
    // error.
    QVariantList El1() const { return {}; }
};

// Fixture for tests that render into the print window. They draw through the window's print
// control and read the result back from the window's document, so both accessors must keep
// referring to the same window.
class PicFillPrint : public test::PicFillSampleTest {
protected:
    // The base set-up runs first because the window is built on the hub. Each test gets a new
    // window and with it a document without pages.
    void SetUp() override {
        PicFillSampleTest::SetUp();
        window = std::make_unique<frmPrintPicFill>(*hub);
        printer = window->printControl();
    }
    PrintDocument& doc() const { return *window->document(); }
    // The filled sample as a user opens it from the program folder.
    std::unique_ptr<frmSamplePF> filledSample() {
        // The pictures and defaults are copied into the test's folder before the form is built, so
        // they are there when the form is constructed, preprocessed and filled.
        copyPictures();
        copyDefaults();
        auto pf = std::make_unique<frmSamplePF>(hub.get());
        pf->Preprocess();
        pf->fillForPrinting();
        return pf;
    }
    // The overlay is taken by value, so what the renderer writes back to it is lost here. A test
    // that checks the written value calls the hub itself with its own variable.
    bool render(QObject* form, bool noStart = false, bool noEnd = false, QVariant overlay = false) {
        return hub->PrintControlsPicFill(form, printer, overlay, noStart, noEnd);
    }
    std::unique_ptr<frmPrintPicFill> window;
    // Borrowed from the window, which owns it; it is valid as long as the window is.
    QObject* printer = nullptr;
};

// ---- The sample, printed ------------------------------------------------------

TEST_F(PicFillPrint, TheFilledSamplePrintsItsThreePagesOverTheirVectorPictures) {
    // The user's and the form set's logos, and the maker's on the window
    // behind every form.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("userlogo.bmp")), "BMP"));
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("FormSetLogo.bmp")), "BMP"));
    // The logos are drawn only with this switch on; with it off the logo routine leaves the page
    // without pictures.
    hub->setShowFar(true);
    QWidget background;
    auto* maker = new QLabel(&background);
    maker->setObjectName(QStringLiteral("imgCorvaneLogoForForms"));
    maker->setPixmap(QPixmap::fromImage(logo));
    // The loader captures a local widget by reference, so it has to be taken away again before
    // this test returns.
    backgroundform::setLoader([&background]() { return &background; });
    auto pf = filledSample();
    // The result is kept instead of asserted at once. A failing ASSERT leaves the test
    // immediately, and the loader would stay set with a reference to a widget that no longer
    // exists.
    const bool printed = render(pf.get());
    backgroundform::setLoader({});
    ASSERT_TRUE(printed);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    const PrintDocument& d = doc();
    ASSERT_EQ(d.PageCount(), 3);
    EXPECT_FALSE(d.isOpen());
    // Page 1: the two logos, the page picture over them, the maker's logo at
    // its marker; later pages their picture alone.
    for (int p = 0; p < 3; ++p) {
        const auto pictures = pfItems<PictureItem>(d, p);
        // Page 1 has four pictures in drawing order: two logos at 0 and 1, the page picture at 2
        // and the maker's logo at 3. The index 2 below depends on that order.
        ASSERT_EQ(pictures.size(), p == 0 ? 4u : 1u) << p;
        const PictureItem& page = pictures[p == 0 ? 2 : 0];
        EXPECT_EQ(page.format, QStringLiteral("svg")) << p;
        // QRectF takes a width and a height, so on page 1 the picture starts one twip in and still
        // ends at 12240 by 15840, the same far corner as on the other pages.
        EXPECT_EQ(page.rect, p == 0 ? QRectF(1, 1, 12239, 15839) : QRectF(0, 0, 12240, 15840)) << p;
    }
    EXPECT_EQ(pfItems<PictureItem>(d, 0)[3].rect, QRectF(10440, 14400, 576, 504));
    const QStringList one = pfTexts(d, 0), two = pfTexts(d, 1), three = pfTexts(d, 2);
    // The title block on page 1 only, under the picture.
    EXPECT_TRUE(one.contains("Sample Picture-Fill"));
    EXPECT_FALSE(two.contains("Sample Picture-Fill"));
    for (const char* value : {"Avery Quinn", "Morgan Lee Whitfield-Harrington", "12 Harbor Lane, Lot 4, Bayview",
                              "$ 245,000.00", "Coastal Title Co.", "X", "AQ ML", "See addendum", "VOID"})
        EXPECT_TRUE(one.contains(QLatin1String(value))) << value;
    // Page 2's fields are not on page 1, nor what must not print.
    for (const char* absent : {"01/15/2027", "office only", "Dana Cole"})
        EXPECT_FALSE(one.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(two.contains("01/15/2027"));
    EXPECT_TRUE(two.contains("15"));
    // txtDate's hook writes its date out itself.
    EXPECT_TRUE(three.contains("January 12, 2027"));
    EXPECT_FALSE(three.contains("01/12/2027"));
    EXPECT_TRUE(three.contains("01/10/2027"));
    // The over-long seller fits his half of 8 inches at a reduced size.
    const auto runs = pfItems<TextRun>(d, 0);
    // The null check must stop the test here, because the next line reads through the pointer.
    ASSERT_NE(pfRun(runs, "Morgan Lee Whitfield-Harrington"), nullptr);
    // The form's size is 10 points, so anything below it shows that the text was reduced; the
    // short buyer's name next to it must keep the full 10.
    EXPECT_LT(pfRun(runs, "Morgan Lee Whitfield-Harrington")->font.size, 10);
    EXPECT_EQ(pfRun(runs, "Avery Quinn")->font.size, 10);
    // The check boxes stand beside their captions: Cash Sale's drawn box and
    // Financing's "X" in the box the picture prints; the hidden option draws
    // no box of its own under them.
    QList<QPointF> boxes;
    // A width of 130 picks out the box outlines. The two shadows of the same figure are 10 and 143
    // twips wide and fall through the filter.
    for (const RectItem& r : pfItems<RectItem>(d, 0))
        if (r.rect.width() == 130) boxes << r.rect.topLeft();
    EXPECT_EQ(boxes, QList<QPointF>{QPointF(660, 7200)});
    EXPECT_EQ(pfRun(runs, "X")->pos, QPointF(3660, 7198));
    // The dump covers every item of all three pages, so a change in position or order that the
    // checks above do not name still shows up as a difference.
    test::expectGoldenDump(QStringLiteral(TABS_FIXTURES "/frmSamplePF_printed.dump"), printdoc::dumpDocument(d.document()));
}

TEST_F(PicFillPrint, TheFilledSamplesPdfHasThreeLetterPagesWithTheValues) {
    auto pf = filledSample();
    ASSERT_TRUE(render(pf.get()));
    const QString pdf = test::testOutputDir() + QStringLiteral("/frmSamplePF_printed.pdf");
    // A file left by an earlier run is removed first; otherwise a conversion that wrote nothing
    // would be checked against the old PDF and pass.
    QFile::remove(pdf);
    PdfWriter writer;
    writer.ConvertDocument(QVariant::fromValue(printer), pdf);
    const auto pages = test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages) EXPECT_EQ(page.paper, QStringLiteral("letter"));
    const QString one = test::pdfPageText(pdf, 1);
    for (const char* value : {"Avery Quinn", "Coastal Title Co.", "245,000.00", "See addendum"})
        EXPECT_TRUE(one.contains(QLatin1String(value))) << value;
    EXPECT_TRUE(test::pdfPageText(pdf, 2).contains("01/15/2027"));
    EXPECT_TRUE(test::pdfPageText(pdf, 3).contains("January 12, 2027"));
    // The text checks cannot see positions, lines or pictures, so page 1 is also compared as an
    // image.
    test::expectGoldenImage(QStringLiteral(TABS_FIXTURES "/frmSamplePF_printed-page1.png"), test::pdfPageImage(pdf, 1));
}

// Works in two measures: picture units, in which the headings are laid out, and page twips, in
// which strikes are drawn. The strike ends are computed from font metrics, the form is printed,
// and the ink on the rendered PDF page is compared with the computed ends.
TEST_F(PicFillPrint, AStrikeOutThatCoversAHeadingOnScreenCoversItInThePdf) {
    // The headings of page 1 as the form shows them: the page picture's
    // Arial at the picture's size (its units are 22263 to the page's 12240
    // twips), regular, as the picture gives no weight.
    const double unitsToTwips = 12240.0 / 22263.0;
    QFont face(QStringLiteral("Arial"));
    // One font pixel stands for one picture unit, so the metrics below come out in picture units.
    // 355 units are about 195 twips, or 9.8 points on the page.
    face.setPixelSize(355);
    const QFontMetricsF metrics(face);
    struct Heading {
        QString text;
        double baseline;   // picture units
    } headings[] = {{QStringLiteral("4. TERMS agreed between the parties:"), 7639},
                    {QStringLiteral("5. LEGAL DESCRIPTION (as shown on the deed):"), 10913}};
    auto pf = filledSample();
    // The user strikes each heading from its first letter to its last as
    // the screen shows them, through the middle of its letters.
    const double start = 1637 * unitsToTwips;
    int index = 10;
    for (const Heading& h : headings) {
        const double end = (1637 + metrics.horizontalAdvance(h.text)) * unitsToTwips;
        // Goes 120 units up from the baseline to cross the letters. For the first heading that is
        // 7639 - 120 = 7519 units, or 4134 twips down the page.
        const double y = (h.baseline - 120) * unitsToTwips;
        // The place marker %3 appears twice, so the same height is written for both ends and the
        // strike is level. The order of the arg calls is therefore index, start, height, end. Each
        // heading takes its own index, 10 and then 11.
        pf->marks()->marks << QStringLiteral("seg 0 %1 %2 %3 %4 %3 0").arg(index++).arg(std::lround(start))
                                  .arg(std::lround(y)).arg(std::lround(end));
    }
    // The records were added to the list directly, so the form is asked to restore its marks from
    // them, after both are in and before the page is printed.
    callRequired(pf->pfControls(), u"RestoreXONoShow");
    ASSERT_TRUE(render(pf.get()));
    const QString pdf = test::testOutputDir() + QStringLiteral("/frmSamplePF_struck_headings.pdf");
    QFile::remove(pdf);
    PdfWriter writer;
    writer.ConvertDocument(QVariant::fromValue(printer), pdf);
    // The page's picture is drawn, not written: the PDF's picture at 100
    // dpi shows where each heading's ink ends. Along the heading's line
    // nothing is inked past the strike's end: a heading printed wider than
    // shown would leave its last letters unstruck beyond it.
    const QImage page = test::pdfPageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    page.save(test::testOutputDir() + QStringLiteral("/frmSamplePF_struck_headings.png"));
    // Twips to pixels at 100 dots an inch: 1440 twips give 100 pixels, so one pixel is 14.4 twips
    // wide.
    const auto pixels = [](double twips) { return int(std::lround(twips * 100 / 1440)); };
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.text.toStdString());
        const double end = (1637 + metrics.horizontalAdvance(h.text)) * unitsToTwips;
        const double baseline = h.baseline * unitsToTwips;
        // Starts at -1 so that a band without ink fails the lower bound below instead of looking
        // like ink in column 0.
        int lastInked = -1;
        // The band runs from 220 twips above the baseline to 60 below it, enough for the heading's
        // capitals and descenders. It is scanned across the whole page width, so any dark pixel to
        // the right of the strike counts against the test.
        for (int y = pixels(baseline - 220); y <= pixels(baseline + 60); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) lastInked = std::max(lastInked, x);
        // The lower bound proves that something was printed up to the strike's end; without it a
        // blank page would meet the upper bound. Rounding and edge smoothing are allowed two
        // pixels on the left and one on the right.
        EXPECT_GT(lastInked, pixels(end) - 3);
        EXPECT_LE(lastInked, pixels(end) + 1);
    }
}

// ---- The document: start, end, failures -----------------------------------------

TEST_F(PicFillPrint, StartAndEndOfTheDocumentFollowTheCallersFlags) {
    struct Case {
        bool noStart, noEnd;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noStart << c.noEnd);
        PfPrintForm form(2);
        form.paperSize = 5;
        form.field("txtName", 0, 1000, 1000, QStringLiteral("Name"));
        PrintDocument& d = doc();
        // The document is shared by the four passes, so the pages of the pass before are discarded
        // and its paper is set back to 1. Otherwise a paper of 5 left from an earlier pass would
        // hide whether the form's paper was applied.
        d.KillDoc();
        d.setPaperSize(1);
        if (c.noStart) {
            d.StartDoc();
            d.setText(QStringLiteral("the batch's page"));
        }
        ASSERT_TRUE(render(&form, c.noStart, c.noEnd));
        // The form has two pages; in a document already begun they follow the caller's page, which
        // makes three.
        EXPECT_EQ(d.PageCount(), c.noStart ? 3 : 2);
        EXPECT_EQ(d.isOpen(), c.noEnd);
        // The form's paper applies only to a document it starts.
        EXPECT_EQ(d.document().pages.at(c.noStart ? 1 : 0).paperSize, c.noStart ? 1 : 5);
        if (c.noStart) {
            EXPECT_TRUE(pfTexts(d, 0).contains("the batch's page"));
        }
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

// Having no pages counts as success: the call returns true without a prompt, and the document is
// closed with a page count of 0.
TEST_F(PicFillPrint, AnEmptyPageSetStillEndsTheDocument) {
    PfEmptyPagesForm form;
    ASSERT_TRUE(render(&form));
    EXPECT_FALSE(doc().isOpen());
    EXPECT_EQ(doc().PageCount(), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(PicFillPrint, AFormWithoutPagesIsReportedAndLeavesNoHalfDocument) {
    PfNoPagesForm form;
    EXPECT_FALSE(render(&form));
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("Printing Error [PCPF] ")) << prompts()[0].toStdString();
    // Error 438 is Visual Basic's "object doesn't support this property or method", raised as the
    // form has no page member. The line number names the step that failed, so renumbering the
    // renderer's steps changes this text.
    EXPECT_TRUE(prompts()[0].contains(" Error Number:  438 line: 4")) << prompts()[0].toStdString();
    EXPECT_EQ(doc().PageCount(), 0);

    // A failure on a later page: the document the renderer began goes.
    PfPrintForm broken(2);
    // The first page is intact and the second has no picture, so the failure comes after drawing
    // has begun. The count of 0 shows that the finished first page is discarded as well.
    broken.pages[1]->setProperty("PictureBytes", QVariant());
    EXPECT_FALSE(render(&broken));
    EXPECT_EQ(doc().PageCount(), 0);
    EXPECT_FALSE(doc().isOpen());

    // The batch's own document stays, with its pages.
    doc().StartDoc();
    doc().setText(QStringLiteral("earlier form"));
    // With noStart the renderer did not begin this document, so it may not discard or close it
    // when it fails; the pages of earlier forms would be lost with it.
    EXPECT_FALSE(render(&form, true, true));
    EXPECT_TRUE(doc().isOpen());
    EXPECT_TRUE(pfTexts(doc(), 0).contains("earlier form"));
}

// The overlay can be asked for in two places, the hub's global flag and the by-reference argument.
// Both are set to true here and both must read false afterwards, and the page picture, drawn once,
// shows a normal print.
TEST_F(PicFillPrint, OverlayIsTurnedOffWhateverTheCallerAsks) {
    PfPrintForm form;
    hub->setOverlayGolbalPF(true);
    QVariant overlay = true;
    bool noStart = false, noEnd = false;
    // Called without the render helper, because the value written back into the overlay variable
    // is part of what is checked.
    ASSERT_TRUE(hub->PrintControlsPicFill(&form, printer, overlay, noStart, noEnd));
    EXPECT_EQ(overlay, QVariant(false));
    EXPECT_FALSE(hub->OverlayGolbalPF());
    EXPECT_EQ(pfItems<PictureItem>(doc(), 0).size(), 1u);
}

// Container positions are scaled to the sheet separately in each direction. On paper 5 the height
// factor is 20160 / 15840, so the container's middle at 7920 becomes 10080 while the horizontal
// middle stays at 6120.
TEST_F(PicFillPrint, AFieldAtTheContainersCentreLandsAtTheSheetsCentre) {
    for (const int paper : {1, 5}) {
        SCOPED_TRACE(paper);
        PfPrintForm form;
        form.paperSize = static_cast<qint16>(paper);
        // The default height is 270, so a top of 7920 - 270 puts the bottom edge, the one the text
        // is placed by, exactly on the centre line.
        auto* box = form.add<QLineEdit>("txtCentre", 0, 6120, 7920 - 270);
        box->setText(QStringLiteral("centre"));
        ASSERT_TRUE(render(&form));
        const auto runs = pfItems<TextRun>(doc(), 0);
        const TextRun* run = pfRun(runs, QStringLiteral("centre"));
        ASSERT_NE(run, nullptr);
        const double sheetHeight = paper == 5 ? 20160 : 15840;
        EXPECT_NEAR(run->pos.x(), 6120, 0.5);
        // The line box stands on the box's bottom edge, less the allowance
        // and the 10 twips text boxes go up.
        const double allowance = pfAllowance(10);
        // The position is rounded before the 10 twips are taken off, in the same order here.
        // nearbyint takes halves to the even number, so another rounding function could differ by
        // a twip.
        EXPECT_NEAR(run->pos.y(), std::nearbyint(sheetHeight / 2 - allowance) - 10, 0.5);
    }
}

// ---- Markup pages -------------------------------------------------------------------

TEST_F(PicFillPrint, ANoteFormPrintsOneMarkupPageOnItsWindowsPrinter) {
    frmSampleNotePF note(hub.get());
    // The note on screen, its buyer typed: the page prints the value.
    hub->setPubActiveForm(&note);
    // Takes the active form back even when an ASSERT leaves the test early. It is declared after
    // the note and so is destroyed before it, and the hub is not left with a pointer to a
    // destroyed form.
    struct NoActiveForm {
        FormSubs& hub;
        ~NoActiveForm() { hub.setPubActiveForm(nullptr); }
    } noActiveForm{*hub};
    vbctl::setValueText(vbctl::findControl(&note, QStringLiteral("txtCOMBuyer")), QStringLiteral("Nora Notebuyer"));
    letRequired(&note, u"Formchanged", true);
    QObject* noteWindow = note.PrinterForm();
    // A note prints on the printer of its own window, not on the fixture's, so everything below
    // reads this document.
    QObject* prt = objectOf(getRequired(noteWindow, u"Prt"));
    auto& d = *qobject_cast<PrintDocument*>(prt);
    // The hub's current printer is remembered because the markup page may work through it; the
    // check after the print asks for the same one back.
    QObject* before = hub->PrintSubs()->vsP();
    ASSERT_TRUE(hub->PrintControlsPicFill(&note, prt));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    EXPECT_EQ(d.PageCount(), 1);
    // A markup page is made of text alone; a picture here would mean that it went the way of the
    // picture pages.
    EXPECT_TRUE(pfItems<PictureItem>(d, 0).empty());
    const QString text = pfTexts(d, 0).join(u' ');
    EXPECT_TRUE(text.contains("The parties add the note")) << text.toStdString();
    // The runs are joined with blanks, which can fall in the middle of the spacing, so runs of
    // blanks are reduced to one before the comparison.
    EXPECT_TRUE(text.simplified().contains("Buyer: Nora Notebuyer")) << text.toStdString();
    // A caret left in the text would be markup that was printed instead of carried out.
    EXPECT_FALSE(text.contains("^")) << text.toStdString();
    // The underscores print as an underline; the footer the markup began
    // prints numbered at the foot and is reset for whatever prints next.
    EXPECT_FALSE(pfItems<LineItem>(d, 0).empty());
    const auto runs = pfItems<TextRun>(d, 0);
    const TextRun* footer = pfRun(runs, QStringLiteral("Sample Note 1"));
    ASSERT_NE(footer, nullptr) << text.toStdString();
    // The footer must lie in the last 1000 twips of the page. Finding its text alone would not
    // show that it was printed at the foot.
    EXPECT_GT(footer->pos.y(), d.PageHeight() - 1000);
    // Both footer values live on the note's window and outlast the print. If they stayed set, the
    // next thing printed there would begin with this note's footer and number.
    EXPECT_EQ(getRequired(noteWindow, u"AddendumFooter").toString(), QString());
    EXPECT_EQ(getRequired(noteWindow, u"AddendumPageNumber").toInt(), 0);
    EXPECT_EQ(hub->PrintSubs()->vsP(), before);
    EXPECT_EQ(vbctl::text(vbctl::findControl(&note, QStringLiteral("RichTextBox1"))),
              vbctl::text(vbctl::findControl(&note, QStringLiteral("txtGetToPrint"))));
    // "GtpScratch" restored the settings the markup changed.
    EXPECT_EQ(d.TextAlign().toInt(), 0);
    // Its PDF reads as the note.
    const QString pdf = test::testOutputDir() + QStringLiteral("/frmSampleNotePF_printed.pdf");
    QFile::remove(pdf);
    PdfWriter writer;
    writer.ConvertDocument(QVariant::fromValue(prt), pdf);
    ASSERT_EQ(test::pdfPages(pdf).size(), 1u);
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains("Buyer's initials")) << test::pdfPageText(pdf, 1).toStdString();
}

TEST_F(PicFillPrint, AMarkupPageThatFailsPutsThePrintJobsPrinterBack) {
    // Two rounds, one with no current printer and one with a printer. The null round matters
    // because putting back "nothing" is easily mistaken for having nothing to put back. The second
    // printer belongs to the window and is destroyed with it.
    for (QObject* jobPrinter : {static_cast<QObject*>(nullptr), static_cast<QObject*>(new PrintDocument(window.get()))}) {
        SCOPED_TRACE(jobPrinter ? "a printer" : "none");
        // Prompts add up over the rounds, so they are cleared here for the count of one below to
        // hold in the second round.
        test::scriptedUi().clear();
        frmSampleNotePF note(hub.get());
        delete vbctl::findControl(&note, QStringLiteral("txtGetToPrint"));
        hub->PrintSubs()->setvsP(jobPrinter);
        QObject* prt = objectOf(getRequired(note.PrinterForm(), u"Prt"));
        EXPECT_FALSE(hub->PrintControlsPicFill(&note, prt));
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts()[0].startsWith("Printing Error [PCPF] ")) << prompts()[0].toStdString();
        EXPECT_TRUE(prompts()[0].endsWith(" line: 7")) << prompts()[0].toStdString();
        EXPECT_EQ(hub->PrintSubs()->vsP(), jobPrinter);
        EXPECT_EQ(qobject_cast<PrintDocument*>(prt)->PageCount(), 0);
    }
}

TEST_F(PicFillPrint, MarkupPagePrinterSettingsAreMadeInOrderAndAFailureNamesItsStep) {
    PrintDocument d;
    d.StartDoc();
    // The indent and margin start at values other than the expected ones, so the checks show that
    // the settings were made and not merely found.
    d.setIndentLeft(500);
    d.setMarginTop(1440);
    hub->PrinterInitialSettingsGtpPF(&d);
    EXPECT_EQ(d.IndentLeft().toDouble(), 0);
    EXPECT_EQ(d.FontSize().toDouble(), 9);
    EXPECT_EQ(d.TextAlign().toInt(), 10);
    EXPECT_EQ(d.MarginTop().toDouble(), 100);
    EXPECT_EQ(d.MarginBottom().toDouble(), 100);
    EXPECT_TRUE(prompts().isEmpty());
    QObject notAPrinter;
    hub->PrinterInitialSettingsGtpPF(&notAPrinter);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith(
        "Your system is not properly set up to print from this application [PrinterIntialSettingsGtpPF]. \r\nError : "));
    EXPECT_TRUE(prompts()[0].endsWith(" Line: 1"));
}

// ---- Print hooks ----------------------------------------------------------------------

TEST_F(PicFillPrint, AHookThatDrawsItsControlSuppressesThatControlOnly) {
    PfPrintForm form;
    form.field("txtHandled", 0, 1000, 1000, QStringLiteral("own value"));
    // No hook exists for this control. It prints after the handled one, which shows that Handled
    // does not carry over from one control to the next.
    form.field("txtNext", 0, 1000, 2000, QStringLiteral("next value"));
    ASSERT_TRUE(render(&form));
    const QStringList texts = pfTexts(doc(), 0);
    EXPECT_TRUE(texts.contains("by the hook"));
    EXPECT_FALSE(texts.contains("own value"));
    EXPECT_TRUE(texts.contains("next value"));
    EXPECT_EQ(form.hooked, QStringList{"txtHandled"});
}

TEST_F(PicFillPrint, AHooksReplacementPrinterServesTheFiguresAndComesBackToTheLibrary) {
    PfPrintForm form;
    PrintDocument replacement;
    // The replacement has to be an open document before the render, since the check box is drawn
    // on it without the renderer starting it.
    replacement.StartDoc();
    form.replacement = &replacement;
    form.field("txtSwap", 0, 1000, 1000, QStringLiteral("swapped"));
    auto* box = form.add<QCheckBox>("chkTicked", 0, 3000, 3000, 240, 240);
    box->setChecked(true);
    // As a form library calls it: by name, the printer by reference.
    QObject* callers = printer;
    QVariant overlay = false;
    bool noStart = false, noEnd = false;
    // The name is written in lower case on purpose: members are found by name without regard to
    // case. The result is an object to be inspected, so failure shows in done() and not as an
    // exception.
    const CallResult r = callByName(hub.get(), u"printcontrolspicfill",
                                    {static_cast<QObject*>(&form), byRef(callers), byRef(overlay), byRef(noStart),
                                     byRef(noEnd)});
    ASSERT_TRUE(r.done()) << r.description.toStdString();
    EXPECT_TRUE(r.value.toBool());
    EXPECT_EQ(callers, &replacement);
    // The field itself and the picture stay on the entry printer; the drawn
    // check box goes to the replacement.
    EXPECT_TRUE(pfTexts(doc(), 0).contains("swapped"));
    EXPECT_EQ(pfItems<PictureItem>(doc(), 0).size(), 1u);
    EXPECT_TRUE(pfItems<RectItem>(doc(), 0).empty());
    // Three rectangles are the drawn check box: its outline and two shadows. None of them may
    // appear on the entry printer.
    EXPECT_EQ(pfItems<RectItem>(replacement, 0).size(), 3u);
    // The preview's call with the form and the printer alone.
    QObject* again = printer;
    // The overlay and the two flags are left out, so their defaults must work through the call by
    // name too, and the printer must still be handed back.
    ASSERT_TRUE(callByName(hub.get(), u"PrintControlsPicFill", {static_cast<QObject*>(&form), byRef(again)}).done());
    EXPECT_EQ(again, &replacement);
}

TEST_F(PicFillPrint, AFailingHookIsPassedOverAndItsControlDrawn) {
    PfPrintForm form;
    form.field("txtFail", 0, 1000, 1000, QStringLiteral("still printed"));
    QObject* callers = printer;
    QVariant overlay = false;
    bool noStart = false, noEnd = false;
    ASSERT_TRUE(hub->PrintControlsPicFill(&form, callers, overlay, noStart, noEnd));
    // The hook set its printer reference to null before failing, yet the caller's pointer is
    // unchanged: the hook's outputs are taken over only when it succeeds.
    EXPECT_EQ(callers, printer);
    EXPECT_TRUE(pfTexts(doc(), 0).contains("still printed"));
    EXPECT_TRUE(prompts().isEmpty());
}

// ---- Kinds ------------------------------------------------------------------------------

TEST_F(PicFillPrint, AnIntrinsicCheckBoxIsPlacedWithTheLastFieldsAllowance) {
    PfPrintForm form;
    form.sizes[QStringLiteral("txtBig")] = 12.0;
    form.field("txtBig", 0, 1000, 1000, QStringLiteral("big"));
    auto* box = form.add<QCheckBox>("chkNoBox", 0, 3000, 3000, 240, 240);
    box->setChecked(true);
    ASSERT_TRUE(render(&form));
    const double allowance = pfAllowance(12);
    const auto runs = pfItems<TextRun>(doc(), 0);
    const TextRun* x = pfRun(runs, QStringLiteral("X"));
    ASSERT_NE(x, nullptr);
    // The box ends at 3000 + 240 = 3240. The allowance of the 12 point field is taken off and
    // rounded, and the X then goes up a further 50 twips, where text boxes go up 10.
    EXPECT_NEAR(x->pos.y(), std::nearbyint(3240 - allowance) - 50, 0.5);
    EXPECT_EQ(x->font.size, 12);
}

TEST_F(PicFillPrint, TextFieldsSkipEmptyAmountsAndKeepTheirOwnSettings) {
    PfPrintForm form;
    // A dollar sign with only .00 behind it is an amount nobody filled in and prints nothing, even
    // with blanks around it. A typed 0.00 is a value and does print.
    form.field("txtBlankAmount", 0, 1000, 1000, QStringLiteral(" $.00 "));
    form.field("txtZero", 0, 1000, 1500, QStringLiteral("0.00"));
    QWidget* right = form.field("txtRight", 0, 1000, 2000, QStringLiteral("right"));
    letRequired(right, u"Alignment", 1);
    QWidget* left = form.field("txtLeft", 0, 1000, 2500, QStringLiteral("indented"));
    letRequired(left, u"PrintMarginLeft", QStringLiteral("300"));
    form.field("txtAfter", 0, 1000, 3000, QStringLiteral("after"));
    ASSERT_TRUE(render(&form));
    const auto runs = pfItems<TextRun>(doc(), 0);
    EXPECT_EQ(pfRun(runs, " $.00 "), nullptr);
    ASSERT_NE(pfRun(runs, "0.00"), nullptr);
    // Right-aligned: the text ends at the box's right edge.
    const TextRun* r = pfRun(runs, "right");
    ASSERT_NE(r, nullptr);
    // The field runs from 1000 to 1000 + 2000 = 3000, and the run's start plus its width must meet
    // that edge within a twip.
    EXPECT_NEAR(r->pos.x() + r->width, 3000, 1);
    const TextRun* l = pfRun(runs, "indented");
    ASSERT_NE(l, nullptr);
    // A left print margin of 300 does not move a single-line field: it still starts at its own
    // left edge.
    EXPECT_NEAR(l->pos.x(), 1000, 1);
    // The next field starts from the settings saved before: no indent, left.
    EXPECT_EQ(doc().TextAlign().toInt(), 0);
    EXPECT_EQ(doc().IndentRight().toDouble(), 0);
    EXPECT_NEAR(pfRun(runs, "after")->pos.x(), 1000, 1);
}

TEST_F(PicFillPrint, MultiLineFieldsRunDownFromTheirTopWithinTheirMargins) {
    // A second line starts at the left indent the field set; the first
    // starts where the field is placed.
    struct Case {
        // "control" takes the field's own left edge, 1000. A number counts from the left of the
        // page, so 300 gives 300, and a negative one is treated as 0.
        const char* marginLeft;
        double secondLineX;
    } cases[] = {{"control", 1000}, {"300", 300}, {"0", 0}, {"-5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marginLeft);
        PfPrintForm form;
        QWidget* w = form.field("txtNotesMultiDisplay", 0, 1000, 4000, QStringLiteral("first\r\nsecond"));
        letRequired(w, u"PrintMarginLeft", QString::fromLatin1(c.marginLeft));
        ASSERT_TRUE(render(&form));
        const auto runs = pfItems<TextRun>(doc(), 0);
        const TextRun* first = pfRun(runs, QStringLiteral("first"));
        const TextRun* second = pfRun(runs, QStringLiteral("second"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NEAR(first->pos.x(), 1000, 0.5);
        // A multi-line field hangs from its top, so the font allowance of single-line fields plays
        // no part: 4000 less the usual 10 twips.
        EXPECT_NEAR(first->pos.y(), 4000 - 10, 0.5);
        EXPECT_NEAR(second->pos.x(), c.secondLineX, 0.5);
        // Spaced by the line height of the form's base size.
        const double pitch = hub->VpLineHeightTwips(Currency::parse(u"10"), true).toDouble();
        EXPECT_NEAR(second->pos.y() - first->pos.y(), pitch, 5);
    }
}

TEST_F(PicFillPrint, ARightAlignedFieldEndsAtItsRightEdgeUnlessItsMarginIsTheControls) {
    for (const bool controlMargin : {false, true}) {
        SCOPED_TRACE(controlMargin);
        PfPrintForm form;
        QWidget* w = form.field("txtAmount", 0, 1000, 2000, QStringLiteral("1,234.56"));
        letRequired(w, u"Alignment", 1);
        // With "control" as its right margin the run starts at the left edge, 1000, although the
        // field is still set to right alignment.
        if (controlMargin) letRequired(w, u"PrintMarginRight", QStringLiteral("control"));
        ASSERT_TRUE(render(&form));
        const auto runs = pfItems<TextRun>(doc(), 0);
        const TextRun* run = pfRun(runs, QStringLiteral("1,234.56"));
        ASSERT_NE(run, nullptr);
        if (controlMargin) EXPECT_NEAR(run->pos.x(), 1000, 0.5);
        else EXPECT_NEAR(run->pos.x() + run->width, 3000, 1);
    }
}

// Each case compares a text of known length with the width its capacity stands for. With a bare i,
// a field 6120 wide on a 12240 wide page gets half of 8 inches: 4 inches, too little for 5 inches
// of text, so the font shrinks.
TEST_F(PicFillPrint, AFieldIsFittedToItsCapacityAsPrinted) {
    // About 5 inches of 10-point text, and about 2.5.
    const QString longText =
        QStringLiteral("The quick brown fox jumps over the lazy dog by the old red barn at noon today");
    const QString shortText = QStringLiteral("The quick brown fox jumps over it all");
    struct Case {
        // The field's width plays a part only for the bare i. The empty capacity leaves the text
        // at 10 points although it is wider than its field, and 2i gives 2 inches whatever the
        // field's width.
        const char* name;
        const char* capacity;
        double width;  // of a 12240-wide page container
        QString text;
        bool reduced;
    } cases[] = {
        {"no capacity counts characters", "", 6120, longText, false},
        {"a bare i is the field's share of 8 inches, here 4", "i", 6120, longText, true},
        {"a bare i on the whole width is 8 inches", "I", 12240, longText, false},
        {"2i stays 2 inches whatever the width", "2i", 6120, shortText, true},
        {"3i holds it", "3i", 6120, shortText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PfPrintForm form;
        form.field("txtFitted", 0, 0, 1000, c.text, QString::fromLatin1(c.capacity), c.width);
        ASSERT_TRUE(render(&form));
        const auto runs = pfItems<TextRun>(doc(), 0);
        const TextRun* run = pfRun(runs, c.text);
        ASSERT_NE(run, nullptr);
        // Shrinking is judged against the form's 10 points. The exact reduced size is not fixed
        // here, so a different step in the fitting still passes.
        EXPECT_EQ(run->font.size < 10, c.reduced) << run->font.size;
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

// A segment prints either as a line or as a row of x. Style 0 gives a line of the hub's pen width,
// 50; a tag that is a number above zero marks a user's own strike, a line of 20 in spite of the
// row style; the other tags with style 1 give the row.
TEST_F(PicFillPrint, StrikeOutSegmentsByTagAndStyle) {
    struct Case {
        const char* name;
        QString tag;
        qint16 style;
        double length;
        double penWidth;  // 0: a row of x instead of a line
    } cases[] = {
        {"plain, style 0", "0", 0, 3000, 50},
        {"plain, row style", "0", 1, 3000, 0},
        {"drawn by the user", "5", 1, 3000, 20},
        {"a tag that is no number", "abc", 1, 3000, 0},
        {"shorter than one x", "0", 1, 10, 0},
        {"longer than 200 x", "0", 1, 12000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub->setXOStyle(c.style);
        hub->setXOPenWidth(50);
        PfPrintForm form;
        // Small x's, so that 200 of them fit the page.
        if (c.length > 10000) form.sizes[QStringLiteral("linSegment")] = 4.0;
        auto* segment = new LineControl(form.pages[0]);
        segment->setObjectName(QStringLiteral("linSegment"));
        segment->setProperty("Index", 1);
        segment->setPoints(100, 5000, 100 + c.length, 5000);
        segment->setProperty("Tag", c.tag);
        ASSERT_TRUE(render(&form));
        const auto lines = pfItems<LineItem>(doc(), 0);
        const auto runs = pfItems<TextRun>(doc(), 0);
        if (c.penWidth > 0) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].pen.width, c.penWidth);
            EXPECT_EQ(lines[0].from, QPointF(100, 5000));
            continue;
        }
        EXPECT_TRUE(lines.empty());
        QString row;
        for (const TextRun& r : runs)
            if (!r.text.trimmed().isEmpty() && r.text.count(u'x') == r.text.size()) row = r.text;
        if (c.length < 100) EXPECT_TRUE(row.isEmpty()) << row.toStdString();
        else if (c.length > 10000) EXPECT_EQ(row.size(), 200);
        else {
            PrintDocument measure;
            measure.setFontName(QStringLiteral("Arial"));
            measure.setFontSize(10);
            measure.setFontBold(false);
            // The row must be the longest that fits: it stays within the segment, and one more x
            // would go beyond it.
            EXPECT_LE(measure.TextWidth(row), c.length);
            EXPECT_GT(measure.TextWidth(row + u'x'), c.length);
        }
    }
}

TEST_F(PicFillPrint, InsertedTextsPlainAttachedAndUpright) {
    PfPrintForm form;
    // The inserted texts share one name and are told apart by their Index, which is also the key
    // of an attachment point.
    const auto insert = [&](int index, const QString& text, const char* orientation, double left, double top) {
        QWidget* w = form.field("ztInsertText", 0, left, top, text);
        w->setProperty("Index", index);
        letRequired(w, u"InsertText", text);
        letRequired(w, u"Orientation", QString::fromLatin1(orientation));
    };
    insert(1, QStringLiteral("plain"), "h", 1000, 1000);
    insert(2, QStringLiteral("attached"), "h", 1000, 2000);
    insert(3, QStringLiteral("upright"), "v", 5000, 5000);
    // The key 2 belongs to the second insert, so that text alone is attached. The point is the
    // middle of its left edge: 2000 + 270 / 2 = 2135.
    form.marks()->attachPoints[2] = {1000, 2135, false, QStringLiteral("y")};
    form.field("txtAfter", 0, 1000, 8000, QStringLiteral("after"));
    ASSERT_TRUE(render(&form));
    const auto runs = pfItems<TextRun>(doc(), 0);
    ASSERT_NE(pfRun(runs, "plain"), nullptr);
    EXPECT_EQ(pfRun(runs, "plain")->angle, 0);
    ASSERT_NE(pfRun(runs, "upright"), nullptr);
    // Angles are in tenths of a degree, so 900 is a quarter turn. The field printed afterwards
    // must be back at 0, since the angle is a setting of the document.
    EXPECT_EQ(pfRun(runs, "upright")->angle, 900);
    EXPECT_EQ(pfRun(runs, "after")->angle, 0);
    // The attached text is boxed: a white rectangle behind it.
    const auto rects = pfItems<RectItem>(doc(), 0);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush.color, 0xFFFFFF);
    ASSERT_NE(pfRun(runs, "attached"), nullptr);
}

TEST_F(PicFillPrint, NoBoxCheckBoxesPrintAnXOnlyWhenSet) {
    // Values 1 and 2 are both treated as set. Under a test for exactly 1, the third state would go
    // unprinted.
    for (const int value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        PfPrintForm form;
        auto* box = form.add<tabssample::ztCheckBox>("zchkNoBox", 0, 1000, 1000, 240, 240);
        box->setValue(value);
        ASSERT_TRUE(render(&form));
        EXPECT_EQ(pfTexts(doc(), 0).contains("X"), value > 0);
        EXPECT_TRUE(pfItems<RectItem>(doc(), 0).empty());
    }
}

TEST_F(PicFillPrint, AComboBoxLineIsOneDesignDepthBelowItsTopOnAnyScreen) {
    // Measured once before the screens change, so the expected position is the same number for
    // each of them.
    const double allowance = pfAllowance(10);
    struct Screen {
        int width;
        double dpi;
    } screens[] = {{800, 96}, {1024, 96}, {1024, 120}, {1920, 96}};
    // The screen is the machine's again however the case ends.
    struct ScreenBack {
        ~ScreenBack() { screen::setSource({}); }
    } screenBack;
    for (const Screen& sc : screens) {
        SCOPED_TRACE(testing::Message() << sc.width << " pixels at " << sc.dpi);
        // The case is captured by value because the source is kept beyond this statement. The
        // height is three quarters of the width, for example 600 for 800.
        screen::setSource([sc] { return screen::ScreenFacts{sc.width, sc.width * 3 / 4, sc.dpi, sc.dpi}; });
        PfPrintForm form;
        auto* combo = form.add<QComboBox>("cmbChoice", 0, 1000, 4000, 2000, 600);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("chosen"));
        ASSERT_TRUE(render(&form));
        const auto runs = pfItems<TextRun>(doc(), 0);
        const TextRun* run = pfRun(runs, QStringLiteral("chosen"));
        ASSERT_NE(run, nullptr);
        // 310 container units below its top, not the box's own height.
        EXPECT_NEAR(run->pos.y(), 4310 - allowance - 10, 0.5);
    }
}

// ---- The two figures -----------------------------------------------------------------------

TEST_F(PicFillPrint, ACheckBoxFigureIsABoxWithShadowsAndACrossWhenTicked) {
    for (const bool ticked : {false, true}) {
        PrintDocument d;
        d.StartDoc();
        hub->DrawCheckBoxControl(&d, 1000, 2000, ticked);
        const auto rects = pfItems<RectItem>(d, 0);
        ASSERT_EQ(rects.size(), 3u);
        // The box is 130 twips square from the given corner. Its shadows follow as the second and
        // third rectangles: a strip 10 wide on the right, starting at 135, and one 10 high below
        // it.
        EXPECT_EQ(rects[0].rect, QRectF(QPointF(1000, 2000), QPointF(1130, 2130)));
        EXPECT_EQ(rects[0].pen.width, 6);
        EXPECT_EQ(rects[1].rect, QRectF(QPointF(1135, 2002), QPointF(1145, 2135)));
        EXPECT_EQ(rects[2].rect, QRectF(QPointF(1002, 2135), QPointF(1145, 2145)));
        EXPECT_EQ(rects[2].pen.width, 10);
        const auto lines = pfItems<LineItem>(d, 0);
        if (!ticked) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        // The cross runs past the box on both sides: from 12 twips before the corner to 162 beyond
        // it, on either diagonal.
        EXPECT_EQ(lines[0].from, QPointF(988, 1988));
        EXPECT_EQ(lines[0].to, QPointF(1162, 2162));
        EXPECT_EQ(lines[1].from, QPointF(1162, 1988));
        EXPECT_EQ(lines[1].to, QPointF(988, 2162));
        EXPECT_EQ(lines[1].pen.width, 18);
    }
    // An object that cannot draw is reported once with the first step's number, and the call
    // returns normally.
    QObject notAPrinter;
    hub->DrawCheckBoxControl(&notAPrinter, 0, 0, true);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("Error DCB, Line 1\r\n\r\n"));
}

// A text tied by y is shifted left by its distance from the control's left edge over the control's
// width, times its own extent. At the right edge that is the whole width; halfway along it is
// half. Up to 10 twips from the left edge it is not shifted at all.
TEST_F(PicFillPrint, AnAttachedTextStandsBesideItsPoint) {
    // The container is the sheet (W = 12240, H = 15840 over 12240 x 15840),
    // so container units are twips; the control spans 1000..3000 x 1000..1400.
    QWidget page;
    tabgeo::set(&page, tabgeo::Edge::Width, 12240);
    tabgeo::set(&page, tabgeo::Edge::Height, 15840);
    QWidget control(&page);
    tabgeo::set(&control, tabgeo::Edge::Left, 1000);
    tabgeo::set(&control, tabgeo::Edge::Top, 1000);
    tabgeo::set(&control, tabgeo::Edge::Width, 2000);
    tabgeo::set(&control, tabgeo::Edge::Height, 400);
    struct Case {
        const char* name;
        double x, y;
        bool byX, before;
        const char* orientation;
        // Expected top-left, given TW and TH.
        std::function<QPointF(double tw, double th)> at;
    } cases[] = {
        {"by y, 10 right of the left edge", 1010, 5000, false, false, "h", [](double, double) { return QPointF(1010, 5000); }},
        {"by y, 11 right: the share", 1011, 5000, false, false, "h",
         [](double tw, double) { return QPointF(std::nearbyint(1011 - 11 * tw / 2000), 5000); }},
        {"by y, the right edge", 3000, 5000, false, false, "h", [](double tw, double) { return QPointF(3000 - tw, 5000); }},
        {"by x, bottom edge, before", 6000, 1400, true, true, "h",
         [](double tw, double th) { return QPointF(6000 - tw, 1400 - th); }},
        {"by x, upright, top edge", 6000, 1000, true, false, "v", [](double tw, double) { return QPointF(6000, 1000 + tw); }},
        {"by y, upright, between the edges", 2000, 5000, false, false, "v",
         [](double, double th) { return QPointF(std::nearbyint(2000 - 1000 * th / 2000), 5000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintDocument d;
        d.StartDoc();
        d.setFontName(QStringLiteral("Arial"));
        d.setFontSize(10);
        // The angle is set before anything is measured or drawn, so the text keeps one orientation
        // throughout.
        if (QLatin1String(c.orientation) == QLatin1String("v")) d.setTextAngle(900);
        QString text = QStringLiteral("  Note  ");
        // The width is that of the trimmed text with one blank after it, rounded to whole twips,
        // although the text passed in has two blanks on each side.
        const double tw = std::nearbyint(d.TextWidth(QStringLiteral("Note ")));
        // Lays the text out to learn its height without drawing it; the count of one rectangle
        // below would otherwise be two. TextHei has to be read straight after it, as it gives the
        // height of the last layout.
        d.TextBox(QStringLiteral("Note"), 1000, 1000, tw, 0, false, true, false);
        const double th = std::nearbyint(d.TextHei());
        hub->DrawTextBoxControl(&d, text, c.x, c.y, c.byX, !c.byX, c.before, QLatin1String(c.orientation), 12240, 15840,
                                &page, &control);
        // The text is passed by reference and comes back trimmed.
        EXPECT_EQ(text, QStringLiteral("Note"));
        const auto rects = pfItems<RectItem>(d, 0);
        ASSERT_EQ(rects.size(), 1u);
        const QPointF expected = c.at(tw, th);
        if (QLatin1String(c.orientation) == QLatin1String("v")) {
            // Upright boxes turn about their top-left corner.
            EXPECT_NEAR(rects[0].rect.left(), expected.x(), 0.5);
            EXPECT_NEAR(rects[0].rect.top(), expected.y(), 0.5);
        } else {
            EXPECT_NEAR(rects[0].rect.left(), expected.x(), 0.5);
            EXPECT_NEAR(rects[0].rect.top(), expected.y(), 0.5);
        }
        EXPECT_EQ(rects[0].brush.color, 0xFFFFFF);
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    // Blanks only: the empty text, one blank wide.
    PrintDocument d;
    d.StartDoc();
    QString blanks = QStringLiteral("   ");
    hub->DrawTextBoxControl(&d, blanks, 1010, 5000, false, true, false, QStringLiteral("h"), 12240, 15840, &page,
                            &control);
    EXPECT_EQ(blanks, QString());
    ASSERT_EQ(pfItems<RectItem>(d, 0).size(), 1u);
    // With nothing left after trimming, the added blank alone gives the box its width, so it is
    // narrow but not zero wide.
    EXPECT_NEAR(pfItems<RectItem>(d, 0)[0].rect.width(), std::nearbyint(d.TextWidth(QStringLiteral(" "))), 0.5);
}

// ---- The customer firm's variant ----------------------------------------------------------

TEST_F(PicFillPrint, VariantPrintabilityByContainerTagAndVisibility) {
    frmSampleOnePF form(hub.get());
    // The container name is given as "el1" here and as "EL1" below; the positive results show that
    // the comparison ignores case.
    const auto printable = [&](const char* name) {
        return hub->PrintableMB(QStringLiteral("el1"),
                                QVariant::fromValue(static_cast<QObject*>(vbctl::findControl(&form, QLatin1String(name)))));
    };
    EXPECT_TRUE(printable("txtFirm"));
    EXPECT_TRUE(printable("txtLicence"));      // hidden, Tag "Print"
    EXPECT_FALSE(printable("txtOfficeNote"));  // on a frame
    EXPECT_FALSE(printable("txtGetToPrint"));  // on the form
    // An empty value and a string in place of a control both count as not printable, without an
    // error.
    EXPECT_FALSE(hub->PrintableMB(QStringLiteral("EL1"), QVariant()));
    EXPECT_FALSE(hub->PrintableMB(QStringLiteral("EL1"), QStringLiteral("txtFirm")));
}

TEST_F(PicFillPrint, VariantPrintsTextsAndCrossesOnItsOwnDocument) {
    frmSampleOnePF form(hub.get());
    form.page()->setProperty("PictureBytes", QByteArray(kPfPrintSvg));
    vbctl::setText(vbctl::findControl(&form, QStringLiteral("txtFirm")), QStringLiteral("Marbury Realty"));
    vbctl::setText(vbctl::findControl(&form, QStringLiteral("txtLicence")), QStringLiteral("BK 123"));
    qobject_cast<QCheckBox*>(vbctl::findControl(&form, QStringLiteral("chkAgreed")))->setChecked(true);
    // The paper is set on the document itself. The variant keeps it, and its page picture is
    // stretched to the 20160 twips of that sheet.
    doc().setPaperSize(5);
    QObject* prt = printer;
    hub->PrintControlsPicFillMarburyICRandFWT(&form, prt);
    const PrintDocument& d = doc();
    ASSERT_EQ(d.PageCount(), 1);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.document().pages[0].paperSize, 5);
    const QStringList texts = pfTexts(d, 0);
    EXPECT_TRUE(texts.contains("Marbury Realty"));
    EXPECT_TRUE(texts.contains("BK 123"));
    EXPECT_FALSE(texts.contains("txtOfficeNote"));
    ASSERT_EQ(pfItems<PictureItem>(d, 0).size(), 1u);
    EXPECT_EQ(pfItems<PictureItem>(d, 0)[0].rect, QRectF(0, 0, 12240, 20160));
    // One cross for the ticked box, its height scaled by the page width.
    const auto lines = pfItems<LineItem>(d, 0);
    ASSERT_EQ(lines.size(), 2u);
    // The cross's height is scaled by the page width and not its height: 240 * 12240 / 15840 is
    // about 185.5 twips, while the width stays 240.
    const double x = 660, w = 240, h = 240 * 12240.0 / 15840;
    // Each arm starts 20 twips outside the box, so the box's top is 20 below the line's first
    // point.
    const double top = lines[0].from.y() + 20;
    EXPECT_NEAR(lines[0].from.x(), x - 20, 0.01);
    EXPECT_NEAR(lines[0].to.x(), x + w + 20, 0.01);
    EXPECT_NEAR(lines[0].to.y() - lines[0].from.y(), h + 40, 0.01);
    EXPECT_EQ(lines[0].pen.width, 30);
    // Not rounded, and 30 twips instead of the general renderer's allowance.
    const double textHeight = pfAllowance(10, true) + 10 * 30 / 8.0;
    // The box's bottom at 3390 + 240 = 3630 becomes 4620 on the longer sheet. The text height
    // comes off and 30 twips are added, with no rounding, hence the narrow tolerance.
    EXPECT_NEAR(top, (3390 + 240) * 20160.0 / 15840 - textHeight + 30, 0.01);
}

TEST_F(PicFillPrint, VariantLogosStandAtTheTopRight) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("userlogo.bmp")), "BMP"));
    QWidget window;
    auto* image = new QLabel(&window);
    image->setObjectName(QStringLiteral("imgUserLogo"));
    PrintDocument d(&window);
    d.StartDoc();
    d.setCurrentY(500);
    d.setFontSize(10);
    // The switch is tried off first on the same page, so the empty result belongs to the switch
    // and not to a missing logo file.
    hub->setShowFar(false);
    hub->UserLogoMBKS(&d, &window);
    EXPECT_TRUE(pfItems<PictureItem>(d, 0).empty());
    hub->setShowFar(true);
    hub->UserLogoMBKS(&d, &window);
    auto pictures = pfItems<PictureItem>(d, 0);
    ASSERT_EQ(pictures.size(), 1u);
    // The frame is 2160 wide and 806 high and ends 10 twips short of the right edge: from 10070 to
    // 12230.
    EXPECT_EQ(pictures[0].rect, QRectF(QPointF(12240 - 2170, 459), QPointF(12240 - 10, 1265)));
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("userlogox2.bmp")), "BMP"));
    hub->UserLogoMBKS(&d, &window);
    // The items are copies, so the list is read again after the second logo is drawn. It now holds
    // three: the first call's logo and the two from this call.
    pictures = pfItems<PictureItem>(d, 0);
    ASSERT_EQ(pictures.size(), 3u);
    // The second logo stands to the left of the first by its own width and a gap of 90: 10070 -
    // 2160 - 90 = 7820.
    EXPECT_EQ(pictures[2].rect, QRectF(QPointF(12240 - 2170 - 2160 - 90, 459), QSizeF(2160, 806)));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(PicFillPrint, VariantOverlayDrawsOnTheSavedDocumentAndAFailureEndsIt) {
    PrintDocument saved;
    saved.StartDoc();
    saved.setText(QStringLiteral("saved page"));
    // The document is ended before its contents are written to the file, so a finished page is
    // saved.
    saved.EndDoc();
    // The overlay is found by the form's name, written here in capitals with the extension VPD, in
    // the test's folder.
    printdoc::saveDocumentFile(dir.filePath(QStringLiteral("FRMSAMPLEONEPF.VPD")), saved.document());
    frmSampleOnePF form(hub.get());
    vbctl::setText(vbctl::findControl(&form, QStringLiteral("txtFirm")), QStringLiteral("over it"));
    QObject* prt = printer;
    // With the overlay on, the form's values go onto the saved page: the count stays at one page,
    // and the page picture is not drawn again.
    hub->PrintControlsPicFillMarburyICRandFWT(&form, prt, true);
    ASSERT_EQ(doc().PageCount(), 1);
    const QStringList texts = pfTexts(doc(), 0);
    EXPECT_TRUE(texts.contains("saved page"));
    EXPECT_TRUE(texts.contains("over it"));
    EXPECT_TRUE(pfItems<PictureItem>(doc(), 0).empty());

    // A form without its page: the overlay is ended, the error reaches the
    // library; without overlay the document begun is discarded.
    PfNoPagesForm noPage;
    // Unlike the general renderer, which reports by a prompt and returns false, the variant lets
    // the error out to its caller. The document must be closed before that, since the caller gets
    // no other chance to know that it is open.
    EXPECT_THROW(hub->PrintControlsPicFillMarburyICRandFWT(&noPage, prt, true), VbError);
    EXPECT_FALSE(doc().isOpen());
    EXPECT_EQ(doc().PageCount(), 1);
    // The same failure without an overlay leaves no pages, where the overlay case above keeps its
    // one page. In both cases the document ends up closed.
    EXPECT_THROW(hub->PrintControlsPicFillMarburyICRandFWT(&noPage, prt), VbError);
    EXPECT_EQ(doc().PageCount(), 0);
    EXPECT_FALSE(doc().isOpen());
}

}  // namespace
}  // namespace brindle

#include "picfill_print_test.moc"
