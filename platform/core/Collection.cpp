#include "platform/core/Collection.h"

#include "platform/core/VbError.h"

namespace brindle {

CollectionObject::~CollectionObject() = default;

void Collection::Add(const CollItem& item, const QString& key) {
    Insert(Count() + 1, item, key);
}

void Collection::Insert(int before1, const CollItem& item, const QString& key) {
    if (before1 < 1 || before1 > Count() + 1) raiseVb(vberr::SubscriptOutOfRange);
    QString folded;
    if (!key.isEmpty()) {
        folded = foldKey(key);
        if (m_index.contains(folded)) raiseVb(vberr::DuplicateKey);
    }
    iterator pos = m_list.end();
    if (before1 <= Count()) {
        pos = m_list.begin();
        std::advance(pos, before1 - 1);
    }
    auto it = m_list.insert(pos, Entry{key, item});
    if (!key.isEmpty()) m_index.insert(folded, it);
}

void Collection::Replace(const QString& key, const CollItem& item) {
    auto found = m_index.find(foldKey(key));
    if (key.isEmpty() || found == m_index.end()) raiseVb(vberr::InvalidProcedureCall);
    found.value()->item = item;
}

bool Collection::Contains(const QString& key) const {
    return !key.isEmpty() && m_index.contains(foldKey(key));
}

const CollItem* Collection::Find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    auto found = m_index.constFind(foldKey(key));
    return found == m_index.constEnd() ? nullptr : &found.value()->item;
}

const CollItem& Collection::Item(const QString& key) const {
    const CollItem* p = Find(key);
    if (!p) raiseVb(vberr::InvalidProcedureCall);
    return *p;
}

const CollItem& Collection::At(int index1) const {
    if (index1 < 1 || index1 > Count()) raiseVb(vberr::SubscriptOutOfRange);
    auto it = m_list.begin();
    std::advance(it, index1 - 1);
    return it->item;
}

Collection::iterator Collection::Erase(iterator it) {
    if (!it->key.isEmpty()) m_index.remove(foldKey(it->key));
    return m_list.erase(it);
}

void Collection::Remove(const QString& key) {
    auto found = m_index.find(foldKey(key));
    if (key.isEmpty() || found == m_index.end()) raiseVb(vberr::InvalidProcedureCall);
    Erase(found.value());
}

void Collection::RemoveAt(int index1) {
    if (index1 < 1 || index1 > Count()) raiseVb(vberr::SubscriptOutOfRange);
    auto it = m_list.begin();
    std::advance(it, index1 - 1);
    Erase(it);
}

void Collection::RemoveFirst() {
    if (m_list.empty()) raiseVb(vberr::SubscriptOutOfRange);
    Erase(m_list.begin());
}

void Collection::Clear() {
    m_list.clear();
    m_index.clear();
}

}  // namespace brindle
