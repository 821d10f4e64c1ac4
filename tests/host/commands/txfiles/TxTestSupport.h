#pragma once
// Shared pieces of the transaction-file tests: a data-entry form with the
// members the hub reads by name, record bytes, and a hub fixture in a
// private folder.
#include "support/FileBytes.h"
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>

namespace txtest {

// While set, rename() fails with EIO (the atomic replace's last step).
extern std::atomic<bool> failRename;

// A data-entry form: Formchanged and FileChanged as the hub calls them;
// optionally a close that fails.
class TxForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
public:
    explicit TxForm(const QString& name, const QString& tag = {}, QWidget* parent = nullptr);

    bool Formchanged() const { return m_formChanged; }
    void setFormchanged(bool value) { m_formChanged = value; }
    Q_INVOKABLE void FileChanged() { ++fileChangedCalls; }

    QLineEdit* addLine(const QString& name, const QString& text = {});
    QPlainTextEdit* addText(const QString& name, const QString& text = {});

    int fileChangedCalls = 0;
    int closeCalls = 0;
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_formChanged = false;
};

// The version text of transaction files.
QString version();
// One record as the file holds it: the four fields each ended by "¤", CR LF.
QByteArray rec(const QString& type, const QString& name, const QString& index, const QString& value);
// The three records every transaction begins with (the untitled template).
QByteArray templateRecords(const QString& moleFile = QStringLiteral("False"), const QString& mrtf = {});

using brindle::test::readBytes;
using brindle::test::writeBytes;
// The names in a folder, sorted (hidden ones included).
QStringList folderEntries(const QString& folder);

// A hub of its own and a private folder for every test; the settlement
// edition unless a test says otherwise.
class HubTest : public brindle::test::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    // Boxes shown so far.
    QList<brindle::UiCall> boxes() const { return brindle::test::scriptedUi().boxes(); }

    QTemporaryDir dir;
    brindle::FormSubs hub;
};

}  // namespace txtest
