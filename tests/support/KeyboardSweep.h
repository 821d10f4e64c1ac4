#pragma once
// Types into every box of a window as a user does, by key events: a click
// where a user's click lands, a character the box takes, then Tab,
// Shift+Tab and (where it restores rather than closes) Escape; Space on
// every check box and option button. What it finds:
//  - any box the program shows during a step that the caller did not list
//    for that step with its reason; a box titled "Error" ("... Error"),
//    with the critical icon, or naming an error number, always;
//  - a typed character that is not exactly where the caret was (or in
//    place of the selection), that is gone after Tab, a Tab the box takes
//    for a character, or a Shift+Tab that does not come back to the box;
//  - an Escape with the keyboard in a box that does not reach a window
//    with Cancel or Close;
//  - a key typed the moment a window or a box goes that does not land
//    where the keyboard was before it came;
//  - a box covered where a user clicks it, or that cannot take the focus;
//  - a box off the window that keeps the keyboard Tab gave it, or one cut
//    off even with the window as large as the screen lets it grow;
//  - a row of a list highlighted by keys after which the window shows
//    otherwise than after a click on that row, or a double-click on the row
//    that does what Enter on it does not;
//  - the transaction marked changed by a window that changed nothing in it
//    (as it opens, by typing, on Escape or Cancel), settings stored by a
//    window left by Escape or Cancel;
//  - a window with Cancel or Close that Escape alone, or that button alone,
//    does not close.
// The boxes come from the window's own control list, in design order, so
// a box added to a window is typed into without anyone listing it. This
// part knows no window of the program.
#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "host/fields/EntryRules.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/Toolbar.h"
#include "platform/menu/MenuModel.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/TestEnv.h"
#include "support/WayOutCheck.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <functional>

namespace brindle::test {

// A box the program shows on purpose during a step, and why, listed
// exactly: `text` is the box's whole title or whole prompt; the step's name
// ends with `step`, standing after a separator (": ", ", ", " > " or a
// blank); with `boxes`, the step is taken in one of those boxes (by their
// names as the findings give them, "ztTextRight(3) \"L104\""), and with
// `window`, the step's name begins with it.
struct ExpectedBox {
    QString step;
    QString text;
    QString reason;
    QStringList boxes = {};
    QString window = {};

    bool matches(const QString& where, const QString& title, const QString& prompt) const {
        if (step.isEmpty() || text.isEmpty() || (text != title && text != prompt)) return false;
        if (!window.isEmpty() && !where.startsWith(window)) return false;
        if (!where.endsWith(step)) return false;
        QString head = where.chopped(step.size());
        // A command chosen after a menu left by Escape names its box before
        // the menu ("<box>, menu Tools left by Escape, then CALCULATE").
        static const QRegularExpression afterEscape(QStringLiteral(", menu [^,:>]+ left by Escape, then $"));
        if (const QRegularExpressionMatch m = afterEscape.match(head); m.hasMatch())
            head = head.left(m.capturedStart()) + QStringLiteral(", ");
        if (boxes.isEmpty())
            return head.endsWith(u' ') || head.endsWith(QLatin1String(", ")) || head.endsWith(QLatin1String(": "));
        for (const QString& box : boxes)
            if (head.endsWith(QStringLiteral(": ") + box + QStringLiteral(", ")) ||
                head.endsWith(QStringLiteral(": ") + box + u' '))
                return true;
        return false;
    }
};
// A fault the sweep finds that stays, known and reported, with why: the
// whole text of the finding (or all of it but a temporary path at its end).
struct KnownFault {
    QString fault;
    QString why;
};

struct SweepFindings {
    QStringList windows;          // each window swept, by the name the caller gave it
    QSet<QString> boxNames;       // the distinct boxes typed into or pressed
    int boxes = 0;                // typings and presses
    QMap<QString, int> skips;     // controls passed over, by reason
    QStringList faults;
    QList<ExpectedBox> expected;  // boxes the caller lists, each for its step
    QList<KnownFault> known;      // findings reported and left to mend
    int expectedShown = 0;        // how often one of them came
    int judged = 0;               // the program's boxes judged so far (each once, by its own step)
    // With `kindsRequired`, every editable box a user can reach must carry a
    // declared kind (platform/controls/BoxKind.h); those that do not, as
    // "window: box (class)", each with the step that first met it.
    bool kindsRequired = false;
    QMap<QString, QString> undeclared;
};

// The findings but the known ones; a known one that no longer comes is a
// finding too (mended: its entry goes).
inline QStringList newFaults(const SweepFindings& f) {
    QStringList out;
    const auto is = [](const QString& fault, const KnownFault& k) {
        return fault == k.fault || (k.fault.endsWith(QLatin1String(" /tmp/")) && fault.startsWith(k.fault));
    };
    for (const QString& fault : f.faults)
        if (std::none_of(f.known.begin(), f.known.end(), [&](const KnownFault& k) { return is(fault, k); })) out << fault;
    for (const KnownFault& k : f.known)
        if (std::none_of(f.faults.begin(), f.faults.end(), [&](const QString& fault) { return is(fault, k); }))
            out << QStringLiteral("known fault no longer found: ") + k.fault;
    // By window and box, so that the boxes of one window stand together.
    for (auto it = f.undeclared.begin(); it != f.undeclared.end(); ++it)
        out << QStringLiteral("no declared kind: %1 (met at %2)").arg(it.key(), it.value());
    return out;
}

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

    // The kind declared for the box, on the control or on its inner box.
    static std::optional<vbctl::DeclaredKind> declaredKind(QWidget* box) {
        if (const auto kind = vbctl::declaredBoxKind(box)) return kind;
        return vbctl::declaredBoxKind(keyTarget(box));
    }

    // The control a user types into that `w` is, as the window built it:
    // a ztText, a date box, a spin box, an editable list, or a line, plain
    // or rich text box that is no part of one of those (nor a grid's cell
    // editor); nullptr for anything else, and for the inner parts.
    static QWidget* typedControl(QWidget* w) {
        for (QObject* up = w->parent(); up; up = up->parent())
            if (qobject_cast<ZtTextControlBase*>(up) || qobject_cast<MaskEdBox*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
                qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractItemView*>(up))
                return nullptr;
        if (qobject_cast<ZtTextControlBase*>(w) || qobject_cast<MaskEdBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable() ? w : nullptr;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return w;
        return nullptr;
    }
    // True when a user can type into the control now (its window enlarged
    // or scrolled to it, where it lies beyond): on show, enabled, neither
    // locked nor read-only, able to take the keyboard, and not a box kept
    // out of sight on purpose.
    static bool typableNow(QWidget* control, QWidget* window) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
            return spin->window() == window && spin->isVisibleTo(window) && !spin->size().isEmpty() && spin->isEnabled() &&
                   !spin->isReadOnly() && spin->focusPolicy() != Qt::NoFocus && !keptOutOfSight(spin, window);
        return userCanReach(control, window);
    }

    // Why a control of the window is no box to type into now; empty when
    // it is one. "no focus" is a box a user sees and cannot reach: a fault.
    static QString whyNotABox(QWidget* control, QWidget* window) {
        QWidget* target = keyTarget(control);
        const bool textBox = qobject_cast<ZtTextControlBase*>(control) || qobject_cast<QLineEdit*>(target) ||
                             qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QTextEdit*>(target) ||
                             qobject_cast<QComboBox*>(control);
        if (!textBox) return QStringLiteral("not a box");
        if (control->window() != window) return QStringLiteral("in another window");
        if (!control->isVisibleTo(window) || control->size().isEmpty()) return QStringLiteral("hidden");
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!window->rect().intersects(at)) {
            // Kept out of sight on purpose: out of the Tab order (or
            // disabled) no user reaches it; in it, it must hand the focus on
            // (passFocusOn).
            if (keptOutOfSight(control, window))
                return control->isEnabled() && target && target->isEnabled() &&
                               (target->focusPolicy() & Qt::TabFocus) && control->property("TabStop") != QVariant(false)
                           ? QStringLiteral("off the window in the Tab order")
                           : QStringLiteral("hidden off the window");
            return QStringLiteral("outside the window");
        }
        if (!control->isEnabled() || !target || !target->isEnabled()) return QStringLiteral("disabled");
        if (auto* zt = qobject_cast<ZtTextControlBase*>(control)) {
            if (zt->Locked()) return QStringLiteral("locked");
        } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            if (edit->isReadOnly()) return QStringLiteral("read-only");
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
            if (plain->isReadOnly()) return QStringLiteral("read-only");
        } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
            if (rich->isReadOnly()) return QStringLiteral("read-only");
        }
        if (target->focusPolicy() == Qt::NoFocus) return QStringLiteral("no focus");
        return {};
    }

    // A box the program keeps out of sight on purpose (a focus trap that
    // hands the keyboard on): wholly beyond the window's left or top edge as
    // the window lays it out, where no enlarging or scrolling brings it.
    // What a scroll area moved above its view counts where it stands
    // unscrolled: scrolling back brings it.
    static bool keptOutOfSight(QWidget* control, QWidget* window) {
        QPoint at;
        for (QWidget* w = control; w && w != window; w = w->parentWidget()) {
            QWidget* view = w->parentWidget();
            auto* area = view ? qobject_cast<QScrollArea*>(view->parentWidget()) : nullptr;
            if (!area || area->widget() != w) at += w->pos();
        }
        const QRect unscrolled(at, control->size());
        return unscrolled.right() < 0 || unscrolled.bottom() < 0;
    }

    // A box a user can type into now, or once the window is enlarged or
    // scrolled to it: on show, enabled, neither locked nor read-only, able
    // to take the focus, and not kept out of sight on purpose.
    static bool userCanReach(QWidget* control, QWidget* window) {
        const QString why = whyNotABox(control, window);
        return why.isEmpty() || why == QLatin1String("outside the window");
    }

    // Another box of the window on show a user can type into than `box`,
    // where the keys go (nullptr for none): where a click leaves `box` for.
    static QWidget* anotherBoxThan(QWidget* root, QWidget* box) {
        for (QWidget* other : editableBoxes(root))
            if (other != box && other->isVisible()) return keyTarget(other);
        return nullptr;
    }

    // The boxes of the window a user can type into, in its design order:
    // on show within the window, enabled, neither locked nor read-only.
    static QList<QWidget*> editableBoxes(QWidget* root) {
        QList<QWidget*> out;
        QWidget* window = root->window();
        for (QWidget* control : vbctl::formControls(root))
            if (whyNotABox(control, window).isEmpty()) out << control;
        return out;
    }

    // Tab walked through the window from its first box, as a user goes
    // through it without the mouse: every box a user can type into (of
    // `only`, when given) is reached, and in the order of the screen, each
    // box after the one before it: below it, or to its right on its row,
    // or at the top of a column further right. A box Tab skips is one a
    // keyboard user never fills in.
    void walkTabOrder(QWidget* root, const QString& where, const QSet<QWidget*>* only = nullptr) {
        QWidget* window = root->window();
        QList<QWidget*> boxes;
        for (QWidget* box : editableBoxes(root))
            if (!only || only->contains(box)) boxes << box;
        if (boxes.isEmpty()) return;
        QHash<QWidget*, QRect> place;
        for (QWidget* box : boxes) place.insert(box, QRect(box->mapTo(window, QPoint(0, 0)), box->size()));
        const auto boxOf = [&boxes]() -> QWidget* {
            QWidget* f = QApplication::focusWidget();
            for (QWidget* b : boxes)
                if (f && (f == b || b->isAncestorOf(f))) return b;
            return nullptr;
        };
        const QString step = where + QStringLiteral(", Tab through the window");
        QApplication::setActiveWindow(window);
        const int before = callCount();
        keyTarget(boxes.first())->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The box it starts in counts once Tab comes round to it.
        QWidget* last = boxOf();
        QList<QWidget*> reached;
        QSet<QWidget*> seen;
        bool round = false;
        const QPointer<QWidget> w(window);
        // Once round every stop of the window, and once more.
        int stops = 0;
        for (QWidget* c : window->findChildren<QWidget*>()) {
            if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisibleTo(window) || !c->isEnabled()) continue;
            ++stops;
            // A grid takes Tab from cell to cell before it lets it go.
            if (auto* grid = qobject_cast<QAbstractItemView*>(c); grid && grid->tabKeyNavigation() && grid->model())
                stops += grid->model()->rowCount() * grid->model()->columnCount();
        }
        for (int i = 0; i < 2 * stops + 10; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at || at->window() != window) break;
            QTest::keyClick(at, Qt::Key_Tab);
            QApplication::processEvents();
            if (!w || !w->isVisible()) {
                wentByItself(before, step);
                return;
            }
            QWidget* b = boxOf();
            // A box of parts moves Tab among them first.
            if (!b || b == last) {
                last = b;
                continue;
            }
            last = b;
            if ((round = seen.contains(b))) break;
            reached << b;
            seen << b;
        }
        checkBoxes(before, step);
        for (QWidget* box : boxes)
            if (!seen.contains(box))
                m_f.faults << where + QStringLiteral(": ") + boxName(box) +
                                  QStringLiteral(": Tab never reaches it (only a click does)");
        // Once round, Tab goes back up once: to the first box of the screen.
        QWidget* top = nullptr;
        for (QWidget* b : reached) {
            const QRect r = place.value(b), t = top ? place.value(top) : QRect();
            if (!top || r.bottom() < t.center().y() || (r.center().y() <= t.bottom() && r.left() < t.left())) top = b;
        }
        for (int i = 0; i < reached.size() - (round ? 0 : 1); ++i) {
            QWidget* next = reached.at((i + 1) % reached.size());
            if (next == top) continue;
            const QRect a = place.value(reached.at(i)), b = place.value(next);
            const bool up = b.bottom() <= a.top() && b.left() < a.right();
            // On one row: each box's middle within the other's height.
            const bool back = b.right() <= a.left() && b.top() <= a.center().y() && a.center().y() <= b.bottom() &&
                              a.top() <= b.center().y() && b.center().y() <= a.bottom();
            if (up || back)
                m_f.faults << where + QStringLiteral(": Tab goes from %1 %2 to %3, against the order of the screen")
                                          .arg(boxName(reached.at(i)), up ? QStringLiteral("back up") : QStringLiteral("back left"),
                                               boxName(next));
        }
    }

    // The kind of box a control is, for the commands run from each kind;
    // empty for a control that is none.
    static QString kindOfBox(QWidget* control) {
        if (qobject_cast<QTableView*>(control)) return QStringLiteral("grid");
        if (qobject_cast<QListView*>(control) || qobject_cast<QComboBox*>(control)) return QStringLiteral("list");
        if (qobject_cast<QCheckBox*>(control)) return QStringLiteral("check box");
        if (whyNotABox(control, control->window()) == QLatin1String("not a box")) return {};
        if (qobject_cast<MaskEdBox*>(control)) return QStringLiteral("date");
        if (auto* edit = qobject_cast<QLineEdit*>(keyTarget(control)); edit && !edit->inputMask().isEmpty())
            return QStringLiteral("date");
        return candidates(control).value(0) == QLatin1String("5") ? QStringLiteral("amount") : QStringLiteral("text");
    }

    // The boxes of `root` a step made editable: those not in `before`.
    static QSet<QWidget*> unlockedSince(QWidget* root, const QList<QWidget*>& before) {
        QSet<QWidget*> out;
        for (QWidget* box : editableBoxes(root))
            if (!before.contains(box)) out << box;
        return out;
    }
    // The boxes a step unlocked (Edit Cost Info, a check box ticked) typed
    // into as a user types into them next; true when there were any.
    bool typeIntoUnlocked(QWidget* root, const QList<QWidget*>& before, const QString& where, bool escapePerBox) {
        if (!root || !root->window()->isVisible()) return false;
        const QSet<QWidget*> unlocked = unlockedSince(root, before);
        if (unlocked.isEmpty()) return false;
        typeIntoBoxes(root, where + QStringLiteral(" (the boxes it unlocked)"), escapePerBox, {}, &unlocked);
        return true;
    }

    // The check boxes and option buttons of the window a user can press.
    static QList<QAbstractButton*> pressableChoices(QWidget* root) {
        QList<QAbstractButton*> out;
        QWidget* window = root->window();
        for (QWidget* control : vbctl::formControls(root)) {
            auto* b = qobject_cast<QAbstractButton*>(control);
            if (!b || !(qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))) continue;
            if (b->window() != window || !b->isVisibleTo(window) || !b->isEnabled() || b->size().isEmpty()) continue;
            out << b;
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
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->count() > 0) {
            QStringList letters;
            for (int i = 0; i < combo->count(); ++i)
                if (!combo->itemText(i).isEmpty() && !letters.contains(combo->itemText(i).left(1).toLower()))
                    letters << combo->itemText(i).left(1).toLower();
            // The letter of the entry shown changes nothing, and the letters
            // after it would be searched as one word with it: it comes last.
            const QString shown = combo->currentText().left(1).toLower();
            if (!combo->isEditable() && letters.size() > 1 && letters.removeOne(shown)) letters << shown;
            return letters;
        }
        bool figure = qobject_cast<MaskEdBox*>(box) != nullptr;
        // A box that declares its kind says what it takes: a letter for
        // text, a figure for every figure kind (a date's digits among them).
        if (const auto kind = declaredKind(box); kind && kind->kind != vbctl::BoxKind::Choice)
            figure = kind->kind != vbctl::BoxKind::Text;
        else if (qobject_cast<ZtTextControlBase*>(box)) {
            const int style = getOptional(box, u"BoxStyle").value.toInt();
            figure = style == 2 || style == 5;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(keyTarget(box)); edit && !edit->inputMask().isEmpty()) figure = true;
        return figure ? QStringList{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("k")}
                      : QStringList{QStringLiteral("k"), QStringLiteral("5"), QStringLiteral("1")};
    }

    // Each box of the window a user can type into now that declares no
    // kind: a box whose rule nobody decided. Noted once for its window and
    // box, with the step that met it first.
    void noteUndeclaredKinds(QWidget* root, const QString& where) {
        if (!m_f.kindsRequired) return;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (typedControl(w) == w) noteUndeclaredKind(root, w, where);
    }
    void noteUndeclaredKind(QWidget* root, QWidget* control, const QString& where) {
        if (!m_f.kindsRequired || !control || typedControl(control) != control) return;
        if (!typableNow(control, root->window()) || declaredKind(control)) return;
        QWidget* window = root->window();
        QString owner = root->objectName();
        if (owner.isEmpty()) owner = window->objectName();
        if (owner.isEmpty()) owner = window->windowTitle();
        if (owner.isEmpty()) owner = QString::fromLatin1(window->metaObject()->className());
        QString box = boxName(control);
        if (box.isEmpty()) box = QStringLiteral("(unnamed)");
        const QString type = QString::fromLatin1(control->metaObject()->className()).section(QStringLiteral("::"), -1);
        const QString key = owner + QStringLiteral(": ") + box + QStringLiteral(" (%1)").arg(type);
        if (!m_f.undeclared.contains(key)) m_f.undeclared.insert(key, where);
    }

    // Types into every editable box of the window and presses Space on
    // every check box and option button; `where` names the window in the
    // findings. With `escapePerBox`, Escape follows Shift+Tab in each box
    // (windows where Escape only restores a box); without it the window's
    // own Escape is left to closeWindow. `root` is the window, or a form
    // that stands as a page in one; each box typed into is handed to
    // `after` (CALCULATE on it, say).
    static void scrollTo(QWidget* control) {
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                QWidget* view = area->viewport();
                const QRect inView(control->mapTo(view, QPoint(0, 0)), control->size());
                if (!control->isVisibleTo(view) || view->rect().contains(inView)) return;
                area->ensureWidgetVisible(control);
                QApplication::processEvents();
                return;
            }
    }
    // With `only`, just those of its controls (the boxes a step unlocked).
    void typeIntoBoxes(QWidget* root, const QString& where, bool escapePerBox,
                       const std::function<void(QWidget* box)>& after = {}, const QSet<QWidget*>* only = nullptr) {
        m_f.windows << where;
        QPointer<QWidget> form(root);
        QWidget* window = root->window();
        // Boxes a check box unlocks are typed into before it is cleared.
        struct Within {
            KeyboardSweep& k;
            QPointer<QWidget> root;
            bool escapePerBox;
            ~Within() {
                k.m_root = root;
                k.m_escapePerBox = escapePerBox;
            }
        } within{*this, std::exchange(m_root, root), std::exchange(m_escapePerBox, escapePerBox)};
        noteUndeclaredKinds(root, where);
        walkTabOrder(root, where, only);
        if (!form || !window->isVisible()) return;
        const QList<QWidget*> controls = vbctl::formControls(root);
        QList<QPointer<QWidget>> guarded(controls.begin(), controls.end());
        for (const QPointer<QWidget>& control : guarded) {
            if (!form || !window->isVisible()) return;
            if (!control || (only && !only->contains(control.data()))) continue;
            if (auto* grid = qobject_cast<QTableView*>(control.data())) {
                if (grid->window() == window && grid->isVisibleTo(window) && grid->isEnabled()) typeIntoGrid(window, grid, where);
                continue;
            }
            if (auto* list = qobject_cast<QListView*>(control.data())) {
                if (list->window() == window && list->isVisibleTo(window) && list->isEnabled()) {
                    scrollTo(list);
                    chooseRowByKeys(window, list, where, escapePerBox);
                }
                continue;
            }
            if (auto* choice = qobject_cast<QAbstractButton*>(control.data())) {
                if (pressableChoices(root).contains(choice)) pressSpace(window, choice, where);
                continue;
            }
            // A box scrolled out of sight, whole or in part, is scrolled to,
            // as a user does.
            scrollTo(control);
            // A box the typing before took away (a panel hidden, a box
            // locked by a choice) is passed over, counted by why.
            QString why = whyNotABox(control, window);
            // A box beyond the window's right or bottom edge is reached as
            // a user reaches it, by enlarging the window; its size is given
            // back after the box.
            struct SizeBack {
                QPointer<QWidget> window;
                QSize size;
                bool grown;
                ~SizeBack() {
                    if (grown && window) window->resize(size);
                }
            } sizeBack{window, window->size(), why == QLatin1String("outside the window") && enlargeToReach(window)};
            if (sizeBack.grown) why = whyNotABox(control, window);
            if (why == QLatin1String("not a box")) continue;
            if (why == QLatin1String("no focus")) {
                m_f.faults << where + QStringLiteral(": ") + boxName(control) +
                                  QStringLiteral(": shown, enabled and not locked, but it cannot take the focus");
                continue;
            }
            if (why == QLatin1String("off the window in the Tab order")) {
                passFocusOn(window, control, where);
                continue;
            }
            if (why == QLatin1String("outside the window")) {
                m_f.faults << where + QStringLiteral(": ") + boxName(control) +
                                  QStringLiteral(": lies outside the window, cut off even with the window as large as "
                                                 "the screen");
                continue;
            }
            if (!why.isEmpty()) {
                ++m_f.skips[why];
                traceSkip(control, window, where, why);
                continue;
            }
            // One the typing before unlocked was not editable as the scan
            // above looked.
            noteUndeclaredKind(root, control, where);
            typeInto(window, control, where, escapePerBox);
            if (after && control && window->isVisible()) after(control);
        }
    }

    // Closes the window as a user does: Escape where the keyboard is
    // (twice: the first may give an edited box its old text back), then its
    // own closing button. True when it closed.
    bool closeWindow(QWidget* window, const QString& where) {
        QPointer<QWidget> w(window);
        escape(w, where);
        if (w && w->isVisible()) {
            if (QAbstractButton* button = WayOutCheck::closingButton(w)) pressClosing(button, where);
        }
        if (w && w->isVisible()) {
            m_f.faults << where + QStringLiteral(": neither Escape nor a button closes it");
            w->hide();
            return false;
        }
        return true;
    }
    // Escape where the keyboard is, twice at most (the first may give an
    // edited box its old text back); true when the window closed.
    bool escape(const QPointer<QWidget>& w, const QString& where) {
        for (int i = 0; i < 2 && w && w->isVisible(); ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at || at->window() != w) at = w;
            const int before = callCount();
            QTest::keyClick(at, Qt::Key_Escape);
            keysRightAfterClose(w, where + QStringLiteral(", Escape to close"));
            QApplication::processEvents();
            checkBoxes(before, where + QStringLiteral(", Escape to close"));
        }
        return !w || !w->isVisible();
    }
    void pressClosing(QAbstractButton* button, const QString& where) {
        const int before = callCount();
        const QString caption = WayOutCheck::caption(button);
        const QPointer<QWidget> w(button->window());
        button->click();
        keysRightAfterClose(w, where + QStringLiteral(", its button \"%1\"").arg(caption));
        QApplication::processEvents();
        checkBoxes(before, where + QStringLiteral(", its button \"%1\"").arg(caption));
    }
    // Where the keyboard was as the window in front opened (its caller
    // sets it); the previous one is given back.
    QPointer<QWidget> keyboardBefore(QWidget* now) { return std::exchange(m_keysBefore, now); }
    // A key typed the moment the window goes, before anything else runs
    // (a user does not wait for the window manager, nor for the program),
    // lands in the box that had the keyboard before it opened. The key is
    // caught as it arrives, so that the box and the transaction stay as
    // they were.
    void keysRightAfterClose(const QPointer<QWidget>& w, const QString& where) {
        if ((w && w->isVisible()) || !m_keysBefore || !m_keysBefore->isVisible()) return;
        QWidget* at = QApplication::focusWidget();
        struct Catcher : QObject {
            QWidget* at = nullptr;
            bool eventFilter(QObject* watched, QEvent* e) override {
                if (e->type() == QEvent::ShortcutOverride) e->accept();
                if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ShortcutOverride) ||
                    static_cast<QKeyEvent*>(e)->key() != Qt::Key_Q)
                    return false;
                if (e->type() == QEvent::KeyPress && !at && watched->isWidgetType()) at = static_cast<QWidget*>(watched);
                return true;
            }
        } catcher;
        if (at) {
            qApp->installEventFilter(&catcher);
            QTest::keyClick(at, Qt::Key_Q);
            qApp->removeEventFilter(&catcher);
        }
        QWidget* was = m_keysBefore;
        if (!catcher.at || (catcher.at != was && !was->isAncestorOf(catcher.at)))
            m_f.faults << where + QStringLiteral(": a key typed as it closes goes to %1, not to %2 that had the keyboard")
                                      .arg(catcher.at ? nameOf(catcher.at) : QStringLiteral("nothing"), nameOf(was));
    }
    // A box the program shows takes the keyboard, as its own box does
    // (over the window in use, with its event loop), and gives it back as
    // it is answered: a key typed at once goes where it was, or, from a
    // command chosen in the menus, to `beforeMenus`, the box that had the
    // keyboard before them.
    void boxComesAndGoes(const QString& where, QWidget* beforeMenus = nullptr) {
        QWidget* keys = QApplication::focusWidget();
        if (qobject_cast<QMenuBar*>(keys)) keys = beforeMenus;
        if (!keys) return;
        QDialog box(focusreturn::windowInUse());
        box.show();
        QApplication::processEvents();
        QApplication::setActiveWindow(&box);
        const QPointer<QWidget> was = keyboardBefore(keys);
        box.hide();
        keysRightAfterClose(nullptr, where);
        keyboardBefore(was);
    }
    // The window's Cancel or Close button: one that leaves the window
    // without taking what it holds.
    static QAbstractButton* cancelButton(QWidget* window) {
        static const QRegularExpression cancel(QStringLiteral("^(cancel|close)\\b"), QRegularExpression::CaseInsensitiveOption);
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->window() == window && b->isVisibleTo(window) && b->isEnabled() &&
                cancel.match(WayOutCheck::caption(b)).hasMatch())
                return b;
        return namedCancelButton(window);
    }
    // A dialog's cancel button by its name, whatever its caption says (the
    // font-size notice's "Exit Program").
    static QAbstractButton* namedCancelButton(QWidget* window) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>(QStringLiteral("CancelButton")))
            if (b->window() == window && b->isVisibleTo(window) && b->isEnabled()) return b;
        return nullptr;
    }

    // Every box shown since `from`: a fault unless the caller listed it for
    // this step; one that says something went wrong always.
    void checkBoxes(int from, const QString& where) {
        const QList<UiCall>& calls = scriptedUi().calls();
        // A box is judged once, by the innermost step that shows it (the
        // calls are cleared at times: then everything is new).
        if (m_f.judged > calls.size()) m_f.judged = 0;
        for (int i = qMax(from, m_f.judged); i < calls.size(); ++i) {
            m_f.judged = i + 1;
            const UiCall& c = calls.at(i);
            if (c.kind != QLatin1String("msgBox") && c.kind != QLatin1String("inputBox")) continue;
            if (isErrorBox(c)) {
                m_f.faults << where + QStringLiteral(": error box \"%1\": %2").arg(c.title, c.prompt);
            } else if (expectedHere(where, c)) {
                ++m_f.expectedShown;
                static const bool trace = qEnvironmentVariableIsSet("BRINDLE_SWEEP_TRACE");
                if (trace)
                    std::fprintf(stderr, "sweep listed box: %s | %s | %s\n", qPrintable(where), qPrintable(c.title),
                                 qPrintable(c.prompt));
            } else {
                m_f.faults << where + QStringLiteral(": box not expected at this step: \"%1\": %2").arg(c.title, c.prompt);
            }
        }
    }
    bool expectedHere(const QString& where, const UiCall& c) const {
        for (const ExpectedBox& e : m_f.expected)
            if (e.matches(where, c.title, c.prompt)) return true;
        return false;
    }
    // A box that says something went wrong: titled "Error" or "... Error",
    // the critical icon, an error number, or the words of the program's
    // caught failures.
    static bool isErrorBox(const UiCall& c) {
        static const QRegularExpression errorTitle(QStringLiteral("(^error\\b|\\berror$)"),
                                                   QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression errorNumber(QStringLiteral("\\berror(\\s+number)?\\s*:?\\s*\\d+"),
                                                    QRegularExpression::CaseInsensitiveOption);
        const QString text = c.prompt + QLatin1Char(' ') + c.title;
        return (c.kind == QLatin1String("msgBox") && (c.style & 0x70) == 16) ||
               errorTitle.match(c.title.trimmed()).hasMatch() || errorNumber.match(c.prompt).hasMatch() ||
               text.contains(QLatin1String("possible error"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("system error"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("reinstall"), Qt::CaseInsensitive);
    }
    static int callCount() { return static_cast<int>(scriptedUi().calls().size()); }

    bool fileChanged() const { return m_fileChanged ? m_fileChanged() : false; }

    // Every value the per-user settings hold now, to tell whether a window
    // stored any.
    static QMap<QString, QByteArray> storedSettings() {
        QMap<QString, QByteArray> out;
        QDirIterator it(PerUserSettings::instance().root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) out.insert(path, f.readAll());
        }
        return out;
    }

    static QString boxName(QWidget* box) {
        QString n = box->objectName();
        const QString index = vbctl::indexText(box);
        if (!index.isEmpty()) n += QLatin1Char('(') + index + QLatin1Char(')');
        const CallResult field = getOptional(box, u"ztName");
        if (field.done() && !field.value.toString().isEmpty()) n += QStringLiteral(" \"%1\"").arg(field.value.toString());
        return n;
    }

    // With BRINDLE_SWEEP_TRACE=1, each box passed over, with where it lies
    // in its window and the window's size, to tell which boxes a reason
    // stands for.
    static void traceSkip(QWidget* control, QWidget* window, const QString& where, const QString& why) {
        static const bool trace = qEnvironmentVariableIsSet("BRINDLE_SWEEP_TRACE");
        if (!trace) return;
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        std::fprintf(stderr, "sweep skip: %s: %s (%s): %s at %d,%d %dx%d in %dx%d\n", qPrintable(where),
                     qPrintable(boxName(control)), control->metaObject()->className(), qPrintable(why), at.x(), at.y(),
                     at.width(), at.height(), window->width(), window->height());
    }

    // The window enlarged as a user enlarges it, as far as the screen and
    // its own limits allow; true when it grew.
    static bool enlargeToReach(QWidget* window) {
        if (window->isMaximized() || window->isFullScreen() || !window->screen()) return false;
        const QSize frame = window->frameGeometry().size() - window->size();
        const QSize room = window->screen()->availableGeometry().size() - frame;
        const QSize grown = window->size().expandedTo(room).boundedTo(window->maximumSize());
        if (grown == window->size()) return false;
        window->resize(grown);
        QApplication::processEvents();
        return true;
    }

    // A box out of the window's sight that Tab reaches (a relay to the
    // next page) hands the focus on as Tab gives it: the keys a user types
    // next never go into a box the user cannot see.
    void passFocusOn(QWidget* window, QWidget* box, const QString& where) {
        QWidget* target = keyTarget(box);
        const QString step = where + QStringLiteral(": ") + boxName(box) + QStringLiteral(", reached by Tab");
        QApplication::setActiveWindow(window);
        const int before = callCount();
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        checkBoxes(before, step);
        if (QApplication::focusWidget() == target) {
            m_f.faults << step + QStringLiteral(": lies off the window, where no user sees it, and keeps the keyboard");
            return;
        }
        ++m_f.skips[QStringLiteral("off the window (hands the focus on)")];
        traceSkip(box, window, where, QStringLiteral("off the window (hands the focus on)"));
    }

    // A widget by the box it is part of, and its window.
    static QString nameOf(QWidget* w) {
        for (QWidget* up = w; up; up = up->parentWidget())
            if (!up->objectName().isEmpty() && up->objectName() != QLatin1String("txtTextBox"))
                return boxName(up) + QStringLiteral(" of ") + up->window()->objectName();
        return QString::fromLatin1(w->metaObject()->className());
    }

    // A control (by name) that a window lays over some of its own boxes by
    // design: the boxes under it are passed over, counted, not faults.
    void passOverUnder(const QString& name) { m_coverings << name; }
    // Clicks the box where a user's click lands: on the window's widget at
    // the centre of the box's visible part. A box that something else
    // covers there is a fault.
    bool clickAsUser(QWidget* window, QWidget* box, const QString& where) {
        QWidget* target = keyTarget(box);
        QRect visible = target->visibleRegion().boundingRect();
        if (visible.isEmpty()) visible = target->rect();
        QPoint centre = target->mapTo(window, visible.center());
        QWidget* hit = window->childAt(centre);
        if (!hit) hit = window;
        // A box that others stand on (a page's text with the form's boxes
        // over it) is clicked where it shows.
        if (hit != box && !box->isAncestorOf(hit) && standsOn(hit, box, window)) {
            const QPoint free = uncoveredPoint(window, box, target);
            if (!free.isNull()) {
                centre = free;
                hit = window->childAt(centre);
            }
        }
        if (hit != box && !box->isAncestorOf(hit)) {
            for (QWidget* w = hit; w && w != window; w = w->parentWidget())
                if (m_coverings.contains(w->objectName())) {
                    ++m_f.skips[QStringLiteral("under ") + w->objectName()];
                    return false;
                }
            m_f.faults << where + QStringLiteral(": a click at its centre lands on %1 \"%2\" lying over it")
                                      .arg(QString::fromLatin1(hit->metaObject()->className()), hit->objectName());
            return false;
        }
        QApplication::setActiveWindow(window);
        const int before = callCount();
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, centre));
        QApplication::processEvents();
        checkBoxes(before, where + QStringLiteral(", a click"));
        if (!window->isVisible()) wentByItself(before, where + QStringLiteral(", a click"));
        // A list's click drops its entries down; a user closes them with
        // Escape and types the first letters.
        if (QWidget* popup = QApplication::activePopupWidget(); popup && qobject_cast<QComboBox*>(box)) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QApplication::processEvents();
        }
        return true;
    }

    // `hit`, or the control it is part of, lies wholly within `box`.
    static bool standsOn(QWidget* hit, QWidget* box, QWidget* window) {
        const QRect under(box->mapTo(window, QPoint(0, 0)), box->size());
        for (QWidget* w = hit; w && w != window; w = w->parentWidget())
            if (w->parentWidget() == box->parentWidget())
                return w != box && under.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
        return false;
    }
    // A point of the window where a click lands in the box, on a grid over
    // its key target; null when nothing of it shows.
    static QPoint uncoveredPoint(QWidget* window, QWidget* box, QWidget* target) {
        for (int y = 4; y < target->height(); y += 8)
            for (int x = 4; x < target->width(); x += 8) {
                const QPoint at = target->mapTo(window, QPoint(x, y));
                QWidget* w = window->childAt(at);
                if (w && (w == box || box->isAncestorOf(w))) return at;
            }
        return {};
    }

    // A box's text as left is the text typed, in the box's own letter
    // case, or for a figure the same number in the box's own format ("5"
    // as "5.00", "1,555.00").
    static bool sameEntry(const QString& kept, const QString& typed) {
        if (kept.compare(typed, Qt::CaseInsensitive) == 0) return true;
        static const QRegularExpression decoration(QStringLiteral("[,$%\\s]"));
        QString a = kept, b = typed;
        a.remove(decoration);
        b.remove(decoration);
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        return okA && okB && x == y;
    }
    static bool boxShownSince(int from) {
        for (int i = from; i < callCount(); ++i)
            if (const QString& kind = scriptedUi().calls().at(i).kind;
                kind == QLatin1String("msgBox") || kind == QLatin1String("inputBox"))
                return true;
        return false;
    }
    // A window goes by the user's key (Escape, Enter) or button, or says
    // why as it goes: one that vanishes as a box is typed into, left by
    // Tab, ticked or clicked takes the user's work with it unasked.
    void wentByItself(int from, const QString& step) {
        if (!boxShownSince(from))
            m_f.faults << step + QStringLiteral(": the window closes itself, with no word why");
    }

    // What a user sees of the window's state: the text of each box and
    // whether each button may be pressed, in design order.
    static QStringList windowState(QWidget* window) {
        QStringList out;
        for (QWidget* control : vbctl::formControls(window)) {
            if (control->window() != window || !control->isVisibleTo(window)) continue;
            if (qobject_cast<QPushButton*>(control))
                out << boxName(control) + (control->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
            else if (auto* list = qobject_cast<QListView*>(control); list && list->model())
                out << boxName(control) + QStringLiteral(" of %1 rows").arg(list->model()->rowCount(list->rootIndex()));
            else if (whyNotABox(control, window) != QLatin1String("not a box"))
                out << boxName(control) + QStringLiteral(" \"") + shownText(control) + QLatin1Char('"');
        }
        return out;
    }

private:
    // Catches the given keys as they reach the window itself (the box the
    // keyboard was in let them through), so that the window stays open to
    // be swept; `reached` tells whether one came.
    struct KeyReachesWindow : QObject {
        KeyReachesWindow(QWidget* w, QList<int> k) : window(w), keys(std::move(k)) { window->installEventFilter(this); }
        ~KeyReachesWindow() override { stop(); }
        void stop() {
            if (window) window->removeEventFilter(this);
            window = nullptr;
        }
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (watched != window || e->type() != QEvent::KeyPress || !keys.contains(static_cast<QKeyEvent*>(e)->key()))
                return false;
            reached = true;
            return true;
        }
        QPointer<QWidget> window;
        QList<int> keys;
        bool reached = false;
    };
    // The keyboard given to a control as Tab gives it; a control shown and
    // enabled that cannot take it is a fault. True when it has it, and the
    // control is then counted as swept.
    bool takeByTab(QWidget* window, QWidget* control, const QString& where) {
        QApplication::setActiveWindow(window);
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!hasKeyboard(control)) {
            m_f.faults << where + QStringLiteral(": shown and enabled, but it cannot take the focus");
            return false;
        }
        ++m_f.boxes;
        m_f.boxNames << where;
        return true;
    }
    // The text of a box with its caret or selection, as the typing meets it.
    struct Caret {
        QString text;
        QString display;   // a masked box's text with its blanks
        QString mask;
        int from = 0;      // the selection, or the caret where from == to
        int to = 0;
    };
    static Caret caretOf(QWidget* box) {
        Caret c;
        QWidget* t = keyTarget(box);
        if (auto* edit = qobject_cast<QLineEdit*>(t)) {
            c.text = edit->text();
            c.display = edit->displayText();
            c.mask = edit->inputMask();
            c.from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            c.to = edit->hasSelectedText() ? edit->selectionEnd() : c.from;
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(t)) {
            c.text = plain->toPlainText();
            c.from = plain->textCursor().selectionStart();
            c.to = plain->textCursor().selectionEnd();
        } else if (auto* rich = qobject_cast<QTextEdit*>(t)) {
            c.text = rich->toPlainText();
            c.from = rich->textCursor().selectionStart();
            c.to = rich->textCursor().selectionEnd();
        } else {
            c.text = shownText(box);
        }
        return c;
    }
    // The positions of a mask that hold a literal (a date's slashes).
    static QList<bool> literals(const QString& mask) {
        QList<bool> out;
        const QString body = mask.section(QLatin1Char(';'), 0, 0);
        for (int i = 0; i < body.size(); ++i) {
            const QChar m = body.at(i);
            if (m == QLatin1Char('>') || m == QLatin1Char('<') || m == QLatin1Char('!')) continue;
            if (m == QLatin1Char('\\') && i + 1 < body.size()) {
                ++i;
                out << true;
                continue;
            }
            out << !QStringLiteral("AaNnXx9D0dHhBb#").contains(m);
        }
        return out;
    }
    // What the box should show after `c` was typed at `before`'s caret:
    // the character where the caret was, or in place of the selection.
    // Letter case is the box's own formatting.
    static bool typedWhereTheCaretWas(QWidget* box, const Caret& before, const Caret& after, const QString& c) {
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && !combo->isEditable())
            return after.text.startsWith(c, Qt::CaseInsensitive);
        if (!before.mask.isEmpty()) {
            const QList<bool> lit = literals(before.mask);
            int at = before.from;
            while (at < lit.size() && lit.at(at)) ++at;
            return at < after.display.size() && after.display.at(at).toLower() == c.at(0).toLower() &&
                   after.display.left(before.from) == before.display.left(before.from);
        }
        const QString expected = before.text.left(before.from) + c + before.text.mid(before.to);
        // A list one types into completes the entry the letters begin.
        if (qobject_cast<QComboBox*>(box)) return after.text.startsWith(expected, Qt::CaseInsensitive);
        return after.text.compare(expected, Qt::CaseInsensitive) == 0;
    }

    // Figures for every place of a mask, beginning with `typed`: a date
    // mask takes 05/05/2026, which any date box holds as a date.
    static QString wholeEntry(const QString& mask, const QString& typed) {
        const QString digits = QStringLiteral("05052026") + QString(40, QLatin1Char('5'));
        QString out;
        int places = 0;
        for (bool literal : literals(mask))
            if (!literal) ++places;
        out = digits.left(places);
        if (!out.isEmpty() && !typed.isEmpty() && typed.at(0).isDigit()) out[1] = typed.at(0);
        return out;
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
public:
    // The keyboard is in the box (or the part of it that takes keys).
    static bool hasKeyboard(QWidget* box) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == box || box->isAncestorOf(focus));
    }
private:
    static QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return QStringLiteral("nothing");
        for (QWidget* w = focus; w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("txtTextBox")) return boxName(w);
        return QString::fromLatin1(focus->metaObject()->className());
    }

    void pressWhereTheKeyboardIs(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods, const QString& where) {
        if (!window->isVisible()) return;
        QWidget* at = QApplication::focusWidget();
        if (!at || at->window() != window) return;
        const int before = callCount();
        const QPointer<QWidget> w(window);
        QTest::keyClick(at, key, mods);
        // Enter on a default button that closes the window: the next key
        // goes where the keyboard was before it came.
        keysRightAfterClose(w, where);
        QApplication::processEvents();
        checkBoxes(before, where);
        // Tab and Shift+Tab move between boxes; no window goes by them.
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (!w || !w->isVisible())) wentByItself(before, where);
    }

    // Space on a check box or option button reached by the keyboard, with
    // the checks of typing; a check box is then given its old state back,
    // an option button its group's old choice.
    void pressSpace(QWidget* window, QAbstractButton* choice, const QString& windowName) {
        const QString where = windowName + QStringLiteral(": ") + boxName(choice);
        QPointer<QAbstractButton> b(choice);
        QAbstractButton* wasChosen = nullptr;
        if (qobject_cast<QRadioButton*>(choice) && choice->parentWidget())
            for (QRadioButton* r : choice->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (r->isChecked()) wasChosen = r;
        const bool was = choice->isChecked();
        if (!takeByTab(window, choice, where)) return;
        const QPointer<QWidget> root(m_root ? m_root.data() : window);
        const QList<QWidget*> editable = editableBoxes(root);
        const int before = callCount();
        QTest::keyClick(choice, Qt::Key_Space);
        QApplication::processEvents();
        checkBoxes(before, where + QStringLiteral(", Space"));
        if (!window->isVisible()) wentByItself(before, where + QStringLiteral(", Space"));
        if (!b || !window->isVisible()) return;
        // What the tick unlocked takes typing before the tick is taken back.
        if (root && typeIntoUnlocked(root, editable, where + QStringLiteral(", Space"), m_escapePerBox) &&
            (!b || !window->isVisible() || !b->isVisible() || !b->isEnabled()))
            return;
        if (!hasKeyboard(b)) b->setFocus(Qt::TabFocusReason);
        const bool now = b->isChecked();
        const bool answered = callCount() > before;
        if (qobject_cast<QCheckBox*>(b.data())) {
            if (now == was && !answered) m_f.faults << where + QStringLiteral(": Space does not tick or clear it");
            if (now != was && b->isVisible() && b->isEnabled() && hasKeyboard(b)) {
                const int again = callCount();
                QTest::keyClick(b, Qt::Key_Space);
                QApplication::processEvents();
                checkBoxes(again, where + QStringLiteral(", Space again"));
            }
        } else {
            if (!now && !answered) m_f.faults << where + QStringLiteral(": Space does not choose it");
            if (wasChosen && wasChosen != b && wasChosen->isVisible() && wasChosen->isEnabled() && window->isVisible()) {
                wasChosen->setFocus(Qt::TabFocusReason);
                const int again = callCount();
                QTest::keyClick(wasChosen, Qt::Key_Space);
                QApplication::processEvents();
                checkBoxes(again, where + QStringLiteral(", Space on the choice it had"));
            }
        }
    }

    // The cells of a grid typed into as boxes: in each column the first
    // cell whose editor opens on a key takes a character; Escape then
    // leaves the cell as it was.
    void typeIntoGrid(QWidget* window, QTableView* view, const QString& windowName) {
        QPointer<QTableView> guard(view);
        QAbstractItemModel* model = view->model();
        if (!model) return;
        for (int col = 0; col < model->columnCount() && guard && window->isVisible(); ++col) {
            if (view->isColumnHidden(col) || view->columnWidth(col) <= 0) continue;
            bool opened = false;
            for (int row = 0; row < model->rowCount() && !opened && guard && window->isVisible(); ++row) {
                const QModelIndex cell = model->index(row, col);
                if (view->isRowHidden(row) || !(model->flags(cell) & Qt::ItemIsEditable)) continue;
                view->scrollTo(cell);
                const QRect r = view->visualRect(cell);
                if (r.isEmpty()) continue;
                const QString header = model->headerData(col, Qt::Horizontal).toString();
                const QString where = windowName + QStringLiteral(": %1 cell %2,%3 \"%4\"")
                                                       .arg(view->objectName())
                                                       .arg(row)
                                                       .arg(col)
                                                       .arg(header);
                QApplication::setActiveWindow(window);
                int before = callCount();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
                QApplication::processEvents();
                checkBoxes(before, where + QStringLiteral(", a click"));
                if (!guard || !window->isVisible()) return;
                for (const QString& c : {QStringLiteral("5"), QStringLiteral("k")}) {
                    QWidget* at = QApplication::focusWidget();
                    if (!at || at->window() != window) break;
                    before = callCount();
                    QTest::keyClicks(at, c);
                    QApplication::processEvents();
                    checkBoxes(before, where + QStringLiteral(", typing \"%1\"").arg(c));
                    if (!window->isVisible()) wentByItself(before, where + QStringLiteral(", typing \"%1\"").arg(c));
                    if (!guard || !window->isVisible()) return;
                    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    if (!editor || !view->isAncestorOf(editor)) continue;
                    opened = true;
                    ++m_f.boxes;
                    m_f.boxNames << windowName + QStringLiteral(": %1 column \"%2\"").arg(view->objectName(), header);
                    if (!editor->text().contains(c, Qt::CaseInsensitive))
                        m_f.faults << where + QStringLiteral(": \"%1\" typed into its editor shows \"%2\"").arg(c, editor->text());
                    before = callCount();
                    QTest::keyClick(editor, Qt::Key_Escape);
                    QApplication::processEvents();
                    checkBoxes(before, where + QStringLiteral(", Escape"));
                    break;
                }
            }
            if (!opened) ++m_f.skips[QStringLiteral("grid column that takes no typing")];
        }
    }

    // A row of a list highlighted by the arrow keys does what a click on it
    // does: after the keys the window shows what it shows after a click on
    // that row (the boxes' texts, its buttons on or off). A list that
    // answers the mouse alone leaves a keyboard user with a highlight the
    // window ignores, and its commands acting on another row.
    void chooseRowByKeys(QWidget* window, QListView* view, const QString& windowName, bool escapePerBox) {
        QPointer<QListView> guard(view);
        QAbstractItemModel* model = view->model();
        const int rows = model ? model->rowCount(view->rootIndex()) : 0;
        if (rows == 0) {
            ++m_f.skips[QStringLiteral("empty list")];
            return;
        }
        const QString where = windowName + QStringLiteral(": ") + boxName(view);
        if (!takeByTab(window, view, where)) return;
        const QModelIndex was = view->currentIndex();
        const bool wasHighlighted = was.isValid() && view->selectionModel() && view->selectionModel()->isSelected(was);
        // An arrow key to another row; in a list of one row, Space on the
        // row the keyboard stands on, unless it is highlighted already.
        int before = callCount();
        if (rows > 1)
            QTest::keyClick(view, was.isValid() && was.row() + 1 >= rows ? Qt::Key_Up : Qt::Key_Down);
        else if (!wasHighlighted)
            QTest::keyClick(view, Qt::Key_Space);
        QApplication::processEvents();
        checkBoxes(before, where + (rows > 1 ? QStringLiteral(", an arrow key") : QStringLiteral(", Space")));
        if (!guard || !window->isVisible()) return;
        const QModelIndex now = view->currentIndex();
        if (rows > 1 && (!now.isValid() || now == was)) {
            m_f.faults << where + QStringLiteral(": the arrow keys do not move in it");
            return;
        }
        if (view->selectionMode() != QAbstractItemView::NoSelection &&
            (!now.isValid() || !view->selectionModel()->isSelected(now))) {
            m_f.faults << where + QStringLiteral(": no key highlights the row the keyboard stands on");
            return;
        }
        const QStringList byKeys = windowState(window);
        before = callCount();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(now).center());
        QApplication::processEvents();
        checkBoxes(before, where + QStringLiteral(", a click on the row the keys highlighted"));
        if (!guard || !window->isVisible()) return;
        const QStringList byClick = windowState(window);
        if (byKeys != byClick) {
            QStringList differ;
            const auto shortly = [](const QString& s) { return s.size() > 60 ? s.left(57) + QStringLiteral("...") : s; };
            for (int i = 0; i < qMin(byKeys.size(), byClick.size()); ++i)
                if (byKeys.at(i) != byClick.at(i))
                    differ << shortly(byKeys.at(i)) + QStringLiteral(" where a click shows ") + shortly(byClick.at(i));
            m_f.faults << where + QStringLiteral(": row %1 highlighted by keys shows %2")
                                      .arg(now.row())
                                      .arg(differ.isEmpty() ? QStringLiteral("other controls on show") : differ.join(QStringLiteral(", ")));
        }
        enterDoesWhatADoubleClickDoes(window, view, where);
        if (!guard || !window->isVisible()) return;
        if (!escapePerBox) escapeLeavesTheBox(window, view, where);
    }
    // Enter on the highlighted row does what a double-click on it does:
    // the list answers Enter itself, or the window's default button (one
    // that is no Cancel or Close) takes it. Otherwise the row is
    // double-clicked, and what that changes, or a window it closes, is a
    // command a keyboard user cannot reach.
    void enterDoesWhatADoubleClickDoes(QWidget* window, QListView* view, const QString& where) {
        QPointer<QListView> guard(view);
        const QModelIndex row = view->currentIndex();
        if (!row.isValid() || !hasKeyboard(view)) return;
        const QStringList before = windowState(window);
        KeyReachesWindow catcher(window, {Qt::Key_Return, Qt::Key_Enter});
        pressWhereTheKeyboardIs(window, Qt::Key_Return, Qt::NoModifier, where + QStringLiteral(", Enter"));
        catcher.stop();
        if (!catcher.reached || !guard || !window->isVisible() || windowState(window) != before) return;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->window() == window && b->isDefault() && b->isVisible() && b->isEnabled() && b != cancelButton(window))
                return;
        const int from = callCount();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        QApplication::processEvents();
        checkBoxes(from, where + QStringLiteral(", a double-click"));
        if (!window->isVisible() || !guard || windowState(window) != before)
            m_f.faults << where + QStringLiteral(": a double-click on row %1 does what Enter on it does not").arg(row.row());
    }

    // `keys` typed where the keyboard is, the boxes shown meanwhile judged
    // for `step`; the caret before and after. False when the window went.
    bool typeKeys(QWidget* window, QWidget* box, const QString& keys, const QString& step, Caret& before, Caret& after) {
        before = caretOf(box);
        const int from = callCount();
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QApplication::processEvents();
        checkBoxes(from, step);
        if (!window->isVisible()) {
            wentByItself(from, step);
            return false;
        }
        after = caretOf(box);
        return true;
    }

    void typeInto(QWidget* window, QWidget* box, const QString& windowName, bool escapePerBox) {
        const QString where = windowName + QStringLiteral(": ") + boxName(box);
        if (!clickAsUser(window, box, where)) return;
        if (!window->isVisible()) return;
        if (!hasKeyboard(box)) {
            m_f.faults << where + QStringLiteral(": a click does not give it the keyboard (it is in %1)").arg(focusName());
            return;
        }
        ++m_f.boxes;
        m_f.boxNames << where;
        const QString original = shownText(box);
        const int typingFrom = callCount();
        QString typed;
        QString tried;
        bool first = true;
        for (const QString& c : candidates(box)) {
            // First where the click left the caret; a box that refused it
            // (full, or no room there) then with its text selected.
            for (int attempt = 0; attempt < 2 && typed.isEmpty(); ++attempt) {
                if (!first || attempt == 1) selectAll(box);
                if (attempt == 0 && !first) continue;
                Caret before, after;
                if (!typeKeys(window, box, c, where + QStringLiteral(", typing \"%1\"").arg(c), before, after)) return;
                tried += c;
                if (after.text == before.text && after.display == before.display) continue;
                typed = c;
                if (!typedWhereTheCaretWas(box, before, after, c))
                    m_f.faults << where + QStringLiteral(": \"%1\" typed at %2-%3 of \"%4\" shows \"%5\"")
                                              .arg(c)
                                              .arg(before.from)
                                              .arg(before.to)
                                              .arg(before.mask.isEmpty() ? before.text : before.display,
                                                   before.mask.isEmpty() ? after.text : after.display);
            }
            first = false;
            if (!typed.isEmpty()) break;
        }
        // The character taken, typed once more where the caret now is: a
        // box that drops a character it already holds shows here. A box
        // that refuses for its capacity says so, or beeps.
        if (!typed.isEmpty() && !qobject_cast<QComboBox*>(box) && caretOf(box).mask.isEmpty()) {
            Caret before, after;
            const int from = callCount();
            if (!typeKeys(window, box, typed, where + QStringLiteral(", typing \"%1\" again").arg(typed), before, after))
                return;
            // A count keeps to its range: a figure that would take it past
            // its most is the count's own refusal, which its table tests.
            const auto kind = declaredKind(box);
            const bool pastTheMost = kind && kind->kind == vbctl::BoxKind::Count &&
                                     (before.text.left(before.from) + typed + before.text.mid(before.from)).toLongLong() > kind->most;
            if (callCount() == from && !pastTheMost && !typedWhereTheCaretWas(box, before, after, typed))
                m_f.faults << where + QStringLiteral(": \"%1\" typed again at %2 of \"%3\" shows \"%4\"")
                                          .arg(typed)
                                          .arg(before.from)
                                          .arg(before.text, after.text);
        }
        // A masked box (a date) then takes a whole entry that begins with
        // what was typed, so that it may be left: a date not yet whole is
        // refused on purpose.
        if (auto* edit = qobject_cast<QLineEdit*>(keyTarget(box)); edit && !edit->inputMask().isEmpty() && !typed.isEmpty()) {
            selectAll(box);
            const int from = callCount();
            QTest::keyClicks(edit, wholeEntry(edit->inputMask(), typed));
            QApplication::processEvents();
            checkBoxes(from, where + QStringLiteral(", typing a whole entry"));
            if (!window->isVisible() || !box) return;
        }
        // So does a box kept to dates: a date not yet whole is refused on
        // leaving, on purpose.
        if (const auto kind = declaredKind(box); kind && kind->kind == vbctl::BoxKind::Date && !typed.isEmpty()) {
            selectAll(box);
            const int from = callCount();
            QTest::keyClicks(keyTarget(box), QStringLiteral("05/05/2026"));
            QApplication::processEvents();
            checkBoxes(from, where + QStringLiteral(", typing a whole entry"));
            if (!window->isVisible() || !box) return;
        }
        // A box that refuses a key and says why in a box of its own (an
        // amount that needs another first) refuses on purpose.
        bool explained = false;
        for (int i = typingFrom; i < callCount(); ++i)
            explained = explained || scriptedUi().calls().at(i).kind == QLatin1String("msgBox");
        if (typed.isEmpty() && !explained)
            m_f.faults << where + QStringLiteral(": none of \"%1\" is taken (it shows \"%2\")").arg(tried, shownText(box));
        const QString beforeTab = shownText(box);
        const int tabFrom = callCount();
        const int windowsBefore = windowsShown;
        pressWhereTheKeyboardIs(window, Qt::Key_Tab, Qt::NoModifier, where + QStringLiteral(", Tab"));
        if (!box || !window->isVisible()) return;
        const bool left = !hasKeyboard(box);
        // Only a box that says why keeps the keyboard; a beep is a Tab the
        // box took for a character.
        // A window the Tab brought (the payee choice), left by Escape or
        // Cancel, gives the box its old text back.
        explained = explained || boxShownSince(tabFrom) || windowsShown > windowsBefore;
        // What was typed stays after the keyboard leaves (as typed, or as
        // the box formats it: "5" as "5.00").
        // A password box keeps nothing it was given, not even on show.
        const auto* secret = qobject_cast<QLineEdit*>(keyTarget(box));
        if (left && !typed.isEmpty() && !explained && !(secret && secret->echoMode() != QLineEdit::Normal)) {
            const QString kept = shownText(box);
            if (!sameEntry(kept, beforeTab))
                m_f.faults << where + QStringLiteral(": after Tab it shows \"%1\" where \"%2\" was typed").arg(kept, beforeTab);
        }
        // A box holding what it takes is left by Tab (a tab character
        // typed into it instead keeps the keyboard prisoner).
        if (!left && !explained && !typed.isEmpty())
            m_f.faults << where + QStringLiteral(": Tab does not leave it (it shows \"%1\")").arg(shownText(box));
        // A grid Tab went into moves Shift+Tab among its cells.
        const auto* grid = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
        const bool intoCells = grid && grid->tabKeyNavigation();
        pressWhereTheKeyboardIs(window, Qt::Key_Backtab, Qt::ShiftModifier, where + QStringLiteral(", Shift+Tab"));
        if (!box || !window->isVisible()) return;
        // A box Tab does not stop at (reached by a click only) is not one
        // Shift+Tab comes back to.
        const bool tabStop = keyTarget(box)->focusPolicy() & Qt::TabFocus;
        if (left && tabStop && !intoCells && QApplication::focusWidget() && QApplication::focusWidget()->window() == window &&
            !hasKeyboard(box))
            m_f.faults << where + QStringLiteral(": Tab, then Shift+Tab leaves the keyboard in %1, not back in the box")
                                      .arg(focusName());
        if (!escapePerBox) return escapeLeavesTheBox(window, box, where);
        // Escape gives a box that refused what was typed (a date not yet
        // whole) its old text back, as a user does to go on.
        if (escapePerBox || (!left && hasKeyboard(box) && shownText(box) != original))
            pressWhereTheKeyboardIs(window, Qt::Key_Escape, Qt::NoModifier, where + QStringLiteral(", Escape"));
    }
    // Escape where the keyboard is, with the keyboard in the box, closes a
    // window with Cancel or Close: the box lets it through to the window
    // (after a first Escape that gives an edited box its old text back).
    // It is caught as it reaches the window, which stays open to be swept.
    void escapeLeavesTheBox(QWidget* window, QWidget* box, const QString& where) {
        QPointer<QWidget> b(box);
        if (!hasKeyboard(box) && !clickAsUser(window, box, where + QStringLiteral(", back for Escape"))) return;
        if (!b || !window->isVisible() || !hasKeyboard(b)) return;
        KeyReachesWindow catcher(window, {Qt::Key_Escape});
        for (int i = 0; i < 2 && !catcher.reached && window->isVisible() && b && hasKeyboard(b); ++i)
            pressWhereTheKeyboardIs(window, Qt::Key_Escape, Qt::NoModifier, where + QStringLiteral(", Escape"));
        catcher.stop();
        if (!catcher.reached && window->isVisible())
            m_f.faults << where + QStringLiteral(": Escape with the keyboard in it does not close the window "
                                                 "(it stays in %1)").arg(focusName());
    }

    SweepFindings& m_f;
    FileChanged m_fileChanged;
    QPointer<QWidget> m_keysBefore;
    QSet<QString> m_coverings;
    QPointer<QWidget> m_root;      // the window or form being typed into
public:
    int windowsShown = 0;          // the program's windows shown so far (the window sweep counts them)
private:
    bool m_escapePerBox = false;
};

// While it lives, the program's input boxes and its file, colour, print
// and page set-up dialogs come as windows of their own, as they do for a
// user (the tests' services answer them, and show nothing): each over the
// window in use, with the keyboard, and gone as it is answered; a key
// typed at once lands where the keyboard was as it came: in `box`, which
// had it before the command, unless a window of the program asked.
// Everything else goes to the tests' services as before.
class WindowedDialogs final : public UiServices {
public:
    WindowedDialogs(KeyboardSweep& keys, QWidget* box, QString where)
        : m_keys(keys), m_box(box), m_where(std::move(where)) {
        setUiServices(this);
    }
    ~WindowedDialogs() override { setUiServices(&scriptedUi()); }
    WindowedDialogs(const WindowedDialogs&) = delete;
    WindowedDialogs& operator=(const WindowedDialogs&) = delete;

    int msgBox(const QString& prompt, int style, const QString& title) override {
        return scriptedUi().msgBox(prompt, style, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& text) override {
        return asWindow(QStringLiteral("the input box \"%1\"").arg(title),
                        [&] { return scriptedUi().inputBox(prompt, title, text); });
    }
    FileDialogAnswer openFileDialog(const FileDialogRequest& request) override {
        return asWindow(QStringLiteral("the file dialog \"%1\"").arg(request.title),
                        [&request] { return scriptedUi().openFileDialog(request); });
    }
    FileDialogAnswer saveFileDialog(const FileDialogRequest& request) override {
        return asWindow(QStringLiteral("the file dialog \"%1\"").arg(request.title),
                        [&request] { return scriptedUi().saveFileDialog(request); });
    }
    std::optional<QColor> colorDialog(const QColor& initial, const QString& title) override {
        return asWindow(QStringLiteral("the colour dialog \"%1\"").arg(title),
                        [&] { return scriptedUi().colorDialog(initial, title); });
    }
    PrintDialogAnswer printDialog(const PrintDialogRequest& request) override {
        return asWindow(QStringLiteral("the print dialog"), [&request] { return scriptedUi().printDialog(request); });
    }
    PageSetupAnswer pageSetupDialog(const PageSetupRequest& request) override {
        return asWindow(QStringLiteral("the page set-up dialog"), [&request] { return scriptedUi().pageSetupDialog(request); });
    }
    bool openWithDesktop(const QString& document) override { return scriptedUi().openWithDesktop(document); }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return scriptedUi().startProgram(program, arguments);
    }
    void beep() override { scriptedUi().beep(); }

private:
    template <class Answer>
    auto asWindow(const QString& what, const Answer& answer) -> decltype(answer()) {
        // The keyboard goes back where it was as the dialog came: in a
        // window of the program that asked, or, from the menus, in `box`.
        QPointer<QWidget> keys = QApplication::focusWidget();
        if (!keys || qobject_cast<QMenuBar*>(keys)) keys = m_box;
        QDialog dialog(focusreturn::windowInUse());
        dialog.setWindowTitle(what);
        dialog.show();
        QApplication::processEvents();
        QApplication::setActiveWindow(&dialog);
        auto out = answer();
        const QPointer<QWidget> was = m_keys.keyboardBefore(keys);
        dialog.hide();
        m_keys.keysRightAfterClose(nullptr, m_where + QStringLiteral(" > ") + what);
        m_keys.keyboardBefore(was);
        return out;
    }

    KeyboardSweep& m_keys;
    QPointer<QWidget> m_box;
    QString m_where;
};

// Reaches the windows as the program offers them: every command of a menu,
// every tool bar button, and in each window that opens, every button that
// does not save, post, print, delete or end something, each page of its tab
// strip. Every window the program shows modally meanwhile is typed into
// (the first time a window of its kind, caption and labels comes), closed by Escape
// alone, then opened again and closed by its Cancel or Close alone; a
// window of options without a box is left by Escape, then by Cancel, before
// its options are taken. While it lives it answers the program's modal
// windows; every question is answered with its most cautious button.
class WindowSweep {
public:
    WindowSweep(SweepFindings& findings, KeyboardSweep::FileChanged fileChanged)
        : m_f(findings), m_fileChanged(fileChanged), m_keys(findings, std::move(fileChanged)) {
        scriptedUi().setMsgBoxResponder([this](const UiCall& call) {
            m_keys.boxComesAndGoes(m_path + QStringLiteral(", box \"%1\"").arg(call.title),
                                   m_depth == 0 ? m_boxBeforeMenus.data() : nullptr);
            const QList<int> answers = msgBoxAnswers(call.style);
            for (int wanted : {vbCancel, vbNo, vbOK})
                if (answers.contains(wanted)) return wanted;
            return answers.isEmpty() ? vbOK : answers.first();
        });
        commandwindows::setModalShower([this](QObject* window) { onModal(window); });
        // The keyboard handed back as a window closes, as the program's
        // start arranges it.
        const auto watcher = [] { return qApp->findChild<QObject*>(QStringLiteral("brindleFocusReturn"), Qt::FindDirectChildrenOnly); };
        if (!watcher()) {
            focusreturn::install();
            m_focusReturn = watcher();
        }
    }
    ~WindowSweep() {
        delete m_focusReturn.data();
        commandwindows::setModalShower({});
        scriptedUi().setMsgBoxResponder({});
    }
    WindowSweep(const WindowSweep&) = delete;
    WindowSweep& operator=(const WindowSweep&) = delete;

    KeyboardSweep& keys() { return m_keys; }
    // The program's own Save, run before each command when the transaction
    // is marked changed, so that every window opens on an unchanged one.
    void setSave(std::function<void()> save) { m_save = std::move(save); }
    // The caller's own steps in a window on its first showing, after its
    // boxes are typed into and before its buttons are pressed: the states
    // a window has only after a user's step in it (Add that unlocks its
    // boxes, a page turned). They may not mark the transaction changed.
    using WindowSteps = std::function<void(QWidget* window, const QString& name)>;
    void setWindowSteps(WindowSteps steps) { m_windowSteps = std::move(steps); }
    // The caller's own commands in a window on its first showing, after its
    // buttons and menus: what a user does with what they bring (a preview's
    // pages turned). As the window's own buttons, they may mark the
    // transaction changed by design; Escape is judged from there.
    void setWindowCommands(WindowSteps commands) { m_windowCommands = std::move(commands); }
    // The caller's own step before a command of the menus that needs one
    // (a file given its name before a command the untitled file refuses).
    void setBeforeCommand(std::function<void(MenuEntry* entry, const QString& name)> before) {
        m_beforeCommand = std::move(before);
    }
    // Buttons of the window titled `title` that answer it and so end it
    // ("Add", "Change"): passed over as Save and Post are, so that Escape
    // alone and Cancel alone are tried on it.
    void passOver(const QString& title, const QStringList& captions) { m_passedOver[title] += captions; }
    // A button of a window pressed as the sweep presses one, for a caller's
    // step (a button the sweep passes over by its caption, as Rollback,
    // that only opens the window that asks): what it opens is swept, then
    // closed by Escape alone and, opened again, by its Cancel alone.
    void pressButton(QAbstractButton* button, const QString& name) {
        const int opened = m_opened;
        const QString step = name + QStringLiteral(", button \"%1\"").arg(WayOutCheck::caption(button));
        QPointer<QAbstractButton> guard(button);
        attempt(step, [guard] {
            if (guard) guard->click();
        });
        if (m_opened > opened) m_opening << step.section(QStringLiteral(" > "), -1);
    }
    // Reaches further (all off unless set): a window's own menu bar is used
    // as its buttons are; a button whose words suggest an end but match
    // `alsoPress` (Print Preview) is pressed, since its work is a window of
    // its own; a window that one of its own buttons closed as it was swept
    // (Ignore, Use Selected Date) is opened again, to be left by Escape
    // alone, and again, to be left by its Cancel or Close alone.
    // `prepare` makes the state a window needs as it first comes (a form
    // ticked in a print window, so that its preview has pages).
    void setPrepare(std::function<void(QWidget* window)> prepare) { m_prepare = std::move(prepare); }
    void reachFurther(const QRegularExpression& alsoPress) {
        m_windowMenus = true;
        m_alsoPress = alsoPress;
        m_reopenClosed = true;
    }

    // Prints what was swept and found; its last line is
    //     sweep: <n> windows, <n> boxes, <n> commands, skipped <reason> <n>, ..., <n> faults
    void report() const {
        QString out;
        for (const QString& w : m_f.windows) out += QStringLiteral("swept: ") + w + QLatin1Char('\n');
        for (const QString& f : m_f.faults) out += QStringLiteral("fault: ") + f + QLatin1Char('\n');
        for (const KnownFault& k : m_f.known) out += QStringLiteral("known: ") + k.fault + QStringLiteral(" (") + k.why + QStringLiteral(")\n");
        // With the trace on, each kind of window met (its class and title),
        // to tell which windows of the program the sweep never reached.
        if (qEnvironmentVariableIsSet("BRINDLE_SWEEP_TRACE")) {
            QStringList kinds(m_swept.begin(), m_swept.end());
            kinds.sort();
            for (const QString& k : kinds) out += QStringLiteral("window kind: ") + k + QLatin1Char('\n');
        }
        QStringList skips;
        for (auto it = m_f.skips.begin(); it != m_f.skips.end(); ++it)
            skips << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        out += QStringLiteral("sweep: %1 windows, %2 boxes, %3 commands, %4 buttons that open a window, "
                              "%5 listed boxes shown, skipped: %6; %7 faults\n")
                   .arg(QSet<QString>(m_f.windows.begin(), m_f.windows.end()).size())
                   .arg(m_f.boxNames.size())
                   .arg(m_commandNames.size())
                   .arg(m_opening.size())
                   .arg(m_f.expectedShown)
                   .arg(skips.isEmpty() ? QStringLiteral("none") : skips.join(QStringLiteral(", ")))
                   .arg(m_f.faults.size());
        if (m_f.kindsRequired) out += QStringLiteral("sweep: %1 boxes with no declared kind\n").arg(m_f.undeclared.size());
        std::fputs(out.toLocal8Bit().constData(), stdout);
    }
    int commands() const { return m_commands; }

    // Where the sweep stands, for the findings ("frmHud1 menu Print").
    void setPath(const QString& path) { m_path = path; }
    const QString& path() const { return m_path; }

    // Where commands are chosen from by keys: the menu bar on show and a
    // box of the form in front, each looked up as the command comes.
    struct ByKeysFrom {
        std::function<QMenuBar*()> bar;
        std::function<QWidget*()> box;
    };
    // Every clickable command of the menus, in their order, but `skipped`
    // (commands that end the program). `menus` gives the menus to use now:
    // a command may put another transaction in place, and with it other
    // forms and menus; each command is looked up anew by its name and index.
    // With `byIndex`, `skipped` holds each name with its index ("mnuPreview3").
    // With `fromBox`, each command is chosen through the bar on show by
    // keys from the box it gives, after another menu was left by Escape
    // (chooseAfterMenuLeftByEscape), where it gives both; else it is run
    // wherever the keyboard is.
    void useMenus(const std::function<MenuModel*()>& menus, const QString& owner, const QSet<QString>& skipped,
                  bool byIndex = false, const ByKeysFrom& fromBox = {}) {
        MenuModel* first = menus();
        if (!first) return;
        QList<QPair<QString, int>> names;
        for (MenuEntry* e : first->entries())
            if (e->kind() == MenuEntry::Kind::Command &&
                !skipped.contains(byIndex ? e->Name() + QString::number(e->Index()) : e->Name()))
                names.append({e->Name(), e->Index()});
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
            if (entry->Caption().contains(QLatin1String("Update"))) {
                ++m_f.skips[QStringLiteral("command reaching the publisher")];
                continue;
            }
            if (!reachable(entry)) continue;
            QString caption = entry->Caption();
            caption.remove(QLatin1Char('&'));
            if (m_beforeCommand) m_beforeCommand(entry, owner + QStringLiteral(" menu ") + caption);
            if (!reachable(entry)) continue;
            if (QWidget* box = fromBox.box ? fromBox.box() : nullptr; box && fromBox.bar && box->isVisible()) {
                if (QMenuBar* bar = fromBox.bar(); bar && bar->window() == box->window()) {
                    if (m_depth == 0) saveWhenChanged(owner + QStringLiteral(" menu ") + caption);
                    QApplication::setActiveWindow(box->window());
                    KeyboardSweep::keyTarget(box)->setFocus(Qt::OtherFocusReason);
                    QApplication::processEvents();
                    // Reached again with the keyboard in the box (a box
                    // that hands the keyboard on is no box to start from):
                    // the command's state may follow the box.
                    if (KeyboardSweep::hasKeyboard(box) && reachable(entry) &&
                        chooseAfterMenuLeftByEscape(bar, box, entry, owner, QStringLiteral("menu ") + caption))
                        continue;
                }
            }
            if (!reachable(entry)) continue;
            QPointer<QAction> action = entry->action();
            run(owner + QStringLiteral(" menu ") + caption, [action] {
                if (action) action->trigger();
            });
        }
    }
    // The menus above it prepared as they open; false for a command under
    // a menu the user does not see, or one that is off.
    static bool reachable(MenuEntry* entry) {
        bool open = true;
        for (MenuEntry* up = entry->parentEntry(); up; up = up->parentEntry()) {
            open = open && up->Visible() && up->Enabled();
            if (open && up->menu()) emit up->menu()->aboutToShow();
        }
        return open && entry->isClickable() && entry->action() && entry->action()->isEnabled();
    }
    // The commands of `menus` named in `names` (by name or caption) whose
    // state or window depends on the box the keyboard is in, each run with
    // the keyboard in `box`; `where` names the box.
    void useOnBox(QWidget* box, MenuModel* menus, const QStringList& names, const QString& where) {
        useOnBox(box, menus, [&names](MenuEntry* e) {
            return names.contains(e->Name()) || names.contains(e->Caption().remove(u'&'));
        }, where);
    }
    // Every command of `menus` but `skipped` (names with their index), run
    // with the keyboard in one box of each kind the form has (text, amount,
    // date, check box, list, grid): a command may depend on the box the
    // keyboard is in in ways no one lists. With `bar`, those of the kind
    // of the form's first box that takes typing are chosen through it by
    // keys after another menu was left by Escape, as a user who went into
    // the menus and out again chooses them.
    void useFromEachKindOfBox(QWidget* form, MenuModel* menus, const QSet<QString>& skipped, const QString& where,
                              QMenuBar* bar = nullptr) {
        if (!form || !menus) return;
        QMap<QString, QPointer<QWidget>> kinds;
        for (QWidget* control : vbctl::formControls(form)) {
            const QString kind = KeyboardSweep::kindOfBox(control);
            if (kind.isEmpty() || kinds.contains(kind) || control->window() != form->window() ||
                !control->isVisibleTo(form->window()) || !control->isEnabled() ||
                !(KeyboardSweep::keyTarget(control)->focusPolicy() & Qt::TabFocus))
                continue;
            if (KeyboardSweep::whyNotABox(control, form->window()).isEmpty() || kind == QLatin1String("check box") ||
                kind == QLatin1String("list") || kind == QLatin1String("grid"))
                kinds.insert(kind, control);
        }
        const QList<QWidget*> typed = KeyboardSweep::editableBoxes(form);
        const QString byKeys = typed.isEmpty() ? QString() : KeyboardSweep::kindOfBox(typed.first());
        for (auto it = kinds.begin(); it != kinds.end(); ++it) {
            if (!it.value() || !form->isVisible()) continue;
            const bool escapeFirst = bar && it.key() == byKeys;
            useOnBox(it.value(), menus, [&skipped, this](MenuEntry* e) {
                // The update check reaches out to the publisher's site.
                if (e->Caption().contains(QLatin1String("Update"))) {
                    ++m_f.skips[QStringLiteral("command reaching the publisher")];
                    return false;
                }
                return !skipped.contains(e->Name() + QString::number(e->Index())) && !skipped.contains(e->Name());
            }, escapeFirst ? where : where + QStringLiteral(": ") + KeyboardSweep::boxName(it.value()) + QStringLiteral(" (its ") +
                                     it.key() + QStringLiteral(" box)"),
                     escapeFirst ? bar : nullptr);
        }
    }
    // With `bar`, each command is chosen through it by keys after another
    // menu was left by Escape (chooseAfterMenuLeftByEscape, which names
    // the box after `where`).
    void useOnBox(QWidget* box, MenuModel* menus, const std::function<bool(MenuEntry*)>& which, const QString& where,
                  QMenuBar* bar = nullptr) {
        if (!menus) return;
        QList<QPointer<MenuEntry>> chosen;
        for (MenuEntry* e : menus->entries())
            if (e->kind() == MenuEntry::Kind::Command && which(e)) chosen << e;
        QPointer<QWidget> guard(box);
        for (const QPointer<MenuEntry>& entry : chosen) {
            if (!guard || !box->isVisible() || !entry || !reachable(entry)) continue;
            if (m_depth == 0) saveWhenChanged(where);
            QApplication::setActiveWindow(box->window());
            KeyboardSweep::keyTarget(box)->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            // Reached again with the keyboard in the box: the command's
            // state may follow the box.
            if (!reachable(entry)) continue;
            if (bar && KeyboardSweep::hasKeyboard(box) && chooseAfterMenuLeftByEscape(bar, box, entry, where)) continue;
            QPointer<QAction> action = entry->action();
            run(where + QLatin1Char(' ') + entry->Caption().remove(u'&'), [action] {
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
    // One command of the user's, named for the findings, on a transaction
    // saved by the program's own Save first when it was marked changed.
    void run(const QString& name, const std::function<void()>& command) {
        if (m_depth == 0) saveWhenChanged(name);
        const QString outer = m_path;
        m_path = name;
        // BRINDLE_SWEEP_TRACE=1 lists every command as it runs.
        static const bool trace = qEnvironmentVariableIsSet("BRINDLE_SWEEP_TRACE");
        if (trace) std::fprintf(stderr, "sweep command: %s\n", qPrintable(name));
        attempt(m_path, command);
        ++m_commands;
        m_commandNames << name.section(QStringLiteral(": "), -1);
        m_path = outer;
    }

    // A command of the menu bar chosen as a user chooses it: by the mouse
    // (a click on its menu in the bar, on each sub-menu, on the command),
    // or by keys (Alt and the menu's letter, Down to each entry, Right
    // into a sub-menu, Enter). A way that does not reach it is a fault.
    void chooseByMouse(QMenuBar* bar, MenuEntry* entry, const QString& where) {
        choose(bar, entry, where, true);
    }
    void chooseByKeys(QMenuBar* bar, MenuEntry* entry, const QString& where) { choose(bar, entry, where, false); }

    // A command chosen through the bar by keys after the user went into
    // the menus and out again: the keyboard in `box` (clicked), another
    // menu of the bar opened by its Alt key and left by Escape (the bar
    // stays in use for the next Alt), then the command by its Alt key,
    // Down and Enter. Each window it opens gives the keyboard back to
    // `box` as it closes (a key typed at once lands there), a file dialog
    // as a real window too; so does a key typed once the command is done.
    // The step is named "<where>: <box>, menu <menu> left by Escape, then
    // <command>" (`command`: the command's caption unless given). False
    // when the bar has no other menu to leave, and nothing ran.
    bool chooseAfterMenuLeftByEscape(QMenuBar* bar, QWidget* box, MenuEntry* entry, const QString& where,
                                     const QString& command = {}) {
        if (!bar || !box || !entry || !reachable(entry)) return false;
        // A command standing in the bar with no Alt key of its own is
        // reached by the arrows alone: run where it is asked for.
        if (!entry->parentEntry() && QKeySequence::mnemonic(entry->Caption()).isEmpty()) return false;
        QMenu* top = nullptr;
        for (MenuEntry* e = entry; e; e = e->parentEntry()) top = e->menu() && !e->parentEntry() ? e->menu() : top;
        // Another menu of the bar, by an Alt key no other menu shares.
        QAction* other = nullptr;
        QHash<int, int> letters;
        for (QAction* a : bar->actions())
            if (a->isVisible() && !QKeySequence::mnemonic(a->text()).isEmpty())
                ++letters[QKeySequence::mnemonic(a->text())[0].key()];
        for (QAction* a : bar->actions())
            if (a->menu() && a->menu() != top && a->isVisible() && a->isEnabled() &&
                !QKeySequence::mnemonic(a->text()).isEmpty() && letters.value(QKeySequence::mnemonic(a->text())[0].key()) == 1) {
                other = a;
                break;
            }
        // A menu whose Alt key another menu shares opens only at the second
        // press (the keys go round the menus of that letter): run where
        // it is asked for.
        QAction* topAction = top ? top->menuAction() : entry->action();
        if (!other || (topAction && !QKeySequence::mnemonic(topAction->text()).isEmpty() &&
                       letters.value(QKeySequence::mnemonic(topAction->text())[0].key()) > 1))
            return false;
        const QString name = where + QStringLiteral(": ") + KeyboardSweep::boxName(box) + QStringLiteral(", menu ") +
                             other->text().remove(u'&') + QStringLiteral(" left by Escape, then ") +
                             (command.isEmpty() ? entry->Caption().remove(u'&') : command);
        QPointer<QWidget> guard(box);
        QPointer<QMenuBar> barGuard(bar);
        QPointer<MenuEntry> chosen(entry);
        QPointer<QAction> otherGuard(other);
        run(name, [=, this] {
            if (!guard || !barGuard || !chosen || !otherGuard || !guard->isVisible()) return;
            QApplication::setActiveWindow(guard->window());
            closePopups();
            KeyboardSweep::keyTarget(guard)->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            const QKeySequence letter = QKeySequence::mnemonic(otherGuard->text());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter[0].key()), Qt::AltModifier);
            QApplication::processEvents();
            if (QApplication::activePopupWidget() != otherGuard->menu()) {
                m_f.faults << name + QStringLiteral(": its Alt key does not open the menu");
                closePopups();
                return;
            }
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            if (QApplication::activePopupWidget()) m_f.faults << name + QStringLiteral(": Escape does not close the menu");
            if (m_answers) m_answers(chosen);
            m_boxBeforeMenus = guard;
            WindowedDialogs dialogs(m_keys, guard, name);
            choose(barGuard, chosen, name, false, true);
            m_boxBeforeMenus = nullptr;
        });
        return true;
    }
    // What the questions of a command chosen by keys from a box are
    // answered with (the name a Save As takes), queued each time it runs.
    void setAnswers(std::function<void(MenuEntry*)> answers) { m_answers = std::move(answers); }

    // After a form came in front: each menu of the bar opens by its Alt
    // key where the keyboard is, and Tab reaches a box of the form; then
    // the keyboard is left in that box.
    void checkKeysAfterSwitch(QMenuBar* bar, QWidget* form, const QString& where) {
        if (!bar || !form) return;
        if (!bar->isVisible()) {
            m_f.faults << where + QStringLiteral(": the menu bar given is not the one on show");
            return;
        }
        QWidget* window = bar->window();
        QApplication::setActiveWindow(window);
        for (QAction* top : bar->actions()) {
            if (!top->isVisible() || !top->isEnabled() || !top->menu()) continue;
            const QKeySequence letter = QKeySequence::mnemonic(top->text());
            const QString name = top->text().remove(u'&');
            if (letter.isEmpty()) {
                m_f.faults << where + QStringLiteral(": the menu \"%1\" has no Alt key").arg(name);
                continue;
            }
            const int before = KeyboardSweep::callCount();
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            QTest::keyClick(at, Qt::Key(letter[0].key()), Qt::AltModifier);
            QApplication::processEvents();
            m_keys.checkBoxes(before, where + QStringLiteral(", Alt key of ") + name);
            QWidget* popup = QApplication::activePopupWidget();
            if (popup != top->menu())
                m_f.faults << where + QStringLiteral(": Alt+%1 does not open the menu \"%2\" (keyboard in %3)")
                                          .arg(letter.toString().right(1), name, focusWidgetName());
            closePopups();
        }
        QWidget* focus = QApplication::focusWidget();
        // A box, or a check box or option button standing first.
        QList<QWidget*> boxes = KeyboardSweep::editableBoxes(form);
        for (QAbstractButton* b : KeyboardSweep::pressableChoices(form)) boxes << b;
        const auto inABox = [&boxes] {
            QWidget* f = QApplication::focusWidget();
            for (QWidget* b : boxes)
                if (f && (f == b || b->isAncestorOf(f))) return true;
            return false;
        };
        if (boxes.isEmpty()) return;
        const int before = KeyboardSweep::callCount();
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        QApplication::processEvents();
        // A button of the form standing before its first box (the
        // addendum's Names) is a stop of the form's own: Tab goes on past it.
        for (int i = 0; i < 4 && !inABox(); ++i) {
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (!button || !form->isAncestorOf(button)) break;
            QTest::keyClick(button, Qt::Key_Tab);
            QApplication::processEvents();
        }
        m_keys.checkBoxes(before, where + QStringLiteral(", Tab"));
        if (!inABox()) {
            m_f.faults << where + QStringLiteral(": Tab does not reach a box of the form (keyboard in %1)").arg(focusWidgetName());
            // The user then clicks into the form to go on.
            closePopups();
            if (!boxes.isEmpty() && boxes.first()->isVisible()) m_keys.clickAsUser(window, boxes.first(), where);
        }
    }
    static QString focusWidgetName() {
        QWidget* f = QApplication::focusWidget();
        return f ? KeyboardSweep::nameOf(f) : QStringLiteral("nothing");
    }

    // The buttons of a form standing in the main window that open a
    // window of their own, pressed as in a window.
    void pressFormButtons(QWidget* form, const QString& name) {
        ++m_depth;
        pressButtons(form, name, form);
        --m_depth;
    }
    // The buttons of a form on show now, for pressButtonsShownBy.
    static QSet<QAbstractButton*> buttonsOnShow(QWidget* form) {
        QSet<QAbstractButton*> out;
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->window() == form->window() && b->isVisibleTo(form->window()) && b->isEnabled()) out << b;
        return out;
    }
    // The form's buttons that come only while the keyboard is in `box`
    // (a date's Calendar), beyond `standing` (those on show without it),
    // each pressed with the keyboard there, as the mouse presses them.
    void pressButtonsShownBy(QWidget* form, QWidget* box, const QSet<QAbstractButton*>& standing, const QString& where) {
        QPointer<QWidget> guard(box);
        QApplication::setActiveWindow(box->window());
        KeyboardSweep::keyTarget(box)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        for (QAbstractButton* b : buttonsOnShow(form)) {
            if (standing.contains(b)) continue;
            QPointer<QAbstractButton> button(b);
            const QString caption = WayOutCheck::caption(b).isEmpty() ? b->objectName() : WayOutCheck::caption(b);
            const QString step = where + QStringLiteral(", button \"%1\"").arg(caption);
            if (m_depth == 0) saveWhenChanged(step);
            if (!guard) return;
            KeyboardSweep::keyTarget(box)->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            const int opened = m_opened;
            ++m_depth;
            // Another box of the form, to come into this one anew.
            QPointer<QWidget> other;
            for (QWidget* b : KeyboardSweep::editableBoxes(form))
                if (b != box) other = b;
            attempt(step, [button, guard, other] {
                if (!button || !guard) return;
                // Into the box anew, as a user clicks into another and back.
                QApplication::setActiveWindow(guard->window());
                if (other) KeyboardSweep::keyTarget(other)->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                if (!guard) return;
                KeyboardSweep::keyTarget(guard)->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                if (button->isVisible()) QTest::mouseClick(button, Qt::LeftButton);
            });
            --m_depth;
            if (m_opened > opened) m_opening << caption + QStringLiteral(" beside a box");
            if (!guard) return;
        }
    }

    void saveWhenChanged(const QString& name) {
        if (!m_save || !fileChanged()) return;
        const int before = KeyboardSweep::callCount();
        m_save();
        QApplication::processEvents();
        m_keys.checkBoxes(before, name + QStringLiteral(" (the Save before it)"));
        // A Save a question stopped (answered by its most cautious button)
        // leaves the transaction changed on purpose.
        if (fileChanged() && !KeyboardSweep::boxShownSince(before))
            m_f.faults << name + QStringLiteral(": the program's Save before it leaves the transaction marked changed");
    }

    // The modal shower's answer to a window the program shows.
    void onModal(QObject* shown) {
        auto* window = qobject_cast<QWidget*>(shown);
        if (!window) return;
        // Keys typed as it closes belong where the keyboard is now.
        QWidget* keys = QApplication::focusWidget();
        struct GiveBack {
            KeyboardSweep& k;
            QPointer<QWidget> was;
            ~GiveBack() { k.keyboardBefore(was); }
        } giveBack{m_keys, m_keys.keyboardBefore(!qobject_cast<QMenuBar*>(keys) ? keys
                                                 : m_depth == 0 && m_boxBeforeMenus ? m_boxBeforeMenus.data()
                                                                                    : nullptr)};
        const QMap<QString, QByteArray> storedAtOpen = KeyboardSweep::storedSettings();
        QPointer<QWidget> guard(window);
        // Shown modal, as the program shows a window that is no dialog.
        if (!qobject_cast<QDialog*>(window)) window->setWindowModality(Qt::ApplicationModal);
        if (hasOwnShow(shown))
            callRequired(shown, u"Show", {0});
        else
            window->show();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        // Shown, before anything is typed: the step began on an unchanged
        // transaction, so a window marking it changed did so by opening.
        const bool changedAtOpen = fileChanged();
        if (changedAtOpen && m_unchangedAtStep && !m_markedAtOpen.contains(m_path)) {
            m_markedAtOpen << m_path;
            m_f.faults << m_path + QStringLiteral(" > ") + (guard ? window->windowTitle() : QString()) +
                              QStringLiteral(": the transaction is marked changed as the window opens");
        }
        if (!guard) return;
        ++m_opened;
        ++m_keys.windowsShown;
        const QString title = window->windowTitle().isEmpty() ? window->objectName() : window->windowTitle();
        const QString name = m_path + QStringLiteral(" > ") + title;
        const QString kind = QString::fromLatin1(shown->metaObject()->className()) + QLatin1Char('/') + title;
        // The second trial of a window with Cancel or Close: that button
        // alone closes it, and changes nothing.
        if (m_byButton.contains(kind)) {
            m_byButton.remove(kind);
            closeByCancelAlone(window, name, changedAtOpen, storedAtOpen);
            return;
        }
        // Opened again to be typed into and taken by its OK (Accept, Save,
        // Apply); then opened once more to show what it kept.
        if (m_acceptNext.remove(kind)) return acceptAlone(window, name, kind);
        if (m_keptNext.remove(kind)) {
            // Each box shows what it held as OK was pressed, or, where OK
            // keeps nothing of it (a name to save a set as), what it held
            // as the window opened: never a third text.
            const QMap<QString, QString> shown = boxTexts(window);
            const auto [atOpen, atOk] = m_keptState.take(kind);
            for (auto it = atOk.begin(); it != atOk.end(); ++it) {
                if (!shown.contains(it.key()) || shown.value(it.key()) == it.value() ||
                    shown.value(it.key()) == atOpen.value(it.key()) || KeyboardSweep::sameEntry(shown.value(it.key()), it.value()))
                    continue;
                m_f.faults << name + QStringLiteral(": %1: opened again after its OK it shows \"%2\", where \"%3\" was "
                                                    "taken (and \"%4\" shown before)")
                                         .arg(it.key(), shown.value(it.key()), it.value(), atOpen.value(it.key()));
            }
            QPointer<QWidget> w(window);
            if (!m_keys.escape(w, name)) m_keys.closeWindow(window, name);
            return;
        }
        // Opened again after Escape left it, to take its choice.
        if (m_choiceNext.remove(kind)) {
            if (!goOnByChoice(window, kind, name)) m_keys.closeWindow(window, name);
            return;
        }
        // Opened again after its own button closed it as it was swept.
        if (m_escapeNext.remove(kind)) {
            QPointer<QWidget> w(window);
            const bool hasCancel = KeyboardSweep::cancelButton(window) != nullptr;
            if (!m_keys.escape(w, name)) {
                m_f.faults << name + QStringLiteral(": Escape does not close it");
                m_keys.closeWindow(window, name);
            }
            checkLeftUnchanged(name + QStringLiteral(", left by Escape"), changedAtOpen, nullptr);
            if (hasCancel) m_pendingByButton << kind;
            return;
        }
        const bool options = isOptionsWindow(window);
        bool pressed = false;
        bool firstTime = false;
        bool markedByButton = false;
        // Each kind of window is typed into once for each thing it shows
        // (the prorations worksheet of each line), as deep as windows go.
        const QString shows = kind + QLatin1Char('/') + staticTexts(window).join(QLatin1Char('|'));
        if (!m_swept.contains(shows) && m_depth < 12) {
            m_swept << shows;
            firstTime = true;
            ++m_depth;
            const QString outer = m_path;
            m_path = name;
            if (m_prepare) m_prepare(window);
            if (guard) typeIntoEveryPage(window, name);
            if (guard && window->isVisible() && !changedAtOpen && fileChanged())
                m_f.faults << name + QStringLiteral(": typing marked the transaction changed");
            if (m_windowSteps && guard && window->isVisible()) {
                const bool before = fileChanged();
                m_windowSteps(window, name);
                if (guard && !before && fileChanged())
                    m_f.faults << name + QStringLiteral(": the steps in it marked the transaction changed");
            }
            if (guard && !options) {
                // A command of the window's own (Deselect, Copy to Master
                // List) marks the transaction changed by design: what
                // Escape leaves is judged from there.
                const bool before = fileChanged();
                // Its menus first: a button may close it; then the menu
                // commands its buttons or menus brought (a preview's).
                QSet<QString> ran;
                if (m_windowMenus) ran = useWindowMenus(window, name);
                if (guard && window->isVisible()) pressed = pressButtonsOnEveryPage(window, name);
                if (m_windowMenus && guard && window->isVisible()) useWindowMenus(window, name, ran);
                if (m_windowCommands && guard && window->isVisible()) m_windowCommands(window, name);
                markedByButton = guard && !before && fileChanged();
            }
            m_path = outer;
            --m_depth;
        }
        if (!guard || !window->isVisible()) {
            if (firstTime && m_reopenClosed) m_pendingEscape << kind;
            return;
        }
        // What its OK does is tried on a showing of its own, after Escape
        // and Cancel: the error boxes it raises, where the keyboard goes
        // and what it keeps.
        if (firstTime && !options && acceptButton(window)) m_pendingAccept << kind;
        if (firstTime && KeyboardSweep::cancelButton(window)) {
            // Escape alone; then, opened again, its Cancel or Close alone.
            QPointer<QWidget> w(window);
            if (!m_keys.escape(w, name)) {
                m_f.faults << name + QStringLiteral(": Escape does not close it");
                m_keys.closeWindow(window, name);
            }
            // What a window's boxes store as they are left is theirs to
            // store; a window of options stores nothing until its option
            // is taken.
            checkLeftUnchanged(name + QStringLiteral(", left by Escape"), changedAtOpen || markedByButton,
                               options ? &storedAtOpen : nullptr);
            m_pendingByButton << kind;
            return;
        }
        // A window that only asks for a choice leads on to the window the
        // choice opens: each later showing takes the next of its choices.
        // The first is left by Escape; opened again, it takes its choice.
        if (options && !firstTime && goOnByChoice(window, kind, name)) return;
        QPointer<QWidget> w(window);
        const int before = KeyboardSweep::callCount();
        if (m_keys.escape(w, name)) {
            checkLeftUnchanged(name + QStringLiteral(", left by Escape"), changedAtOpen || markedByButton, nullptr);
            if (options && firstTime) m_pendingChoice << kind;
        } else {
            // Escape closes every window; one that keeps it says why.
            if (!KeyboardSweep::boxShownSince(before)) m_f.faults << name + QStringLiteral(": Escape does not close it");
            m_keys.closeWindow(window, name);
        }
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
    static void closePopups() {
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        // Out of the bar's keyboard mode too, as a user's Escape leaves it.
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
            QTest::keyClick(bar, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
    // `how` names the way in the findings ("(by keys)") unless `plain`.
    void choose(QMenuBar* bar, MenuEntry* entry, const QString& where, bool mouse, bool plain = false) {
        // The menus from the bar down to the command, or the command
        // standing in the bar itself (CALCULATE).
        QList<MenuEntry*> chain;
        for (MenuEntry* e = entry; e; e = e->parentEntry()) chain.prepend(e);
        const QString how = plain ? where : where + (mouse ? QStringLiteral(" (by the mouse)") : QStringLiteral(" (by keys)"));
        const bool inBar = bar && chain.size() == 1 && entry->action() && bar->actions().contains(entry->action());
        if (!bar || (!inBar && (chain.size() < 2 || !chain.first()->menu()))) {
            m_f.faults << how + QStringLiteral(": not in the menu bar");
            return;
        }
        if (!bar->isVisible()) {
            m_f.faults << how + QStringLiteral(": the menu bar given is not the one on show");
            return;
        }
        const int before = KeyboardSweep::callCount();
        const int openedBefore = m_opened;
        QAction* top = inBar ? entry->action() : chain.first()->menu()->menuAction();
        QApplication::setActiveWindow(bar->window());
        // The bar a menu left by Escape keeps in use stays so.
        if (!m_boxBeforeMenus) closePopups();
        if (mouse) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        } else {
            const QKeySequence letter = QKeySequence::mnemonic(top->text());
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : bar->window();
            if (!letter.isEmpty()) QTest::keyClick(at, Qt::Key(letter[0].key()), Qt::AltModifier);
        }
        QApplication::processEvents();
        for (int i = 1; i < chain.size(); ++i) {
            QMenu* menu = chain.at(i - 1)->menu();
            QAction* next = i + 1 < chain.size() ? chain.at(i)->menu()->menuAction() : chain.at(i)->action();
            if (!menu || QApplication::activePopupWidget() != menu || !next) {
                m_f.faults << how + QStringLiteral(": the menu \"%1\" does not open").arg(chain.at(i - 1)->Caption().remove(u'&'));
                closePopups();
                // The command still chosen, so that what it opens is swept.
                if (entry->action()) entry->action()->trigger();
                QApplication::processEvents();
                return;
            }
            if (mouse) {
                // The pointer comes over the entry, then clicks; a sub-menu
                // opens after the style's short delay.
                QTest::mouseMove(menu, menu->actionGeometry(next).center());
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next).center());
                if (i + 1 < chain.size()) {
                    QMenu* sub = chain.at(i)->menu();
                    QTest::qWaitFor([sub] { return QApplication::activePopupWidget() == sub; }, 2000);
                }
            } else {
                for (int down = 0; down < menu->actions().size() && menu->activeAction() != next; ++down) {
                    QTest::keyClick(menu, Qt::Key_Down);
                    QApplication::processEvents();
                }
                if (menu->activeAction() != next) {
                    m_f.faults << how + QStringLiteral(": Down never reaches \"%1\"").arg(next->text().remove(u'&'));
                    closePopups();
                    if (entry->action()) entry->action()->trigger();
                    QApplication::processEvents();
                    return;
                }
                QTest::keyClick(menu, i + 1 < chain.size() ? Qt::Key_Right : Qt::Key_Return);
            }
            QApplication::processEvents();
        }
        m_keys.checkBoxes(before, how);
        // After a window of the program (a box, a dialog): a command that
        // shows none, or hands the user to another program (the help, the
        // calculator), gives the keyboard back as the user comes back.
        const auto showedAWindow = [&] {
            static const QStringList windows = {QStringLiteral("msgBox"), QStringLiteral("inputBox"),
                                                QStringLiteral("openFile"), QStringLiteral("saveFile"), QStringLiteral("color"),
                                                QStringLiteral("print"), QStringLiteral("pageSetup")};
            if (m_opened > openedBefore) return true;
            for (int i = before; i < KeyboardSweep::callCount(); ++i)
                if (windows.contains(scriptedUi().calls().at(i).kind)) return true;
            return false;
        };
        if (m_boxBeforeMenus && m_boxBeforeMenus->window() == bar->window() && showedAWindow()) {
            const QPointer<QWidget> was = m_keys.keyboardBefore(m_boxBeforeMenus);
            m_keys.keysRightAfterClose(nullptr, how + QStringLiteral(", once it is done"));
            m_keys.keyboardBefore(was);
        }
        closePopups();
    }

    // A window of option buttons and no box to type into.
    static bool isOptionsWindow(QWidget* window) {
        if (!KeyboardSweep::editableBoxes(window).isEmpty()) return false;
        for (QRadioButton* o : window->findChildren<QRadioButton*>())
            if (o->window() == window && o->isVisibleTo(window) && o->isEnabled()) return true;
        return false;
    }

    // The command (or button) run, and run again for each window it opened
    // for the first time that has Cancel or Close, to close it by that
    // button alone.
    void attempt(const QString& name, const std::function<void()>& open) {
        const bool outerUnchanged = m_unchangedAtStep;
        m_unchangedAtStep = !fileChanged();
        const QSet<QString> outerPending = std::exchange(m_pendingByButton, {});
        const QSet<QString> outerEscape = std::exchange(m_pendingEscape, {});
        const QSet<QString> outerChoice = std::exchange(m_pendingChoice, {});
        const QSet<QString> outerAccept = std::exchange(m_pendingAccept, {});
        const QSet<QString> outerKept = std::exchange(m_pendingKept, {});
        const int before = KeyboardSweep::callCount();
        open();
        QApplication::processEvents();
        m_keys.checkBoxes(before, name);
        // Opened again for the windows `pending` names, which are awaited
        // in `awaited` as they come: each that does not is a fault.
        const auto openAgain = [&](QSet<QString>& pending, QSet<QString>& awaited, const QString& why) {
            if (pending.isEmpty()) return;
            awaited = std::exchange(pending, {});
            // The second trial on an unchanged transaction too.
            if (m_depth == 0) saveWhenChanged(name + QStringLiteral(" (again)"));
            m_unchangedAtStep = !fileChanged();
            const int again = KeyboardSweep::callCount();
            open();
            QApplication::processEvents();
            m_keys.checkBoxes(again, name + QStringLiteral(" (again, %1)").arg(why));
            // After its OK the program may offer another window in its
            // place (the setup for new files on a file no longer new).
            // So may a window its OK is tried on, on the transaction the
            // sweep saved since (the setup for new files, once saved).
            if (&awaited != &m_keptNext && &awaited != &m_acceptNext)
                for (const QString& kind : std::as_const(awaited))
                    m_f.faults << name + QStringLiteral(": opened again, %1 did not come back").arg(kind);
            awaited.clear();
        };
        openAgain(m_pendingEscape, m_escapeNext, QStringLiteral("to leave by Escape"));
        openAgain(m_pendingChoice, m_choiceNext, QStringLiteral("to take a choice"));
        openAgain(m_pendingByButton, m_byButton, QStringLiteral("to close by its button"));
        openAgain(m_pendingAccept, m_acceptNext, QStringLiteral("to take by its button"));
        openAgain(m_pendingKept, m_keptNext, QStringLiteral("to see what it kept"));
        m_pendingByButton = outerPending;
        m_pendingEscape = outerEscape;
        m_pendingChoice = outerChoice;
        m_pendingAccept = outerAccept;
        m_pendingKept = outerKept;
        m_unchangedAtStep = outerUnchanged;
    }

    void closeByCancelAlone(QWidget* window, const QString& name, bool changedAtOpen,
                            const QMap<QString, QByteArray>& storedAtOpen) {
        QPointer<QWidget> w(window);
        QAbstractButton* button = KeyboardSweep::cancelButton(window);
        if (!button) return void(m_keys.closeWindow(window, name));
        const QString caption = WayOutCheck::caption(button);
        m_keys.pressClosing(button, name);
        if (w && w->isVisible()) {
            m_f.faults << name + QStringLiteral(": its \"%1\" does not close it").arg(caption);
            m_keys.closeWindow(window, name);
        }
        checkLeftUnchanged(name + QStringLiteral(", left by \"%1\"").arg(caption), changedAtOpen, &storedAtOpen);
    }
    // Left by Escape or Cancel: nothing marked changed, and (when
    // `stored` is given) no setting stored.
    void checkLeftUnchanged(const QString& where, bool changedAtOpen, const QMap<QString, QByteArray>* stored) {
        if (!changedAtOpen && fileChanged()) m_f.faults << where + QStringLiteral(": the transaction is marked changed");
        if (stored && *stored != KeyboardSweep::storedSettings()) m_f.faults << where + QStringLiteral(": settings were stored");
    }

    // The boxes of the window, on each page of its tab strips.
    // Each page of the window's tab strips but the one on show, its tab
    // clicked as a user clicks it; `onPage` runs there with the strip and
    // the page's index, and the count of boxes shown before the click.
    using OnPage = std::function<void(QTabBar* bar, int index, int before)>;
    static void visitOtherPages(QWidget* window, const OnPage& onPage) {
        QPointer<QWidget> guard(window);
        for (const QPointer<QTabBar>& bar : guarded(window->findChildren<QTabBar*>())) {
            if (!guard || !window->isVisible() || !bar || !bar->isVisibleTo(window)) continue;
            const int first = bar->currentIndex();
            for (int i = 0; i < bar->count() && bar && guard && window->isVisible(); ++i) {
                if (i == first || !bar->isTabEnabled(i) || !bar->isTabVisible(i)) continue;
                const int before = KeyboardSweep::callCount();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QApplication::processEvents();
                if (bar && guard && window->isVisible()) onPage(bar, i, before);
            }
        }
    }
    void typeIntoEveryPage(QWidget* window, const QString& name) {
        // The typing may close the window, and a window closed may be gone.
        const QPointer<QWidget> guard(window);
        m_keys.typeIntoBoxes(window, name, false);
        if (!guard) return;
        visitOtherPages(window, [&](QTabBar* bar, int i, int before) {
            const QString page = name + QStringLiteral(" page \"%1\"").arg(bar->tabText(i).remove(u'&'));
            m_keys.checkBoxes(before, page);
            if (bar->currentIndex() != i) m_f.faults << page + QStringLiteral(": a click on its tab does not show it");
            m_keys.typeIntoBoxes(window, page, false);
        });
    }

    // The words a window shows of its own (its labels), but figures, which
    // follow what was typed: what tells two showings of one kind apart.
    static QStringList staticTexts(QWidget* window) {
        static const QRegularExpression figure(QStringLiteral("^[\\s$%.,:/()0-9-]*$"));
        QStringList out;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->window() == window && label->isVisibleTo(window) && !figure.match(label->text()).hasMatch())
                out << label->text();
        out.sort();
        return out;
    }
    // The window's button that takes what it holds and closes it: OK,
    // Accept, Save, Apply, Done; the default one first.
    static QAbstractButton* acceptButton(QWidget* window) {
        static const QRegularExpression accept(QStringLiteral("^(ok|accept|save|apply|done|finish)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        QAbstractButton* found = nullptr;
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            if (b->window() != window || !b->isVisibleTo(window) || !b->isEnabled() ||
                !accept.match(WayOutCheck::caption(b)).hasMatch() || b == KeyboardSweep::cancelButton(window))
                continue;
            if (b->isDefault()) return b;
            if (!found) found = b;
        }
        return found;
    }
    // Typed into as on its first showing, then taken by its OK: no error
    // box, the keyboard where it was before the window came, and the
    // window closes (or says why not); opened again, it shows what it had
    // as OK was pressed.
    void acceptAlone(QWidget* window, const QString& name, const QString& kind) {
        const QPointer<QWidget> guard(window);
        const QMap<QString, QString> atOpen = boxTexts(window);
        ++m_depth;
        const QString outer = std::exchange(m_path, name + QStringLiteral(" (to take by its button)"));
        typeIntoEveryPage(window, m_path);
        m_path = outer;
        --m_depth;
        if (!guard || !window->isVisible()) return;
        QAbstractButton* button = acceptButton(window);
        if (!button) return void(m_keys.closeWindow(window, name));
        const QString caption = WayOutCheck::caption(button);
        const QMap<QString, QString> atOk = boxTexts(window);
        const int before = KeyboardSweep::callCount();
        m_keys.pressClosing(button, name);
        if (guard && window->isVisible()) {
            static const QRegularExpression closes(QStringLiteral("^(ok|accept|done|finish)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
            if (closes.match(caption).hasMatch() && !KeyboardSweep::boxShownSince(before))
                m_f.faults << name + QStringLiteral(": its \"%1\" does not close it, with no word why").arg(caption);
            m_keys.closeWindow(window, name);
            return;
        }
        m_keptState.insert(kind, {atOpen, atOk});
        m_pendingKept << kind;
    }
    // The text of each box the user can type into, by the box's name.
    static QMap<QString, QString> boxTexts(QWidget* window) {
        QMap<QString, QString> out;
        for (QWidget* box : KeyboardSweep::editableBoxes(window))
            out.insert(KeyboardSweep::boxName(box), KeyboardSweep::shownText(box));
        return out;
    }

    // A window that only asks for a choice (where changes go) is answered
    // with its next option and its button that goes on ("Proceed", "OK",
    // "Continue"); true when it was.
    bool goOnByChoice(QWidget* window, const QString& kind, const QString& name) {
        QList<QRadioButton*> options;
        for (QRadioButton* o : window->findChildren<QRadioButton*>())
            if (o->window() == window && o->isVisibleTo(window) && o->isEnabled()) options << o;
        if (options.isEmpty()) return false;
        static const QRegularExpression goesOn(QStringLiteral("^(proceed|ok|continue)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        // Opened again to close what it led to by its button: the same
        // choice as the time before.
        int& taken = m_choices[kind];
        if (m_byButton.isEmpty() || taken == 0) ++taken;
        QRadioButton* option = options.at((taken - 1) % options.size());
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

    // A button's words that save, post, print, delete, send or end
    // something (or the window).
    static bool endsSomething(const QString& caption) {
        static const QRegularExpression ends(
            QStringLiteral("^(ok|close|cancel|exit|quit|done|save|proceed|post|print|delete|remove|roll ?back|"
                           "apply|accept|yes|no|continue|send|e-?mail|pdf|transfer|export|update|web|install|"
                           "register|store|clear|reset|restore|erase|finish)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        return ends.match(caption).hasMatch();
    }
    bool alsoPressed(const QString& caption) const {
        return !m_alsoPress.pattern().isEmpty() && m_alsoPress.match(caption).hasMatch();
    }
    // The commands of a window's own menu bar, but those whose words end
    // something (as its buttons).
    // Those of `done` (names with their index) are passed over; gives the
    // commands there were.
    QSet<QString> useWindowMenus(QWidget* window, const QString& name, const QSet<QString>& done = {}) {
        MenuModel* menus = MenuModel::of(window);
        if (!menus) return {};
        QSet<QString> ending, all;
        for (MenuEntry* e : menus->entries()) {
            const QString caption = e->Caption().remove(u'&').trimmed();
            const QString key = e->Name() + QString::number(e->Index());
            all << key;
            if ((endsSomething(caption) && !alsoPressed(caption)) || done.contains(key)) ending << key;
        }
        QPointer<QWidget> guard(window);
        useMenus([guard]() -> MenuModel* { return guard && guard->isVisible() ? MenuModel::of(guard) : nullptr; }, name,
                 ending, true);
        return all;
    }
    // The buttons of each page of a tabbed window, the page shown first
    // (Preferences' colour choice stands on a page of its own).
    bool pressButtonsOnEveryPage(QWidget* window, const QString& name) {
        QSet<QPushButton*> pressed;
        // A button may close the window, and a window closed may be gone.
        const QPointer<QWidget> guard(window);
        bool any = pressButtons(window, name, nullptr, &pressed);
        if (!guard) return any;
        visitOtherPages(window, [&](QTabBar*, int, int before) {
            m_keys.checkBoxes(before, name);
            any = pressButtons(window, name, nullptr, &pressed) || any;
        });
        return any;
    }
    // Presses each button of the window but those that end something; a
    // button is known to open a window by the window that comes. Those in
    // `pressed` are passed over, and those pressed join it. True when any
    // was pressed.
    bool pressButtons(QWidget* window, const QString& name, QWidget* root = nullptr, QSet<QPushButton*>* pressed = nullptr) {
        bool any = false;
        const QList<QPointer<QPushButton>> buttons = guarded((root ? root : window)->findChildren<QPushButton*>());
        QPointer<QWidget> guard(root ? root : window);
        for (const QPointer<QPushButton>& button : buttons) {
            if (!guard || !guard->isVisible()) break;
            if (!button || button->window() != guard->window() || !button->isVisibleTo(guard->window()) ||
                !button->isEnabled())
                continue;
            const QString caption = WayOutCheck::caption(button);
            if (caption.isEmpty() || (endsSomething(caption) && !alsoPressed(caption)) ||
                m_passedOver.value(guard->window()->windowTitle()).contains(caption))
                continue;
            if (pressed) {
                if (pressed->contains(button.data())) continue;
                pressed->insert(button.data());
            }
            const int opened = m_opened;
            const QString step = name + QStringLiteral(", button \"%1\"").arg(caption);
            // On a form, what the typing changed is saved first.
            if (root) saveWhenChanged(step);
            const QList<QWidget*> editable = KeyboardSweep::editableBoxes(guard);
            // A form's button is clicked as a user clicks it, so the keyboard
            // goes where the click puts it (the calendar's date box).
            // A window's button that closes it (Use Selected Date): the key
            // typed at once goes where the keyboard was before it came.
            const QPointer<QWidget> w(guard->window());
            attempt(step, [this, button, w, step, onForm = root != nullptr] {
                if (!button) return;
                if (onForm) {
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                } else {
                    button->click();
                    m_keys.keysRightAfterClose(w, step);
                }
            });
            if (m_opened > opened) m_opening << step.section(QStringLiteral(" > "), -1);
            any = true;
            // The boxes the button unlocked (Edit Cost Info) take typing.
            if (guard && guard->isVisible()) m_keys.typeIntoUnlocked(guard, editable, step, root != nullptr);
        }
        return any;
    }

    SweepFindings& m_f;
    KeyboardSweep::FileChanged m_fileChanged;
    KeyboardSweep m_keys;
    QPointer<QObject> m_focusReturn;   // the program's hand-back, when the sweep put it in
    std::function<void()> m_save;
    WindowSteps m_windowSteps;
    WindowSteps m_windowCommands;
    QHash<QString, QStringList> m_passedOver;  // captions passed over, by window title
    QString m_path;
    QSet<QString> m_swept;
    QSet<QString> m_pendingByButton;   // windows met for the first time, to close by Cancel next
    QSet<QString> m_byButton;          // windows to close by Cancel alone as they come again
    QSet<QString> m_markedAtOpen;      // steps found marking the transaction changed as they open
    QSet<QString> m_commandNames;      // distinct commands
    QSet<QString> m_opening;           // distinct buttons that opened a window
    QHash<QString, int> m_choices;     // the choices taken, by kind of window
    QSet<QString> m_pendingEscape;     // windows their own button closed, to leave by Escape next
    QSet<QString> m_escapeNext;        // windows to leave by Escape alone as they come again
    QSet<QString> m_pendingChoice;     // windows of options left by Escape, to take a choice next
    QSet<QString> m_pendingAccept;     // windows with OK, to take by it next
    QSet<QString> m_acceptNext;
    QSet<QString> m_pendingKept;       // windows taken by their OK, to see what they kept next
    QSet<QString> m_keptNext;
    QHash<QString, std::pair<QMap<QString, QString>, QMap<QString, QString>>> m_keptState;   // its boxes as it opened and as OK was pressed
    QSet<QString> m_choiceNext;        // windows of options to answer by a choice as they come again
    QRegularExpression m_alsoPress;    // see reachFurther
    std::function<void(QWidget*)> m_prepare;
    // The box that had the keyboard before a menu was left by Escape and
    // a command chosen by keys (chooseAfterMenuLeftByEscape), while it runs.
    QPointer<QWidget> m_boxBeforeMenus;
    std::function<void(MenuEntry*, const QString&)> m_beforeCommand;
    std::function<void(MenuEntry*)> m_answers;
    bool m_windowMenus = false;
    bool m_reopenClosed = false;
    bool m_unchangedAtStep = false;
    int m_opened = 0;                  // windows shown
    int m_depth = 0;
    int m_commands = 0;
};

}  // namespace brindle::test
