/*
 * Looks up and adds entries in keyed collections so that a miss, an entry of the wrong kind or an
 * exception becomes a plain negative answer or no change.
 */
#include "host/data/QuillonMod.h"

namespace brindle::QuillonMod {

void GetDataItem(const Collection& col, const QString& key, bool& found, std::shared_ptr<DataItem>& item) {
    found = false;
    try {
        const CollItem* stored = col.Find(key);
        if (!stored) return;
        // On a miss or another type, item keeps what the caller had in it, so found must be tested
        // first.
        if (auto record = stored->as<DataItem>()) {
            item = std::move(record);
            found = true;
        }
    } catch (...) {
        found = false;
    }
}

bool GetItem(const Collection& col, const QString& key, CollItem& value) {
    try {
        const CollItem* stored = col.Find(key);
        if (!stored) return false;
        // What value holds on entry chooses the kind accepted: an object never replaces a plain
        // value, nor the reverse.
        if (stored->isObject() != value.isObject()) return false;
        value = *stored;
        return true;
    } catch (...) {
        return false;
    }
}

void AddUnique(Collection& col, const QString& value) {
    if (value.isEmpty() || col.Contains(value)) return;
    try {
        col.Add(CollItem(value), value);
    } catch (...) {
        // A name already listed is what this helper exists to ignore.
    }
}

bool KeyExists(const Collection& col, const QString& key) {
    try {
        const CollItem* stored = col.Find(key);
        // A key that holds a plain value answers false.
        return stored && stored->isObject();
    } catch (...) {
        return false;
    }
}

}  // namespace brindle::QuillonMod
