#pragma once
// A window the program shows modally holds the user until it is closed, so
// it must offer its way out twice over: Escape closes it, and so does a
// button of its own ("Close", "Cancel", "Continue", "OK", "Exit", "Done"), for a user
// without a window manager's close box (or who does not see it behind a
// maximised window). Checked by doing it: the key pressed where the
// keyboard is, the button clicked, and the window hidden afterwards.
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <exception>
#include <functional>

namespace brindle::test {

class WayOutCheck {
public:
    explicit WayOutCheck(QStringList& trapped) : m_trapped(trapped) {}

    // Shows the window `open` gives and presses Escape in it; then shows
    // the window `open` gives next (the same one, or another where the
    // first deleted itself on closing) and clicks its closing button.
    // `where` names the window in the list.
    void check(const std::function<QWidget*()>& open, const QString& where) {
        try {
            checkBoth(open, where);
        } catch (const std::exception& e) {
            m_trapped << where + QStringLiteral(": failed: %1").arg(QString::fromUtf8(e.what()));
        }
    }

    // The button in reach that closes, the one that changes least first.
    static QAbstractButton* closingButton(QWidget* window) {
        static const char* const captions[] = {"close", "cancel", "continue", "exit", "done", "ok"};
        for (const char* wanted : captions) {
            const QRegularExpression closing(QStringLiteral("^%1\\b").arg(QLatin1String(wanted)),
                                             QRegularExpression::CaseInsensitiveOption);
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(window) || !b->isEnabled() || b->window() != window) continue;
                if (closing.match(caption(b)).hasMatch()) return b;
            }
        }
        return nullptr;
    }

    // A button whose caption wraps shows it in a label of its own and
    // names it for accessibility.
    static QString caption(const QAbstractButton* button) {
        QString text = button->text().isEmpty() ? button->accessibleName() : button->text();
        text.remove(QLatin1Char('&'));
        return text.trimmed();
    }

private:
    void checkBoth(const std::function<QWidget*()>& open, const QString& where) {
        QPointer<QWidget> window = open();
        if (!window) {
            m_trapped << where + QStringLiteral(": not made");
            return;
        }
        show(window);
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.data();
        try {
            QTest::keyClick(target, Qt::Key_Escape);
            QApplication::processEvents();
        } catch (const std::exception& e) {
            m_trapped << where + QStringLiteral(": Escape failed: %1").arg(QString::fromUtf8(e.what()));
        }
        if (window && window->isVisible()) m_trapped << where + QStringLiteral(": Escape leaves it open");
        if (window) window->hide();

        window = open();
        if (!window) {
            m_trapped << where + QStringLiteral(": not made again");
            return;
        }
        show(window);
        QAbstractButton* button = closingButton(window);
        if (!button) {
            m_trapped << where + QStringLiteral(": no button closes it");
            window->hide();
            return;
        }
        const QString text = caption(button);
        try {
            button->click();
            QApplication::processEvents();
        } catch (const std::exception& e) {
            m_trapped << where + QStringLiteral(": its button \"%1\" failed: %2").arg(text, QString::fromUtf8(e.what()));
        }
        if (window && window->isVisible())
            m_trapped << where + QStringLiteral(": its button \"%1\" leaves it open").arg(text);
        if (window) window->hide();
    }

    static void show(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }
    QStringList& m_trapped;
};

}  // namespace brindle::test
