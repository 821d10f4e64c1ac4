#pragma once
// The values of forms that printing reads but that the transaction does not
// hold as they stand: a form the user never opened (its defaults and the
// values it shares with other forms), or one on screen that was not changed.
// Printing reads them from here rather than storing such a form, so that a
// print adds no record to the transaction and changes nothing in it.
#include <QString>
#include <optional>

class QWidget;

namespace brindle {
class FormSubs;
}

namespace brindle::printonly {

// Takes the form's data fields as it shows them, and lists the form among
// those prepared for printing, so that it is not prepared again until the
// transaction's forms change.
void capture(FormSubs& hub, QWidget* form);

// Drops what was taken of the form: once stored, its records are what it
// holds, and a value taken before then (a buyer still empty, say) must not
// come back through a field the store keeps under another form's record.
void forget(FormSubs& hub, const QString& formName);

// The value the form showed when it was taken, while it stays listed as
// prepared; nothing for a field it does not have.
std::optional<QString> find(const FormSubs& hub, const QString& formName, const QString& field);

}  // namespace brindle::printonly
