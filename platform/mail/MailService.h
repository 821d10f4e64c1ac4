#pragma once
// Mail: a new message in the user's mail program with a file attached and a
// body, left for the user to complete and send. The program composes
// through `xdg-email` (xdg-utils) found on PATH, started with an argument
// list, never through a shell; tests install a service of their own.
#include <QString>
#include <optional>

namespace brindle {

struct MailCompose {
    // The mail program could be started.
    bool started = false;
    // How it ended: nullopt while it still runs (or when it never started).
    std::optional<int> exitCode;
};

class MailService {
public:
    virtual ~MailService();
    // Composes a message with the attachment and the body.
    virtual MailCompose compose(const QString& attachment, const QString& body) = 0;
};

// `xdg-email --body <body> --attach <file>`, waited for with the window
// events processed, at most `waitMs` (a mail program still running then
// counts as started and is left running).
class XdgEmailService : public MailService {
public:
    explicit XdgEmailService(int waitMs = 30000) : m_waitMs(waitMs) {}
    MailCompose compose(const QString& attachment, const QString& body) override;

private:
    int m_waitMs;
};

// The installed service; before anything is installed, xdg-email.
MailService& mailService();
// Installs a service (not owned); nullptr goes back to xdg-email.
void setMailService(MailService* service);

}  // namespace brindle
