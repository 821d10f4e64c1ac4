// Paragraph fields on a print control, printed-line records and the value
// of a text field as the markup prints it.
#include "host/fields/FieldCapacity.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "host/print/clsPrint.h"
#include "host/markup/NewLine.h"
#include "platform/core/Codec.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QWidget>
#include <cstdlib>

namespace brindle {
namespace {

// Prints a form field's text on a print control or measures whether it fits, records printed
// lines, and prepares field text for printing. FormatParagraph is the core: it works out margins
// and spacing from its arguments and the field's place on its container, then prints the text or
// answers through TooLong. It saves the control's settings under the style name below and applies
// them again at the end, after success and failure alike. GenNewLines and TextFieldPrintValue work
// independently of it.
const QString kParagraphStyle = QStringLiteral("Scratch");

// A fixed-point number as decimal text without trailing zeros ("264.825").
QString plainDecimal(Currency value) {
    const std::int64_t raw = value.raw();
    // Negating as unsigned keeps the most negative raw value defined, where a signed negation
    // would overflow.
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    QString text = QString::number(magnitude / Currency::Scale);
    // Padded to four digits so that leading zeros count: with a Scale of 10000, raw 10500 gives 1
    // and 0500, which becomes 1.05.
    QString fraction = QStringLiteral("%1").arg(magnitude % Currency::Scale, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0')) fraction.chop(1);
    if (!fraction.isEmpty()) text += u'.' + fraction;
    return raw < 0 ? u'-' + text : text;
}

double twipsOf(Currency value) { return static_cast<double>(value.raw()) / Currency::Scale; }

// The character a key code stands for (an ANSI code).
QString keyText(qint16 keyAscii) {
    if (keyAscii == 13) return QStringLiteral("\r\n");
    if (keyAscii <= 0) return {};
    // Codes 128 to 255 are Windows-1252 bytes, so 128 becomes the euro sign and not a control
    // character.
    if (keyAscii < 256) return cp1252::decode(QByteArray(1, static_cast<char>(keyAscii)));
    return QString(QChar(keyAscii));
}

// Strips spaces alone; tabs and line breaks at the ends stay, unlike with QString::trimmed.
QString trimPrintBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ') ++from;
    while (to > from && text.at(to - 1) == u' ') --to;
    return text.mid(from, to - from);
}

printdoc::PrintStyles& stylesOf(PrintDocument& doc) { return *static_cast<printdoc::PrintStyles*>(doc.Styles()); }

}  // namespace

// On letter paper MyLineHeightTwips is scaled in place, so each call needs the unscaled height.
// TooLong is set by measuring or by a failure; a successful print leaves it as it was.
void FormSubs::FormatParagraph(QObject* MyControl, QObject* MyPrt, bool& Printing, Currency& MyLineHeightTwips,
                               Currency& MarginLeft, Currency& MarginRight, bool& TooLong, qint16& KeyAscii,
                               bool& TestOnly, const QString& MyControlText) {
    // Shown as Line in the failure message, to tell how far the work got.
    int step = 1;
    PrintDocument* doc = qobject_cast<PrintDocument*>(MyPrt);
    bool styleSaved = false;
    try {
        auto* field = qobject_cast<QWidget*>(MyControl);
        if (!doc || !field) raiseVb(vberr::ObjectNotSet);
        QWidget* container = field->parentWidget();
        if (!container) raiseVb(vberr::ObjectNotSet);
        QString text = MyControlText.isEmpty() ? getRequired(MyControl, u"Text").toString() : MyControlText;
        // With a PageHeight of 14400, a line height of 240 becomes 240 * 14400 / 15360 = 225.
        step = 2;
        // Field line heights are set for legal paper; letter paper is shorter.
        if (doc->PaperSize().toInt() == 1)
            MyLineHeightTwips = MyLineHeightTwips.times(qRound64(doc->PageHeight()))
                                    .dividedBy(15360, Currency::Rounding::FourPlacesHalfEven);
        step = 3;
        // A field that sets no print line height is spaced as its font is:
        // a spacing of nothing would refuse the paragraph.
        const bool ownSpacing = MyLineHeightTwips > Currency();
        const QVariant spacing =
            ownSpacing ? QVariant(plainDecimal(MyLineHeightTwips) + QStringLiteral("twip")) : QVariant(100);
        step = 4;
        const QString capacity = entry::capacityRule(MyControl);
        step = 5;
        const QString typed = keyText(KeyAscii);
        step = 6;
        const double pageWidth = doc->PageWidth();
        const double pageHeight = doc->PageHeight();
        // The settings are saved before the first change to the control; styleSaved then tells the
        // catch block that there is a style to go back to.
        stylesOf(*doc).Add(kParagraphStyle, 65535);
        styleSaved = true;
        step = 7;
        if (MarginLeft > Currency()) {
            doc->setMarginLeft(twipsOf(MarginLeft));
            doc->setCurrentX(twipsOf(MarginLeft));
        } else {
            // The field's place is carried over in proportion: 100 on a container 800 wide, on a
            // page 12240 wide, starts at 100 * 12240 / 800 = 1530.
            const double x = tabgeo::left(field) * pageWidth / tabgeo::width(container);
            doc->setCurrentX(x);
            doc->setMarginLeft(x);
        }
        step = 8;
        if (MarginRight > Currency()) doc->setMarginRight(twipsOf(MarginRight));
        else doc->setMarginRight(doc->MarginLeft());
        step = 9;
        QString blanks;
        const CallResult indent = getByName(MyControl, u"IndentFirst");
        const double indentFirst = indent.done() ? indent.value.toDouble() : 0;
        // The indent is made of leading spaces: 360 with a space 60 wide gives 6 of them. A
        // control without IndentFirst gets none.
        if (indentFirst > 0) blanks.fill(u' ', vb::CInt(indentFirst / doc->TextWidth(QStringLiteral(" "))));
        step = 10;
        doc->setTextAlign(9);
        doc->setLineSpacing(spacing);
        if (Printing) {
            step = 11;
            doc->setCurrentY(doc->MarginTop().toDouble() + tabgeo::top(field) * pageHeight / tabgeo::height(container));
            doc->setText(blanks + text);
        } else {
            step = 12;
            doc->StartDoc();
            if (!TestOnly) {
                // Clamped because the text may come from MyControlText and be shorter than what
                // the control holds. With TestOnly the text is measured as it stands.
                const int at = std::clamp(getRequired(MyControl, u"SelStart").toInt(), 0, static_cast<int>(text.size()));
                // One wide letter of room beside the key being typed.
                text = text.left(at) + typed + QStringLiteral("W") + text.mid(at);
            }
            doc->setCalcParagraph(blanks + text);
            const double lines = vb::Val(QString(capacity).remove(u'p'));
            const double lineHeight =
                ownSpacing ? twipsOf(MyLineHeightTwips) : doc->TextHeight(QStringLiteral("Hj"));
            // With 3 lines of 240 the limit is 3 * 240 + 50 = 770: a height of 770 still fits, 771
            // is too long.
            TooLong = doc->TextHei() > lines * lineHeight + 50;
            doc->Clear();
        }
        step = 13;
        stylesOf(*doc).Apply(kParagraphStyle);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        // The field's settings never stay on the control, and a text that
        // could not be measured does not count as fitting.
        if (styleSaved) {
            // Has its own try so that a second failure cannot skip TooLong and the message below.
            try {
                stylesOf(*doc).Apply(kParagraphStyle);
            } catch (...) {
                // The message below reports the failure already.
            }
        }
        TooLong = true;
        MsgBox(QStringLiteral("Error formatting paragraph: ") + f.description + QStringLiteral(" Error Number:  ") +
                   QString::number(f.number) + QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation | vbOKOnly, QStringLiteral("Error"));
    }
}

void FormSubs::GenNewLines() {
    if (StartNum()) return;
    auto* doc = qobject_cast<PrintDocument*>(PrintSubs()->vsP());
    if (!doc) raiseVb(vberr::ObjectNotSet);
    auto line = std::make_shared<NewLine>();
    line->PrintLineNo = LineNumberingOn();
    line->CurrentY = doc->CurrentY().toDouble();
    // Both collections share this one object, so the page number and font size filled in further
    // down show in NewLines as well.
    NewLines()->Add(CollItem(line));
    if (IsExe()) return;
    line->PageNumber = static_cast<qint16>(vb::CInt(static_cast<double>(doc->CurrentPage())));
    line->FontSize = static_cast<qint16>(vb::CInt(doc->FontSize().toDouble()));
    XOLines()->Add(CollItem(line));
}

QString FormSubs::TextFieldPrintValue(const QString& FieldName, const QString& Value) {
    QString name = FieldName;
    // The name serves the comparison below and nothing else; without the common-field text, a
    // common field matches the same names as a plain one.
    const qsizetype common = name.indexOf(CommonFieldString());
    if (common >= 0) name.remove(common, CommonFieldString().size());
    const QString trimmed = trimPrintBlanks(Value);
    if (!trimmed.isEmpty()) {
        const QString upper = name.toUpper();
        // A short legal description prints on one line of its own.
        if ((upper == QLatin1String("TXTLEGAL") || upper == QLatin1String("TXTPERSONALPROPERTY")) && trimmed.size() < 150)
            return QStringLiteral("\r\n") + trimPrintBlanks(QString(trimmed).replace(QLatin1String("\r\n"), QLatin1String(" ")));
        return trimmed;
    }
    // Blank placeholders print as empty lines, one for each whole 78 blanks.
    if (Value.size() > 10) return QStringLiteral("\r\n").repeated(Value.size() / 78);
    // Reached with up to 10 blanks or an empty value, returned unchanged. Longer blank values left
    // above: 77 blanks gave an empty text, 156 gave two line breaks.
    return Value;
}

}  // namespace brindle
