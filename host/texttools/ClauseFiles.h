#pragma once
// The clause library's rules that need no window: where the two clause
// files live, reading and writing a list, which field can take clauses, how
// checked clauses are joined and where an inserted clause leaves the caret.
//
// A clause file is a delimited collection of clsClause records (Name, Text,
// ClauseType; "¥" after each field, "Œ" after each record), written whole
// in Windows-1252. An empty or missing file is an empty list. A file that
// is there but cannot be read is not: its list is marked unreadable, so
// that no later change writes the empty list over the clauses it holds.
#include "platform/core/Collection.h"

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace brindle {

class FormSubs;

namespace clauses {

inline constexpr int StandardList = 0;
inline constexpr int CustomList = 1;

// "filesetclauses.sys" and "customclauses.sys".
QString fileName(int listIndex);
// The folder of a list: the program folder for "filesetclauses.sys" (any
// case), else the settings folder.
QString folderOf(FormSubs& hub, const QString& fileName);
// The list's file, its name looked up without regard to case.
QString pathOf(FormSubs& hub, int listIndex);

struct ClauseFile {
    CollectionPtr clauses;     // never null; keyed by Name, keys ignore case
    bool exists = false;       // the file is there
    bool unreadable = false;   // there, but not read: the list must not be written
};
// Reads a list. A file that cannot be read or parsed has already told the
// user why (the hub's and the reader's own messages).
ClauseFile readClauseFile(FormSubs& hub, const QString& path);
// Writes the whole list; False when nothing was written (a value the format
// cannot hold, or the write failed; the user has been told).
bool writeClauseFile(const Collection& clauses, const QString& path);

// The first character of the text that a clause file uses as a separator
// ("¥" or "Œ"); "" when there is none.
QString firstSeparatorIn(const QString& text);

// A field that takes clauses: a ztTextRight paragraph field (its capacity
// ending in a capital "P"), a text box whose Tag is at least 100000, or a
// rich-text terms box (editable, its Tag at least 100000).
bool takesClauses(const QObject* field);
// A rich-text box that takes clauses: the clause goes in at its caret, in
// the format there, and its Tag is its capacity in characters.
bool isRichTermsBox(const QObject* field);
// The first rich-text box of the form that takes clauses; nullptr when the
// form has none.
QObject* richTermsBoxOf(const QWidget* form);
// How the user knows a box: its name without the three-letter prefix, a
// blank before each capital after the first ("rtfAdditionalTerms" gives
// "Additional Terms").
QString boxCaption(const QObject* box);

// The texts of checked clauses, top to bottom: one empty line between two
// (one line break is added when the text before already ends with one, else
// two).
QString joinClauses(const QStringList& texts);

}  // namespace clauses
}  // namespace brindle
