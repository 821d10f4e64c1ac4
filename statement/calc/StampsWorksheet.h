#pragma once
// The stamps and taxes of statement lines 1202 to 1205: each line is one
// tax with its own rates, charge-to choices and payee, levied on the
// statement's instruments (the amounts marked as a deed or a mortgage
// subject to stamps or taxes).
//
// The rates are data: per kind (deeds, mortgages) a rate per unit, the unit
// amount, a tier level with the rate of the excess over it, a maximum and a
// minimum per instrument, all texts as the worksheet holds them. A state's
// documentary stamps, a county's surtax or an intangible tax are the same
// model with other figures. A started unit counts whole; every tax is
// rounded up to the cent (StampTax, StampArithmetic.h).
//
// StampsWorksheet is one line's worksheet without its window. Its callers:
// the shown worksheet (frmStamps), the recomputation of all four lines
// (UpdateStamps), the line-1200 code reading the charge-to choices, and the
// guard before a stamps line is changed by hand. It stores the line's state
// (the box "Line 1202" .. "Line 1205") only when asked.
#include "platform/core/Currency.h"
#include "statement/calc/WorksheetValues.h"

#include <QHash>
#include <QList>
#include <QString>

namespace brindle::ledra {

// One instrument: an amount field and its packed calculation type
// ("deed»yes»»‡", "mortgage»yes»95,000.00»").
struct StampInstrument {
    QString fieldName;
    QString calculateType;
};

// The statement's instruments subject to stamps, in the order they were
// marked: Module1().StampFields (StampControls.h), or while those are not
// loaded the stamp-bearing records of the statement value "StampControls".
QList<StampInstrument> StatementStampInstruments();

class StampsWorksheet {
public:
    enum Kind { Deeds = 0, Mortgages = 1 };

    // "City/county tax/stamps -- Line 1202", "State tax/stamps -- Line 1203",
    // "Other tax/stamps -- Line 1204" and "... -- Line 1205", in line order.
    static const QStringList& LineCalculateTypes();

    // The line's worksheet for a calculation type of the table above;
    // VbError 5 for any other.
    explicit StampsWorksheet(const QString& calculateType);

    QString CalculateType() const { return m_calculateType; }
    // "frmStamps_Defaults_" and the calculation type: the settings section
    // of the line's defaults.
    QString HudFormDefaultsString() const;
    // "1202" .. "1205".
    QString MyHudLine() const { return m_line; }
    // The statement box of the line's state: "Line 1202" ..
    QString StateField() const { return QStringLiteral("Line ") + m_line; }

    // The control keys of a kind's rate, unit, tier level, excess rate,
    // maximum and minimum, and of its Buyer, Seller and Split options.
    static QString RateKey(Kind kind);
    static QString UnitKey(Kind kind);
    static QString TierKey(Kind kind);
    static QString ExcessRateKey(Kind kind);
    static QString MaximumKey(Kind kind);
    static QString MinimumKey(Kind kind);
    static QString OptionKey(Kind kind, ChargeTo party);
    static QString PayeeKey() { return QStringLiteral("ztPayee"); }

    // Fills the worksheet from the statement: every value emptied, the
    // line's state, the payee of the line, the defaults into what is still
    // empty, the charge-to choices (HUD-1A: both kinds to the buyer; else a
    // kind with no choice takes its defaults, deeds Seller and mortgages
    // Buyer when none are saved); then the rows. Remembers whether the line
    // as loaded was rated.
    void Load();

    WorksheetValues& values() { return m_values; }
    const WorksheetValues& values() const { return m_values; }

    // One row per instrument of `instruments` (HUD-1: no L1600 row; HUD-1A:
    // no L101 or L202 row), with the two totals.
    struct Row {
        Kind kind = Deeds;
        QString instrument;  // "Deed, 101 Contract sales price"
        QString basis;       // right-aligned to 14 characters
        QString tax;         // likewise
    };
    void Calculate(const QList<StampInstrument>& instruments);
    void Calculate() { Calculate(StatementStampInstruments()); }
    const QList<Row>& Rows() const { return m_rows; }
    Currency DeedTotal() const { return m_totals[Deeds]; }
    Currency MortgageTotal() const { return m_totals[Mortgages]; }

    // A kind is rated when its rate and unit are above 0; without a rate,
    // when its tier level and excess rate are; else when its minimum is.
    bool Rated(Kind kind) const;
    ChargeTo ChargedTo(Kind kind) const;
    // Cost information entered: a unit amount or a rate, or a tier level
    // with its excess rate, of either kind.
    bool HoldsCostInformation() const;
    // "0.00" into every rate, unit, tier, excess-rate and minimum value.
    void ClearCostInformation();

    // What the save step writes, all computed before anything is written.
    // Both columns are written when a kind is rated (".00" for no share);
    // when neither is, none, unless the line as loaded was rated: then both
    // ".00", so that amounts once computed here do not linger.
    struct Outputs {
        bool writeColumns = false;
        QString buyer, seller;  // "B" / "S" & line
        QString itemisedDeedField, itemisedMortgageField;
        QString itemisedDeed, itemisedMortgage;  // empty field: not written
        bool writePayee = false;
        QString payee;
    };
    Outputs Compute(bool payeeChanged) const;

    // The save step: the active form marked changed, the outputs written
    // (a payee association and, on lines 1204 and 1205, the payee box), and
    // with `storeState` the line's state. The statement's totals are the
    // caller's to refresh. A failure reaches the caller.
    void Save(bool payeeChanged, bool storeState);
    // Stores the line's state alone.
    void StoreState();

    // The step of Load, Calculate or Save running or last run, for the
    // message of a failure.
    int Step() const { return m_step; }

private:
    QString m_calculateType;
    QString m_line;
    WorksheetValues m_values;
    QList<Row> m_rows;
    Currency m_totals[2];
    bool m_ratedWhenLoaded = false;
    int m_step = 0;
};

// The message of a failed load ("Error loading stamps form: "), calculation
// ("Error calculating stamps: ") or save ("Error saving stamps
// calculation: ") of the failure just caught, with its number, description
// and the step.
void ReportStampsFailure(const char* what, int step);

// Lines 1202 to 1205 recomputed from their stored state and defaults and
// written, in order, without a window; the totals refreshed once. Nothing
// of the lines' state is stored. A line that fails is reported and the
// next one computed; a failing refresh reaches the caller.
void UpdateStamps();

// What UpdateStamps would write were the amount field `field` to hold
// `amountText` (field name -> amount: each rated line's two columns, the
// itemised deed and mortgage stamps, and `field` itself), nothing written;
// an instrument with a basis of its own keeps it. A line that cannot be
// worked is left out, for UpdateStamps to report.
QHash<QString, Currency> StampsWorkedWith(const QString& field, const QString& amountText);

}  // namespace brindle::ledra
