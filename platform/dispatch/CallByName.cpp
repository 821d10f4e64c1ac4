/*
 * Looks up members of a QObject by name in its meta-object, calls them and packs the outcome into
 * a CallResult. A method call runs from callMethod through findMethods, which collects candidates,
 * and prepareArguments, which converts the arguments, to invokeMethod; properties go through
 * findProperty to readProperty or writeProperty. The meta calls run inside guarded, so an
 * exception from the member comes back as a result. The optional and required variants only log or
 * throw what the plain functions return.
 */
#include "platform/dispatch/CallByName.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMetaType>
#include <QtDebug>
#include <exception>

namespace brindle {
namespace {

constexpr int kWrongArgumentCount = 450;
constexpr int kAutomationError = 440;

CallResult doneWith(QVariant value) {
    CallResult r;
    r.value = std::move(value);
    return r;
}

// Also the answer for a property that exists but cannot be read or written as asked, so optional
// calls pass over it in silence.
CallResult noSuchMember() {
    CallResult r;
    r.outcome = CallOutcome::NoSuchMember;
    r.number = vberr::NoSuchMember;
    r.description = vbErrorText(vberr::NoSuchMember);
    return r;
}

// An empty description is replaced by the standard text for the number, so callers pass {} when
// they have nothing more exact to say.
CallResult failedWith(int number, QString description, QString source = {}) {
    CallResult r;
    r.source = std::move(source);
    r.outcome = CallOutcome::MemberFailed;
    r.number = number;
    r.description = description.isEmpty() ? vbErrorText(number) : std::move(description);
    return r;
}

bool sameMemberName(const QByteArray& memberName, const QByteArray& wanted) {
    return memberName.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Runs one meta call, turning whatever the member throws into a failure.
// The meta call is made here rather than through QMetaMethod::invoke or
// QMetaProperty::read so that the only frames an exception crosses are ours
// and the generated ones.
template <class F>
CallResult guarded(F&& body) {
    try {
        return body();
    } catch (const VbError& e) {
        return failedWith(e.number(), e.description(), e.source());
    } catch (const std::exception& e) {
        return failedWith(kAutomationError, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return failedWith(kAutomationError, QStringLiteral("Automation error"));
    }
}

// The value converted to the type a member takes. A null value or an empty
// object stands for Nothing when an object is wanted.
bool convertTo(const QVariant& in, QMetaType type, QVariant& out) {
    if (type == QMetaType::fromType<QVariant>()) {
        out = in;
        return true;
    }
    if (type.flags() & QMetaType::PointerToQObject) {
        if (!in.isValid() || in.isNull() || ((in.metaType().flags() & QMetaType::PointerToQObject) && !objectOf(in))) {
            // The generated code reads a pointer from the argument slot, so Nothing has to be a
            // null pointer of the wanted type; an invalid QVariant would hold none.
            out = QVariant(type, nullptr);
            return true;
        }
    }
    if (in.metaType() == type) {
        out = in;
        return true;
    }
    // convert works in place, so the input is copied first. By QVariant's rules "12" becomes 12
    // for an int while "abc" fails. After a failure out no longer holds the input.
    out = in;
    return out.convert(type);
}

// The type behind a parameter type name: "bool&" names bool passed by reference.
QMetaType parameterType(const QMetaMethod& m, int i, bool& byRef) {
    QByteArray name = m.parameterTypeName(i);
    // moc records const QString& as plain QString, so a trailing '&' marks only parameters the
    // member can change. "bool&" is cut to "bool" and looked up; an unknown name gives an invalid
    // type, which prepareArguments turns down.
    byRef = name.endsWith('&');
    if (byRef) {
        name.chop(1);
        return QMetaType::fromName(name);
    }
    return m.parameterMetaType(i);
}

bool isCallable(const QMetaMethod& m) {
    return m.access() == QMetaMethod::Public &&
           (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot);
}

struct MethodMatch {
    // Tells a wrong argument count apart from an unknown name: true once a callable method's name
    // matches, whatever its count.
    bool anyByName = false;
    std::vector<QMetaMethod> withCount;   // same name and argument count, exact spelling first
};

MethodMatch findMethods(const QMetaObject* mo, const QByteArray& name, int argCount) {
    MethodMatch match;
    std::vector<QMetaMethod> otherCase;
    // Index 0 belongs to the topmost base class, so inherited methods are found too. Asked for
    // "open" with one argument where Open(QString) precedes open(int), the list becomes open(int),
    // Open(QString).
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (!isCallable(m) || !sameMemberName(m.name(), name)) continue;
        match.anyByName = true;
        if (m.parameterCount() != argCount) continue;
        (m.name() == name ? match.withCount : otherCase).push_back(m);
    }
    match.withCount.insert(match.withCount.end(), otherCase.begin(), otherCase.end());
    return match;
}

QMetaProperty findProperty(const QMetaObject* mo, const QByteArray& name) {
    QMetaProperty found;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!sameMemberName(QByteArray(p.name()), name)) continue;
        // An exact spelling ends the search; a name that differs only in case is kept while the
        // loop looks on for an exact one.
        if (QByteArray(p.name()) == name) return p;
        if (!found.isValid()) found = p;
    }
    return found;
}

struct Parameter {
    QMetaType type;
    bool byRef = false;
};

// The arguments converted for one method; false when one does not fit.
bool prepareArguments(const QMetaMethod& m, const CallArgs& args, std::vector<Parameter>& params,
                      std::vector<QVariant>& storage) {
    params.assign(args.size(), Parameter());
    storage.assign(args.size(), QVariant());
    for (size_t i = 0; i < args.size(); ++i) {
        params[i].type = parameterType(m, static_cast<int>(i), params[i].byRef);
        if (!params[i].type.isValid()) return false;
        if (!convertTo(args[i].value(), params[i].type, storage[i])) return false;
        // The member may write into this storage; it must not share the caller's data.
        storage[i].detach();
    }
    return true;
}

CallResult invokeMethod(QObject* object, const QMetaMethod& m, const CallArgs& args,
                        const std::vector<Parameter>& params, std::vector<QVariant>& storage) {
    const QMetaType returnType = m.returnMetaType();
    QVariant result;
    // metacall expects the return slot at index 0 and the arguments after it, so two arguments
    // need three slots. The pointers aim into result and storage, which must not be resized or
    // reassigned before the call is over.
    std::vector<void*> argv(args.size() + 1, nullptr);
    // A QVariant return is written to the variant itself, another type to the data inside one made
    // for it beforehand. For void the slot stays null and result stays invalid.
    if (returnType == QMetaType::fromType<QVariant>()) {
        argv[0] = &result;
    } else if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        result = QVariant(returnType, nullptr);
        argv[0] = result.data();
    }
    for (size_t i = 0; i < args.size(); ++i) {
        argv[i + 1] = params[i].type == QMetaType::fromType<QVariant>() ? static_cast<void*>(&storage[i])
                                                                          : storage[i].data();
    }
    return guarded([&]() {
        QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, m.methodIndex(), argv.data());
        // Reached only if the member did not throw, so after such a failure the caller's variables
        // are unchanged. Both sides must be by reference: a variable passed to a by-value
        // parameter is not written back.
        for (size_t i = 0; i < args.size(); ++i) {
            if (params[i].byRef && args[i].isByRef()) args[i].writeBack(storage[i]);
        }
        return doneWith(std::move(result));
    });
}

CallResult readProperty(QObject* object, const QMetaProperty& p) {
    if (!p.isReadable()) return noSuchMember();
    const QMetaType type = p.metaType();
    QVariant value;
    int status = -1;
    void* argv[] = {nullptr, &value, &status};
    if (type == QMetaType::fromType<QVariant>()) {
        argv[0] = &value;
    } else {
        value = QVariant(type, nullptr);
        argv[0] = value.data();
    }
    return guarded([&]() {
        QMetaObject::metacall(object, QMetaObject::ReadProperty, p.propertyIndex(), argv);
        return doneWith(std::move(value));
    });
}

CallResult writeProperty(QObject* object, const QMetaProperty& p, const QVariant& in) {
    if (!p.isWritable()) return noSuchMember();
    QVariant value;
    // A value that does not fit is turned down before the setter runs, so the property keeps its
    // value.
    if (!convertTo(in, p.metaType(), value)) return failedWith(vberr::TypeMismatch, {});
    int status = -1;
    int flags = 0;
    void* argv[] = {nullptr, &value, &status, &flags};
    // Taken only now because convertTo replaces the content of value, and an earlier data pointer
    // would be stale.
    argv[0] = (p.metaType() == QMetaType::fromType<QVariant>()) ? static_cast<void*>(&value) : value.data();
    return guarded([&]() {
        QMetaObject::metacall(object, QMetaObject::WriteProperty, p.propertyIndex(), argv);
        return doneWith(QVariant());
    });
}

// The first candidate whose arguments all convert is called, not the closest fit: given "5",
// f(int) listed before f(QString) wins. Its answer is final, even a failure. anyMethod tells
// callByName whether the name belongs to a method at all.
CallResult callMethod(QObject* object, const QByteArray& name, const CallArgs& args, bool* anyMethod) {
    const MethodMatch match = findMethods(object->metaObject(), name, static_cast<int>(args.size()));
    *anyMethod = match.anyByName;
    if (!match.anyByName) return noSuchMember();
    if (match.withCount.empty())
        return failedWith(kWrongArgumentCount, QStringLiteral("Wrong number of arguments or invalid property assignment"));
    for (const QMetaMethod& m : match.withCount) {
        std::vector<Parameter> params;
        std::vector<QVariant> storage;
        if (prepareArguments(m, args, params, storage)) return invokeMethod(object, m, args, params, storage);
    }
    return failedWith(vberr::TypeMismatch, {});
}

void logFailure(QObject* object, QStringView name, const CallResult& r) {
    qWarning().noquote() << QStringLiteral("Call by name %1.%2 failed and was ignored: Error %3: %4")
                                .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("Nothing"),
                                     name.toString())
                                .arg(r.number)
                                .arg(r.description);
}

// A missing member passes without a message; only MemberFailed is logged, which includes a call on
// a null object.
CallResult optional(QObject* object, QStringView name, const CallResult& r) {
    if (r.failed()) logFailure(object, name, r);
    return r;
}

QVariant required(const CallResult& r) {
    if (!r.done()) throw r.error();
    return r.value;
}

CallResult nothingSet() { return failedWith(vberr::ObjectNotSet, {}); }

}  // namespace

QObject* objectOf(const QVariant& value) {
    if (!value.isValid() || !(value.metaType().flags() & QMetaType::PointerToQObject)) return nullptr;
    // Reading a pointer to any subclass as QObject* works because moc requires QObject to be the
    // first base class.
    return *static_cast<QObject* const*>(value.constData());
}

CallResult callByName(QObject* object, QStringView name, const CallArgs& args) {
    if (!object) return nothingSet();
    const QByteArray key = name.toLatin1();
    bool anyMethod = false;
    CallResult r = callMethod(object, key, args, &anyMethod);
    // A method of that name settles the call even when the count is wrong: if Title is a method
    // taking two arguments, a call with none answers 450 and a property Title is not tried.
    if (anyMethod) return r;
    const QMetaProperty p = findProperty(object->metaObject(), key);
    if (!p.isValid()) return noSuchMember();
    if (!args.empty())
        return failedWith(kWrongArgumentCount, QStringLiteral("Wrong number of arguments or invalid property assignment"));
    return readProperty(object, p);
}

CallResult getByName(QObject* object, QStringView name) {
    if (!object) return nothingSet();
    const QByteArray key = name.toLatin1();
    const QMetaProperty p = findProperty(object->metaObject(), key);
    // The reverse order of callByName: here a property hides a method of the same name, even when
    // it cannot be read.
    if (p.isValid()) return readProperty(object, p);
    bool anyMethod = false;
    return callMethod(object, key, {}, &anyMethod);
}

CallResult letByName(QObject* object, QStringView name, const QVariant& value) {
    if (!object) return nothingSet();
    const QMetaProperty p = findProperty(object->metaObject(), name.toLatin1());
    if (!p.isValid()) return noSuchMember();
    return writeProperty(object, p, value);
}

CallResult setByName(QObject* object, QStringView name, QObject* value) {
    if (!object) return nothingSet();
    const QMetaProperty p = findProperty(object->metaObject(), name.toLatin1());
    if (!p.isValid()) return noSuchMember();
    const QMetaType type = p.metaType();
    // Refuses plain properties whatever conversions QVariant may know for a pointer. Whether the
    // object is of the property's class is left to convertTo, reached through writeProperty.
    if (!(type.flags() & QMetaType::PointerToQObject) && type != QMetaType::fromType<QVariant>())
        return failedWith(vberr::TypeMismatch, {});
    return writeProperty(object, p, QVariant::fromValue(value));
}

CallResult callOptional(QObject* object, QStringView name, const CallArgs& args) {
    return optional(object, name, callByName(object, name, args));
}
CallResult getOptional(QObject* object, QStringView name) { return optional(object, name, getByName(object, name)); }
CallResult letOptional(QObject* object, QStringView name, const QVariant& value) {
    return optional(object, name, letByName(object, name, value));
}

QVariant callRequired(QObject* object, QStringView name, const CallArgs& args) {
    return required(callByName(object, name, args));
}
QVariant getRequired(QObject* object, QStringView name) { return required(getByName(object, name)); }
void letRequired(QObject* object, QStringView name, const QVariant& value) { required(letByName(object, name, value)); }
void setRequired(QObject* object, QStringView name, QObject* value) { required(setByName(object, name, value)); }

}  // namespace brindle
