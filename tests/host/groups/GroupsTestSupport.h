#pragma once
// What the form-group tests share: the system store's file as bytes, the
// members of a collection as "form/group", and the boxes shown so far.
#include "host/groups/FormGroups.h"
#include "host/hub/Folders.h"
#include "platform/core/FileUtil.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QStringList>

namespace brindle::test::groupstest {

inline QString storePath() { return modSettings::SettingsFilePath(QStringLiteral("FormGrp.xml")); }

inline QByteArray storeBytes() {
    QFile f(files::resolveCaseInsensitive(storePath()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeStore(const QByteArray& bytes) {
    QFile f(storePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// "form/group" of every member, in order.
inline QStringList groupPairs(const clsFormsGroups& groups) {
    QStringList out;
    for (const auto& m : groups.NewEnum()) out << m->formname() + '/' + m->GroupName();
    return out;
}

// The first line of every box shown so far, with its title.
inline QStringList groupBoxes() {
    QStringList out;
    for (const UiCall& c : scriptedUi().boxes()) out << c.title + ": " + c.prompt.section(QStringLiteral("\r\n"), 0, 0);
    return out;
}

}  // namespace brindle::test::groupstest
