#pragma once
// Calls by name: the one way the program reaches a member of an object it
// only knows at run time (the hub from a form library, a data-entry form or a
// library entry object from the hub). Names are matched without regard to
// letter case; methods are Q_INVOKABLE members or public slots, properties
// are Q_PROPERTY members. Among methods of one name the one taking as many
// arguments as given is chosen, so a method declared with default arguments
// can be called with the optional ones left out.
//
// Every call answers one of three things: done (with the value), no such
// member (VB 438), or the member failed (the VB number and description of
// what it threw; a VbError keeps both, any other exception is caught here as
// well, also when it was thrown inside a plugin).
#include "platform/core/VbError.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <vector>

namespace brindle {

// One argument of a call: a value, or a variable passed by reference whose
// new value is written back when the call is done (VB ByRef, such as the
// Cancel flag of a field event).
class CallArg {
public:
    CallArg(const QVariant& value) : m_value(value) {}
    CallArg(const QString& value) : m_value(value) {}
    CallArg(const char* value) : m_value(QString::fromUtf8(value)) {}
    CallArg(bool value) : m_value(value) {}
    CallArg(int value) : m_value(value) {}
    CallArg(qint64 value) : m_value(value) {}
    CallArg(QObject* value) : m_value(QVariant::fromValue(value)) {}

    // A variable passed by reference.
    template <class T>
    static CallArg byRef(T& variable) {
        CallArg a(QVariant::fromValue(variable));
        a.m_writeBack = [&variable](const QVariant& v) { variable = v.value<T>(); };
        return a;
    }

    const QVariant& value() const { return m_value; }
    bool isByRef() const { return static_cast<bool>(m_writeBack); }
    // Hands the member's new value of a by-reference argument to its variable.
    void writeBack(const QVariant& v) const {
        if (m_writeBack) m_writeBack(v);
    }

private:
    QVariant m_value;
    std::function<void(const QVariant&)> m_writeBack;
};

template <class T>
CallArg byRef(T& variable) { return CallArg::byRef(variable); }

using CallArgs = std::vector<CallArg>;

enum class CallOutcome { Done, NoSuchMember, MemberFailed };

struct CallResult {
    CallOutcome outcome = CallOutcome::Done;
    QVariant value;          // the result of a done call (invalid for a method without one)
    int number = 0;          // VB error number unless done
    QString description;     // VB error description unless done
    QString source;          // who raised the failure ("" when nobody said)

    bool done() const { return outcome == CallOutcome::Done; }
    bool noSuchMember() const { return outcome == CallOutcome::NoSuchMember; }
    bool failed() const { return outcome == CallOutcome::MemberFailed; }
    // The answer as the error VB would raise (only for an answer that is not done).
    VbError error() const { return VbError(number, description, source); }
};

// Calls a method by name. When the object has no method of that name, a call
// without arguments reads the property of that name, as VB does.
CallResult callByName(QObject* object, QStringView name, const CallArgs& args = {});
// Reads a property by name; when there is none, calls a method of that name
// taking no arguments.
CallResult getByName(QObject* object, QStringView name);
// Writes a property (VB Let).
CallResult letByName(QObject* object, QStringView name, const QVariant& value);
// Stores an object in an object property (VB Set); nullptr is Nothing.
CallResult setByName(QObject* object, QStringView name, QObject* value);

// Optional members: a missing member is no error; a member that fails is
// reported with qWarning and otherwise ignored. The answer is returned for
// callers that want the value of a done call.
CallResult callOptional(QObject* object, QStringView name, const CallArgs& args = {});
CallResult getOptional(QObject* object, QStringView name);
CallResult letOptional(QObject* object, QStringView name, const QVariant& value);

// Required members: a missing member throws VbError 438; a failure is thrown
// on as a VbError with the member's number and description.
QVariant callRequired(QObject* object, QStringView name, const CallArgs& args = {});
QVariant getRequired(QObject* object, QStringView name);
void letRequired(QObject* object, QStringView name, const QVariant& value);
void setRequired(QObject* object, QStringView name, QObject* value);

// The object a value holds (a pointer to any QObject class), else nullptr.
QObject* objectOf(const QVariant& value);

}  // namespace brindle
