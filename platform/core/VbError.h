#pragma once
// The one error type of the system. It carries the number and description
// the messages show (VB's numbering, so "Error Number: 53" reads as users and
// support staff know it). It lives in the shared platform library, so an
// error thrown inside a form library is caught by the host.
#include <QString>
#include <exception>
#include <string>

namespace brindle {

// Error numbers the system shows in its messages.
namespace vberr {
constexpr int InvalidProcedureCall = 5;   // "Invalid procedure call or argument"
constexpr int Overflow = 6;               // "Overflow"
constexpr int SubscriptOutOfRange = 9;    // "Subscript out of range"
constexpr int TypeMismatch = 13;          // "Type mismatch"
constexpr int FileNotFound = 53;          // "File not found"
constexpr int PermissionDenied = 70;      // "Permission denied"
constexpr int PathFileAccess = 75;        // "Path/File access error"
constexpr int PathNotFound = 76;          // "Path not found"
constexpr int ObjectNotSet = 91;          // "Object variable or With block variable not set"
constexpr int ObjectRequired = 424;       // "Object required"
constexpr int CantCreateObject = 429;     // "ActiveX component can't create object"
constexpr int NoSuchMember = 438;         // "Object doesn't support this property or method"
constexpr int DuplicateKey = 457;         // "This key is already associated with an element of this collection"
constexpr int PrinterError = 482;         // "Printer error"
constexpr int CancelSelected = 32755;     // common dialog: "Cancel was selected."
}  // namespace vberr

class VbError : public std::exception {
public:
    // An empty description takes the standard text of the number.
    explicit VbError(int number, QString description = {}, QString source = {});

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

// The number, description and source of the exception being handled, for a
// catch (...) block that reports what went wrong: a VbError as it is, any
// other exception as error 440 ("Automation error") with its text and no
// source.
struct VbFailure {
    int number = 0;
    QString description;
    // Who raised it (a component that names itself); "" when nobody said.
    QString source;
};
VbFailure currentVbFailure();

// The standard description of an error number ("" for numbers we do not know).
QString vbErrorText(int number);

[[noreturn]] void raiseVb(int number, const QString& description = {});

// The common tail every failure message ends with:
// "Error: <description> Error Number: <number> Line: <step>".
QString errorTail(const QString& description, int number, int step);
QString errorTail(const VbError& e, int step);
// The same without the step, for messages that show none.
QString errorTailNoLine(const QString& description, int number);

}  // namespace brindle
