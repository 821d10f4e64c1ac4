#pragma once
// The keyed collection behind every program-wide collection (DataCol,
// MyForms, DllObjects, InForms, ...): insertion order, optional text keys
// compared without regard to letter case, items that are texts or objects.
// Lookup by key, append and removal (by key, of the first item) take
// constant time, so a 20,000-record transaction stays quick.
#include <QHash>
#include <QObject>
#include <QString>
#include <list>
#include <memory>
#include <variant>

namespace brindle {

// Base of the plain record classes (DataItem, FormData, clsDllObject, ...)
// so that one collection can hold them beside texts.
class CollectionObject {
public:
    virtual ~CollectionObject();
};

class CollItem {
public:
    CollItem() = default;
    CollItem(QString text) : m_v(std::move(text)) {}
    CollItem(const char* text) : m_v(QString::fromUtf8(text)) {}
    CollItem(std::shared_ptr<CollectionObject> obj) : m_v(std::move(obj)) {}
    CollItem(std::shared_ptr<QObject> obj) : m_v(std::move(obj)) {}
    template <class T, std::enable_if_t<std::is_base_of_v<CollectionObject, T>, int> = 0>
    CollItem(std::shared_ptr<T> obj) : m_v(std::shared_ptr<CollectionObject>(std::move(obj))) {}
    template <class T, std::enable_if_t<std::is_base_of_v<QObject, T> && !std::is_same_v<QObject, T>, long> = 0>
    CollItem(std::shared_ptr<T> obj) : m_v(std::shared_ptr<QObject>(std::move(obj))) {}

    bool isText() const { return m_v.index() == 0; }
    bool isObject() const { return m_v.index() != 0; }
    // The text of a text item; "" for an object.
    QString text() const { return isText() ? std::get<0>(m_v) : QString(); }
    // The record object, cast to T; nullptr when the item is not a T.
    template <class T>
    std::shared_ptr<T> as() const {
        if (m_v.index() != 1) return nullptr;
        return std::dynamic_pointer_cast<T>(std::get<1>(m_v));
    }
    // The same without taking a share of the object, for tight loops over a
    // collection that stays unchanged meanwhile.
    template <class T>
    const T* peek() const {
        if (m_v.index() != 1) return nullptr;
        return dynamic_cast<const T*>(std::get<1>(m_v).get());
    }
    std::shared_ptr<QObject> qobject() const { return m_v.index() == 2 ? std::get<2>(m_v) : nullptr; }

private:
    std::variant<QString, std::shared_ptr<CollectionObject>, std::shared_ptr<QObject>> m_v;
};

class Collection {
public:
    struct Entry {
        QString key;   // as given; empty for an item added without a key
        CollItem item;
    };
    using const_iterator = std::list<Entry>::const_iterator;
    using iterator = std::list<Entry>::iterator;

    // Appends; a key already present fails with VbError 457 and adds nothing.
    void Add(const CollItem& item, const QString& key = {});
    // Inserts before the 1-based position (Count()+1 appends); 457 as Add.
    void Insert(int before1, const CollItem& item, const QString& key = {});
    // Replaces the item under a key, keeping its place; VbError 5 when missing.
    void Replace(const QString& key, const CollItem& item);

    bool Contains(const QString& key) const;
    // The item under a key; VbError 5 when missing.
    const CollItem& Item(const QString& key) const;
    // Pointer to the item under a key, nullptr when missing.
    const CollItem* Find(const QString& key) const;
    // 1-based positional access; VbError 9 when out of range. Walks the list.
    const CollItem& At(int index1) const;

    // Removal; VbError 5 for a missing key, 9 for a bad position.
    void Remove(const QString& key);
    void RemoveAt(int index1);
    void RemoveFirst();
    // Removes the entry an iterator points at; returns the next.
    iterator Erase(iterator it);

    // Exchanges the contents of two collections (constant time).
    void swap(Collection& other) noexcept {
        m_list.swap(other.m_list);
        m_index.swap(other.m_index);
    }

    int Count() const { return static_cast<int>(m_list.size()); }
    bool IsEmpty() const { return m_list.empty(); }
    void Clear();

    iterator begin() { return m_list.begin(); }
    iterator end() { return m_list.end(); }
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }

    static QString foldKey(const QString& key) { return key.toCaseFolded(); }

private:
    std::list<Entry> m_list;
    QHash<QString, iterator> m_index;
};

using CollectionPtr = std::shared_ptr<Collection>;

}  // namespace brindle
