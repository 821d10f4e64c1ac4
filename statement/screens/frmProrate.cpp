/*
 * Runs a dialog that works out one proration. The constructor builds the controls, connects their
 * signals and calls load(), which fills them from the current record of the shared clsProrate
 * object or from the statement's proration date. Period, amount and rule changes then lead to
 * recalculate(), which shows the result in labels and enables OK when there is one.
 * OKButton_Click() reads those labels and boxes back, so they are the working state between edits.
 * A changed through-date rule is remembered in m_ruleChanged and reaches the other stored
 * prorations when OK is accepted.
 */
#include "statement/screens/frmProrate.h"

#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/ProrationWorksheet.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControls.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace {

constexpr double kProrateWidth = 9000;
constexpr double kProrateHeight = 7560;

// Called from the catch (...) handlers below, while the exception is still the current one. The
// step is the caller's own progress counter, shown after "line:", and tells how far the work had
// come.
void reportProrateFailure(const char* what, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(QLatin1String(what) + QString::number(f.number) + QLatin1Char(' ') + f.description +
                      QStringLiteral(" line: ") + QString::number(step),
                  vbCritical, QStringLiteral("Error"));
}

QLabel* prorateResultLabel(QLabel* label) {
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// The signals are connected before load() runs, and that order matters: for a new proration load()
// selects the first period and relies on periodChosen() being called to fill the far date. A
// load() moved above the connections would leave that date empty.
frmProrate::frmProrate(clsProrate& prorate, QWidget* parent)
    : WorksheetDialog(QStringLiteral("frmProrate"), QStringLiteral("Prorate"), QSizeF(kProrateWidth, kProrateHeight),
                      true, parent),
      m_prorate(prorate) {
    const double left = 120, right = 4680, wide = 8760, labelWidth = 4440;
    lblType = place<QLabel>(ElasticOne1, "lblType", QRectF(left, 120, wide, 300));
    QFont bold = lblType->font();
    bold.setBold(true);
    lblType->setFont(bold);
    lblLine = place<QLabel>(ElasticOne1, "lblLine", QRectF(left, 480, wide, 300));
    lblChargeTo = place<QLabel>(ElasticOne1, "lblChargeTo", QRectF(left, 840, wide, 300));
    lblPeriod = place<QLabel>(ElasticOne1, "lblPeriod", QRectF(left, 1260, labelWidth, 300));
    lblPeriod->setText(QStringLiteral("Select Length of Period (eg. annual for taxes):"));
    lstPeriod = place<QListWidget>(ElasticOne1, "lstPeriod", QRectF(right, 1200, 4200, 1080));
    for (const ProrationPeriod& p : kProrationPeriods) {
        auto* item = new QListWidgetItem(QString::fromLatin1(p.caption), lstPeriod);
        // The length in days travels with the list item, so selectedPeriod() and load() work with
        // days and not with row numbers. The captions can be reordered without changing what a
        // stored period means.
        item->setData(Qt::UserRole, p.days);
    }
    lblFrom = place<QLabel>(ElasticOne1, "lblFrom", QRectF(left, 2460, labelWidth, 300));
    medFromDate = dateBox("medFromDate", QRectF(right, 2400, 1500, 360));
    lblTo = place<QLabel>(ElasticOne1, "lblTo", QRectF(left, 2940, labelWidth, 300));
    medToDate = dateBox("medToDate", QRectF(right, 2880, 1500, 360));
    Label1 = place<QLabel>(ElasticOne1, "Label1", QRectF(left, 3420, labelWidth, 300), 2);
    Label1->setText(QStringLiteral("Amount for Full Period (eg. annual tax):"));
    ztBaseAmount = amountBox("ztBaseAmount", QStringLiteral("ztBaseAmount"), static_cast<int>(zttext::BoxStyle2::Dollars),
                             QRectF(right, 3360, 1800, 360), [this] { recalculate(); });
    letRequired(ztBaseAmount, u"ToolTips",
                QStringLiteral("Enter gross amount, such as total annual taxes or total monthly assessment"));
    lblAmountChargedTo = place<QLabel>(ElasticOne1, "lblAmountChargedTo", QRectF(left, 3900, labelWidth, 300));
    lblProratedAmount = prorateResultLabel(place<QLabel>(ElasticOne1, "lblProratedAmount", QRectF(right, 3840, 1800, 360)));
    Label2 = place<QLabel>(ElasticOne1, "Label2", QRectF(left, 4380, labelWidth, 300));
    Label2->setText(QStringLiteral("Per Diem Amount:"));
    lblPerDiem = prorateResultLabel(place<QLabel>(ElasticOne1, "lblPerDiem", QRectF(right, 4320, 1800, 360)));
    Label4 = place<QLabel>(ElasticOne1, "Label4", QRectF(left, 4860, labelWidth, 300));
    Label4->setText(QStringLiteral("Number of Days"));
    lblNumberOfDays = prorateResultLabel(place<QLabel>(ElasticOne1, "lblNumberOfDays", QRectF(right, 4800, 1800, 360)));
    optThrough[0] = place<QRadioButton>(ElasticOne1, "optThrough", QRectF(left, 5340, wide, 300), 0);
    optThrough[0]->setText(QStringLiteral("Date before Closing or Other Proration Date, Inclusive"));
    optThrough[1] = place<QRadioButton>(ElasticOne1, "optThrough", QRectF(left, 5700, wide, 300), 1);
    optThrough[1]->setText(QStringLiteral("Date specified for Closing or Other Proration Date, Inclusive"));
    cmdSetDefaultThroughDate = place<QPushButton>(ElasticOne1, "cmdSetDefaultThroughDate", QRectF(left, 6120, 2880, 420));
    cmdSetDefaultThroughDate->setText(QStringLiteral("Set as default for new files"));
    Label3 = place<QLabel>(ElasticOne1, "Label3", QRectF(3120, 6180, 5760, 300));
    Label3->setText(QStringLiteral("(Setting applies to all prorations for current file)"));
    OKButton = place<QPushButton>(ElasticOne1, "OKButton", QRectF(2400, 6600, 2760, 420));
    OKButton->setText(QStringLiteral("Accept Amount and Close"));
    OKButton->setDefault(true);
    // OK stays disabled until recalculate() has a result. OKButton_Click() tests this state again
    // before it saves.
    OKButton->setEnabled(false);
    CancelButton = placeCancelButton(QRectF(5400, 6600, 1500, 420));
    elStatus = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, 7200, kProrateWidth, 360));
    elStatus->setAlign(2);

    connect(lstPeriod, &QListWidget::currentRowChanged, this, &frmProrate::periodChosen);
    // The clicked signal comes from the user and not from setChecked(), so setting the buttons in
    // load() asks no question. The index is captured by value because the loop variable is gone by
    // the time a click arrives.
    for (int i = 0; i < 2; ++i)
        connect(optThrough[i], &QRadioButton::clicked, this, [this, i](bool checked) {
            if (checked) throughClicked(i);
        });
    connect(cmdSetDefaultThroughDate, &QPushButton::clicked, this, &frmProrate::cmdSetDefaultThroughDate_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmProrate::OKButton_Click);
    load();
}

// The anchor is the date that stays put when a period is chosen, and farBox() is the one that
// moves. Both depend on m_type, so load() must set the type before it uses either of them.
MaskEdBox* frmProrate::anchorBox() const { return AnchorIsFromDate(m_type) ? medFromDate : medToDate; }
MaskEdBox* frmProrate::farBox() const { return AnchorIsFromDate(m_type) ? medToDate : medFromDate; }

// Gives 0 when no period is selected, the same value that load() takes as the sign of a record not
// yet stored.
int frmProrate::selectedPeriod() const {
    const QListWidgetItem* item = lstPeriod->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Reads the second button alone: with neither button checked the rule is the day before closing.
ThroughRule frmProrate::chosenRule() const {
    return optThrough[1]->isChecked() ? ThroughRule::DayOfClosing : ThroughRule::DayBeforeClosing;
}

// Fills the window along one of two paths, for a stored record or for a new one, and then the
// captions common to both. The step numbers serve the error message. An exception ends here in a
// message box and does not leave the constructor.
void frmProrate::load() {
    int step = 1;
    try {
        beginLoad();
        step = 2;
        // The rule must show before any calculation, because recalculate() takes it from the
        // buttons through chosenRule().
        optThrough[StatementThroughRule() == ThroughRule::DayOfClosing ? 1 : 0]->setChecked(true);
        step = 4;
        m_type = ProrationType(m_prorate.Index());
        const clsProration& current = m_prorate.CurrentProration();
        const bool stored = current.Period > 0;
        step = 5;
        if (stored) {
            vbctl::setText(ztBaseAmount, formats::FormatCurrency(current.BaseAmount));
            medFromDate->setText(modDates::DateToMedText(current.FromDate));
            medToDate->setText(modDates::DateToMedText(current.ToDate));
            // The stored dates stay as they are, a hand-set far date too.
            m_settingPeriod = true;
            // Finds the row by its days. When no item has the stored length the list stays without
            // a selection, and selectedPeriod() then gives 0.
            for (int row = 0; row < lstPeriod->count(); ++row)
                if (lstPeriod->item(row)->data(Qt::UserRole).toInt() == current.Period) lstPeriod->setCurrentRow(row);
            m_settingPeriod = false;
        } else {
            step = 6;
            QString prorationDate =
                ControlValueOnForm(QStringLiteral("frmHud1"), QStringLiteral("medProrateDate"), QString());
            anchorBox()->setText(prorationDate);
            // A proration date that is missing or cannot be read as a date asks for the advice.
            // The message waits for Form_Activate().
            m_showAdvice = !modDates::NormalizeMedText(prorationDate);
        }
        step = 7;
        const ProrationCaptions captions = ProrationCaptionsOf(m_type);
        lblChargeTo->setText(captions.ChargeTo);
        lblAmountChargedTo->setText(captions.AmountChargedTo);
        lblType->setText(captions.Type);
        lblFrom->setText(captions.From);
        lblTo->setText(captions.To);
        const QString line = m_prorate.Index().mid(1);
        lblLine->setText(QStringLiteral("Line ") + line + QLatin1Char(' ') + FieldValue(QStringLiteral("LD") + line));
        step = 8;
        // A stored record is calculated directly, because m_settingPeriod kept periodChosen() from
        // doing anything above. For a new one, selecting row 0 runs periodChosen(), which sets the
        // far date but leaves the calculation out while the form is not yet activated.
        if (stored)
            recalculate();
        else
            lstPeriod->setCurrentRow(0);
    } catch (...) {
        reportProrateFailure("Error loading Proration window: ", step);
    }
}

void frmProrate::Form_Activate() {
    // From here on a chosen period also recalculates, and a click on a through-date button is
    // taken as the user's choice.
    setFormActivated(true);
    ztBaseAmount->setFocus(Qt::OtherFocusReason);
    if (!m_showAdvice) return;
    // Cleared before the message box opens: closing that box can activate this window again, and
    // the advice would then come up a second time.
    m_showAdvice = false;
    ledra::MsgBox(QStringLiteral("Entry of Settlement Date and Proration Date under the General Tab of the Hud-1 screen is "
                                 "recommended before using this function.") +
                      QStringLiteral("\r\n\r\n") +
                      QStringLiteral("Entering those dates first will allow automatic updating of prorations if the "
                                     "proration date changes."),
                  vbInformation, QStringLiteral("Enter Settlement and Proration Dates"));
}

// Moves the far date to match the chosen period and keeps the anchor date. Nothing happens while
// load() restores a stored period, or for a row of -1, which Qt sends when the list has no current
// item.
void frmProrate::periodChosen(int row) {
    if (m_settingPeriod || row < 0) return;
    const QString far = ProrationFarDate(anchorBox()->Text(), selectedPeriod(), AnchorIsFromDate(m_type));
    // An empty text means no far date could be worked out, and the box then keeps what it has.
    if (!far.isEmpty()) farBox()->setText(far);
    if (FormActivated()) recalculate();
}

// Works the whole result anew from the boxes, the period and the rule, and keeps nothing from the
// run before. It is the shared end of the amount box callback, entriesChanged(), periodChosen()
// and an accepted rule change, so a new input needs to be read here to count.
void frmProrate::recalculate() {
    try {
        const QString base = vbctl::valueText(ztBaseAmount);
        const std::optional<ProrationResult> result =
            RecalculateProration(medFromDate->Text(), medToDate->Text(), selectedPeriod(), base, m_type, chosenRule());
        // No result clears the amount and the days and disables OK, so an old figure cannot be
        // accepted against new entries.
        if (!result) {
            lblProratedAmount->clear();
            lblNumberOfDays->clear();
            // The per diem of a figure typed on the way to one the box
            // refuses is no figure of the worksheet's.
            if (!IsAcceptedAmountText(base)) lblPerDiem->clear();
            OKButton->setEnabled(false);
            return;
        }
        lblPerDiem->setText(result->PerDiemText());
        lblNumberOfDays->setText(QString::number(result->Days));
        // This text is more than display: OKButton_Click() writes it into the line and converts it
        // for the stored record. A change to its format changes what is saved.
        lblProratedAmount->setText(result->AmountText());
        OKButton->setEnabled(true);
    } catch (...) {
        reportProrateFailure("Error Calculating Proration: ", 6);
    }
}

// The button has already switched when this runs, so chosenRule() gives the new rule. A refusal or
// a Cancel must therefore switch back, and 1 - index names the other button: 0 gives 1 and 1 gives
// 0.
void frmProrate::throughClicked(int index) {
    if (m_optionGuard || !FormActivated()) return;
    // The rule re-prorates every stored proration of the statement: one
    // that would carry a line or a total past the limit is refused before
    // anything is asked.
    if (!WorkedFiguresFit([this] { return figuresWorkedUnder(true); })) {
        ledra::MsgBox(WorkedFigureRefusal());
        m_optionGuard = true;
        optThrough[1 - index]->setChecked(true);
        m_optionGuard = false;
        return;
    }
    const int answer = ledra::MsgBox(
        QStringLiteral("Changing this setting will also recalculate other prorations in this file. Proceed?"),
        vbInformation | vbOKCancel, QStringLiteral("Calculation Warning"));
    if (answer == vbOK) {
        recalculate();
        // The other prorations are not touched yet; OKButton_Click() updates them when it finds
        // this flag. The flag is not reset in this class, so going back to the first rule still
        // leads to an update at OK.
        m_ruleChanged = true;
        return;
    }
    m_optionGuard = true;
    optThrough[1 - index]->setChecked(true);
    m_optionGuard = false;
}

// Writes the user's default for new files at once, whatever button closes the window later. The
// rule of the current file is stored separately by OKButton_Click().
void frmProrate::cmdSetDefaultThroughDate_Click() {
    SaveSetting(AppTitle(), QStringLiteral("Hud Options"), QStringLiteral("ProrateThrough"),
                ThroughRuleText(chosenRule()));
}

QHash<QString, Currency> frmProrate::figuresWorked() const { return figuresWorkedUnder(m_ruleChanged); }

QHash<QString, Currency> frmProrate::figuresWorkedUnder(bool ruleChanged) const {
    // A changed rule re-prorates the other stored prorations as OK is
    // accepted.
    QHash<QString, Currency> worked = ruleChanged ? m_prorate.ReproratedAmounts(chosenRule()) : QHash<QString, Currency>();
    // Worked after the stored prorations, because insert() replaces an existing entry: the figures
    // now in the boxes win over the saved ones for this line. Without a result nothing is
    // inserted.
    const std::optional<ProrationResult> result = RecalculateProration(
        medFromDate->Text(), medToDate->Text(), selectedPeriod(), vbctl::valueText(ztBaseAmount), m_type, chosenRule());
    // The line keeps the amount at cents, as the worksheet shows it.
    if (result) worked.insert(m_prorate.Index(), MoneyToCurrency(result->AmountText()));
    return worked;
}

// Saves in a fixed order: the record, the line, a linked line, the rule, the other prorations and
// last the totals. The step number in an error message tells which of these were already done; a
// 7, for example, means the rule was stored and updating the other prorations failed.
void frmProrate::OKButton_Click() {
    // A date typed and not yet left moves the amount before it is kept; a
    // check that refuses it, or leaves no amount, keeps the worksheet open.
    if (activeEntryRefused() || !OKButton->isEnabled()) return;
    int step = 1;
    try {
        // Works on a copy, so members not assigned below keep their stored values and the current
        // proration stays as it is until SaveProrationInfo().
        clsProration record = m_prorate.CurrentProration();
        record.BaseAmount = MoneyToCurrency(vbctl::valueText(ztBaseAmount));
        // The unchecked conversion leans on the test of OKButton above: the button is enabled when
        // recalculate() got a result from these date texts.
        record.FromDate = modDates::MedTextToDateUnchecked(medFromDate->Text());
        record.ToDate = modDates::MedTextToDateUnchecked(medToDate->Text());
        record.Period = selectedPeriod();
        // What the statement shows is what it keeps: the amount at cents.
        record.ProratedAmount = MoneyToCurrency(lblProratedAmount->text());
        record.Index = m_prorate.Index();
        step = 2;
        m_prorate.SaveProrationInfo(record);
        step = 3;
        bool written = false;
        SetFieldValue(record.Index, lblProratedAmount->text(), written);
        step = 4;
        // The opener copies the amount to a linked offsetting line; a form
        // without that member has no links yet.
        if (QWidget* form = m_prorate.HudForm) {
            const std::shared_ptr<clsField> field = FindField(record.Index);
            // The box is looked up when the opener is the form that the field belongs to. With
            // another form, an unknown field or no such control it is null, and the linking is
            // skipped.
            QWidget* box = field && vbctl::formName(form) == field->Form
                               ? vbctl::findControl(form, field->ControlName, field->Index)
                               : nullptr;
            if (box) {
                bool cancel = false;
                const CallResult linked = callByName(form, u"TextLinker", {CallArg(static_cast<QObject*>(box)), byRef(cancel)});
                // Thrown again here so that the handler below reports it as step 4 and the window
                // stays open.
                if (linked.failed()) throw linked.error();
            }
        }
        step = 5;
        HostContract& h = host();
        h.MyOptClickEvent(h.pubActiveForm());
        step = 6;
        // Comes before UpdateProrations(), which is given no rule as an argument.
        StoreStatementThroughRule(chosenRule());
        step = 7;
        if (m_ruleChanged) m_prorate.UpdateProrations();
        step = 8;
        // Runs after this line and the other prorations have their new amounts, so that the totals
        // include them.
        HudTotals().RefreshTotals();
        step = 9;
        if (QWidget* form = m_prorate.HudForm) letRequired(form, u"ModalCalculationCancelled", false);
        // Must be set before accept(), which calls done() in turn: done() would otherwise report a
        // cancel to the opening form.
        m_accepted = true;
        accept();
    } catch (...) {
        reportProrateFailure("Error Completing Proration: ", step);
    }
}

// QDialog brings OK, Cancel, Escape and the close box all through here. The test is on m_accepted
// and not on the result code, so every way out other than a completed OK sets the cancel flag on
// the opener.
void frmProrate::done(int result) {
    if (!m_accepted) {
        if (QWidget* form = m_prorate.HudForm) letOptional(form, u"ModalCalculationCancelled", true);
    }
    WorksheetDialog::done(result);
}

}  // namespace brindle::ledra

#include "moc_frmProrate.cpp"
