#pragma once
// A hub of its own with two registered data-entry forms (the form at work
// and the run's start-up form), the untitled template in the settings
// folder, transaction files in a private folder, locks as one program on
// one computer, and a recorder in place of the end of the program.
#include "support/FileBytes.h"
#include "host/hub/FormSubs.h"
#include "support/OneProgramLocks.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

namespace filestest {

// A data-entry form with the members the hub calls by name, one field
// txtName (its typed text stands for the entries on screen) and a
// validation handler that refuses on demand.
class EntryForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(QString Tag READ Tag)

public:
    EntryForm(const QString& name, brindle::FormSubs& hub);

    bool Formchanged() const { return m_changed; }
    void setFormchanged(bool v) { m_changed = v; }
    bool FormActivated() const { return true; }
    void setFormActivated(bool) {}
    QString Tag() const { return objectName().mid(3); }

    // The switch has the form fill itself from the transaction data.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void UpdateFileMenu(const QString& path) { recentFiles << path; }
    Q_INVOKABLE void txtName_Validate(bool& Cancel) { Cancel = refuseField; }

    // The user types into txtName: the form and the file are changed.
    void type(const QString& text);

    QLineEdit* txtName = nullptr;
    QStringList recentFiles;
    bool refuseField = false;
    int preprocessCalls = 0;
    int closeCalls = 0;
    bool refuseClose = false;
    // Run inside the close, as a window's own query-unload would.
    std::function<void(EntryForm*)> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    brindle::FormSubs& m_hub;
    bool m_changed = false;
};

using brindle::test::lockAsOneProgram;

QString version();
// One record of a transaction file.
QByteArray rec(const QString& type, const QString& name, const QString& index, const QString& value);
// The records of the untitled template: version and addendum records.
QByteArray templateRecords();
// A whole transaction: the template records, frmWork's header and txtName,
// and the start-form record.
QByteArray transaction(const QString& name);
using brindle::test::readBytes;
using brindle::test::writeBytes;

class FilesTest : public brindle::test::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QString lockOf(const QString& file) const { return file + QStringLiteral(".ztlock"); }
    QList<brindle::UiCall> boxes() const { return brindle::test::scriptedUi().boxes(); }
    QStringList boxTitles() const;
    int dialogs(const QString& kind) const;

    // Opens a saved transaction as the start does (lock, read, name).
    void openNamed(const QString& file);
    // The untitled transaction, as after New.
    void openUntitled();
    // The value DataCol holds for frmWork's txtName; "<none>" without one.
    QString storedName() const;

    QTemporaryDir dir;
    brindle::FormSubs hub;
    QPointer<EntryForm> work;
    QPointer<EntryForm> start;
    int ends = 0;
};

}  // namespace filestest
