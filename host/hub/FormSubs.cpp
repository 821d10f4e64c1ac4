#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"

#include "platform/core/Codec.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/CommonDialogObject.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>

namespace brindle {

namespace {

// True while the program's own hub is made on first use with another hub at
// work: the print-selection dialog stays registered as it is (on that hub,
// or whatever its owner put in its place).
bool g_hubMadeBesideAWorkingOne = false;

qint64 steadyNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FormSubs::FormSubs(QObject* parent)
    : QObject(parent),
      m_oldVal(OldValRandomString()),
      m_dataCol(std::make_shared<Collection>()),
      m_myForms(std::make_shared<Collection>()),
      m_dllObjects(std::make_shared<Collection>()),
      m_menuItemsNonMDI(std::make_shared<Collection>()),
      m_preProcessedForms(std::make_shared<Collection>()),
      m_changedForms(std::make_shared<Collection>()),
      m_inForms(std::make_shared<Collection>()),
      m_allForms(std::make_shared<Collection>()),
      m_menuItemsMDI(std::make_shared<Collection>()),
      m_myValueFormsUsed(std::make_shared<Collection>()),
      m_colScreentBackgroundText(std::make_shared<Collection>()),
      m_indexList(std::make_shared<Collection>()),
      m_newLines(std::make_shared<Collection>()),
      m_xoLines(std::make_shared<Collection>()) {
    using hubhooks::HubInstaller;
    hubhooks::installOnHub(HubInstaller::PrintWindows, *this);
    hubhooks::installOnHub(HubInstaller::TextTools, *this);
    if (!g_hubMadeBesideAWorkingOne) hubhooks::installOnHub(HubInstaller::Groups, *this);
    hubhooks::installOnHub(HubInstaller::OptionPanels, *this);
}

FormSubs::~FormSubs() = default;

QString FormSubs::OldValRandomString() const { return QStringLiteral("this is a random string"); }

// The libraries ask for these to start Windows tools (the calculator of the
// statement library); here they name the folders where such tools live.
QString FormSubs::GetSystemDir() const { return QStringLiteral("/usr/bin"); }
QString FormSubs::GetWindowsDir() const { return QStringLiteral("/usr"); }

bool FormSubs::IsItInCol(const std::shared_ptr<Collection>& MyDataCol, const QString& MyKey) const {
    try {
        return MyDataCol && MyDataCol->Contains(MyKey);
    } catch (...) {
        return false;
    }
}

void FormSubs::ClearPreProcessedForms() { m_preProcessedForms->Clear(); }

void FormSubs::setPauseClock(MonotonicClock clock) { m_pauseClock = std::move(clock); }

void FormSubs::PauseProgram(qint16 PauseTime) {
    // Measured on a monotonic clock, so neither midnight nor a change of the
    // wall clock can shorten or stretch the pause. Between readings the loop
    // sleeps in an event loop until the remaining time is up; whatever
    // arrives meanwhile (menu commands, timers, posted events) runs then.
    try {
        if (PauseTime <= 0 || !QCoreApplication::instance()) return;
        const MonotonicClock now = m_pauseClock ? m_pauseClock : MonotonicClock(&steadyNowMs);
        const qint64 deadline = now() + qint64(PauseTime) * 1000;
        QEventLoop loop;
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        for (;;) {
            const qint64 remaining = deadline - now();
            if (remaining <= 0) break;
            wake.start(static_cast<int>(qMin<qint64>(remaining, qint64(PauseTime) * 1000)));
            loop.exec();
            // The loop ended before its wake-up: the program is quitting.
            if (wake.isActive()) break;
        }
    } catch (...) {
        // A pause that cannot go on simply ends.
    }
}

// ---- Whole-file text helpers ---------------------------------------------

QString FormSubs::FileToStringB_Original(const QString& FileName) {
    return files::readText(files::resolveCaseInsensitive(FileName));
}

QString FormSubs::FileToStringB(const QString& FileName, bool NoErrorMessage) {
    QString description;
    int number = 0;
    int step = 0;
    try {
        const QString path = files::resolveCaseInsensitive(FileName);
        if (!files::isFile(path)) {
            description = QStringLiteral("File Not Found: ") + FileName;
        } else {
            step = 4;  // open and read the whole file
            return files::readText(path);
        }
    } catch (const VbError& e) {
        description = e.description();
        number = e.number();
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
        number = vberr::PathFileAccess;
    } catch (...) {
        description = vbErrorText(vberr::PathFileAccess);
        number = vberr::PathFileAccess;
    }
    if (!NoErrorMessage) {
        try {
            MsgBox(QStringLiteral("There was a system error [FTSB] opening your file. If the problem persists, "
                                  "please reinstall this software.") +
                       kCrLf + errorTail(description, number, step),
                   vbExclamation, QStringLiteral("Error"));
        } catch (...) {
        }
    }
    return {};
}

QString FormSubs::FileToString(const QString& MyFile) {
    try {
        return FileToStringB(MyFile, false);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("There was a system error [FTS] opening your file. Try again or try a different file. "
                              "If that does not work then please reinstall this software.") +
                   kCrLf + errorTailNoLine(e.description(), e.number()),
               vbExclamation, QStringLiteral("Error"));
        return {};
    }
}

void FormSubs::FileFromString(const QString& sFile, const QString& MyString) {
    files::writeTextAtomic(files::resolveCaseInsensitive(sFile), MyString + kCrLf);
}

QString FormSubs::DirPath(const QString& MyPath) const {
    return MyPath.endsWith(QLatin1Char('/')) ? MyPath : MyPath + QLatin1Char('/');
}

void FormSubs::AppendToFileFromString(const QString& sFile, const QString& MyString) {
    const QString path = files::resolveCaseInsensitive(sFile);
    files::appendBytes(path, cp1252::encodeForFile(MyString + kCrLf, path));
}

// ---- The one hub -----------------------------------------------------------

namespace {
FormSubs* g_myFormSubs = nullptr;
}

FormSubs& createMyFormSubs() {
    // Lives until the process ends: windows and libraries hold on to it, and
    // nothing may outlive it.
    if (!g_myFormSubs) {
        // Made on first use: a hub already at work keeps its windows.
        FormSubs* working = hubhooks::workingHub();
        g_hubMadeBesideAWorkingOne = working != nullptr;
        g_myFormSubs = new FormSubs();
        g_hubMadeBesideAWorkingOne = false;
        if (working) {
            hubhooks::installOnHub(hubhooks::HubInstaller::PrintWindows, *working);
            hubhooks::installOnHub(hubhooks::HubInstaller::TextTools, *working);
        }
    }
    return *g_myFormSubs;
}

FormSubs& MyFormSubs() { return createMyFormSubs(); }

}  // namespace brindle

#include "moc_FormSubs.cpp"
