// Loaded into a program with LD_PRELOAD by the start benchmark: at the
// first paint of any window it writes the window's class and size to the
// descriptor named by BRINDLE_START_PROBE_FD and ends the process at once.
// The same probe serves the program and the minimal window it is compared
// with, so both are measured to the same moment.
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <unistd.h>

namespace {

int probeDescriptor() {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("BRINDLE_START_PROBE_FD", &ok);
    return ok ? fd : -1;
}

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(int fd) : QObject(qApp), m_fd(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            const auto* window = static_cast<QWidget*>(watched);
            const QByteArray line = QByteArray(window->metaObject()->className()) + ' ' +
                                    QByteArray::number(window->width()) + 'x' + QByteArray::number(window->height()) +
                                    '\n';
            if (::write(m_fd, line.constData(), static_cast<size_t>(line.size())) < 0) ::_exit(3);
            ::_exit(0);
        }
        return false;
    }

private:
    int m_fd;
};

// Runs when the application object is made.
void installFirstPaintProbe() {
    const int fd = probeDescriptor();
    if (fd >= 0) qApp->installEventFilter(new FirstPaint(fd));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintProbe)
