// Money fields: column totals, red negative amounts, padding a field
// without marking it changed, the balance due of a purchase contract and
// the amount in words beside an amount. Amounts are added and subtracted as
// exact Currency values, never as binary floating point.
#include "host/fields/MoneyFields.h"

#include "host/hub/FormSubs.h"
#include "host/data/Formats.h"
#include "host/fields/FieldStates.h"
#include "host/fields/WordsFromDollars.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QStringBuilder>
#include <QSysInfo>

namespace brindle {
namespace moneyfields {
namespace {
// A function-local static is built on the first call, so a source can be installed even while
// other statics are still being set up.
OsNameSource& osSource() {
    static OsNameSource source;
    return source;
}
}  // namespace

// Installing again replaces the earlier source, and an empty function brings back the platform's
// product name in GetOsVersion.
void setOsNameSource(OsNameSource source) { osSource() = std::move(source); }

}  // namespace moneyfields

namespace {

const QString kForeColor = QStringLiteral("ForeColor");
const QString kCalcTitle = QStringLiteral("Calculation Exception");

// The text comes in by value, so the caller's string keeps its commas: "1,250.00" stays as it is
// while "1250.00" is returned.
QString withoutCommas(QString text) { return text.remove(QLatin1Char(',')); }

// Red for a negative leading number, else the window-text colour.
void colourBySign(QObject* field, const QString& text) {
    // Only an amount below zero turns red: "-1,200.00" is tested as "-1200.00" and is red, while
    // zero keeps the window-text colour.
    const bool negative = vb::Val(withoutCommas(text)) < 0;
    fieldstate::set(field, kForeColor, negative ? fieldstate::kRed : fieldstate::kWindowText);
}

bool isBlank(const QString& text) { return fieldstate::trimBlanks(text).isEmpty(); }

// The given field, else the form's field of that name.
QObject* fieldOr(QObject* given, QWidget* form, const char* name) {
    // The form matters only when no field is given, so a caller that passes the field may leave
    // the form null.
    if (given) return given;
    if (!form) raiseVb(vberr::ObjectRequired);
    return vbctl::findControl(form, QString::fromLatin1(name));
}

}  // namespace

// Adds up the column and writes the total box only at the end. Each early return therefore leaves
// the box with the text and colour it had before.
void FormSubs::CalculateItem(const QVariant& MyItemBoxes, QObject* MyTotalBox, bool IgnoreText) {
    Currency total;
    for (QWidget* item : fieldstate::controlArray(MyItemBoxes)) {
        const QString text = fieldstate::text(item);
        // The format test gets its own copy. The sum below reads `text`, so whatever the test does
        // to `entry` cannot change the amount added.
        QVariant entry = text;
        bool cancel = false;
        MyNumberFormatTest(entry, cancel);
        if (cancel) {
            // With IgnoreText an entry that fails the test is left out and the sum goes on;
            // without it the first such entry ends the whole calculation.
            if (IgnoreText) continue;
            MsgBox(QStringLiteral("Unable to calculate total if an entry in the column is not formatted as a dollar "
                                  "amount."),
                   vbExclamation, kCalcTitle);
            return;
        }
        total += vb::ValCurrency(withoutCommas(text));
    }
    QVariant entry = total.toPlain();
    bool cancel = false;
    qint16 digits = 2;
    const QVariant formatted = MyNumberFormat(entry, cancel, digits, QVariant(-1));
    if (cancel) return;
    QString shown = formatted.toString();
    // A total of zero, such as 100.00 and -100.00 together, is shown as ".00" whatever the
    // formatter made of it.
    if (formats::IsItZero(shown)) shown = QStringLiteral(".00");
    fieldstate::setText(MyTotalBox, shown);
    // The sign is read from the text just shown, not from `total`, so colour and text agree.
    colourBySign(MyTotalBox, shown);
}

void FormSubs::BlackRed(QObject* MyObject) { colourBySign(MyObject, fieldstate::text(MyObject)); }

namespace {

// Trims (and pads) the field's text while the file's and the form's changed
// flags are put back afterwards through their properties.
void padWithoutChange(FormSubs& hub, QObject* control, int minimumLength) {
    // Both flags must be read before the text is written, since the write can run the field's
    // change handling and set them.
    const bool fileChanged = hub.FileChanged();
    QWidget* form = nullptr;
    if (auto* w = qobject_cast<QWidget*>(control)) form = vbctl::controlForm(w);
    // The result is kept with its outcome, so the flag is put back below only if it could be read
    // here.
    const CallResult formChanged = form ? getByName(form, u"Formchanged") : CallResult{};
    QString text = fieldstate::trimBlanks(fieldstate::text(control));
    // Blanks go on the right and nothing is cut: with a minimum of 5, " ab " is trimmed to "ab"
    // and becomes "ab" plus three blanks, while a longer text stays whole.
    if (text.size() < minimumLength) text = text.leftJustified(minimumLength, QLatin1Char(' '));
    fieldstate::setText(control, text);
    hub.setFileChanged(fileChanged);
    if (form && formChanged.done()) letRequired(form, u"Formchanged", formChanged.value);
}

}  // namespace

void FormSubs::MinimumSpace(QObject* MyControl, qint16 MinimumLength) {
    padWithoutChange(*this, MyControl, MinimumLength);
}

// A minimum of 0 can never pad, so this only trims and takes off the blanks that MinimumSpace
// added.
void FormSubs::MinimumSpaceGotFocus(QObject* MyControl) { padWithoutChange(*this, MyControl, 0); }

void FormSubs::FormatBalanceDue(QObject* MyControl) {
    bool cancel = false;
    bool isNumber = false;
    // A zero written with "-" becomes "-0-"; a number is formatted.
    FormatIfNumber2(MyControl, cancel, isNumber);
    // Words in the field get the normal colour here, so the red of an earlier negative amount does
    // not stay on them.
    if (!isNumber || cancel) {
        fieldstate::set(MyControl, kForeColor, fieldstate::kWindowText);
        return;
    }
    colourBySign(MyControl, fieldstate::text(MyControl));
}

// Takes the four reductions from the sales price and writes the rest to the balance field. A price
// of 250000 with reductions of 200000, 0, 5000 and 2000 leaves 43000. A control passed as null is
// looked up on MyForm under its fixed name.
void FormSubs::BalanceCash(QWidget* MyForm, QObject* MyBalanceDueControl, QObject* MySalesPrice,
                           QObject* MyLoanAmount, QObject* MyOtherAmount, QObject* MyDeposit,
                           QObject* MyAdditionalDeposit, const QVariant& SellerFinancing,
                           const QVariant& MortgageAssumption) {
    (void)SellerFinancing;
    (void)MortgageAssumption;
    // Declared outside the try block so that the handler can still read it; the error box shows it
    // as "Line:" to tell which stage failed.
    int step = 1;
    auto failure = [](const QString& description, int number, int line) {
        MsgBox(QStringLiteral("Error calculating balance due. ") % QStringLiteral("\r\n") % QStringLiteral("Error : ") %
                   description % QStringLiteral(" Error Number:  ") % QString::number(number) %
                   QStringLiteral(" Line: ") % QString::number(line),
               vbExclamation, QStringLiteral("Error"));
    };
    try {
        const QString price = fieldstate::text(fieldOr(MySalesPrice, MyForm, "txtSalesPrice"));
        // A blank price is let through, and only other text that is no number stops here, before
        // the balance field has been touched.
        if (!isBlank(price) && !ItsANumber(price)) {
            MsgBox(QStringLiteral("Unable to calculate total since the sales price is not a dollar amount."),
                   vbExclamation, kCalcTitle);
            return;
        }
        Currency balance = TTN(price);
        step = 2;
        bool excluded = false;
        const std::pair<QObject*, const char*> reductions[] = {{MyLoanAmount, "txtLoanAmount"},
                                                               {MyOtherAmount, "txtOtherAmount"},
                                                               {MyDeposit, "txtDeposit"},
                                                               {MyAdditionalDeposit, "txtAddlDeposit"}};
        for (const auto& [given, name] : reductions) {
            const QString text = fieldstate::text(fieldOr(given, MyForm, name));
            // A blank reduction raises no warning. Words such as "none" set `excluded`, and the
            // remaining reductions are still subtracted.
            if (isBlank(text) || ItsANumber(text))
                balance -= TTN(text);
            else
                excluded = true;
        }
        step = 3;
        QObject* target = fieldOr(MyBalanceDueControl, MyForm, "txtBalanceDue");
        step = 4;
        QVariant entry = balance.toPlain();
        bool cancel = false;
        const QVariant formatted = MyNumberFormat(entry, cancel);
        // A cancelled format raises no VbError, so it is reported by hand with an empty
        // description and zeros, and the balance field is not written.
        if (cancel) {
            failure(QString(), 0, 0);
            return;
        }
        step = 5;
        fieldstate::setText(target, formatted.toString());
        // Runs after the text is set because it reads the field itself to settle the final form
        // and the colour.
        FormatBalanceDue(target);
        step = 6;
        // The warning waits until the balance is on screen and appears once, however many fields
        // were left out.
        if (excluded)
            MsgBox(QStringLiteral("One or more fields were not entered as numbers and will be excluded from the "
                                  "calculated balance."),
                   vbExclamation, kCalcTitle);
    } catch (const VbError& e) {
        failure(e.description(), e.number(), step);
    }
}

bool FormSubs::WordsFromNumbersCancel(QObject* MyActiveControl, QObject* DollarsControl, QObject* WordsControl) {
    // Compared before validation runs, so a change that validation makes to the field or its held
    // text cannot affect the answer.
    const bool changed = fieldstate::text(DollarsControl) != heldText(DollarsControl);
    bool cancel = false;
    const CallResult validated =
        callByName(this, u"MyValidate", {CallArg(DollarsControl), byRef(cancel), CallArg(QStringLiteral("dollars"))});
    // A failed call is thrown on to the caller; otherwise `cancel` would still be False and the
    // amount would pass as valid.
    if (validated.failed()) throw validated.error();
    if (cancel) return true;
    // Words are rewritten only for an amount that was changed and is the active control, so
    // wording edited by hand survives a pass through an unchanged amount.
    if (changed && MyActiveControl == DollarsControl) {
        QString formatted;
        const QString words = wordsConverter().WordsFromDollars(fieldstate::text(DollarsControl), &formatted, false);
        // A failed conversion has told the user to write the words by hand:
        // both fields keep what was typed.
        if (!words.isEmpty()) {
            fieldstate::setText(WordsControl, words);
            if (!formatted.isEmpty()) fieldstate::setText(DollarsControl, formatted);
        }
    }
    return false;
}

QString FormSubs::GetOsVersion() {
    const auto& source = moneyfields::osSource();
    // An empty std::function tests as false; calling it would throw, so the platform's name is
    // used instead.
    return source ? source() : QSysInfo::prettyProductName();
}

}  // namespace brindle
