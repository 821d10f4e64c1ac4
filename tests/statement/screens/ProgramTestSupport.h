#pragma once
// The statement as the program runs it, for the tests that go the user's
// way: a temporary installation with the statement library, the shipped
// inventory and statement files, the program's hub and the forms it shows.
#include "StatementTestSupport.h"
#include "shell/TemplateTestSupport.h"
#include "support/TabClick.h"

#include "controls/ZtTextControlBase.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/Toolbar.h"
#include "platform/dispatch/TestFormsControl.h"
#include "platform/menu/MenuModel.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/shell/StatementForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace brindle::ledra {

// The program's path: a temporary installation with the statement library,
// the shipped inventory and statement files.
class StatementInProgram : public test::UiTest {
protected:
    static void SetUpTestSuite() {
        s_tree = new QTemporaryDir();
        const QString system = s_tree->path() + QStringLiteral("/system");
        QDir().mkpath(system);
        QFile::copy(test::shippedSystemDir() + QStringLiteral("/informs.hud.txt"), system + QStringLiteral("/informs.hud.txt"));
        test::installStatementFiles(system);
        test::copyPluginTo(test::ledraPluginFile(), s_tree->path());
    }
    static void TearDownTestSuite() { delete s_tree; }
    void SetUp() override {
        UiTest::SetUp();
        resetLibraryGlobals();
        hub = std::make_unique<FormSubs>();
        hub->setProgPath(s_tree->path());
        hub->setProgDir(s_tree->path() + QStringLiteral("/system"));
        hub->setMyAppTitle(QStringLiteral("Brindle Statement Tests"));
        hub->CreateInForms();
        test::installMasterPayees();
    }
    void TearDown() override {
        for (QPointer<QWidget>& form : Module1().forms)
            if (form) form->hide();
        resetLibraryGlobals();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub.reset();
    }
    QWidget* select(const QString& name) {
        QVariant old = QVariant::fromValue(hub->pubActiveForm());
        QVariant next = name;
        hub->SelectForm(old, next);
        return hub->pubActiveForm();
    }
    StatementForm* active() const { return qobject_cast<StatementForm*>(hub->pubActiveForm()); }
    // The untitled transaction as the program starts it: the template the
    // start puts in the settings folder, read into the transaction data,
    // and frmHud1 as the run's start-up form.
    void startUntitled() {
        QString untitled = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
        QDir().mkpath(QFileInfo(untitled).path());
        QFile::remove(untitled);
        ASSERT_TRUE(
            QFile::copy(test::shippedSystemDir() + QLatin1Char('/') + QuillonMod::UntitledTemplateName(), untitled));
        bool cancel = false;
        hub->MyOpener(untitled, cancel);
        ASSERT_FALSE(cancel);
        hub->setOpenFile(hub->UntitledFileUC());
        hub->setStartUpForm(QStringLiteral("frmHud1"));
    }
    // The user clicks a tab of the active form, which is on screen.
    StatementForm* clickTab(int tab) {
        StatementForm* f = active();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        TabStrip* strip = f->tabStrip();
        test::clickTabOf(strip, tab - 1);
        return active();
    }
    static QList<int> shownPictures(StatementForm* f) {
        QList<int> out;
        for (int n : f->pictures())
            if (f->picOptions(n)->isVisibleTo(f)) out << n;
        return out;
    }
    // The hub's settings of that section are gone (there may be none yet).
    void dropSettings(const QString& section) {
        try {
            PerUserSettings::instance().DeleteSection(hub->MyAppTitle(), section);
        } catch (const VbError&) {
            // Nothing stored yet.
        }
    }
    int headers() const {
        int n = 0;
        for (const Collection::Entry& e : *hub->DataCol())
            if (const auto* d = e.item.peek<DataItem>(); d && d->DataType == QLatin1String("formname")) ++n;
        return n;
    }

    static inline QTemporaryDir* s_tree = nullptr;
    std::unique_ptr<FormSubs> hub;
    test::ModalRecorder modal;
};

// The statement's own commands and typing, as the user meets them on the
// forms the program shows.
class StatementUse : public StatementInProgram {
protected:
    // frmHud1 on screen and activated, on the tab of lines 100 and 400.
    StatementForm* onLines100() {
        StatementForm* hud1 = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
        if (!hud1) return nullptr;
        QApplication::setActiveWindow(hud1);
        QApplication::processEvents();
        clickTab(2);
        return active();
    }
    static ZtTextControlBase* fieldBox(const char* name) {
        QWidget* form = nullptr;
        return qobject_cast<ZtTextControlBase*>(FieldControl(QString::fromLatin1(name), form));
    }
    static void focus(QWidget* box) {
        box->setFocus();
        QApplication::processEvents();
    }
    // The statement form of the field on screen, the focus in the field's box.
    ZtTextControlBase* focusField(const char* name) {
        auto* f = qobject_cast<StatementForm*>(select(FieldRecord(QString::fromLatin1(name))->Form));
        if (!f) return nullptr;
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        ZtTextControlBase* box = fieldBox(name);
        if (!box) return nullptr;
        QWidget* picture = box->parentWidget();
        if (!picture->isVisible()) {
            TabStrip* strip = f->tabStrip();
            test::clickTabOf(strip, picture->property("Index").toInt());
        }
        focus(box);
        return box;
    }
    // The user types into the box, over what it holds, and leaves it with Tab.
    static void typeInto(ZtTextControlBase* box, const QString& keys) {
        focus(box);
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        QTest::keyClicks(box->txtTextBox(), keys);
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The statement saved as `path` from the tool bar, a new one started,
    // and the file opened again from the tool bar.
    void saveNewAndReopen(const QString& path) {
        test::scriptedUi().queueSaveFile({true, path, 1});
        active()->toolbar()->button(QStringLiteral("Save"))->action()->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(QFile::exists(path)) << test::shownBoxes();
        newThenOpen(path);
        ASSERT_EQ(hub->OpenFile(), path);
    }
    // A new statement from the tool bar, then the file opened from it with
    // the scripted Open dialog (the boxes shown before are forgotten).
    void newThenOpen(const QString& path) {
        active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
        QApplication::processEvents();
        test::scriptedUi().clear();
        test::scriptedUi().queueOpenFile({true, path, 1});
        active()->toolbar()->button(QStringLiteral("Open"))->action()->trigger();
        QApplication::processEvents();
    }
    static void trigger(MenuEntry* entry) {
        ASSERT_NE(entry, nullptr);
        entry->action()->trigger();
        QApplication::processEvents();
    }
};

}  // namespace brindle::ledra
