#pragma once
// A print preview's own states as a user reaches them, for the keyboard
// sweep: its pages turned by the mouse (the buttons of its bar, and the
// window's own Page Forward and Page Back) and by keys (Page Down and Page
// Up, the window's menu by Alt and its letters), + and - zoom, and each
// button of its bar reached by Tab and pressed by Space (Print... passed
// over: it prints). Each turn must show the next page, and the way back
// the page before.
#include "support/KeyboardSweep.h"

#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"

#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <tuple>

namespace brindle::test {

class PreviewSweep {
public:
    PreviewSweep(WindowSweep& windows, SweepFindings& findings) : m_windows(windows), m_f(findings) {}

    // Previews used, and pages turned in them.
    int used() const { return m_used; }
    int turns() const { return m_turns; }

    // The preview of `window` (named `name` in the findings), its document
    // drawn and on show.
    void use(QWidget* window, PrintPreview* preview, const QString& name) {
        PrintDocument* doc = preview->document();
        if (!doc) return;
        ++m_used;
        m_window = window;
        m_name = name;
        // BRINDLE_SWEEP_TRACE=1 lists each preview used, with its pages.
        if (qEnvironmentVariableIsSet("BRINDLE_SWEEP_TRACE"))
            std::fprintf(stderr, "sweep preview: %s, %d pages\n", qPrintable(name), doc->PageCount());
        // Into the preview by Tab, round the window at most: a box of the
        // window keeps the keys it takes itself (+ and - typed into a box).
        const int stops = window->findChildren<QWidget*>().size();
        const auto inPreview = [preview] {
            QWidget* f = QApplication::focusWidget();
            return f && preview->isAncestorOf(f);
        };
        for (int i = 0; i < stops && !inPreview() && window->isVisible(); ++i)
            key(Qt::Key_Tab, name + QStringLiteral(", Tab to the preview"));
        if (!inPreview()) return fault(name, QStringLiteral("Tab never reaches the preview's bar"));
        if (doc->PageCount() > 1) turnPages(preview);
        const QString keys = name + QStringLiteral(", the preview's key ");
        for (const auto& [k, caption, up] : {std::tuple{Qt::Key_Plus, "+", true}, std::tuple{Qt::Key_Minus, "-", false}}) {
            const int zoom = preview->effectiveZoom();
            const bool room = up ? zoom < doc->zoomMax() : zoom > doc->zoomMin();
            key(k, keys + QLatin1String(caption));
            if (room && (up ? preview->effectiveZoom() <= zoom : preview->effectiveZoom() >= zoom))
                fault(keys + QLatin1String(caption), QStringLiteral("the zoom stays %1").arg(preview->effectiveZoom()));
        }
        pressBarByKeys(preview, stops);
    }

    // The command of `window`'s own menus captioned `caption` ("Page
    // Forward"), on show, or nullptr.
    static MenuEntry* menuCommand(QWidget* window, const QString& caption) {
        MenuModel* menus = MenuModel::of(window);
        if (!menus) return nullptr;
        for (MenuEntry* e : menus->entries()) {
            QString c = e->Caption();
            c.remove(u'&');
            if (e->kind() == MenuEntry::Kind::Command && c == caption && e->Visible()) return e;
        }
        return nullptr;
    }
    static QMenuBar* menuBar(QWidget* window) {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            if (bar->window() == window && bar->isVisible()) return bar;
        return nullptr;
    }
    // The window's command `caption` chosen by the mouse or by keys, as
    // under a menu or standing in the bar itself (a print window's Print
    // Preview, Page Forward); false when the window offers none, or it is
    // off.
    bool choose(QWidget* window, const QString& caption, bool mouse, const QString& step) {
        MenuEntry* entry = menuCommand(window, caption);
        QMenuBar* bar = menuBar(window);
        if (!entry || !bar || !WindowSweep::reachable(entry)) return false;
        if (entry->parentEntry()) {
            if (mouse)
                m_windows.chooseByMouse(bar, entry, step);
            else
                m_windows.chooseByKeys(bar, entry, step);
            return true;
        }
        QAction* action = entry->action();
        const int before = KeyboardSweep::callCount();
        QApplication::setActiveWindow(window);
        if (mouse) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        } else {
            const QKeySequence letter = QKeySequence::mnemonic(action->text());
            if (letter.isEmpty()) {
                fault(step, QStringLiteral("the command \"%1\" in the bar has no Alt key").arg(caption));
                action->trigger();
            } else {
                QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
                QTest::keyClick(at, Qt::Key(letter[0].key()), Qt::AltModifier);
            }
        }
        QApplication::processEvents();
        m_windows.keys().checkBoxes(before, step + (mouse ? QStringLiteral(" (by the mouse)") : QStringLiteral(" (by keys)")));
        return true;
    }

private:
    struct State {
        int page, zoom, mode;
        bool operator==(const State&) const = default;
    };
    static State stateOf(PrintPreview* preview) {
        PrintDocument* doc = preview->document();
        return State{doc->previewPageNumber(), preview->effectiveZoom(), doc->zoomMode()};
    }
    void fault(const QString& step, const QString& what) { m_f.faults << step + QStringLiteral(": ") + what; }
    // A key where the keyboard is in the window, the boxes it brings judged.
    void key(Qt::Key k, const QString& step, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QApplication::setActiveWindow(m_window);
        QWidget* at = QApplication::focusWidget();
        if (!at || at->window() != m_window) at = m_window;
        const int before = KeyboardSweep::callCount();
        QTest::keyClick(at, k, mods);
        QApplication::processEvents();
        m_windows.keys().checkBoxes(before, step);
    }
    static QToolButton* barButton(PrintPreview* preview, const QString& caption) {
        auto* bar = preview->findChild<QToolBar*>();
        if (!bar) return nullptr;
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->defaultAction() && b->defaultAction()->text() == caption) return b;
        return nullptr;
    }
    // Forward and back by each way a user has, turn by turn from the page
    // shown; each way forward is followed by another way back, so that a
    // way that leaves another out of step with the page shown (a command
    // still off on the page it may turn from) is met.
    void turnPages(PrintPreview* preview) {
        PrintDocument* doc = preview->document();
        const bool menus = menuCommand(m_window, QStringLiteral("Page Forward")) && menuCommand(m_window, QStringLiteral("Page Back"));
        enum Way { Bar, MenuMouse, MenuKeys, Keys };
        const QList<std::pair<Way, bool>> turns = {
            {Bar, true},      {MenuMouse, false}, {MenuKeys, true}, {Keys, false},
            {Keys, true},     {Bar, false},       {MenuMouse, true}, {MenuKeys, false},
        };
        for (const auto& [way, forward] : turns) {
            if (!m_window->isVisible() || preview->document() != doc) return;
            if (!menus && (way == MenuMouse || way == MenuKeys)) continue;
            const QString caption = forward ? QStringLiteral("Page Forward") : QStringLiteral("Page Back");
            const int from = doc->previewPageNumber();
            const int to = from + (forward ? 1 : -1);
            if (to < 1 || to > doc->PageCount()) continue;
            QString step;
            if (way == Bar) {
                step = m_name + QStringLiteral(", the preview's button \"%1\" (by the mouse)").arg(caption);
                QToolButton* button = barButton(preview, caption);
                if (!button) {
                    fault(step, QStringLiteral("not on its bar"));
                    continue;
                }
                if (!button->isEnabled()) {
                    fault(step, QStringLiteral("off on \"%1\"").arg(preview->pageLabelText()));
                    continue;
                }
                const int before = KeyboardSweep::callCount();
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                m_windows.keys().checkBoxes(before, step);
            } else if (way == Keys) {
                const QString k = forward ? QStringLiteral("Page Down") : QStringLiteral("Page Up");
                step = m_name + QStringLiteral(", the preview's key ") + k;
                key(forward ? Qt::Key_PageDown : Qt::Key_PageUp, step);
            } else {
                step = m_name + QStringLiteral(" menu %1").arg(caption);
                if (!choose(m_window, caption, way == MenuMouse, step)) {
                    fault(step, QStringLiteral("off on \"%1\"").arg(preview->pageLabelText()));
                    continue;
                }
                step += way == MenuMouse ? QStringLiteral(" (by the mouse)") : QStringLiteral(" (by keys)");
            }
            ++m_turns;
            if (m_window->isVisible() && preview->document() == doc && doc->previewPageNumber() != to)
                fault(step, QStringLiteral("shows \"%1\", not page %2").arg(preview->pageLabelText()).arg(to));
        }
    }

    // The bar's buttons, each reached by Tab and pressed by Space.
    void pressBarByKeys(PrintPreview* preview, int stops) {
        if (!preview->findChild<QToolBar*>()) return fault(m_name, QStringLiteral("the preview has no bar"));
        const QList<std::pair<const char*, std::function<bool(const State&, const State&)>>> buttons = {
            {"Page Forward", [](const State& a, const State& b) { return b.page == a.page + 1; }},
            {"Page Back", [](const State& a, const State& b) { return b.page == a.page - 1; }},
            {"Zoom In", [](const State& a, const State& b) { return b.zoom > a.zoom; }},
            {"Zoom Out", [](const State& a, const State& b) { return b.zoom < a.zoom; }},
            {"Page Width", [](const State&, const State& b) { return b.mode == 1; }},
            {"Whole Page", [](const State&, const State& b) { return b.mode == 4; }},
        };
        for (const auto& [caption, did] : buttons) {
            QToolButton* button = barButton(preview, QLatin1String(caption));
            const QString step = m_name + QStringLiteral(", the preview's button \"%1\"").arg(QLatin1String(caption));
            if (!button) {
                fault(step, QStringLiteral("not on its bar"));
                continue;
            }
            if (!button->isEnabled() || !m_window->isVisible()) continue;
            // A bar too narrow for all its buttons keeps the rest in the
            // menu of its extension button: Tab to that, Space opens the
            // menu, Down to the command and Enter.
            if (!button->isVisible()) {
                auto* more = preview->findChild<QToolBar*>()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
                if (!more || !more->isVisible()) {
                    fault(step, QStringLiteral("not on show, nor behind the bar's extension button"));
                    continue;
                }
                for (int i = 0; i < stops && QApplication::focusWidget() != more; ++i)
                    key(Qt::Key_Tab, step + QStringLiteral(", Tab to the bar's extension button"));
                if (QApplication::focusWidget() != more) {
                    fault(step, QStringLiteral("Tab never reaches the bar's extension button"));
                    continue;
                }
                ++m_f.boxes;
                m_f.boxNames << step;
                bool reached = false;
                // The menu runs a loop of its own: its keys come from within.
                QTimer::singleShot(0, more, [&reached, action = button->defaultAction()] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (!menu) return;
                    for (int i = 0; i < menu->actions().size() && menu->activeAction() != action; ++i)
                        QTest::keyClick(menu, Qt::Key_Down);
                    reached = menu->activeAction() == action;
                    QTest::keyClick(menu, reached ? Qt::Key_Return : Qt::Key_Escape);
                });
                const State was = stateOf(preview);
                key(Qt::Key_Space, step + QStringLiteral(", Space on the bar's extension button, Down to it, Enter"));
                if (!reached)
                    fault(step, QStringLiteral("not in the menu of the bar's extension button"));
                else if (!did(was, stateOf(preview)))
                    fault(step + QStringLiteral(", from the bar's extension button"),
                          QStringLiteral("does not do it (%1, zoom %2)").arg(preview->pageLabelText()).arg(preview->effectiveZoom()));
                continue;
            }
            // Tab from where the keyboard is, round the window at most.
            for (int i = 0; i < stops && QApplication::focusWidget() != button; ++i) key(Qt::Key_Tab, step + QStringLiteral(", Tab"));
            if (QApplication::focusWidget() != button) {
                fault(step, QStringLiteral("Tab never reaches it"));
                continue;
            }
            ++m_f.boxes;
            m_f.boxNames << step;
            const State was = stateOf(preview);
            key(Qt::Key_Space, step + QStringLiteral(", Space"));
            if (!did(was, stateOf(preview)))
                fault(step + QStringLiteral(", Space"),
                      QStringLiteral("does not do it (%1, zoom %2)").arg(preview->pageLabelText()).arg(preview->effectiveZoom()));
        }
    }

    WindowSweep& m_windows;
    SweepFindings& m_f;
    QPointer<QWidget> m_window;
    QString m_name;
    int m_used = 0;
    int m_turns = 0;
};

}  // namespace brindle::test
