#pragma once
// The root object of every form-library plugin. A form library is a Qt
// plugin in the program folder whose metadata names the library and the
// classes it can create:
//
//   { "Library": "Ledra",
//     "Classes": [ { "Name": "clsAForm", "Interface": "<interface id>" } ] }
//
// "Interface" is optional; it lets the host bind an entry class by its
// interface id rather than by the library name it is registered under.
// The plugin loader keeps one root object per library, so the root object is
// a factory: every request makes a new entry object.
#include <QObject>
#include <QString>
#include <QtPlugin>

namespace brindle {

class FormLibraryFactory {
public:
    virtual ~FormLibraryFactory() = default;
    // A new object of the class declared under that name (letter case does
    // not matter), owned by the caller; nullptr for a class the library does
    // not offer.
    virtual QObject* createEntry(const QString& className) = 0;
};

// The interface id of the statement library's entry class.
inline constexpr char kStatementEntryInterface[] = "com.corvane.brindle.StatementEntry/1.0";

}  // namespace brindle

#define BrindleFormLibraryFactory_iid "com.corvane.brindle.FormLibraryFactory/1.0"
Q_DECLARE_INTERFACE(brindle::FormLibraryFactory, BrindleFormLibraryFactory_iid)
