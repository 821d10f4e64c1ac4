/*
 * Builds the form and names dialog that the developer tool tests act on, and puts the shared hub
 * and the edition flag into a known state around each test. The fakes write to one static log,
 * which SetUp empties, so a test that loops over cases must empty it again itself.
 */
#include "DevToolsFixtures.h"

#include "host/hub/Edition.h"
#include "host/commands/CommandWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace brindle::test {

QStringList& devLog() {
    static QStringList log;
    return log;
}

DataForm::DataForm(const QString& name) {
    setObjectName(name);
    txtField = addText(QStringLiteral("txtField"));
}

// The window is made active before the field asks for focus, and the events are run last so that
// the focus change has happened on return.
void DataForm::focusField() {
    show();
    QApplication::setActiveWindow(this);
    txtField->setFocus();
    QApplication::processEvents();
}

QLineEdit* DataForm::addText(const QString& name, const QString& text) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    return e;
}

QCheckBox* DataForm::addCheck(const QString& name, bool ticked) {
    auto* c = new QCheckBox(this);
    c->setObjectName(name);
    c->setChecked(ticked);
    return c;
}

FakeNamesDialog::FakeNamesDialog(QString accepted) : m_accepted(std::move(accepted)) {
    setObjectName(QStringLiteral("dlgNames"));
    txtPerson1 = new QLineEdit(this);
    txtPerson1->setObjectName(QStringLiteral("txtPerson1"));
    txtPerson2 = new QLineEdit(this);
    txtPerson2->setObjectName(QStringLiteral("txtPerson2"));
    txtFullName = new QLineEdit(this);
    txtFullName->setObjectName(QStringLiteral("txtFullName"));
}

// Logs before it writes, so the entry holds the texts the caller put into the boxes and not the
// accepted name.
void FakeNamesDialog::Show(int Modal) {
    devLog() << QStringLiteral("dlgNames.Show(%1) %2: %3 / %4 / %5")
                    .arg(Modal)
                    .arg(m_nameType, txtPerson1->text(), txtPerson2->text(), txtFullName->text());
    if (auto* full = qobject_cast<QLineEdit*>(m_full.data())) full->setText(m_accepted);
}

void DevToolsTest::SetUp() {
    UiTest::SetUp();
    devLog().clear();
    oldEdition = SettlementEdition;
    SettlementEdition = false;
    hub.setIsExe(false);
    hub.setMyBackDoor(false);
    hub.setPubActiveForm(nullptr);
    hub.setXOLines(nullptr);
    progDir = testHome() + "/prog dir " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(progDir);
    hub.setProgDir(progDir);
}

void DevToolsTest::TearDown() {
    // Makers may capture a test's locals by reference, so none may stay registered after it.
    for (const char* name : {"frmPrintFarRes", "frmLotwright", "dlgNames"})
        commandwindows::setWindowMaker(QString::fromLatin1(name), {});
    hub.setIsExe(true);
    hub.setMyBackDoor(false);
    hub.setPubActiveForm(nullptr);
    SettlementEdition = oldEdition;
    // No event loop runs between tests, so objects waiting on deleteLater are destroyed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList DevToolsTest::progFiles() const { return QDir(progDir).entryList(QDir::Files, QDir::Name); }

void DevToolsTest::writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty; check progFiles as well where the difference
// matters.
QByteArray DevToolsTest::readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace brindle::test

#include "moc_DevToolsFixtures.cpp"
