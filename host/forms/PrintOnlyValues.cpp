/*
 * Keeps snapshots of form fields in one process-wide table, keyed by the address of a hub's
 * prepared-forms list. capture fills a snapshot from the controls and then lists the form; find
 * needs both the listing and the snapshot, so either one going away ends the answers. forget
 * removes just the snapshot and leaves the listing alone.
 */
#include "host/forms/PrintOnlyValues.h"

#include "host/fields/FieldAccess.h"
#include "host/fields/QuillonMod.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"

#include <QHash>
#include <QWidget>

namespace brindle {

namespace printonly {
namespace {

// Per hub (by its list of prepared forms): the form, then the field's key
// (control and index joined), both folded as the data keys are.
using TakenValues = QHash<QString, QHash<QString, QString>>;
QHash<const Collection*, TakenValues>& takenValues() {
    static QHash<const Collection*, TakenValues> values;
    return values;
}

}  // namespace

void capture(FormSubs& hub, QWidget* form) {
    const QString name = vbctl::formName(form);
    QHash<QString, QString> fields;
    for (QWidget* control : vbctl::formControls(form)) {
        if (!hub.SaveType(control)) continue;
        fields.insert(Collection::foldKey(control->objectName() + vbctl::indexText(control)),
                      entry::valueToStore(form, control));
    }
    // The insert replaces an earlier snapshot of the form as a whole, so fields that it no longer
    // has do not linger.
    takenValues()[hub.PreProcessedForms().get()].insert(Collection::foldKey(name), fields);
    QuillonMod::AddUnique(*hub.PreProcessedForms(), name);
}

void forget(FormSubs& hub, const QString& formName) {
    const auto forHub = takenValues().find(hub.PreProcessedForms().get());
    if (forHub != takenValues().end()) forHub->remove(Collection::foldKey(formName));
}

// A miss at any level gives nullopt, while a field captured as empty text still gives a value, so
// callers can tell the two apart.
std::optional<QString> find(const FormSubs& hub, const QString& formName, const QString& field) {
    const Collection* prepared = hub.PreProcessedForms().get();
    if (!prepared->Contains(formName)) return std::nullopt;
    const auto forHub = takenValues().constFind(prepared);
    if (forHub == takenValues().constEnd()) return std::nullopt;
    const auto form = forHub->constFind(Collection::foldKey(formName));
    if (form == forHub->constEnd()) return std::nullopt;
    const auto value = form->constFind(Collection::foldKey(field));
    if (value == form->constEnd()) return std::nullopt;
    return *value;
}

}  // namespace printonly

}  // namespace brindle
