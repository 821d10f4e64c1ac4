// The association as freedesktop files in the test's private data and
// config folders: what is written, what survives, what the desktop is told.
#include "platform/core/FileUtil.h"
#include "platform/fileassoc/FreedesktopAssociations.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace brindle;

namespace {

// Registers and removes the .hud type through FreedesktopAssociations and checks the files this
// leaves behind. CreateAssociation() writes a MIME package and a desktop entry under the data
// folder and names that entry as the default handler in mimeapps.list under the config folder;
// DeleteAssociation() takes these back. The store's refresh commands are captured in a list
// instead of run, so the last test starts the real database tool itself. The fixture clears the
// files' places before each test, because a store writes to the same folders every time.
QString readFile(const QString& path) { return QString::fromUtf8(files::readAll(path)); }

void writeFile(const QString& path, const QString& text) {
    // SetUp() removes whole folder trees, so a test that plants a file before the store has
    // written anything must create the folders first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    files::writeAllAtomic(path, text.toUtf8());
}

FileAssociationRecord hudRecord(const QString& program, const QString& iconFolder) {
    FileAssociationRecord r;
    r.Verbs << "Open";
    // The command carries the Windows placeholder "%1"; the desktop entry written from it is
    // expected to end in %f instead.
    r.Commands << desktopExecArgument(program) + " \"%1\"";
    r.ExtensionKey = ".hud";
    r.ClassKey = "hud";
    r.Description = "CorvaneBrindle";
    r.ContentType = "text/plain";
    r.IconPath = iconFolder + "/ZT32_16.ico";
    return r;
}

class FreedesktopTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The user's folders are the test process's private XDG folders.
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // These two checks must come before the removals: a failed ASSERT leaves SetUp() at once,
        // so nothing outside the test home is deleted.
        ASSERT_TRUE(data.startsWith(test::testHome()));
        ASSERT_TRUE(config.startsWith(test::testHome()));
        QDir(data + "/mime").removeRecursively();
        QDir(data + "/applications").removeRecursively();
        QFile::remove(config + "/mimeapps.list");
    }
    FreedesktopAssociations store() {
        // With the first two arguments left empty, the files land under data and config. The
        // callback keeps a pointer to the fixture, so a store must not outlive its test.
        return FreedesktopAssociations({}, {}, [this](const QString& tool, const QStringList& args) {
            refreshed << tool + " " + args.join(' ');
        });
    }
    QString data, config;
    QStringList refreshed;
};

TEST(DesktopEntryQuoting, ExecArgumentsAreQuotedAndEscaped) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Each argument is wrapped in quotes, with a backslash before a quote, backtick, dollar or
    // backslash. A percent sign is doubled instead, because a single one starts a field code such
    // as %f.
    const Case cases[] = {
        {"/opt/brindle/CorvaneBrindle", "\"/opt/brindle/CorvaneBrindle\""},
        {"/opt/My Apps/Co$t/CorvaneBrindle", "\"/opt/My Apps/Co\\$t/CorvaneBrindle\""},
        {"/a\"b`c\\d", "\"/a\\\"b\\`c\\\\d\""},
        {"/100%/x", "\"/100%%/x\""},
    };
    for (const Case& c : cases) EXPECT_EQ(desktopExecArgument(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // A leading blank becomes \s, since a reader would drop it, and the line break becomes \n to
    // keep the value on one line.
    EXPECT_EQ(desktopStringValue(" a\\b\nc"), "\\sa\\\\b\\nc");
}

TEST_F(FreedesktopTest, RegisterWritesTypeHandlerAndDefaultKeepingOtherApplications) {
    const QString otherPackage = data + "/mime/packages/other-hud.xml";
    writeFile(otherPackage, "<mime-info/>\n");
    // The planted list already names stale.desktop for our type. That line has to be replaced
    // where it stands, not joined by a second one, and the neighbouring sections must come through
    // unchanged.
    writeFile(config + "/mimeapps.list",
              "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
              "text/x-other=other.desktop;\napplication/x-corvane-hud=stale.desktop;\n\n[Removed Associations]\n"
              "text/x-foo=foo.desktop;\n");
    QTemporaryDir icons;
    FreedesktopAssociations fd = store();
    ASSERT_TRUE(fd.CreateAssociation(hudRecord("/opt/My Apps/Co$t/CorvaneBrindle", icons.path()), "Corvane Brindle"));

    const QString package = readFile(data + "/mime/packages/corvane-hud.xml");
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-corvane-hud\">")) << package.toStdString();
    EXPECT_TRUE(package.contains("<comment>CorvaneBrindle</comment>"));
    EXPECT_TRUE(package.contains("<sub-class-of type=\"text/plain\"/>"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.hud\"/>"));
    EXPECT_TRUE(package.contains("xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\""));

    // The dollar sign is escaped twice: quoting the argument turns $ into \$, then escaping the
    // value as a string doubles the backslash to \\$. The icon keeps its folder and base name, but
    // ZT32_16.ico is written as ZT32_16.png.
    EXPECT_EQ(readFile(data + "/applications/corvane-hud.desktop"),
              "[Desktop Entry]\nType=Application\nName=Corvane Brindle\n"
              "Exec=\"/opt/My Apps/Co\\\\$t/CorvaneBrindle\" %f\n"
              "Icon=" + icons.path() + "/ZT32_16.png\n"
              "MimeType=application/x-corvane-hud;\nNoDisplay=true\n");

    EXPECT_EQ(readFile(config + "/mimeapps.list"),
              "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
              "text/x-other=other.desktop;\napplication/x-corvane-hud=corvane-hud.desktop;\n\n[Removed Associations]\n"
              "text/x-foo=foo.desktop;\n");
    EXPECT_EQ(refreshed, QStringList({"update-mime-database " + data + "/mime",
                                      "update-desktop-database " + data + "/applications"}));

    // Both letter cases name the same files; the second delete finds nothing.
    refreshed.clear();
    EXPECT_TRUE(fd.DeleteAssociation("hud"));
    EXPECT_FALSE(fd.DeleteAssociation("HUD"));
    // Both commands come from the first delete. A delete that finds nothing must not refresh, or
    // there would be more than two.
    EXPECT_EQ(refreshed.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(data + "/mime/packages/corvane-hud.xml"));
    EXPECT_FALSE(QFileInfo::exists(data + "/applications/corvane-hud.desktop"));
    EXPECT_TRUE(QFileInfo::exists(otherPackage));
    EXPECT_EQ(readFile(config + "/mimeapps.list"),
              "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
              "text/x-other=other.desktop;\n\n[Removed Associations]\ntext/x-foo=foo.desktop;\n");
}

TEST_F(FreedesktopTest, DeleteTouchesNothingButOurOwnFiles) {
    FreedesktopAssociations fd = store();
    // Another program's type for the same extension, and no package of ours.
    writeFile(data + "/mime/packages/other-hud.xml", "<mime-info/>\n");
    writeFile(data + "/applications/other.desktop", "[Desktop Entry]\n");
    const QString mimeApps = "[Default Applications]\ntext/x-hud=other.desktop;\n";
    writeFile(config + "/mimeapps.list", mimeApps);
    EXPECT_FALSE(fd.DeleteAssociation(".hud"));
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(data + "/mime/packages/other-hud.xml"));
    EXPECT_TRUE(QFileInfo::exists(data + "/applications/other.desktop"));
    // Neither the other handler's line nor the file's layout may change when there is nothing of
    // ours to delete.
    EXPECT_EQ(readFile(config + "/mimeapps.list"), mimeApps);

    // A user's own choice of handler for our type stays too.
    ASSERT_TRUE(fd.CreateAssociation(hudRecord("/opt/b/CorvaneBrindle", "/opt/b"), "Corvane Brindle"));
    // This overwrites the list CreateAssociation() has just written, so our type now points to a
    // handler that is not ours. The delete still succeeds through the package and desktop entry,
    // but drops a default line only if it names corvane-hud.desktop.
    writeFile(config + "/mimeapps.list", "[Default Applications]\napplication/x-corvane-hud=mine.desktop;\n");
    EXPECT_TRUE(fd.DeleteAssociation("HUD"));
    EXPECT_EQ(readFile(config + "/mimeapps.list"), "[Default Applications]\napplication/x-corvane-hud=mine.desktop;\n");
}

TEST_F(FreedesktopTest, MimeAppsWithoutTheSectionGetsItAppended) {
    // Text in, text out, with no file touched. Empty input gets no blank line before the new
    // section.
    EXPECT_EQ(FreedesktopAssociations::withDefaultHandler("", "application/x-corvane-hud", "corvane-hud.desktop"),
              "[Default Applications]\napplication/x-corvane-hud=corvane-hud.desktop;\n");
    // The input lacks a final line break. One is added before the separating blank line, as the
    // header would otherwise run on from "a=b;".
    EXPECT_EQ(FreedesktopAssociations::withDefaultHandler("[Added Associations]\na=b;", "t", "e.desktop"),
              "[Added Associations]\na=b;\n\n[Default Applications]\nt=e.desktop;\n");
}

TEST_F(FreedesktopTest, NamesThatAreNotPlainWriteNothing) {
    FreedesktopAssociations fd = store();
    // The key becomes part of file names, so "../x" could lead out of the folder. Creating is
    // stricter than deleting: ".hud" and "HUD" are refused here, while DeleteAssociation() accepts
    // "HUD" for the same files.
    for (const char* bad : {"", "../x", "a/b", ".hud", "HUD"}) {
        FileAssociationRecord r = hudRecord("/opt/b/p", "/opt/b");
        r.ClassKey = QLatin1String(bad);
        EXPECT_FALSE(fd.CreateAssociation(r, "T")) << bad;
    }
    // SetUp() removed both folders, so their absence shows that a refused key is turned away
    // before even a folder is made.
    EXPECT_FALSE(QFileInfo::exists(data + "/mime"));
    EXPECT_FALSE(QFileInfo::exists(data + "/applications"));
    EXPECT_FALSE(fd.DeleteAssociation("../../x"));
}

TEST_F(FreedesktopTest, TheDesktopDatabaseAcceptsOurPackage) {
    const QString tool = QStandardPaths::findExecutable("update-mime-database");
    if (tool.isEmpty()) GTEST_SKIP() << "update-mime-database is not installed";
    FreedesktopAssociations fd = store();
    ASSERT_TRUE(fd.CreateAssociation(hudRecord("/opt/b/CorvaneBrindle", "/opt/b"), "Corvane Brindle"));
    QProcess p;
    // The store only recorded its refresh command, so the tool is run here, on the mime folder and
    // not on packages below it.
    p.start(tool, {data + "/mime"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The tool writes this file, named after the type. As SetUp() cleared the mime folder, it
    // cannot be left over from an earlier run.
    const QString compiled = readFile(data + "/mime/application/x-corvane-hud.xml");
    EXPECT_TRUE(compiled.contains("*.hud"));
    EXPECT_TRUE(compiled.contains("text/plain"));
}

}  // namespace
