#pragma once
// Fetching the published version and comparing it with the installed one.
#include <QString>

namespace brindle::startup {

class InternetTransfer;

namespace modLiveUpdate {

// Reads the version file and compares: True when the published version is
// higher than the installed one. Otherwise it has told the user whatever
// there was to tell (up to date, no connection) and answers False. Records
// today as the date of the last check once the site answered with a body.
bool CheckWebVersion(const QString& mode);

// The body of the addressed resource as text; "" without a word when the
// transfer is still busy, "" after the connection box when the request
// fails or the body is blank.
QString ReadUrlText(InternetTransfer& transfer, const QString& address);

// The version a text names: its first run of digits and dots that starts
// and ends with a digit ("Version 8.1.23" -> "8.1.23"), each part without
// leading zeros; "0" for a text without digits. Never fails, whatever the
// length of the digits.
QString VersionNumber(const QString& text);

// Compares two version numbers part by part from the left, as whole
// numbers of any length; a missing part counts as 0 ("8.2" == "8.2.0").
// Negative, zero or positive.
int CompareVersions(const QString& a, const QString& b);

}  // namespace modLiveUpdate
}  // namespace brindle::startup
