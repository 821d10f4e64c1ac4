#pragma once
// Collections of record objects kept as one text (DelimitedCollectionFormat):
// a header record of property names, then one record per object; every field
// is followed by the field end and every record by the record end.
//
// Record classes are QObjects with text Q_PROPERTYs. A record class may also
// implement DelimitedRecord to give its field order (GetMemberNames) or a
// member list (MembersCol); otherwise its declared properties are used, in
// declaration order (objectName excluded). Factories implement
// DelimitedRecordFactory.
#include "platform/core/Codec.h"
#include "platform/core/Collection.h"

#include <QObject>
#include <QString>
#include <memory>

namespace brindle {

// The markers in use (one character each in Windows-1252).
namespace delimited {
inline QString DefaultFieldEnd() { return QString(QChar(cp1252::FieldEndYen)); }        // "¥" 165
inline QString DefaultRecordEnd() { return QString(QChar(cp1252::RecordEndOE)); }       // "Œ" 140
inline QString NestedFieldEnd() { return QString(QChar(cp1252::NestedFieldEnd)); }      // "»" 187
inline QString NestedRecordEnd() { return QString(QChar(cp1252::NestedRecordEnd)); }    // 138
inline QString LocalRecordEnd() { return QString(QChar(cp1252::LocalRecordEnd)); }      // 135 (with "»")

// The box of a failed read or write of such a text: the tag, a blank line,
// then " Number: " and " Line: " (OK button, exclamation icon).
void ShowFailure(const QString& tag, const QString& title, const QString& description, int number, int step);
}  // namespace delimited

// Optional members of a record class.
class DelimitedRecord {
public:
    virtual ~DelimitedRecord();
    // The property names in field order, each item keyed by itself; nullptr
    // or an empty collection when the class does not give them.
    virtual CollectionPtr GetMemberNames() { return nullptr; }
    // A member list used before the declared properties; nullptr when none.
    virtual CollectionPtr MembersCol() { return nullptr; }
};

// A factory of record objects.
class DelimitedRecordFactory {
public:
    virtual ~DelimitedRecordFactory();
    // A new, empty record object.
    virtual std::shared_ptr<QObject> GetNewObject() = 0;
};

// One named collection inside a MultiDataString.
class clsTextData : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QString DataString READ DataString WRITE setDataString)
public:
    explicit clsTextData(QObject* parent = nullptr) : QObject(parent) {}
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString DataString() const { return m_dataString; }
    void setDataString(const QString& v) { m_dataString = v; }
    // "DataString", then "Name" ("Error GMN" box and nullptr on failure).
    CollectionPtr GetMemberNames() override;

private:
    QString m_name;
    QString m_dataString;
};

class clsCreateTextData : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override;
};

// Writes and reads DelimitedCollectionFormat texts. Each operation reports
// its own failure in a message box and returns its empty result (nullptr or
// ""); Failed() then tells a failure apart from a legitimately empty result,
// so no caller writes an empty list over data it could not read.
class clsCollectionSaveRestore {
public:
    clsCollectionSaveRestore();

    // Several named collections in one text (clsTextData records, default
    // markers); read and written by the caller.
    QString MultiDataString;
    // The markers of the texts nested in MultiDataString.
    const QString InternalFieldEnd;    // "»"
    const QString InternalRecordEnd;   // character 138

    // True when the last operation called on this instance failed.
    bool Failed() const { return m_failed; }

    // The object's readable property names: MembersCol when it gives a
    // non-empty collection, else the declared properties in order.
    // "Error GMNL" and nullptr on failure.
    CollectionPtr GetMemberNamesLate(QObject* MyObj);

    // The header names (items keyed by themselves); nullptr when the first
    // record end is missing or lies before the third character. Duplicate
    // names throw VbError 457 to the caller; no box.
    CollectionPtr FieldNamesCollection(const QString& AsDelimitedString,
                                       const QString& RecordEndMarker = delimited::DefaultRecordEnd(),
                                       const QString& FieldEndMarker = delimited::DefaultFieldEnd());

    // True when MyCol holds a text item under MyKey (keys ignore case), False
    // when it holds nothing there; any other case throws VbError 5.
    static bool ItemExists(const Collection& MyCol, const QString& MyKey);

    // A new collection of record objects from the text; nullptr for an empty
    // text, for a header without records, and (with "Error ADTC" and
    // Failed()) on any failure. KeyProperty empty: items without keys.
    CollectionPtr AsDelimitedToCollection(const QString& SavedInfo, DelimitedRecordFactory& CreateObject,
                                          const QString& RecordEndMarker = delimited::DefaultRecordEnd(),
                                          const QString& FieldEndMarker = delimited::DefaultFieldEnd(),
                                          const QString& KeyProperty = {});

    // The collection named CollectionName inside MultiDataString, read with
    // the nested markers; nullptr when there is none or it is empty.
    CollectionPtr WorkingCol(const QString& CollectionName, DelimitedRecordFactory& MyCreator,
                             const QString& WorkingColKey = {});

    // The new MultiDataString text with NewCol stored under CollectionName
    // (an existing entry replaced in place, else appended). MultiDataString
    // itself is left alone. "" with Failed() when MultiDataString cannot be
    // read or NewCol cannot be written.
    QString MultiDataColString(const Collection& NewCol, const QString& CollectionName);

    // The text of the collection's objects; "" for an empty collection. A
    // value holding a marker in use (or a first field starting with CR LF,
    // which the reader would drop) is refused: "Error DFC", "" and Failed().
    // CollectionName has no effect; BoxTitle is the title of that box.
    QString AsDelimitedFromCollection(const Collection& MyObjects,
                                      const QString& RecordEndMarker = delimited::DefaultRecordEnd(),
                                      const QString& FieldEndMarker = delimited::DefaultFieldEnd(),
                                      const QString& CollectionName = {},
                                      const QString& BoxTitle = QStringLiteral("Error DFC"));

private:
    CollectionPtr memberNames(QObject* obj);
    bool m_failed = false;
};

// The hub's helpers: FieldNamesCollection with the default markers (duplicate
// names throw VbError 457) and ItemExists.
CollectionPtr FieldNamesCollection(const QString& AsDelimitedString);
bool ItemExists(const Collection& MyCol, const QString& MyKey);

}  // namespace brindle
