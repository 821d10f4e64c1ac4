/*
 * Works out one day's interest on the loan from its amount and a typed annual rate, rounded to
 * two, three or four decimals. The constructor builds the sheet and fills it from stored fields.
 * After that, a keystroke in the rate, a choice of decimals or a checked rate leads to
 * RefreshDailyInterest, which works the figure from the boxes and m_decimals. Accepting stores the
 * rate and the daily figure, works the prepaid interest over the two dates of frmHud1P2C, and then
 * refreshes the totals.
 */
#include "statement/screens/frmPrePaidInterest.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/PrepaidInterest.h"
#include "statement/calc/clsHud.h"
#include "statement/dialogs/Calculator.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControls.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brindle::ledra {

namespace {

// Twips, 1440 to the inch: about 5.5 by 4 inches.
constexpr double kPerDiemWidth = 7935;
constexpr double kPerDiemHeight = 5835;

// The label becomes a child of the panel, which deletes it; callers hold the pointer only to
// change the text later.
QLabel* perDiemLabel(ElasticOne* in, const QString& text, const QRectF& twips) {
    auto* label = new QLabel(text, in);
    in->setDesignRect(label, twips);
    return label;
}

void writePerDiemField(const char* field, const QString& value) {
    bool written = false;
    SetFieldValue(QString::fromLatin1(field), value, written);
}

}  // namespace

frmPrePaidInterest::frmPrePaidInterest(QWidget* parent)
    : CalculationWorksheet(QStringLiteral("frmPrePaidInterest"),
                           QStringLiteral("Line 901 Prepaid Interest -- Per Diem Calculation"),
                           QSizeF(kPerDiemWidth, kPerDiemHeight), parent) {
    // The menu bar goes into the sheet's existing layout, so the base class must have set one
    // before this body runs.
    auto* menu = new QMenuBar(this);
    QAction* calculator = menu->addAction(QStringLiteral("&Calculator"));
    calculator->setObjectName(QStringLiteral("mnuCalculator"));
    connect(calculator, &QAction::triggered, this, [] { RunCalculator(); });
    layout()->setMenuBar(menu);

    const bool hud1A = Module1().Hud1AMode;
    perDiemLabel(ElasticOne1, QStringLiteral("Loan Amount"), QRectF(480, 360, 3000, 300));
    lblLine1 = perDiemLabel(ElasticOne1, QString(), QRectF(480, 660, 3000, 300));
    lblLine1->setObjectName(QStringLiteral("lblLine"));
    lblLine1->setProperty("Index", 1);
    // The loan amount is shown as a result: it is read from its field here, and the sheet never
    // writes it back.
    ztLoanAmount = placeBox(ElasticOne1, "ztLoanAmount", static_cast<int>(zttext::BoxStyle2::Dollars),
                            QRectF(3840, 300, 2880, 380));
    ztLoanAmount->setToolTip(QStringLiteral("Enter loan amount on Hud-1, line 202"));
    showAsResult(ztLoanAmount);
    perDiemLabel(ElasticOne1, QStringLiteral("Annual Interest %"), QRectF(480, 1260, 3000, 300));
    ztInterestRate = placeBox(ElasticOne1, "ztInterestRate", static_cast<int>(zttext::BoxStyle2::Numbers),
                              QRectF(3840, 1200, 2880, 380));
    // Seven characters leave room for a two-digit percent with four decimals, such as 10.1250.
    letRequired(ztInterestRate, u"MaxLength", 7);
    ztInterestRate->setToolTip(QStringLiteral("Enter annual perentage, such as 7.0163"));
    perDiemLabel(ElasticOne1, QStringLiteral("Daily Interest Charge $"), QRectF(480, 2100, 3000, 300));
    ztDailyInterest = placeBox(ElasticOne1, "ztDailyInterest", static_cast<int>(zttext::BoxStyle2::Dollars),
                               QRectF(3840, 2040, 2880, 380));
    showAsResult(ztDailyInterest);
    // The buttons sit in optRounding under their own number of decimals, so slots 2 to 4 are
    // filled. Their left edges come to 3840, 4800 and 5760.
    for (int places = 2; places <= 4; ++places) {
        optRounding[places] =
            place<QRadioButton>(ElasticOne1, "optRounding", QRectF(3840 + 960 * (places - 2), 2700, 900, 300), places);
        optRounding[places]->setText(QString::number(places));
        connect(optRounding[places], &QRadioButton::clicked, this, [this, places] { optRounding_Click(places); });
    }
    placeOkCancel(QStringLiteral("Accept Amount and Close"), QRectF(1320, 3840, 2880, 480),
                  QRectF(4440, 3840, 1800, 480));
    placeStatus(kPerDiemWidth, kPerDiemHeight - 600);
    beginLoad();

    // The daily interest follows every keystroke of the rate.
    if (auto* rate = qobject_cast<ZtTextControlBase*>(ztInterestRate))
        connect(rate, &ZtTextControlBase::Change, this, [this] { RefreshDailyInterest(); });

    // The field that holds the loan amount is looked up, not fixed; the label beneath names the
    // line it comes from, which differs by form.
    const QString loanField = LoanAmountField();
    vbctl::setText(ztLoanAmount, formats::FormatCurrency(MoneyToCurrency(FieldValue(loanField))));
    lblLine1->setText(hud1A ? QStringLiteral("(from HUD-1A Line 1600)") : QStringLiteral("(from HUD-1 Line 202)"));
    vbctl::setText(ztInterestRate, FieldValue(QString::fromLatin1(fieldname::NewLoanInterestRate)));
    // Stays 0 when there is no active form or it does not give PpiDecimalPlaces; StartingDecimals
    // then has 0 and the stored daily interest to go by.
    int formDecimals = 0;
    if (QWidget* active = host().pubActiveForm()) {
        const CallResult r = getOptional(active, u"PpiDecimalPlaces");
        if (r.done()) formDecimals = r.value.toInt();
    }
    // The result indexes optRounding, so it must be 2, 3 or 4.
    m_decimals = prepaid::StartingDecimals(formDecimals,
                                           MoneyToCurrency(FieldValue(QString::fromLatin1(fieldname::DailyInterest))));
    optRounding[m_decimals]->setChecked(true);
    // setChecked does not emit clicked, so optRounding_Click has not run; this call works the
    // figure with the decimals just chosen.
    RefreshDailyInterest();
}

void frmPrePaidInterest::RefreshDailyInterest() {
    clsControls* events = fieldEvents();
    // Raised while the result is written and lowered on the last line; an early return added
    // between must lower it too.
    events->setNoChangeEvent(true);
    const QString rate = vbctl::valueText(ztInterestRate);
    // A rate the box refuses (a fraction where a percent belongs) is worked
    // into nothing, also while its refusal stands.
    const prepaid::PerDiem perDiem =
        prepaid::RateLooksLikeFraction(rate)
            ? prepaid::PerDiem{}
            : prepaid::ComputePerDiem(MoneyToCurrency(vbctl::valueText(ztLoanAmount)), rate, m_decimals);
    vbctl::setText(ztDailyInterest, perDiem.dailyText);
    OKButton->setEnabled(perDiem.acceptable);
    events->setNoChangeEvent(false);
}

// Gives the figures the present rate leads to, keyed by field name, or an empty set for a rate
// that looks like a fraction.
QHash<QString, Currency> frmPrePaidInterest::figuresWorked() const {
    const QString rate = vbctl::valueText(ztInterestRate);
    if (prepaid::RateLooksLikeFraction(rate)) return {};
    // The figure is read back from its rounded text, so the interest is worked from the same daily
    // amount the user sees, not from a finer one.
    const Currency daily = MoneyToCurrency(
        prepaid::ComputePerDiem(MoneyToCurrency(vbctl::valueText(ztLoanAmount)), rate, m_decimals).dailyText);
    const QString p2c = QStringLiteral("frmHud1P2C");
    QHash<QString, Currency> worked =
        PrepaidInterestFigures(ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("0")),
                               ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1")),
                               daily);
    worked.insert(QString::fromLatin1(fieldname::DailyInterest), daily);
    return worked;
}

void frmPrePaidInterest::optRounding_Click(int Index) {
    m_decimals = Index;
    RefreshDailyInterest();
}

void frmPrePaidInterest::validateBox(QWidget* box, bool& Cancel) {
    if (box != ztInterestRate) return;
    if (prepaid::RateLooksLikeFraction(vbctl::valueText(box))) {
        ledra::MsgBox(QStringLiteral("Enter percent: for example for 7 1/4 % enter 7.25, not .0725"), vbExclamation,
                      QStringLiteral("Percetage Rate"));
        Cancel = true;
        return;
    }
    // The rate is checked before the handler holds it as the box's value: a
    // refused rate is never what Escape gives back.
    formatNumber(box, 4, Cancel);
    if (Cancel) return;
    fieldEvents()->Validate(box, Cancel);
    if (Cancel) return;
    // Worked again from the text as the checks left it; the status line is cleared only once the
    // rate has passed.
    RefreshDailyInterest();
    setStatus(QString());
}

// An entry still refused in the active box stops the accept before anything is written.
void frmPrePaidInterest::OKButton_Click() {
    if (activeEntryRefused()) return;
    try {
        // Read before the fields are written, so the amount stored and the one used for the
        // prepaid interest are the same.
        const QString daily = vbctl::valueText(ztDailyInterest);
        writePerDiemField(fieldname::NewLoanInterestRate, vbctl::valueText(ztInterestRate));
        writePerDiemField(fieldname::DailyInterest, daily);
        const QString p2c = QStringLiteral("frmHud1P2C");
        const QString from = ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("0"));
        const QString to = ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1"));
        QString amount;
        bool computeOnly = false;
        ComputePrepaidInterest(from, to, MoneyToCurrency(daily), amount, computeOnly);
        HostContract& h = host();
        h.MyOptClickEvent(h.pubActiveForm());
        // The totals come last, after the new prepaid interest has been worked.
        HudTotals().RefreshTotals();
    } catch (...) {
        // On a failure the message is shown and accept() is not reached, so the sheet stays open.
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(systemErrorText(QStringLiteral("PPC"), f), vbExclamation, QStringLiteral("Error"));
        return;
    }
    accept();
}

}  // namespace brindle::ledra

#include "moc_frmPrePaidInterest.cpp"
