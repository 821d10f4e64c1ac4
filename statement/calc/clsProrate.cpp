/*
 * Keeps a statement's prorations in memory, recomputes their amounts and writes the results to the
 * form. EnsureProrations builds the shared clsProrate from the text of the hidden box; setIndex
 * then picks a line, and SaveProrationInfo and Remove change the records and write the whole list
 * back. A change of date or rule goes through redate, which works on a copy; update puts that copy
 * in place, writes the lines, saves the list and refreshes the totals. RedatedAmounts and
 * ReproratedAmounts use the same redate but write nothing, so a preview follows the same
 * arithmetic as the update.
 */
#include "statement/calc/clsProrate.h"

#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LinkedLines.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <QStringList>

namespace brindle::ledra {

namespace {

const QChar kProrationMark(0x00A5);  // "¥"
// ReadProrationList steps over this by its length of 2, so the mark count and that step must
// change together.
const QString kProrationRecordEnd = QString(2, QChar(0x00A5));
const QString kProrationForm = QStringLiteral("frmHud1");
const QString kProrationStore = QStringLiteral("ztProrations");
const QString kThroughStore = QStringLiteral("txtProrateThrough");
const QString kListDateForm = QStringLiteral("M/d/yyyy");

// The longest span the worksheet takes, five years of 365 days.
constexpr int kMaxProrationDays = 1825;

QDate prorationListDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), kListDateForm);
    if (!d.isValid()) raiseVb(vberr::TypeMismatch);
    return d;
}

// Sets the field handler's NoChangeEvent for as long as it lives.
class ProrationWriteQuiet {
public:
    explicit ProrationWriteQuiet(QObject* handler) : m_handler(handler) { set(true); }
    // Clears the flag outright instead of restoring an earlier value, so guards on one handler
    // must not be nested. set swallows exceptions, which matters here because one leaving a
    // destructor would end the program.
    ~ProrationWriteQuiet() { set(false); }
    ProrationWriteQuiet(const ProrationWriteQuiet&) = delete;
    ProrationWriteQuiet& operator=(const ProrationWriteQuiet&) = delete;

private:
    void set(bool value) {
        if (!m_handler) return;
        try {
            letRequired(m_handler, u"NoChangeEvent", value);
        } catch (...) {
            // A handler without the flag: nothing to suppress.
        }
    }
    QPointer<QObject> m_handler;
};

}  // namespace

// Looks at the second character alone. The 0 for a text without a digit there means in redate that
// the to-date is the anchor and no day is added.
int ProrationType(const QString& index) {
    if (index.size() < 2 || !index.at(1).isDigit()) return 0;
    return index.at(1).digitValue();
}

int ThroughShift(int typeDigit, ThroughRule rule) {
    // A span counts to minus from, which leaves out one end day. For type 1 from 12/30 to 12/31
    // that is 1 day; if the buyer bears the 30th as well, 2 days are due, hence the shift.
    if ((typeDigit == 1 || typeDigit == 4) && rule == ThroughRule::DayBeforeClosing) return 1;
    if ((typeDigit == 2 || typeDigit == 5) && rule == ThroughRule::DayOfClosing) return 1;
    return 0;
}

int PeriodDays(const QDate& toDate, int period) {
    // With a to-date of 2/10/2024 a period of 30 divides by 29 and one of 91 by 91; a year earlier
    // they would give 28 and 90.
    switch (period) {
    case 30: return modDates::MonthDays(toDate);
    case 91: return modDates::QuarterDays(toDate);
    case 182: return modDates::HalfYearDays(toDate);
    case 365: return modDates::YearDays(toDate) == 366 ? 366 : 365;
    default: return period;
    }
}

// Multiplying before dividing keeps rounding to one step: 1000.00 over 292 of 365 days gives
// exactly 800.0000, while 292 times the rounded daily 2.7397 would give 799.9924.
Currency ProratedAmount(const QDate& fromDate, const QDate& toDate, Currency baseAmount, int period) {
    return baseAmount.times(fromDate.daysTo(toDate))
        .dividedBy(PeriodDays(toDate, period), Currency::Rounding::FourPlacesHalfEven);
}

Currency DailyAmount(Currency baseAmount, const QDate& toDate, int period) {
    return baseAmount.dividedBy(PeriodDays(toDate, period), Currency::Rounding::FourPlacesHalfEven);
}

QString ProrationListText(const QList<clsProration>& records) {
    QString text;
    for (const clsProration& r : records) {
        const QString fields[] = {r.Index,
                                  r.FromDate.toString(kListDateForm),
                                  r.ToDate.toString(kListDateForm),
                                  r.BaseAmount.toNumberText(),
                                  QString::number(r.Period),
                                  r.ProratedAmount.toNumberText()};
        // The sixth text's own mark and the extra one form the record end. The texts between must
        // not be empty, as two marks in a row would end the record early on reading.
        for (const QString& f : fields) text += f + kProrationMark;
        text += kProrationMark;
    }
    return text;
}

QList<clsProration> ReadProrationList(const QString& text) {
    QList<clsProration> records;
    qsizetype from = 0;
    for (qsizetype end = text.indexOf(kProrationRecordEnd); end >= 0;
         end = text.indexOf(kProrationRecordEnd, from)) {
        // end sits on the mark after the amount, so L106¥3/15/2023¥12/31/2023¥3650¥365¥2920¥¥ is
        // cut before both closing marks and splits into exactly six texts.
        const QStringList fields = text.mid(from, end - from).split(kProrationMark);
        from = end + 2;
        if (fields.size() < 6) raiseVb(vberr::TypeMismatch);
        clsProration r;
        r.Index = fields.at(0);
        r.FromDate = prorationListDate(fields.at(1));
        r.ToDate = prorationListDate(fields.at(2));
        r.BaseAmount = formats::TTN(fields.at(3));
        r.Period = static_cast<int>(formats::TTN(fields.at(4)).raw() / Currency::Scale);
        r.ProratedAmount = formats::TTN(fields.at(5));
        // Compared without regard to case, as find does; find stops at its first match, so a
        // second record of the same Index would never be reached.
        for (const clsProration& earlier : records)
            if (earlier.Index.compare(r.Index, Qt::CaseInsensitive) == 0) raiseVb(vberr::DuplicateKey);
        records.append(r);
    }
    return records;
}

bool ProrateDateBefore() {
    return GetSetting(AppTitle(), QStringLiteral("Hud Options"), QStringLiteral("ProrateThrough"),
                      QStringLiteral("DayBeforeClosing")) == QLatin1String("DayBeforeClosing");
}

ThroughRule StatementThroughRule() {
    const QString stored = ControlValueOnForm(kProrationForm, kThroughStore, QString());
    if (stored.isEmpty()) return ProrateDateBefore() ? ThroughRule::DayBeforeClosing : ThroughRule::DayOfClosing;
    return stored == QLatin1String("DayOfClosing") ? ThroughRule::DayOfClosing : ThroughRule::DayBeforeClosing;
}

QString ThroughRuleText(ThroughRule rule) {
    return rule == ThroughRule::DayOfClosing ? QStringLiteral("DayOfClosing") : QStringLiteral("DayBeforeClosing");
}

void StoreStatementThroughRule(ThroughRule rule) {
    bool written = false;
    WriteHostEntry(kProrationForm, QString(), kThroughStore, QString(), ThroughRuleText(rule), written);
}

clsProrate::clsProrate(QObject* parent) : QObject(parent) {}

qsizetype clsProrate::find(const QString& index) const {
    for (qsizetype i = 0; i < m_records.size(); ++i)
        if (m_records.at(i).Index.compare(index, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void clsProrate::setIndex(const QString& index) {
    m_index = index;
    const qsizetype at = find(index);
    // m_current is a copy: edits made through CurrentProration reach the list only when they are
    // passed to SaveProrationInfo.
    m_current = at >= 0 ? m_records.at(at) : clsProration{};
}

bool clsProrate::Checked() const { return find(m_index) >= 0; }

void clsProrate::Remove(const QString& index) {
    const qsizetype at = find(index);
    if (at < 0) raiseVb(vberr::InvalidProcedureCall);
    m_records.removeAt(at);
    save();
}

void clsProrate::SaveProrationInfo(const clsProration& record) {
    const qsizetype at = find(m_index);
    if (at >= 0) m_records.removeAt(at);
    clsProration stored = record;
    // The record's own Index is overwritten, so setIndex has to name the right line before this
    // call, whatever the record carries.
    stored.Index = m_index;
    m_records.append(stored);
    save();
}

QWidget* clsProrate::AmountBox() const {
    QWidget* active = nullptr;
    return FieldControl(m_index, active);
}

QString clsProrate::ProrateControlText() { return ControlValueOnForm(kProrationForm, kProrationStore, QString()); }

void clsProrate::setProrateControlText(const QString& text) {
    bool written = false;
    WriteHostEntry(kProrationForm, QString(), kProrationStore, QString(), text, written);
}

void clsProrate::StringProrationsToCol() { m_records = ReadProrationList(ProrateControlText()); }

void clsProrate::save() const { setProrateControlText(ProrationListText(m_records)); }

QString clsProrate::ProrateDate(QString& prorateBox, int dateType) const {
    int n = ProrationType(prorateBox);
    const QString form = (n == 2 || n == 5) ? QStringLiteral("frmHud1B") : kProrationForm;
    if (n == 4 || n == 5) {
        // 4 becomes 1 and 5 becomes 2, the partner's type. L406 thus asks chkLink106, and when
        // that reads 1 the name becomes L106; the caller sees the new name even if no proration is
        // found under it.
        n -= 3;
        const QString linkBox = QStringLiteral("chkLink") + QString::number(n) + prorateBox.right(2);
        if (ControlValueOnForm(form, linkBox, QString()).trimmed() == QLatin1String("1"))
            prorateBox[1] = QChar(u'0' + n);
    }
    const qsizetype at = find(prorateBox);
    if (at < 0) return {};
    const clsProration& r = m_records.at(at);
    return (dateType != 0 ? r.ToDate : r.FromDate).toString(kListDateForm);
}

void clsProrate::UpdateProrations() { update(nullptr, nullptr); }

void clsProrate::UpdateProrations(const QString& newMedDate, const QString& oldMedDate) {
    const QDate newDate = modDates::MedTextToDate(newMedDate);
    if (modDates::IsSentinel(newDate)) return;
    // An unreadable old date becomes the sentinel, which no ordinary record carries, so such
    // records keep their dates, are recomputed and are named in the message.
    const QDate oldDate = modDates::MedTextToDate(oldMedDate);
    update(&newDate, &oldDate);
}

// Leaves each record in one of three states: recomputed, and moved if a new date applies;
// recomputed on its own dates and named; or refused, named and unchanged. The entries of
// recomputed match records by position, so every way through the loop must append exactly one.
clsProrate::Redating clsProrate::redate(const QDate* newDate, const QDate* oldDate, ThroughRule rule) const {
    Redating out;
    // Every amount is computed before anything is written, so a record that
    // cannot be computed leaves the statement and the list as they were.
    out.records = m_records;
    for (clsProration& r : out.records) {
        const int type = ProrationType(r.Index);
        const bool anchorIsFrom = type == 1 || type == 4;
        const int shift = ThroughShift(type, rule);
        if (newDate) {
            QDate& anchor = anchorIsFrom ? r.FromDate : r.ToDate;
            if (anchor != *oldDate) {
                out.notUpdated << r.Index;
            } else {
                const QDate from = anchorIsFrom ? *newDate : r.FromDate;
                const QDate to = anchorIsFrom ? r.ToDate : *newDate;
                // Moving a from-date to 1/5/2024 with a to-date of 12/31/2023 gives -5 and is
                // refused; a span of 0 passes. The shift is not part of this test.
                const qint64 span = from.daysTo(to);
                // A proration date moved past the end of its span (or five
                // years away) would charge a negative or absurd amount: the
                // record stays as it was, for the user to look at.
                if (span < 0 || span > kMaxProrationDays) {
                    out.notUpdated << r.Index;
                    out.recomputed << false;
                    continue;
                }
                anchor = *newDate;
            }
        }
        // The shift moves only the date passed on, not the stored one; otherwise each
        // recomputation would add another day. L106 from 3/15/2023 to 12/31/2023 counts 291 days,
        // 292 with the shift, so a base of 3650.00 over 365 gives 2920.00.
        r.ProratedAmount = ProratedAmount(r.FromDate.addDays(-shift), r.ToDate, r.BaseAmount, r.Period);
        out.recomputed << true;
    }
    return out;
}

QHash<QString, Currency> clsProrate::RedatedAmounts(const QString& newMedDate, const QString& oldMedDate) const {
    const QDate newDate = modDates::MedTextToDate(newMedDate);
    if (m_records.isEmpty() || modDates::IsSentinel(newDate)) return {};
    const QDate oldDate = modDates::MedTextToDate(oldMedDate);
    return amountsOf(redate(&newDate, &oldDate, StatementThroughRule()));
}

QHash<QString, Currency> clsProrate::ReproratedAmounts(ThroughRule rule) const {
    return amountsOf(redate(nullptr, nullptr, rule));
}

QHash<QString, Currency> clsProrate::amountsOf(const Redating& redated) {
    QHash<QString, Currency> amounts;
    for (qsizetype i = 0; i < redated.records.size(); ++i)
        if (redated.recomputed.at(i))
            // The line keeps the amount at cents, as it is written.
            amounts.insert(redated.records.at(i).Index,
                           MoneyToCurrency(formats::FormatCurrency(redated.records.at(i).ProratedAmount)));
    return amounts;
}

// The order matters: redate may throw and so runs before anything changes, the linked copy follows
// the write it reads from, and the totals and the message come once the lines and the list are in
// place.
void clsProrate::update(const QDate* newDate, const QDate* oldDate) {
    if (m_records.isEmpty()) return;
    const Redating redated = redate(newDate, oldDate, StatementThroughRule());
    const QList<clsProration>& updated = redated.records;
    const QList<bool>& recomputed = redated.recomputed;
    const QStringList& notUpdated = redated.notUpdated;
    m_records = updated;
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        if (!recomputed.at(i)) continue;
        const clsProration& r = m_records.at(i);
        {
            // The inner block ends the quiet period before CopyToLinkedLine runs, so the write to
            // the partner line happens with NoChangeEvent set back to false.
            ProrationWriteQuiet quiet(MyControlSet);
            bool written = false;
            SetFieldValue(r.Index, formats::FormatCurrency(r.ProratedAmount), written);
        }
        CopyToLinkedLine(r.Index);
    }
    save();
    HudTotals().RefreshTotals();
    if (notUpdated.isEmpty()) return;
    QString prompt = QStringLiteral(
                         "The following prorations contained a different date from the Hud-1 page one proration date "
                         "and have not been updated. If you need to update any such prorations, you may edit them "
                         "manually by clicking on the corresponding amount boxes and then clicking on the Calculate "
                         "menu: ") +
                     kCrLf + kCrLf;
    for (const QString& index : notUpdated) prompt += index + kCrLf + kCrLf;
    ledra::MsgBox(prompt, vbOKOnly);
}

clsProrate* Prorations() { return qobject_cast<clsProrate*>(Module1().Prorations.get()); }

clsProrate& EnsureProrations() {
    if (clsProrate* p = Prorations()) return *p;
    auto made = std::make_shared<clsProrate>();
    // A list that cannot be read is reported by the caller and left as it
    // is: no empty set of prorations may be saved over it.
    made->StringProrationsToCol();
    // Module1 now shares ownership, which keeps the returned reference valid after made goes out
    // of scope.
    Module1().Prorations = made;
    return *made;
}

void AttachProrations(QWidget* form) {
    clsProrate& prorations = EnsureProrations();
    prorations.HudForm = form;
    prorations.MyControlSet = objectOf(getRequired(form, u"ztControls"));
}

void CopyToLinkedLine(const QString& index) {
    // Copies run one way: a 4xx or 5xx line is turned away here, so a partner's value is not
    // copied back to its page-1 line.
    if (!index.startsWith(QLatin1String("L1")) && !index.startsWith(QLatin1String("L2"))) return;
    int step = 1;
    try {
        const QString partner = LinkedPartnerOf(index);
        if (partner.isEmpty()) return;
        // step goes into the error message: 1 means the partner lookup failed, 3 the reading or
        // writing of the value.
        step = 3;
        bool written = false;
        SetFieldValue(partner, FieldValue(index), written);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("TextLinker error: Please try again. If the problem persists, please reinstall this "
                                     "program. ") +
                          f.description + QStringLiteral(" No. ") + QString::number(f.number) +
                          QStringLiteral(" Line: ") + QString::number(step),
                      vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle::ledra

#include "moc_clsProrate.cpp"
