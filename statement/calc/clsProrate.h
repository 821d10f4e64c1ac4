#pragma once
// Prorations: a periodic charge of the property (taxes, assessments, dues)
// divided between seller and buyer at the statement's proration date.
//
// A proration belongs to one page-1 line, its Index (the line's amount
// field, "L106"). The hundreds digit of the line is its type: 1 and 4 are
// items the seller paid in advance (the span runs from the proration date to
// the end of the period), 2 and 5 items the seller has not paid (from the
// start of the period to the proration date).
//
// The through-date rule says who bears the proration date itself: under
// "DayBeforeClosing" the buyer does, under "DayOfClosing" the seller. The
// days charged are to - from plus the shift: 1 for types 1/4 under
// "DayBeforeClosing" and for types 2/5 under "DayOfClosing", else 0.
//
// The statement keeps its prorations as the ProrationList, the text of the
// hidden box ztProrations of frmHud1: per record six texts each followed by
// "¥" and one more "¥", Index¥From¥To¥Base¥Period¥Amount¥¥. Dates are
// always written M/d/yyyy and amounts in Currency's plain number text, so a
// list reads back the same under any regional setting.
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace brindle::ledra {

struct clsProration {
    QString Index;
    QDate FromDate;
    QDate ToDate;
    // The amount for the full period.
    Currency BaseAmount;
    // The nominal period in days: 365, 30, 91 or 182; 0 in a new record.
    int Period = 0;
    Currency ProratedAmount;
    friend bool operator==(const clsProration&, const clsProration&) = default;
};

enum class ThroughRule { DayBeforeClosing, DayOfClosing };

// The type digit of an Index ("L213" -> 2); 0 when it has none.
int ProrationType(const QString& index);
// The days the rule adds to a span of this type: 0 or 1.
int ThroughShift(int typeDigit, ThroughRule rule);
// The days a base amount is divided by: the period adjusted to the calendar
// period that holds the to-date (30 -> its month, 91 -> its quarter, 182 ->
// its half year, 365 -> 366 in a leap year); any other period as it is.
int PeriodDays(const QDate& toDate, int period);
// base x (to - from) / PeriodDays, exact, rounded once to four places, half
// to even. The rule's shift is the caller's (a from-date a day earlier).
// VbError 11 for a period of 0 days.
Currency ProratedAmount(const QDate& fromDate, const QDate& toDate, Currency baseAmount, int period);
// base / PeriodDays, rounded the same way.
Currency DailyAmount(Currency baseAmount, const QDate& toDate, int period);

// The list's text, records in order.
QString ProrationListText(const QList<clsProration>& records);
// The records of a list text; text after the last "¥¥" is ignored. Dates
// are read as M/d/yyyy (which takes MM/dd/yyyy too); amounts as money text.
// VbError 13 for a record of fewer than six texts or a date that makes no
// date, 457 for an Index twice.
QList<clsProration> ReadProrationList(const QString& text);

// The statement's rule: txtProrateThrough of frmHud1 ("DayOfClosing" is
// DayOfClosing, any other text DayBeforeClosing), or when that is empty the
// default for new files.
ThroughRule StatementThroughRule();
// The default for new files: True when the per-user setting "Hud Options" /
// "ProrateThrough" (absent: "DayBeforeClosing") is exactly that text.
bool ProrateDateBefore();
// Stores the rule as the file's own (txtProrateThrough of frmHud1).
void StoreStatementThroughRule(ThroughRule rule);
QString ThroughRuleText(ThroughRule rule);

// The prorations of the open statement (Module1().Prorations). Every change
// of the records saves the whole ProrationList at once.
class clsProrate : public QObject {
    Q_OBJECT

public:
    explicit clsProrate(QObject* parent = nullptr);

    // The current index; setting it makes CurrentProration the stored
    // record of that index or a fresh one.
    QString Index() const { return m_index; }
    void setIndex(const QString& index);
    clsProration& CurrentProration() { return m_current; }
    // A record with the current index is stored.
    bool Checked() const;
    // Removes the record of that index and saves the list; VbError 5 when
    // none is stored.
    void Remove(const QString& index);
    // Stores the record under the current index (a replaced record moves to
    // the end) and saves the list.
    void SaveProrationInfo(const clsProration& record);
    // The amount box of the current index on the form on screen; nullptr
    // after the field access's message.
    QWidget* AmountBox() const;

    // The ProrationList: ztProrations of frmHud1.
    static QString ProrateControlText();
    static void setProrateControlText(const QString& text);
    // Reads the list into the records (failures to the caller, the records
    // left as they were).
    void StringProrationsToCol();
    const QList<clsProration>& records() const { return m_records; }

    // The from-date (dateType 0) or the to-date of a line's proration,
    // M/d/yyyy, "" without one. A 4xx or 5xx line whose link box (chkLink
    // and its partner line) is set on its page-1 form uses its partner's
    // proration, and `prorateBox` becomes the partner's name.
    QString ProrateDate(QString& prorateBox, int dateType) const;

    // Recomputes every record under the statement's rule, writes each amount
    // (two decimals) into its line with the field handler's NoChangeEvent
    // raised, copies it to a linked offsetting line, saves the list and
    // refreshes the totals. Nothing at all without records.
    //
    // With the new and the old proration date (MedDateTexts): a type 1/4
    // record whose from-date is the old date, or a 2/5 record whose to-date
    // is, moves to the new date; every other record keeps its dates, is
    // recomputed on them and is named in one message afterwards. A re-dated
    // span below 0 days or above 1825 is refused: that record keeps its
    // dates, amount and line and is named too. A new date text that makes
    // no date changes nothing.
    void UpdateProrations();
    void UpdateProrations(const QString& newMedDate, const QString& oldMedDate);
    // The amounts UpdateProrations(newMedDate, oldMedDate) would write, at
    // cents: a line's field -> its amount, for each record it recomputes.
    // None when the new date makes no date. Writes nothing.
    QHash<QString, Currency> RedatedAmounts(const QString& newMedDate, const QString& oldMedDate) const;
    // The amounts UpdateProrations() would write were the statement's rule
    // `rule`, at cents, for every record. Writes nothing.
    QHash<QString, Currency> ReproratedAmounts(ThroughRule rule) const;

    // The page-1 form prepared last, to which the worksheet reports; and
    // its field-event handler.
    QPointer<QWidget> HudForm;
    QPointer<QObject> MyControlSet;

private:
    // The records as a re-dating (none: the through rule alone) leaves
    // them, whether each was recomputed, and the lines left as they were.
    struct Redating {
        QList<clsProration> records;
        QList<bool> recomputed;
        QStringList notUpdated;
    };
    Redating redate(const QDate* newDate, const QDate* oldDate, ThroughRule rule) const;
    // The amounts of the records a redating recomputed, at cents, as they
    // are written.
    static QHash<QString, Currency> amountsOf(const Redating& redated);
    void update(const QDate* newDate, const QDate* oldDate);
    void save() const;
    qsizetype find(const QString& index) const;

    QList<clsProration> m_records;
    QString m_index;
    clsProration m_current;
};

// The statement's prorations; nullptr while it has none.
clsProrate* Prorations();
// Makes and fills them when the statement has none yet.
clsProrate& EnsureProrations();

// The page-1 form being prepared takes the prorations (made when missing):
// it becomes their HudForm and its field-event handler their MyControlSet.
void AttachProrations(QWidget* form);

// When the line (an "L1xx" or "L2xx" field) is linked to its offsetting
// line 300 higher (its chkLink box reads 1 on its form), the line's value is
// written there. A failure shows the "TextLinker error" message.
void CopyToLinkedLine(const QString& index);

}  // namespace brindle::ledra
