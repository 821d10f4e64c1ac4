#include "statement/calc/CashAdjustment.h"

#include "host/data/Delimited.h"
#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/core/VbError.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsCashAdjustment.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

namespace brindle::ledra {

namespace {

const QString kCashEntry = QStringLiteral("CashAdjustment");
const QString kCashStoreForm = QStringLiteral("frmHud1");
const QString kCashStoreControl = QStringLiteral("ztTextData");

// The statement's multi-entry text; a file that never stored it has none.
QString cashStoredText() { return ControlValueOnForm(kCashStoreForm, kCashStoreControl, QString()); }

// Raises an error when the record is missing or of another type, so Load asks cashHasRecord about
// all three keys before it reads any amount.
QString cashAmountOf(const Collection& records, const QString& lineNumber) {
    const CollItem* item = records.Find(lineNumber);
    auto* record = item ? qobject_cast<clsCashAdjustment*>(item->qobject().get()) : nullptr;
    if (!record) raiseVb(vberr::InvalidProcedureCall);
    return record->Amount();
}

bool cashHasRecord(const Collection& records, const QString& lineNumber) {
    const CollItem* item = records.Find(lineNumber);
    return item && qobject_cast<clsCashAdjustment*>(item->qobject().get());
}

// The line number is both a property of the record and its key in the collection; the lookups
// above find it by the key.
void cashAddRecord(Collection& records, const QString& lineNumber, const QString& amount) {
    auto record = std::make_shared<clsCashAdjustment>();
    record->setLineNumber(lineNumber);
    record->setAmount(amount);
    records.Add(record, lineNumber);
}

}  // namespace

QString cashFailureText(const char* what, const VbFailure& f, int step) {
    return QLatin1String(what) + QString::number(f.number) + QLatin1Char(' ') + f.description +
           QStringLiteral(" line: ") + QString::number(step);
}

QString CashAdjustment::negativeRefusal() { return QStringLiteral("Neither amount can be negative."); }

// The sign is dropped here and told by the caption alone: a net cash of -250 shows as 250 with the
// "TO" wording.
QString CashAdjustment::NetCashText() const {
    return formats::FormatCurrency(m_netCash < Currency() ? -m_netCash : m_netCash);
}

// A net cash of exactly 0 gets the "TO" wording, since only an amount above 0 counts as due from
// the borrower.
QString CashAdjustment::NetCashCaption() const {
    return CashFromBorrower() ? QStringLiteral("Net Cash Due FROM Borrower") : QStringLiteral("Net Cash Due TO Borrower");
}

void CashAdjustment::Load() {
    // The step is set before the work it stands for, so an exception leaves the number of the
    // stage that failed.
    m_step = 2;
    const QString line303 = HudTotals().L303Dollars();
    m_netCash = MoneyToCurrency(line303);
    m_step = 3;
    clsCollectionSaveRestore store;
    store.MultiDataString = cashStoredText();
    m_step = 4;
    if (!store.MultiDataString.isEmpty()) {
        clsCreateCashAdjustment factory;
        const CollectionPtr records = store.WorkingCol(kCashEntry, factory, QStringLiteral("LineNumber"));
        // A split saved for another line 303, or an entry without its three
        // records, is no split of this statement.
        if (records && cashHasRecord(*records, QStringLiteral("303")) &&
            cashHasRecord(*records, QStringLiteral("1601")) && cashHasRecord(*records, QStringLiteral("1604")) &&
            cashAmountOf(*records, QStringLiteral("303")) == line303) {
            m_amount1601 = cashAmountOf(*records, QStringLiteral("1601"));
            m_amount1604 = cashAmountOf(*records, QStringLiteral("1604"));
            return;
        }
    }
    m_step = 5;
    applyDefaultSplit();
}

// Sets one amount at most and leaves the other as it was, which is why ResetToDefault clears both
// first. A net cash of 0 sets neither.
void CashAdjustment::applyDefaultSplit() {
    if (m_netCash > Currency()) m_amount1601 = NetCashText();
    else if (m_netCash < Currency()) m_amount1604 = NetCashText();
}

void CashAdjustment::ResetToDefault() {
    m_amount1601.clear();
    m_amount1604.clear();
    applyDefaultSplit();
}

bool CashAdjustment::Enter1601(const QString& text, QString& refusal) { return enter(text, true, refusal); }
bool CashAdjustment::Enter1604(const QString& text, QString& refusal) { return enter(text, false, refusal); }

bool CashAdjustment::enter(const QString& text, bool is1601, QString& refusal) {
    const Currency entered = MoneyToCurrency(text);
    const Currency other = is1601 ? entered - m_netCash : entered + m_netCash;
    if (entered < Currency() || other < Currency()) {
        refusal = negativeRefusal();
        return false;
    }
    // The other line takes what the entry leaves of the net cash: never a
    // figure no amount box takes.
    if (!WithinAmountLimit(entered) || !WithinAmountLimit(other)) {
        refusal = WorkedFigureRefusal();
        return false;
    }
    // Reached only after both checks, so a refused entry leaves the two amounts untouched. The
    // entered text is kept as given; only the derived one is formatted.
    refusal.clear();
    (is1601 ? m_amount1601 : m_amount1604) = text;
    (is1601 ? m_amount1604 : m_amount1601) = formats::FormatCurrency(other);
    return true;
}

bool CashAdjustment::Save() {
    m_step = 1;
    Collection records;
    cashAddRecord(records, QStringLiteral("1604"), m_amount1604);
    cashAddRecord(records, QStringLiteral("1601"), m_amount1601);
    cashAddRecord(records, QStringLiteral("303"), HudTotals().L303Dollars());
    m_step = 2;
    clsCollectionSaveRestore store;
    // The stored text has to be in the store before the new entry is worked in, or the other
    // entries would be missing from the result.
    store.MultiDataString = cashStoredText();
    const QString text = store.MultiDataColString(records, kCashEntry);
    // An empty text here would wipe every other entry of the statement's
    // store: nothing is written.
    if (store.Failed()) return false;
    m_step = 3;
    bool written = false;
    WriteHostEntry(kCashStoreForm, QString(), kCashStoreControl, QString(), text, written);
    m_step = 4;
    // The form is marked changed only after the write call, so the early return above leaves it
    // unmarked.
    HostContract& h = host();
    h.MyOptClickEvent(h.pubActiveForm());
    return true;
}

}  // namespace brindle::ledra
