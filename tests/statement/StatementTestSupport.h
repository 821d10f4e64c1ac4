#pragma once
// What the statement library's tests share: a hub of their own (a FormSubs
// that records the contract calls the library makes) with a temporary
// program folder, and the library's globals set back between tests.
#include "host/commands/CommandWindows.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/fields/Module1.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace brindle::test {

// The shipped program data folder of the source tree.
inline QString shippedSystemDir() { return QDir(fixturesDir() + QStringLiteral("/../../system")).canonicalPath(); }

// The boxes shown so far, one line each, for failure messages.
inline std::string shownBoxes() {
    QStringList lines;
    for (const UiCall& c : scriptedUi().boxes()) lines << c.title + QStringLiteral(": ") + c.prompt;
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The start-up library's object as the manual update check uses it: it
// counts the checks run.
class ManualCheckCounter : public StartUpObject {
public:
    explicit ManualCheckCounter(int& checks) : m_checks(checks) {}
    void SubMainStart(const QString&, const QString&, const QString&, bool&, const QString&) override {}
    QString MyCommandLine() const override { return {}; }
    void CheckForUpdateManually() override { ++m_checks; }

private:
    int& m_checks;
};

// Windows shown modally (the tips, the choice dialog) are recorded by name
// and handed to `answer`, never shown, for as long as the recorder lives.
class ModalRecorder {
public:
    explicit ModalRecorder(std::function<void(QObject*)> answer = {}) : m_answer(std::move(answer)) {
        commandwindows::setModalShower([this](QObject* window) {
            shown << (window ? window->objectName() : QString());
            if (m_answer) m_answer(window);
        });
    }
    ~ModalRecorder() { commandwindows::setModalShower({}); }
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    QStringList shown;

private:
    std::function<void(QObject*)> m_answer;
};

// The six statement default files and the field registry.
inline QStringList statementFiles() {
    return {QStringLiteral("frmHud1.unt"),    QStringLiteral("frmHud1B.unt"),   QStringLiteral("frmHud1P2.unt"),
            QStringLiteral("frmHud1P2B.unt"), QStringLiteral("frmHud1P2C.unt"), QStringLiteral("frmHud1P2D.unt"),
            QStringLiteral("HudZtControlsCol.sys")};
}

// The statement's separators spelled in plain letters, so that tables of
// packed texts read: "|" is "»", "~" is "‡", "^" is "¥" and "#" is "Œ".
inline QString separatorText(const char* text) {
    QString s = QString::fromUtf8(text);
    s.replace(u'|', QChar(0x00BB));
    s.replace(u'~', QChar(0x2021));
    s.replace(u'^', QChar(0x00A5));
    s.replace(u'#', QChar(0x0152));
    return s;
}

// The master payee list the program's start puts into the settings folder
// (the shipped one is empty), so that loading the payees finds it.
inline void installMasterPayees() {
    const QString folder = modSettings::SettingsFolder();
    const QString path = folder + QStringLiteral("/MasterPayees.sys");
    if (!folder.isEmpty() && !QFile::exists(path)) files::writeAllAtomic(path, QByteArray("\r\n"));
}

// Copies the shipped statement files into a program data folder.
inline bool installStatementFiles(const QString& progDir) {
    QDir().mkpath(progDir);
    for (const QString& name : statementFiles()) {
        QFile::remove(progDir + QLatin1Char('/') + name);
        if (!QFile::copy(shippedSystemDir() + QLatin1Char('/') + name, progDir + QLatin1Char('/') + name)) return false;
    }
    return true;
}

// The shipped Florida stamp and tax rates in a program data folder that
// lacks them, as an installation has them.
inline void installStampRates(const QString& progDir) {
    const QString rates = progDir + QStringLiteral("/hudstamptaxes.Sys");
    if (!QFile::exists(rates)) QFile::copy(shippedSystemDir() + QStringLiteral("/hudstamptaxes.Sys"), rates);
}

// A hub that notes the contract calls it receives, in order, and can be
// told to fail storing a form, or the next few values of one control. Form
// switches are only noted (the test's
// hub has no forms to switch to), as are the forms it fills and the
// changed-form events.
class RecordingHub : public FormSubs {
public:
    QStringList calls;
    bool failDeSelect = false;
    QString failStoring;        // a control name
    int failStoringTimes = 0;   // how many of its next values fail
    QStringList switches;   // "old -> new"
    QStringList filled;     // forms given LoadControlsFromCol
    int formChangedEvents = 0;

    void SelectForm(QVariant& OldForm, QVariant& MyNewForm, const QVariant& = QVariant()) override {
        QObject* old = objectOf(OldForm);
        switches << (old ? old->objectName() : QString()) + QStringLiteral(" -> ") + MyNewForm.toString();
    }
    void LoadControlsFromCol(QWidget* MyForm, const std::shared_ptr<Collection>& MyDataCol = nullptr) override {
        filled << (MyForm ? MyForm->objectName() : QString());
        FormSubs::LoadControlsFromCol(MyForm, MyDataCol);
    }
    void FormChangedEvent() override {
        ++formChangedEvents;
        FormSubs::FormChangedEvent();
    }

    QString MyValueAfterPreProcess(const QString& ThisField, const QString& MyDataType, bool& SearchUntitled,
                                   bool NoNotFoundMessage = false) override {
        calls << QStringLiteral("MyValueAfterPreProcess ") + ThisField + QLatin1Char(' ') + MyDataType;
        return FormSubs::MyValueAfterPreProcess(ThisField, MyDataType, SearchUntitled, NoNotFoundMessage);
    }
    void ChangeColEntry(const QString& MyFormName, const QString& MyFormTag, const QString& MyControlName,
                        const QString& MyIndexNo, const QString& NewValue, bool ForceChangeToCol) override {
        calls << QStringLiteral("ChangeColEntry ") + MyFormName + QLatin1Char('|') + MyFormTag + QLatin1Char('|') +
                     MyControlName + QLatin1Char('|') + MyIndexNo + QLatin1Char('|') + NewValue +
                     (ForceChangeToCol ? QStringLiteral("|force") : QString());
        if (MyControlName == failStoring && failStoringTimes > 0) {
            --failStoringTimes;
            raiseVb(vberr::PathFileAccess);
        }
        FormSubs::ChangeColEntry(MyFormName, MyFormTag, MyControlName, MyIndexNo, NewValue, ForceChangeToCol);
    }
    bool DeSelectForm(QWidget* MyForm, bool MyFormChanged, bool NoCOM = false) override {
        calls << QStringLiteral("DeSelectForm ") + (MyForm ? MyForm->objectName() : QString());
        if (failDeSelect) raiseVb(vberr::PathFileAccess);
        return FormSubs::DeSelectForm(MyForm, MyFormChanged, NoCOM);
    }
};

// Puts an entry into the hub's transaction data, as an opened file holds
// it, in place of the entry of the same key.
inline void storeEntry(FormSubs& hub, const QString& form, const QString& control, const QString& index,
                       const QString& value) {
    auto item = std::make_shared<DataItem>();
    item->DataType = form;
    item->DataName = control;
    item->DataIndex = index;
    item->DataValue = value;
    const QString key = EntryKey(*item);
    if (hub.DataCol()->Contains(key))
        hub.DataCol()->Replace(key, item);
    else
        hub.DataCol()->Add(item, key);
}

// A status-line text that is a name from the code ("ztBasis",
// "ztTextNothing7", "medAsOfDate") rather than words a closer reads. Blank
// is no name, and a statement line's own code ("L202", "B1101", "LD704")
// is the statement's, kept.
inline bool isCodeName(const QString& status) {
    const QString text = status.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char(' '))) return false;
    static const QRegularExpression lineCode(QStringLiteral("^(LD|[LBS])\\d+$"));
    if (lineCode.match(text).hasMatch()) return false;
    static const QRegularExpression camel(QStringLiteral("^[a-z]+[A-Z0-9]|[0-9]"));
    return camel.match(text).hasMatch();
}

class StatementTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ledra::resetLibraryGlobals();
        hub = makeHub();
        hub->setProgPath(folder.path());
        hub->setProgDir(folder.path() + QStringLiteral("/system"));
        hub->setMyAppTitle(QStringLiteral("Brindle Statement Tests"));
        QDir().mkpath(hub->ProgDir());
        ledra::Module1().Host = hub.get();
        installMasterPayees();
    }
    void TearDown() override {
        ledra::resetLibraryGlobals();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub.reset();
        screen::setSource({});
    }
    // The test's hub; a fixture may give one of its own kind.
    virtual std::unique_ptr<RecordingHub> makeHub() { return std::make_unique<RecordingHub>(); }

    void writeProgFile(const QString& name, const QByteArray& bytes) {
        files::writeAllAtomic(hub->ProgDir() + QLatin1Char('/') + name, bytes);
    }
    QByteArray readProgFile(const QString& name) { return files::readAll(hub->ProgDir() + QLatin1Char('/') + name); }
    // Puts an entry into the transaction data, as an opened file holds it,
    // in place of the entry of the same key.
    void store(const QString& form, const QString& control, const QString& index, const QString& value) {
        storeEntry(*hub, form, control, index, value);
    }
    // The value stored under an entry key ("frmHud1BztTextRight25"); "<none>" without one.
    QString stored(const QString& key) {
        const CollItem* item = hub->DataCol()->Find(key);
        return item ? item->as<DataItem>()->DataValue : QStringLiteral("<none>");
    }
    // The hub's settings of that section are gone (there may be none yet).
    void dropSettings(const QString& section) {
        try {
            PerUserSettings::instance().DeleteSection(hub->MyAppTitle(), section);
        } catch (const VbError&) {
            // Nothing stored yet.
        }
    }
    // A per-user setting of the hub's title: stored, and read ("<none>"
    // when missing).
    void saveSetting(const QString& section, const char* key, const char* value) {
        SaveSetting(hub->MyAppTitle(), section, QString::fromLatin1(key), QString::fromLatin1(value));
    }
    QString settingOf(const QString& section, const char* key) {
        return GetSetting(hub->MyAppTitle(), section, QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    // Puts a screen of this width in place.
    static void screenWidth(int pixels) {
        screen::setSource([pixels] { return screen::ScreenFacts{pixels, 768, 96.0, 96.0}; });
    }

    QTemporaryDir folder;
    std::unique_ptr<RecordingHub> hub;
    ModalRecorder modal;
};

}  // namespace brindle::test
