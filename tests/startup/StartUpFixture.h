#pragma once
// A fresh start-up library for each test: its state as after loading, a
// settings title of the test's own, a fixed clock, the association store
// recording instead of writing, and the update dialog driven by the test
// (never shown modally).
#include "platform/core/VbError.h"
#include "platform/fileassoc/RecordingFileAssociations.h"
#include "platform/settings/PerUserSettings.h"
#include "startup/LibraryState.h"
#include "startup/clsStartUp.h"
#include "startup/dlgUpdate.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <functional>
#include <memory>

namespace brindle::test {

inline const QString kSep = QString(QChar(0xA4)) + QStringLiteral("Path=");

class StartUpTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        startup::resetLibraryState();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        app = QStringLiteral("StartUp %1 %2").arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()));
        now = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        startup::setClock([this] { return now; });
        startup::setAssociations(&assoc);
        startup::setDialogRunner([this](startup::dlgUpdate& d) {
            ++dialogShown;
            d.show();   // not modal: the offscreen window only activates it
            if (dialogAction) dialogAction(d);
            d.hide();
        });
        startup::setFetchTimeoutMs(0);
        folderBefore = QDir::currentPath();
    }
    void TearDown() override {
        QDir::setCurrent(folderBefore);
        startup::setClock({});
        startup::setAssociations(nullptr);
        startup::setDialogRunner({});
        startup::setFetchTimeoutMs(0);
        startup::resetLibraryState();
    }

    QString get(const QString& section, const QString& key, const QString& def = QStringLiteral("<missing>")) const {
        return GetSetting(app, section, key, def);
    }
    void put(const QString& section, const QString& key, const QString& value) const { SaveSetting(app, section, key, value); }
    QString updateOption(const QString& key) const { return get(QStringLiteral("Update Options"), key); }
    void setUpdateOption(const QString& key, const QString& value) const {
        put(QStringLiteral("Update Options"), key, value);
    }

    // An object filled as the program fills it.
    std::unique_ptr<startup::clsStartUp> makeStartUp() const {
        auto s = std::make_unique<startup::clsStartUp>();
        s->setAppTitle(app);
        s->setAppExeName(QStringLiteral("CorvaneBrindle"));
        s->setUpdatesPageURL(QStringLiteral("https://brindle.example/updates.htm"));
        s->setCurrentVersionFileUrlPath(QStringLiteral("http://127.0.0.1:9/vovurev/"));
        s->setCurrentVersionFileName(QStringLiteral("BrindleCurVer.html"));
        return s;
    }

    // The folder the library reports as its own (built into this test program).
    static QString libraryFolder() { return QCoreApplication::applicationDirPath(); }

    static void pressCheckNow(startup::dlgUpdate& d) { d.OKButton()->click(); }
    static void pressClose(startup::dlgUpdate& d) { d.CancelButton()->click(); }

    QString app;
    QDateTime now;
    RecordingFileAssociations assoc;
    int dialogShown = 0;
    std::function<void(startup::dlgUpdate&)> dialogAction;
    QString folderBefore;
};

}  // namespace brindle::test
