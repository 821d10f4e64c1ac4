/*
 * Derives a statement line's number, description or form from the name of a field or box. Each
 * routine tries its rules in a fixed order and the first match wins, so special names have to come
 * before the general prefixes they also fit. The field routines fetch the registry record for the
 * control name and index; LineNumberOfControl gets these from its caller and needs no lookup.
 * Descriptions come from two fixed tables or from the value of the line's "LD" field.
 */
#include "statement/calc/LineNumbers.h"

#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace brindle::ledra {
namespace {

// In these three control arrays the index of a box is its line number, so callers can return the
// index as it stands.
bool isIndexedLineBox(const QString& controlName) {
    return controlName == u"ztTextSX" || controlName == u"ztTextBX" || controlName == u"ztPayTo";
}

// "701" / "702" for the two commission lines' fields, else "".
QString commissionLine(const QString& name) {
    // Only these exact names match; the brokers' other fields, such as their percents, get an
    // empty answer here.
    if (name == u"Commission1 Amount" || name == u"Commission1 To") return QStringLiteral("701");
    if (name == u"Commission2 Amount" || name == u"Commission2 To") return QStringLiteral("702");
    return QString();
}

bool startsWithColumnLetter(const QString& name) { return name.startsWith(u'B') || name.startsWith(u'S'); }

// The line of a column's field, "B" or "S" and the line number ("B704"
// gives "704"); "" for any other name.
QString columnLine(const QString& name) {
    // The length test turns away a bare "B" or "S", and the digit loop turns away words that
    // merely begin with one of the letters, such as "Settlement Agent".
    if (name.size() < 2 || !startsWithColumnLetter(name)) return {};
    const QString digits = name.mid(1);
    for (const QChar c : digits)
        if (!c.isDigit()) return {};
    return digits;
}

using FixedDescription = std::pair<const char16_t*, const char16_t*>;

// Fixed descriptions tried before the description boxes...
constexpr FixedDescription kFixedFirst[] = {
    {u"L1600", u"Principal amount of new loan(s)"},
    {u"ztPayTo902", u"Mortgage Insurance"},
    {u"ztPayTo801", u"Loan origination fee"},
    {u"ztPayTo802", u"Loan discount"},
    {u"Settlement Agent", u"Settlement Agent"},
    {u"ztPayTo903", u"Hazard Insurance"},
};

// ... and after the "L" lines' boxes: the lines the statement prints with a
// fixed text and no description box.
constexpr FixedDescription kFixedAfter[] = {
    {u"Commission1 To", u"Brokerage Commission"},
    {u"Commission1 Amount", u"Brokerage Commission"},
    {u"Commission2 To", u"Brokerage Commission"},
    {u"Commission2 Amount", u"Brokerage Commission"},
    {u"S703", u"Brokerage Commission"},
    {u"Loan Origination Fee SX", u"Loan origination fee"},
    {u"Loan Origination Fee BX", u"Loan origination fee"},
    {u"Loan Discount Fee SX", u"Loan discount"},
    {u"Loan Discount Fee BX", u"Loan discount"},
    {u"Prepaid Interest", u"Prepaid Interest"},
    {u"S901", u"Prepaid Interest"},
    {u"S902", u"Mortgage Insurance"},
    {u"B902", u"Mortgage Insurance"},
    {u"S903", u"Hazard Insurance"},
    {u"B903", u"Hazard Insurance"},
    {u"S1001", u"Hazard Insurance"},
    {u"B1001", u"Hazard Insurance"},
    {u"S1005", u"Annual assessments"},
    {u"B1005", u"Annual assessments"},
    {u"S1003", u"City property taxes"},
    {u"B1003", u"City property taxes"},
    {u"S1004", u"County property taxes"},
    {u"B1004", u"County property taxes"},
    {u"S1002", u"Mortgage insurance"},
    {u"B1002", u"Mortgage insurance"},
    {u"S1201", u"Recording fees"},
    {u"B1201", u"Recording fees"},
    {u"S1202", u"City/county tax/stamps"},
    {u"B1202", u"City/county tax/stamps"},
    {u"S1203", u"State tax/stamps"},
    {u"B1203", u"State tax/stamps"},
};

// The table's size is deduced from the array, so entries can be added without a count to maintain.
// A null result means that the name is not listed, and the caller goes on to its next rule.
template <std::size_t N>
const char16_t* fixedDescription(const FixedDescription (&table)[N], const QString& name) {
    for (const FixedDescription& f : table)
        if (name == QStringView(f.first)) return f.second;
    return nullptr;
}

}  // namespace

QString LineNumberOfField(const QString& fieldName) {
    const std::shared_ptr<clsField> record = FieldRecord(fieldName);
    // The reference borrows from the record, so the shared pointer above has to stay in scope as
    // long as it is used.
    const clsField& place = *record;
    if (fieldName == u"L1600") return QStringLiteral("1600");
    // Has to precede the "L" rule, which would turn "LD104" into "D104" for a ztTextRight box.
    if (fieldName.startsWith(u"LD")) return fieldName.mid(2);
    if (fieldName.startsWith(u'L') && place.ControlName == u"ztTextRight") return fieldName.mid(1);
    if (isIndexedLineBox(place.ControlName)) return place.Index;
    if (const QString line = commissionLine(fieldName); !line.isEmpty()) return line;
    if (startsWithColumnLetter(fieldName)) return fieldName.mid(1);
    return QString();
}

QString LineNumberOfControl(const QString& ztName, const QString& controlName, const QString& index) {
    // As in LineNumberOfField, "LD" goes first; here the digit test on the second character would
    // also keep "LD104" out of the next rule.
    if (ztName.startsWith(u"LD")) return ztName.mid(2);
    // Only a line's own field is "L" and its number: "Lender Name" and
    // "Loan Origination Fee BX" name no line by their letters.
    if (ztName.size() > 1 && ztName.startsWith(u'L') && ztName.at(1).isDigit()) return ztName.mid(1);
    if (isIndexedLineBox(controlName)) return index;
    if (const QString line = commissionLine(ztName); !line.isEmpty()) return line;
    // A column's amount of a line kept in a box of its own ("B704", "S704").
    return columnLine(ztName);
}

QString LineDescriptionOfField(const QString& fieldName) {
    const std::shared_ptr<clsField> record = FieldRecord(fieldName);
    const clsField& place = *record;
    // These names come first because later rules could claim them: "ztPayTo801" in a ztPayTo box
    // would otherwise be answered with the value of an "LD" field.
    if (const char16_t* text = fixedDescription(kFixedFirst, fieldName)) return QString::fromUtf16(text);
    // The letters may stand anywhere in the name here, not only at its start as in
    // LineNumberOfField.
    if (fieldName.contains(u"LD")) return FieldValue(fieldName);
    if (fieldName.startsWith(u'L') && place.ControlName == u"ztTextRight")
        return FieldValue(QStringLiteral("LD") + fieldName.mid(1));
    // Has to come before the two rules below: "S1201" gives "Recording fees" from the table, while
    // the last rule would read the field "LD1201". An unlisted "B704" does go on to "LD704".
    if (const char16_t* text = fixedDescription(kFixedAfter, fieldName)) return QString::fromUtf16(text);
    if (isIndexedLineBox(place.ControlName)) return FieldValue(QStringLiteral("LD") + place.Index);
    if (startsWithColumnLetter(fieldName)) return FieldValue(QStringLiteral("LD") + fieldName.mid(1));
    return QString();
}

// The argument is rewritten for the caller: "chkLink205" becomes "L205", and its 2 selects
// "frmHud1B".
QString PageOneFormOfLine(QString& line) {
    line = u'L' + line.right(3);
    // An empty text leaves just "L", which has no second character to read; the null character
    // then falls through to "frmHud1".
    const QChar hundreds = line.size() > 1 ? line.at(1) : QChar();
    return hundreds == u'2' || hundreds == u'5' ? QStringLiteral("frmHud1B") : QStringLiteral("frmHud1");
}

QString LoanAmountLine() { return Module1().Hud1AMode ? QStringLiteral("1600") : QStringLiteral("202"); }

// Built on LoanAmountLine, so field and line cannot disagree: "L1600" or "L202".
QString LoanAmountField() { return u'L' + LoanAmountLine(); }

}  // namespace brindle::ledra
