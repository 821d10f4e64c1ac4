/*
 * Runs the worksheets' entry boxes: it makes date and amount boxes, checks what was typed when a
 * box is left, and offers the calendar and calculator on dated worksheets. FieldEvent is the entry
 * point for box events; it handles Validate and Escape itself and passes the rest to the
 * forwarding object. An accepted entry ends in entriesChanged, where the worksheet learns of it,
 * and OldVal of the field-event handler is the last accepted text against which a new one is
 * compared and to which a refused one returns.
 */
#include "statement/dialogs/WorksheetDialog.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/modDates.h"
#include "statement/dialogs/Calculator.h"
#include "statement/fields/FieldForwarding.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/StatementBoxKinds.h"
#include "statement/fields/clsControls.h"

#include <QDate>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace brindle::ledra {

WorksheetDialog::WorksheetDialog(const QString& name, const QString& caption, const QSizeF& designTwips, bool dated,
                                 QWidget* parent)
    : StatementDialog(name, caption, designTwips, parent),
      m_forwarding(std::make_unique<FieldForwarding>(this, [this] { return fieldEvents(); })) {
    // An undated worksheet gets neither menu bar nor calendar button, so code that uses cmdGetDate
    // outside the button's own handlers has to test it first.
    if (!dated) return;
    auto* bar = new QMenuBar(this);
    QAction* calculator = bar->addAction(QStringLiteral("&Calculator"));
    calculator->setObjectName(QStringLiteral("mnuCalculator"));
    connectMenuCommand(calculator, this, [] { RunCalculator(); });
    layout()->setMenuBar(bar);

    cmdGetDate = place<QPushButton>(ElasticOne1, "cmdGetDate", QRectF(0, 0, 1100, 360), 0);
    cmdGetDate->setText(QStringLiteral("Calendar"));
    cmdGetDate->setVisible(false);
    // pressed comes before clicked, so the flag stands from the press until calendarClicked clears
    // it.
    connect(cmdGetDate, &QPushButton::pressed, this, [this] { m_mouseDown = true; });
    connect(cmdGetDate, &QPushButton::clicked, this, &WorksheetDialog::calendarClicked);
}

WorksheetDialog::~WorksheetDialog() = default;

MaskEdBox* WorksheetDialog::dateBox(const char* name, const QRectF& twips) {
    MaskEdBox* box = place<MaskEdBox>(ElasticOne1, name, twips);
    declareStatementDateBox(box);
    return box;
}

QWidget* WorksheetDialog::amountBox(const char* name, const QString& ztName, int boxStyle, const QRectF& twips,
                                    std::function<void()> changed, ElasticOne* in) {
    if (!in) in = ElasticOne1;
    QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), in, QString::fromLatin1(name));
    letRequired(box, u"BoxStyle", boxStyle);
    letRequired(box, u"Alignment", static_cast<int>(zttext::ztAlignment::ztRight));
    letRequired(box, u"ztName", ztName);
    declareStatementBox(box);
    in->setDesignRect(box, twips);
    // Connected before `changed` below, and Qt calls slots in the order they were connected: the
    // field-event handler has dealt with a change before the worksheet's own function runs.
    forwardBoxEvents(box);
    if (auto* control = qobject_cast<ZtTextControlBase*>(box); control && changed)
        connect(control, &ZtTextControlBase::Change, this, changed);
    return box;
}

bool WorksheetDialog::FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
    // The name is split at its last underscore, so a control name may hold underscores itself.
    // "ztBasis_Validate" is cut at 7 into "ztBasis" and "Validate".
    const qsizetype cut = Handler.lastIndexOf(QLatin1Char('_'));
    if (cut > 0 && Handler.mid(cut + 1).compare(QLatin1String("Validate"), Qt::CaseInsensitive) == 0 && !Args.isEmpty()) {
        QWidget* box = nullptr;
        try {
            box = vbctl::findControl(this, Handler.left(cut), Index.isValid() ? Index.toString() : QString());
        } catch (const VbError&) {
            // False tells the caller that the event was not handled here.
            return false;
        }
        // Only the worksheet's boxes are checked; a list or a button has no
        // validation of its own.
        auto* date = qobject_cast<MaskEdBox*>(box);
        const QString type = vbctl::controlTypeName(box);
        if (!date && type != QLatin1String("ztText") && type != QLatin1String("ztTextRight")) return false;
        bool cancel = Args[0].toBool();
        // An unchanged text is handled without a check, and Args[0] stays as it came in.
        if (vbctl::valueText(box) == fieldEvents()->OldVal().toString()) return true;
        // A text that is no number is the box's own check to refuse.
        if (!date && IsNumberText(vbctl::valueText(box)) && workedFigureRefused(box)) {
            // The refused text has already been replaced by the old one; Cancel is still set so
            // that the focus stays in the box.
            Args[0] = true;
            return true;
        }
        if (date)
            validateDate(date, cancel);
        else
            validateAmount(box, cancel);
        // The checks work on a local bool, so their answer has to be written back for the caller
        // to see it.
        Args[0] = cancel;
        return true;
    }
    // Escape first gives an edited date box its old text back, as it does
    // an amount box; an Escape that finds nothing to restore is the
    // worksheet's, which closes as Cancel does.
    if (cut > 0 && Handler.mid(cut + 1).compare(QLatin1String("KeyDown"), Qt::CaseInsensitive) == 0 &&
        !Args.isEmpty() && Args[0].toInt() == vbkeys::vbKeyEscape) {
        QWidget* box = nullptr;
        try {
            box = vbctl::findControl(this, Handler.left(cut), Index.isValid() ? Index.toString() : QString());
        } catch (const VbError&) {
        }
        if (auto* date = qobject_cast<MaskEdBox*>(box)) {
            const QString before = date->Text();
            const bool handled = m_forwarding->fieldEvent(Handler, Index, Args);
            // Whether Escape restored something is seen from the text before and after. If it did,
            // the key is set to 0 and goes no further, so the worksheet stays open; a second
            // Escape finds nothing to restore and keeps its key.
            if (handled && date->Text() != before) Args[0] = 0;
            return handled;
        }
    }
    return m_forwarding->fieldEvent(Handler, Index, Args);
}

// The figures are tried with the text now in the box, so the new entry must be in place before the
// call. On a refusal the box gets its old text back, and entriesChanged then runs so that the
// worksheet works from the restored entry. True means refused, with the message already shown.
bool WorksheetDialog::workedFigureRefused(QWidget* box) {
    if (WorkedFiguresFit([this] { return figuresWorked(); })) return false;
    ledra::MsgBox(WorkedFigureRefusal());
    if (auto* date = qobject_cast<MaskEdBox*>(box))
        date->setText(fieldEvents()->OldVal().toString());
    else
        fieldEvents()->putBackHeldValue(box);
    entriesChanged();
    return true;
}

// To be called directly from the slot of the button: sender() is null outside a slot. True means
// that the caller must stop and leave the dialog open.
bool WorksheetDialog::activeEntryRefused() {
    // A click on OK that the box's refusal kept the focus from is dropped
    // with the move: the box has its accepted text back, and the user
    // chooses again.
    if (vbctl::FieldRouter::instance().refusedMoveTo(qobject_cast<QWidget*>(sender()))) return true;
    // Enter can press a dialog's default button without moving the focus, so the box being edited
    // has not been checked yet; its validation is run here instead.
    QWidget* active = vbctl::activeControl(this);
    return active && vbctl::runValidateHandler(this, active);
}

// The steps depend on their order: AcceptTypedDate puts the completed date into the box, the
// figures are then tried with it, and OldVal is set last. Set earlier, OldVal would already hold
// the new date when a refusal needs the old one.
void WorksheetDialog::validateDate(MaskEdBox* box, bool& Cancel) {
    if (!AcceptTypedDate(box, Cancel)) return;
    // A date counts days of interest or brings a charge due: one that would
    // work a figure past the limit is refused as a number would be.
    if (workedFigureRefused(box)) {
        Cancel = true;
        return;
    }
    // Stores the eight digits rather than the text as typed, so leaving the box again without an
    // edit counts as unchanged in FieldEvent.
    fieldEvents()->setOldVal(box->Text());
    entriesChanged();
}

void WorksheetDialog::validateAmount(QWidget* box, bool& Cancel) {
    fieldEvents()->Validate(box, Cancel);
    if (!Cancel) entriesChanged();
}

void WorksheetDialog::showEvent(QShowEvent* event) {
    StatementDialog::showEvent(event);
    // The calendar button shows below the focused date box, over the boxes
    // beneath it.
    if (cmdGetDate) cmdGetDate->raise();
    // A dialog can be shown more than once; activated() runs on the first show alone, after the
    // base class has given tips and width.
    if (m_activatedOnce) return;
    m_activatedOnce = true;
    activated();
}

// Works on a copy, so a refused text stays in the box as typed: "1340" is completed with the year,
// fails because there is no month 13, and the box still shows "1340". In the year 2025 "0704"
// becomes "07042025". An empty text is accepted. Cancel is set on a refusal and otherwise left as
// the caller passed it.
bool AcceptTypedDate(MaskEdBox* box, bool& Cancel) {
    QString text = modDates::CompleteMedDate(box->Text(), modDates::Today().year());
    bool refused = false;
    modDates::ValidateMedDate(text, refused);
    if (refused) {
        Cancel = true;
        return false;
    }
    box->setText(text);
    return true;
}

void WorksheetDialog::calendarClicked() {
    m_mouseDown = false;
    // The remembered box is passed by reference, and PickDateFor clears it when done.
    PickDateFor(m_textBoxGetsDate, cmdGetDate);
}

void PickDateFor(QPointer<QObject>& target, QObject* calendarButton) {
    // A second guarded pointer keeps hold of the box in case `target` changes while the picker is
    // open, and turns null if the box is destroyed meanwhile.
    QPointer<QObject> box = target;
    if (!box) return;
    try {
        host().DatePicker(box, calendarButton);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("DatePicker"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
    // Reached after a failure too, so the user returns to the date box either way. `target` is
    // then cleared, and a further call does nothing until a box is set again.
    if (auto* w = qobject_cast<QWidget*>(box.data())) w->setFocus(Qt::OtherFocusReason);
    target = nullptr;
}

}  // namespace brindle::ledra

#include "moc_WorksheetDialog.cpp"
