// The hub's faces of the formats and of the text fitting: what the form
// libraries and the host's own forms call by name. The rules themselves are
// in Formats.h and TextFit.h.
#include "host/hub/FormSubs.h"

#include "host/data/Formats.h"
#include "host/data/TextFit.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"

#include <QWidget>

namespace brindle {
namespace {

// The text of a control: a widget through the control model, any other
// object through its Text member.
QString controlText(QObject* control) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (auto* w = qobject_cast<QWidget*>(control)) return vbctl::valueText(w);
    return getRequired(control, QStringLiteral("Text")).toString();
}

void setControlText(QObject* control, const QString& text) {
    if (auto* w = qobject_cast<QWidget*>(control)) {
        vbctl::setText(w, text);
        return;
    }
    letRequired(control, QStringLiteral("Text"), text);
}

// A masked date box, or the masked text itself.
QString maskedText(const QVariant& MyDate) {
    if (QObject* box = objectOf(MyDate)) return controlText(box);
    return MyDate.toString();
}

}  // namespace

QVariant FormSubs::MyNumberFormat(QVariant& Entry, bool& Cancel) {
    return formats::MyNumberFormat(Entry, Cancel);
}

QVariant FormSubs::MyNumberFormat(QVariant& Entry, bool& Cancel, qint16& NoOfDigits) {
    return MyNumberFormat(Entry, Cancel, NoOfDigits, QVariant());
}

QVariant FormSubs::MyNumberFormat(QVariant& Entry, bool& Cancel, qint16& NoOfDigits, const QVariant& MaxNumber) {
    // The caller's variable learns the number of decimals used.
    if (NoOfDigits < 1) NoOfDigits = 2;
    return formats::MyNumberFormat(Entry, Cancel, NoOfDigits, MaxNumber);
}

QVariant FormSubs::MyNumberFormatTest(QVariant& Entry, bool& Cancel) { return formats::MyNumberFormatTest(Entry, Cancel); }

bool FormSubs::ItsANumber(const QVariant& Entry) { return formats::ItsANumber(Entry); }

Currency FormSubs::TTN(const QVariant& MyText) { return formats::TTN(MyText); }

QVariant FormSubs::TTN_Variant(const QVariant& MyText) { return formats::TTN_Variant(MyText); }

QString FormSubs::FormatCurrency(QVariant& NumericAmount) { return formats::FormatCurrency(NumericAmount); }

Currency FormSubs::RoundUp(const QVariant& Number, qint16& Decimals) { return formats::RoundUp(Number, Decimals); }

QString FormSubs::NoTrailingZeros(const QString& MyText) { return formats::NoTrailingZeros(MyText); }

QString FormSubs::TextDateFromMED(const QVariant& MyDate) { return formats::TextDateFromMED(maskedText(MyDate)); }

QString FormSubs::TextDateFromMEDString(QString& MyText) { return formats::TextDateFromMEDString(MyText); }

QDate FormSubs::DateFromMED(const QVariant& MyDate) { return formats::DateFromMED(maskedText(MyDate)); }

QString FormSubs::TextDateFromDate(QDate& MyDate) { return formats::TextDateFromDate(MyDate); }

QVariant FormSubs::FormatIfNumber(const QVariant& Entry, bool& Cancel, bool& IsNumber) {
    return formats::FormatIfNumber(Entry, Cancel, IsNumber);
}

QVariant FormSubs::FormatIfNumberDollarSign(const QVariant& Entry, bool& Cancel) {
    return formats::FormatIfNumberDollarSign(Entry, Cancel);
}

bool FormSubs::IsItZero(QString& MyText) { return formats::IsItZero(MyText); }

QVariant FormSubs::FormatIfNumber2(QObject* MyControl, bool& Cancel, bool& IsNumber) {
    const QString before = controlText(MyControl);
    QString text = before;
    const QVariant result = formats::FormatIfNumber2(text, Cancel, IsNumber);
    // Writing the same text again would raise the field's change handling
    // for nothing.
    if (text != before) setControlText(MyControl, text);
    return result;
}

void FormSubs::TrimLegal(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    textfit::TrimLegal(MyText, Line1, Line2, Line3);
}

void FormSubs::TrimRiderDescription(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    textfit::TrimRiderDescription(MyText, Line1, Line2, Line3);
}

void FormSubs::TrimPP(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    textfit::TrimPP(MyText, Line1, Line2, Line3);
}

void FormSubs::TrimCondo(const QVariant& MyText, QString& Line1, QString& Line2, QString& Line3) {
    textfit::TrimCondo(MyText, Line1, Line2, Line3);
}

qint16 FormSubs::Parse14(const QString& StringToParse, int MaxLineWidth) {
    return textfit::Parse14(StringToParse, MaxLineWidth);
}

}  // namespace brindle
