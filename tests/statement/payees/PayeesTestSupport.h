#pragma once
// What the payee tests share: the statement's real field registry with
// every field stored empty, a settings folder of the test's own for
// "MasterPayees.sys", a statement form on screen that can be marked
// changed, and the totals object with its payee lists.
#include "calc/CalcTestSupport.h"

#include "host/hub/Folders.h"
#include "statement/calc/clsPayees.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace brindle::test {

// A statement form as the payee code sees it: activated, marked changed by
// the host, and keeping the text a box had before an edit.
class PayeeTestForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(QString MyOldVal READ MyOldVal WRITE setMyOldVal)

public:
    PayeeTestForm() { setObjectName(QStringLiteral("frmPayeeTest")); }
    bool FormActivated() const { return true; }
    void setFormActivated(bool) {}
    bool Formchanged() const { return m_changed; }
    void setFormchanged(bool v) { m_changed = v; }
    QString MyOldVal() const { return m_oldVal; }
    void setMyOldVal(const QString& v) { m_oldVal = v; }

private:
    bool m_changed = false;
    QString m_oldVal;
};

class PayeesTest : public StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        // The registry is shared by the suite: no payee link of an earlier
        // test stays on its records.
        for (const Collection::Entry& e : *s_registry) e.item.as<ledra::clsField>()->PayeeID.clear();
        ASSERT_TRUE(data.isValid());
        modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, data.path());
        form = std::make_unique<PayeeTestForm>();
        hub->setPubActiveForm(form.get());
        hub->setFileChanged(false);
        ledra::EnsureHudTotals();
        scriptedUi().clear();
    }
    void TearDown() override {
        hub->setPubActiveForm(nullptr);
        form.reset();
        modSystemFolders::ClearSpecialFolderOverrides();
        StatementFieldsTest::TearDown();
    }
    ledra::clsPayees& file() { return *ledra::HudTotals().FilePayees(); }
    ledra::clsPayees& master() { return *ledra::HudTotals().MasterPayees(); }
    QString masterPath() { return modSettings::SettingsFolder() + QStringLiteral("/MasterPayees.sys"); }
    QByteArray masterBytes() {
        QFile f(masterPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void writeMaster(const QByteArray& bytes) { files::writeAllAtomic(masterPath(), bytes); }
    // The statement's totals dropped, as a new transaction drops them, and
    // the payees loaded again from what the statement and the master file hold.
    void reload() {
        ledra::Module1().HudTotals.reset();
        ledra::LoadPayeeLists(ledra::EnsureHudTotals());
    }
    ledra::PayeePtr add(ledra::clsPayees& list, const char* name, const char* letter = "F") {
        QString key;
        return list.Add(QString::fromUtf8(name), QString(), QString::fromLatin1(letter), key);
    }
    QString payeeOf(const char* field) { return file().PayeeName(QString::fromLatin1(field)); }
    QString keyOf(const char* field) { return ledra::FieldRecord(QString::fromLatin1(field))->PayeeID; }
    bool statementMarked() const { return hub->FileChanged() && form->Formchanged(); }

    QTemporaryDir data;
    std::unique_ptr<PayeeTestForm> form;
};

}  // namespace brindle::test
