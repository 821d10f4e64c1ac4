#pragma once
// The web client of the update check. It lives in a library of its own,
// loaded when the first address is fetched: the network libraries are then
// not loaded at every start for a check that runs once a month.
#include <QByteArray>
#include <QString>

#include <memory>

namespace brindle::startup {

class WebClient {
public:
    virtual ~WebClient() = default;
    // GET of a web address: the whole body, waited for in a local event
    // loop (user input held back). Throws VbError on no answer within
    // timeoutMs (4, Qt's time-out code), an answer outside the 2xx statuses
    // (the status as number, "HTTP status <n> <reason>"), a transport
    // failure (Qt's network error code and its text), a body over maxBody.
    virtual QByteArray get(const QString& address, int timeoutMs, qint64 maxBody) = 0;
};

// The name the client's library gives its maker (extern "C").
inline constexpr char kWebClientMaker[] = "brindleMakeWebClient";

// A client from the library "libbrindle_webclient.so", loaded by its full
// path: beside the start-up library (the program folder), else beside the
// platform library.
// Throws VbError 429 when the library or its maker cannot be had.
std::unique_ptr<WebClient> LoadWebClient();

}  // namespace brindle::startup
