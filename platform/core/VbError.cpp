/*
 * Turns error numbers into exceptions and message text. A raised number gets its description when
 * the exception is built, from the table of standard texts unless the raiser gave one. A catch
 * block can then flatten whatever was thrown into number, description and source, and the tail
 * builders format such values for display.
 */
#include "platform/core/VbError.h"

namespace brindle {

// The members are set in the order the class declares them, so the last one must read
// m_description: the parameter may already have been moved from. VbError(6) gives the description
// "Overflow" and the what() text "Error 6: Overflow".
VbError::VbError(int number, QString description, QString source)
    : m_number(number),
      m_description(description.isEmpty() ? vbErrorText(number) : std::move(description)),
      m_source(std::move(source)),
      m_what(QStringLiteral("Error %1: %2").arg(number).arg(m_description).toStdString()) {}

// Only 0 gives an empty text. A number without a case, such as 482, gets the general text of the
// default branch.
QString vbErrorText(int number) {
    switch (number) {
    case 0: return {};
    case 3: return QStringLiteral("Return without GoSub");
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 55: return QStringLiteral("File already open");
    case 57: return QStringLiteral("Device I/O error");
    case 58: return QStringLiteral("File already exists");
    case 61: return QStringLiteral("Disk full");
    case 62: return QStringLiteral("Input past end of file");
    case 67: return QStringLiteral("Too many files");
    case 68: return QStringLiteral("Device unavailable");
    case 70: return QStringLiteral("Permission denied");
    case 71: return QStringLiteral("Disk not ready");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 94: return QStringLiteral("Invalid use of Null");
    case 424: return QStringLiteral("Object required");
    case 429: return QStringLiteral("ActiveX component can't create object");
    case 438: return QStringLiteral("Object doesn't support this property or method");
    case 449: return QStringLiteral("Argument not optional");
    case 457: return QStringLiteral("This key is already associated with an element of this collection");
    case 32755: return QStringLiteral("Cancel was selected.");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// Leaves the source empty; to name one, throw a VbError directly.
void raiseVb(int number, const QString& description) { throw VbError(number, description); }

QString errorTail(const QString& description, int number, int step) {
    return QStringLiteral("Error: %1 Error Number: %2 Line: %3").arg(description).arg(number).arg(step);
}

// The source is not shown: error 53 at step 20 gives "Error: File not found Error Number: 53 Line:
// 20".
QString errorTail(const VbError& e, int step) { return errorTail(e.description(), e.number(), step); }

QString errorTailNoLine(const QString& description, int number) {
    return QStringLiteral("Error: %1 Error Number: %2").arg(description).arg(number);
}

VbFailure currentVbFailure() {
    constexpr int kAutomationError = 440;
    try {
        // Rethrows the exception being handled so that its type can be told apart; with none
        // active this ends the program through std::terminate.
        throw;
    } catch (const VbError& e) {
        // Must be caught before std::exception, its base class, or its own number would be lost to
        // 440.
        return {e.number(), e.description(), e.source()};
    } catch (const std::exception& e) {
        return {kAutomationError, QString::fromLocal8Bit(e.what()), QString()};
    } catch (...) {
        // Reached by thrown values outside std::exception, such as an int, which carry no text to
        // show.
        return {kAutomationError, QStringLiteral("Automation error"), QString()};
    }
}

}  // namespace brindle
