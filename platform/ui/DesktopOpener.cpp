#include "platform/ui/DesktopOpener.h"

#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <memory>
#include <vector>

namespace brindle::desktop {

namespace {

// An address has a scheme of more than one letter ("C:" is a drive) and is
// not the name of an existing file.
bool isAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(text);
}

// What the opener is given: an address as it is, a file as its absolute
// path (it starts with "/", so it is never read as an option).
QString openerArgument(const QString& documentOrAddress) {
    if (isAddress(documentOrAddress)) return documentOrAddress;
    return QFileInfo(documentOrAddress).absoluteFilePath();
}

QString extensionOf(const QString& documentOrAddress) {
    return QFileInfo(documentOrAddress).suffix().toLower();
}

const QString& boxTitle() {
    static const QString title = QStringLiteral("Unable to Open");
    return title;
}

void reportNotOpened(const QString& documentOrAddress) {
    ui().msgBox(notOpenedText(documentOrAddress), vbExclamation, boxTitle());
}

// The openers still running, so that tests can wait for them.
std::vector<QPointer<QProcess>>& pending() {
    static std::vector<QPointer<QProcess>> list;
    return list;
}

// The opener takes its time before it answers: on a desktop without a
// desktop environment xdg-open asks D-Bus and the X server which desktop
// runs, then tries one way after another, each a program of its own (some
// hundred of them before it gives up, seconds on a busy computer). Meanwhile
// the pointer shows the program at work, so the user neither waits in the
// dark nor asks again; the program stays usable. The pointer is normal
// again once the opener has answered, or once another program has taken
// the keyboard (the document is open there, and the opener may wait for
// that program to end).
class BusyWhileOpening final : public QObject {
public:
    explicit BusyWhileOpening(QProcess* process) : QObject(process) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        connect(process, &QProcess::finished, this, &BusyWhileOpening::done);
        connect(process, &QProcess::errorOccurred, this, &BusyWhileOpening::done);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) done();
        });
    }
    ~BusyWhileOpening() override { done(); }

private:
    void done() {
        if (!m_busy) return;
        m_busy = false;
        QGuiApplication::restoreOverrideCursor();
    }
    bool m_busy = true;
};

}  // namespace

QString missingProgramText(const QString& documentOrAddress) {
    if (isAddress(documentOrAddress)) {
        const QString scheme = QUrl(documentOrAddress).scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return QStringLiteral("No web browser is set to open web pages.");
        if (scheme == QLatin1String("mailto")) return QStringLiteral("No mail program is set to write e-mail.");
        if (scheme != QLatin1String("file"))
            return QStringLiteral("No program is set to open %1 addresses.").arg(scheme);
    }
    const QString local = isAddress(documentOrAddress) ? QUrl(documentOrAddress).toLocalFile() : documentOrAddress;
    if (QFileInfo(local).isDir()) return QStringLiteral("No file manager is set to open folders.");
    const QString ext = extensionOf(local);
    if (ext == QLatin1String("pdf")) return QStringLiteral("No program is set to open PDF files.");
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return QStringLiteral("No web browser is set to open HTML pages.");
    if (ext == QLatin1String("doc") || ext == QLatin1String("wpd") || ext == QLatin1String("rtf") ||
        ext == QLatin1String("odt") || ext == QLatin1String("docx"))
        return QStringLiteral("No word processor is set to open %1 files.").arg(ext.toUpper());
    if (ext.isEmpty()) return QStringLiteral("No program is set to open this file.");
    return QStringLiteral("No program is set to open %1 files.").arg(ext.toUpper());
}

QString notOpenedText(const QString& documentOrAddress) {
    const bool address = isAddress(documentOrAddress);
    return missingProgramText(documentOrAddress) + QStringLiteral("\r\n\r\n") +
           (address ? QStringLiteral("The desktop could not open this address:\r\n")
                    : QStringLiteral("The desktop could not open this file:\r\n")) +
           openerArgument(documentOrAddress) + QStringLiteral("\r\n\r\n") +
           (address ? QStringLiteral("Install a program for it, or open the address by hand in the program of your "
                                     "choice.")
                    : QStringLiteral("Install a program for it, or open the file by hand in the program of your "
                                     "choice."));
}

bool open(const QString& documentOrAddress) {
    if (documentOrAddress.trimmed().isEmpty()) return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        reportNotOpened(documentOrAddress);
        return false;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({openerArgument(documentOrAddress)});
    // The opener's own chatter is not the user's concern; its exit is.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QString target = documentOrAddress;
    QObject::connect(process, &QProcess::finished, process,
                     [process, target](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0) reportNotOpened(target);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, target](QProcess::ProcessError error) {
        // A crash also ends in finished(), which reports it.
        if (error != QProcess::FailedToStart) return;
        process->deleteLater();
        reportNotOpened(target);
    });
    auto& list = pending();
    std::erase_if(list, [](const QPointer<QProcess>& p) { return p.isNull(); });
    list.emplace_back(process);
    new BusyWhileOpening(process);
    process->start();
    return true;
}

void waitForPending() {
    auto& list = pending();
    while (!list.empty()) {
        QPointer<QProcess> p = list.front();
        list.erase(list.begin());
        if (!p) continue;
        // Ends with the finished (or error) signal delivered to its handler.
        if (p->state() != QProcess::NotRunning) p->waitForFinished(-1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace brindle::desktop
