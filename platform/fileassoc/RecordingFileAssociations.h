#pragma once
// File associations that only record what they are asked, in order, for
// tests of the code that decides when to register.
#include "platform/fileassoc/FileAssociation.h"

#include <QList>
#include <functional>

namespace brindle {

class RecordingFileAssociations : public FileAssociations {
public:
    struct Call {
        QString kind;                  // "create" or "delete"
        QString extension;             // delete: as given
        FileAssociationRecord record;  // create
        QString applicationName;       // create
        QString observed;              // what `observe` answered at the call
    };

    // Asked at every call, so a test can see the state the call found.
    std::function<QString()> observe;
    QList<Call> calls;

    bool CreateAssociation(const FileAssociationRecord& record, const QString& applicationName) override {
        calls.append({QStringLiteral("create"), {}, record, applicationName, observe ? observe() : QString()});
        return true;
    }
    bool DeleteAssociation(const QString& extension) override {
        calls.append({QStringLiteral("delete"), extension, {}, {}, observe ? observe() : QString()});
        return true;
    }
};

}  // namespace brindle
