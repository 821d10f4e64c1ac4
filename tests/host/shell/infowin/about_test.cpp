#include "InfowinFixture.h"

#include "host/shell/InfoWindows.h"
#include "host/shell/SystemHelpers.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/ui/WindowImagePrint.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace brindle;
using namespace brindle::test;

namespace {

class AboutTest : public InfowinTest {
protected:
    void SetUp() override {
        InfowinTest::SetUp();
        Module3::SetScreenSizeSource([] { return QSize(1024, 768); });
    }
    void TearDown() override {
        Module3::SetScreenSizeSource({});
        SetWindowImageSink({});
        printdoc::setPrinterCatalog(nullptr);
        SetModalRunner({});
        InfowinTest::TearDown();
    }
};

struct FillCase {
    const char* name;
    bool settlement;
    const char* mainFormName;   // the form carrying the menus
    const char* moduleVersion;
    const char* installSource;
    const char* unreachable;
    const char* version;
    const char* description;
    const char* vsview;         // nullptr: hidden
    const char* versionShown;
};

const FillCase kFill[] = {
    {"main window, library version ignored", true, "frmMain", "Ledra 7.2.1", "", "", "Version 3.0.0",
     "Form Module: Main", "Source: N/A", "Version 3.0."},
    {"standalone statement form", true, "frmHud1", "Ledra 7.2.1", "/srv/brindle/install", "H--/mnt/h/files",
     "Version 2.90.10", "Form Module: Ledra 7.2.1", "Source: /srv/brindle/install", "Version 2.90.10"},
    {"standalone form, no library version", true, "frmHud1", "", "   ", "", "Version 4.2.7", "Form Module: Main",
     "Source: N/A", "Version 4.2.7"},
    {"contracts edition", false, "frmMain", "", "/srv/brindle/install", "", "Version 2.90.0",
     "Form Module: Main", nullptr, "Version 2.90."},
};

TEST_F(AboutTest, FillsEachLineFromTheRun) {
    for (const FillCase& c : kFill) {
        SCOPED_TRACE(c.name);
        SettlementEdition = c.settlement;
        QWidget mainForm;
        mainForm.setObjectName(QString::fromUtf8(c.mainFormName));
        hub().setFMainForm(&mainForm);
        hub().setModuleVersion(QString::fromUtf8(c.moduleVersion));
        hub().setInstallSourceDir(QString::fromUtf8(c.installSource));
        hub().setMainAppVersion(QString::fromUtf8(c.version));
        runFacts() = {QStringLiteral("/home/agent/Documents/Corvane/"), QString::fromUtf8(c.unreachable),
                      QStringLiteral("Warning: protected by copyright law.")};

        frmAbout about;
        EXPECT_EQ(about.lblDescription->text(), QString::fromUtf8(c.description));
        EXPECT_EQ(about.lblVersion->text(), QString::fromUtf8(c.versionShown));
        EXPECT_EQ(about.lblVsview->isHidden(), c.vsview == nullptr);
        if (c.vsview) {
            EXPECT_EQ(about.lblVsview->text(), QString::fromUtf8(c.vsview));
        }
        EXPECT_EQ(about.txtFilesDir->isHidden(), QString::fromUtf8(c.unreachable).isEmpty());
        EXPECT_EQ(about.txtFilesDir->toPlainText(), QString::fromUtf8(c.unreachable));
        EXPECT_EQ(about.windowTitle(), applicationTitle());
        EXPECT_EQ(about.lblProductName->text(), applicationTitle());
        EXPECT_EQ(about.lblCopyright->text(), QStringLiteral("Program Folder: ") + hub().ProgPath());
        EXPECT_EQ(about.lblPath->text(), QStringLiteral("User files folder: /home/agent/Documents/Corvane/"));
        EXPECT_EQ(about.lblDisclaimer->text(), QStringLiteral("Warning: protected by copyright law."));
        EXPECT_EQ(about.txtScreenRes->text(), QStringLiteral("1024x768"));
        EXPECT_TRUE(about.txtExeName->isReadOnly());
        EXPECT_TRUE(about.lblFarText->text().isEmpty());
        hub().setFMainForm(nullptr);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(AboutTest, FarNoticeOnlyWithBothSwitches) {
    SettlementEdition = false;
    hub().setShowFar(true);
    hub().setFarBarFar(false);
    EXPECT_TRUE(frmAbout().lblFarText->text().isEmpty());
    hub().setFarBarFar(true);
    EXPECT_EQ(frmAbout().lblFarText->text(), Publics::FarCopyrightNotice());
    auto info = std::make_shared<clsLocalInfo>();
    info->setAppTitle(QStringLiteral("Lakeside Title"));
    info->setCopyrightNotice(QStringLiteral("Lakeside forms (c) their owners"));
    SetMyLocalInfo(info);
    EXPECT_EQ(frmAbout().lblFarText->text(), QStringLiteral("Lakeside forms (c) their owners"));
}

// The disconnect works on a folder tree of the test's own.
class DisconnectTest : public AboutTest {
protected:
    void SetUp() override {
        AboutTest::SetUp();
        SettlementEdition = true;
        oldCurrent = QDir::currentPath();
        modSystemFolders::OverrideSpecialFolder(csidl::CommonAppData, path(QStringLiteral("data")));
        modSystemFolders::OverrideSpecialFolder(csidl::Personal, path(QStringLiteral("docs")));
        QDir().mkpath(path(QStringLiteral("data")));
        QDir().mkpath(path(QStringLiteral("docs")));
        ResetKeptFolders();
        hub().setInstallSourceDir(QStringLiteral("/srv/brindle/install"));
        hub().setNetworkUserDir(QStringLiteral("/srv/brindle/users/agent"));
        runFacts().FilesDir = QStringLiteral("/srv/brindle/users/agent/");
    }
    void TearDown() override {
        QDir::setCurrent(oldCurrent);
        modSystemFolders::ClearSpecialFolderOverrides();
        ResetKeptFolders();
        AboutTest::TearDown();
    }
    QString sourceNote() {
        const QString note = modSettings::CalibrationFolder() + QStringLiteral("/brsrc.qlb");
        writeFile(note, "/srv/brindle/install\r\n");
        QFile::setPermissions(note, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        return note;
    }
    QString oldCurrent;
};

TEST_F(DisconnectTest, DoubleClickThenRDisconnects) {
    const QString note = sourceNote();
    frmAbout about;
    QTest::mouseDClick(about.lblVsview, Qt::LeftButton);
    scriptedUi().queueMsgBox(vbYes);
    QTest::keyClick(about.txtExeName, Qt::Key_R);   // keys reach the window from any control

    const QString local = QuillonMod::UserFilesFolder(hub().ProgPath());
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_EQ(runFacts().FilesDir, local);
    EXPECT_EQ(setting(QStringLiteral("Preferences"), QStringLiteral("UserFilesDirectory")), local);
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(local).canonicalPath());
    EXPECT_TRUE(hub().InstallSourceDir().isEmpty());
    EXPECT_TRUE(hub().NetworkUserDir().isEmpty());
    EXPECT_EQ(about.lblVsview->text(), QStringLiteral("Source: N/A"));   // loaded again
    EXPECT_EQ(about.lblPath->text(), QStringLiteral("User files folder: ") + local);
    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Do you want to disconnect from the shared Brindle Network Folder?"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Disconnect from Brindle Network Folder"));
    EXPECT_EQ(boxes[0].style, vbQuestion | vbYesNo);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("You may now save/open files to/from this computer's local hard disk, "
                                              "but not to a network folder."));
    EXPECT_EQ(boxes[1].style, vbInformation);
}

TEST_F(DisconnectTest, AnyOtherKeyDisarmsAndNoIsNothing) {
    const QString note = sourceNote();
    frmAbout about;
    QTest::mouseDClick(about.lblVsview, Qt::LeftButton);
    QTest::keyClick(about.txtInfo2, Qt::Key_X);
    QTest::keyClick(about.txtInfo2, Qt::Key_R);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    QTest::keyClick(about.txtInfo2, Qt::Key_R);   // R without the double-click
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    about.lblVsview_DblClick();
    scriptedUi().queueMsgBox(vbNo);
    about.KeyPressed(u'R');
    EXPECT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(QFile::exists(note));
    EXPECT_EQ(hub().InstallSourceDir(), QStringLiteral("/srv/brindle/install"));
    EXPECT_FALSE(about.DisconnectArmed());
}

TEST_F(DisconnectTest, MissingSourceNoteStopsAtTheFirstStep) {
    frmAbout about;
    about.lblVsview_DblClick();
    scriptedUi().queueMsgBox(vbYes);
    about.KeyPressed(u'r');
    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("Error: Hud Network Source DC\r\n\r\n")));
    EXPECT_TRUE(boxes[1].prompt.endsWith(QStringLiteral(" Line: 1")));
    EXPECT_EQ(boxes[1].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes[1].style, vbExclamation);
    EXPECT_EQ(hub().InstallSourceDir(), QStringLiteral("/srv/brindle/install"));
    EXPECT_EQ(hub().NetworkUserDir(), QStringLiteral("/srv/brindle/users/agent"));
    EXPECT_EQ(runFacts().FilesDir, QStringLiteral("/srv/brindle/users/agent/"));
    EXPECT_EQ(setting(QStringLiteral("Preferences"), QStringLiteral("UserFilesDirectory")), QStringLiteral("<absent>"));
}

TEST_F(AboutTest, PrintAsksThenPrintsWhiteAndGivesEachControlItsColourBack) {
    QList<QImage> printed;
    SetWindowImageSink([&](const QImage& image) { printed.append(image); });
    frmAbout about;
    about.setAttribute(Qt::WA_DontShowOnScreen);
    about.show();
    // A box with a colour of its own, unlike the window's.
    const QColor boxColour(255, 255, 192);
    QPalette own = about.txtExeName->palette();
    own.setColor(QPalette::Base, boxColour);
    about.txtExeName->setPalette(own);
    const QColor windowColour = about.palette().color(QPalette::Window);

    scriptedUi().queueMsgBox(vbNo);
    about.cmdPrint_Click();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(about.txtExeName->palette().color(QPalette::Base), boxColour);

    scriptedUi().queueMsgBox(vbYes);
    about.cmdPrint_Click();
    ASSERT_EQ(printed.size(), 1);
    const auto box = scriptedUi().boxes().last();
    EXPECT_EQ(box.prompt, QStringLiteral("Click yes to print an image of the program About box to your computer's "
                                         "default printer."));
    EXPECT_EQ(box.title, QStringLiteral("Print About Box to Default Printer"));
    EXPECT_EQ(box.style, vbInformation | vbYesNo);
    // The empty right end of a locked box and the window's corner print white.
    const QImage& image = printed.first();
    const QPoint inBox = about.txtExeName->mapTo(&about, QPoint(about.txtExeName->width() - 6,
                                                                about.txtExeName->height() / 2));
    const qreal dpr = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor((inBox * dpr)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    // Afterwards each control has its own colour again.
    EXPECT_EQ(about.txtExeName->palette().color(QPalette::Base), boxColour);
    EXPECT_EQ(about.txtFilesDir->palette().color(QPalette::Base), QPlainTextEdit().palette().color(QPalette::Base));
    EXPECT_EQ(about.palette().color(QPalette::Window), windowColour);
    about.close();
}

// Help > About, Print About Box on a computer with no printer: one box
// says so in words and what to do, nothing is asked or printed, and the
// window keeps its colours.
TEST_F(AboutTest, PrintWithNoPrinterSaysSoInWordsAndAsksNothing) {
    printdoc::FixedPrinterCatalog none({}, {});
    printdoc::setPrinterCatalog(&none);
    QColor windowColourAfter;
    QColor windowColour;
    SetModalRunner([&](QDialog& d) {
        auto* about = qobject_cast<frmAbout*>(&d);
        ASSERT_NE(about, nullptr);
        windowColour = about->palette().color(QPalette::Window);
        about->cmdPrintButton->click();
        windowColourAfter = about->palette().color(QPalette::Window);
    });
    QWidget form;
    ASSERT_TRUE(callByName(&hub(), QStringLiteral("ClickMenuHelpAbout"), {static_cast<QObject*>(&form)}).done());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    const UiCall box = scriptedUi().boxes()[0];
    EXPECT_EQ(box.title, QStringLiteral("About Error"));
    EXPECT_EQ(box.style, vbExclamation);
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("No printer is installed on this computer, so the About box "
                                                     "cannot be printed.")))
        << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("Install a printer"))) << box.prompt.toStdString();
    EXPECT_FALSE(box.prompt.contains(QRegularExpression(QStringLiteral("[0-9]")))) << box.prompt.toStdString();
    EXPECT_EQ(windowColourAfter, windowColour);
}

}  // namespace
