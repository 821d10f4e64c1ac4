/*
 * Gives the entry code one way to read and change a form field, whatever control stands behind it.
 * The accessors try Qt's own classes first and fall back on members read or set by name, so that a
 * control of another kind can still answer. Caret positions in multi-line boxes pass through
 * toOuter and toBox, which keep them in step with CR LF text. Field messages go through
 * sayFieldMessage, which looks for a status line near the control before it hands the text to
 * writeStatusLine. valueToStore settles an unfinished entry before its value is read.
 */
#include "host/fields/FieldAccess.h"

#include "host/hub/FormSubs.h"
#include "platform/controls/AcceptedEntry.h"
#include "platform/controls/CodePageGuard.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QStatusBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace brindle::entry {
namespace {

// The line edit that holds the caret: the field itself, or the one inside an editable combo box. A
// combo box that only drops down a list has none, so nullptr comes back and the callers go on to
// their other cases.
QLineEdit* lineEditOf(QObject* field) {
    if (auto* e = qobject_cast<QLineEdit*>(field)) return e;
    if (auto* c = qobject_cast<QComboBox*>(field)) return c->lineEdit();
    return nullptr;
}

// Multi-line boxes count a line break as the two characters CR LF, as the
// field's text reads; these convert between the two counts.
int toOuter(const QString& boxText, int boxPos) {
    // In "ab\ncd" box position 3 has one break before it, so it becomes outer position 4.
    return boxPos + static_cast<int>(boxText.left(boxPos).count(QLatin1Char('\n')));
}
// The inverse of toOuter. A position between the CR and the LF moves to just after the break: in
// "ab\ncd" outer 3 and outer 4 both give box position 3. A position past the end gives the length
// of the text, so the cursor is not sent outside the document.
int toBox(const QString& boxText, int outerPos) {
    int outer = 0;
    for (int i = 0; i < boxText.size(); ++i) {
        if (outer >= outerPos) return i;
        outer += boxText.at(i) == QLatin1Char('\n') ? 2 : 1;
    }
    return static_cast<int>(boxText.size());
}

// A template because QPlainTextEdit and QTextEdit offer the same cursor calls but share no base
// class that declares them.
template <class Edit>
void cursorSelection(Edit* e, int& start, int& length) {
    const QTextCursor c = e->textCursor();
    const QString t = e->toPlainText();
    const int a = toOuter(t, c.selectionStart());
    const int b = toOuter(t, c.selectionEnd());
    start = a;
    // Subtracting the converted ends counts the breaks inside the selection as two: all of
    // "ab\ncd" gives 6, not 5.
    length = b - a;
}

template <class Edit>
void setCursorSelection(Edit* e, int start, int length) {
    const QString t = e->toPlainText();
    QTextCursor c = e->textCursor();
    c.setPosition(toBox(t, start));
    // The first setPosition drops the old selection and sets the anchor, and KeepAnchor then
    // stretches from there to the end. Both ends are converted from outer positions, since a
    // length alone cannot be converted without knowing which breaks it spans.
    c.setPosition(toBox(t, start + length), QTextCursor::KeepAnchor);
    e->setTextCursor(c);
}

// fieldText raises NoSuchMember for these two kinds. FormSubs::MyValidate relies on that error to
// leave such a field without validating it.
bool hasNoText(const QObject* field) {
    const QString type = vbctl::controlTypeName(field);
    return type == QLatin1String("CheckBox") || type == QLatin1String("OptionButton");
}

}  // namespace

QString fieldText(QObject* field) {
    if (!field) raiseVb(vberr::ObjectRequired);
    if (hasNoText(field)) raiseVb(vberr::NoSuchMember);
    // Any widget is read through the controls' layer; only an object that is no widget is asked
    // for its Text member by name.
    if (auto* w = qobject_cast<QWidget*>(field)) return vbctl::valueText(w);
    return getRequired(field, u"Text").toString();
}

void setFieldText(QObject* field, const QString& text) {
    if (!field) raiseVb(vberr::ObjectRequired);
    if (auto* w = qobject_cast<QWidget*>(field)) return vbctl::setText(w, text);
    letRequired(field, u"Text", text);
}

int selStart(QObject* field) {
    // With a selection the caret may stand at either end of it, so the selection's own start is
    // given. After dragging from 2 to 5 the caret is at 5 but the answer is 2.
    if (auto* e = lineEditOf(field)) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    int start = 0, length = 0;
    // The comma expression fills both numbers first and then returns the one asked for.
    if (auto* e = qobject_cast<QPlainTextEdit*>(field)) return cursorSelection(e, start, length), start;
    if (auto* e = qobject_cast<QTextEdit*>(field)) return cursorSelection(e, start, length), start;
    return getRequired(field, u"SelStart").toInt();
}

int selLength(QObject* field) {
    if (auto* e = lineEditOf(field)) return e->hasSelectedText() ? e->selectionLength() : 0;
    int start = 0, length = 0;
    if (auto* e = qobject_cast<QPlainTextEdit*>(field)) return cursorSelection(e, start, length), length;
    if (auto* e = qobject_cast<QTextEdit*>(field)) return cursorSelection(e, start, length), length;
    // lineEditOf has already dealt with an editable combo box, so this is a plain list, which has
    // no text selection.
    if (qobject_cast<QComboBox*>(field)) return 0;
    return getRequired(field, u"SelLength").toInt();
}

void setSelStart(QObject* field, int start) {
    // VB: setting SelStart puts the caret there and clears the selection.
    if (auto* e = lineEditOf(field)) return e->setCursorPosition(std::max(0, start));
    // A negative start is raised to 0. The length of 0 puts both ends of the cursor at the same
    // place, which clears the selection.
    if (auto* e = qobject_cast<QPlainTextEdit*>(field)) return setCursorSelection(e, std::max(0, start), 0);
    if (auto* e = qobject_cast<QTextEdit*>(field)) return setCursorSelection(e, std::max(0, start), 0);
    if (qobject_cast<QComboBox*>(field)) return;
    letRequired(field, u"SelStart", start);
}

void setSelLength(QObject* field, int length) {
    // The selection grows from wherever the field now starts, so a caller that wants another start
    // must call setSelStart first.
    const int start = selStart(field);
    if (auto* e = lineEditOf(field)) return e->setSelection(start, length);
    if (auto* e = qobject_cast<QPlainTextEdit*>(field)) return setCursorSelection(e, start, length);
    if (auto* e = qobject_cast<QTextEdit*>(field)) return setCursorSelection(e, start, length);
    if (qobject_cast<QComboBox*>(field)) return;
    letRequired(field, u"SelLength", length);
}

// The length comes from fieldText, where a break counts as two characters, which is the count
// setSelLength expects. The start has to be set before the length, because setSelLength reads it
// back.
void selectAll(QObject* field) {
    const int n = static_cast<int>(fieldText(field).size());
    setSelStart(field, 0);
    setSelLength(field, n);
}

QString tagText(const QObject* field) {
    if (!field) return {};
    const QVariant tag = field->property("Tag");
    return tag.isValid() ? tag.toString() : QString();
}

QString maxLengthText(QObject* field) {
    // Only a missing member reads as no limit text. Any other failure of the call is thrown on, so
    // that it is not mistaken for a field without a MaxLength.
    const CallResult r = getByName(field, u"MaxLength");
    if (r.done()) return r.value.toString();
    if (r.noSuchMember()) return {};
    throw r.error();
}

namespace {
double sizeTwips(QObject* field, const char16_t* name, bool horizontal) {
    // Qt's own "width"/"height" are pixels: a widget gives its size in
    // twips at its logical resolution unless it declares Width/Height.
    auto* w = qobject_cast<QWidget*>(field);
    if (w) {
        const double dpi = horizontal ? w->logicalDpiX() : w->logicalDpiY();
        const int px = horizontal ? w->width() : w->height();
        // A Width or Height the control declares is taken as twips already and returned without
        // conversion.
        const QVariant own = field->property(horizontal ? "Width" : "Height");
        if (own.isValid()) return own.toDouble();
        // An inch is 1440 twips, so 120 pixels at 120 dots an inch give 1440. A resolution of 0 or
        // less counts as 96, which avoids a division by zero.
        return px * 1440.0 / (dpi > 0 ? dpi : 96.0);
    }
    const CallResult r = getByName(field, name);
    if (r.done()) return r.value.toDouble();
    throw r.error();
}
}  // namespace

double widthTwips(QObject* field) { return sizeTwips(field, u"Width", true); }
double heightTwips(QObject* field) { return sizeTwips(field, u"Height", false); }

// Climbs from the field's parent towards the form and stops at the first widget with a name of its
// own. Unnamed widgets and those named "qt_...", which Qt puts in for its own use, such as a
// scroll area's viewport, are passed over.
QWidget* containerOf(QObject* field) {
    auto* w = qobject_cast<QWidget*>(field);
    if (!w) return nullptr;
    QWidget* form = vbctl::controlForm(w);
    for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        const QString n = p->objectName();
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_"))) return p;
    }
    return nullptr;
}

QWidget* formOf(QObject* field) { return vbctl::controlForm(field); }

namespace {

// SimpleText of a status-bar control, else its Caption.
void writeStatusBar(QObject* bar, const QString& text) {
    // Both sides are compared in capitals, so the type name matches in any mixture of cases.
    if (vbctl::controlTypeName(bar).toUpper() == QLatin1String("STATUSBAR"))
        letByName(bar, u"SimpleText", text);
    else
        letByName(bar, u"Caption", text);
}

}  // namespace

void writeStatusLine(const QString& text) {
    try {
        QWidget* main = MyFormSubs().fMainForm();
        if (!main) return;
        QObject* bar = nullptr;
        // The form's own member is asked first; the search by object name serves when that member
        // is missing or gives no object.
        const CallResult member = getByName(main, u"sbStatusBar");
        if (member.done()) bar = objectOf(member.value);
        if (!bar) bar = main->findChild<QWidget*>(QStringLiteral("sbStatusBar"));
        if (!bar) return;
        writeStatusBar(bar, text);
    } catch (...) {
        // The status line is a courtesy; a missing one changes nothing.
    }
}

QString refusedCharacterMessage(const QString& character, bool pasted) {
    if (pasted)
        return QStringLiteral("Characters such as \"%1\" cannot be saved in your file and were left out of what was "
                              "pasted.")
            .arg(character);
    return QStringLiteral("The character \"%1\" cannot be saved in your file and was not entered.").arg(character);
}

QString takesOnlyMessage(const QString& character, const QString& takes) {
    // The two-argument arg fills both places in one pass, so nothing in the refused character can
    // be taken for a place marker. The sentence has no full stop here: the words in `takes` bring
    // it, as in amountOnlyMessage.
    return QStringLiteral("The character \"%1\" was not entered: this box takes %2").arg(character, takes);
}

QString amountOnlyMessage(const QString& character) {
    return takesOnlyMessage(character, QStringLiteral("an amount, the digits 0 to 9 and one decimal point."));
}

// Registered below as the controls' refusal notice, so its parameters must stay as
// setRefusalNotice takes them.
void sayCharacterRefused(QWidget* control, const QString& character, bool pasted) {
    sayFieldMessage(control, refusedCharacterMessage(character, pasted));
}

// Tries the dialog's own status bar, then a strip on the way up from the control, then the main
// window. The first that is visible takes the message and ends the search. An exception on the way
// also ends in the main window's line, so the message is still attempted.
void sayFieldMessage(QWidget* control, const QString& text) {
    try {
        QWidget* window = control ? control->window() : nullptr;
        // A dialog with a status line of its own (the names dialog) says it
        // there, in front of the user.
        if (window && window != MyFormSubs().fMainForm()) {
            for (QStatusBar* bar : window->findChildren<QStatusBar*>(QStringLiteral("sbStatusBar"))) {
                // A hidden bar would swallow the message, so the search goes on to the next one.
                if (!bar->isVisible()) continue;
                // A bar that declares SimpleText is written through that property; a plain
                // QStatusBar shows the text as its message.
                if (bar->property("SimpleText").isValid())
                    bar->setProperty("SimpleText", text);
                else
                    bar->showMessage(text);
                return;
            }
        }
        // The statement's forms and dialogs show their field messages in
        // their own status strip while it is on screen.
        for (QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            // Only direct children are searched at each level, so a strip belonging to some other
            // panel further down is not picked. The climb includes the window itself and stops
            // there.
            auto* strip = w->findChild<QWidget*>(QStringLiteral("elStatus"), Qt::FindDirectChildrenOnly);
            if (!strip || !strip->isVisible()) continue;
            letByName(strip, u"Caption", text);
            return;
        }
    } catch (...) {
        // As below: the main window's status line serves.
    }
    writeStatusLine(text);
}

namespace {
// A character refused where it was typed is a field message like any
// other, in the status line; in place as soon as the fields' layer loads.
const bool g_refusalNoticeSet = (vbctl::setRefusalNotice(&sayCharacterRefused), true);
}  // namespace

// The tag tells which handler failed, for example "Gf" from MyGotFocus or "LF" from MyLostFocus.
QString fieldErrorText(const QString& tag) {
    return QStringLiteral("The program has detected a possible error in the field you were editing [") + tag +
           QStringLiteral("]. Please try again. If the problem persists, please reinstall this program.");
}

void showErrorBox(const QString& text) { MsgBox(text, vbExclamation, QStringLiteral("Error")); }

// Works from the best source to the poorest: a label tied to the field, a label to its left in the
// grid, the accessible name, a tip, and last the control name split into words. The index is added
// only in that last case.
QString fieldCaption(QWidget* field, const QString& controlName, const QString& index) {
    // A label's words without its access key and closing colon.
    const auto captionOf = [](const QLabel* label) {
        // "&Name:" becomes "Name". One closing colon is cut, and only when it is the last
        // character after trimming.
        QString caption = label->text().remove(QLatin1Char('&')).trimmed();
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        return caption;
    };
    if (field) {
        for (QLabel* label : field->window()->findChildren<QLabel*>()) {
            QWidget* buddy = label->buddy();
            // The buddy may also be a widget inside the field, as when a label points at the inner
            // edit of a composite control.
            if (!buddy || (buddy != field && !field->isAncestorOf(buddy))) continue;
            if (const QString caption = captionOf(label); !caption.isEmpty()) return caption;
        }
        // A label before it in its row of a grid, where the window lays its
        // boxes out beside their captions.
        QWidget* holder = field->parentWidget();
        // The field must be an item of its parent's grid itself; in a nested layout indexOf gives
        // -1 and this step is skipped.
        if (auto* grid = holder ? qobject_cast<QGridLayout*>(holder->layout()) : nullptr; grid && grid->indexOf(field) >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
            // Goes leftwards from the field, so the nearest label with words wins. Empty cells and
            // other boxes between them are passed over.
            for (int c = column - 1; c >= 0; --c) {
                QLayoutItem* item = grid->itemAtPosition(row, c);
                auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
                if (!label) continue;
                if (const QString caption = captionOf(label); !caption.isEmpty()) return caption;
            }
        }
        if (!field->accessibleName().isEmpty()) return field->accessibleName();
        // Its own tip, else the one its window gave it (the words of its
        // line on a statement page).
        for (const QString& tip : {toolTipText(field).trimmed(), field->toolTip().trimmed()})
            if (!tip.isEmpty()) return tip;
    }
    // The words of the control's name.
    QString name = controlName;
    // The leading small letters are the kind prefix: "txtNewLoanRate" goes on as "NewLoanRate". A
    // name wholly in small letters is kept whole, since cutting it would leave nothing.
    qsizetype prefix = 0;
    while (prefix < name.size() && name.at(prefix).isLower()) ++prefix;
    if (prefix < name.size()) name = name.mid(prefix);
    // The marker is cut only before another capital, so a name such as "COMbined" stays whole.
    if (name.startsWith(QLatin1String("COM")) && name.size() > 3 && name.at(3).isUpper()) name = name.mid(3);
    QString words;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (i > 0 && !words.endsWith(QLatin1Char(' '))) {
            const QChar before = name.at(i - 1);
            const bool nextLower = i + 1 < name.size() && name.at(i + 1).isLower();
            // A word starts at a capital after a small letter or digit, at the last capital of a
            // run when a small letter follows, and at a digit after a letter. "Loan2Amount" gives
            // "Loan 2 Amount" and "PMMAmount" gives "PMM Amount".
            if ((c.isUpper() && (before.isLower() || before.isDigit() || (before.isUpper() && nextLower))) ||
                (c.isDigit() && before.isLetter()))
                words += QLatin1Char(' ');
        }
        words += c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    }
    words = words.simplified();
    if (!index.isEmpty()) words += QStringLiteral(" (%1)").arg(index);
    return words;
}

// A ToolTipText the control declares decides even when it is empty, so Qt's tip is not reached
// then; fieldCaption therefore tries that one itself. The field must not be nullptr.
QString toolTipText(QObject* field) {
    const QVariant own = field->property("ToolTipText");
    if (own.isValid()) return own.toString();
    const CallResult r = getByName(field, u"ToolTips");
    if (r.done()) return r.value.toString();
    if (auto* w = qobject_cast<QWidget*>(field)) return w->toolTip();
    return {};
}

QString valueToStore(QWidget* form, QWidget* field) {
    if (vbctl::holdsDraft(field)) {
        // Taken before the handler runs, so that the comparison below can tell whether the handler
        // changed the box.
        const QString draft = vbctl::valueText(field);
        if (vbctl::runValidateHandler(form, field)) {
            // The rule said why and put back what the box held; where it
            // did not, the box's own held text comes back.
            const std::optional<QString> held = vbctl::heldEntry(field);
            // The held text is set only while the refused draft still stands there; a text the
            // handler has put in is left alone.
            if (held && vbctl::valueText(field) == draft) vbctl::setValueText(field, *held);
        } else {
            // Passed by its rule (formatted), or a box without one.
            vbctl::acceptEntry(field);
        }
    }
    // Read again after the rule has run, because the rule may have formatted the entry or put back
    // an earlier one.
    return vbctl::valueText(field);
}

}  // namespace brindle::entry
