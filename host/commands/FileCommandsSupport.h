#pragma once
// Pieces the file commands (New, Open, Save, Save As, Exit) share.
#include "platform/ui/Hourglass.h"
#include "host/hub/FormSubs.h"
#include "host/hub/TransactionFileServices.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"

#include <QGuiApplication>
#include <QString>

namespace brindle::filecmd {

inline const QString kSave = QStringLiteral("SAVE");
inline const QString kDiscard = QStringLiteral("DISCARD");
inline const QString kCancel = QStringLiteral("CANCEL");

// The program's transaction-file layer; VbError 429 when none is installed.
inline TransactionFileServices& services() {
    TransactionFileServices* s = transactionFileServices();
    if (!s)
        raiseVb(vberr::CantCreateObject, QStringLiteral("The transaction file commands of the program are not loaded."));
    return *s;
}

// Deletes this program's lock of `file` (not the open file's).
inline void closeLockOf(FormSubs& hub, const QString& file) {
    const QString open = hub.OpenFile();
    hub.setOpenFile(file);
    try {
        hub.CloseLockFile();
    } catch (...) {
    }
    hub.setOpenFile(open);
}

// Takes the lock of `file` again (after the open file was moved away from
// it); False when that was refused.
inline bool relock(FormSubs& hub, const QString& file) {
    const QString open = hub.OpenFile();
    hub.setOpenFile(QString());
    bool ok = false;
    try {
        QString name = file;
        ok = hub.CreateLockFile(name);
    } catch (...) {
    }
    hub.setOpenFile(open);
    return ok;
}

}  // namespace brindle::filecmd
