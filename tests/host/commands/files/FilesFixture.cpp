/*
 * Builds the world the file-command tests run in and takes it down again. SetUp writes an untitled
 * template, registers two EntryForm windows with the hub and replaces the locking and
 * end-of-program hooks; TearDown deletes the forms and puts the global hooks back. The record
 * builders produce the bytes that openNamed and openUntitled later have the hub read, and
 * storedName looks up the result in the hub's data.
 */
#include "FilesFixture.h"

#include "host/commands/FileLocks.h"
#include "host/commands/ProgramEnd.h"
#include "host/commands/TransactionFiles.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/data/Records.h"
#include "platform/core/Codec.h"
#include "platform/core/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace filestest {

using namespace brindle;

EntryForm::EntryForm(const QString& name, FormSubs& hub) : m_hub(hub) {
    setObjectName(name);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
}

void EntryForm::Preprocess() { ++preprocessCalls; }

void EntryForm::type(const QString& text) {
    txtName->setText(text);
    m_changed = true;
    m_hub.setFileChanged(true);
}

// Refused closes are counted too. onClose runs before refuseClose is read, so a callback can still
// decide whether this close goes through.
void EntryForm::closeEvent(QCloseEvent* event) {
    ++closeCalls;
    if (onClose) onClose(this);
    // A window that refuses to go, as a form whose unloading is cancelled
    // does. (Not by throwing: an exception through Qt's event dispatch
    // skips the clean-up of Qt's own frames.)
    if (refuseClose) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QString version() { return QStringLiteral("2.01 FAR/BAR Corvane Software transaction data format."); }

// The separator also follows the last value: rec("frmWork", "txtName", "", "Ann") gives
// frmWork¤txtName¤¤Ann¤ and a line end, the empty index leaving two separators together.
QByteArray rec(const QString& type, const QString& name, const QString& index, const QString& value) {
    const QChar sep(0x00A4);
    return cp1252::encode(type + sep + name + sep + index + sep + value + sep) + "\r\n";
}

QByteArray templateRecords() {
    return rec("filedata", "Version", "", version()) + rec("filedata", "MoleFile", "", "False") +
           rec("filedata", "MRtf", "", "");
}

QByteArray transaction(const QString& name) {
    return templateRecords() + rec("formname", "Work", version(), "frmWork") + rec("frmWork", "txtName", "", name) +
           rec("filedata", "StartUpForm", "", "frmStart");
}

void FilesTest::SetUp() {
    UiTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    installTransactionFiles();
    SettlementEdition = true;
    lockAsOneProgram();
    // The handler captures this fixture, so TearDown must replace it before the fixture is
    // destroyed.
    setEndProgramHandler([this] { ++ends; });

    // The untitled template holds a default name.
    writeBytes(modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower()),
               templateRecords() + rec("formname", "Work", version(), "frmWork") +
                   rec("frmWork", "txtName", "", "Default Buyer"));

    hub.setStartUpForm(QStringLiteral("frmStart"));
    for (const char* name : {"frmWork", "frmStart"}) {
        auto* form = new EntryForm(QString::fromLatin1(name), hub);
        auto data = std::make_shared<FormData>();
        data->Name = form->objectName();
        data->Form = form;
        hub.MyForms()->Add(data, form->objectName());
        (QLatin1String(name) == QLatin1String("frmWork") ? work : start) = form;
    }
    hub.setPubActiveForm(work);
    hub.setFMainForm(work);
    work->show();
}

void FilesTest::TearDown() {
    QFile::setPermissions(path("Smith.hud"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The forms have no parent, so they are deleted here. A QPointer turns null when its form is
    // destroyed, so a form already gone makes this a harmless delete of null.
    delete work.data();
    delete start.data();
    // Deletions queued with deleteLater would otherwise wait for an event loop and could run
    // during a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SettlementEdition = true;
    txlocks::setLockEnvironment({});
    setEndProgramHandler({});
}

QStringList FilesTest::boxTitles() const {
    QStringList titles;
    for (const UiCall& c : boxes()) titles << c.title;
    return titles;
}

int FilesTest::dialogs(const QString& kind) const {
    int n = 0;
    for (const UiCall& c : test::scriptedUi().calls())
        if (c.kind == kind) ++n;
    return n;
}

// A failed ASSERT leaves only this helper, not the calling test. The hub calls get a copy of the
// path, so setOpenFile receives it as the caller gave it.
void FilesTest::openNamed(const QString& file) {
    QString name = file;
    ASSERT_TRUE(hub.CreateLockFile(name));
    bool cancel = false;
    hub.MyOpener(name, cancel);
    ASSERT_FALSE(cancel);
    hub.setOpenFile(file);
    hub.setPendingRecentFile(QString());
    work->setFormchanged(false);
}

void FilesTest::openUntitled() {
    QString name = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
    bool cancel = false;
    hub.MyOpener(name, cancel);
    ASSERT_FALSE(cancel);
    hub.setOpenFile(hub.UntitledFileUC());
    work->setFormchanged(false);
}

QString FilesTest::storedName() const {
    for (const Collection::Entry& e : *hub.DataCol()) {
        const auto item = e.item.as<DataItem>();
        if (item && item->DataType == QLatin1String("frmWork") && item->DataName == QLatin1String("txtName"))
            return item->DataValue;
    }
    return QStringLiteral("<none>");
}

}  // namespace filestest

#include "moc_FilesFixture.cpp"
