#pragma once
// While it lives, PATH names only a folder of the test's own programs, so
// that what the machine has installed (a word processor, a mail program)
// never takes part and the test decides what is found.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace brindle::test {

class ProgramsOnPath {
public:
    ProgramsOnPath();
    ~ProgramsOnPath();
    ProgramsOnPath(const ProgramsOnPath&) = delete;
    ProgramsOnPath& operator=(const ProgramsOnPath&) = delete;

    QString folder() const { return m_bin.path(); }
    // A program `name` that writes each of its arguments on a line of its
    // own to recordPath() and ends with `exitCode`.
    void installRecorder(const QString& name, int exitCode = 0);
    QString recordPath() const { return m_bin.filePath(QStringLiteral("arguments")); }
    // The record of a program started without being waited for: it appears
    // whole (written aside, then renamed); waited for at most ten seconds,
    // woken by the folder's change signals. Empty when it never came.
    QByteArray waitForRecord() const;

private:
    QTemporaryDir m_bin;
    QByteArray m_oldPath;
};

}  // namespace brindle::test
