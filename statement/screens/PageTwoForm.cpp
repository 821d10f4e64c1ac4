/*
 * Shared behaviour of the page-2 forms: it checks typed amounts, opens worksheets, expands payee
 * shortcuts and wires the charge rows to their events. A right-hand box goes through
 * acceptRightBox, which tests the figures it would work, asks about a computed daily interest,
 * validates, and copies to a linked partner, in that order. The steps share Cancel, the field
 * handler's OldVal and the form's ModalCalculationCancelled flag.
 */
#include "statement/screens/PageTwoForm.h"

#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/LayoutSwitch.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/PageOneEntry.h"
#include "statement/screens/PageTwoCalculate.h"
#include "statement/screens/PocCombo.h"
#include "statement/screens/frmPrePaidInterest.h"
#include "statement/shell/StatementCommands.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

namespace brindle::ledra {

namespace pagetwo {
namespace {

const QString kWorksheetInUse = QStringLiteral(
    "The existing value for the field you are changing was previously calculated by this program. Do you want to "
    "override the calculation worksheet? If you click no, the worksheet will be displayed to change any necessary "
    "figures.");

QString textOf(const QWidget* box) { return vbctl::valueText(box); }

// A missing property and an empty one both read as an empty string.
QString propertyOf(QObject* box, QStringView name) {
    const CallResult r = getOptional(box, name);
    return r.done() ? r.value.toString() : QString();
}

// A failure of a handler Qt raised, where nothing may be thrown.
void reportFailure(const char* tag) {
    // Call this only from a catch block, as the text is built from the failure being handled.
    ledra::MsgBox(systemErrorText(QString::fromLatin1(tag), currentVbFailure()), vbExclamation,
                  QStringLiteral("Error"));
}

}  // namespace
}  // namespace pagetwo

PageTwoForm::PageTwoForm(StatementFormId id, const QList<int>& pictures, QWidget* parent)
    : StatementForm(id, pictures, parent) {}

Currency PageTwoForm::amountOf(const QString& field) { return MoneyToCurrency(FieldValue(field)); }

void PageTwoForm::writeField(const QString& field, const QString& value) {
    bool written = false;
    SetFieldValue(field, value, written);
}

void PageTwoForm::refreshTotals() { HudTotals().RefreshTotals(); }

QString PageTwoForm::fieldNameOf(QObject* b) { return pagetwo::propertyOf(b, u"ztName").trimmed(); }

void PageTwoForm::layoutAndRefresh() {
    // The layout runs on first use and again when Hud1AMode has changed since; otherwise only the
    // refresh below takes place.
    if (!ModeLayoutDone() || LayoutHud1AMode() != Module1().Hud1AMode) {
        setModeLayoutDone(true);
        LayoutFormsForMode(this);
        setLayoutHud1AMode(Module1().Hud1AMode);
    }
    FileChanged();
    // While the totals are unset, both captions keep what they show.
    if (Module1().HudTotals) {
        clsHud& totals = HudTotals();
        vbctl::setCaption(lblL303(), totals.L303Text());
        vbctl::setCaption(lblL603(), totals.L603Text());
    }
}

QWidget* PageTwoForm::box(const QString& control, int index) const {
    return vbctl::findControl(this, control, QString::number(index));
}

QString PageTwoForm::oldVal() const { return fieldEvents() ? fieldEvents()->OldVal().toString() : QString(); }

void PageTwoForm::validateBox(QWidget* b, bool& Cancel) { fieldEvents()->Validate(b, Cancel); }

void PageTwoForm::validateBox(QWidget* b, bool& Cancel, qint64 maxNumber) {
    // An amount the box takes may still carry a total past what any amount
    // box takes: refused as that total typed would be, before anything is
    // written.
    if (AmountRefusedPastLimit(fieldEvents(), b, maxNumber, Cancel)) return;
    fieldEvents()->Validate(b, Cancel, QVariant(maxNumber));
}

void PageTwoForm::ztLD_Validate(int Index, bool& Cancel) { validateBox(box(QStringLiteral("ztLD"), Index), Cancel); }

// False leaves out the party-address step, so accepted text goes on to the linked partner and the
// default payee.
void PageTwoForm::ztPayTo_Validate(int Index, bool& Cancel) {
    ValidateLineText(*this, box(QStringLiteral("ztPayTo"), Index), Cancel, false);
}

void PageTwoForm::ztText_Validate(int Index, bool& Cancel) {
    ValidateLineText(*this, box(QStringLiteral("ztText"), Index), Cancel, false);
}

// Answers the box only for a changed and accepted figure. Null covers both an unchanged text and a
// refusal, and Cancel tells them apart. On success, typed is the text that was handed to
// validation.
QWidget* PageTwoForm::acceptRightBox(int Index, bool& Cancel, QString& typed) {
    setModalCalculationCancelled(false);
    QWidget* b = box(QStringLiteral("ztTextRight"), Index);
    typed = pagetwo::textOf(b);
    // An exact text comparison: retyping 5.00 as 5 counts as a change.
    if (typed == oldVal()) return nullptr;
    // A percentage or rate that would work a figure no amount box takes is
    // refused as a typed amount is, before any question or any write.
    bool percentage = false;
    const bool fits = WorkedFiguresFit([&] {
        // An empty result alone means a plain amount. With percentage set it means that no figure
        // is worked, and the percentage itself is judged below.
        const QHash<QString, Currency> worked = figuresWorkedBy(b, typed, percentage);
        // An amount typed is a figure of its own line and of the totals.
        return worked.isEmpty() && !percentage ? TypedAmountFigures(b, typed) : worked;
    });
    // Must stay after the call above, whose lambda sets percentage.
    const bool percentFits = !percentage || PercentageFits(typed);
    if (!percentFits || !fits) {
        // When both tests fail, the percentage message is the one shown.
        ledra::MsgBox(percentFits ? WorkedFigureRefusal() : PercentageRefusal(typed));
        fieldEvents()->putBackHeldValue(b);
        Cancel = true;
        return nullptr;
    }
    // Runs before validation, because an accepted text becomes the new OldVal and a cancelled
    // question still needs the earlier one to restore.
    dailyInterestGuard(b, Cancel);
    if (Cancel) return nullptr;
    // Read again because the worksheet may have replaced the text.
    typed = pagetwo::textOf(b);
    validateBox(b, Cancel);
    // Cancel goes along so that a refused text is not copied to the partner.
    TextLinker(b, Cancel);
    return Cancel ? nullptr : b;
}

// Works no other figures here, which makes acceptRightBox check the text as an ordinary amount.
QHash<QString, Currency> PageTwoForm::figuresWorkedBy(QWidget* /*box*/, const QString& /*text*/, bool& percentage) {
    percentage = false;
    return {};
}

void PageTwoForm::TextLinker(QObject* MyActiveControl, bool Cancel) { CopyToLinkedPartner(*this, MyActiveControl, Cancel); }

// The combo's tool tip serves as the status text while it has the focus; leaving the combo clears
// it.
void PageTwoForm::cmbPoc_GotFocus(int Index) {
    letRequired(elStatus(), u"Caption", box(QStringLiteral("cmbPoc"), Index)->toolTip());
}

void PageTwoForm::cmbPoc_LostFocus(int /*Index*/) { letRequired(elStatus(), u"Caption", QString()); }

void PageTwoForm::wireChargeRows(bool sellerInfo) {
    for (QWidget* c : vbctl::formControls(this)) {
        const QString name = c->objectName();
        if (auto* combo = qobject_cast<PocCombo*>(c)) {
            // Typing and picking from the list both report a change through this; with no host
            // nothing is reported.
            auto changed = [this] {
                try {
                    if (HostContract* h = hostContract()) h->MyChangeEvent(this);
                } catch (...) {
                    pagetwo::reportFailure("cmbPoc_Change");
                }
            };
            connect(combo, &QComboBox::editTextChanged, this, changed);
            connect(combo, &QComboBox::activated, this, changed);
            connect(combo, &PocCombo::KeyDown, this, [combo](qint16& code) { PocComboKeyDown(combo, code); });
            connect(combo, &PocCombo::KeyPress, this, [this, combo, changed](qint16& ascii) {
                // The change is reported first, whatever PocComboKeyPress then makes of the key.
                changed();
                PocComboKeyPress(combo, ascii);
            });
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(c)) {
            if (name == QLatin1String("Label1")) label->installEventFilter(this);
            continue;
        }
        auto* zt = qobject_cast<ZtTextControlBase*>(c);
        if (!zt) continue;
        if (name == QLatin1String("ztPayTo")) {
            connect(zt, &ZtTextControlBase::Change, this, [this, zt] { payeeShortcut(zt); });
            connect(zt, &ZtTextControlBase::DblClick, this, [this, zt] {
                if (!IsDeveloperMode()) return;
                ledra::MsgBox(getRequired(zt, u"MaxLength").toString());
                showPayeeOf(zt);
            });
        } else if (name == QLatin1String("ztTextBX") || (sellerInfo && name == QLatin1String("ztTextSX"))) {
            // Seller boxes answer a double-click only when sellerInfo is set. Developer mode is
            // tested at the click, not at wiring time.
            connect(zt, &ZtTextControlBase::DblClick, this, [this, zt] {
                if (IsDeveloperMode()) showPayeeOf(zt);
            });
        }
    }
}

bool PageTwoForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QCheckBox*>(watched)) {
        // The host's keys of a check box: Enter moves on.
        qint16 ascii = vbkeys::keyAsciiOf(*static_cast<QKeyEvent*>(event));
        // Zero here means there is no character for the host to handle, so the base form gets the
        // event.
        if (ascii == 0) return StatementForm::eventFilter(watched, event);
        try {
            host().MyChkKeypress(ascii, watched);
        } catch (...) {
            pagetwo::reportFailure("CheckBox_KeyPress");
        }
        // Zero now means the host used the key up, and returning true keeps it from the check box.
        // Any other value lets the key go on to the base form.
        if (ascii == 0) return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("Label1") &&
        IsDeveloperMode()) {
        // Twips at the design screen's 15 per pixel.
        ledra::MsgBox(QStringLiteral("height: ") + QString::number(height() * 15) + QStringLiteral(" width: ") +
                      QString::number(width() * 15) + QStringLiteral(" screenres: ") +
                      QString::number(ScreenWidthPixels()));
        return true;
    }
    return StatementForm::eventFilter(watched, event);
}

bool PageTwoForm::IsDeveloperMode() {
    HostContract* h = hostContract();
    return h && !h->IsExe();
}

void PageTwoForm::showPayeeOf(QWidget* b) {
    try {
        ledra::MsgBox(PayeeNameOf(b));
    } catch (...) {
        pagetwo::reportFailure("DblClick");
    }
}

void PageTwoForm::payeeShortcut(QWidget* b) {
    // Writing the payee's name raises this change again; a name that is
    // itself a shortcut (or two parties whose names hold each other's)
    // must not start over.
    if (m_payeeShortcutBusy) return;
    // The whole text must match, ignoring case and outer blanks: a pasted " sss " is replaced,
    // SSSS is not.
    const QString typed = pagetwo::textOf(b).trimmed().toUpper();
    const char* key = nullptr;
    if (typed == QLatin1String("SSS"))
        key = fieldname::SettlementAgent;
    else if (typed == QLatin1String("LLL"))
        key = fieldname::LenderName;
    else
        return;
    // Held as a local to the end of the function, so that the flag is still set during the Change
    // that setText raises.
    FlagGuard busy(m_payeeShortcutBusy);
    try {
        vbctl::setText(b, PayeeNameOf(QString::fromLatin1(key)));
    } catch (...) {
        pagetwo::reportFailure("PayeeShortcut");
    }
}

void PageTwoForm::openCalculationWorksheet(bool& Cancel) {
    // A box that names no worksheet is no cancelled one.
    setModalCalculationCancelled(false);
    // This leaves the flag alone when it opens nothing, so Cancel then comes out false whatever it
    // was before.
    CalculateOnPageTwo(this);
    Cancel = ModalCalculationCancelled();
}

// Protects a daily interest worked from loan and rate. A figure that still matches passes without
// a question; for another the user drops the rate, reopens the worksheet or gets the old text
// back. Cancel is set only when the old text returns.
void PageTwoForm::dailyInterestGuard(QWidget* b, bool& Cancel) {
    if (pagetwo::propertyOf(b, u"CalculateType") != QLatin1String(fieldname::DailyInterest)) return;
    MenuEntry* calculate = menus()->find(QStringLiteral("mnuCalculate"));
    if (!calculate || !calculate->Enabled()) return;
    const QString rate = FieldValue(QString::fromLatin1(fieldname::NewLoanInterestRate));
    if (rate.trimmed().isEmpty()) return;
    // Worked to 4 places whatever the box shows, then compared within one raw Currency unit either
    // way. If this gives 32.8767, a typed 32.88 lies outside and brings up the question.
    const Currency daily = DailyInterest(MoneyToCurrency(FieldValue(LoanAmountField())), MoneyToDecimal(rate), 4);
    const Currency value = MoneyToCurrency(pagetwo::textOf(b));
    const Currency tolerance = Currency::fromRaw(1);
    if (value >= daily - tolerance && value <= daily + tolerance) return;
    const int answer = ledra::MsgBox(pagetwo::kWorksheetInUse, vbYesNoCancel | vbInformation,
                                     QStringLiteral("Worksheet In Use"));
    if (answer == vbYes) {
        setWorksheetAnswered(true);
        bool written = false;
        // While the rate stays empty, later edits of this box return at the blank test above
        // without a question.
        SetFieldValue(QString::fromLatin1(fieldname::NewLoanInterestRate), QString(), written);
        return;
    }
    if (answer == vbNo) {
        setWorksheetAnswered(true);
        setModalCalculationCancelled(false);
        {
            frmPrePaidInterest worksheet;
            worksheet.setHudForm(this);
            commandwindows::showModal(&worksheet);
        }
        // A worksheet closed without cancelling leaves Cancel unset, so the caller goes on to
        // validate the text now in the box.
        if (!ModalCalculationCancelled()) return;
    }
    // Reached both by answering Cancel and by cancelling the worksheet.
    vbctl::setText(b, oldVal());
    Cancel = true;
}

}  // namespace brindle::ledra

#include "moc_PageTwoForm.cpp"
