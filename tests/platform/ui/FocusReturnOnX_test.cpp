// Under a real X server and twm, which hands the keyboard to nobody when a
// window goes and takes every window off the screen for a moment as it
// frames it: a box opened is shown once and takes the keyboard, a box closed
// stays closed and gives the keyboard back to the window under it at once
// (a key typed right after it is not lost). The X server, not the offscreen platform, decides where
// keys go, so the test starts one with twm and runs its cases in a second
// run of this program on that display.
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ModalStaysUp.h"
#include "platform/ui/XServer.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>


namespace brindle {
namespace {

bool onX() { return !qEnvironmentVariableIsEmpty("BRINDLE_TEST_DISPLAY"); }

quint32 idOf(const QWidget& w) { return static_cast<quint32>(w.winId()); }

// A window framed by twm: the manager has it.
bool framed(const QWidget& w) {
    return w.windowHandle() && w.windowHandle()->isExposed() && xserver::parentOf(idOf(w)) != xserver::rootWindow();
}

// How often a window was shown and hidden.
class Showings : public QObject {
public:
    explicit Showings(QWidget* w) { w->installEventFilter(this); }
    int shown = 0;
    int hidden = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shown;
        if (e->type() == QEvent::Hide) ++hidden;
        return false;
    }
};

TEST(FocusReturnUnderTwm, ABoxClosedGivesTheKeyboardBackAtOnceAndABoxOpenedTakesIt) {
    if (onX()) GTEST_SKIP() << "the run on the display has its own case";
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString twm = QStandardPaths::findExecutable(QStringLiteral("twm"));
    ASSERT_FALSE(xvfb.isEmpty() || twm.isEmpty()) << "Xvfb and twm are needed (scripts/install-deps installs them)";
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(20000)) number += server.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n')) << "Xvfb named no display: " << server.readAllStandardError().toStdString();
    const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    QProcess manager;
    // twm reads its fonts as a font set in a UTF-8 locale and ends when the
    // server has no such set (no X fonts installed); in the C locale it
    // takes the server's built-in font.
    QProcessEnvironment managerEnv = QProcessEnvironment::systemEnvironment();
    managerEnv.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    manager.setProcessEnvironment(managerEnv);
    manager.start(twm, {QStringLiteral("-display"), display, QStringLiteral("-f"),
                        test::fixturesDir() + QStringLiteral("/x/twmrc")});
    ASSERT_TRUE(manager.waitForStarted());

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRINDLE_TEST_DISPLAY"), display);
    // The case runs whole in the second run, whatever share of the cases
    // ctest gave this one.
    for (const char* name : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE", "GTEST_FILTER",
                             "GTEST_OUTPUT"})
        env.remove(QString::fromLatin1(name));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FocusReturnOnX.*")});
    const bool ended = run.waitForFinished(120000);
    const QString log = QString::fromLocal8Bit(run.readAll());
    manager.kill();
    manager.waitForFinished();
    server.terminate();
    server.waitForFinished();
    ASSERT_TRUE(ended) << log.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[  PASSED  ] 1 test"))) << log.toStdString();
}

// Run by the case above on its display.
TEST(FocusReturnOnX, EveryBoxGivesTheKeyboardBack) {
    if (!onX()) GTEST_SKIP() << "runs on the display the case above starts";
    ASSERT_TRUE(xserver::onX()) << "not on X: " << QGuiApplication::platformName().toStdString();
    // As the program has them.
    focusreturn::install();
    modalstaysup::install();
    QWidget form;
    form.setWindowTitle(QStringLiteral("Form"));
    auto* field = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(field);
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed(form); }, 20000)) << "twm never framed the form";
    form.activateWindow();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return xserver::keyboardWindow() == idOf(form); }, 10000))
        << "the form never had the keyboard";
    for (int round = 1; round <= 6; ++round) {
        QDialog box(&form);
        box.setWindowTitle(QStringLiteral("Box"));
        box.setWindowModality(Qt::ApplicationModal);
        (new QVBoxLayout(&box))->addWidget(new QLineEdit(&box));
        Showings showings(&box);
        box.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return framed(box) && xserver::keyboardWindow() == idOf(box); }, 10000))
            << "round " << round << ": the box opened never had the keyboard (it is with window 0x" << std::hex
            << xserver::keyboardWindow() << ")";
        const quint32 boxId = idOf(box);
        box.reject();
        // A key typed now goes where the server's focus is now.
        EXPECT_EQ(xserver::keyboardWindow(), idOf(form)) << "round " << round << ": as the box goes the keyboard is with window 0x"
                                                 << std::hex << xserver::keyboardWindow() << ", not the form";
        // And stays once twm has taken its frame away.
        QTest::qWaitFor([&] { return xserver::parentOf(boxId) == xserver::rootWindow() || xserver::parentOf(boxId) == 0; }, 5000);
        QApplication::processEvents();
        // Shown once: framed by twm is no minimising to undo, and the box
        // closed stays closed.
        EXPECT_EQ(showings.shown, 1) << "round " << round << ": the box was shown " << showings.shown << " times";
        EXPECT_FALSE(box.isVisible()) << "round " << round << ": the box closed is on the screen again";
        EXPECT_EQ(xserver::keyboardWindow(), idOf(form)) << "round " << round << ": once twm acted the keyboard is with window 0x"
                                                 << std::hex << xserver::keyboardWindow() << ", not the form";
        EXPECT_EQ(QApplication::focusWidget(), field) << "round " << round;
    }
}

}  // namespace
}  // namespace brindle
