/*
 * Holds named values in a list searched from the front and leaves out those equal to a default.
 * WriteProperty asks sameValue before it touches the list, and ReadProperty hands back the
 * caller's default for a missing name, so a value left out comes back right only when both calls
 * pass the same default.
 */
#include "platform/controls/PropertyBag.h"

#include <QStringList>

namespace brindle {
namespace {

// Bool is not among them, so True and the number 1 differ in sameValue.
bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isText(const QVariant& v) { return v.metaType().id() == QMetaType::QString; }

// VB's Empty equals the empty text, zero and False.
bool isEmptyLike(const QVariant& v) {
    if (!v.isValid()) return true;
    if (isText(v)) return v.toString().isEmpty();
    if (isNumber(v)) return v.toDouble() == 0.0;
    if (v.metaType().id() == QMetaType::Bool) return !v.toBool();
    return false;
}

}  // namespace

bool PropertyBag::sameValue(const QVariant& a, const QVariant& b) {
    // Empty matches 0 and the empty text here, though those two do not match each other.
    if (!a.isValid() || !b.isValid()) return isEmptyLike(a) && isEmptyLike(b);
    if (isNumber(a) && isNumber(b)) {
        if (isFloating(a) || isFloating(b)) return a.toDouble() == b.toDouble();
        // Whole numbers skip the conversion to double, which would make 9007199254740992 and
        // 9007199254740993 equal.
        return a.toLongLong() == b.toLongLong();
    }
    if (isText(a) && isText(b)) return a.toString() == b.toString();
    // QVariant's own == may convert between types, so differing types are turned away first.
    if (a.metaType() != b.metaType()) return false;
    return a == b;
}

int PropertyBag::indexOf(const QString& name) const {
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    const int i = indexOf(name);
    if (sameValue(value, defaultValue)) {
        // Without the removal, a value stored earlier would come back in place of the default.
        if (i >= 0) m_entries.removeAt(i);
        return;
    }
    if (i >= 0)
        m_entries[i].value = value;
    else
        m_entries.append(Entry{name, value});
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    const int i = indexOf(name);
    return i >= 0 ? m_entries[i].value : defaultValue;
}

QStringList PropertyBag::names() const {
    QStringList out;
    for (const Entry& e : m_entries) out << e.name;
    return out;
}

}  // namespace brindle
