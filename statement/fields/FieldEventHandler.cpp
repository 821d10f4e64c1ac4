#include "statement/fields/FieldEventHandler.h"

#include "host/fields/EntryRules.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldCapacity.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/CodePageGuard.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/LibraryHooks.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/StatementBoxKinds.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>
#include <algorithm>

namespace brindle::ledra {

namespace kr = keyrules;

namespace fev {
namespace {

constexpr qint16 kBackslash = 92;
constexpr qint16 kSlash = 47;
constexpr qint16 kKeyC = 67;
constexpr qint16 kKeyV = 86;
constexpr qint16 kKeyX = 88;

kr::WidthMeasure statementWidth() {
    return [](const QString& text) { return libraryhooks::printedWidth(text); };
}

QString textOf(QObject* box) { return entry::fieldText(box); }
QString ztNameOf(QObject* box) { return getRequired(box, u"ztName").toString(); }
bool lockedOf(QObject* box) { return getRequired(box, u"Locked").toBool(); }
int styleOf(QObject* box) { return getRequired(box, u"BoxStyle").toInt(); }
bool isNumberStyle(int style) { return style == kr::Dollars || style == kr::Numbers; }

// The text as blanks-trimmed VB Trim does.
QString trimmed(const QString& text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

// The ToolTipText the form gives the control (its own tool tip as a widget).
QString extenderToolTip(QObject* control) {
    const QVariant own = control->property("ToolTipText");
    if (own.isValid()) return own.toString();
    auto* w = qobject_cast<QWidget*>(control);
    return w ? w->toolTip() : QString();
}

void setExtenderToolTip(QObject* control, const QString& text) {
    if (control->property("ToolTipText").isValid()) {
        control->setProperty("ToolTipText", text);
        return;
    }
    if (auto* w = qobject_cast<QWidget*>(control)) w->setToolTip(text);
}

// The help of a box: its tool tip, else its field name.
QString helpOf(QObject* box) {
    const QString tip = extenderToolTip(box);
    return tip.isEmpty() ? ztNameOf(box) : tip;
}

// The form's ActiveControl: its own member when it has one (a form answers
// the box whose Validate or LostFocus it is raising), else the control
// holding the focus.
QWidget* activeControlOf(QObject* form) {
    const CallResult own = getByName(form, u"ActiveControl");
    if (own.done()) return qobject_cast<QWidget*>(objectOf(own.value));
    return vbctl::activeControl(qobject_cast<QWidget*>(form));
}

bool formFlag(QObject* form, const char16_t* name) { return getRequired(form, name).toBool(); }

bool partyPayeeBox(const QString& ztName) {
    return PartyAddressFieldNames(ztName) || ztName == QLatin1String(fieldname::LenderName);
}

// Payee keys of the parties themselves, which the payees menu never offers.
bool partyKey(const QString& payeeInfo) {
    for (const char* party : {fieldname::Borrower1Name, fieldname::Borrower2Name, fieldname::Seller1Name,
                              fieldname::Seller2Name, fieldname::LenderName})
        if (payeeInfo == QLatin1String(party)) return true;
    return false;
}

bool readsAsZero(const QString& text) { return IsNumberText(text) && MoneyToCurrency(text).isZero(); }

QString failureTail(const VbFailure& f, int step) {
    return f.description + QStringLiteral(" Line: ") + QString::number(step) + QStringLiteral(" Error Number: ") +
           QString::number(f.number);
}

// The word a refused character gets in a box that takes that kind of number.
QString numberOnlyMessage(kr::NumberKind takes, const QString& character) {
    switch (takes) {
    case kr::NumberKind::Percentage:
        return entry::takesOnlyMessage(character,
                                       QStringLiteral("a percentage, the digits 0 to 9 and one decimal point."));
    case kr::NumberKind::Rate:
        return entry::takesOnlyMessage(character, QStringLiteral("a rate, the digits 0 to 9 and one decimal point."));
    case kr::NumberKind::Count: return entry::entryOnlyMessage(kr::NumberKind::Count, character);
    default:
        break;
    }
    return entry::amountOnlyMessage(character);
}

// What a number box takes: the kind its window declared, else the one
// decision by its BoxStyle and field name (a box of another window that
// borrows the statement's handler).
kr::NumberKind numberKindOf(QObject* box, int style) {
    if (const auto declared = vbctl::declaredBoxKind(box)) return declared->kind;
    return statementBoxKind(style, ztNameOf(box));
}

// The word a refused key or paste gets: a minus where no figure is below
// zero, else the character and what the box takes.
QString refusalWord(kr::NumberKind takes, bool belowZero, const QString& character) {
    if (belowZero) return PercentageRefusal(QStringLiteral("-"));
    return numberOnlyMessage(takes, character);
}

// The box's state for the key rules.
kr::BoxState stateOf(QObject* box) {
    return {textOf(box), entry::selStart(box), entry::selLength(box)};
}

// Puts the calendar button right under the date box.
// The Calendar button under the date box, or beside it (right, then left,
// then above) where the spot under it holds another control: the button
// covers no box the user may want next, and stays inside its window.
void placeUnder(QWidget* button, QWidget* box) {
    QWidget* window = box->window();
    QWidget* parent = button->parentWidget();
    const auto local = [&](const QPoint& at) { return parent ? parent->mapFrom(window, at) : at; };
    const QPoint topLeft = box->mapTo(window, QPoint(0, 0));
    const QSize size = button->size();
    const QPoint spots[] = {
        {topLeft.x(), topLeft.y() + box->height()},
        {topLeft.x() + box->width(), topLeft.y()},
        {topLeft.x() - size.width(), topLeft.y()},
        {topLeft.x(), topLeft.y() - size.height()},
    };
    const auto free = [&](const QPoint& at) {
        if (!window->rect().contains(QRect(at, size))) return false;
        if (!parent) return true;
        const QRect spot(local(at), size);
        for (QObject* o : parent->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == button || other->isWindow() || !other->isVisible() || other->isAncestorOf(box))
                continue;
            if (other->geometry().intersects(spot)) return false;
        }
        return true;
    };
    for (const QPoint& at : spots) {
        if (!free(at)) continue;
        button->move(local(at));
        return;
    }
    button->move(local(spots[0]));
}

// Restores a flag on every way out.
class FlagRestore {
public:
    FlagRestore(bool& flag, bool active) : m_flag(flag), m_saved(flag), m_active(active) {}
    ~FlagRestore() {
        if (m_active) m_flag = m_saved;
    }
    FlagRestore(const FlagRestore&) = delete;
    FlagRestore& operator=(const FlagRestore&) = delete;

private:
    bool& m_flag;
    bool m_saved;
    bool m_active;
};

}  // namespace
}  // namespace fev

FieldEventPolicy statementFormPolicy() {
    return {.keys = kr::Handler::Statement,
            .formMenus = true,
            .oneShotFocus = true,
            .multiLineKeepsLineKeys = true,
            .guardsOwnChanges = true,
            .copiesToolTips = true,
            .statusMayBeMissing = false,
            .dateBoxStatus = true,
            .silentWithoutFieldProperties = true,
            .namesBoxInChangeFailure = false,
            .capacityMessage = QStringLiteral("The max. length for this box has been reached."),
            .gotFocusTag = QStringLiteral("Gf")};
}

FieldEventPolicy dialogPolicy() {
    // The host's own message of a full field.
    return {.keys = kr::Handler::Dialog,
            .statusMayBeMissing = true,
            .namesBoxInChangeFailure = true,
            .capacityMessage = entry::fullFieldMessage(),
            .gotFocusTag = QStringLiteral("gf ztControls")};
}

FieldEventHandler::FieldEventHandler(const FieldEventPolicy& policy, QObject* parent)
    : QObject(parent), m_policy(policy) {}

FieldEventHandler::~FieldEventHandler() = default;

void FieldEventHandler::setMyForm(QObject* value) {
    m_myForm = value;
    if (auto* form = qobject_cast<QWidget*>(value)) {
        // The form's current handler vets what is pasted into its boxes.
        QPointer<FieldEventHandler> self(this);
        vbctl::setInsertionRule(form, [self](const vbctl::Insertion& in) -> vbctl::InsertionVerdict {
            if (!self) return {in.text, false};
            try {
                const kr::InsertResult r = self->vetInsertion(in.control, in.text, in.start, in.replaced);
                self->sayInsertionRefused(in.control, r);
                return {r.accepted, r.refused};
            } catch (...) {
                // A box the rules cannot read takes nothing.
                return {QString(), true};
            }
        });
    }
    formSet();
}

void FieldEventHandler::holdValueOf(QObject* box) {
    m_oldVal = fev::textOf(box);
    m_heldBox = box;
}

void FieldEventHandler::programWrote(QObject* box) {
    if (!box) return;
    if (box == m_heldBox || (m_myForm && box == fev::activeControlOf(m_myForm))) holdValueOf(box);
}

void FieldEventHandler::putBackHeldValue(QObject* box) {
    if (!box || box != m_heldBox) return;
    fev::FlagRestore restore(m_noChangeEvent, m_policy.guardsOwnChanges);
    if (m_policy.guardsOwnChanges) m_noChangeEvent = true;
    if (fev::textOf(box) != m_oldVal.toString()) entry::setFieldText(box, m_oldVal.toString());
}

QObject* FieldEventHandler::StatusBar() const {
    if (m_statusBar) return m_statusBar;
    return m_myForm ? m_myForm->findChild<QObject*>(QStringLiteral("elStatus")) : nullptr;
}

HostContract& FieldEventHandler::hub() const {
    auto* h = qobject_cast<HostContract*>(m_mySubs.data());
    if (!h) raiseVb(vberr::ObjectNotSet);
    return *h;
}

QWidget* FieldEventHandler::formOfBox(QObject* box) const {
    QWidget* form = box ? vbctl::controlForm(box) : nullptr;
    if (!form) form = qobject_cast<QWidget*>(m_myForm.data());
    if (!form) raiseVb(vberr::ObjectNotSet);
    return form;
}

kr::BoxKind FieldEventHandler::kindOf(QObject* box) const {
    kr::BoxKind kind;
    kind.boxStyle = fev::styleOf(box);
    kind.takes = fev::numberKindOf(box, kind.boxStyle);
    kind.maxLength = getRequired(box, u"MaxLength").toString();
    kind.keepsLineKeys =
        m_policy.multiLineKeepsLineKeys && box->objectName().toUpper().contains(QLatin1String("MULTI"));
    return kind;
}

void FieldEventHandler::writeStatus(const QString& text) const {
    try {
        QObject* bar = StatusBar();
        if (!bar) raiseVb(vberr::ObjectNotSet);
        letRequired(bar, u"Caption", text);
    } catch (...) {
        if (!m_policy.statusMayBeMissing) throw;
    }
}

void FieldEventHandler::setFormMenus(QWidget* form, bool calculate, bool payees) const {
    letRequired(FormMenuEntry(form, QStringLiteral("mnuCalculate")), u"Enabled", calculate);
    letRequired(FormMenuEntry(form, QStringLiteral("mnuPayees")), u"Enabled", payees);
}

// ---- Focus ------------------------------------------------------------------------

void FieldEventHandler::GotFocus(QObject* MyTextBox) {
    int step = 1;
    try {
        if (m_policy.formMenus) {
            QWidget* form = formOfBox(MyTextBox);
            const bool locked = fev::lockedOf(MyTextBox);
            const bool payoffCounts = vbctl::formName(form) != QLatin1String("frmHud1") || Module1().Hud1AMode;
            const bool calculate =
                !locked && (!fev::trimmed(getRequired(MyTextBox, u"CalculateType").toString()).isEmpty() ||
                            !getRequired(MyTextBox, u"ProrateBox").toString().isEmpty() ||
                            (payoffCounts &&
                             !fev::trimmed(getRequired(MyTextBox, u"PayoffInfo").toString()).isEmpty()));
            letRequired(FormMenuEntry(form, QStringLiteral("mnuCalculate")), u"Enabled", calculate);
            step = 2;
            const QString ztName = fev::ztNameOf(MyTextBox);
            const QString payeeInfo = getRequired(MyTextBox, u"PayeeInfo").toString();
            const bool payees = fev::partyPayeeBox(ztName) ||
                                (!locked && !payeeInfo.isEmpty() && !fev::partyKey(payeeInfo) &&
                                 ztName != QLatin1String(fieldname::SettlementAgent));
            letRequired(FormMenuEntry(form, QStringLiteral("mnuPayees")), u"Enabled", payees);
        }
        step = 3;
        // The one-shot switch keeps the held value of the box the focus
        // comes back to after a worksheet; any other box entered holds its
        // own value, whatever closed before.
        if (!m_noGotFocus || MyTextBox != m_heldBox) holdValueOf(MyTextBox);
        m_noGotFocus = false;
        step = 4;
        if (m_policy.copiesToolTips && fev::extenderToolTip(MyTextBox).isEmpty())
            fev::setExtenderToolTip(MyTextBox, getRequired(MyTextBox, u"ToolTips").toString());
        step = 5;
        writeStatus(fev::helpOf(MyTextBox));
        step = 6;
        // The clipboard is left alone: what the user copied elsewhere stays
        // theirs; a paste into an amount box is checked as it happens.
        if (fev::isNumberStyle(fev::styleOf(MyTextBox)) && fev::readsAsZero(fev::textOf(MyTextBox)))
            hub().SelectMe(MyTextBox);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        if (m_policy.silentWithoutFieldProperties && step == 1 && f.number == vberr::NoSuchMember) return;
        entry::showErrorBox(entry::fieldErrorText(m_policy.gotFocusTag) + QLatin1Char(' ') +
                            fev::failureTail(f, step));
    }
}

void FieldEventHandler::LostFocus(QObject* MyControl) {
    if (!m_policy.formMenus) return;
    try {
        writeStatus(QString());
        setFormMenus(formOfBox(MyControl), false, false);
    } catch (...) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("LF")) + fev::failureTail(currentVbFailure(), 0));
    }
}

// ---- Keys -------------------------------------------------------------------------

void FieldEventHandler::KeyPress(QObject* MyTextBox, qint16& KeyAscii) {
    try {
        if (KeyAscii == fev::kBackslash && !hub().IsExe()) {
            KeyAscii = 0;
            ledra::MsgBox(MyTextBox->objectName() + hub().IndexNo(MyTextBox) + QLatin1Char(' ') +
                          fev::ztNameOf(MyTextBox));
            return;
        }
        const kr::KeyResult r =
            kr::filterKey(m_policy.keys, kindOf(MyTextBox), fev::stateOf(MyTextBox), KeyAscii, fev::statementWidth());
        if (r.stateChanged) {
            entry::setFieldText(MyTextBox, r.state.text);
            entry::setSelStart(MyTextBox, r.state.selStart);
        }
        for (int i = 0; i < r.beeps; ++i) vbctl::FieldRouter::beep();
        if (r.full) writeStatus(m_policy.capacityMessage);
        // Said, not only beeped: the user learns what a number box takes.
        if (r.notAnAmount || r.belowZero)
            entry::sayFieldMessage(qobject_cast<QWidget*>(MyTextBox),
                                   fev::refusalWord(kindOf(MyTextBox).takes, r.belowZero,
                                                    QChar(static_cast<char16_t>(static_cast<quint16>(KeyAscii)))));
        if (r.tabForward) vbctl::FieldRouter::instance().queueTab(formOfBox(MyTextBox), true);
        KeyAscii = r.keyAscii;
    } catch (...) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("KeyPress")));
    }
}

void FieldEventHandler::KeyDown(QObject* MyTextBox, qint16& KeyCode) { KeyDown(MyTextBox, KeyCode, 0); }

void FieldEventHandler::KeyDown(QObject* MyTextBox, qint16& KeyCode, qint16 Shift) {
    try {
        const bool ctrl = (Shift & vbkeys::CtrlMask) != 0;
        const bool numbers = fev::isNumberStyle(fev::styleOf(MyTextBox));
        QClipboard* clipboard = QGuiApplication::clipboard();
        switch (KeyCode) {
        case vbkeys::vbKeyEscape:
            if (fev::textOf(MyTextBox) != m_oldVal.toString()) entry::setFieldText(MyTextBox, m_oldVal.toString());
            break;
        case vbkeys::vbKeyDown:
        case vbkeys::vbKeyUp:
            if (kindOf(MyTextBox).keepsLineKeys) break;
            vbctl::FieldRouter::instance().queueTab(formOfBox(MyTextBox), KeyCode == vbkeys::vbKeyDown);
            KeyCode = 0;
            break;
        case fev::kKeyC:
            if (ctrl && numbers) clipboard->setText(getRequired(MyTextBox, u"SelText").toString());
            break;
        case fev::kKeyV:
            if (ctrl && numbers && clipboard->mimeData() && clipboard->mimeData()->hasText())
                pasteText(MyTextBox, clipboard->text());
            break;
        case fev::kKeyX:
            if (ctrl && numbers) {
                clipboard->setText(getRequired(MyTextBox, u"SelText").toString());
                letRequired(MyTextBox, u"SelText", QString());
            }
            break;
        default:
            break;
        }
    } catch (...) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("KeyDown")));
    }
}

kr::InsertResult FieldEventHandler::vetInsertion(QObject* box, const QString& text, int start, int replaced) const {
    kr::BoxState state{fev::textOf(box), start, replaced};
    return kr::filterInsertion(m_policy.keys, kindOf(box), state, text, fev::statementWidth());
}

void FieldEventHandler::pasteText(QObject* box, const QString& text) {
    const kr::InsertResult r = vetInsertion(box, text, entry::selStart(box), entry::selLength(box));
    if (r.refused) vbctl::FieldRouter::beep();
    sayInsertionRefused(box, r);
    if (!r.accepted.isEmpty()) letRequired(box, u"SelText", r.accepted);
}

void FieldEventHandler::sayInsertionRefused(QObject* box, const kr::InsertResult& r) const {
    if (r.full) {
        writeStatus(m_policy.capacityMessage);
        return;
    }
    // A paste gets the word typing its first refused character gets.
    if (r.belowZero || !r.refusedCharacter.isEmpty())
        entry::sayFieldMessage(qobject_cast<QWidget*>(box),
                               fev::refusalWord(kindOf(box).takes, r.belowZero, r.refusedCharacter));
}

// ---- Change and validation --------------------------------------------------------

void FieldEventHandler::ChangeEvent(QObject* /*MyControl*/) {
    QObject* form = m_myForm;
    QWidget* active = nullptr;
    try {
        if (!form) raiseVb(vberr::ObjectNotSet);
        if (!fev::formFlag(form, u"FormActivated") || m_noChangeEvent) return;
        // The flag is clear here, and clear again on every way out.
        fev::FlagRestore restore(m_noChangeEvent, m_policy.guardsOwnChanges);
        if (m_policy.guardsOwnChanges) m_noChangeEvent = true;
        if (!m_noFileOrFormChanged) {
            hub().setFileChanged(true);
            letRequired(form, u"Formchanged", true);
        }
        // The rules apply to the focused box, whichever box changed.
        active = fev::activeControlOf(form);
        if (!active || !vbctl::controlTypeName(active).startsWith(QLatin1String("ztText"))) return;
        const int style = fev::styleOf(active);
        if (style == kr::PlainText || style == kr::FormatIfNumber || style == kr::Numbers) {
            const kr::Capacity cap = kr::changeCapacity(getRequired(active, u"MaxLength").toString());
            if (kr::measure(fev::textOf(active), cap, fev::statementWidth()) < cap.limit)
                writeStatus(fev::helpOf(active));
        } else if (style == kr::Dollars) {
            const QString text = fev::textOf(active);
            const qsizetype point = text.indexOf(QLatin1Char('.'));
            if (point >= 0 && text.size() > point + 3) {
                const int caret = entry::selStart(active);
                const QString cut = text.left(point + 3);
                entry::setFieldText(active, cut);
                entry::setSelStart(active, std::min(caret, static_cast<int>(cut.size())));
            }
        }
    } catch (...) {
        QString message = entry::fieldErrorText(QStringLiteral("ChangeEvent"));
        if (m_policy.namesBoxInChangeFailure) {
            message += QLatin1Char(' ');
            if (active) {
                message += active->objectName() + QLatin1Char(' ');
                const CallResult name = getByName(active, u"ztName");
                if (name.done()) message += name.value.toString();
            }
        }
        entry::showErrorBox(message);
    }
}

void FieldEventHandler::validate(QObject* box, bool& cancel, const QVariant& maxNumber) {
    try {
        // Back to what it was on every way out, before any message.
        fev::FlagRestore restore(m_noChangeEvent, m_policy.guardsOwnChanges);
        if (m_policy.guardsOwnChanges) m_noChangeEvent = true;
        QString text = fev::textOf(box);
        // A point alone in a figure box is no figure: it reads as 0, and the
        // box shows, stores and prints 0 as it shows a 0 typed there (an
        // amount's format below does so of its own).
        if (text != m_oldVal.toString() && fev::styleOf(box) == kr::Numbers && vbctl::isLoneSign(text)) {
            text = QStringLiteral("0");
            entry::setFieldText(box, text);
        }
        if (text != m_oldVal.toString() && fev::styleOf(box) == kr::Dollars) {
            QVariant entry = text;
            QVariant formatted;
            if (maxNumber.isValid()) {
                qint16 digits = 0;   // two decimals
                formatted = hub().MyNumberFormat(entry, cancel, digits, maxNumber);
            } else {
                formatted = hub().MyNumberFormat(entry, cancel);
            }
            // A refused entry leaves what the box held before the edit, not
            // the empty result: a figure typed too large never wipes the
            // figure it was to replace.
            if (cancel)
                putBackHeldValue(box);
            else
                entry::setFieldText(box, formatted.toString());
        }
        entry::setSelStart(box, 0);
        if (!cancel) {
            writeStatus(QString());
            holdValueOf(box);
        }
    } catch (...) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("Valid")));
    }
}

void FieldEventHandler::TransferIfSameValue(QObject* MyActiveControl, QObject* MyTransferControl) {
    const QString old = m_oldVal.toString();
    const QString now = fev::textOf(MyActiveControl);
    if (old != now && old == fev::textOf(MyTransferControl)) entry::setFieldText(MyTransferControl, now);
}

// ---- Date boxes -------------------------------------------------------------------

void FieldEventHandler::GotFocusDateBox(QObject* MyForm, QObject* MyDateBox) {
    QWidget* dateBox = fev::activeControlOf(MyForm);
    if (!dateBox) raiseVb(vberr::ObjectNotSet);
    holdValueOf(dateBox);
    entry::setSelStart(dateBox, 0);
    if (auto* button = qobject_cast<QWidget*>(MyDateBox)) {
        fev::placeUnder(button, dateBox);
        // A click on a button that takes no focus gives the focus to the
        // first of its parents that takes it (the picture it stands on):
        // the date box would lose it before the button knows it is pressed,
        // and hide the button under the mouse. A click on the button
        // focuses the date box instead, which keeps it. The one button
        // serves every date box, and a policy set on a button with a proxy
        // is set on the proxy: the last date box would drop out of the Tab
        // order. So the proxy goes before the policy is set.
        button->setFocusProxy(nullptr);
        button->setFocusPolicy(Qt::ClickFocus);
        button->setFocusProxy(dateBox);
        button->setVisible(true);
    }
    setRequired(MyForm, u"TextBoxGetsDate", dateBox);
    if (m_policy.dateBoxStatus) writeStatus(fev::extenderToolTip(dateBox));
}

void FieldEventHandler::MedDateKeyPress(QObject* MyActiveControl, qint16& KeyAscii) {
    const QChar typed(static_cast<char16_t>(static_cast<quint16>(KeyAscii)));
    if (KeyAscii >= 32 && !entry::typedCharacterTaken(entry::EntryKind::Date, typed)) {
        // The mask would drop it without a word: the user learns what a
        // date box takes.
        KeyAscii = 0;
        entry::sayFieldMessage(qobject_cast<QWidget*>(MyActiveControl),
                               entry::entryOnlyMessage(entry::EntryKind::Date, QString(typed)));
        return;
    }
    if (KeyAscii != fev::kSlash) return;
    const QString text = fev::textOf(MyActiveControl);
    if (text.size() == 1) {
        entry::setFieldText(MyActiveControl, QLatin1Char('0') + text);
        KeyAscii = 0;
    } else if (text.size() == 3) {
        entry::setFieldText(MyActiveControl, text.left(2) + QLatin1Char('0') + text.mid(2));
        KeyAscii = 0;
    }
    entry::setSelStart(MyActiveControl, static_cast<int>(fev::textOf(MyActiveControl).size()));
}

void FieldEventHandler::MedDateKeyDown(QObject* MyActiveControl, qint16& KeyCode) {
    if (KeyCode != vbkeys::vbKeyEscape) return;
    if (fev::textOf(MyActiveControl) != m_oldVal.toString()) entry::setFieldText(MyActiveControl, m_oldVal.toString());
}

void FieldEventHandler::MedDateLostFocus(QObject* MyDateBox) {
    try {
        QWidget* form = formOfBox(MyDateBox);
        // A form without a calendar button keeps no mouse flag for it and
        // has no button help to show.
        auto* button = qobject_cast<QWidget*>(MyDateBox);
        if (button && !fev::formFlag(form, u"cmdGetDateMouseDown")) button->setVisible(false);
        if (!m_policy.formMenus) return;
        setFormMenus(form, false, false);
        if (!button) return;
        try {
            writeStatus(fev::extenderToolTip(MyDateBox));
        } catch (...) {
            // The help of the calendar button is a courtesy.
        }
    } catch (...) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("MedDateLF")) +
                            fev::failureTail(currentVbFailure(), 0));
    }
}

}  // namespace brindle::ledra

#include "moc_FieldEventHandler.cpp"
