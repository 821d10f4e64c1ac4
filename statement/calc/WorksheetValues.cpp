#include "statement/calc/WorksheetValues.h"

#include "host/fields/ControlStateList.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/fields/LibraryHelpers.h"

#include <utility>

namespace brindle::ledra {

WorksheetValues::WorksheetValues(QList<Control> controls) : m_controls(std::move(controls)) { clear(); }

void WorksheetValues::clear() {
    m_values.clear();
    for (const Control& c : m_controls) m_values.insert(keyOf(c), c.option ? QStringLiteral("False") : QString());
}

void WorksheetValues::restore(const QString& stateText) {
    if (stateText.isEmpty()) return;
    for (const Control& c : m_controls) {
        const std::optional<QString> v = ControlStateList::valueOf(stateText, c.name, c.index);
        if (!v) continue;
        // An option button takes back only what a save writes for it.
        if (c.option && *v != QLatin1String("True") && *v != QLatin1String("False")) continue;
        m_values.insert(keyOf(c), *v);
    }
}

void WorksheetValues::fillLockableDefaults(const QString& section) {
    const QString app = AppTitle();
    for (const Control& c : m_controls) {
        if (!c.lockable || c.option) continue;
        const QString key = keyOf(c);
        if (!m_values.value(key).isEmpty()) continue;
        m_values.insert(key, GetSetting(app, section, key, QString()));
    }
}

void WorksheetValues::saveLockableDefaults(const QString& section, bool withOptions) const {
    const QString app = AppTitle();
    for (const Control& c : m_controls)
        if (c.lockable && (withOptions || !c.option)) SaveSetting(app, section, keyOf(c), m_values.value(keyOf(c)));
}

bool WorksheetValues::optionDefault(const QString& section, const QString& key, bool fallback) const {
    const QString stored =
        GetSetting(AppTitle(), section, key, fallback ? QStringLiteral("True") : QStringLiteral("False"));
    return stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void WorksheetValues::set(const QString& key, const QString& value) {
    if (!m_values.contains(key)) raiseVb(vberr::InvalidProcedureCall);
    m_values.insert(key, value);
}

QString WorksheetValues::stateText() const {
    QString text;
    for (const Control& c : m_controls) text += ControlStateList::entry(c.name, c.index, m_values.value(keyOf(c)));
    return text;
}

}  // namespace brindle::ledra
