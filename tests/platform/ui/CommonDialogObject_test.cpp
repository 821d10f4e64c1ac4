// The common-dialog object: properties in, the installed services' answer
// out, and the cancel error.
#include "platform/core/VbError.h"
#include "platform/ui/CommonDialogObject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QMetaObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using test::scriptedUi;

// Drives the common-dialog object against scripted UI services instead of real dialogs. A test
// sets properties, queues the answer the user would give, calls a Show method, then checks both
// the request the services recorded and the properties written back. The answer has to be queued
// before the Show call, because a Show with nothing queued counts as cancelled. The current folder
// and the program's default printer outlive a dialog object, so the fixture saves or resets them
// around each test.
class CommonDialog : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_cwd = QDir::currentPath();
        // The printer setup test leaves a printer chosen for the whole program; clearing it keeps
        // the tests independent of their order.
        setProgramDefaultPrinter({});
    }
    void TearDown() override { QDir::setCurrent(m_cwd); }
    CommonDialogObject dlg;
    QString m_cwd;
};

// Gives 0 when f returns normally, so 0 means that no error was raised. Exceptions other than
// VbError pass through and fail the test.
int cancelNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(CommonDialog, OpenHandsThePropertiesToTheDialogAndTakesItsAnswer) {
    QTemporaryDir dir;
    dlg.setFlags(36868);
    dlg.setInitDir("/srv/files");
    dlg.setDialogTitle("Open");
    dlg.setFilter("Data Files (*.hud)|*.hud");
    dlg.setDefaultExt(".hud");
    dlg.setCancelError(true);
    scriptedUi().queueOpenFile({true, dir.path() + "/Smith.hud", 1});
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName(), dir.path() + "/Smith.hud");
    EXPECT_EQ(dlg.FileTitle(), "Smith.hud");
    const FileDialogRequest& r = scriptedUi().calls().back().fileRequest;
    EXPECT_EQ(r.title, "Open");
    EXPECT_EQ(r.initDir, "/srv/files");
    EXPECT_EQ(r.filter, "Data Files (*.hud)|*.hud");
    // FilterIndex was never set, so 1 is its starting value.
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultExt, ".hud");
    EXPECT_EQ(r.flags, 36868);
    // Without the no-change-folder flag, the chosen folder becomes current.
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());
}

TEST_F(CommonDialog, NoChangeDirKeepsTheCurrentFolderAndSeveralFilesComeNulSeparated) {
    QTemporaryDir dir;
    dlg.setFlags(2660876);
    // The folder comes first, then the bare file names. QChar(0) is joined in separately because a
    // NUL inside a plain literal would end the string there.
    FileDialogAnswer a{true, dir.path() + QChar(0) + "a.pdf" + QChar(0) + "b.pdf", 1};
    scriptedUi().queueOpenFile(a);
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName(), dir.path() + QChar(0) + "a.pdf" + QChar(0) + "b.pdf");
    EXPECT_EQ(QDir::currentPath(), m_cwd);
}

TEST_F(CommonDialog, CancelRaises32755OnlyWithCancelError) {
    dlg.setFileName("keep.hud");
    dlg.setColor(255);
    dlg.setCancelError(false);
    // No answer is queued for any of the four, so each one is cancelled.
    for (auto show : {&CommonDialogObject::ShowOpen, &CommonDialogObject::ShowSave, &CommonDialogObject::ShowColor,
                      &CommonDialogObject::ShowPrinter})
        EXPECT_EQ(cancelNumber([&] { (dlg.*show)(); }), 0);
    EXPECT_EQ(dlg.FileName(), "keep.hud");
    EXPECT_EQ(dlg.Color(), 255);

    dlg.setCancelError(true);
    for (auto show : {&CommonDialogObject::ShowOpen, &CommonDialogObject::ShowSave, &CommonDialogObject::ShowColor,
                      &CommonDialogObject::ShowPrinter})
        EXPECT_EQ(cancelNumber([&] { (dlg.*show)(); }), 32755);
    EXPECT_EQ(dlg.FileName(), "keep.hud");
    try {
        dlg.ShowSave();
    } catch (const VbError& e) {
        EXPECT_EQ(e.description(), "Cancel was selected.");
    }
}

TEST_F(CommonDialog, ColoursAreWindowsColourNumbers) {
    struct Case { int vb; QColor qt; };
    // Red sits in the lowest byte and blue in the third: 8454143 is 0x80FFFF, giving red 255,
    // green 255 and blue 128.
    const Case cases[] = {
        {255, QColor(255, 0, 0)},        {0xFF00, QColor(0, 255, 0)}, {0xFF0000, QColor(0, 0, 255)},
        {8454143, QColor(255, 255, 128)}, {0, QColor(0, 0, 0)},        {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vbColorToQColor(c.vb), c.qt) << c.vb;
        EXPECT_EQ(qColorToVbColor(c.qt), c.vb) << c.vb;
    }
    // The palette byte of a stored colour is not part of the colour.
    EXPECT_EQ(vbColorToQColor(46202879), QColor(255, 255, 192));

    // Flags 1 starts the dialog from Color; the answer comes back without
    // the palette byte.
    dlg.setFlags(cdl::CCRGBInit);
    // 46202879 is 0x02C0FFFF. Without the top byte 0x02 it is 0xC0FFFF, or red 255, green 255,
    // blue 192. The queued answer is that same colour, so the missing 0x02 afterwards shows that
    // Color was rewritten from the answer.
    dlg.setColor(46202879);
    scriptedUi().queueColor(QColor(255, 255, 192));
    dlg.ShowColor();
    EXPECT_EQ(scriptedUi().calls().back().arguments.value(0), QColor(255, 255, 192).name());
    EXPECT_EQ(dlg.Color(), 0xC0FFFF);
}

TEST_F(CommonDialog, PrinterSetupChoosesTheProgramsPrinter) {
    dlg.setFlags(cdl::PDPrintSetup);
    dlg.setCancelError(true);
    PrintDialogAnswer a;
    a.accepted = true;
    a.printerName = "Office Laser";
    a.copies = 2;
    scriptedUi().queuePrint(a);
    dlg.ShowPrinter();
    EXPECT_TRUE(scriptedUi().calls().back().printRequest.setupOnly);
    EXPECT_EQ(dlg.PrinterName(), "Office Laser");
    EXPECT_EQ(dlg.Copies(), 2);
    EXPECT_EQ(programDefaultPrinter(), "Office Laser");
    // The next dialog starts from that printer.
    CommonDialogObject other;
    // This one is cancelled without an error, as CancelError was not set on it, but its request is
    // still recorded.
    other.ShowPrinter();
    EXPECT_EQ(scriptedUi().calls().back().printRequest.printerName, "Office Laser");
}

TEST_F(CommonDialog, MembersAreReachableByName) {
    // QObject::setProperty returns true only for a declared property; an unknown name would become
    // a dynamic property and return false.
    EXPECT_TRUE(dlg.setProperty("CancelError", true));
    EXPECT_TRUE(dlg.setProperty("Filter", "Addendum (*.doc)|*.doc"));
    EXPECT_TRUE(dlg.setProperty("FileName", "/tmp/x.doc"));
    scriptedUi().queueSaveFile({true, "/tmp/y.doc", 1});
    EXPECT_TRUE(QMetaObject::invokeMethod(&dlg, "ShowSave"));
    EXPECT_EQ(dlg.property("FileName").toString(), "/tmp/y.doc");
    // The request keeps the name from before the dialog, while FileName already holds the answer.
    EXPECT_EQ(scriptedUi().calls().back().fileRequest.fileName, "/tmp/x.doc");
    // Only the existence of these names is checked, since property() gives an invalid QVariant for
    // an unknown one.
    for (const char* name : {"Flags", "InitDir", "FileTitle", "DialogTitle", "DefaultExt", "FilterIndex", "Color",
                             "Copies", "FromPage", "ToPage", "Min", "Max", "PrinterDefault"})
        EXPECT_TRUE(dlg.property(name).isValid()) << name;
}

}  // namespace
}  // namespace brindle
