#pragma once
// Helpers for tests that use the test form library (TestForms) or Ledra:
// where the built plugins are, copying one into a temporary program folder,
// the library's call log and its failure switch. The log and the switch are
// dynamic properties of the application object, so they reach every loaded
// copy of the library.
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace brindle::test {

// The test form library as built (outside the program folder).
inline QString testFormsPluginFile() {
    return QDir::cleanPath(buildOutDir() + QStringLiteral("/../tests/plugins/libTestForms.so"));
}
// The statement library as built, in the build's program folder.
inline QString ledraPluginFile() { return QDir::cleanPath(buildOutDir() + QStringLiteral("/libLedra.so")); }

// Copies a plugin into a folder (under its own file name unless one is
// given); returns the copy's path, or "" when the copy failed.
inline QString copyPluginTo(const QString& pluginFile, const QString& folder, const QString& asName = {}) {
    const QString target = QDir(folder).filePath(asName.isEmpty() ? QFileInfo(pluginFile).fileName() : asName);
    QFile::remove(target);
    return QFile::copy(pluginFile, target) ? target : QString();
}

// Every member the test library was asked for, as "<object>.<member>", in order.
inline QStringList testFormsCallLog() {
    return qApp->property("TestFormsCallLog").toStringList();
}
inline void clearTestFormsCallLog() { qApp->setProperty("TestFormsCallLog", QStringList()); }

// While on, the library's ModuleVersion fails.
inline void setTestFormsModuleVersionFails(bool on) { qApp->setProperty("TestFormsFailModuleVersion", on); }

}  // namespace brindle::test
