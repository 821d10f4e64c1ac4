#pragma once
// The worksheet's PAY marks kept with the statement in "Disbursements
// Withheld", so the lines the agent left out (or took in) keep their marks
// the next time the worksheet opens. The text: the marker, then per named
// row with a PAY box its field name, "¥", "True" or "False", "¥", "Œ" and
// CR LF. A text without the marker stores no marks.
#include <QString>

#include <map>

namespace brindle {
class FlexGridModel;
}

namespace brindle::ledra {

// One stored mark.
struct clsDisbursement {
    QString ztName;
    bool Checked = false;
};

// The stored text of the grid's marks. Rows without a box or without a field
// name write nothing (an unnamed mark could never be found again); a field
// name met twice keeps its place and takes the later mark.
QString WithheldStateText(const FlexGridModel& grid, int checkBoxColumn, int nameColumn);

class clsDisbursementsWithheld {
public:
    static QString CheckBoxesSavedIndicator() { return QStringLiteral("CheckBoxesSavedIndicatorXXXX"); }

    // True when "Disbursements Withheld" begins with the marker.
    bool ChecksWereSaved() const;
    // Writes the grid's marks into "Disbursements Withheld".
    void SaveCheckedBoxesToControl(const FlexGridModel& MyFg, int CheckBoxColumn, int ColumnZtName);
    // Reads "Disbursements Withheld" into the saved marks (replacing them). A
    // name stored twice takes the later mark; a mark that is not "True" or
    // "False" (or a number) raises VbError 13.
    void GetDisbursementsWithheldFromControlToCol();
    // Reads the marks from a stored text, as above.
    void readText(const QString& text);
    // The stored mark of a field name (letter case ignored); CbFound False
    // and the result False when none is stored.
    bool Checked(const QString& MyZtName, bool& CbFound) const;
    int savedCount() const { return static_cast<int>(m_saved.size()); }

private:
    std::map<QString, clsDisbursement> m_saved;  // keyed by the case-folded name
};

}  // namespace brindle::ledra
