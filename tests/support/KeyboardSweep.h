#pragma once
// Types into every box of a window as a user does, by key events: a
// character the box takes, then Tab, Shift+Tab and (where it restores
// rather than closes) Escape. What it finds:
//  - a box that says something went wrong ("possible error", "system
//    error", advice to reinstall) while the keys are pressed;
//  - a typed character that does not stay in the box it was typed into;
//  - the transaction marked changed by a window that changed nothing in it
//    (the caller says when a window changed nothing).
// The boxes come from the window's own control list, in design order, so
// a box added to a window is typed into without anyone listing it. This
// part knows no window of the program.
#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/Toolbar.h"
#include "platform/menu/MenuModel.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/TestEnv.h"
#include "support/WayOutCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace brindle::test {

struct SweepFindings {
    QStringList windows;   // each window swept, by the name the caller gave it
    int boxes = 0;         // boxes typed into
    QStringList faults;
};

class KeyboardSweep {
public:
    using FileChanged = std::function<bool()>;

    KeyboardSweep(SweepFindings& findings, FileChanged fileChanged)
        : m_f(findings), m_fileChanged(std::move(fileChanged)) {}

    // The part of a box that takes the keys.
    static QWidget* keyTarget(QWidget* box) {
        if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) return zt->txtTextBox();
        if (auto* date = qobject_cast<MaskEdBox*>(box)) return date->editBox();
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) return combo->lineEdit();
        return box;
    }

    // The boxes of the window a user can type into, in its design order:
    // on show within the window, enabled, neither locked nor read-only.
    static QList<QWidget*> editableBoxes(QWidget* root) {
        QList<QWidget*> out;
        QWidget* window = root->window();
        const QRect inside = window->rect();
        for (QWidget* control : vbctl::formControls(root)) {
            if (control->window() != window || !control->isVisibleTo(window) || !control->isEnabled()) continue;
            if (control->size().isEmpty()) continue;
            if (!inside.intersects(QRect(control->mapTo(window, QPoint(0, 0)), control->size()))) continue;
            QWidget* target = keyTarget(control);
            if (!target || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus) continue;
            if (auto* zt = qobject_cast<ZtTextControlBase*>(control)) {
                if (zt->Locked()) continue;
            } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
                if (edit->isReadOnly()) continue;
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
                if (plain->isReadOnly()) continue;
            } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
                if (rich->isReadOnly()) continue;
            } else if (auto* combo = qobject_cast<QComboBox*>(control); !combo || !combo->isEditable()) {
                // A list that takes no typing is no box to type into.
                continue;
            }
            out << control;
        }
        return out;
    }

    // What the box shows, as its key target holds it.
    static QString shownText(QWidget* box) {
        if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
        QWidget* t = keyTarget(box);
        if (auto* edit = qobject_cast<QLineEdit*>(t)) return edit->text();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(t)) return plain->toPlainText();
        if (auto* rich = qobject_cast<QTextEdit*>(t)) return rich->toPlainText();
        return {};
    }

    // The characters to try, the likeliest first: a figure for amount,
    // number and date boxes, a letter for the others.
    static QStringList candidates(QWidget* box) {
        // A list box takes the first letters of its entries.
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            QStringList letters;
            for (int i = 0; i < combo->count(); ++i)
                if (!combo->itemText(i).isEmpty() && !letters.contains(combo->itemText(i).left(1).toLower()))
                    letters << combo->itemText(i).left(1).toLower();
            return letters;
        }
        bool figure = qobject_cast<MaskEdBox*>(box) != nullptr;
        if (qobject_cast<ZtTextControlBase*>(box)) {
            const int style = getOptional(box, u"BoxStyle").value.toInt();
            figure = style == 2 || style == 5;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(keyTarget(box)); edit && !edit->inputMask().isEmpty()) figure = true;
        return figure ? QStringList{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("k")}
                      : QStringList{QStringLiteral("k"), QStringLiteral("5"), QStringLiteral("1")};
    }

    // Types into every editable box of the window; `where` names the
    // window in the findings. With `escapePerBox`, Escape follows
    // Shift+Tab in each box (windows where Escape only restores a box);
    // without it the window's own Escape is left to closeWindow.
    // `root` is the window, or a form that stands as a page in one; each
    // box typed into is handed to `after` (CALCULATE on it, say).
    void typeIntoBoxes(QWidget* root, const QString& where, bool escapePerBox,
                       const std::function<void(QWidget* box)>& after = {}) {
        m_f.windows << where;
        QPointer<QWidget> form(root);
        QWidget* window = root->window();
        const QList<QWidget*> boxes = editableBoxes(root);
        QList<QPointer<QWidget>> guarded(boxes.begin(), boxes.end());
        for (const QPointer<QWidget>& box : guarded) {
            if (!form || !window->isVisible()) return;
            // A box the typing before took away (a panel hidden, a box
            // locked by a choice) is passed over.
            if (!box || !editableBoxes(root).contains(box.data())) continue;
            typeInto(window, box, where, escapePerBox);
            if (after && box && window->isVisible()) after(box);
        }
    }

    // Closes the window as a user does: Escape where the keyboard is
    // (twice: the first may give an edited box its old text back), then its
    // own closing button. True when it closed.
    bool closeWindow(QWidget* window, const QString& where) {
        QPointer<QWidget> w(window);
        for (int i = 0; i < 2 && w && w->isVisible(); ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at || at->window() != w) at = w;
            const int before = callCount();
            QTest::keyClick(at, Qt::Key_Escape);
            QApplication::processEvents();
            checkBoxes(before, where + QStringLiteral(", Escape to close"));
        }
        if (w && w->isVisible()) {
            if (QAbstractButton* button = WayOutCheck::closingButton(w)) {
                const int before = callCount();
                button->click();
                QApplication::processEvents();
                checkBoxes(before, where + QStringLiteral(", its closing button"));
            }
        }
        if (w && w->isVisible()) {
            m_f.faults << where + QStringLiteral(": neither Escape nor a button closes it");
            w->hide();
            return false;
        }
        return true;
    }

    // A box shown since `from` that says something went wrong.
    void checkBoxes(int from, const QString& where) {
        const QList<UiCall>& calls = scriptedUi().calls();
        for (int i = from; i < calls.size(); ++i) {
            const UiCall& c = calls.at(i);
            if (c.kind != QLatin1String("msgBox")) continue;
            if (isErrorBox(c)) m_f.faults << where + QStringLiteral(": box \"%1\": %2").arg(c.title, c.prompt);
        }
    }
    static bool isErrorBox(const UiCall& c) {
        const QString text = c.prompt + QLatin1Char(' ') + c.title;
        return text.contains(QLatin1String("possible error"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("system error"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("reinstall"), Qt::CaseInsensitive);
    }
    static int callCount() { return static_cast<int>(scriptedUi().calls().size()); }

    bool fileChanged() const { return m_fileChanged ? m_fileChanged() : false; }

private:
    static QString boxName(QWidget* box) {
        QString n = box->objectName();
        const QString index = vbctl::indexText(box);
        if (!index.isEmpty()) n += QLatin1Char('(') + index + QLatin1Char(')');
        const CallResult field = getOptional(box, u"ztName");
        if (field.done() && !field.value.toString().isEmpty()) n += QStringLiteral(" \"%1\"").arg(field.value.toString());
        return n;
    }

    static void selectAll(QWidget* box) {
        QWidget* t = keyTarget(box);
        if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) {
            zt->setSelStart(0);
            zt->setSelLength(static_cast<int>(zt->Text().size()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(t)) {
            edit->selectAll();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(t)) {
            plain->selectAll();
        } else if (auto* rich = qobject_cast<QTextEdit*>(t)) {
            rich->selectAll();
        }
    }
    // The keyboard is in the box (or the part of it that takes keys).
    static bool hasKeyboard(QWidget* box) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == box || box->isAncestorOf(focus));
    }
    // The character typed shows in the box: as typed, or for a list box as
    // the entry it chose.
    static bool shows(QWidget* box, const QString& c) {
        const QString text = shownText(box);
        if (qobject_cast<QComboBox*>(box)) return text.startsWith(c, Qt::CaseInsensitive);
        return text.contains(c);
    }

    void pressWhereTheKeyboardIs(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods, const QString& where) {
        if (!window->isVisible()) return;
        QWidget* at = QApplication::focusWidget();
        if (!at || at->window() != window) return;
        const int before = callCount();
        QTest::keyClick(at, key, mods);
        QApplication::processEvents();
        checkBoxes(before, where);
    }

    void typeInto(QWidget* window, QWidget* box, const QString& windowName, bool escapePerBox) {
        const QString where = windowName + QStringLiteral(": ") + boxName(box);
        QWidget* target = keyTarget(box);
        QApplication::setActiveWindow(window);
        int before = callCount();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(qMin(4, target->width() / 2), target->height() / 2));
        QApplication::processEvents();
        checkBoxes(before, where + QStringLiteral(", a click"));
        if (!window->isVisible()) return;
        if (!hasKeyboard(box)) {
            m_f.faults << where + QStringLiteral(": a click does not give it the keyboard");
            return;
        }
        ++m_f.boxes;
        const QString original = shownText(box);
        const int typingFrom = callCount();
        bool stayed = false;
        QString tried;
        for (const QString& c : candidates(box)) {
            selectAll(box);
            before = callCount();
            QTest::keyClicks(QApplication::focusWidget(), c);
            QApplication::processEvents();
            checkBoxes(before, where + QStringLiteral(", typing \"%1\"").arg(c));
            if (!window->isVisible()) return;
            tried += c;
            if (shows(box, c)) {
                stayed = true;
                break;
            }
        }
        // A box that refuses a key and says why in a box of its own (an
        // amount that needs another first) refuses on purpose.
        bool explained = false;
        for (int i = typingFrom; i < callCount(); ++i)
            explained = explained || scriptedUi().calls().at(i).kind == QLatin1String("msgBox");
        if (!stayed && !explained)
            m_f.faults << where + QStringLiteral(": none of \"%1\" stays where it was typed (it shows \"%2\")")
                                      .arg(tried, shownText(box));
        pressWhereTheKeyboardIs(window, Qt::Key_Tab, Qt::NoModifier, where + QStringLiteral(", Tab"));
        const bool refusedToLeave = hasKeyboard(box);
        pressWhereTheKeyboardIs(window, Qt::Key_Backtab, Qt::ShiftModifier, where + QStringLiteral(", Shift+Tab"));
        // Escape gives a box that refused what was typed (a date not yet
        // whole) its old text back, as a user does to go on.
        if (escapePerBox || (refusedToLeave && hasKeyboard(box) && shownText(box) != original))
            pressWhereTheKeyboardIs(window, Qt::Key_Escape, Qt::NoModifier, where + QStringLiteral(", Escape"));
    }

    SweepFindings& m_f;
    FileChanged m_fileChanged;
};

// Reaches the windows as the program offers them: every command of a menu,
// every tool bar button, and in each window that opens, its buttons that
// open something more. Every window the program shows modally meanwhile is
// typed into (the first time a window of its kind and caption comes) and
// closed as a user closes it. While it lives it answers the program's
// modal windows; every question is answered with its most cautious button.
class WindowSweep {
public:
    WindowSweep(SweepFindings& findings, KeyboardSweep::FileChanged fileChanged)
        : m_f(findings), m_fileChanged(fileChanged), m_keys(findings, std::move(fileChanged)) {
        scriptedUi().setMsgBoxResponder([](const UiCall& call) {
            const QList<int> answers = msgBoxAnswers(call.style);
            for (int wanted : {vbCancel, vbNo, vbOK})
                if (answers.contains(wanted)) return wanted;
            return answers.isEmpty() ? vbOK : answers.first();
        });
        commandwindows::setModalShower([this](QObject* window) { onModal(window); });
    }
    ~WindowSweep() {
        commandwindows::setModalShower({});
        scriptedUi().setMsgBoxResponder({});
    }
    WindowSweep(const WindowSweep&) = delete;
    WindowSweep& operator=(const WindowSweep&) = delete;

    KeyboardSweep& keys() { return m_keys; }
    // Prints what was swept and found; its last line is
    //     sweep: <n> windows and forms, <n> boxes, <n> commands, <n> faults
    void report() const {
        QString out;
        for (const QString& w : m_f.windows) out += QStringLiteral("swept: ") + w + QLatin1Char('\n');
        for (const QString& f : m_f.faults) out += QStringLiteral("fault: ") + f + QLatin1Char('\n');
        out += QStringLiteral("sweep: %1 windows and forms, %2 boxes, %3 commands, %4 faults\n")
                   .arg(m_f.windows.size())
                   .arg(m_f.boxes)
                   .arg(m_commands)
                   .arg(m_f.faults.size());
        std::fputs(out.toLocal8Bit().constData(), stdout);
    }
    int commands() const { return m_commands; }
    // Where the sweep stands, for the findings ("frmHud1 menu Print").
    void setPath(const QString& path) { m_path = path; }
    const QString& path() const { return m_path; }

    // Every clickable command of the menus, in their order, but `skipped`
    // (commands that end the program). `menus` gives the menus to use now:
    // a command may put another transaction in place, and with it other
    // forms and menus; each command is looked up anew by its name and index.
    void useMenus(const std::function<MenuModel*()>& menus, const QString& owner, const QSet<QString>& skipped) {
        MenuModel* first = menus();
        if (!first) return;
        QList<QPair<QString, int>> names;
        for (MenuEntry* e : first->entries())
            if (e->kind() == MenuEntry::Kind::Command && !skipped.contains(e->Name())) names.append({e->Name(), e->Index()});
        for (const auto& [name, index] : names) {
            MenuModel* now = menus();
            if (!now) return;
            // A command the menus now in front do not have (another form
            // came in front) is passed over.
            MenuEntry* entry = nullptr;
            try {
                entry = index >= 0 ? now->findElement(name, index) : now->find(name);
            } catch (const std::exception&) {
                entry = nullptr;
            }
            if (!entry) continue;
            // The update check reaches out to the publisher's site: no
            // window of this program.
            if (entry->Caption().contains(QLatin1String("Update"))) continue;
            // What the menus above it prepare as they open; a command under
            // a menu the user does not see is out of reach.
            bool reachable = true;
            for (MenuEntry* up = entry->parentEntry(); up; up = up->parentEntry()) {
                reachable = reachable && up->Visible() && up->Enabled();
                if (reachable && up->menu()) emit up->menu()->aboutToShow();
            }
            if (!reachable || !entry->isClickable() || !entry->action() || !entry->action()->isEnabled()) continue;
            QString caption = entry->Caption();
            caption.remove(QLatin1Char('&'));
            QPointer<QAction> action = entry->action();
            run(owner + QStringLiteral(" menu ") + caption, [action] {
                if (action) action->trigger();
            });
        }
    }
    void useToolbar(Toolbar* bar, const QString& owner) {
        if (!bar) return;
        for (ToolbarButton* button : bar->buttons()) {
            QAction* action = button->action();
            if (!action || !action->isVisible() || !action->isEnabled()) continue;
            run(owner + QStringLiteral(" tool bar ") + action->text(), [action] { action->trigger(); });
        }
    }
    // One command of the user's, named for the findings.
    void run(const QString& name, const std::function<void()>& command) {
        const QString outer = m_path;
        m_path = name;
        // BRINDLE_SWEEP_TRACE=1 lists every command as it runs.
        static const bool trace = qEnvironmentVariableIsSet("BRINDLE_SWEEP_TRACE");
        if (trace) std::fprintf(stderr, "sweep command: %s\n", qPrintable(name));
        const int before = KeyboardSweep::callCount();
        command();
        QApplication::processEvents();
        m_keys.checkBoxes(before, m_path);
        ++m_commands;
        m_path = outer;
    }

    // The modal shower's answer to a window the program shows.
    void onModal(QObject* shown) {
        auto* window = qobject_cast<QWidget*>(shown);
        if (!window) return;
        QPointer<QWidget> guard(window);
        if (hasOwnShow(shown))
            callRequired(shown, u"Show", {0});
        else
            window->show();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        if (!guard) return;
        const QString title = window->windowTitle().isEmpty() ? window->objectName() : window->windowTitle();
        const QString name = m_path + QStringLiteral(" > ") + title;
        const QString kind = QString::fromLatin1(shown->metaObject()->className()) + QLatin1Char('/') + title;
        const bool changedBefore = fileChanged();
        bool pressed = false;
        if (!m_swept.contains(kind) && m_depth < 4) {
            m_swept << kind;
            ++m_depth;
            const QString outer = m_path;
            m_path = name;
            m_keys.typeIntoBoxes(window, name, false);
            if (guard && window->isVisible() && !changedBefore && fileChanged())
                m_f.faults << name + QStringLiteral(": typing marked the transaction changed");
            if (guard) pressed = pressButtons(window, name);
            m_path = outer;
            --m_depth;
        }
        // A window that only asks for a choice leads on to the window the
        // choice opens: each showing takes the next of its choices.
        if (guard && window->isVisible() && goOnByChoice(window, kind, name)) pressed = true;
        if (guard && window->isVisible()) m_keys.closeWindow(window, name);
        if (!pressed && !changedBefore && fileChanged())
            m_f.faults << name + QStringLiteral(": closed without a change, it marked the transaction changed");
    }

private:
    template <class T>
    static QList<QPointer<T>> guarded(const QList<T*>& list) {
        QList<QPointer<T>> out;
        for (T* t : list) out << QPointer<T>(t);
        return out;
    }
    bool fileChanged() const { return m_fileChanged ? m_fileChanged() : false; }
    static bool hasOwnShow(QObject* window) {
        const QMetaObject* mo = window->metaObject();
        for (int i = 0; i < mo->methodCount(); ++i)
            if (mo->method(i).parameterCount() == 1 &&
                QByteArray(mo->method(i).name()).compare("Show", Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // A window of option buttons and no box to type into (a choice of where
    // changes go) is answered with its next option and its button that goes
    // on ("Proceed", "OK", "Continue"); true when it was.
    bool goOnByChoice(QWidget* window, const QString& kind, const QString& name) {
        if (!KeyboardSweep::editableBoxes(window).isEmpty()) return false;
        QList<QRadioButton*> options;
        for (QRadioButton* o : window->findChildren<QRadioButton*>())
            if (o->window() == window && o->isVisibleTo(window) && o->isEnabled()) options << o;
        if (options.isEmpty()) return false;
        static const QRegularExpression goesOn(QStringLiteral("^(proceed|ok|continue)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        QRadioButton* option = options.at(m_choices[kind]++ % options.size());
        option->click();
        QApplication::processEvents();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            QString caption = button->text();
            caption.remove(QLatin1Char('&'));
            if (button->window() != window || !button->isVisibleTo(window) || !button->isEnabled() ||
                !goesOn.match(caption.trimmed()).hasMatch())
                continue;
            const QString outer = m_path;
            m_path = name + QStringLiteral(" (") + option->text().remove(QLatin1Char('&')) + QLatin1Char(')');
            const int before = KeyboardSweep::callCount();
            button->click();
            QApplication::processEvents();
            m_keys.checkBoxes(before, m_path);
            m_path = outer;
            return true;
        }
        return false;
    }

    // Presses each button of the window that opens something rather than
    // committing what the window holds or closing it; true when any was.
    bool pressButtons(QWidget* window, const QString& name) {
        // Captions of buttons that commit or close: pressed, they would end
        // the window being swept or change what nobody asked to change.
        static const QRegularExpression commits(
            QStringLiteral("^(ok|close|cancel|exit|done|save|proceed|post|print|preview|delete|remove|roll ?back|"
                           "apply|accept|yes|no|enter|continue|send|e-?mail|pdf|transfer|clear|reset|restore|"
                           "import|export|retrieve|verify|select|change|add|new|update|web|insert|create|make|"
                           "generate|open|browse|install|register|edit|store|copy)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        bool any = false;
        const QList<QPointer<QPushButton>> buttons = guarded(window->findChildren<QPushButton*>());
        QPointer<QWidget> guard(window);
        for (const QPointer<QPushButton>& button : buttons) {
            if (!guard || !window->isVisible()) break;
            if (!button || button->window() != window || !button->isVisibleTo(window) || !button->isEnabled()) continue;
            QString caption = button->text().isEmpty() ? button->accessibleName() : button->text();
            caption.remove(QLatin1Char('&'));
            caption = caption.trimmed();
            if (caption.isEmpty() || commits.match(caption).hasMatch()) continue;
            const int before = KeyboardSweep::callCount();
            button->click();
            QApplication::processEvents();
            m_keys.checkBoxes(before, name + QStringLiteral(", button \"%1\"").arg(caption));
            any = true;
        }
        return any;
    }

    SweepFindings& m_f;
    KeyboardSweep::FileChanged m_fileChanged;
    KeyboardSweep m_keys;
    QString m_path;
    QSet<QString> m_swept;
    QHash<QString, int> m_choices;   // the choices taken, by kind of window
    int m_depth = 0;
    int m_commands = 0;
};

}  // namespace brindle::test
