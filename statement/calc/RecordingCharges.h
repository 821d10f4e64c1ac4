#pragma once
// Line 1201, the recording fees: the cost of recording the deeds, the
// mortgages and the releases of the transaction at the public records
// office, each charged to the buyer or the seller.
//
// One column per document kind: the number of documents, the total number
// of pages, the office's cost of a document's first page and of each
// further page. A column's total is documents x first-page cost + extra
// pages x further-page cost, where extra pages = pages - documents rounded
// half to even to a whole number; fewer pages than documents leave the
// total empty (and count 0). Products are exact Currency (documents may be
// fractional as typed), rounded half to even at four places; totals are
// shown at cents.
//
// RecordingCharges holds the worksheet's values without its window: loaded
// from the statement (its state in the box "frmRecording", the payee of
// B1201, the cost defaults of the section "frmRecording_Defaults_
// Recording"), changed by the dialog or a caller, saved back on request.
#include "statement/calc/WorksheetValues.h"

#include <QString>
#include <array>

namespace brindle::ledra {

class RecordingCharges {
public:
    enum Column { Deeds = 0, Mortgages = 1, Releases = 2 };
    static constexpr int kColumns = 3;

    // The per-user settings section of the cost defaults.
    static QString DefaultsSection();
    // The control keys of a column: documents, pages, first-page and
    // further-page costs, and the total box (ztTotalCost0..2); the charge-to
    // options of a column are optChargeTo(2 x column) for the buyer and
    // (2 x column + 1) for the seller.
    static QString DocumentsKey(int column);
    static QString PagesKey(int column);
    static QString FirstPageKey(int column);
    static QString AdditionalPageKey(int column);
    static QString TotalKey(int column);
    static QString BuyerOptionKey(int column);
    static QString SellerOptionKey(int column);
    static QString PayeeKey() { return QStringLiteral("ztPayee"); }

    // The total of one column from its four texts (money texts, an empty one
    // read as 0): "" for fewer pages than documents, else the amount at cents.
    static QString ColumnTotal(const QString& documents, const QString& pages, const QString& firstPage,
                               const QString& additionalPage);

    RecordingCharges();

    // Fills the worksheet from the statement: its state, the payee of
    // B1201, the cost defaults into what is still empty; in a HUD-1A every
    // column charged to the buyer, in a HUD-1 a column with neither choice
    // takes both from the defaults (missing: not chosen). Totals are
    // recomputed.
    void Load();

    WorksheetValues& values() { return m_values; }
    const WorksheetValues& values() const { return m_values; }

    // Recomputes a column's total box from its four values.
    void RecomputeColumn(int column);
    ChargeTo ChargedTo(int column) const;

    // What OK writes, computed before anything is written.
    struct Outputs {
        QString b1201, s1201;
        bool itemised = false;  // HUD-1 only
        std::array<QString, kColumns> recordFields;
    };
    Outputs Compute() const;

    // OK: marks the active form changed, stores the state in "frmRecording",
    // writes the itemised "Record" fields (HUD-1), B1201 and S1201 (".00"
    // for an empty side), the payee of B1201 when `payeeChanged`, marks the
    // form changed again and refreshes the totals. A failure reaches the
    // caller; nothing is written when the outputs cannot be computed.
    void Save(bool payeeChanged);

private:
    WorksheetValues m_values;
};

}  // namespace brindle::ledra
