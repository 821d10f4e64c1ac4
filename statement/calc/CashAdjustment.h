#pragma once
// The HUD-1A cash adjustment: the borrower may bring cash (line 1601) and
// receive a disbursement (line 1604) at once, as long as 1601 - 1604 equals
// the statement's net cash, line 303 (clsHud::L303Dollars: above 0 the cash
// due from the borrower, below 0 the cash due to the borrower).
//
// The split the user saves is kept with the statement as the entry
// "CashAdjustment" of frmHud1's ztTextData (several named collections in one
// text, clsCollectionSaveRestore): the records "1604", "1601" and "303",
// keyed by LineNumber. It holds only while line 303 still reads exactly as
// when it was saved; otherwise, and when the entry is missing or lacks one
// of its records, the default split applies: the whole net cash on 1601
// when it is due from the borrower, on 1604 when it is due to the borrower.
//
// The window frmCash shows this model; the HUD-1A print reads the amounts
// of a loaded model. Amount texts are the host's money texts (".00").
#include "platform/core/Currency.h"

#include <QString>

namespace brindle {
struct VbFailure;
}

namespace brindle::ledra {

// The message of a failure of Load (`kCashLoadFailure`) or Save: `what`,
// the failure's number and description, " line: " and the step. Shown
// critical, titled "Error", by the window and by the HUD-1A print.
inline constexpr char kCashLoadFailure[] = "Error loading adjust cash form: ";
QString cashFailureText(const char* what, const VbFailure& failure, int step);

class CashAdjustment {
public:
    // The message of an entry refused because an amount would go below 0.
    static QString negativeRefusal();

    // Reads line 303 and the saved split, or applies the default split.
    // Failures (VbError) reach the caller, with the failing step in Step();
    // an entry the persistence cannot read has been reported by it and
    // counts as absent.
    void Load();

    Currency NetCash() const { return m_netCash; }
    // The absolute net cash as money text (".00" for 0).
    QString NetCashText() const;
    // The net cash is due from the borrower (above 0).
    bool CashFromBorrower() const { return m_netCash > Currency(); }
    // "Net Cash Due FROM Borrower" or "Net Cash Due TO Borrower".
    QString NetCashCaption() const;

    QString Amount1601() const { return m_amount1601; }
    QString Amount1604() const { return m_amount1604; }

    // An amount entered in one line (a money text, as the field format left
    // it): the other line follows, 1604 = 1601 - line 303 and 1601 = 1604 +
    // line 303. An entry that would leave either amount below 0 is refused:
    // False, nothing changes, and `refusal` holds negativeRefusal().
    bool Enter1601(const QString& text, QString& refusal);
    bool Enter1604(const QString& text, QString& refusal);

    // Both amounts emptied, then the default split.
    void ResetToDefault();

    // Stores the split into frmHud1's ztTextData, the text's other entries
    // kept, and marks the form on screen changed. False, with nothing
    // written, when the stored text could not be read or the split could not
    // be written (the persistence showed why). Other failures (VbError)
    // reach the caller, with the failing step in Step().
    bool Save();

    // The step of Load or Save that was running last.
    int Step() const { return m_step; }

private:
    void applyDefaultSplit();
    bool enter(const QString& text, bool is1601, QString& refusal);

    Currency m_netCash;
    QString m_amount1601;
    QString m_amount1604;
    int m_step = 0;
};

}  // namespace brindle::ledra
