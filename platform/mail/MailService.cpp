/*
 * Runs xdg-email as a child process and waits for it in a nested event loop, so compose() returns
 * only when the process ends or the wait runs out. Callers get their service from mailService(),
 * which prefers the installed one over a static default.
 */
#include "platform/mail/MailService.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace brindle {

MailService::~MailService() = default;

MailCompose XdgEmailService::compose(const QString& attachment, const QString& body) {
    MailCompose result;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) return result;
    // The mail program lives on after the wait when the user is still
    // writing: the process object is not ours to end.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({QStringLiteral("--body"), body, QStringLiteral("--attach"), attachment});
    QEventLoop loop;
    bool ended = false;
    // The loop is the connection's context, so a process ending after compose() has returned no
    // longer touches these locals.
    QObject::connect(process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return result;
    }
    result.started = true;
    QTimer::singleShot(m_waitMs, &loop, &QEventLoop::quit);
    // A quit() before exec() would be lost, so a process that has already ended must skip the
    // loop.
    if (!ended) loop.exec();
    if (ended && process->exitStatus() == QProcess::NormalExit) {
        result.exitCode = process->exitCode();
    } else if (ended) {
        // A crash gives -1, which keeps it apart from the empty value of a running program.
        result.exitCode = -1;
    }
    // Destroying a QProcess kills its running program, hence the two ways of deleting it.
    if (ended || process->state() == QProcess::NotRunning) {
        delete process;
    } else {
        // Deleted once the mail program has ended.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }
    return result;
}

namespace {
MailService*& installedMail() {
    static MailService* service = nullptr;
    return service;
}
}  // namespace

MailService& mailService() {
    if (MailService* s = installedMail()) return *s;
    static XdgEmailService production;
    return production;
}

// The service must outlive its installation, since only the pointer is kept.
void setMailService(MailService* service) { installedMail() = service; }

}  // namespace brindle
