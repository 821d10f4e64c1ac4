// What a picture-fill control prints by its kind: inserted texts and
// strike-out segments by their names, text and combo boxes, text-box fields
// and check boxes by their type names.
#include "host/data/TextFit.h"
#include "host/fields/FieldCapacity.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "host/picfill/PageDrawing.h"
#include "host/hub/PicFillContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"

#include <QWidget>

namespace brindle::picfill {
namespace {

// How far below its top a combo box's line is printed, in container units:
// the box's design height, whatever the screen it is shown on.
constexpr double kComboLineDepth = 310;
constexpr int kMostStrikeOutXs = 200;

double kindBottom(const QWidget* control) { return tabgeo::top(control) + tabgeo::height(control); }

QString kindText(QObject* control, QStringView member) { return getRequired(control, member).toString(); }

void kindUserFontSize(PageDrawing& d, QWidget* control) {
    d.printer.setFontSize(points(pointSize(askFormMember(d.form, u"UserFontSize", {control}))));
}

// What VpFontSize answers for the field's text within `capacity`, and
// whether the text is too long even at that size.
double kindFittedSize(PageDrawing& d, QWidget* control, const QString& capacity, bool printTime,
                      bool* tooLong = nullptr) {
    bool longer = false;
    const double size = points(pointSize(d.hub.VpFontSize(control, QString(), capacity, longer, printTime, QString())));
    if (tooLong) *tooLong = longer;
    return size;
}

// A one-line field's text broken at blanks into lines no wider than
// `width` in the printer's font (a word wider than that is broken where it
// reaches it).
QStringList kindLinesWithin(PrintDocument& prt, const QString& text, double width) {
    QStringList lines;
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        const qsizetype fit =
            textfit::FittingStart(rest, width, [&prt](const QString& piece) { return prt.TextWidth(piece); });
        lines << rest.left(fit).trimmed();
        rest = rest.mid(fit).trimmed();
    }
    return lines;
}

void drawParagraphField(PageDrawing& d, QWidget* control, const QString& capacity) {
    d.printer.setFontSize(kindFittedSize(d, control, capacity, false));
    bool printing = true, tooLong = false, testOnly = false;
    qint16 keyAscii = 0;
    Currency lineHeight = fourPlaces(vb::Val(kindText(control, u"PrintLineHeight")));
    Currency marginLeft = fourPlaces(vb::Val(kindText(control, u"PrintMarginLeft")));
    Currency marginRight = fourPlaces(vb::Val(kindText(control, u"PrintMarginRight")));
    d.hub.FormatParagraph(control, d.handed, printing, lineHeight, marginLeft, marginRight, tooLong, keyAscii,
                          testOnly, QString());
}

void drawOneLineField(PageDrawing& d, QWidget* control, const QString& capacity) {
    PrintDocument& prt = d.printer;
    QObject* styles = prt.Styles();
    bool restore = false;
    callRequired(styles, u"Add", {QStringLiteral("Scratch"), 65535});
    const QString marginLeftText = kindText(control, u"PrintMarginLeft");
    const QString marginRightText = kindText(control, u"PrintMarginRight");
    const QString lineHeightText = kindText(control, u"PrintLineHeight");
    const double rightIndent = (prt.PageWidth() - prt.MarginRight().toDouble()) -
                               (prt.MarginLeft().toDouble() + d.pageX(tabgeo::left(control) + tabgeo::width(control)));
    if (marginRightText == QLatin1String("control")) {
        prt.setIndentRight(rightIndent);
        restore = true;
    } else if (getRequired(control, u"Alignment").toInt() == 1) {
        prt.setIndentRight(rightIndent);
        prt.setTextAlign(2);
        restore = true;
    }
    if (marginLeftText == QLatin1String("control")) {
        restore = true;
        prt.setIndentLeft(prt.MarginLeft().toDouble() + d.pageX(tabgeo::left(control)));
    } else if (vb::Val(marginLeftText) > 0) {
        restore = true;
        prt.setIndentLeft(vb::Val(marginLeftText) - prt.MarginLeft().toDouble());
    }
    QString rule = capacity.isEmpty() ? QStringLiteral("14") : capacity;
    rule = entry::pageContainerRule(control, rule);
    bool tooLong = false;
    prt.setFontSize(kindFittedSize(d, control, rule, true, &tooLong));
    d.allowance = prt.TextHeight(QStringLiteral("Hj")) - prt.FontSize().toDouble() * 30 / 8;
    if (vb::Val(lineHeightText) > 0) {
        prt.setLineSpacing(lineHeightText.trimmed() + QStringLiteral("twip"));
        restore = true;
    }
    if (control->objectName().contains(QLatin1String("MultiDisplay"))) {
        // Its lines wrap at the field's right edge, not the sheet's.
        prt.setIndentRight(rightIndent);
        restore = true;
        if (!(vb::Val(lineHeightText) > 0)) {
            const Currency base = pointSize(readFormMember(d.form, u"BasePrintFontSize"));
            const Currency h = fourPlaces(vb::Val(d.hub.VpLineHeightTwips(base, true)));
            if (h > Currency()) {
                prt.setLineSpacing(h.toNumberText() + QStringLiteral("twip"));
                restore = true;
            }
        }
        prt.setCurrentY(d.pageY(tabgeo::top(control)));
    } else {
        prt.setCurrentY(d.pageY(kindBottom(control)) - d.allowance);
    }
    prt.setCurrentY(d.hub.OverlayYAdjust(prt.CurrentY().toDouble() - 10));
    const QString text = kindText(control, u"Text");
    if (tooLong && !control->objectName().contains(QLatin1String("MultiDisplay"))) {
        // Too long for its field even at the smallest size fitting allows
        // (a value typed on another form, whose box is wider): it keeps that
        // size and is broken into lines as wide as the field, the last on
        // the field's line and the others above it, so that nothing of it
        // runs past the field onto the words beside it or off the sheet.
        const double x = prt.CurrentX().toDouble();
        const double bottom = prt.CurrentY().toDouble();
        const double pitch = prt.TextHeight(QStringLiteral("Hj"));
        const double width = d.pageX(tabgeo::left(control) + tabgeo::width(control)) - d.pageX(tabgeo::left(control));
        const QStringList lines = kindLinesWithin(prt, text, width);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            prt.setCurrentX(x);
            prt.setCurrentY(bottom - double(lines.size() - 1 - i) * pitch);
            prt.setText(lines[i]);
        }
    } else {
        prt.setText(text);
    }
    if (restore) callRequired(styles, u"Apply", {QStringLiteral("Scratch")});
}

void drawTextField(PageDrawing& d, QWidget* control) {
    const QString text = kindText(control, u"Text").trimmed();
    // An amount left at nothing is no entry.
    if (text == QLatin1String(".00") || text == QLatin1String("$.00")) return;
    const QString capacity = kindText(control, u"MaxLength");
    if (capacity.contains(QLatin1Char('p'), Qt::CaseInsensitive)) drawParagraphField(d, control, capacity);
    else drawOneLineField(d, control, capacity);
}

void drawTextOrComboBox(PageDrawing& d, QWidget* control, bool combo) {
    PrintDocument& prt = d.printer;
    kindUserFontSize(d, control);
    if (combo) prt.setCurrentY(d.pageY(tabgeo::top(control) + kComboLineDepth) - d.allowance);
    prt.setCurrentY(prt.CurrentY().toDouble() - 10);
    prt.setText(vbctl::text(control));
}

void drawCheckBox(PageDrawing& d, QWidget* control) {
    PrintDocument& prt = d.printer;
    prt.setPenWidth(20);
    const double x = d.pageX(tabgeo::left(control));
    const double y = d.hub.OverlayYAdjust(d.pageY(tabgeo::top(control)));
    const int value = vbctl::valueText(control).toInt();
    if (control->objectName().contains(QLatin1String("NoBox"))) {
        if (value <= 0) return;
        prt.setCurrentY(prt.CurrentY().toDouble() - 50);
        prt.setText(QStringLiteral("X"));
        return;
    }
    d.hub.DrawCheckBoxControl(d.handed, x, y, value > 0);
}

}  // namespace

void drawInsertedText(PageDrawing& d, QWidget* control) {
    PrintDocument& prt = d.printer;
    const QString orientation = kindText(control, u"Orientation");
    if (orientation == QLatin1String("v")) {
        prt.setCurrentY(d.pageY(kindBottom(control)));
        prt.setTextAngle(900);
    } else {
        d.allowance = prt.TextHeight(QStringLiteral("Hj"));
        prt.setCurrentY(d.pageY(kindBottom(control)) - d.allowance);
    }
    QObject* marks = formObject(d.form, u"XOs");
    double x = 0, y = 0;
    bool before = false;
    QString side;
    const bool attached = callRequired(marks, u"InsertTextAttachPoint",
                                       {vbctl::indexText(control).toInt(), byRef(x), byRef(y), byRef(before), byRef(side)})
                              .toBool();
    QString text = kindText(control, u"InsertText");
    if (attached) {
        const bool byY = side == QLatin1String("y");
        d.hub.DrawTextBoxControl(d.handed, text, x, y, !byY, byY, before, orientation, d.W, d.H, d.page, control);
    } else {
        prt.setCurrentY(d.hub.OverlayYAdjust(prt.CurrentY()));
        prt.setText(text);
    }
    prt.setTextAngle(0);
}

void drawStrikeOutSegment(PageDrawing& d, QWidget* control) {
    PrintDocument& prt = d.printer;
    const double lx1 = getRequired(control, u"X1").toDouble(), ly1 = getRequired(control, u"Y1").toDouble();
    const double lx2 = getRequired(control, u"X2").toDouble(), ly2 = getRequired(control, u"Y2").toDouble();
    const double x1 = d.pageX(lx1);
    const double y1 = d.hub.OverlayYAdjust(d.pageY(ly1));
    const double x2 = d.pageX(lx2), y2 = d.pageY(ly2);
    const double length = d.pageX(lx2 - lx1);
    // A tag that is no number marks no kind of its own.
    const double tag = vb::Val(kindText(control, u"Tag"));
    if (tag != 0 || d.hub.XOStyle() == 0) {
        prt.setPenWidth(tag != 0 ? 20 : d.hub.XOPenWidth());
        prt.DrawLine(x1, y1, x2, y2);
        return;
    }
    kindUserFontSize(d, control);
    prt.setFontBold(false);
    prt.setFontItalic(false);
    QString row;
    for (int n = 0; n < kMostStrikeOutXs; ++n) {
        row += QLatin1Char('x');
        if (prt.TextWidth(row) > length) {
            row.chop(1);
            break;
        }
    }
    prt.setCurrentY(y1 - prt.TextHeight(QStringLiteral("Hjypq")) / 1.5);
    prt.setCurrentX(x1);
    prt.setText(row);
}

void drawByKind(PageDrawing& d, QWidget* control) {
    const QString type = vbctl::controlTypeName(control).toUpper();
    if (type == QLatin1String("TEXTBOX") || type == QLatin1String("COMBOBOX"))
        drawTextOrComboBox(d, control, type == QLatin1String("COMBOBOX"));
    else if (type == QLatin1String("ZTTEXT") || type == QLatin1String("ZTTEXTRIGHT"))
        drawTextField(d, control);
    else if (type == QLatin1String("CHECKBOX") || type == QLatin1String("ZTCHECKBOX"))
        drawCheckBox(d, control);
}

}  // namespace brindle::picfill
