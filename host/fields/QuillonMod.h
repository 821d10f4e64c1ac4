#pragma once
// Collection helpers of the general module, shared by loading, storing and
// changing entries, the form inventory and the lists of form names.
#include "host/data/Records.h"
#include "platform/core/Collection.h"

#include <QString>
#include <memory>

namespace brindle::QuillonMod {

// Looks the key up: on a DataItem sets `item` and `found` True; when the key
// is missing or its item is no DataItem, sets `found` False and leaves
// `item` alone.
void GetDataItem(const Collection& col, const QString& key, bool& found, std::shared_ptr<DataItem>& item);

// Copies the item under the key into `value` and answers True; False when
// the key is missing. An object goes only into a `value` that holds an
// object on entry and a text only into one that does not; the other
// pairings fail (False, `value` unchanged) as an assignment of the wrong
// kind would.
bool GetItem(const Collection& col, const QString& key, CollItem& value);

// Adds the text under itself as key; nothing happens when the key is
// already there (or the text is empty). Never fails.
void AddUnique(Collection& col, const QString& value);

// True only when an item is stored under the key and it is an object.
bool KeyExists(const Collection& col, const QString& key);

// Writes the text as the whole file (Windows-1252, nothing added). The file
// is replaced only once the new text is written in full, so a failure
// leaves the old file as it was; the failure is shown ("FFS-FSO MOD
// Error: ...") and the answer is False.
bool WriteTextFile(const QString& Path, const QString& Text);
// Trimmed, in lower case, with the first letter and every letter after a
// blank in capitals ("  new   york  " -> "New   York").
QString InitialCaps(const QString& Text);

}  // namespace brindle::QuillonMod
