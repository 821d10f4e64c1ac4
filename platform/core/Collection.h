#pragma once
// The keyed collection behind every program-wide collection (DataCol,
// MyForms, DllObjects, InForms, ...): insertion order, optional text keys
// compared without regard to letter case, items that are texts or objects.
// Lookup by key, append and removal (by key, of the first item) take
// constant time, so a 20,000-record transaction stays quick.
#include <QObject>
#include <QString>
#include <QStringView>
#include <list>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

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
        if constexpr (std::is_final_v<T>)
            return peek<T>() ? std::static_pointer_cast<T>(std::get<1>(m_v)) : nullptr;
        else
            return std::dynamic_pointer_cast<T>(std::get<1>(m_v));
    }
    // The same without taking a share of the object, for tight loops over a
    // collection that stays unchanged meanwhile.
    template <class T>
    const T* peek() const {
        if (m_v.index() != 1) return nullptr;
        const CollectionObject* object = std::get<1>(m_v).get();
        // A final class is told by its type alone, without a search of the
        // class tree.
        if constexpr (std::is_final_v<T>)
            return object && typeid(*object) == typeid(T) ? static_cast<const T*>(object) : nullptr;
        else
            return dynamic_cast<const T*>(object);
    }
    std::shared_ptr<QObject> qobject() const { return m_v.index() == 2 ? std::get<2>(m_v) : nullptr; }

private:
    std::variant<QString, std::shared_ptr<CollectionObject>, std::shared_ptr<QObject>> m_v;
};

// Memory for the entries of one collection, in blocks of its own: a
// transaction of 20,000 records takes a few dozen allocations for its
// entries instead of 20,000, and gives them back as quickly. Entries are of
// one size; a freed one is used again. Not shared between threads.
class EntryBlocks {
public:
    EntryBlocks() = default;
    EntryBlocks(const EntryBlocks&) = delete;
    EntryBlocks& operator=(const EntryBlocks&) = delete;
    ~EntryBlocks();
    void* take(std::size_t size);
    void give(void* p, std::size_t size) noexcept;

private:
    struct Freed {
        Freed* next;
    };
    Freed* m_freed = nullptr;
    std::size_t m_size = 0;
    char* m_next = nullptr;    // the unused rest of the newest block
    char* m_limit = nullptr;
    std::vector<void*> m_blocks;
};

// The allocator of a collection's list: single entries come from the
// collection's own blocks, which travel with the entries when two
// collections exchange their contents.
template <class T>
class EntryAllocator {
public:
    using value_type = T;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    EntryAllocator() = default;
    template <class U>
    EntryAllocator(const EntryAllocator<U>& other) noexcept : m_blocks(other.m_blocks) {}
    EntryAllocator select_on_container_copy_construction() const { return EntryAllocator(); }

    T* allocate(std::size_t n) {
        if (n == 1) {
            // A collection that stays empty costs no blocks.
            if (!m_blocks) m_blocks = std::make_shared<EntryBlocks>();
            return static_cast<T*>(m_blocks->take(sizeof(T)));
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            m_blocks->give(p, sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const EntryAllocator<U>& other) const noexcept {
        return m_blocks == other.m_blocks;
    }

private:
    template <class U>
    friend class EntryAllocator;
    std::shared_ptr<EntryBlocks> m_blocks;
};

class Collection {
public:
    struct Entry {
        // Made in place in the list (a constructor: not every compiler
        // makes an aggregate from parentheses).
        template <class K, class I>
        Entry(K&& k, I&& i) : key(std::forward<K>(k)), item(std::forward<I>(i)) {}
        const QString key;   // as given; empty for an item added without a key
        CollItem item;
    };
    using List = std::list<Entry, EntryAllocator<Entry>>;
    using const_iterator = List::const_iterator;
    using iterator = List::iterator;

    Collection() = default;
    // A copy would share its index with the original: none is made.
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;
    // The moved-from collection is empty.
    Collection(Collection&& other) noexcept;
    Collection& operator=(Collection&& other) noexcept;

    // Appends; a key already present fails with VbError 457 and adds nothing.
    void Add(const CollItem& item, const QString& key = {});
    // Inserts before the 1-based position (Count()+1 appends); 457 as Add.
    void Insert(int before1, const CollItem& item, const QString& key = {});
    // Appends and answers true; with the key already present answers false
    // and leaves both arguments as they were.
    bool TryAdd(CollItem&& item, QString&& key);

    // A key's place in the index, looked up ahead of its TryAdd: the memory
    // of the index is fetched meanwhile, and the key is hashed once. Made
    // only by Prepare, for the key given there.
    class KeyHash {
        friend class Collection;
        explicit KeyHash(quint64 h) : value(h) {}
        quint64 value;
    };
    KeyHash Prepare(QStringView key) const;
    // TryAdd of the key given to Prepare.
    bool TryAdd(CollItem&& item, QString&& key, KeyHash hash);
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
        m_slots.swap(other.m_slots);
        std::swap(m_keyed, other.m_keyed);
    }

    int Count() const { return static_cast<int>(m_list.size()); }
    bool IsEmpty() const { return m_list.empty(); }
    void Clear();
    // Room for this many keyed items in all without growing the index.
    void reserve(qsizetype keyed);

    iterator begin() { return m_list.begin(); }
    iterator end() { return m_list.end(); }
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }

    static QString foldKey(const QString& key) { return key.toCaseFolded(); }

private:
    // The index of the keys: open addressing with linear probing. A slot
    // holds the hash of its key folded to one letter case (0: an empty
    // slot) and the entry, whose key text the slot is compared with.
    struct Slot {
        quint64 hash = 0;
        iterator entry;
    };
    // The slot of the key, or the empty slot where it would go.
    qsizetype probe(QStringView key, quint64 hash) const;
    template <class I, class K>
    bool place(iterator pos, I&& item, K&& key);
    template <class I, class K>
    bool placeHashed(iterator pos, I&& item, K&& key, quint64 hash);
    void growIndex(qsizetype keyed);
    void unindex(iterator it);

    List m_list;
    std::vector<Slot> m_slots;
    qsizetype m_keyed = 0;
};

using CollectionPtr = std::shared_ptr<Collection>;

}  // namespace brindle
