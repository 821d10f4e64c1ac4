/*
 * Places the controls that calculation worksheets have in common and moves values between them and
 * a WorksheetValues model. A derived worksheet places its boxes, status strip and buttons, fills
 * the controls with showValues and reads them back with takeValues. Validation leans on the
 * field-event handler, which holds the value a refused entry goes back to. The cost buttons work
 * on the model handed to placeCostInfo, and done tells the opening form about a close that was not
 * accepted.
 */
#include "statement/screens/CalculationWorksheet.h"

#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/WorksheetValues.h"
#include "statement/fields/DialogDefaults.h"
#include "statement/fields/Module1.h"
#include "statement/fields/StatementBoxKinds.h"
#include "statement/fields/clsControls.h"

#include <QPushButton>

namespace brindle::ledra {

CalculationWorksheet::CalculationWorksheet(const QString& name, const QString& caption, const QSizeF& designTwips,
                                           QWidget* parent)
    : WorksheetDialog(name, caption, designTwips, false, parent) {}

QWidget* CalculationWorksheet::placeBox(ElasticOne* in, const char* name, int boxStyle, const QRectF& twips,
                                        bool left) {
    if (!left) return amountBox(name, QString::fromLatin1(name), boxStyle, twips, {}, in);
    // The left-aligned box is set up here step by step. Its style and name are written before its
    // events are forwarded, so the handler first hears from a finished box.
    QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextName), in, QString::fromLatin1(name));
    letRequired(box, u"BoxStyle", boxStyle);
    letRequired(box, u"ztName", QString::fromLatin1(name));
    declareStatementBox(box);
    in->setDesignRect(box, twips);
    forwardBoxEvents(box);
    return box;
}

void CalculationWorksheet::placeStatus(double width, double height) { elStatus = placeStatusStrip(width, height); }

void CalculationWorksheet::placeOkCancel(const QString& okCaption, const QRectF& okTwips, const QRectF& cancelTwips) {
    OKButton = place<QPushButton>(ElasticOne1, "OKButton", okTwips);
    OKButton->setText(okCaption);
    OKButton->setDefault(true);
    CancelButton = placeCancelButton(cancelTwips);
    // The call is virtual: the derived worksheet decides what to keep and whether to close.
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
}

void CalculationWorksheet::placeCostInfo(const QString& saveCaption, const QRectF& editTwips, const QRectF& saveTwips,
                                         WorksheetValues& values) {
    // Only the address is kept, so the model must live as long as the save button can be clicked.
    m_costValues = &values;
    const QRectF rects[2] = {editTwips, saveTwips};
    for (int i = 0; i < 2; ++i) {
        // Both buttons carry the same name and are told apart by index, as in a control array.
        cmdCostInfo[i] = place<QPushButton>(ElasticOne1, "cmdCostInfo", rects[i], i);
        connect(cmdCostInfo[i], &QPushButton::clicked, this, [this, i] { cmdCostInfo_Click(i); });
    }
    cmdCostInfo[0]->setText(QStringLiteral("Edit Cost Info"));
    cmdCostInfo[1]->setText(saveCaption);
    cmdCostInfo[1]->setEnabled(false);
}

void CalculationWorksheet::cmdCostInfo_Click(int Index) {
    try {
        // Index 0 skips the save. Index 1 reads the controls into the model first, so the defaults
        // come from what is on screen; the lock change comes last, so a failed save jumps over it.
        const bool keep = Index == 1;
        if (keep && m_costValues) {
            // A HUD-1A has no seller to charge: its charge-to options are
            // not kept.
            takeValues(*m_costValues);
            m_costValues->saveLockableDefaults(getRequired(this, u"HudFormDefaultsString").toString(),
                                               !Module1().Hud1AMode);
        }
        SetLockableControls(keep, this, cmdCostInfo[0], cmdCostInfo[1]);
    } catch (...) {
        // A default the settings store refused: the controls stay as they are.
        ledra::MsgBox(systemErrorText(QStringLiteral("cmdCostInfo"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void CalculationWorksheet::formatNumber(QWidget* box, int places, bool& Cancel) {
    QVariant entry = vbctl::valueText(box);
    qint16 digits = static_cast<qint16>(places);
    const QVariant formatted = host().MyNumberFormat(entry, Cancel, digits);
    if (Cancel)
        fieldEvents()->putBackHeldValue(box);
    else
        vbctl::setText(box, formatted.toString());
}

void CalculationWorksheet::validatePayee(QWidget* box, bool& Cancel) {
    // Blanks at either end are no change: "First Bank " against a held "First Bank" returns here,
    // with the handler not asked and the flag untouched.
    if (vbctl::valueText(box).trimmed() == fieldEvents()->OldVal().toString().trimmed()) return;
    fieldEvents()->Validate(box, Cancel);
    // The flag is not cleared again, so typing the first name back still counts as a change.
    if (!Cancel) m_payeeChanged = true;
}

void CalculationWorksheet::validateBox(QWidget* box, bool& Cancel) {
    Q_UNUSED(box);
    Q_UNUSED(Cancel);
}

void CalculationWorksheet::showValues(const WorksheetValues& values) {
    clsControls* events = fieldEvents();
    // The earlier setting is put back at the end, so a call made while events are already held
    // does not release them early.
    const bool held = events->NoChangeEvent();
    events->setNoChangeEvent(true);
    for (const WorksheetValues::Control& c : values.controls()) {
        try {
            vbctl::setValueText(vbctl::findControl(this, c.name, c.index), values.value(WorksheetValues::keyOf(c)));
        } catch (const VbError&) {
            // A saved value the worksheet shows nowhere (or a control that
            // refuses it) stays in the model only.
        }
    }
    events->setNoChangeEvent(held);
}

void CalculationWorksheet::takeValues(WorksheetValues& values) const {
    for (const WorksheetValues::Control& c : values.controls()) {
        try {
            values.set(WorksheetValues::keyOf(c), vbctl::valueText(vbctl::findControl(this, c.name, c.index)));
        } catch (const VbError&) {
            // Kept only in the model (the stamps totals): the model's value stands.
        }
    }
}

void CalculationWorksheet::setStatus(const QString& text) {
    if (elStatus) elStatus->setCaption(text);
}

void CalculationWorksheet::done(int result) {
    // The pointer reads null once the form is destroyed, and the report is then skipped. It goes
    // out before the base class closes the dialog.
    if (result != QDialog::Accepted && m_hudForm) {
        bool cancelled = true;
        letOptional(m_hudForm.data(), u"ModalCalculationCancelled", cancelled);
    }
    StatementDialog::done(result);
}

}  // namespace brindle::ledra

#include "moc_CalculationWorksheet.cpp"
