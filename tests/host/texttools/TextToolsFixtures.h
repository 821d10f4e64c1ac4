#pragma once
// What the text-tool tests share: a data-entry form with the members the
// tools read by name, text boxes placed on it, and a scripted modal showing.
#include "support/TestEnv.h"

#include "host/commands/CommandWindows.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>

namespace brindle::test {

class ToolForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
public:
    explicit ToolForm(const QString& name = QStringLiteral("frmDeed")) { setObjectName(name); }
    bool Formchanged() const { return m_changed; }
    void setFormchanged(bool v) { m_changed = v; }
    QLineEdit* addText(const char* name, const QString& text = {}) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setText(text);
        return box;
    }

private:
    bool m_changed = false;
};

// Runs `script` on every window shown modally while it lives.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QObject*)> script) {
        commandwindows::setModalShower([this, script](QObject* window) {
            ++shown;
            script(window);
        });
    }
    ~ModalScript() { commandwindows::setModalShower({}); }
    int shown = 0;
};

// Runs `opener`, handing every window it shows modally to `script` as a W;
// how many it showed.
template <class W>
int showScripted(const std::function<void()>& opener, const std::function<void(W&)>& script) {
    ModalScript modal([&](QObject* window) {
        auto* w = qobject_cast<W*>(window);
        ASSERT_NE(w, nullptr) << window->objectName().toStdString();
        script(*w);
    });
    opener();
    return modal.shown;
}

}  // namespace brindle::test
