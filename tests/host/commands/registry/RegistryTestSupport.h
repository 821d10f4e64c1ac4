#pragma once
// Shared by the registry tests: an installation folder in a temporary
// folder, its form inventory written with the record writer, and the boxes
// the scripted responder recorded.
#include "host/hub/FormSubs.h"
#include "host/data/RecordFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <initializer_list>

namespace brindle::test {

struct InventoryRecord {
    const char* form;
    const char* library;
    const char* userName;
};

// Writes the settlement inventory "informs.hud.txt" into progDir.
inline void writeInventory(const QString& progDir, std::initializer_list<InventoryRecord> records) {
    QDir().mkpath(progDir);
    RecordFileWriter writer;
    for (const InventoryRecord& r : records)
        writer.Add(QString::fromLatin1(r.form), QString::fromLatin1(r.library), QString::fromLatin1(r.userName), {});
    writer.Commit(progDir + QStringLiteral("/informs.hud.txt"));
}

// Points the hub at an installation folder (ProgDir is its system/ folder).
inline void installAt(FormSubs& hub, const QString& progPath) {
    hub.setProgPath(progPath);
    hub.setProgDir(progPath + QStringLiteral("/system"));
}

// The titles of the boxes shown so far, in order.
inline QStringList boxTitles() {
    QStringList titles;
    for (const UiCall& c : scriptedUi().boxes()) titles << c.title;
    return titles;
}

// Whether any library loaded in this process lies in the folder.
inline bool loadedFrom(const QString& folder) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(QDir(folder).canonicalPath().toLocal8Bit() + '/');
}

inline const QString kNotInstalledTitle = QStringLiteral("Error: Form not Installed");
inline const QString kNotInInventoryTitle = QStringLiteral("Error: Form data not found [FFS]");

}  // namespace brindle::test
