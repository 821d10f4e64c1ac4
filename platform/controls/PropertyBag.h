#pragma once
// The saved design of a control: an ordered list of named values, as a
// control writes them when its form is saved and reads them back when the
// form is created. A control writes its properties in one fixed order and
// leaves out every value equal to its default; reading a name that is not
// in the bag gives the default. Names are matched without regard to letter
// case. Values keep the type they were written with: the number 7 and the
// text "7" are different values.
#include <QList>
#include <QString>
#include <QVariant>

namespace brindle {

class PropertyBag {
public:
    struct Entry {
        QString name;
        QVariant value;
    };

    // Stores the value under the name unless it equals the default (then any
    // value stored under the name is removed). A name already in the bag
    // keeps its place.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});
    // The stored value, or the default when the name is not in the bag.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;

    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    const QList<Entry>& entries() const { return m_entries; }
    QStringList names() const;
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

    // The comparison with a default: values of one kind compare by value
    // (numbers of any width numerically, texts exactly); a number never
    // equals a text. An empty value (an invalid QVariant) equals the empty
    // text, the number 0 and False, as VB's Empty does.
    static bool sameValue(const QVariant& a, const QVariant& b);

private:
    int indexOf(const QString& name) const;

    QList<Entry> m_entries;
};

}  // namespace brindle
