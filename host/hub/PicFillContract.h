#pragma once
// What the host reads, sets or calls on a picture-fill form, in one table:
// each member's name, its kind and, for an optional member, the default
// the host uses when the form lacks it or reading it fails. Every host read
// of such a member goes through the functions below, so a member is looked
// up by name only (the host never knows the form's class) and an optional
// member behaves the same wherever it is read.
#include "platform/core/Currency.h"
#include "platform/dispatch/CallByName.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <span>

class QObject;

namespace brindle {
class PrintDocument;
}

namespace brindle::picfill {

enum class MemberKind {
    PageContainers,  // the indexed set of page containers (El1)
    Flag,            // Boolean
    Number,          // a 16-bit integer or a point size
    Text,
    Control,         // a control of the form (a child widget of that name, or a member)
    Window,          // the form's print window
    PrintControl,    // the form's print-and-preview control
    Object,          // an object of the form library (XOs, pfControls)
    ControlSet,      // an indexed set of controls
    AskedWithControl // a question asked with the control as its one argument
};

struct FormMember {
    QStringView name;
    MemberKind kind;
    bool optional;
    // The default of an optional member as text ("False", "1", "60%"); empty
    // for an optional control, which is then Nothing.
    QStringView fallback;
};

// Every member of the contract, in one table.
std::span<const FormMember> formContract();
// The table's row of `name` (letter case ignored); nullptr for a name the
// contract does not hold.
const FormMember* formMember(QStringView name);

// Reads `name` on the form: a property or a method without arguments, or
// for a control a child control of that name. An optional member that is
// missing or fails gives its default (converted to the row's kind); a
// required one throws VbError (438 missing, else the member's own error).
// A name outside the contract throws VbError 438.
QVariant readFormMember(QObject* form, QStringView name);
// The same for a question asked with arguments (UserFontSize with the
// control); by-reference arguments come back changed.
QVariant askFormMember(QObject* form, QStringView name, const CallArgs& args);
// True when the form has the member: a property, a method or a control of
// that name (letter case ignored); nothing is read or called.
bool formOffers(QObject* form, QStringView name);
// A Flag member as a Boolean (True/False texts read as VB does).
bool formFlag(QObject* form, QStringView name);
// A Control, Window, PrintControl or Object member; an optional one the form
// lacks is nullptr, a required one Nothing throws VbError 91.
QObject* formObject(QObject* form, QStringView name);

// The picture file of page `index` of the form `formName` in the program
// folder: "<form><index>.svg", else ".png"; "" when neither is there.
QString findPagePictureFile(const QString& progDir, const QString& formName, int index);

// The same, throwing VbError 53 when neither is there, its description
// telling the user in words which page cannot be printed and what to do.
QString pagePictureFile(const QString& progDir, const QString& formName, int index);

// Where the picture of a page is looked for ("<folder>/<form><index>.svg").
QString pagePictureWanted(const QString& progDir, const QString& formName, int index);

// The print document a print control argument holds: VbError 91 for
// Nothing, 438 for an object that is no print document.
PrintDocument& printerOf(QObject* printControl);

// A number held to four places (halves to even), as the forms' sizes are.
Currency fourPlaces(double value);
// A point size as a form or the fitting answers it: a Currency, a number or
// a number's text; VbError 13 for anything else.
Currency pointSize(const QVariant& v);
// A size in points for the print control.
double points(Currency size);

}  // namespace brindle::picfill
