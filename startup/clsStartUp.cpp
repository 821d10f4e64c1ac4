#include "startup/clsStartUp.h"

#include "startup/dlgUpdate.h"
#include "startup/modMain.h"

#include <QFileInfo>
#include <exception>

namespace brindle::startup {

clsStartUp::clsStartUp(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("clsStartUp")); }

clsStartUp::~clsStartUp() = default;

void clsStartUp::InitializeP() { libraryState().SettingsCopy = m_p; }

void clsStartUp::SubMainStart(const QString& MyExe, const QString& MyExeCommandLine, const QString& MyMainAppPath,
                              bool& EndMainApp, const QString& MyCurrentVersion) {
    InitializeP();
    LibraryState& st = libraryState();
    const QString longForm = MyExe.isEmpty() ? QString() : modMain::LongPathName(MyExe);
    st.ProgramPath = (!longForm.isEmpty() && QFileInfo::exists(longForm)) ? longForm : MyExe;
    st.CurrentVersion = MyCurrentVersion;
    st.MainAppPath = MyMainAppPath;
    st.ExeCommandLine = MyExeCommandLine;
    modMain::StartStep(EndMainApp);
}

QString clsStartUp::MyCommandLine() const { return libraryState().ProcessedCommandLine; }

QWidget* clsStartUp::MyDlgUpdate() { return &updateDialog(); }

void clsStartUp::CheckForUpdateManually() {
    InitializeP();
    bool endFlag = false;   // a manual check never ends the program
    // The windows go whatever happens; errors of the check reach the caller.
    struct Release {
        ~Release() {
            try {
                releaseBootStrap();
                releaseUpdateDialog();
            } catch (...) {
            }
        }
    } release;
    modMain::RunUpdateCheck(endFlag, true);
}

}  // namespace brindle::startup

#include "moc_clsStartUp.cpp"
