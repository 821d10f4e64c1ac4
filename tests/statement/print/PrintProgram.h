#pragma once
// The statement as the program prints it: a temporary installation with the
// statement library and the shipped statement files, a hub of the program's
// own kind, and the full HUD-1 (Hud1FullStatement.h) entered through the
// field-access layer.
#include "Hud1FullStatement.h"
#include "StatementTestSupport.h"

#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "platform/dispatch/TestFormsControl.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"

#include "platform/controls/VbControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <span>

namespace brindle::test {

class PrintProgram : public UiTest {
protected:
    static void SetUpTestSuite() {
        s_printTree = new QTemporaryDir();
        const QString system = s_printTree->path() + QStringLiteral("/system");
        QDir().mkpath(system);
        QFile::copy(shippedSystemDir() + QStringLiteral("/informs.hud.txt"), system + QStringLiteral("/informs.hud.txt"));
        installStatementFiles(system);
        copyPluginTo(ledraPluginFile(), s_printTree->path());
    }
    static void TearDownTestSuite() {
        delete s_printTree;
        s_printTree = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        ledra::resetLibraryGlobals();
        hub = std::make_unique<FormSubs>();
        hub->setProgPath(s_printTree->path());
        hub->setProgDir(s_printTree->path() + QStringLiteral("/system"));
        hub->setMyAppTitle(QStringLiteral("Brindle Statement Tests"));
        hub->CreateInForms();
        test::installMasterPayees();
    }
    void TearDown() override {
        for (QPointer<QWidget>& form : ledra::Module1().forms)
            if (form) form->hide();
        ledra::resetLibraryGlobals();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub.reset();
    }
    QWidget* select(const QString& name) {
        QVariant old = QVariant::fromValue(hub->pubActiveForm());
        QVariant next = name;
        hub->SelectForm(old, next);
        return hub->pubActiveForm();
    }
    // File > New's statement: the untitled defaults the program starts with,
    // frmHud1 on screen.
    QWidget* startUntitled() {
        const QString untitled = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
        QDir().mkpath(QFileInfo(untitled).path());
        QFile::remove(untitled);
        if (!QFile::copy(shippedSystemDir() + QLatin1Char('/') + QuillonMod::UntitledTemplateName(), untitled))
            return nullptr;
        bool cancel = false;
        QString file = untitled;
        hub->MyOpener(file, cancel);
        if (cancel) return nullptr;
        hub->setOpenFile(hub->UntitledFileUC());
        hub->setStartUpForm(QStringLiteral("frmHud1"));
        return select(QStringLiteral("frmHud1"));
    }
    // A transaction file opened as File > Open opens it, frmHud1 on screen.
    QWidget* openStatement(const QString& path) {
        bool cancel = false;
        QString file = path;
        hub->MyOpener(file, cancel);
        if (cancel) return nullptr;
        hub->setOpenFile(path);
        return select(QStringLiteral("frmHud1"));
    }
    // Enters values by field name and boxes without one into the open
    // statement, as the screens would keep them.
    void enterValues(std::span<const FullValue> fields, std::span<const FullControl> controls) {
        bool written = false;
        for (const FullValue& v : fields)
            ledra::SetFieldValue(QString::fromUtf8(v.field), QString::fromUtf8(v.value), written);
        for (const FullControl& c : controls) {
            const QString control = QString::fromLatin1(c.control);
            // The loan type is chosen on frmHud1 (on screen) by its option,
            // and kept with the transaction as the form's store keeps it.
            if (control == QLatin1String("optLoanType")) {
                vbctl::setValueText(vbctl::findControl(hub->pubActiveForm(), control, QString::fromLatin1(c.index)),
                                    QString::fromLatin1(c.value));
                storeEntry(*hub, QString::fromLatin1(c.form), control, QString::fromLatin1(c.index),
                           QString::fromLatin1(c.value));
            } else
                ledra::WriteHostEntry(QString::fromLatin1(c.form), QString(), control, QString::fromLatin1(c.index),
                                      QString::fromUtf8(c.value), written);
        }
    }
    // Enters the full HUD-1 into the open statement and refreshes its totals.
    void enterFullStatement() {
        enterValues(kFullFields, kFullControls);
        ledra::clsProrate::setProrateControlText(separatorText(kFullProrations));
        ledra::EnsureProrations().StringProrationsToCol();
        ledra::HudTotals().RefreshTotals();
    }
    // The full HUD-1 fixture, as the program saved it.
    static QString fullFixture() { return fixturesDir() + QStringLiteral("/statement/print/hud1-full.hud"); }

    static inline QTemporaryDir* s_printTree = nullptr;
    std::unique_ptr<FormSubs> hub;
    ModalRecorder modal;
};

}  // namespace brindle::test
