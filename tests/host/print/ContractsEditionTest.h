#pragma once
// The contracts edition started for a test on a program folder of its own:
// the edition switched on for the test and back after it, and a hub on the
// folder with the user's logo the page headers draw, its main window made
// when it is first shown.
#include "host/commands/CommandWindows.h"
#include "host/forms/FormSwitch.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/shell/frmMain.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace brindle::test {

class ContractsEditionTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(install.isValid());
        ASSERT_TRUE(QDir().mkpath(systemDir()));
        SettlementEdition = false;
        Publics::EditionExtensions();
        formswitch::setMenuBuilder({});
        // The title of the process's message boxes follows the package a
        // test switches to; the next test starts a program of its own.
        title = applicationTitle();
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        delete main.data();
        hub.reset();
        SettlementEdition = true;
        Publics::EditionExtensions();
        setApplicationTitle(title);
    }

    // The installation's data folder, where the forms' files go.
    QString systemDir() const { return install.path() + QStringLiteral("/system"); }

    // A hub on the installation; `settings` sets on it what the start
    // routine would before the forms are made.
    void startHub(const std::function<void(FormSubs&)>& settings) {
        hub = std::make_unique<FormSubs>();
        hub->setProgPath(install.path());
        hub->setProgDir(systemDir());
        settings(*hub);
        QImage logo(96, 36, QImage::Format_RGB32);
        logo.fill(Qt::darkGray);
        ASSERT_TRUE(logo.save(systemDir() + QStringLiteral("/userlogo.bmp"), "BMP"));
        hub->CreateInForms();
        hub->storeMainWindow([this]() -> QWidget* { return main = new frmMain(hub.get()); });
    }

    QTemporaryDir install;
    std::unique_ptr<FormSubs> hub;
    QPointer<frmMain> main;
    QString title;
};

}  // namespace brindle::test
