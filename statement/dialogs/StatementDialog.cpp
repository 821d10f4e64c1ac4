/*
 * Builds the common frame of the small dialogs and ties their text boxes to the field-event
 * handler. The constructor makes the resizer, still frozen, and the handler; a derived dialog then
 * places its controls and calls beginLoad, which fits the dialog and hands it to the handler. From
 * then on forwardBoxEvents carries keys and changes from the boxes to that handler, and showEvent
 * completes tips and width each time the dialog is shown.
 */
#include "statement/dialogs/StatementDialog.h"

#include "controls/ZtTextControlBase.h"
#include "platform/core/OleColor.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/FillScreen.h"
#include "platform/resizer/ScreenFacts.h"
#include "statement/dialogs/BoxWords.h"
#include "statement/dialogs/DialogFit.h"
#include "statement/fields/Module1.h"
#include "statement/fields/clsControls.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brindle::ledra {

StatementDialog::StatementDialog(const QString& name, const QString& caption, const QSizeF& designTwips,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(screen::xPixels(designTwips.width()), screen::yPixels(designTwips.height()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ElasticOne1 = new ElasticOne(this);
    ElasticOne1->setObjectName(QStringLiteral("ElasticOne1"));
    // Frozen until the dialog, built, is fitted to the screen.
    ElasticOne1->setFreezeElastics(true);
    ElasticOne1->setDesignSize(designTwips);
    layout->addWidget(ElasticOne1);
    // The handler exists from here on, but it knows neither the dialog nor the host until
    // beginLoad.
    m_ztControls = new clsControls(this);
}

QObject* StatementDialog::ztControls() const { return m_ztControls; }

QPushButton* StatementDialog::placeCancelButton(const QRectF& twips) {
    auto* cancel = place<QPushButton>(ElasticOne1, "CancelButton", twips);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setProperty("CausesValidation", false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return cancel;
}

// The strip is 360 twips high and ends at the foot: in a dialog 4000 twips high its top stands at
// 3640. Controls placed by the derived dialog should end above that.
ElasticOne* StatementDialog::placeStatusStrip(double width, double height) {
    constexpr double kStripHeight = 360;
    auto* strip = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, height - kStripHeight, width, kStripHeight));
    strip->setAlign(2);
    return strip;
}

void StatementDialog::beginLoad() {
    FitDialogToScreen(this);
    m_ztControls->setMyForm(this);
    m_ztControls->setMySubs(Module1().Host.data());
}

void StatementDialog::showAsResult(QWidget* box) {
    letRequired(box, u"Locked", true);
    letRequired(box, u"BackColor", OleColor::system(syscolor::Menu).toLong());
    box->setFocusPolicy(Qt::NoFocus);
}

void StatementDialog::forwardBoxEvents(QWidget* box, std::function<bool(qint16 key)> refused) {
    auto* control = qobject_cast<ZtTextControlBase*>(box);
    // A widget that is no ZtTextControlBase, or a null one, is passed over without an error.
    if (!control) return;
    // KeyAscii is a reference, so setting it to 0 takes the key back from the control that sent
    // it. The handler does not see a refused key at all.
    connect(control, &ZtTextControlBase::KeyPress, this, [this, box, refused](qint16& KeyAscii) {
        if (refused && refused(KeyAscii))
            KeyAscii = 0;
        else
            fieldEvents()->KeyPress(box, KeyAscii);
    });
    connect(control, &ZtTextControlBase::KeyDown, this,
            [this, box](qint16& KeyCode, qint16& Shift) { fieldEvents()->KeyDown(box, KeyCode, Shift); });
    // The flag stands just while the handler deals with this change, so that changes made
    // elsewhere still count as changes.
    connect(control, &ZtTextControlBase::Change, this, [this, box] {
        fieldEvents()->setNoFileOrFormChanged(true);
        fieldEvents()->ChangeEvent(box);
        fieldEvents()->setNoFileOrFormChanged(false);
    });
}

void StatementDialog::keepCaptionWhole() {
    const int need = screen::captionWidthNeeded(this);
    if (width() >= need) return;
    // The controls keep the width they were laid out for (a wider resizer
    // would stretch every one of them sideways) and stand in the middle.
    const bool kept = ElasticOne1->maximumWidth() < QWIDGETSIZE_MAX;
    // On a later show the resizer may already be fixed, and its own width is then kept rather than
    // the widened dialog's. Example: a dialog 300 wide that needs 420 keeps its resizer at 300
    // with 60 free on each side; if it later needs 500, the resizer still stays at 300.
    ElasticOne1->setFixedWidth(kept ? ElasticOne1->maximumWidth() : width());
    layout()->setAlignment(ElasticOne1, Qt::AlignHCenter);
    setMinimumWidth(need);
    resize(need, height());
}

void StatementDialog::showEvent(QShowEvent* event) {
    // The status line and the tip of each box say what it takes.
    GiveBoxesTheirWords(this);
    // The width is settled before the base class handles the event.
    keepCaptionWhole();
    QDialog::showEvent(event);
    m_formActivated = true;
}

}  // namespace brindle::ledra

#include "moc_StatementDialog.cpp"
