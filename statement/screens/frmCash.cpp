#include "statement/screens/frmCash.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/fields/StatementBoxKinds.h"
#include "statement/fields/clsControls.h"

#include <QLabel>
#include <QPushButton>

namespace brindle::ledra {

namespace {

constexpr double kCashWidth = 7995;
constexpr double kCashHeight = 4740;
constexpr qint32 kCashRed = 255;
constexpr qint32 kCashBlack = 0;

// An amount box (ztTextRight, BoxStyle 2) with its field name.
QWidget* cashAmountBox(ElasticOne* in, const char* name, const QString& ztName, const QRectF& twips) {
    QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), in, QString::fromLatin1(name));
    letRequired(box, u"BoxStyle", static_cast<int>(zttext::BoxStyle2::Dollars));
    letRequired(box, u"Alignment", static_cast<int>(zttext::ztAlignment::ztRight));
    letRequired(box, u"ztName", ztName);
    declareStatementBox(box);
    in->setDesignRect(box, twips);
    return box;
}

QString cashBoxText(const QWidget* box) { return vbctl::valueText(box); }

void cashReport(const char* what, const VbFailure& f, int step) {
    ledra::MsgBox(cashFailureText(what, f, step), vbCritical, QStringLiteral("Error"));
}

}  // namespace

frmCash::frmCash(QWidget* parent)
    : StatementDialog(QStringLiteral("frmCash"), QStringLiteral("Adjust Cash To/From Borrower"),
                      QSizeF(kCashWidth, kCashHeight), parent) {
    Label1 = place<QLabel>(ElasticOne1, "Label1", QRectF(240, 240, 7500, 300));
    Label1->setText(QStringLiteral("Enter EITHER the amount of Cash from Borrower OR to Borrower"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    Label1->setFont(bold);
    lblLine7 = place<QLabel>(ElasticOne1, "lblLine", QRectF(240, 840, 4200, 300), 7);
    lblLine7->setText(QStringLiteral("Line1601 Amount due from Borrower"));
    ztL1601Display = cashAmountBox(ElasticOne1, "ztL1601Display", QStringLiteral("L1601Display"),
                                   QRectF(4560, 780, 2400, 360));
    lblLine9 = place<QLabel>(ElasticOne1, "lblLine", QRectF(240, 1380, 4200, 300), 9);
    lblLine9->setText(QStringLiteral("Line 1604 - Amount due to Borrower"));
    ztL1604Display = cashAmountBox(ElasticOne1, "ztL1604Display", QStringLiteral("L1604Display"),
                                   QRectF(4560, 1320, 2400, 360));
    lblNetCash = place<QLabel>(ElasticOne1, "lblNetCash", QRectF(240, 1920, 4200, 300));
    ztL303 = cashAmountBox(ElasticOne1, "ztL303", QStringLiteral("L303Display"), QRectF(4560, 1860, 2400, 360));
    showAsResult(ztL303);
    cmdReset = place<QPushButton>(ElasticOne1, "cmdReset", QRectF(240, 2700, 1800, 420));
    cmdReset->setText(QStringLiteral("Reset to Default"));
    OKButton = place<QPushButton>(ElasticOne1, "OKButton", QRectF(3000, 2700, 1200, 420));
    OKButton->setText(QStringLiteral("Save"));
    CancelButton = placeCancelButton(QRectF(4440, 2700, 1200, 420));
    elStatus = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, 4200, kCashWidth, 360));
    elStatus->setAlign(2);
    beginLoad();

    // The amount boxes' own events go to the field-event handler, which
    // refuses a minus with its word, as in every amount that is never below
    // 0: the other line carries the difference. Typing here marks neither
    // the transaction nor a form changed.
    for (QWidget* box : {ztL1601Display, ztL1604Display}) forwardBoxEvents(box);
    connect(cmdReset, &QPushButton::clicked, this, &frmCash::cmdReset_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmCash::OKButton_Click);

    // Everything the HUD-1A print reads is filled here, whether or not the
    // window is then shown.
    try {
        m_model.Load();
    } catch (...) {
        cashReport(kCashLoadFailure, currentVbFailure(), m_model.Step());
    }
    showModel();
}

void frmCash::showModel() {
    vbctl::setText(ztL303, m_model.NetCashText());
    showNetCash();
    vbctl::setText(ztL1601Display, m_model.Amount1601());
    vbctl::setText(ztL1604Display, m_model.Amount1604());
}

void frmCash::showNetCash() {
    const bool fromBorrower = m_model.CashFromBorrower();
    lblNetCash->setText(m_model.NetCashCaption());
    const qint32 colour = fromBorrower ? kCashRed : kCashBlack;
    QPalette palette = lblNetCash->palette();
    palette.setColor(QPalette::WindowText, OleColor::fromLong(colour).toQColor());
    lblNetCash->setPalette(palette);
    letRequired(ztL303, u"ForeColor", colour);
}

void frmCash::setStatus(const QString& text) { elStatus->setCaption(text); }

void frmCash::ztL1601Display_GotFocus() { fieldEvents()->GotFocus(ztL1601Display); }
void frmCash::ztL1604Display_GotFocus() { fieldEvents()->GotFocus(ztL1604Display); }
void frmCash::ztL1601Display_LostFocus() { fieldEvents()->LostFocus(ztL1601Display); }
void frmCash::ztL1604Display_LostFocus() { fieldEvents()->LostFocus(ztL1604Display); }
void frmCash::ztL1601Display_Validate(bool& Cancel) { validateAmount(ztL1601Display, true, Cancel); }
void frmCash::ztL1604Display_Validate(bool& Cancel) { validateAmount(ztL1604Display, false, Cancel); }

void frmCash::validateAmount(QWidget* box, bool is1601, bool& Cancel) {
    clsControls* events = fieldEvents();
    const QVariant before = events->OldVal();
    if (cashBoxText(box) == before.toString()) return;
    events->Validate(box, Cancel);
    if (Cancel) return;
    QString refusal;
    if (!(is1601 ? m_model.Enter1601(cashBoxText(box), refusal) : m_model.Enter1604(cashBoxText(box), refusal))) {
        // The box keeps its value and the focus; leaving it again checks it again.
        events->setOldVal(before);
        setStatus(refusal);
        Cancel = true;
        return;
    }
    vbctl::setText(is1601 ? ztL1604Display : ztL1601Display, is1601 ? m_model.Amount1604() : m_model.Amount1601());
    setStatus(QString());
}

void frmCash::cmdReset_Click() {
    m_model.ResetToDefault();
    showModel();
}

void frmCash::OKButton_Click() {
    // An amount typed and not yet left is checked first, as leaving it would.
    QWidget* active = vbctl::activeControl(this);
    if (active == ztL1601Display || active == ztL1604Display) {
        if (vbctl::runValidateHandler(this, active)) return;
    }
    try {
        // A store that could not be read or written was reported by the
        // persistence; the window stays open with the split as typed.
        if (!m_model.Save()) return;
    } catch (...) {
        cashReport("Error saving cash adjustment: ", currentVbFailure(), m_model.Step());
        return;
    }
    accept();
}

}  // namespace brindle::ledra

#include "moc_frmCash.cpp"
