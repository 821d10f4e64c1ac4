#include "InfowinFixture.h"

#include "host/shell/InfoWindows.h"
#include "host/shell/dlgFontSize.h"
#include "host/shell/frmContact.h"
#include "host/shell/frmDisplayReleaseInfo.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/WindowImagePrint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextCursor>

using namespace brindle;
using namespace brindle::test;

namespace {

class NoticesTest : public InfowinTest {};

TEST_F(NoticesTest, ReleaseNotesShowWithTheirFormatting) {
    writeFile(hub().ProgDir() + QStringLiteral("/RegInfoFar.HTML"),
              "<html><body><p>Plain words and <b>bold words</b>.</p></body></html>");
    frmDisplayReleaseInfo notes;
    EXPECT_TRUE(notes.RichTextBox1->isReadOnly());
    const QTextCursor found = notes.RichTextBox1->document()->find(QStringLiteral("bold words"));
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(notes.chkLoadTipsAtStartup->isChecked());   // default 1

    notes.chkLoadTipsAtStartup->click();
    EXPECT_EQ(setting(QStringLiteral("Options"), QStringLiteral("Show Release Info at Startup")), QStringLiteral("0"));
    notes.chkLoadTipsAtStartup->click();
    EXPECT_EQ(setting(QStringLiteral("Options"), QStringLiteral("Show Release Info at Startup")), QStringLiteral("1"));
}

TEST_F(NoticesTest, MissingReleaseNotesAreSaidInTheWindow) {
    frmDisplayReleaseInfo notes;
    EXPECT_EQ(notes.RichTextBox1->toPlainText(), QStringLiteral("The release notes could not be read: ") +
                                                     hub().ProgDir() + QStringLiteral("/reginfofar.html"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(NoticesTest, ShippedNotesAndTipsAreInTheProgramFolder) {
    const QString system = buildOutDir() + QStringLiteral("/system");
    EXPECT_TRUE(files::isFile(frmDisplayReleaseInfo::NotesFilePath(system)));
    EXPECT_TRUE(files::isFile(files::findCaseInsensitive(system, QStringLiteral("TIPOFDAY.TXT"))));
}

TEST_F(NoticesTest, FontNoticeCheckBoxIsTheInverseOfTheSetting) {
    {
        dlgFontSize notice(nullptr, [] { return true; });
        EXPECT_FALSE(notice.chkAvoidMessage->isChecked());   // setting absent: 1
        EXPECT_TRUE(notice.cmdDisplaySettings->isHidden());
        EXPECT_TRUE(notice.Label3->isHidden());
        EXPECT_EQ(notice.Label4->text(),
                  QStringLiteral("2.  On the Settings tab, click Advanced (if there is an advanced button)."));
        notice.chkAvoidMessage->click();
        EXPECT_EQ(setting(QStringLiteral("Options"), QStringLiteral("ShowFontSizeDialog")), QStringLiteral("0"));
    }
    dlgFontSize again(nullptr, [] { return true; });
    EXPECT_TRUE(again.chkAvoidMessage->isChecked());
    again.chkAvoidMessage->click();
    EXPECT_EQ(setting(QStringLiteral("Options"), QStringLiteral("ShowFontSizeDialog")), QStringLiteral("1"));
}

// A main window whose close asks about unsaved work, as the program's does.
class UnsavedMainWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override {
        const int answer = MsgBox(QStringLiteral("Save changes?"), vbYesNoCancel | vbQuestion);
        if (answer == vbCancel)
            event->ignore();
        else
            event->accept();
    }
};

TEST_F(NoticesTest, ExitProgramRunsTheNormalExitAndCancelKeepsTheNotice) {
    UnsavedMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    hub().setFMainForm(&main);
    dlgFontSize notice;
    QSignalSpy finished(&notice, &QDialog::finished);

    scriptedUi().queueMsgBox(vbCancel);
    notice.CancelButton->click();
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, QStringLiteral("Save changes?"));
    EXPECT_EQ(finished.count(), 0);

    scriptedUi().queueMsgBox(vbNo);
    notice.CancelButton->click();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(NoticesTest, FontNoticePrintsItsImageAndOkCloses) {
    int printed = 0;
    SetWindowImageSink([&](const QImage&) { ++printed; });
    dlgFontSize notice(nullptr, [] { return false; });
    QSignalSpy finished(&notice, &QDialog::finished);
    notice.cmdPrintForm->click();
    EXPECT_EQ(printed, 1);
    notice.OKButton->click();
    EXPECT_EQ(finished.count(), 1);
    SetWindowImageSink({});
}

TEST_F(NoticesTest, HelpMenuMembersShowTheirWindows) {
    QStringList shown;
    SetModalRunner([&](QDialog& d) { shown << d.objectName(); });
    SettlementEdition = false;
    QWidget form;
    for (const char* member : {"ClickMenuHelpAbout", "ClickMenuHelpContact", "ClickMenuHelpHelpfulTips"})
        EXPECT_TRUE(callByName(&hub(), QString::fromUtf8(member), {static_cast<QObject*>(&form)}).done()) << member;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmAbout"), QStringLiteral("frmContact"), QStringLiteral("frmTip")}));
    SetModalRunner({});
}

TEST_F(NoticesTest, SettlementHelpfulTipsOpenTheQuickStartDocument) {
    SettlementEdition = true;
    QWidget form;
    // Not installed: the reader message, nothing opened.
    scriptedUi().clear();
    hub().ClickMenuHelpHelpfulTips(&form);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral("Unable to load document in PDF format.")));
    EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("Error loading PDF file."));

    // Installed under another letter case: opened once, no message.
    writeFile(hub().ProgDir() + QStringLiteral("/HudQuickStart.PDF"), QByteArray("%PDF-1.4"));
    scriptedUi().clear();
    hub().ClickMenuHelpHelpfulTips(&form);
    ASSERT_EQ(scriptedUi().calls().size(), 1);
    EXPECT_EQ(scriptedUi().calls()[0].kind, QStringLiteral("openDesktop"));
    EXPECT_EQ(scriptedUi().calls()[0].prompt, hub().ProgDir() + QStringLiteral("/HudQuickStart.PDF"));
}

TEST_F(NoticesTest, ContactCloseIsDefaultAndCompanyLeads) {
    frmContact contact;
    EXPECT_TRUE(contact.cmdClose->isDefault());
    EXPECT_EQ(contact.Label[0]->font().pointSizeF(), 15.75);
    EXPECT_TRUE(contact.Label[3]->text().endsWith(QStringLiteral(" Voice")));
    EXPECT_TRUE(contact.Label[4]->text().endsWith(QStringLiteral(" Fax")));
    EXPECT_TRUE(contact.Label[6]->text().startsWith(QStringLiteral("Email: ")));
}

}  // namespace
