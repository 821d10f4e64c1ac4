#pragma once
// Printer calibration of markup pages. A page text that fits one sheet on
// one printer may run onto a second on another, so every page keeps a
// calibration level per printer: a few percent taken off its line spacing.
// When a page runs over all the same, its level is raised for the next job
// and the user is told to print again.
//
// The store is the settings section "PrinterCalibration": "MainAppVersion"
// (the version that last recalibrated) and one key per page, printer and
// page file ("<page>: <device> <file date>") holding the level. Levels are
// capped at LevelCap: beyond it the line spacing would drift towards
// nothing, and a page that still runs over is reported as not fitting.
#include <QString>

namespace brindle::markup {

class MarkupHost;
class MarkupPage;

inline constexpr int LevelCap = 20;

QString calibrationSection();

// The level of a page without a stored one.
int defaultLevel(const QString& device, const QString& pageName);

// "<page>: <device> <file date>".
QString pageKey(const QString& pageName, const QString& device, const QString& fileDate);

// Before every page: a store whose version is missing, unreadable or below
// 344 is deleted (a failure of the deletion is ignored).
void checkStoreVersion(MarkupHost& host);

// The level of a named page on the device: the stored one (its leading
// number, halves to even), else the default; a stored value beyond 16 bits
// counts as missing; never above LevelCap. A Distiller device gets its
// warning first; printing goes on.
int pageLevel(MarkupHost& host, const QString& device, const QString& pageName);

// After the last text of the page: when the page is named, the window's
// PrinterCalibration (true when it has none) is on and the control holds
// more sheets than the job has counted, the page ran over: in developer mode
// the message only; otherwise the level goes up by one for the next job
// (unless it is at the cap), the sheet is counted and the user is told.
void checkPageFit(MarkupPage& page);

// The message of a page that ran over.
QString overflowMessage(bool developerMode, bool atCap, const QString& pageName, int level);

}  // namespace brindle::markup
