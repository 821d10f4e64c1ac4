#include "host/fields/ControlStateList.h"

#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"

#include <QStringList>
#include <QWidget>

namespace brindle {
namespace {

QString withoutMarkers(QString value) {
    value.remove(ControlStateList::fieldEnd());
    value.remove(ControlStateList::recordEnd());
    return value;
}

// Check boxes and option buttons take back only the texts save writes for
// them; every other control takes its text as it stands.
bool acceptable(const QString& typeName, const QString& value) {
    if (typeName.endsWith(QLatin1String("CheckBox")))
        return value == u"0" || value == u"1" || value == u"2";
    if (typeName == u"OptionButton") return value == u"True" || value == u"False";
    return true;
}

}  // namespace

QString ControlStateList::save(const QWidget* dialog, const SavedControl& saved) {
    QString text;
    if (!dialog) return text;
    for (QWidget* control : vbctl::formControls(dialog)) {
        if (!saved(control)) continue;
        text += entry(control->objectName(), vbctl::indexText(control), vbctl::valueText(control));
    }
    return text;
}

// The records of a list: name, index, value and what follows the last
// field end; trailing text without a record end and records with fewer
// than three field ends are left out.
QList<QStringList> ControlStateList::records(const QString& text) {
    QList<QStringList> out;
    QStringList records = text.split(recordEnd());
    records.removeLast();   // what follows the last record end
    for (const QString& record : records) {
        const QStringList fields = record.split(fieldEnd());
        if (fields.size() >= 4) out << fields;
    }
    return out;
}

bool ControlStateList::holds(const QString& text, const QString& name, const QString& index) {
    for (const QStringList& fields : records(text))
        if (fields[0] == name && fields[1] == index) return true;
    return false;
}

std::optional<QString> ControlStateList::valueOf(const QString& text, const QString& name, const QString& index) {
    for (const QStringList& fields : records(text))
        if (fields[0] == name && fields[1] == index) return fields[2];
    return std::nullopt;
}

QString ControlStateList::entry(const QString& name, const QString& index, const QString& value) {
    return name + fieldEnd() + index + fieldEnd() + withoutMarkers(value) + fieldEnd() + recordEnd();
}

void ControlStateList::restore(QWidget* dialog, const QString& text, const SavedControl& saved) {
    if (!dialog || text.isEmpty()) return;
    for (const QStringList& fields : records(text)) {
        const QString& name = fields[0];
        const QString& index = fields[1];
        const QString& value = fields[2];
        try {
            QWidget* control = vbctl::findControl(dialog, name, index);
            if (!saved(control)) continue;
            if (!acceptable(vbctl::controlTypeName(control), value)) continue;
            vbctl::setValueText(control, value);
        } catch (const VbError&) {
            // A control the dialog lacks, or that refuses the value.
        }
    }
}

}  // namespace brindle
