// The picture-fill page renderer: a form's pages drawn over their pictures,
// control by control, into a print document.
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "host/picfill/PageDrawing.h"
#include "host/hub/PicFillContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace brindle {
namespace {

// The page containers El1(0..): the form's control array, else the list the
// form answers for El1 itself (which may be empty). A form without El1
// throws VbError 438.
QList<QWidget*> renderPages(QObject* form) {
    if (auto* w = qobject_cast<QWidget*>(form)) {
        // The form's own control array comes first; only an empty one leads to asking the form for
        // El1 by name.
        const QList<QWidget*> pages = tabgeo::controlArray(w, QStringLiteral("El1"));
        if (!pages.isEmpty()) return pages;
    }
    const CallResult r = getByName(form, u"El1");
    if (!r.done()) throw r.error();
    QList<QWidget*> pages;
    for (const QVariant& v : r.value.toList())
        if (auto* page = qobject_cast<QWidget*>(objectOf(v))) pages << page;
    return pages;
}

bool isTypeOneOf(const QString& type, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (type == QLatin1String(n)) return true;
    return false;
}

// The steps a failure message names.
enum RenderStep {
    // These numbers appear in the failure message as "line:", so changing one changes what users
    // report. Step 12 has no name here: it is kControls + 1, set at the start of each control.
    kReadForm = 1, kOverlayOff = 2, kItalicOff = 3, kPages = 4, kMargins = 5, kBeginPage = 6, kMarkupPage = 7,
    kHeader = 8, kSheet = 9, kPicture = 10, kControls = 11, kPrintable = 13, kFont = 14, kPlace = 15, kDraw = 16,
    kEndDoc = 18
};

}  // namespace

QVariant picfill::pagePicture(QWidget* page) {
    const QVariant bytes = page->property("PictureBytes");
    // An empty byte array counts as no stored file, and the Picture member is read instead.
    if (bytes.typeId() == QMetaType::QByteArray && !bytes.toByteArray().isEmpty()) return bytes;
    return getRequired(page, u"Picture");
}

QVariant picfill::printedPagePicture(FormSubs& hub, QObject* form, QWidget* page, int index) {
    const QVariant picture = pagePicture(page);
    // In Qt 6 a QVariant that holds a null pixmap or image is not itself null, so those two types
    // are opened and asked directly.
    const bool none = picture.typeId() == QMetaType::QPixmap ? picture.value<QPixmap>().isNull()
                      : picture.typeId() == QMetaType::QImage ? picture.value<QImage>().isNull()
                                                              : !picture.isValid() || picture.isNull();
    if (!none) return picture;
    return files::readAll(pagePictureFile(hub.ProgDir(), vbctl::formName(form), index));
}

bool picfill::offerPrintHook(QObject* form, QWidget*& control, QObject*& printer) {
    // The hook works on copies, so a failed call leaves the caller's control and printer
    // untouched.
    QObject* hooked = control;
    QObject* hookPrinter = printer;
    bool handled = false;
    // For a control named "txtA" the form is asked for "txtAPrinter".
    const CallResult hook = callByName(form, control->objectName() + QStringLiteral("Printer"),
                                       {byRef(hooked), byRef(hookPrinter), true, byRef(handled)});
    if (!hook.done()) return false;
    // A hook that leaves something other than a widget here does not replace the control.
    if (auto* w = qobject_cast<QWidget*>(hooked)) control = w;
    printer = hookPrinter;
    return handled;
}

// Scales container units to the sheet: with W at 12240 and a container 6120 wide, an x of 1000
// lands at 2000. The container's width must not be zero.
double picfill::PageDrawing::pageX(double x) const { return x * W / tabgeo::width(page); }
double picfill::PageDrawing::pageY(double y) const { return y * H / tabgeo::height(page); }

bool FormSubs::PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt) {
    // The full version takes these by reference, so named variables are needed. Both flags false
    // means the renderer opens and closes the document itself.
    QVariant overlay = false;
    bool noStart = false, noEnd = false;
    return PrintControlsPicFill(MyInputForm, MyPrt, overlay, noStart, noEnd);
}

bool FormSubs::PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt, QVariant& Overlay) {
    bool noStart = false, noEnd = false;
    return PrintControlsPicFill(MyInputForm, MyPrt, Overlay, noStart, noEnd);
}

// Prints the pages in order: picture first, then the controls over it. Returns true when all went
// through; a VbError is shown in a message and gives false. Overlay is overwritten with false
// whatever the caller passed.
bool FormSubs::PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt, QVariant& Overlay, bool& NoStartDoc,
                                    bool& NoEndDoc) {
    int step = kReadForm;
    // The printer given on entry carries the renderer's own drawing, whatever
    // a hook leaves in MyPrt.
    auto* printer = qobject_cast<PrintDocument*>(MyPrt);
    bool started = false;
    try {
        const bool markupPage = picfill::formFlag(MyInputForm, u"GetToPrintForm");
        const QVariant paperSize = picfill::readFormMember(MyInputForm, u"PaperSize");
        const QVariant orientation = picfill::readFormMember(MyInputForm, u"Orientation");
        step = kOverlayOff;
        // Overlay printing is off: every page is drawn over its picture.
        Overlay = false;
        setOverlayGolbalPF(false);
        step = kItalicOff;
        // Checked inside the try, so a missing or wrong printer is told in a message like other
        // failures. The document has not been started by then, so the catch does not touch the
        // null pointer.
        if (!printer) raiseVb(MyPrt ? vberr::NoSuchMember : vberr::ObjectNotSet);
        PrintDocument& prt = *printer;
        prt.setFontItalic(false);
        step = kPages;
        const QList<QWidget*> pages = renderPages(MyInputForm);
        // Lives outside the page loop because controls that skip the font set-up use the value the
        // last one left.
        double allowance = 0;
        for (int p = 0; p < pages.size(); ++p) {
            QWidget* page = pages.at(p);
            step = kMargins;
            prt.setMarginLeft(0);
            prt.setMarginRight(0);
            prt.setMarginTop(0);
            prt.setMarginBottom(0);
            step = kBeginPage;
            // With NoStartDoc set, the caller's document is already open and even the first page
            // is added with NewPage.
            if (!NoStartDoc && p == 0) {
                prt.setPaperSize(paperSize);
                prt.setOrientation(orientation);
                prt.StartDoc();
                started = true;
                prt.setPaperSize(paperSize);
                prt.setOrientation(orientation);
            } else {
                prt.NewPage();
            }
            if (markupPage) {
                step = kMarkupPage;
                // The style must be added before the markup page runs, as the Apply after it asks
                // for it by name.
                callRequired(prt.Styles(), u"Add", {QStringLiteral("GtpScratch"), 65535});
                GetToPrintPF(MyInputForm);
                callRequired(prt.Styles(), u"Apply", {QStringLiteral("GtpScratch")});
                letRequired(prt.Parent(), u"AddendumFooter", QString());
                letRequired(prt.Parent(), u"AddendumPageNumber", 0);
                // A markup form is one printed page however many containers it has; leaving the
                // loop still reaches the EndDoc step.
                break;
            }
            step = kHeader;
            prt.setCurrentY(500);
            if (p == 0) {
                prt.setCurrentY(225);
                PrintFormTitleBlock(MyPrt, MyInputForm);
                // The title block moves the current Y, so it is set again for the logo.
                prt.setCurrentY(200);
                qint16 lineWidth = 0;
                UserLogo(MyPrt, prt.Parent(), lineWidth);
                FormSetLogo(MyPrt, prt.Parent(), lineWidth, MyInputForm);
            }
            step = kSheet;
            const double marginLeft = prt.MarginLeft().toDouble(), marginTop = prt.MarginTop().toDouble();
            // The printer and the allowance are held by reference, so a printer swapped in by a
            // hook and a new allowance are seen by the drawing routines at once.
            picfill::PageDrawing d{*this, MyInputForm, prt, MyPrt, page, 0, 0, allowance};
            d.W = prt.PageWidth() - marginLeft - prt.MarginRight().toDouble();
            d.H = prt.PageHeight() - marginTop - prt.MarginBottom().toDouble();
            prt.setX1(marginLeft);
            prt.setX2(prt.PageWidth() - prt.MarginRight().toDouble());
            prt.setY1(marginTop);
            prt.setY2(prt.PageHeight() - prt.MarginBottom().toDouble());
            step = kPicture;
            const QVariant x = prt.CurrentX(), y = prt.CurrentY();
            // This text moves the current position, which is why x and y are saved before it and
            // put back after the picture.
            prt.setText(QStringLiteral(" \r\n"));
            const double x2 = prt.X2().toDouble(), y2 = prt.Y2().toDouble();
            // A missing file must be raised while the step is still kPicture; the catch uses that
            // pair to show the plain wording.
            const QVariant picture = picfill::printedPagePicture(*this, MyInputForm, page, p);
            if (p == 0) prt.DrawPicture(picture, 1, 1, x2 - 1, y2 - 1);
            else prt.DrawPicture(picture, 0, 0, x2, y2);
            prt.setCurrentX(x);
            prt.setCurrentY(y);
            step = kControls;
            // Printable compares container names without regard to case, so this matches El1.
            QString containerName = QStringLiteral("EL1");
            qint16 pageIndex = static_cast<qint16>(p);
            auto* formWindow = qobject_cast<QWidget*>(MyInputForm);
            if (!formWindow) raiseVb(vberr::NoSuchMember);
            for (QWidget* control : vbctl::formControls(formWindow)) {
                step = kControls + 1;
                const QString name = control->objectName();
                if (name == QLatin1String("lblCorvaneLogoPos")) {
                    // The maker's mark stands wherever the marker is, printable or not.
                    try {
                        const QWidget* container = vbctl::container(control);
                        if (container && vbctl::indexText(container) == QString::number(p))
                            DrawLogoImage(MyPrt, prt.Parent(), marginLeft + d.pageX(tabgeo::left(control)),
                                          marginTop + d.pageY(tabgeo::top(control)));
                    } catch (...) {
                    }
                }
                step = kPrintable;
                if (!Printable(containerName, pageIndex, control)) continue;
                const QString type = vbctl::controlTypeName(control);
                // These three kinds keep the font and allowance of the control before them.
                if (!isTypeOneOf(type, {"CheckBox", "CommandButton", "OptionButton"})) {
                    step = kFont;
                    prt.setFontName(picfill::readFormMember(MyInputForm, u"UserFontName").toString());
                    prt.setFontBold(picfill::askFormMember(MyInputForm, u"UserFontBold", {control}).toBool());
                    prt.setFontItalic(picfill::askFormMember(MyInputForm, u"UserFontItalic", {control}).toBool());
                    const double size =
                        picfill::points(picfill::pointSize(picfill::askFormMember(MyInputForm, u"UserFontSize", {control})));
                    prt.setFontSize(size);
                    // At 9 points 33.75 is taken off the text height: a height of 210 leaves an
                    // allowance of 176.25.
                    allowance = prt.TextHeight(QStringLiteral("Hj")) - size * 30 / 8;
                }
                if (type != QLatin1String("Line")) {
                    step = kPlace;
                    prt.setCurrentX(marginLeft + d.pageX(tabgeo::left(control)));
                    // The text hangs from the box's bottom edge, less the allowance. Overlay
                    // printing was switched off above, so OverlayYAdjust only rounds here.
                    prt.setCurrentY(OverlayYAdjust(
                        marginTop + d.pageY(tabgeo::top(control) + tabgeo::height(control)) - allowance));
                }
                step = kDraw;
                // Inserted texts and strike-out segments are told by name and drawn before the
                // hook is reached, so no hook is offered them.
                if (name.contains(QLatin1String("ztInsertText"))) {
                    picfill::drawInsertedText(d, control);
                    continue;
                }
                if (name.contains(QLatin1String("linSegment"))) {
                    picfill::drawStrikeOutSegment(d, control);
                    continue;
                }
                // When the hook declines, drawByKind gets the control it left behind. A printer it
                // put in MyPrt stays there for later controls and pages, while prt remains the one
                // given on entry.
                if (picfill::offerPrintHook(MyInputForm, control, MyPrt)) continue;
                picfill::drawByKind(d, control);
            }
        }
        step = kEndDoc;
        // With NoEndDoc set the document stays open for the caller to add to and close.
        if (!NoEndDoc) prt.EndDoc();
        return true;
    } catch (const VbError& e) {
        // A page picture that is not installed is told in words: which page,
        // and what to do.
        if (step == kPicture && e.number() == vberr::FileNotFound)
            MsgBox(e.description(), vbExclamation, QStringLiteral("Error"));
        else
            MsgBox(QStringLiteral("Printing Error [PCPF] ") + e.description() + QStringLiteral(" Error Number:  ") +
                       QString::number(e.number()) + QStringLiteral(" line: ") + QString::number(step),
                   vbExclamation, QStringLiteral("Error"));
        // A half-drawn form must not reach a preview, a printer or a PDF: the
        // document the renderer began goes; the caller's own stays open.
        if (started) printer->KillDoc();
        return false;
    }
}

}  // namespace brindle
