#pragma once
// A hub with a fake statement library, fake transaction-file services and
// a recorded menu builder, for the form-switch tests. Every member the
// switch reaches on a form or on the library is written to one log, in
// order, as "<object>.<member>".
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "host/hub/TransactionFileServices.h"
#include "host/forms/FormSwitch.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace brindle::test {

QStringList& switchLog();

// A data-entry form with every member the switch calls, one data field
// (txtBuyer) and a close handler that notes whether the hub had marked the
// close as its own.
class FullForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool PicFillForm READ PicFillForm)

public:
    FullForm(const QString& name, FormSubs* hub);
    Q_INVOKABLE void InitializeFormApp() { note("InitializeFormApp"); }
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void UpdateFileMenu(const QString& path) { note("UpdateFileMenu(" + path + ")"); }
    Q_INVOKABLE void GetRecentFiles() { note("GetRecentFiles"); }
    Q_INVOKABLE void Form_Activate() {
        note("Form_Activate");
        activated = true;
    }
    bool Formchanged() const { return changed; }
    void setFormchanged(bool v) { changed = v; }
    bool FormActivated() const { return activated; }
    void setFormActivated(bool v) { activated = v; }
    bool PicFillForm() const { return picFill; }

    bool changed = false;
    bool activated = false;
    bool picFill = false;
    // Preprocess fills the form from the transaction data, as real forms do.
    bool loadsFromCol = false;
    QLineEdit* txtBuyer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void note(const QString& member) { switchLog() << objectName() + "." + member; }
    QPointer<FormSubs> m_hub;
};

// Only the required members: Preprocess and Formchanged.
class BareForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)

public:
    explicit BareForm(const QString& name) { setObjectName(name); }
    Q_INVOKABLE void Preprocess() { switchLog() << objectName() + ".Preprocess"; }
    bool Formchanged() const { return false; }
    void setFormchanged(bool) {}
};

// A form without Preprocess.
class NoPreprocessForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)

public:
    explicit NoPreprocessForm(const QString& name) { setObjectName(name); }
    bool Formchanged() const { return false; }
    void setFormchanged(bool) {}
};

// The statement library's entry object: the six pages, "frmPlain" (every
// member), "frmBare" (required members only), "frmNoPre" (no Preprocess),
// "frmBroken" (Preprocess fails), each made on request (making "frmBare"
// marks the transaction changed); the destroy members drop the page.
class FakeStatementLibrary : public QObject {
    Q_OBJECT

public:
    explicit FakeStatementLibrary(FormSubs* hub) : m_hub(hub) {}
    ~FakeStatementLibrary() override;
    Q_INVOKABLE QWidget* frmHud1Object() { return page("frmHud1"); }
    Q_INVOKABLE QWidget* frmHud1BObject() { return page("frmHud1B"); }
    Q_INVOKABLE QWidget* frmHud1P2Object() { return page("frmHud1P2"); }
    Q_INVOKABLE QWidget* frmHud1P2BObject() { return page("frmHud1P2B"); }
    Q_INVOKABLE QWidget* frmHud1P2CObject() { return page("frmHud1P2C"); }
    Q_INVOKABLE QWidget* frmHud1P2DObject() { return page("frmHud1P2D"); }
    Q_INVOKABLE QWidget* frmPlainObject() { return page("frmPlain"); }
    Q_INVOKABLE QWidget* frmStartObject() { return page("frmStart"); }
    Q_INVOKABLE QWidget* frmBareObject() { return page("frmBare"); }
    Q_INVOKABLE QWidget* frmNoPreObject() { return page("frmNoPre"); }
    Q_INVOKABLE QWidget* frmBrokenObject() { return page("frmBroken"); }
    Q_INVOKABLE void DestroyHud1() { destroy("frmHud1"); }
    Q_INVOKABLE void DestroyHud1B() { destroy("frmHud1B"); }
    Q_INVOKABLE void DestroyHud1P2() { destroy("frmHud1P2"); }
    Q_INVOKABLE void DestroyHud1P2B() { destroy("frmHud1P2B"); }
    Q_INVOKABLE void DestroyHud1P2C() { destroy("frmHud1P2C"); }
    Q_INVOKABLE void DestroyHud1P2D() { destroy("frmHud1P2D"); }

    // The window the library holds for a form now (nullptr when none).
    QWidget* held(const QString& name) const { return m_forms.value(name).data(); }

private:
    QWidget* page(const QString& name);
    void destroy(const QString& name);
    FormSubs* m_hub;
    QMap<QString, QPointer<QWidget>> m_forms;
};

// Transaction-file services that record what the switch asks of them.
class FakeFileServices : public TransactionFileServices {
public:
    QStringList calls;
    // The save fails (it has told the user): nothing written, still changed.
    bool saveFails = false;
    QString UntitledFileUC() override { return QStringLiteral("UNTITLED.") + DataExtensionUC; }
    QString OpenFileName(FormSubs& hub) override { return hub.OpenFile(); }
    QString DataFileExtension() override { return TransactionExtension; }
    bool HasProperExtension(const QString&, QString&) override { return true; }
    bool UsingUnitledFile(const FormSubs& hub) override { return hub.OpenFile().toUpper() == UntitledFileUC(); }
    void SetFormCaption(FormSubs&, QWidget* MyForm) override { calls << "SetFormCaption(" + name(MyForm) + ")"; }
    void MySaveFromCol(FormSubs& hub, QWidget* MyForm, bool& Result) override;
    void MyOpener(FormSubs&, QString&, bool&, QString*) override {}
    bool CreateLockFile(FormSubs&, QString&) override { return true; }
    bool CreateLockFileToSave(FormSubs&, QString&) override { return true; }
    void CloseLockFile(FormSubs&) override {}
    void EndAll(FormSubs&) override { calls << "EndAll"; }

    static QString name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("nothing"); }
};

// A hub whose inventory names the forms of the fake library "HUD", whose
// library object is in place, with the fake services and a recorded menu
// builder. The edition is chosen per test; the settlement edition is put
// back afterwards.
class SwitchTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void useEdition(bool settlement);

    // Runs SelectForm as the program's C++ callers do.
    void select(QWidget*& oldForm, const QString& newForm) { hub->SelectForm(oldForm, newForm); }
    // Lets pending deletions of unloaded windows happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The log entries that begin with the prefix, in order.
    static QStringList logOf(const QString& prefix);
    // The message boxes shown since the test began, as "title|text".
    static QStringList boxes();
    bool stored(const QString& formName, const QString& field) const;

    std::unique_ptr<FormSubs> hub;
    std::unique_ptr<FakeFileServices> files;
    FakeStatementLibrary* library = nullptr;
    QStringList menus;
};

}  // namespace brindle::test
