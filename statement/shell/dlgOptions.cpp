/*
 * Lets the user choose whom the two title insurance policies are charged to and whether file locks
 * are ignored. The constructor builds the controls, then fills them from
 * CurrentStatementOptions(). OKButton_Click() gathers them into one StatementOptionChoices and
 * closes the dialog only after SaveStatementOptions() has returned. ShowHudOptions() is the way in
 * from a form and reports what the dialog throws. Both report through reportOptionsFailure(),
 * which has to be called from inside a catch block.
 */
#include "statement/shell/dlgOptions.h"

#include "host/commands/CommandWindows.h"
#include "platform/controls/ActiveControl.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StatementOptions.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace {

constexpr double kOptionsWidth = 7200;
constexpr double kOptionsHeight = 3600;

// The failure that has just been caught, after the text that names it.
void reportOptionsFailure(const QString& what) {
    // The failure is not passed in: it is taken from the exception being handled, so a call
    // outside a catch block would have none to describe.
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(what + f.description + QStringLiteral(" Error Number: ") + QString::number(f.number), vbExclamation,
                  QStringLiteral("Error"));
}

}  // namespace

dlgOptions::dlgOptions(QWidget* parent)
    : StatementDialog(QStringLiteral("dlgOptions"), QStringLiteral("Options"), QSizeF(kOptionsWidth, kOptionsHeight),
                      parent) {
    // The two frames, each with its Buyer and Seller choice.
    const QRectF frameRects[] = {QRectF(120, 120, 3420, 1140), QRectF(3660, 120, 3420, 1140)};
    const char* frameCaptions[] = {"Charge Owner's Title Insurance To", "Charge Lender's Title Insurance To"};
    const char* buttonNames[] = {"optOP", "optMP"};
    ElasticOne* frames[2] = {};
    // The index f ties the arrays together: 0 is the owner's policy with optOP, 1 the lender's
    // with optMP.
    for (int f = 0; f < 2; ++f) {
        frames[f] = place<ElasticOne>(ElasticOne1, "ElasticOne2", frameRects[f], f);
        frames[f]->setCaption(QString::fromLatin1(frameCaptions[f]));
        frames[f]->setDesignSize(frameRects[f].size());
        QRadioButton** buttons = f == 0 ? optOP : optMP;
        // Button 0 is the buyer at top 360, button 1 the seller at top 720. With a height of 300
        // the second ends at 1020, inside the frame's 1140.
        for (int b = 0; b < 2; ++b)
            buttons[b] = place<QRadioButton>(frames[f], buttonNames[f], QRectF(240, 360 + 360 * b, 3000, 300), b);
    }
    ownersFrame = frames[0];
    lendersFrame = frames[1];
    optOP[0]->setText(QStringLiteral(" Borrower/Buyer"));
    optMP[0]->setText(QStringLiteral("Borrower/Buyer"));
    optOP[1]->setText(QStringLiteral("Seller"));
    optMP[1]->setText(QStringLiteral("Seller"));
    chkFileLocking = place<QCheckBox>(ElasticOne1, "chkFileLocking", QRectF(120, 1440, 6960, 420));
    chkFileLocking->setText(
        QStringLiteral("Disable File Locking (use this option only when a file has been erroneously locked)."));
    OKButton = place<QPushButton>(ElasticOne1, "OKButton", QRectF(2220, 2220, 1260, 420));
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = place<QPushButton>(ElasticOne1, "CancelButton", QRectF(3720, 2220, 1260, 420));
    CancelButton->setText(QStringLiteral("Cancel"));
    elStatus = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, 3240, kOptionsWidth, 360));
    elStatus->setAlign(2);

    beginLoad();
    const StatementOptionChoices stored = CurrentStatementOptions();
    // No control shows this flag, so it is kept in a member for OKButton_Click() to hand back
    // unchanged.
    m_policiesChangeable = stored.policiesChangeable;
    // The stored flag picks the index: true checks button 1, the seller.
    optOP[stored.ownersPolicyToSeller ? 1 : 0]->setChecked(true);
    optMP[stored.lendersPolicyToSeller ? 1 : 0]->setChecked(true);
    // A HUD-1A has no seller to charge.
    ownersFrame->setEnabled(m_policiesChangeable);
    lendersFrame->setEnabled(m_policiesChangeable);
    // The box shows the host's switch as it stands, so an OK given for a
    // title option keeps the switch as it was.
    chkFileLocking->setChecked(stored.ignoreFileLocks);

    connect(OKButton, &QPushButton::clicked, this, &dlgOptions::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void dlgOptions::OKButton_Click() {
    StatementOptionChoices chosen;
    chosen.policiesChangeable = m_policiesChangeable;
    // Only the seller's button is read, since the buyer is the other case. A disabled button still
    // reports its checked state, so locked frames give back the stored parties.
    chosen.ownersPolicyToSeller = optOP[1]->isChecked();
    chosen.lendersPolicyToSeller = optMP[1]->isChecked();
    chosen.ignoreFileLocks = chkFileLocking->isChecked();
    try {
        SaveStatementOptions(chosen);
    } catch (...) {
        // The settings store refused a write: the dialog stays open.
        reportOptionsFailure(QStringLiteral("Error saving the options: "));
        // Without this return accept() would close the dialog on choices that were not stored.
        return;
    }
    accept();
}

void ShowHudOptions(QWidget* form) {
    if (!ValidateActiveControl(form, vbctl::activeControl(form))) return;
    try {
        // The dialog is built inside the try, so a failure while reading the options is reported
        // too. It lives on the stack and is gone when the block is left, however that happens.
        dlgOptions dialog;
        commandwindows::showModal(&dialog);
    } catch (...) {
        reportOptionsFailure(QStringLiteral("System Error [HudOptions]. "));
    }
}

}  // namespace brindle::ledra

#include "moc_dlgOptions.cpp"
