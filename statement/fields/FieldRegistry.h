#pragma once
// The field registry: for every named box of the six statement forms, the
// form, control name and index that hold it, with three of its metadata
// properties. It lets any routine read and write a statement field by name
// (FieldAccess.h) without knowing which form holds it.
//
// The registry is a Collection of clsField records keyed by field name
// (letter case ignored, insertion order kept, a second record of a name
// refused). It is read once per run from "HudZtControlsCol.sys" in the
// program folder, which the statement files generator (tools/) writes from
// the forms themselves.
//
// The file: Windows-1252, one record per line ended by CR LF, seven fields
// each followed by "¤": Form, ControlName, Index, DisbursementType,
// PayeeInfo, RelatedCheckBox and Key. The key may hold line breaks: it then
// runs over several lines, joined by CR LF, to the line that ends in "¤".
#include "platform/core/Collection.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace brindle::ledra {

class clsField : public CollectionObject {
public:
    QString Key;               // the field name, also the record's key
    QString PayeeInfo;         // copies of the box's metadata
    QString DisbursementType;
    QString RelatedCheckBox;
    QString PayeeType;         // not used
    QString PayeeID;           // the payee assigned in the file's payee list
    QString Index;             // the control index as text; "" outside a control array
    QString Form;              // the statement form that holds the box
    QString ControlText;       // not used
    QString ControlName;
};

inline constexpr char kFieldRegistryFile[] = "HudZtControlsCol.sys";

// ---- The file format, without files ---------------------------------------------

struct FieldRegistryRead {
    bool failed = false;
    int number = 0;            // the error's number and description when failed
    QString description;
    QString lastKey;           // the key of the last record read whole
};

// Reads the records of the file's bytes into `registry`, in file order. The
// first fault ends the reading (the records before it stay): a line with
// fewer than six "¤" (error 5), a file that ends inside a key (62), a key
// already in the registry (457).
FieldRegistryRead ParseFieldRegistry(const QByteArray& bytes, Collection& registry);

// The file's bytes for the registry's records, in registry order. VbError 5
// for a record that would not read back as written: "¤" or a line break in
// its first six fields, an inner line of its key ending in "¤", or a
// character Windows-1252 lacks.
QByteArray FieldRegistryBytes(const Collection& registry);

// ---- The library's registry -------------------------------------------------------

// The library's registry; VbError 91 while there is none.
Collection& FieldRegistry();
// The record of a field name, nullptr when the registry holds none.
std::shared_ptr<clsField> FindField(const QString& fieldName);
// The same for callers that cannot go on without it: VbError 5 when the
// name is not registered (VbError 91 while there is no registry).
std::shared_ptr<clsField> FieldRecord(const QString& fieldName);
// The form that holds the field (VbError 5 for a name not registered).
QString FormOfField(const QString& fieldName);

// Reads the registry file of the program folder into Module1().FieldRegistry.
// On a missing or damaged file: the read-error message, then the registry is
// made afresh from the six form classes, so that no field is left without
// its record.
void LoadFieldRegistry();
// Writes Module1().FieldRegistry to the program folder's registry file; a
// failure is reported in a message box.
void SaveFieldRegistry();

// Adds a record for each named ztText or ztTextRight box of the form, in the
// form's control order, to `registry`. A paid-outside-closing box without a
// name is first named "ztPOC" and its index. A failure (a name used twice)
// ends the registration with the "LoadztName error" message; the records
// added before it stay.
void RegisterFormFields(QWidget* form, Collection& registry);
// The same into Module1().FieldRegistry.
void RegisterFormFields(QWidget* form);

// Makes fresh instances of the six statement forms in registration order
// (frmHud1P2, frmHud1P2B, frmHud1P2C, frmHud1P2D, frmHud1B, frmHud1), adds
// each one's fields to `registry`, hands each to `each` (when given) and
// disposes of it. The library's own forms are never touched.
void RegisterNewStatementForms(Collection& registry, const std::function<void(QWidget*)>& each = {});

}  // namespace brindle::ledra
