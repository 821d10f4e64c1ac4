/*
 * Starts a calculator program of the desktop, chosen from a fixed list of names looked for in a
 * list of folders. The folder list is shared state: setCalculatorFolders replaces it, and
 * RunCalculator reads it afresh at each call, filling in the system's folders when it is empty.
 * Whatever goes wrong is told to the user in a message; no exception leaves RunCalculator.
 */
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

// The list is made at the first call and lives until the program ends; the setter writes through
// the reference returned here.
QStringList& calculatorFolderList() {
    static QStringList folders;
    return folders;
}

}  // namespace

void setCalculatorFolders(const QStringList& folders) { calculatorFolderList() = folders; }

void RunCalculator() {
    const auto tell = [](const QString& text) { ledra::MsgBox(text, vbInformation, QStringLiteral("Error")); };
    try {
        QStringList folders = calculatorFolderList();
        if (folders.isEmpty()) folders = {host().GetSystemDir(), QStringLiteral("/usr/local/bin")};
        // Names are the outer loop, so the order of preference holds across folders: a
        // gnome-calculator in the second folder wins over a kcalc in the first. If every folder
        // given is empty or relative, the loops end without a match and the message below is
        // shown.
        for (const char* name : kCalculators) {
            for (const QString& folder : folders) {
                // Only a program at a known place: a folder given relative
                // (the working folder) could hold anything.
                if (folder.isEmpty() || QDir::isRelativePath(folder)) continue;
                const QFileInfo program(QDir(folder).absoluteFilePath(QString::fromLatin1(name)));
                if (!program.isFile() || !program.isExecutable()) continue;
                const QString path = program.absoluteFilePath();
                if (!ui().startProgram(path, {}))
                    tell(QStringLiteral("The calculator ") % path %
                         QStringLiteral(" could not be started. Check that it starts from your desktop's menu, then "
                                        "choose Calculator again."));
                // The first program found ends the search, even when it did not start; the names
                // after it are not tried.
                return;
            }
        }
        tell(QStringLiteral("No calculator program is installed on this computer. Install one (GNOME Calculator, "
                            "for example: sudo apt install gnome-calculator), then choose Calculator again."));
    } catch (...) {
        const VbFailure f = currentVbFailure();
        tell(QStringLiteral("Could not activate the desktop calculator: ") % f.description %
             QStringLiteral(". Choose Calculator again; if it still fails, start a calculator from your desktop's "
                            "menu."));
    }
}

}  // namespace brindle::ledra
