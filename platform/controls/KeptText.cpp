#include "platform/controls/KeptText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QPointer>
#include <memory>

namespace brindle::vbctl {

namespace {

// What a box keeps, and whether a refusal of it is still to be told. A
// child of the box: it goes with it.
class KeptBox : public QObject {
public:
    KeptBox(QLineEdit* box, std::function<bool(const QString&)> allowed,
            std::function<void(const QString&, const QString&)> refused)
        : QObject(box), m_box(box), m_kept(box->text()), m_allowed(std::move(allowed)), m_refused(std::move(refused)) {
        setObjectName(QString::fromLatin1(kName));
    }

    static constexpr const char* kName = "brindle_keptText";

    QLineEdit* box() const { return m_box; }
    bool takes(const QString& text) const { return m_allowed(text); }
    bool telling() const { return m_telling; }
    void keep(const QString& text) { m_kept = text; }

    // The text typed goes; the text kept comes back before anything that
    // follows can read the box, and the user is told once.
    void refuse() {
        const QString typed = m_box->text();
        m_box->setText(m_kept);
        if (m_telling) return;
        m_telling = true;
        QPointer<QLineEdit> box(m_box);
        sayOnceNoMenuIsOpen(this, [this, box, typed, kept = m_kept] {
            if (box && box->isVisible() && box->isEnabled() && box->window()->isActiveWindow())
                box->setFocus(Qt::OtherFocusReason);
            m_refused(typed, kept);
            m_telling = false;
        });
    }

    // The box the keyboard is in: the box itself, or the list whose edit
    // line it is.
    bool edited(const QWidget* focus) const {
        if (!focus) return false;
        if (focus == m_box) return true;
        const auto* list = qobject_cast<const QComboBox*>(focus);
        return list && list->lineEdit() == m_box;
    }

private:
    QLineEdit* m_box;
    QString m_kept;
    std::function<bool(const QString&)> m_allowed;
    std::function<void(const QString&, const QString&)> m_refused;
    bool m_telling = false;
};

// A shortcut of a window (a button's or a menu bar command's Alt key, an
// action's key) is a command: over a box holding a text it does not take,
// it is dropped before it starts, for a button's Alt key only clicks once
// its press has shown, when the refusal may have been told already. A menu
// bar's key that opens a drop-down is no command: the box is left for the
// menu as for a click on it.
class ShortcutGate : public QObject {
public:
    using QObject::QObject;

    static void install() {
        static ShortcutGate* gate = nullptr;
        if (gate || !qApp) return;
        gate = new ShortcutGate(qApp);
        qApp->installEventFilter(gate);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        const QWidget* window = QApplication::activeWindow();
        if (!window || opensMenu(receiver, static_cast<const QShortcutEvent*>(event))) return false;
        return keptTextRefuses(window);
    }

private:
    static bool opensMenu(const QObject* receiver, const QShortcutEvent* shortcut) {
        const auto* bar = qobject_cast<const QMenuBar*>(receiver);
        if (!bar) return false;
        for (const QAction* action : bar->actions())
            if (action->menu() && QKeySequence::mnemonic(action->text()) == shortcut->key()) return true;
        return false;
    }
};

}  // namespace

void sayOnceNoMenuIsOpen(QObject* context, std::function<void()> say) {
    QPointer<QObject> alive(context);
    QMetaObject::invokeMethod(
        context,
        [alive, say = std::move(say)]() mutable {
            if (!alive) return;
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // After the menu is gone, and after whatever it ran.
                auto once = std::make_shared<QMetaObject::Connection>();
                *once = QObject::connect(menu, &QMenu::aboutToHide, alive, [alive, say, once]() mutable {
                    QObject::disconnect(*once);
                    if (alive) sayOnceNoMenuIsOpen(alive, std::move(say));
                });
                return;
            }
            say();
        },
        Qt::QueuedConnection);
}

void keepAllowedTextOnly(QLineEdit* box, std::function<bool(const QString&)> allowed,
                         std::function<void(const QString& typed, const QString& kept)> refused) {
    ShortcutGate::install();
    auto* kept = new KeptBox(box, std::move(allowed), std::move(refused));
    QObject::connect(box, &QLineEdit::textChanged, kept, [box, kept](const QString& text) {
        if (!box->isModified() && kept->takes(text)) kept->keep(text);
    });
    QObject::connect(box, &QLineEdit::editingFinished, kept, [box, kept] {
        const QString typed = box->text();
        if (kept->takes(typed)) {
            kept->keep(typed);
            return;
        }
        // Put back before anything reads it: a window stores its boxes with
        // the transaction when it prints.
        kept->refuse();
    });
}

bool keptTextRefuses(const QWidget* window) {
    if (!window) return false;
    const QList<QObject*> boxes = window->findChildren<QObject*>(QString::fromLatin1(KeptBox::kName));
    const QWidget* focus = window->focusWidget();
    bool refuses = false;
    for (QObject* o : boxes) {
        auto* kept = dynamic_cast<KeptBox*>(o);
        if (!kept) continue;
        if (kept->telling()) {
            refuses = true;
        } else if (kept->edited(focus) && !kept->takes(kept->box()->text())) {
            kept->refuse();
            refuses = true;
        }
    }
    return refuses;
}

}  // namespace brindle::vbctl
