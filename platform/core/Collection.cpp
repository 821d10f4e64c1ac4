#include "platform/core/Collection.h"

#include "platform/core/VbError.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindle {

namespace {

// The unit at p[i] of the key's simple case folding: folding keeps every
// character in its plane, so the folded text has a unit for each unit.
inline quint64 foldedUnitAt(const char16_t* p, qsizetype i, qsizetype n) {
    const char16_t u = p[i];
    if (u < 0x80) return (u >= u'A' && u <= u'Z') ? (u | 0x20) : u;
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
        return QChar::highSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(u, p[i + 1])));
    if (QChar::isLowSurrogate(u) && i > 0 && QChar::isHighSurrogate(p[i - 1]))
        return QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(p[i - 1], u)));
    return QChar::toCaseFolded(u);
}

// The folded units i .. i+3 (fewer at the end, the rest 0) as one word.
// Keys are mostly ASCII (form and control names, indexes): four such units
// are folded at once, upper-case letters getting 0x20 (every unit is below
// 0x80, so the sums stay inside their own 16 bits; 0 stays 0).
[[gnu::always_inline]] inline quint64 foldedWordAt(const char16_t* p, qsizetype i, qsizetype n) {
    const qsizetype count = std::min<qsizetype>(4, n - i);
    quint64 w = 0;
    if (count == 4)
        std::memcpy(&w, p + i, sizeof w);
    else
        for (qsizetype k = 0; k < count; ++k) w |= quint64(p[i + k]) << (16 * k);
    if (!(w & 0xFF80FF80FF80FF80ull)) {
        const quint64 atLeastA = (w + 0x003F003F003F003Full) & 0x0080008000800080ull;
        const quint64 pastZ = (w + 0x0025002500250025ull) & 0x0080008000800080ull;
        return w | ((atLeastA & ~pastZ) >> 2);
    }
    w = 0;
    for (qsizetype k = 0; k < count; ++k) w |= foldedUnitAt(p, i + k, n) << (16 * k);
    return w;
}

// The hash of a key folded to one letter case, never 0 (an empty slot).
// The process's own seed keeps a file's keys from being chosen to collide.
quint64 keyHash(QStringView text) {
    static const quint64 seed = QHashSeed::globalSeed();
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    quint64 h = seed ^ (quint64(n) * 0xC2B2AE3D27D4EB4Full);
    auto mix = [&h](quint64 word) {
        h ^= word;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    qsizetype i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // Eight plain ASCII units at a time, folded together: the same two
    // words foldedWordAt gives.
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i beforeA = _mm_set1_epi16('A' - 1);
    const __m128i afterZ = _mm_set1_epi16('Z' + 1);
    const __m128i caseBit = _mm_set1_epi16(0x20);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, notAscii), _mm_setzero_si128())) != 0xFFFF) break;
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(v, beforeA), _mm_cmplt_epi16(v, afterZ));
        const __m128i folded = _mm_or_si128(v, _mm_and_si128(upper, caseBit));
        mix(static_cast<quint64>(_mm_cvtsi128_si64(folded)));
        mix(static_cast<quint64>(_mm_cvtsi128_si64(_mm_srli_si128(folded, 8))));
    }
#endif
    for (; i < n; i += 4) mix(foldedWordAt(p, i, n));
    // Slots are chosen by the low bits: the high ones are mixed down.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h ? h : 1;
}

// Texts equal without regard to letter case. Folding keeps every character
// in its plane: texts of two lengths never fold to the same text.
bool sameKey(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    const qsizetype n = a.size();
    for (qsizetype i = 0; i < n; i += 4)
        if (foldedWordAt(p, i, n) != foldedWordAt(q, i, n)) return false;
    return true;
}

}  // namespace

CollectionObject::~CollectionObject() = default;

EntryBlocks::~EntryBlocks() {
    for (void* block : m_blocks) ::operator delete(block);
}

void* EntryBlocks::take(std::size_t size) {
    if (m_size == 0) m_size = std::max(size, sizeof(Freed));
    // Anything larger than an entry (nothing in practice) is the heap's.
    if (size > m_size) return ::operator new(size);
    if (m_freed) {
        Freed* f = m_freed;
        m_freed = f->next;
        return f;
    }
    if (m_next == m_limit) {
        // Blocks grow with the collection: 16 entries first, at most 1024.
        const std::size_t count = std::min<std::size_t>(1024, std::size_t(16) << std::min<std::size_t>(m_blocks.size(), 6));
        m_blocks.reserve(m_blocks.size() + 1);
        m_next = static_cast<char*>(::operator new(count * m_size));
        m_limit = m_next + count * m_size;
        m_blocks.push_back(m_next);
    }
    void* p = m_next;
    m_next += m_size;
    return p;
}

void EntryBlocks::give(void* p, std::size_t size) noexcept {
    if (size > m_size) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<Freed*>(p);
    f->next = m_freed;
    m_freed = f;
}

Collection::Collection(Collection&& other) noexcept
    : m_list(std::move(other.m_list)), m_slots(std::move(other.m_slots)), m_keyed(std::exchange(other.m_keyed, 0)) {
    other.m_list.clear();
    other.m_slots.clear();
}

Collection& Collection::operator=(Collection&& other) noexcept {
    if (this != &other) {
        m_list = std::move(other.m_list);
        m_slots = std::move(other.m_slots);
        m_keyed = std::exchange(other.m_keyed, 0);
        other.m_list.clear();
        other.m_slots.clear();
    }
    return *this;
}

void Collection::Add(const CollItem& item, const QString& key) {
    if (!place(m_list.end(), item, key)) raiseVb(vberr::DuplicateKey);
}

qsizetype Collection::probe(QStringView key, quint64 hash) const {
    const qsizetype mask = static_cast<qsizetype>(m_slots.size()) - 1;
    for (qsizetype i = static_cast<qsizetype>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[static_cast<std::size_t>(i)];
        if (slot.hash == 0 || (slot.hash == hash && sameKey(slot.entry->key, key))) return i;
    }
}

void Collection::growIndex(qsizetype keyed) {
    // At most five slots in eight taken: probes stay short.
    if (static_cast<std::size_t>(keyed) * 8 <= m_slots.size() * 5) return;
    std::size_t size = 16;
    while (static_cast<std::size_t>(keyed) * 8 > size * 5) size *= 2;
    if (size <= m_slots.size()) return;
    std::vector<Slot> old(size);
    old.swap(m_slots);
    const std::size_t mask = size - 1;
    for (const Slot& slot : old) {
        if (slot.hash == 0) continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].hash != 0) i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void Collection::unindex(iterator it) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = keyHash(it->key) & mask;
    while (m_slots[i].entry != it) i = (i + 1) & mask;
    // The slots after it that could not have their first choice move back,
    // so that no probe stops early at the hole.
    for (std::size_t j = (i + 1) & mask; m_slots[j].hash != 0; j = (j + 1) & mask) {
        const std::size_t home = m_slots[j].hash & mask;
        const bool staysPut = (j > i) ? (home > i && home <= j) : (home > i || home <= j);
        if (staysPut) continue;
        m_slots[i] = m_slots[j];
        i = j;
    }
    m_slots[i] = Slot();
    --m_keyed;
}

template <class I, class K>
bool Collection::place(iterator pos, I&& item, K&& key) {
    if (key.isEmpty()) {
        m_list.emplace(pos, std::forward<K>(key), std::forward<I>(item));
        return true;
    }
    return placeHashed(pos, std::forward<I>(item), std::forward<K>(key), keyHash(key));
}

template <class I, class K>
bool Collection::placeHashed(iterator pos, I&& item, K&& key, quint64 hash) {
    // One look-up finds the key or the slot it goes to.
    growIndex(m_keyed + 1);
    Slot& slot = m_slots[static_cast<std::size_t>(probe(key, hash))];
    if (slot.hash != 0) return false;
    slot.entry = m_list.emplace(pos, std::forward<K>(key), std::forward<I>(item));
    slot.hash = hash;
    ++m_keyed;
    return true;
}

void Collection::Insert(int before1, const CollItem& item, const QString& key) {
    if (before1 < 1 || before1 > Count() + 1) raiseVb(vberr::SubscriptOutOfRange);
    iterator pos = m_list.end();
    if (before1 <= Count()) {
        pos = m_list.begin();
        std::advance(pos, before1 - 1);
    }
    if (!place(pos, item, key)) raiseVb(vberr::DuplicateKey);
}

bool Collection::TryAdd(CollItem&& item, QString&& key) { return place(m_list.end(), std::move(item), std::move(key)); }

Collection::KeyHash Collection::Prepare(QStringView key) const {
    const quint64 hash = keyHash(key);
    // The slot the key starts at is where its add reads first.
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    return KeyHash(hash);
}

bool Collection::TryAdd(CollItem&& item, QString&& key, KeyHash hash) {
    if (key.isEmpty()) return place(m_list.end(), std::move(item), std::move(key));
    return placeHashed(m_list.end(), std::move(item), std::move(key), hash.value);
}

void Collection::Replace(const QString& key, const CollItem& item) {
    if (key.isEmpty() || m_keyed == 0) raiseVb(vberr::InvalidProcedureCall);
    const Slot& slot = m_slots[static_cast<std::size_t>(probe(key, keyHash(key)))];
    if (slot.hash == 0) raiseVb(vberr::InvalidProcedureCall);
    slot.entry->item = item;
}

bool Collection::Contains(const QString& key) const { return Find(key) != nullptr; }

const CollItem* Collection::Find(const QString& key) const {
    if (key.isEmpty() || m_keyed == 0) return nullptr;
    const Slot& slot = m_slots[static_cast<std::size_t>(probe(key, keyHash(key)))];
    return slot.hash == 0 ? nullptr : &slot.entry->item;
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
    if (!it->key.isEmpty()) unindex(it);
    return m_list.erase(it);
}

void Collection::Remove(const QString& key) {
    if (key.isEmpty() || m_keyed == 0) raiseVb(vberr::InvalidProcedureCall);
    const Slot& slot = m_slots[static_cast<std::size_t>(probe(key, keyHash(key)))];
    if (slot.hash == 0) raiseVb(vberr::InvalidProcedureCall);
    Erase(slot.entry);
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

void Collection::reserve(qsizetype keyed) { growIndex(keyed); }

void Collection::Clear() {
    m_list.clear();
    m_slots = {};
    m_keyed = 0;
}

}  // namespace brindle
