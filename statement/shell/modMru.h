#pragma once
// The statement forms' list of the five transaction files used last, kept
// in the per-user settings (section "mruList", keys "RecentFile1", newest,
// to "RecentFile5") and shown at the end of the File menu of the host's
// active form: entry 0 is the separator, entries 1 to 5 show the paths
// (each entry's Tag holds its path). Entries appear as they receive a path
// and stay while the form is loaded.
#include <QString>

class QWidget;

namespace brindle::ledra {

// The host's application title, under which the list is kept.
QString mruAppTitle();
// The host's active form.
QWidget* MruActiveForm();

// Fills the active form's recent-file entries from the list. A first start
// (no RecentFile1) changes nothing. A failure is reported ("Unable to
// create MRU list. ..."); what was filled stays.
void LoadRecentFilesMenu();
// A file opened or saved: unless the menu lists it already (its place is
// kept), it goes to the top of the list; the menu is filled before and
// after.
void AddRecentFile(const QString& path);
// Moves RecentFile1 to RecentFile4 one place down and writes the path as
// RecentFile1; the former RecentFile5 is gone.
void InsertRecentFile(const QString& path);
// The menu of the active form lists the path (blanks at both ends ignored,
// letter case counts); False on any failure.
bool IsRecentFile(const QString& path);
// Opens a listed file through the host (which validates and asks to save
// first); a path that is no longer a file is reported ("File Not Found")
// and the list stays as it is.
void OpenRecentFile(const QString& path);

}  // namespace brindle::ledra
