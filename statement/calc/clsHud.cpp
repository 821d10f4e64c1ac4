#include "statement/calc/clsHud.h"

#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace brindle::ledra {

namespace {

namespace fn = fieldname;

// The fields of one family over inclusive ranges of lines.
void totalsAddLines(QStringList& out, QString (*family)(int), std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [from, to] : ranges)
        for (int line = from; line <= to; ++line) out << family(line);
}

QStringList totalsLineFields(QString (*family)(int), std::initializer_list<std::pair<int, int>> ranges) {
    QStringList out;
    totalsAddLines(out, family, ranges);
    return out;
}

// What each total sums. Lines 701 and 702 (the brokers' shares of the
// commission) and 1109 and 1110 (the title coverages, shown for
// information) are in none of them.
const QStringList& grossDueFromBorrower() {  // 12 fields
    static const QStringList f = totalsLineFields(fn::L, {{101, 112}});
    return f;
}
const QStringList& grossDueToSeller() {  // 12
    static const QStringList f = totalsLineFields(fn::L, {{401, 412}});
    return f;
}
const QStringList& paidByBorrower() {  // 19
    static const QStringList f = totalsLineFields(fn::L, {{201, 219}});
    return f;
}
const QStringList& reductionsToSeller() {  // 19
    static const QStringList f = totalsLineFields(fn::L, {{501, 519}});
    return f;
}
const QStringList& borrowerCharges() {  // 49
    static const QStringList f = [] {
        QStringList out;
        totalsAddLines(out, fn::B, {{703, 704}});
        out << QString::fromUtf8(fn::LoanOriginationFeeBX) << QString::fromUtf8(fn::LoanDiscountFeeBX);
        totalsAddLines(out, fn::B, {{803, 811}});
        out << QString::fromUtf8(fn::PrepaidInterest);
        totalsAddLines(out, fn::B, {{902, 905}, {1001, 1008}, {1101, 1108}, {1111, 1113}, {1201, 1205}, {1301, 1307}});
        return out;
    }();
    return f;
}
const QStringList& sellerCharges() {  // 49
    static const QStringList f = [] {
        QStringList out;
        totalsAddLines(out, fn::S, {{703, 704}});
        out << QString::fromUtf8(fn::LoanOriginationFeeSX) << QString::fromUtf8(fn::LoanDiscountFeeSX);
        totalsAddLines(out, fn::S, {{803, 811}, {901, 905}, {1001, 1008}, {1101, 1108}, {1111, 1113}, {1201, 1205}, {1301, 1307}});
        return out;
    }();
    return f;
}
const QStringList& additionalBorrower() {  // 15
    static const QStringList f = totalsLineFields(fn::B, {{1501, 1515}});
    return f;
}
const QStringList& additionalSeller() {  // 15
    static const QStringList f = totalsLineFields(fn::S, {{1501, 1515}});
    return f;
}

Currency totalsAmountOf(const QString& fieldName) { return MoneyToCurrency(FieldValue(fieldName)); }

Currency totalsSumOf(const QStringList& fields) {
    Currency total;
    for (const QString& name : fields) total += totalsAmountOf(name);
    return total;
}

void totalsWrite(const QString& fieldName, const QString& value) {
    bool written = false;
    SetFieldValue(fieldName, value, written);
}

QString totalsTextOrEmpty(Currency amount) { return amount.isZero() ? QString() : formats::FormatCurrency(amount); }

// "" for zero, the text above zero, the absolute text in parentheses below.
QString totalsBalanceText(Currency balance) {
    if (balance.isZero()) return {};
    if (balance > Currency()) return formats::FormatCurrency(balance);
    return QLatin1Char('(') + formats::FormatCurrency(-balance) + QLatin1Char(')');
}

// The caption of a cash label of the form on screen; a form without that
// label is passed over.
void totalsSetCashLabel(QWidget* form, const QString& labelName, const QString& caption) {
    if (!form) return;
    for (QWidget* control : vbctl::formControls(form)) {
        if (control->objectName().compare(labelName, Qt::CaseInsensitive) == 0) {
            vbctl::setCaption(control, caption);
            return;
        }
    }
}

}  // namespace

clsHud::clsHud(QObject* parent) : QObject(parent) {}

clsHud::~clsHud() = default;

clsPayees* clsHud::FilePayees() {
    if (!m_filePayees) m_filePayees = std::make_unique<clsPayees>();
    return m_filePayees.get();
}

clsPayees* clsHud::MasterPayees() {
    if (!m_masterPayees) m_masterPayees = std::make_unique<clsPayees>();
    return m_masterPayees.get();
}

QString clsHud::L303Text() const {
    return (m_balance303 < Currency() ? QStringLiteral("Cash (TO) Borrower: $ ") : QStringLiteral("Cash from Borrower: $ ")) +
           L303Dollars();
}

QString clsHud::L303Dollars() const { return totalsBalanceText(m_balance303); }

QString clsHud::DueFromToBuyerHud1A(qint32 direction) const {
    static const QString none = QStringLiteral("-0-       ");
    if (m_balance303.isZero()) return {};
    if (m_balance303 > Currency()) return direction == 0 ? formats::FormatCurrency(m_balance303) : none;
    return direction == 1 ? formats::FormatCurrency(-m_balance303) : none;
}

QString clsHud::L603Dollars() const { return totalsBalanceText(m_balance603); }
QString clsHud::L220Text() const { return totalsTextOrEmpty(m_total220); }
QString clsHud::L120Text() const { return totalsTextOrEmpty(m_total120); }
QString clsHud::L420Text() const { return totalsTextOrEmpty(m_total420); }
QString clsHud::L520Text() const { return totalsTextOrEmpty(m_total520); }
QString clsHud::L1520Text() const { return totalsTextOrEmpty(Total1500B()); }

QString clsHud::L603Text() const {
    return (m_balance603 < Currency() ? QStringLiteral("Cash (FROM) Seller: $ ") : QStringLiteral("Cash to Seller: $ ")) +
           L603Dollars();
}

Currency clsHud::Total1500B() const { return totalsSumOf(additionalBorrower()); }
Currency clsHud::Total1500S() const { return totalsSumOf(additionalSeller()); }

void clsHud::RefreshTotals() {
    const bool hud1A = Module1().Hud1AMode;
    const StatementTotals t = WorkStatementTotals(totalsAmountOf, hud1A, CarryTotalsTo1305());
    if (t.carried) {
        totalsWrite(fn::B(1305), formats::FormatCurrency(t.b1305));
        totalsWrite(fn::S(1305), formats::FormatCurrency(t.s1305));
    }
    m_total1400B = t.total1400B;
    totalsWrite(fn::L(103), formats::FormatCurrency(m_total1400B));
    m_total1400S = t.total1400S;
    totalsWrite(fn::L(502), formats::FormatCurrency(m_total1400S));
    m_total120 = t.total120;
    m_total420 = t.total420;
    m_total220 = t.total220;
    m_total520 = t.total520;
    m_balance303 = t.balance303;
    m_balance603 = t.balance603;
    QWidget* onScreen = host().pubActiveForm();
    totalsSetCashLabel(onScreen, QStringLiteral("lblL303"), L303Text());
    totalsSetCashLabel(onScreen, QStringLiteral("lblL603"), L603Text());
}

StatementTotals WorkStatementTotals(const std::function<Currency(const QString&)>& amountOf, bool hud1A,
                                    bool carryTo1305) {
    StatementTotals t;
    const auto sumOf = [&amountOf](const QStringList& fields, const QHash<QString, Currency>& written) {
        Currency total;
        for (const QString& name : fields) {
            const auto it = written.constFind(name);
            total += it != written.constEnd() ? *it : amountOf(name);
        }
        return total;
    };
    // A written line reads back as its text, at cents.
    const auto atCents = [](Currency amount) { return MoneyToCurrency(formats::FormatCurrency(amount)); };
    QHash<QString, Currency> written;
    // A HUD-1A has no line 1305 of its own: its 1500 totals enter the
    // balance below instead. The 1500 lines are read only where they count.
    t.carried = !hud1A && carryTo1305;
    Currency b1500, s1500;
    if (t.carried || hud1A) {
        b1500 = sumOf(additionalBorrower(), written);
        s1500 = sumOf(additionalSeller(), written);
    }
    if (t.carried) {
        t.b1305 = b1500;
        t.s1305 = s1500;
        written.insert(fn::B(1305), atCents(b1500));
        written.insert(fn::S(1305), atCents(s1500));
    }
    t.total1400B = sumOf(borrowerCharges(), written);
    t.l103 = atCents(t.total1400B);
    written.insert(fn::L(103), t.l103);
    t.total1400S = sumOf(sellerCharges(), written);
    t.l502 = atCents(t.total1400S);
    written.insert(fn::L(502), t.l502);
    // Page 1 carries lines 103 and 502 as written, at cents, so its totals
    // agree with what the statement prints.
    t.total120 = sumOf(grossDueFromBorrower(), written);
    t.total420 = sumOf(grossDueToSeller(), written);
    t.total220 = sumOf(paidByBorrower(), written);
    t.total520 = sumOf(reductionsToSeller(), written);
    t.balance303 = t.total120 - t.total220;
    t.balance603 = t.total420 - t.total520;
    if (hud1A) {
        t.balance303 += b1500 - amountOf(QString::fromUtf8(fn::RefinanceLoanAmount));
        t.balance603 -= s1500;
    }
    return t;
}

clsHud& HudTotals() {
    auto* totals = qobject_cast<clsHud*>(Module1().HudTotals.get());
    if (!totals) raiseVb(vberr::ObjectNotSet);
    return *totals;
}

clsHud& EnsureHudTotals() {
    if (!qobject_cast<clsHud*>(Module1().HudTotals.get())) Module1().HudTotals = std::make_shared<clsHud>();
    return HudTotals();
}

bool CarryTotalsTo1305() {
    const QString value =
        ControlValueOnForm(QStringLiteral("frmHud1P2B"), QStringLiteral("chkAddList"), QString()).trimmed();
    return formats::IsNumberText(value) && vb::Val(value) > 0;
}

}  // namespace brindle::ledra

#include "moc_clsHud.cpp"
