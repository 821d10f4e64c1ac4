#pragma once
// The statement line a field or a box belongs to, and what the line is
// called: worksheets caption themselves with it, checks carry it. Names are
// compared with their letter case (the registry itself ignores it), so
// "ld104" is a registered field without a line. The field routines look the
// name up in the registry first: a name it lacks raises VbError 5 to the
// caller, also for the names with fixed answers.
#include <QString>

namespace brindle::ledra {

// The line number of a field, or "": "L1600" -> "1600"; "LD104" -> "104";
// an "L" field of a ztTextRight box -> the rest of its name; a box of the
// ztTextSX, ztTextBX or ztPayTo array -> its control index; Commission1 /
// Commission2 Amount and To -> "701" / "702"; another "B" or "S" name -> the
// rest of its name ("B703" -> "703").
QString LineNumberOfField(const QString& fieldName);
// The line number of a box from its own field name, control name and index,
// or "": "LD" and "L" names as above, whatever the box; a box of the
// ztTextBX, ztTextSX or ztPayTo array -> its index; Commission1 / Commission2
// Amount and To -> "701" / "702". Other "B" and "S" boxes have none (the box
// "B704" gives "" where the field "B704" gives "704").
QString LineNumberOfControl(const QString& ztName, const QString& controlName, const QString& index);

// The description of a field's line: the fixed text of the lines the
// statement prints without a description box, else the value of the line's
// "LD" field (an "LD" field gives its own value), else "". A description
// field the registry lacks is reported by FieldValue and gives "".
QString LineDescriptionOfField(const QString& fieldName);
// The same for a box, by its field name.
inline QString LineDescriptionOfControl(const QString& ztName) { return LineDescriptionOfField(ztName); }

// The page-1 form of a line named by a text that ends in its three digits
// ("L205", "chkLink205"): "frmHud1B" for the 200 and 500 lines, else
// "frmHud1" ("L1600" reads as line 600). The text becomes "L" and its last
// three characters.
QString PageOneFormOfLine(QString& line);

// The line and field of the new loan's amount in the statement's layout
// now: 1600 in HUD-1A, else 202.
QString LoanAmountLine();
QString LoanAmountField();

}  // namespace brindle::ledra
