#include "statement/screens/dlgPayoff.h"

#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/Payoff.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/StatementBoxKinds.h"
#include "statement/fields/clsControls.h"
#include "statement/shell/FormPayoffBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace brindle::ledra {

namespace {

constexpr double kPayoffWidth = 11115;
constexpr double kPayoffHeight = 7200;
constexpr int kPayoffDollars = static_cast<int>(zttext::BoxStyle2::Dollars);
constexpr int kPayoffNumbers = static_cast<int>(zttext::BoxStyle2::Numbers);

QString payoffMailDaysDefault() {
    return GetSetting(host().MyAppTitle(), QStringLiteral("HudDefaults"), QStringLiteral("PayoffMailDays"), QString());
}

void lockPayoffResult(QWidget* box) {
    letRequired(box, u"Locked", true);
    letRequired(box, u"BackColor", OleColor::system(syscolor::Menu).toLong());
    box->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

dlgPayoff::dlgPayoff(QWidget* box, QWidget* parent)
    : WorksheetDialog(QStringLiteral("dlgPayoff"), QStringLiteral("Compute Loan Payoff"),
                      QSizeF(kPayoffWidth, kPayoffHeight), true, parent),
      m_box(box) {
    const double left = 120, boxAt = 7560, boxWidth = 1800, labelWidth = 7320;
    Label1 = label("Compute Loan Payoff", QRectF(left, 120, 10800, 300));
    QFont heading = Label1->font();
    heading.setUnderline(true);
    heading.setBold(true);
    Label1->setFont(heading);
    QLabel* instructions = label(
        "INSTRUCTIONS: This screen takes the full Base Payoff Amount (total payoff amount including all interest and "
        "other charges as of the Base Payoff Due Date Specified by Lender) and adjusts it, if necessary, for per diem "
        "interest and late charge through the anticipated receipt by the lender, allowing additional time for mailing.",
        QRectF(left, 480, 10800, 900));
    instructions->setWordWrap(true);

    QLabel* basisLabel = label("Payoff Amount (total payoff amount including all interest and other charges as of the "
                               "Payoff Due Date Specified by Lender)",
                               QRectF(left, 1440, labelWidth, 540));
    basisLabel->setWordWrap(true);
    ztBasis = amountBox("ztBasis", QStringLiteral("ztBasis"), kPayoffDollars, QRectF(boxAt, 1500, boxWidth, 360));
    label("Payoff Due Date (the due date of the amount specified above)", QRectF(left, 2100, labelWidth, 300));
    medAsOfDate = dateBox("medAsOfDate", QRectF(boxAt, 2040, 1500, 360));
    label("Per Diem Interest", QRectF(left, 2580, labelWidth, 300));
    ztPerDiem = amountBox("ztPerDiem", QStringLiteral("ztPerDiem"), kPayoffNumbers, QRectF(boxAt, 2520, boxWidth, 360));
    letRequired(ztPerDiem, u"MaxLength", 10);
    label("Late Charge Due Date (optional)", QRectF(left, 3060, 4000, 300));
    QLabel* hint = label("Example: enter 16th of the month if late charges apply to payments after the 15th",
                         QRectF(4200, 2940, 3240, 540));
    hint->setWordWrap(true);
    medLateChargeDate = dateBox("medLateChargeDate", QRectF(boxAt, 3000, 1500, 360));
    label("Late Charge Amount  (optional)", QRectF(left, 3600, labelWidth, 300));
    ztLateCharge = amountBox("ztLateCharge", QStringLiteral("ztLateCharge"), kPayoffDollars, QRectF(boxAt, 3540, boxWidth, 360));
    label("Days to Allow for Mailing  (optional)", QRectF(left, 4080, 4000, 300));
    ztMailDays = amountBox("ztMailDays", QStringLiteral("ztMailDays"), kPayoffNumbers, QRectF(boxAt, 4020, boxWidth, 360));
    letRequired(ztMailDays, u"MaxLength", 2);
    declareStatementBox(ztMailDays);
    cmdSetDefaultMailDays = place<QPushButton>(ElasticOne1, "cmdSetDefaultMailDays", QRectF(4200, 3990, 3000, 420));
    cmdSetDefaultMailDays->setText(QStringLiteral("Set As Default Mailing Days "));
    chkAllowNegativeInterest = place<QCheckBox>(ElasticOne1, "chkAllowNegativeInterest", QRectF(left, 4560, labelWidth, 300));
    chkAllowNegativeInterest->setText(QStringLiteral("Allow Per Diem Credit for Early Payoff"));
    chkAllowNegativeInterest->setChecked(true);

    label("Disburse Date:", QRectF(left, 5100, 1500, 300));
    ztDisburseDate = amountBox("ztDisburseDate", QStringLiteral("ztDisburseDate"), kPayoffDollars, QRectF(1680, 5040, 1500, 360));
    lockPayoffResult(ztDisburseDate);
    label("Date Payoff to be Received by Lender:", QRectF(3360, 5100, 4080, 300));
    lblReceiptDate = label("", QRectF(boxAt, 5040, boxWidth, 360));
    lblReceiptDate->setFrameShape(QFrame::Box);
    label("TOTAL PAYOFF AMOUNT", QRectF(left, 5640, labelWidth, 300));
    ztTotalPayoff = amountBox("ztTotalPayoff", QStringLiteral("ztTotalPayoff"), kPayoffDollars, QRectF(boxAt, 5580, boxWidth, 360));
    lockPayoffResult(ztTotalPayoff);

    OKButton = place<QPushButton>(ElasticOne1, "OKButton", QRectF(3600, 6240, 1500, 420));
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = placeCancelButton(QRectF(5400, 6240, 1500, 420));
    elStatus = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, 6840, kPayoffWidth, 360));
    elStatus->setAlign(2);

    connect(chkAllowNegativeInterest, &QCheckBox::clicked, this, [this] {
        if (FormActivated()) RefreshTotal();
    });
    connect(cmdSetDefaultMailDays, &QPushButton::clicked, this, &dlgPayoff::cmdSetDefaultMailDays_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgPayoff::OKButton_Click);

    beginLoad();
    m_payoffInfo = getRequired(box, u"PayoffInfo").toString();
    const QString disbursed = ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString());
    const QDate disbursement = modDates::MedTextToDate(disbursed);
    if (!modDates::IsSentinel(disbursement)) vbctl::setText(ztDisburseDate, modDates::DateToDateText(disbursement));
    const PayoffInputs stored = PayoffInputsOf(m_payoffInfo);
    if (!stored.BaseAmount.isEmpty()) {
        vbctl::setText(ztBasis, stored.BaseAmount);
        vbctl::setText(ztPerDiem, stored.PerDiem);
        vbctl::setText(ztLateCharge, stored.LateChargeAmount);
        vbctl::setText(ztMailDays, stored.MailDays);
        medLateChargeDate->setText(stored.LateChargeDate);
        medAsOfDate->setText(stored.AsOfDate);
        chkAllowNegativeInterest->setChecked(stored.AllowNegativeInterest);
        RefreshTotal();
    } else {
        // Only a new payoff takes the default: a stored one was computed
        // with the mailing days it has.
        vbctl::setText(ztMailDays, payoffMailDaysDefault());
    }
}

QLabel* dlgPayoff::label(const char* text, const QRectF& twips) {
    auto* l = place<QLabel>(ElasticOne1, "lblPayoff", twips);
    l->setObjectName(QString());
    l->setText(QString::fromUtf8(text));
    return l;
}

PayoffInputs dlgPayoff::entries() const {
    PayoffInputs in;
    in.BaseAmount = vbctl::valueText(ztBasis);
    in.PerDiem = vbctl::valueText(ztPerDiem);
    in.LateChargeAmount = vbctl::valueText(ztLateCharge);
    in.LateChargeDate = medLateChargeDate->Text();
    in.MailDays = vbctl::valueText(ztMailDays);
    in.AsOfDate = medAsOfDate->Text();
    in.AllowNegativeInterest = chkAllowNegativeInterest->isChecked();
    return in;
}

void dlgPayoff::RefreshTotal() {
    const PayoffResult result = ComputePayoffResult(entries());
    vbctl::setText(ztTotalPayoff, result.Total);
    lblReceiptDate->setText(result.ReceiptDate);
}

QHash<QString, Currency> dlgPayoff::figuresWorked() const {
    const PayoffResult result = ComputePayoffResult(entries());
    if (!m_box || result.Total.isEmpty()) return {};
    return {{getRequired(m_box, u"ztName").toString(), MoneyToCurrency(result.Total)}};
}

void dlgPayoff::Form_Activate() {
    setFormActivated(true);
    if (!m_box) return;
    const QString ztName = getRequired(m_box, u"ztName").toString();
    const QString description = ztName.contains(QLatin1String("LD"))
                                    ? vbctl::valueText(m_box)
                                    : FieldValue(QStringLiteral("LD") + ztName.mid(1));
    const QString line =
        LineNumberOfControl(ztName, m_box->objectName(), vbctl::indexText(m_box));
    const QString caption = QStringLiteral("Payoff Calculation for Line ") + line + QLatin1Char(' ') + description;
    setWindowTitle(caption);
    Label1->setText(caption);
}

void dlgPayoff::cmdSetDefaultMailDays_Click() {
    SaveSetting(host().MyAppTitle(), QStringLiteral("HudDefaults"), QStringLiteral("PayoffMailDays"),
                vbctl::valueText(ztMailDays));
}

void dlgPayoff::OKButton_Click() {
    if (activeEntryRefused()) return;
    const QString total = vbctl::valueText(ztTotalPayoff).trimmed();
    if (total.isEmpty()) {
        ShowPayoffIncomplete();
        return;
    }
    try {
        m_payoffInfo = PayoffInfoWith(m_payoffInfo, entries());
        if (m_box) {
            vbctl::setText(m_box, total);
            letRequired(m_box, u"PayoffInfo", m_payoffInfo);
        }
        HostContract& h = host();
        h.MyOptClickEvent(h.pubActiveForm());
        if (m_box) {
            FormPayoffBoxes boxes(vbctl::controlForm(m_box));
            SavePayoffInfoList(boxes);
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("Error completing the payoff: ") + f.description + QStringLiteral(" Error Number: ") +
                          QString::number(f.number),
                      vbExclamation, QStringLiteral("Error"));
        return;
    }
    m_accepted = true;
    accept();
}

void dlgPayoff::done(int result) {
    if (m_accepted) {
        try {
            HudTotals().RefreshTotals();
        } catch (...) {
            const VbFailure f = currentVbFailure();
            ledra::MsgBox(systemErrorText(QStringLiteral("RefreshTotals"), f), vbExclamation, QStringLiteral("Error"));
        }
    } else if (m_box) {
        letOptional(vbctl::controlForm(m_box), u"ModalCalculationCancelled", true);
    }
    WorksheetDialog::done(result);
}

}  // namespace brindle::ledra

#include "moc_dlgPayoff.cpp"
