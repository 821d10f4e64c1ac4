// The customer firm's reduced picture-fill renderer for single-page forms,
// with its own printability rule.
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "host/picfill/PageDrawing.h"
#include "host/hub/PicFillContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"

#include <QWidget>

namespace brindle {
namespace {

// Prints a one-page form, either as a new document over its picture or as an overlay on a stored
// one. The renderer opens the document, places the logos, then takes the form's controls in turn:
// PrintableMB picks them, the form's font answers dress them, and its print hook may draw them
// before the built-in text and check-box drawing does. Errors close what was begun and go on to
// the caller. Both the container and the form must be widgets, or a VbError is raised.
QWidget* variantWidget(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) raiseVb(object ? vberr::NoSuchMember : vberr::ObjectNotSet);
    return w;
}

}  // namespace

// The container is matched by name alone, without case or index. A Tag of exactly "Print" prints a
// control even when it is set invisible, and a failed read keeps it off the page.
bool FormSubs::PrintableMB(const QVariant& MyContainer, const QVariant& MyControl) {
    try {
        auto* control = qobject_cast<QWidget*>(objectOf(MyControl));
        if (!control) return false;
        const QWidget* container = vbctl::container(control);
        if (!container || container->objectName().toUpper() != MyContainer.toString().toUpper()) return false;
        return control->property("Tag").toString() == QLatin1String("Print") || vbctl::visibleSetting(control);
    } catch (...) {
        return false;
    }
}

void FormSubs::PrintControlsPicFillMarburyICRandFWT(QObject* MyInputForm, QObject*& MyPrt, const QVariant& Overlay) {
    PrintDocument& prt = picfill::printerOf(MyPrt);
    // A Boolean is taken as it is, an empty or null value means no overlay, and anything else is
    // converted through its text.
    const bool overlay = Overlay.typeId() == QMetaType::Bool ? Overlay.toBool()
                         : Overlay.isValid() && !Overlay.isNull() && vb::CBool(Overlay.toString());
    prt.setMarginLeft(0);
    prt.setMarginRight(0);
    prt.setMarginTop(0);
    prt.setMarginBottom(0);
    bool begun = false;
    try {
        if (overlay) {
            // The stored document is named after the form with ".vpd" and must be loaded before
            // the overlay starts on it.
            prt.LoadDoc(files::findCaseInsensitive(ProgDir(), vbctl::formName(MyInputForm) + QStringLiteral(".vpd")));
            prt.StartOverlay(1);
        } else {
            prt.StartDoc();
        }
        // Set only after the start succeeded, so the catch closes nothing that was never opened.
        begun = true;
        // UserLogoMBKS measures from this Y, so it has to be set before the call.
        prt.setCurrentY(500);
        UserLogoMBKS(&prt, prt.Parent());
        const double marginLeft = prt.MarginLeft().toDouble(), marginTop = prt.MarginTop().toDouble();
        const double W = prt.PageWidth() - marginLeft - prt.MarginRight().toDouble();
        const double H = prt.PageHeight() - marginTop - prt.MarginBottom().toDouble();
        prt.setX1(marginLeft);
        prt.setX2(prt.PageWidth() - prt.MarginRight().toDouble());
        prt.setY1(marginTop);
        prt.setY2(prt.PageHeight() - prt.MarginBottom().toDouble());
        QWidget* page = variantWidget(picfill::formObject(MyInputForm, u"El1"));
        // An overlay leaves the form's picture out and prints just the logos and entries.
        if (!overlay) prt.DrawPicture(picfill::pagePicture(page), 0, 0, prt.X2(), prt.Y2());
        const double E = tabgeo::width(page), K = tabgeo::height(page);
        for (QWidget* control : vbctl::formControls(variantWidget(MyInputForm))) {
            if (!PrintableMB(QStringLiteral("EL1"), QVariant::fromValue(static_cast<QObject*>(control)))) continue;
            prt.setFontName(picfill::readFormMember(MyInputForm, u"UserFontName").toString());
            prt.setFontBold(picfill::askFormMember(MyInputForm, u"UserFontBold", {control}).toBool());
            prt.setFontItalic(picfill::askFormMember(MyInputForm, u"UserFontItalic", {control}).toBool());
            prt.setFontSize(
                picfill::points(picfill::pointSize(picfill::askFormMember(MyInputForm, u"UserFontSize", {control}))));
            const double T = prt.TextHeight(QStringLiteral("Hj"));
            const double x = marginLeft + tabgeo::left(control) * W / E;
            // Measured from the box's bottom edge: with H twice K, a bottom at 1000 and a text
            // height of 210, y is 2000 - 210 + 30 = 1820.
            const double y = marginTop + (tabgeo::top(control) + tabgeo::height(control)) * H / K - T + 30;
            const double w = tabgeo::width(control) * W / E;
            // The page width scales the height as well: the cross of a box
            // keeps the box's proportions on a sheet of any length.
            const double h = tabgeo::height(control) * W / K;
            prt.setCurrentX(x);
            prt.setCurrentY(y);
            // Position and size were worked out before the hook ran, so a control it swaps in is
            // drawn in the place of the first one.
            if (picfill::offerPrintHook(MyInputForm, control, MyPrt)) continue;
            const QString type = vbctl::controlTypeName(control).toUpper();
            if (type == QLatin1String("TEXTBOX") || type == QLatin1String("COMBOBOX")) {
                prt.setText(vbctl::text(control));
            } else if (type == QLatin1String("CHECKBOX") && vbctl::valueText(control).toInt() > 0) {
                prt.setPenWidth(30);
                // The two strokes cross and reach 20 beyond the scaled box on every side. The
                // value must read as a number above 0, so an unticked box prints nothing.
                prt.DrawLine(x - 20, y - 20, x + w + 20, y + h + 20);
                prt.DrawLine(x + w + 20, y - 20, x - 20, y + h + 20);
            }
        }
        if (overlay) prt.EndOverlay();
        else prt.EndDoc();
    } catch (...) {
        // The caller hears of the failure; what was begun is not left open.
        if (begun) {
            // An overlay is ended, while a document started here is discarded so that no
            // half-drawn page remains.
            if (overlay) prt.EndOverlay();
            else prt.KillDoc();
        }
        throw;
    }
}

}  // namespace brindle
