// Opening with the desktop: the opener's exit is awaited off the window's
// thread, and a failure is told in a box naming the file and what is
// missing. The opener here is a script on PATH that fails or succeeds.
#include "platform/core/FileUtil.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/ProgramsOnPath.h"
#include "support/TestEnv.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using test::scriptedUi;

class DesktopOpener : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scriptedUi().setUseDesktop(true);
    }
    void TearDown() override { scriptedUi().setUseDesktop(false); }

    QString file(const QString& name) {
        const QString path = QDir(docs.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }

    QTemporaryDir docs;
    test::ProgramsOnPath path;
};

TEST_F(DesktopOpener, AFailedOpenerIsToldInABoxNamingTheFileAndWhatIsMissing) {
    struct Case {
        const char* name;
        bool address;
        const char* missing;
    };
    const Case cases[] = {
        {"Smith Purchase.pdf", false, "No program is set to open PDF files."},
        {"QuillonFarBar.html", false, "No web browser is set to open HTML pages."},
        {"Smith Purchase.doc", false, "No word processor is set to open DOC files."},
        {"https://example.com/calculators.htm", true, "No web browser is set to open web pages."},
    };
    path.installRecorder(QStringLiteral("xdg-open"), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptedUi().clear();
        scriptedUi().setUseDesktop(true);
        const QString target = c.address ? QString::fromLatin1(c.name) : file(QString::fromLatin1(c.name));
        // Started: the answer comes later, without holding the window up;
        // meanwhile the pointer shows the program at work.
        EXPECT_TRUE(ui().openWithDesktop(target));
        EXPECT_TRUE(scriptedUi().boxes().isEmpty());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        desktop::waitForPending();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        const QList<UiCall> boxes = scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].prompt.startsWith(QString::fromLatin1(c.missing))) << boxes[0].prompt.toStdString();
        EXPECT_TRUE(boxes[0].prompt.contains(target)) << boxes[0].prompt.toStdString();
        EXPECT_EQ(boxes[0].style, int(vbExclamation));
        // The opener was given the file itself, whole, blanks and all.
        EXPECT_EQ(QString::fromUtf8(files::readAll(path.recordPath())), target + QLatin1Char('\n'));
    }
}

TEST_F(DesktopOpener, AnOpenerThatSucceedsShowsNothing) {
    path.installRecorder(QStringLiteral("xdg-open"), 0);
    const QString pdf = file(QStringLiteral("Smith.pdf"));
    EXPECT_TRUE(ui().openWithDesktop(pdf));
    desktop::waitForPending();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QString::fromUtf8(files::readAll(path.recordPath())), pdf + QLatin1Char('\n'));
}

TEST_F(DesktopOpener, WithoutAnOpenerTheBoxComesAtOnce) {
    const QString pdf = file(QStringLiteral("Smith.pdf"));
    EXPECT_FALSE(ui().openWithDesktop(pdf));
    const QList<UiCall> boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("No program is set to open PDF files.")));
    EXPECT_TRUE(boxes[0].prompt.contains(pdf));
}

}  // namespace
}  // namespace brindle
