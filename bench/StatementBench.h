#pragma once
// What the statement benchmarks share: a program folder of their own holding
// the shipped statement files, the per-user settings beside it, the hub
// pointed at it and the statement library started with its totals. The
// including benchmark defines BRINDLE_SHIPPED_SYSTEM (the source's system/).
#include "host/hub/FormSubs.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/Module1.h"
#include "statement/shell/LibraryStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace brindle::bench {

inline bool startStatementLibrary(const QTemporaryDir& folder, FormSubs& hub, const QString& appTitle) {
    if (!folder.isValid()) return false;
    PerUserSettings::instance().setRoot(folder.path() + QStringLiteral("/settings"));
    const QString prog = folder.path() + QStringLiteral("/system");
    QDir().mkpath(prog);
    for (const QString& name : QDir(QStringLiteral(BRINDLE_SHIPPED_SYSTEM)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(BRINDLE_SHIPPED_SYSTEM "/") + name, prog + QLatin1Char('/') + name);
    hub.setProgPath(folder.path());
    hub.setProgDir(prog);
    hub.setMyAppTitle(appTitle);
    ledra::Module1().Host = &hub;
    ledra::InitializeLibrary();
    ledra::EnsureHudTotals();
    return true;
}

}  // namespace brindle::bench
