#include "TxTestSupport.h"

#include "host/commands/FileLocks.h"
#include "host/commands/ProgramEnd.h"
#include "host/hub/Edition.h"
#include "platform/core/Codec.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>

namespace txtest {

std::atomic<bool> failRename{false};

TxForm::TxForm(const QString& name, const QString& tag, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    if (!tag.isEmpty()) setProperty("Tag", tag);
}

QLineEdit* TxForm::addLine(const QString& name, const QString& text) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setText(text);
    return box;
}

QPlainTextEdit* TxForm::addText(const QString& name, const QString& text) {
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(name);
    box->setPlainText(text);
    return box;
}

void TxForm::closeEvent(QCloseEvent* event) {
    ++closeCalls;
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

QByteArray rec(const QString& type, const QString& name, const QString& index, const QString& value) {
    const QChar sep(0x00A4);
    return brindle::cp1252::encode(type + sep + name + sep + index + sep + value + sep) + "\r\n";
}

QByteArray templateRecords(const QString& moleFile, const QString& mrtf) {
    return rec("filedata", "Version", "", version()) + rec("filedata", "MoleFile", "", moleFile) +
           rec("filedata", "MRtf", "", mrtf);
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void HubTest::SetUp() {
    UiTest::SetUp();
    brindle::SettlementEdition = true;
    failRename = false;
    brindle::txlocks::setLockEnvironment({});
    // Nothing in these tests may end the test program.
    brindle::setEndProgramHandler([] {});
    ASSERT_TRUE(dir.isValid());
}

void HubTest::TearDown() {
    brindle::SettlementEdition = true;
    failRename = false;
    brindle::txlocks::setLockEnvironment({});
    brindle::setEndProgramHandler({});
}

}  // namespace txtest

// The C library's rename(), failing on demand. Qt's atomic file replace
// ends with it, so a test can make exactly that step fail.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (txtest::failRename) {
        errno = EIO;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

#include "moc_TxTestSupport.cpp"
