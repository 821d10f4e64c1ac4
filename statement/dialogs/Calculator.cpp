#include "statement/dialogs/Calculator.h"

#include "host/hub/HostContract.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>

namespace brindle::ledra {
namespace {

// The desktop calculators, in the order they are looked for.
constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};

QStringList& calculatorFolderList() {
    static QStringList folders;
    return folders;
}

}  // namespace

void setCalculatorFolders(const QStringList& folders) { calculatorFolderList() = folders; }

void RunCalculator() {
    try {
        QStringList folders = calculatorFolderList();
        if (folders.isEmpty()) folders = {host().GetSystemDir(), QStringLiteral("/usr/local/bin")};
        for (const char* name : kCalculators) {
            for (const QString& folder : folders) {
                // Only a program at a known place: a folder given relative
                // (the working folder) could hold anything.
                if (folder.isEmpty() || QDir::isRelativePath(folder)) continue;
                const QFileInfo program(QDir(folder).absoluteFilePath(QString::fromLatin1(name)));
                if (!program.isFile() || !program.isExecutable()) continue;
                const QString path = program.absoluteFilePath();
                if (!ui().startProgram(path, {}))
                    raiseVb(vberr::PathFileAccess, QStringLiteral("Path/File access error: ") + path);
                return;
            }
        }
        raiseVb(vberr::FileNotFound, QStringLiteral("File not found: no calculator program is installed"));
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("Could not activate the desktop calculator. ") % f.description %
                          QStringLiteral(" Error Number: ") % QString::number(f.number),
                      vbInformation, QStringLiteral("Error"));
    }
}

}  // namespace brindle::ledra
