/*
 * Looks up and adds entries in keyed collections, writes whole text files and sets capitals in
 * names. The lookups turn a missing key, an item of the wrong kind or a thrown error into a False
 * answer, so callers test that answer instead of catching errors. Nothing is kept between calls;
 * the collection passed in holds all the state.
 */
#include "host/fields/QuillonMod.h"

#include "host/fields/FieldStates.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

namespace brindle::QuillonMod {

void GetDataItem(const Collection& col, const QString& key, bool& found, std::shared_ptr<DataItem>& item) {
    found = false;
    try {
        const CollItem* stored = col.Find(key);
        if (!stored) return;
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
        return stored && stored->isObject();
    } catch (...) {
        return false;
    }
}

bool WriteTextFile(const QString& Path, const QString& Text) {
    const int step = 1;
    try {
        files::writeTextAtomic(files::resolveCaseInsensitive(Path), Text);
        return true;
    } catch (const VbError& e) {
        // The message names the path as the caller gave it, not the resolved one.
        MsgBox(QStringLiteral("FFS-FSO MOD Error: ") + e.description() + QStringLiteral(" Error Number: ") +
                   QString::number(e.number()) + QStringLiteral(" Line") + QString::number(step) +
                   QStringLiteral(" Filename: ") + Path,
               vbExclamation, QStringLiteral("Error"));
        return false;
    }
}

QString InitialCaps(const QString& Text) {
    // Letter by letter, so that no letter changes the length of the text.
    QString t = fieldstate::trimBlanks(Text);
    for (QChar& c : t) c = c.toLower();
    // An empty text has no first letter, so it must leave before t[0] is touched.
    if (t.isEmpty()) return t;
    t[0] = t[0].toUpper();
    // The bound keeps t[i + 1] inside the text when the last character is reached. In "new york"
    // the blank at 3 raises the letter at 4; a hyphen or apostrophe raises nothing, so
    // "smith-jones" becomes "Smith-jones".
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i] == QLatin1Char(' ')) t[i + 1] = t[i + 1].toUpper();
    return t;
}

}  // namespace brindle::QuillonMod
