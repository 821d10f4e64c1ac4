#include "platform/controls/CodePageGuard.h"

#include "platform/controls/DragEnd.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"

#include <QAction>
#include <QHash>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <utility>

namespace brindle::vbctl {
namespace {

// The text without the characters the code page lacks.
QString withoutForeign(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80 || cp1252::toByte(c) >= 0) {
            kept += c;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    }
    return kept;
}

bool holdsForeign(const QString& text) { return !cp1252::firstForeign(text).isEmpty(); }

// The windows of Qt's own that take names of files, printers, fonts and the
// like: what is typed there goes to no transaction, so they are left alone.
bool standardDialog(const QWidget* window) {
    static const char* const kinds[] = {"QFileDialog", "QInputDialog", "QColorDialog", "QFontDialog",
                                        "QAbstractPrintDialog", "QPageSetupDialog", "QMessageBox"};
    for (const char* kind : kinds)
        if (window->inherits(kind)) return true;
    return false;
}

// The control an edit box belongs to: the text-box control or the combo box
// around it, else the box itself.
QWidget* controlOfBox(QWidget* box) {
    QWidget* parent = box->parentWidget();
    if (!parent) return box;
    if (qobject_cast<QComboBox*>(parent)) return parent;
    const QString type = controlTypeName(parent);
    return type == QLatin1String("ztText") || type == QLatin1String("ztTextRight") ? parent : box;
}

// The edit box an event on `watched` would insert into: the box itself, the
// box of a viewport (the area boxes receive the mouse, drops and menus
// there), or the edit line of an editable combo box (which hands its keys
// and menu on to that line itself). nullptr for anything else.
QWidget* editBoxOf(QObject* watched) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return w;
    QWidget* parent = w->parentWidget();
    if (auto* area = qobject_cast<QTextEdit*>(parent); area && area->viewport() == w) return area;
    if (auto* area = qobject_cast<QPlainTextEdit*>(parent); area && area->viewport() == w) return area;
    return nullptr;
}

bool readOnly(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->isReadOnly();
    if (auto* area = qobject_cast<const QTextEdit*>(box)) return area->isReadOnly();
    if (auto* area = qobject_cast<const QPlainTextEdit*>(box)) return area->isReadOnly();
    return true;
}

// The box that can take text now, of any window of the program's own;
// nullptr otherwise.
QWidget* guardedBox(QObject* watched) {
    QWidget* box = editBoxOf(watched);
    if (!box || readOnly(box) || standardDialog(box->window())) return nullptr;
    // A box with a validator of its own (a name that must hold neither the
    // code page's outsiders nor a store's markers) decides for itself.
    if (auto* line = qobject_cast<QLineEdit*>(box); line && line->validator()) return nullptr;
    return box;
}

RefusalNotice& refusalNotice() {
    static RefusalNotice notice;
    return notice;
}

// The beep, and the word the program gives of characters left out.
void refuse(QWidget* box, const QString& foreign, bool pasted) {
    FieldRouter::beep();
    if (!foreign.isEmpty() && refusalNotice()) refusalNotice()(controlOfBox(box), foreign, pasted);
}

// The insertion rules of the forms that set one.
QHash<QObject*, InsertionRule>& rules() {
    static QHash<QObject*, InsertionRule> map;
    return map;
}

// The kinds of control a form's insertion rule serves: the field controls
// whose entries the form's own rules know.
bool ruledKind(const QWidget* control) {
    const QString type = controlTypeName(control);
    return type == QLatin1String("ztText") || type == QLatin1String("ztTextRight") ||
           type == QLatin1String("RichTextBox") || type == QLatin1String("ComboBox");
}

// The rules of single boxes, by their control.
QHash<QObject*, InsertionRule>& boxRules() {
    static QHash<QObject*, InsertionRule> map;
    return map;
}

// The rule of the box itself, else that of its form; nullptr when neither
// has one.
const InsertionRule* ruleFor(QWidget* box) {
    if (rules().isEmpty() && boxRules().isEmpty()) return nullptr;
    QWidget* control = controlOfBox(box);
    if (const auto own = boxRules().constFind(control); own != boxRules().cend()) return &own.value();
    if (!ruledKind(control)) return nullptr;
    QWidget* form = controlForm(control);
    const auto it = rules().constFind(form);
    return it == rules().cend() ? nullptr : &it.value();
}

// The box's selection: first position and length.
void selectionOf(QWidget* box, int& start, int& length) {
    start = length = 0;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        length = line->hasSelectedText() ? static_cast<int>(line->selectedText().size()) : 0;
        return;
    }
    QTextCursor c;
    if (auto* area = qobject_cast<QTextEdit*>(box))
        c = area->textCursor();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        c = plain->textCursor();
    else
        return;
    start = c.selectionStart();
    length = c.selectionEnd() - c.selectionStart();
}

// What of `kept` goes in at start (replacing `replaced` characters) when
// the box's form has a rule; `refused` is raised when the rule left any out.
QString byRule(QWidget* box, const QString& kept, int start, int replaced, bool& refused) {
    const InsertionRule* rule = ruleFor(box);
    if (!rule) return kept;
    const InsertionVerdict verdict = (*rule)({controlOfBox(box), kept, start, replaced});
    if (verdict.refused) refused = true;
    return verdict.text;
}

// Inserts at the caret (over the selection) as the box's own paste does.
void insertText(QWidget* box, const QString& text) {
    if (text.isEmpty()) return;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->insert(text);
    else if (auto* area = qobject_cast<QTextEdit*>(box))
        area->insertPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->insertPlainText(text);
}

QString textOfBox(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* area = qobject_cast<const QTextEdit*>(box)) return area->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    return {};
}

// Undo (or Redo) of the box: False when it has no such step.
bool stepBox(QWidget* box, bool undo) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (!(undo ? line->isUndoAvailable() : line->isRedoAvailable())) return false;
        undo ? line->undo() : line->redo();
        return true;
    }
    QTextDocument* document = nullptr;
    if (auto* area = qobject_cast<QTextEdit*>(box))
        document = area->document();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        document = plain->document();
    if (!document || !(undo ? document->isUndoAvailable() : document->isRedoAvailable())) return false;
    undo ? document->undo() : document->redo();
    return true;
}

// Undo or Redo of a box under a rule, as the rule lets it in: the step is
// taken to learn the text it leaves and taken back, and the rule is asked
// of that text put in place of the whole text; the step is taken again when
// the rule takes it, else the box stays as it was and beeps. A step that
// empties the box is taken as it is.
void stepAsRuled(QWidget* box, bool undo) {
    QPointer<QWidget> target(box);
    const QString before = textOfBox(box);
    if (!stepBox(box, undo)) return;
    const QString after = textOfBox(box);
    // An emptied box is what the keys make of any box.
    if (after == before || after.isEmpty() || !target) return;
    stepBox(box, !undo);
    if (!target) return;
    bool refused = false;
    QString kept = byRule(box, after, 0, static_cast<int>(before.size()), refused);
    if (!target) return;
    // A rule answers the line breaks of a box of several lines as CR LF.
    kept.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (refused || kept != after) {
        FieldRouter::beep();
        return;
    }
    stepBox(box, undo);
}

// Pastes the clipboard's text without its foreign characters and as the
// form's rule lets it in, with the beep when anything was left out.
void pasteKept(QWidget* box, QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString foreign = cp1252::firstForeign(text);
    bool refused = !foreign.isEmpty();
    int start = 0;
    int length = 0;
    selectionOf(box, start, length);
    const QString kept = byRule(box, withoutForeign(text), start, length, refused);
    QPointer<QWidget> target(box);
    insertText(box, kept);
    // After the insertion: the box's change handling may clear the status
    // line the notice writes to.
    if (refused && target) refuse(target, foreign, true);
}

bool clipboardHoldsForeign(QClipboard::Mode mode) { return holdsForeign(QGuiApplication::clipboard()->text(mode)); }

// An entry of a standard menu ("edit-paste", "&Paste"): Qt names it so in
// the menus of the area boxes; the line box's menu (Qt 6.4) is known by its
// caption, which is Qt's own, translated as Qt translates it.
QAction* standardEntry(const QMenu* menu, const char* name, const QString& caption) {
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String(name) || a->text() == caption ||
            a->text().startsWith(caption + QLatin1Char('\t')))
            return a;
    }
    return nullptr;
}

QAction* pasteEntry(const QMenu* menu) { return standardEntry(menu, "edit-paste", QLineEdit::tr("&Paste")); }

// The entry runs `run` on the box instead of what it ran.
void rewire(QAction* entry, QWidget* box, void (*run)(QWidget*)) {
    if (!entry) return;
    QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
    QPointer<QWidget> target(box);
    QObject::connect(entry, &QAction::triggered, box, [target, run] {
        if (target) run(target);
    });
}

// The box's own context menu with its Paste leaving out what the code page
// lacks, and its Undo and Redo asked of the box's rule when it has one.
// nullptr when the box has none.
QMenu* menuWithKeptPaste(QWidget* box) {
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        menu = line->createStandardContextMenu();
    else if (auto* area = qobject_cast<QTextEdit*>(box))
        menu = area->createStandardContextMenu();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        menu = plain->createStandardContextMenu();
    if (!menu) return nullptr;
    rewire(pasteEntry(menu), box, [](QWidget* target) { pasteKept(target, QClipboard::Clipboard); });
    if (ruleFor(box)) {
        rewire(standardEntry(menu, "edit-undo", QLineEdit::tr("&Undo")), box,
               [](QWidget* target) { stepAsRuled(target, true); });
        rewire(standardEntry(menu, "edit-redo", QLineEdit::tr("&Redo")), box,
               [](QWidget* target) { stepAsRuled(target, false); });
    }
    return menu;
}

class CodePageGuard : public QObject {
public:
    explicit CodePageGuard(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(watched, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            inputMethod(watched, static_cast<QInputMethodEvent*>(event));
            return false;
        case QEvent::ContextMenu:
            return contextMenu(watched, static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return drop(watched, static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease:
            return middleButtonPaste(watched, static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool keyPress(QObject* watched, QKeyEvent* event) {
        if (menuKeyWithText(watched, event)) return passedOnWithoutText(watched, event);
        if (event->matches(QKeySequence::Paste)) {
            QWidget* box = guardedBox(watched);
            if (!box || (!ruleFor(box) && !clipboardHoldsForeign(QClipboard::Clipboard))) return false;
            pasteKept(box, QClipboard::Clipboard);
            return true;
        }
        const bool undo = event->matches(QKeySequence::Undo);
        if (undo || event->matches(QKeySequence::Redo)) {
            QWidget* box = guardedBox(watched);
            if (!box || !ruleFor(box)) return false;
            stepAsRuled(box, undo);
            return true;
        }
        const QString foreign = cp1252::firstForeign(event->text());
        if (foreign.isEmpty()) return false;
        QWidget* box = guardedBox(watched);
        if (!box) return false;
        refuse(box, foreign, false);
        return true;
    }

    // Alt with a key is a menu key, never typing: Alt+K that no menu and no
    // shortcut took comes to the box with its letter, and a text box would
    // type it (a combo box that takes no typing would go to the entry of
    // that letter). AltGr is no Alt: its characters come with a modifier of
    // their own, or as Ctrl+Alt on some systems, and are typed.
    static bool menuKeyWithText(QObject* watched, const QKeyEvent* event) {
        const Qt::KeyboardModifiers mods = event->modifiers();
        if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier) || event->text().isEmpty()) return false;
        return editBoxOf(watched) || qobject_cast<QComboBox*>(watched);
    }

    // The key goes on without its text: the box and its form still see it
    // (KeyDown, Alt+arrows), and nothing is typed.
    static bool passedOnWithoutText(QObject* watched, QKeyEvent* event) {
        QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                       quint16(event->count()));
        QCoreApplication::sendEvent(watched, &bare);
        event->setAccepted(bare.isAccepted());
        return true;
    }

    static void inputMethod(QObject* watched, QInputMethodEvent* event) {
        const QString committed = event->commitString();
        const QString foreign = cp1252::firstForeign(committed);
        if (foreign.isEmpty()) return;
        QWidget* box = guardedBox(watched);
        if (!box) return;
        const QString kept = withoutForeign(committed);
        event->setCommitString(kept, event->replacementStart(), event->replacementLength());
        if (kept.isEmpty()) {
            refuse(box, foreign, false);
            return;
        }
        // The rest goes in once this event has passed; the word of what was
        // left out follows it, so the box's change handling does not clear it.
        FieldRouter::beep();
        QPointer<QWidget> target(box);
        QMetaObject::invokeMethod(
            qApp,
            [target, foreign] {
                if (target && refusalNotice()) refusalNotice()(controlOfBox(target), foreign, false);
            },
            Qt::QueuedConnection);
    }

    static bool contextMenu(QObject* watched, QContextMenuEvent* event) {
        // Only while the clipboard holds something to refuse, or the form
        // has its own rule: the box's own menu serves otherwise, with
        // whatever the form made of it.
        QWidget* box = guardedBox(watched);
        if (!box || (!ruleFor(box) && !clipboardHoldsForeign(QClipboard::Clipboard))) return false;
        auto* owner = qobject_cast<QWidget*>(watched);
        if (!owner || owner->contextMenuPolicy() != Qt::DefaultContextMenu ||
            box->contextMenuPolicy() == Qt::CustomContextMenu || box->contextMenuPolicy() == Qt::ActionsContextMenu)
            return false;
        QMenu* menu = menuWithKeptPaste(box);
        if (!menu) return false;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    bool drop(QObject* watched, QDropEvent* event) {
        const QMimeData* data = event->mimeData();
        if (m_dropping || !data || !data->hasText()) return false;
        QWidget* box = guardedBox(watched);
        if (!box) return false;
        const QString foreign = cp1252::firstForeign(data->text());
        bool refused = !foreign.isEmpty();
        const bool ruled = ruleFor(box) != nullptr;
        if (!refused && !ruled) return false;
        const int at = dropPosition(box, event->position().toPoint());
        const QString kept = byRule(box, withoutForeign(data->text()), at, 0, refused);
        if (kept.isEmpty()) {
            refuse(box, foreign, true);
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return true;
        }
        if (ruled && !entered(box) && event->source() != box) {
            enterThenInsert(box, kept, at, refused ? foreign : QString());
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return true;
        }
        // What the box takes whole, it takes its own way (a drag within the
        // box moves the text).
        if (!refused) return false;
        // The same drop with the text that can be kept.
        QMimeData keptData;
        keptData.setText(kept);
        QDropEvent keptDrop(event->position(), event->possibleActions(), &keptData, event->buttons(),
                            event->modifiers());
        QPointer<QWidget> target(box);
        m_dropping = true;
        QCoreApplication::sendEvent(watched, &keptDrop);
        m_dropping = false;
        event->setDropAction(keptDrop.dropAction());
        event->setAccepted(keptDrop.isAccepted());
        if (target) refuse(target, foreign, true);
        return true;
    }

    // A drop on a box under a rule that the keyboard is not in: once the
    // drop has ended, the box is entered as a click enters it (its form's
    // focus events run, and the box left may refuse to be left), and the
    // text goes in at the place of the drop only when the box has the focus.
    static void enterThenInsert(QWidget* box, const QString& text, int at, const QString& foreign) {
        QPointer<QWidget> target(box);
        QMetaObject::invokeMethod(
            box,
            [target, text, at, foreign] {
                if (!target) return;
                // A drop from another program's window comes to a window
                // that may not have the keyboard yet.
                if (!target->isActiveWindow()) target->activateWindow();
                target->setFocus(Qt::MouseFocusReason);
                if (!target || !entered(target)) return;
                placeCaret(target, at);
                insertText(target, text);
                if (target && !foreign.isEmpty()) refuse(target, foreign, true);
            },
            Qt::QueuedConnection);
    }

    // True when the box is the one its window has the keyboard in (the
    // window itself may be behind another for a moment).
    static bool entered(const QWidget* box) { return box->window()->focusWidget() == box; }

    // The caret at `at`, nothing selected.
    static void placeCaret(QWidget* box, int at) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->deselect();
            line->setCursorPosition(std::min(at, static_cast<int>(line->text().size())));
            return;
        }
        QTextCursor c;
        if (auto* area = qobject_cast<QTextEdit*>(box)) {
            c = area->textCursor();
            c.setPosition(std::min(at, area->document()->characterCount() - 1));
            area->setTextCursor(c);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
            c = plain->textCursor();
            c.setPosition(std::min(at, plain->document()->characterCount() - 1));
            plain->setTextCursor(c);
        }
    }

    // The place in the box a drop at `at` (in the box's or its viewport's
    // coordinates) goes to.
    static int dropPosition(QWidget* box, const QPoint& at) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) return line->cursorPositionAt(at);
        if (auto* area = qobject_cast<QTextEdit*>(box)) return area->cursorForPosition(at).position();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->cursorForPosition(at).position();
        return 0;
    }

    // Under X11 the middle button pastes the selection where it is released.
    static bool middleButtonPaste(QObject* watched, QMouseEvent* event) {
        if (event->button() != Qt::MiddleButton) return false;
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection()) return false;
        QWidget* box = guardedBox(watched);
        if (!box || (!ruleFor(box) && !clipboardHoldsForeign(QClipboard::Selection))) return false;
        const QPoint at = event->position().toPoint();
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->deselect();
            line->setCursorPosition(line->cursorPositionAt(at));
        } else if (auto* area = qobject_cast<QTextEdit*>(box)) {
            area->setTextCursor(area->cursorForPosition(at));
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
            plain->setTextCursor(plain->cursorForPosition(at));
        }
        pasteKept(box, QClipboard::Selection);
        return true;
    }

    bool m_dropping = false;
};

}  // namespace

void setInsertionRule(QWidget* form, InsertionRule rule) {
    if (!form) return;
    if (!rule) {
        rules().remove(form);
        return;
    }
    if (!rules().contains(form))
        QObject::connect(form, &QObject::destroyed, qApp, [form]() { rules().remove(form); });
    rules().insert(form, std::move(rule));
}

void setBoxInsertionRule(QWidget* control, InsertionRule rule) {
    if (!control) return;
    if (!rule) {
        boxRules().remove(control);
        return;
    }
    if (!boxRules().contains(control))
        QObject::connect(control, &QObject::destroyed, qApp, [control]() { boxRules().remove(control); });
    boxRules().insert(control, std::move(rule));
}

RefusalNotice setRefusalNotice(RefusalNotice notice) { return std::exchange(refusalNotice(), std::move(notice)); }

void installCodePageGuard() {
    // Owned by the application: a new application gets a new guard.
    static QPointer<CodePageGuard> guard;
    if (guard || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    guard = new CodePageGuard(qApp);
    qApp->installEventFilter(guard);
    // A drag out of a box ends with its drop: the boxes' other guard.
    installDragEndGuard();
}

}  // namespace brindle::vbctl

namespace {
// Every form of the program and of the form libraries is guarded from the
// moment the application object exists.
void startCodePageGuard() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        brindle::vbctl::installCodePageGuard();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { brindle::vbctl::installCodePageGuard(); },
                              Qt::QueuedConnection);
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(startCodePageGuard)
