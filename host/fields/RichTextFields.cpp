// Shared handlers of rich-text boxes: the additional-terms box (line and
// character limits, its font after a paste, Esc), the pre-printed text boxes
// (Up arrow to the tab strip), the program's own clipboard and the Bold and
// Underline menu items.
#include "host/hub/FormSubs.h"
#include "host/data/Formats.h"
#include "host/fields/FieldAccess.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QAction>
#include <QWidget>

namespace brindle {
namespace {

// A Parse14 result above TermsMaxLines counts as too many lines. That limit serves
// AddlTermChangeEvent; MyRtfAdditionalTermsChange shares the width but takes its line limit from
// the caller.
constexpr int TermsLineWidth = 130;
constexpr qint16 TermsMaxLines = 19;
constexpr double DefaultTermsFontSize = 8;

QString maxLinesText() {
    return QStringLiteral("You have already used the maximum number of lines (including soft returns) allowed in "
                          "for this field in the form.");
}

// Raises error 91 instead of returning null, so the handlers need no check of their own and end in
// their catch blocks.
QObject* activeBox(QWidget* form) {
    QWidget* box = vbctl::activeControl(form);
    if (!box) raiseVb(91);
    return box;
}

QString textOf(QObject* box) { return getRequired(box, u"Text").toString(); }
qint32 selStartOf(QObject* box) { return getRequired(box, u"SelStart").toInt(); }
// The change handlers pass the caret less one, which is -1 when it stood at 0; the clamp makes
// that 0.
void setSelStart(QObject* box, qint32 at) { letRequired(box, u"SelStart", qMax(0, at)); }

// The last text the box accepted; each box keeps its own.
QString acceptedText(QObject* box, QWidget* form) {
    // A box without this property gives an invalid QVariant, and the form's ChangedVal is used
    // instead, or an empty string if that can't be read.
    const QVariant own = box->property("AcceptedText");
    if (own.isValid()) return own.toString();
    const CallResult r = getByName(form, u"ChangedVal");
    return r.done() ? r.value.toString() : QString();
}

// The whole text in the box's own font at the remembered size (8 without one).
void resetTermsFont(FormSubs& hub, QObject* box) {
    const qint32 length = textOf(box).size();
    letRequired(box, u"SelStart", 0);
    letRequired(box, u"SelLength", length);
    letRequired(box, u"SelFontName", getRequired(box, u"FontName"));
    // The size must reach the whole text as the font name did, so the full range is selected
    // afresh. Callers put the caret back afterwards.
    letRequired(box, u"SelStart", 0);
    letRequired(box, u"SelLength", length);
    const double remembered = hub.MyRtfAdditionalTermsFontSize().toDouble();
    letRequired(box, u"SelFontSize", remembered > 0 ? remembered : DefaultTermsFontSize);
}

// Keys that still work in a full box: they add no character.
bool addsNoCharacter(qint16 keyAscii) {
    // Ctrl+V (22) and Enter (13) fall to the default, so a full box refuses them unless text is
    // selected.
    switch (keyAscii) {
    case 1:    // Ctrl+A
    case 3:    // Ctrl+C
    case 8:    // Backspace
    case 24:   // Ctrl+X
    case 25:   // Ctrl+Y
    case 26:   // Ctrl+Z
    case 27:   // Esc
        return true;
    default:
        return false;
    }
}

void tailedError(const QString& text, const VbError& e) {
    MsgBox(text + QStringLiteral("\r\nError: ") + e.description() + QStringLiteral(" Error Number: ") +
               QString::number(e.number()),
           vbExclamation, QStringLiteral("Error"));
}

// Copies the menu item's check mark to the active box without toggling it, so the item must
// already show the wanted state. A missing main form or item raises 438, which RtfSelBold and
// RtfSelUnd pass on to their caller.
void applyMenuState(FormSubs& hub, QWidget* form, const QString& menuName, const char16_t* property) {
    QWidget* active = vbctl::activeControl(form);
    if (!active || vbctl::controlTypeName(active) != QLatin1String("RichTextBox")) return;
    QWidget* menuWindow = hub.fMainForm();
    QObject* item = menuWindow ? menuWindow->findChild<QObject*>(menuName) : nullptr;
    if (!item) raiseVb(438, menuName);
    bool checked = false;
    if (auto* a = qobject_cast<QAction*>(item)) checked = a->isChecked();
    else checked = getRequired(item, u"Checked").toBool();
    letRequired(active, property, checked);
}

}  // namespace

void FormSubs::AddlTermChangeEvent(QWidget* MyForm) {
    try {
        QObject* box = activeBox(MyForm);
        // Read before the text is put back, since that write may move the caret. A character typed
        // at 40 leaves SelStart at 41, and the caret returns to 40.
        const qint32 caret = selStartOf(box) - 1;
        MyChangeEvent(MyForm, false, false);
        if (Parse14(textOf(box), TermsLineWidth) > TermsMaxLines) {
            letRequired(box, u"Text", acceptedText(box, MyForm));
            MsgBox(maxLinesText(), vbExclamation, QStringLiteral("Maximum Limit Exceeded"));
            setSelStart(box, caret);
        }
        // Runs after a refused edit too, when the box holds the restored text. On a box that
        // doesn't declare the property, setProperty adds it as a dynamic one, which acceptedText
        // then finds.
        box->setProperty("AcceptedText", textOf(box));
    } catch (const VbError&) {
        MsgBox(QStringLiteral("There was an error in loading Additional Terms. Try editing that field to provide a "
                              "correct value."));
    }
}

// An edit within Lines is recorded in the form's ChangedVal and the box's AcceptedText; one beyond
// it is undone from ChangedVal. Until FormActivated is true, changes are neither checked nor
// recorded.
void FormSubs::MyRtfAdditionalTermsChange(QWidget* MyForm, QObject* MyControl, qint16 Lines) {
    if (m_rtfChangeGuard) return;
    try {
        if (!getRequired(MyForm, u"FormActivated").toBool()) return;
        const qint32 caret = selStartOf(MyControl) - 1;
        MyChangeEvent(MyForm, false, false);
        if (Parse14(textOf(MyControl), TermsLineWidth) > Lines) {
            // Writing the text can raise Change and so re-enter this method; the guard makes that
            // inner call return at once.
            m_rtfChangeGuard = true;
            letRequired(MyControl, u"Text", getRequired(MyForm, u"ChangedVal"));
            resetTermsFont(*this, MyControl);
            setSelStart(MyControl, caret);
            m_rtfChangeGuard = false;
            MsgBox(maxLinesText(), vbExclamation, QStringLiteral("Maximum Limit Exceeded"));
        } else {
            letRequired(MyForm, u"ChangedVal", textOf(MyControl));
            MyControl->setProperty("AcceptedText", textOf(MyControl));
            entry::writeStatusLine(QString());
        }
    } catch (const VbError& e) {
        // A failed write can leave the guard up. It comes down before the message, because while
        // it is up every change is ignored.
        m_rtfChangeGuard = false;
        tailedError(QStringLiteral("There was an error in changing Additional Terms. Try editing that field to "
                                   "provide a correct value."),
                    e);
    }
    m_rtfChangeGuard = false;
}

void FormSubs::MyRtfAdditionalTermsKeyPress(QWidget* MyForm, qint16& KeyAscii) {
    try {
        QObject* box = activeBox(MyForm);
        const qint32 caret = selStartOf(box);
        if (KeyAscii == 22) {
            resetTermsFont(*this, box);
            setSelStart(box, caret);
        }
        // The Tag is the box's own property, set when the form is built.
        const double capacity = formats::LeadingNumber(entry::tagText(box));
        // The length counts a CR LF as two: with a Tag of 500, 498 letters and one line break fill
        // the box, and the next letter is dropped. With a selection the key passes, since it
        // replaces text.
        if (textOf(box).size() >= capacity && getRequired(box, u"SelLength").toInt() == 0 &&
            !addsNoCharacter(KeyAscii)) {
            ui().beep();
            KeyAscii = 0;
            entry::writeStatusLine(QStringLiteral("The maximum no. of characters for this box has been reached. "
                                                  "Delete characters before entering new ones."));
        }
    } catch (const VbError& e) {
        tailedError(entry::fieldErrorText(QStringLiteral("RtfKeyPress")), e);
    }
}

void FormSubs::MyRtfAdditionalTermsKeyDown(QWidget* MyForm, qint16& KeyCode, qint16& Shift) {
    Q_UNUSED(Shift);
    try {
        QObject* box = activeBox(MyForm);
        // Recorded at each key down, whatever the key, so that resetTermsFont can later give the
        // text the size used at the caret.
        setMyRtfAdditionalTermsFontSize(getRequired(box, u"SelFontSize"));
        // The value at focus; the sentinel means none was recorded.
        if (KeyCode == vbkeys::vbKeyEscape && OldVal() != OldValRandomString() && textOf(box) != OldVal())
            letRequired(box, u"Text", OldVal());
    } catch (const VbError& e) {
        tailedError(entry::fieldErrorText(QStringLiteral("RtfKeyDown")), e);
    }
}

// The Up key leaves the box from whatever line the caret is on. A form without a control of this
// name is left alone.
void FormSubs::MyRtfFormKeyDown(QWidget* MyForm, qint16 KeyCode, qint16 Shift) {
    Q_UNUSED(Shift);
    if (MyBackDoor()) return;
    try {
        if (KeyCode != vbkeys::vbKeyUp) return;
        for (QWidget* c : vbctl::formControls(MyForm)) {
            if (c->objectName().compare(QLatin1String("tbsOptions"), Qt::CaseInsensitive) == 0) {
                c->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    } catch (const VbError& e) {
        tailedError(QStringLiteral("There was an error in RtfForm KeyDown."), e);
    }
}

void FormSubs::MyRtfMouseUp(qint16 MyButton, const QString& MyRtfSelText) { CopyToQuillonClipBoard(MyButton, MyRtfSelText); }

void FormSubs::CopyToQuillonClipBoard(qint16 MyButton, const QString& MyRtfSelText) {
    if (MyRtfSelText.isEmpty() || MyButton != vbkeys::RightButton) return;
    if (MsgBox(QStringLiteral("Copy selected text to Quillon clipboard?"), vbYesNo | vbInformation,
               QStringLiteral("Quillon Clipboard")) != vbYes)
        return;
    // Paragraph breaks stay, the wrapped lines of a paragraph join.
    const QString marker = QStringLiteral("^^XXXXXXX^^");
    // Double breaks are hidden behind the marker first, or the single-break step would turn them
    // into spaces too. "a CRLF b CRLF CRLF c" becomes "a b", a double break, then "c"; of three
    // breaks in a row, the third becomes a space.
    QString text = MyRtfSelText;
    text.replace(QStringLiteral("\r\n\r\n"), marker);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(marker, QStringLiteral("\r\n\r\n"));
    setQuillonClipBoard(text);
}

// MainForm goes unused here and in RtfSelUnd: applyMenuState takes the menu's window from the hub,
// and MyForm serves to find the active box.
void FormSubs::RtfSelBold(QWidget* MainForm, QWidget* MyForm) {
    Q_UNUSED(MainForm);
    applyMenuState(*this, MyForm, QStringLiteral("mnuBold"), u"SelBold");
}

void FormSubs::RtfSelUnd(QWidget* MainForm, QWidget* MyForm) {
    Q_UNUSED(MainForm);
    applyMenuState(*this, MyForm, QStringLiteral("mnuUnderline"), u"SelUnderline");
}

}  // namespace brindle
