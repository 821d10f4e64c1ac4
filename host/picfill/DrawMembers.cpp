// Two figures of printed picture-fill forms: an inserted text boxed beside
// the strike-out point it is attached to, and a drawn check box.
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QWidget>

namespace brindle {
namespace {

constexpr int kDrawWhite = 0xFFFFFF;
// How close (container units, both ends included) a point must be to an
// edge of the control to count as on it.
constexpr double kDrawNear = 10;

bool drawNear(double a, double edge) { return edge - kDrawNear <= a && a <= edge + kDrawNear; }

// A null object and an object that is no widget raise different errors, so the message from
// drawFailure tells an unset argument from one of the wrong kind.
const QWidget* drawWidget(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) raiseVb(object ? vberr::NoSuchMember : vberr::ObjectNotSet);
    return w;
}

// A position as the routine holds it: 16 bits, rounded once, halves to even.
int drawPosition(double value) { return vb::CInt(value); }

// The number after "Line" is the step counter the drawing method had reached, so step must move on
// with the code it labels.
void drawFailure(const char* which, int step, const VbError& e) {
    MsgBox(QStringLiteral("Error ") + QLatin1String(which) + QStringLiteral(", Line ") +
                   QString::number(step) + QStringLiteral("\r\n\r\n") + e.description() +
                   QStringLiteral(" Error Number:  ") + QString::number(e.number()),
               vbCritical, QStringLiteral("Error"));
}

}  // namespace

// The caller's MyText is trimmed in place. AttachX and AttachY are in container units, W and H are
// the page's extent. A VbError ends in a message box and a normal return, so the caller carries
// on.
void FormSubs::DrawTextBoxControl(QObject* MyPrt, QString& MyText, double AttachX, double AttachY, bool XAttached,
                                  bool YAttached, bool Before, const QString& Orientation, double W, double H,
                                  QObject* MyContainer, QObject* MyControl) {
    int step = 1;
    try {
        PrintDocument& prt = picfill::printerOf(MyPrt);
        MyText = MyText.trimmed();
        // Measured with a trailing blank that is not printed, which leaves the box a little wider
        // than its text.
        const std::int32_t textWidth = vb::CLng(prt.TextWidth(MyText + QLatin1Char(' ')));
        step = 2;
        prt.TextBox(MyText, 1000, 1000, textWidth, 0, false, true, false);
        const std::int32_t textHeight = vb::CLng(prt.TextHei());
        step = 3;
        const QWidget* container = drawWidget(MyContainer);
        const QWidget* control = drawWidget(MyControl);
        const double left = tabgeo::left(control), top = tabgeo::top(control);
        const double width = tabgeo::width(control), height = tabgeo::height(control);
        // Container units become page units by proportion: AttachX 50 in a container 200 wide,
        // with W 12000, gives 3000.
        const double px = AttachX * W / tabgeo::width(container);
        const double py = AttachY * H / tabgeo::height(container);
        const bool vertical = Orientation == QLatin1String("v");
        int x = 0, y = 0;
        // YAttached is tested first and wins if both flags are set; with neither, x and y stay 0.
        if (YAttached) {
            y = drawPosition(py);
            // Vertical text between the edges goes by the same share as
            // horizontal text, its height standing for its width.
            const double extent = vertical ? textHeight : textWidth;
            if (drawNear(AttachX, left)) x = drawPosition(px);
            else if (drawNear(AttachX, left + width)) x = drawPosition(px - extent);
            else x = drawPosition(px - (AttachX - left) * extent / width);
        } else if (XAttached) {
            x = drawPosition(px);
            if (!vertical) {
                if (drawNear(AttachY, top)) y = drawPosition(py);
                else if (drawNear(AttachY, top + height)) y = drawPosition(py - textHeight);
                else y = drawPosition(py - (AttachY - top) * textHeight / height);
            } else {
                // For vertical text y is the lower end and textWidth its length, so the shift goes
                // down the page: top 100, height 200, AttachY 150 and textWidth 400 give py + 300.
                if (drawNear(AttachY, top)) y = drawPosition(py + textWidth);
                else if (drawNear(AttachY, top + height)) y = drawPosition(py);
                else y = drawPosition(py + (top + height - AttachY) * textWidth / height);
            }
        }
        step = 4;
        prt.setPenWidth(10);
        prt.setPenColor(0);
        prt.setBrushColor(kDrawWhite);
        prt.setPenStyle(0);
        step = 5;
        // Moves the box back along the attached axis by its own extent there, so that it ends at
        // the point instead of starting at it.
        if (Before) {
            if (XAttached) x = drawPosition(double(x) - (vertical ? textHeight : textWidth));
            else if (YAttached) y = drawPosition(double(y) - (vertical ? textWidth : textHeight));
        }
        step = 6;
        // The overlay adjustment comes last because it must see the final y; callers pass an
        // unadjusted position.
        y = drawPosition(OverlayYAdjust(y));
        step = 7;
        prt.TextBox(MyText, x, y, textWidth, 0, false, false, false);
        step = 8;
        // Zeroed, not restored: indents and spacing set before the call are lost.
        prt.setIndentLeft(0);
        prt.setSpaceBefore(0);
        prt.setIndentRight(0);
        prt.setSpaceAfter(0);
    } catch (const VbError& e) {
        drawFailure("DTB", step, e);
    }
}

// Unlike DrawTextBoxControl, this expects Y with the overlay adjustment already made.
void FormSubs::DrawCheckBoxControl(QObject* MyPrt, double X, double Y, bool Ticked) {
    int step = 1;
    try {
        PrintDocument& prt = picfill::printerOf(MyPrt);
        prt.setBrushStyle(1);
        prt.setPenWidth(6);
        step = 2;
        prt.DrawRectangle(X, Y, X + 130, Y + 130);
        step = 3;
        prt.setPenWidth(10);
        // Two thin strips right of and below the box form its shadow, meeting at X + 145, Y + 145.
        prt.DrawRectangle(X + 135, Y + 2, X + 145, Y + 135);
        prt.DrawRectangle(X + 2, Y + 135, X + 145, Y + 145);
        if (!Ticked) return;
        step = 4;
        prt.setPenWidth(18);
        // The cross overshoots box and shadow: with X 1000 the box spans 1000 to 1130 and the
        // strokes 988 to 1162.
        prt.DrawLine(X - 12, Y - 12, X + 162, Y + 162);
        prt.DrawLine(X + 162, Y - 12, X - 12, Y + 162);
    } catch (const VbError& e) {
        drawFailure("DCB", step, e);
    }
}

}  // namespace brindle
