#pragma once
// The contracts edition started as a user starts it: the sample contract
// forms and their default files in a temporary program folder, the main
// window alone on screen, transactions in a folder of their own, and the
// user's ways about it (Select Form, typing into the real fields, the File
// menu, File > Open with the scripted Open dialog).
#include "FilesFixture.h"

#include "host/commands/CommandWindows.h"
#include "host/commands/FileLocks.h"
#include "host/commands/ProgramEnd.h"
#include "host/commands/TransactionFiles.h"
#include "host/forms/FormSwitch.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindows.h"
#include "host/shell/frmMain.h"
#include "host/texttools/TextToolsWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/EditGestures.h"
#include "support/FileBytes.h"
#include "support/TestEnv.h"
#include "support/WriteFault.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

namespace brindle::contractstest {

class ContractsProgram : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(install.isValid() && deals.isValid());
        const QString system = install.path() + QStringLiteral("/system");
        ASSERT_TRUE(QDir().mkpath(system));
        for (const char* file : {"informso.txt", "frmSampleContract.unt", "frmGroupA.unt", "frmSamplePF.unt",
                                 "frmGroupC.unt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file),
                                    system + u'/' + QLatin1String(file)))
                << file;
        for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file),
                                    system + u'/' + QLatin1String(file)))
                << file;
        ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/system/informs.txt"),
                                system + QStringLiteral("/informs.txt")));
        const QString plugin = test::buildOutDir() + QStringLiteral("/../tests/plugins/libTabsSampleForms.so");
        ASSERT_TRUE(QFile::copy(plugin, install.path() + QStringLiteral("/libTabsSampleForms.so")))
            << plugin.toStdString();
        installTransactionFiles();
        filestest::lockAsOneProgram();
        setEndProgramHandler([] {});
        SettlementEdition = false;
        Publics::EditionExtensions();
        formswitch::setMenuBuilder({});
        // The groups common to all files (none) and the untitled transaction,
        // as the start puts them in the settings folder.
        const QString groups = modSettings::SettingsFilePath(QStringLiteral("FormGrp.xml"));
        QDir().mkpath(QFileInfo(groups).path());
        test::writeBytes(groups, "\r\n");
        test::writeBytes(modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower()),
                         test::readBytes(test::buildOutDir() + QStringLiteral("/system/") +
                                         QuillonMod::UntitledTemplateName()));
        startProgram();
    }
    void TearDown() override {
        endProgram();
        // The windows made by name work with the program's hub again (a
        // hub of this fixture bound them to itself).
        printwindows::install(MyFormSubs());
        texttools::install(MyFormSubs());
        commandwindows::setModalShower({});
        txlocks::setLockEnvironment({});
        setEndProgramHandler({});
        SettlementEdition = true;
        Publics::EditionExtensions();
    }

    // A program run: its hub and its main window alone on screen.
    void startProgram() {
        hub = std::make_unique<FormSubs>();
        hub->setProgPath(install.path());
        hub->setProgDir(install.path() + QStringLiteral("/system"));
        hub->setShowFar(true);
        hub->CreateInForms();
        // The run starts on the untitled transaction.
        QString untitled = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
        bool cancel = false;
        hub->MyOpener(untitled, cancel);
        ASSERT_FALSE(cancel);
        hub->setOpenFile(hub->UntitledFileUC());
        hub->storeMainWindow([this]() -> QWidget* { return main = new frmMain(hub.get()); });
        formswitch::showMainWindowAlone(*hub);
    }
    // The run ends; its lock goes with it.
    void endProgram() {
        if (!hub) return;
        hub->CloseLockFile();
        for (const Collection::Entry& e : *hub->MyForms())
            if (const auto data = e.item.as<FormData>(); data && data->Form) delete data->Form.data();
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub.reset();
    }
    // A program started afresh opens the file with File > Open, from the
    // sample contract it starts on; answers the form the file shows.
    QWidget* reopen(const QString& file) {
        endProgram();
        startProgram();
        if (!selectForm(QStringLiteral("Sample Contract"))) return nullptr;
        return openWithMenu(file);
    }
    // File > Open of the file, with no message; answers the form it shows.
    QWidget* openWithMenu(const QString& file) {
        test::scriptedUi().clear();
        test::scriptedUi().queueOpenFile({true, file, 1});
        fileCommand("mnuFileOpen");
        EXPECT_EQ(boxesShown(), QStringList());
        EXPECT_FALSE(hub->FileChanged());
        return hub->pubActiveForm();
    }
    // The sample contract with the seller typed in, saved as the file.
    QWidget* sampleContractSavedAs(const QString& file, const QString& seller) {
        QWidget* form = selectForm(QStringLiteral("Sample Contract"));
        if (!form || form->objectName() != QLatin1String("frmSampleContract")) return nullptr;
        typeInto(form, "txtSeller", -1, seller);
        test::scriptedUi().queueSaveFile({true, file, 1});
        fileCommand("mnuFileSaveAs");
        return form;
    }
    // A clickable item of the main window's menus, by its caption.
    MenuEntry* itemCaptioned(const QString& caption) const {
        for (MenuEntry* e : MenuModel::of(main)->entries())
            if (e->Caption() == caption && e->isClickable()) return e;
        return nullptr;
    }
    QWidget* selectForm(const QString& caption) {
        MenuEntry* item = itemCaptioned(caption);
        if (!item) return nullptr;
        item->action()->trigger();
        return hub->pubActiveForm();
    }
    // A File menu command of the window with the menus (the form's own, or
    // the main window's), as the user opens the menu and clicks it.
    void fileCommand(const char* name) {
        MenuModel* menus = MenuModel::of(hub->pubActiveForm());
        if (!menus) menus = MenuModel::of(main);
        ASSERT_NE(menus, nullptr);
        ASSERT_NE(menus, nullptr);
        emit menus->entry(QStringLiteral("mnuFile"))->menu()->aboutToShow();
        MenuEntry* item = menus->entry(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->Enabled()) << name;
        item->action()->trigger();
    }
    // The user clicks into the box, selects what it holds and types over it.
    static void typeInto(QWidget* form, const char* field, int index, const QString& text) {
        QWidget* box = vbctl::findControl(form, QString::fromLatin1(field), index < 0 ? QString() : QString::number(index));
        ASSERT_NE(box, nullptr) << field;
        // The text-box controls take the keys in their inner box.
        if (QWidget* inner = box->findChild<QWidget*>(QStringLiteral("txtTextBox"))) box = inner;
        QApplication::setActiveWindow(form->window());
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar ch : text) {
            // A line break is the Enter key; keys beyond ASCII arrive as a
            // key event carrying the character.
            if (ch == u'\r')
                continue;
            else if (ch == u'\n')
                QTest::keyClick(box, Qt::Key_Return);
            else if (ch == u'\t')
                test::pressKey(box, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            else if (ch.unicode() < 0x80)
                QTest::keyClicks(box, QString(ch));
            else
                test::pressKey(box, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        }
    }
    static QString shown(QWidget* form, const char* field, int index) {
        return vbctl::valueText(
            vbctl::findControl(form, QString::fromLatin1(field), index < 0 ? QString() : QString::number(index)));
    }
    // The status line of the window that carries the menus.
    QString statusLine() const {
        QWidget* window = hub->fMainForm();
        QObject* bar = window ? window->findChild<QObject*>(QStringLiteral("sbStatusBar")) : nullptr;
        return bar ? bar->property("SimpleText").toString() : QStringLiteral("<no status line>");
    }
    static QStringList boxesShown() {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.title + ": " + c.prompt;
        return out;
    }

    QTemporaryDir install;
    QTemporaryDir deals;
    std::unique_ptr<FormSubs> hub;
    QPointer<frmMain> main;
};

}  // namespace brindle::contractstest
