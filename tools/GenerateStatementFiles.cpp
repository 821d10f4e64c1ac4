// Writes the statement's shipped files from the six statement forms: the
// field registry "HudZtControlsCol.sys" and each form's default file
// ("frmHud1.unt" ... "frmHud1P2D.unt"), with the same code the program runs
// (the registration of the forms' fields, the registry's writer and the
// hub's default-file writer).
//
//   GenerateStatementFiles --out <folder>    writes the files into the folder
//   GenerateStatementFiles --check <folder>  fails unless the folder holds
//                                            exactly what would be written
//
// Any message box raised on the way (a field name used twice, a file that
// cannot be written) fails the run.
#include "host/hub/FormSubs.h"
#include "platform/core/Collection.h"
#include "platform/core/FileUtil.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/ScriptedUiServices.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

using namespace brindle;

namespace {

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// The generated file names, in the order they are written.
QStringList generate(const QString& folder) {
    FormSubs hub;
    hub.setProgDir(folder);
    ledra::Module1().Host = &hub;
    ledra::Module1().FieldRegistry = std::make_shared<Collection>();
    QStringList written;
    ledra::RegisterNewStatementForms(*ledra::Module1().FieldRegistry, [&](QWidget* form) {
        hub.CreateFormUntitledFile(form, folder);
        written << form->objectName() + QStringLiteral(".unt");
    });
    ledra::SaveFieldRegistry();
    written << QString::fromLatin1(ledra::kFieldRegistryFile);
    ledra::resetLibraryGlobals();
    return written;
}

int reportBoxes(const ScriptedUiServices& ui) {
    const QList<UiCall> boxes = ui.boxes();
    for (const UiCall& box : boxes) err() << "message box \"" << box.title << "\": " << box.prompt << "\n";
    return boxes.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("--out") && args[1] != QLatin1String("--check"))) {
        err() << "usage: GenerateStatementFiles --out <folder> | --check <folder>\n";
        return 2;
    }
    const bool check = args[1] == QLatin1String("--check");
    const QString target = QDir(args[2]).absolutePath();

    // Nothing of the user's: settings go to a folder of the run, and every
    // message box is recorded, never shown.
    QTemporaryDir scratch;
    PerUserSettings::instance().setRoot(scratch.path() + QStringLiteral("/settings"));
    ScriptedUiServices ui;
    setUiServices(&ui);

    const QString folder = check ? scratch.path() + QStringLiteral("/system") : target;
    QDir().mkpath(folder);
    const QStringList files = generate(folder);
    int rc = reportBoxes(ui);
    setUiServices(nullptr);

    if (check) {
        for (const QString& name : files) {
            const QString shipped = target + QLatin1Char('/') + name;
            QByteArray expected;
            try {
                expected = files::readAll(shipped);
            } catch (...) {
                err() << shipped << " is missing\n";
                rc = 1;
                continue;
            }
            if (files::readAll(folder + QLatin1Char('/') + name) != expected) {
                err() << shipped << " differs from what the forms make now: refresh it (target "
                      << "refresh_statement_files) and commit it\n";
                rc = 1;
            }
        }
    }
    return rc;
}
