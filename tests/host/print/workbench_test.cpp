// The page-text workbench of the FAR/BAR-5 pages: which page file each
// button loads or saves and on which paper, GetPrint drawing a page of its
// kind, strip, and the way in from the main window's Dev tools menu. Each
// page file here holds only its marker line ("Page marker: PAGE-MYADD3").
#include "PrintFixture.h"

#include "host/commands/CommandWindows.h"
#include "host/data/BackgroundText.h"
#include "host/fields/RichTextBox.h"
#include "host/print/PrintWindows.h"
#include "host/print/clsPrint.h"
#include "host/print/frmPrint.h"
#include "host/shell/frmMain.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "support/OutputSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace brindle {
namespace {

class Workbench : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        for (const char* name : {"MyFront.txt", "Myback.txt", "myadd1.txt", "myadd3.txt", "myadd5.txt", "lead.txt"})
            writePage(QString::fromLatin1(name));
        bench = std::make_unique<frmPrint>(hub);
        hub.PrintSubs()->setvsP(bench->document());
        hub.PrintSubs()->setMyPrintForm(bench.get());
    }
    void TearDown() override {
        bench.reset();
        PrintMembersTest::TearDown();
    }
    void writePage(const QString& name, const QString& marker = {}) {
        const QString text = QStringLiteral("Page marker: PAGE-") +
                             (marker.isEmpty() ? QFileInfo(name).completeBaseName().toUpper() : marker);
        files::writeAllAtomic(path(name), bgtext::encodeRecord(bgtext::scrambleExact(text, bgtext::pageTextKey())));
    }
    void click(const char* name) {
        qobject_cast<QAbstractButton*>(vbctl::findControl(bench.get(), QString::fromLatin1(name)))->click();
    }
    bool enabled(const char* name) {
        return !vbctl::findControl(bench.get(), QString::fromLatin1(name))->testAttribute(Qt::WA_ForceDisabled);
    }
    RichTextBox* pageText() { return qobject_cast<RichTextBox*>(bench->richTextBox()); }

    test::FakePrinters printers;
    std::unique_ptr<frmPrint> bench;
};

TEST_F(Workbench, LoadButtonsTakeTheirPageFileOnTheirPaper) {
    const struct {
        const char* option;   // chosen first, when any
        const char* button;
        const char* loaded;   // the page's marker
        int paper;
        const char* loadedPage;
        bool saveStds, saveAdd1;
    } cases[] = {
        {nullptr, "cmdLoadBinaryAndDisplay", "Page marker: PAGE-MYFRONT", 5, "front", false, false},
        {nullptr, "cmdLoadStandards", "Page marker: PAGE-MYBACK", 5, "back", true, false},
        {"optAdd3", "cmdAdd1", "Page marker: PAGE-MYADD3", 5, "", false, true},
        {"optAdd1", "cmdAdd1", "Page marker: PAGE-MYADD1", 5, "", false, true},
        {"optLead", "cmdLoadFromCbo", "Page marker: PAGE-LEAD", 1, "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.option) click(c.option);
        hub.setLoadedPage(QStringLiteral("stale"));
        click(c.button);
        EXPECT_EQ(pageText()->Text(), QString::fromLatin1(c.loaded));
        EXPECT_EQ(bench->document()->PaperSize().toInt(), c.paper);
        EXPECT_EQ(hub.LoadedPage(), QString::fromLatin1(c.loadedPage));
        EXPECT_EQ(enabled("cmdSaveStandards"), c.saveStds);
        EXPECT_EQ(enabled("cmdSaveAdd1"), c.saveAdd1);
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();

    // Add1 and Add2 choose only the paper; leaving the forms list takes
    // its text as the page file.
    click("optAsIs");
    EXPECT_EQ(bench->workbenchFile(), "/asis.txt");
    click("optAdd2");
    EXPECT_EQ(bench->workbenchFile(), "/asis.txt");
    EXPECT_EQ(bench->document()->PaperSize().toInt(), 5);
    auto* list = qobject_cast<QComboBox*>(vbctl::findControl(bench.get(), "cboFormsList"));
    EXPECT_EQ(list->count(), 9);
    list->setEditText("/myadd5.txt");
    QFocusEvent leaving(QEvent::FocusOut);
    QCoreApplication::sendEvent(list, &leaving);
    click("cmdLoadFromCbo");
    EXPECT_EQ(pageText()->Text(), "Page marker: PAGE-MYADD5");
}

TEST_F(Workbench, SavesReplaceTheShippedFilesWhateverTheirSpelling) {
    const struct {
        const char* load;
        const char* save;
        const char* file;   // as shipped
    } cases[] = {
        {"cmdLoadBinaryAndDisplay", "cmdSaveRtfToFile", "MyFront.txt"},
        {"cmdLoadStandards", "cmdSaveStandards", "Myback.txt"},
        {"cmdAdd1", "cmdSaveAdd1", "myadd1.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        click(c.load);
        pageText()->setText("Page marker: PAGE-EDITED");
        click(c.save);
        QStringList spellings;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            if (name.compare(QLatin1String(c.file), Qt::CaseInsensitive) == 0) spellings << name;
        EXPECT_EQ(spellings, QStringList{QString::fromLatin1(c.file)});
        RichTextBox reread;
        ASSERT_TRUE(hub.LoadRtfFromBin(&reread, path(QString::fromLatin1(c.file))));
        EXPECT_EQ(reread.Text(), "Page marker: PAGE-EDITED");
    }
}

TEST_F(Workbench, GetPrintDrawsTheMainContractAsAFrontPage) {
    auto* list = qobject_cast<QComboBox*>(vbctl::findControl(bench.get(), "cboFormsList"));
    list->setEditText("/myfront.txt");
    QFocusEvent leaving(QEvent::FocusOut);
    QCoreApplication::sendEvent(list, &leaving);
    click("cmdLoadFromCbo");
    hub.setLoadedPage(QString());
    click("GetPrint");
    EXPECT_EQ(hub.LoadedPage(), "front");
    const printdoc::DocumentData& doc = bench->document()->document();
    ASSERT_EQ(doc.pages.size(), 1u);
    QString drawn;
    for (const auto& item : doc.pages[0].items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) drawn += r->text;
    EXPECT_TRUE(drawn.contains("PAGE-MYFRONT")) << drawn.toStdString();

    // Another page file is no front page.
    click("optLead");
    hub.setLoadedPage(QString());
    click("GetPrint");
    EXPECT_EQ(hub.LoadedPage(), "");
}

// A side margin that would put the text off the sheet is refused with one
// box that says so: the page text is at fault, not the system's set-up; and
// nothing is printed off the page.
TEST_F(Workbench, AMarginThatPutsTheTextOffTheSheetIsRefusedWithAWordOnTheMargin) {
    const auto print = [this](const QString& text) {
        test::scriptedUi().clear();
        pageText()->setText(text);
        click("GetPrint");
        QStringList prompts;
        for (const UiCall& b : test::scriptedUi().boxes()) prompts << b.prompt;
        return prompts;
    };
    const QStringList unreadable = print(QStringLiteral("^ml^abc^Words"));
    ASSERT_EQ(unreadable.size(), 1);
    EXPECT_TRUE(unreadable[0].contains(QLatin1String("380"))) << unreadable[0].toStdString();
    const struct {
        const char* text;
        const char* says;
        const char* command;   // the command the box names
    } cases[] = {{"^ml^-2in^Words", "The left margin -2in puts the text off the sheet", "ml"},
                 {"^mr^-1in^Words", "The right margin -1in puts the text off the sheet", "mr"},
                 {"^ml^9in^Words", "The left margin 9in leaves no room on the sheet for the text", "ml"},
                 {"^ml^4in^^mr^5in^Words", "The right margin 5in leaves no room on the sheet for the text", "mr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList boxes = print(QString::fromLatin1(c.text));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QLatin1String("This page text cannot be printed as written [GTP]. \r\n")))
            << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QLatin1String(c.says))) << boxes[0].toStdString();
        EXPECT_FALSE(boxes[0].contains(QLatin1String("system"))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].endsWith(QLatin1String("Function: ") + QLatin1String(c.command)))
            << boxes[0].toStdString();
        for (const auto& page : bench->document()->document().pages)
            for (const auto& item : page.items)
                if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.contains(QLatin1String("Words")))
                    EXPECT_GE(r->pos.x(), 0);
    }
    // Margins that leave the text on the sheet print it there.
    EXPECT_TRUE(print(QStringLiteral("^ml^1in^^mr^1in^Words")).isEmpty());
}

// A command the program does not know, with no form named for it, is a
// mistake of the page text: one box names it, and no form is looked for.
TEST_F(Workbench, AnUnknownCommandIsToldInOneBoxThatNamesIt) {
    test::scriptedUi().clear();
    pageText()->setText(QStringLiteral("Hello ^zz^x^ there"));
    click("GetPrint");
    QStringList prompts;
    for (const UiCall& b : test::scriptedUi().boxes()) prompts << b.prompt;
    ASSERT_EQ(prompts.size(), 1) << prompts.join("\n").toStdString();
    EXPECT_TRUE(prompts[0].contains(QLatin1String("\"zz\" is no markup command"))) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[0].endsWith(QLatin1String("Function: zz"))) << prompts[0].toStdString();
    EXPECT_FALSE(prompts[0].contains(QLatin1String("reinstall")));
}

TEST_F(Workbench, StripShowsTheTextWithoutItsMarkup) {
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"^b^s^Bold^b^e^ plain", "Bold plain"},
        {"Name: ^tf^txtCOMBuyerName^ end", "Name:  end"},   // a command of two letters
        {"a ^ b", "a  b"},                                   // a lone caret
        {"abc^tf^x", "abcx"},                                // no closing caret
        {"no markup", "no markup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pageText()->setText(QString::fromLatin1(c.text));
        click("Command7");
        EXPECT_EQ(vbctl::text(vbctl::findControl(bench.get(), "Text1")), QString::fromLatin1(c.plain));
        EXPECT_EQ(bench->document()->document().pages.size(), 1u);
    }
}

// Text typed into the page box shows in the preview only once a button
// draws it: until then the empty preview says how, not "Page 0 of 0" alone.
TEST_F(Workbench, AnEmptyPreviewSaysHowAPageComesIntoIt) {
    const QString how = QStringLiteral("No page to show yet. GetPrint prints the page text through its markup; tick "
                                       "\"changer\" to see the plain text as you type it.");
    EXPECT_EQ(bench->previewNote(), how);
    pageText()->setText("Words typed");
    click("Command1");
    EXPECT_EQ(bench->document()->PageCount(), 0);
    EXPECT_EQ(bench->previewNote(), how);
    click("GetPrint");
    EXPECT_EQ(bench->document()->PageCount(), 1);
    EXPECT_EQ(bench->previewNote(), "");
}

TEST_F(Workbench, ChangerShowsThePlainTextWhileItIsTyped) {
    pageText()->setText("first");
    EXPECT_EQ(bench->document()->PageCount(), 0);
    click("changer");
    pageText()->setText("typed text");
    ASSERT_EQ(bench->document()->PageCount(), 1);
    EXPECT_EQ(bench->previewNote(), "");
    EXPECT_EQ(bench->document()->PaperSize().toInt(), 5);
    click("cmdComputePage");
    EXPECT_EQ(vbctl::text(vbctl::findControl(bench.get(), "txtHeight")), QString::number(20160));
    EXPECT_EQ(vbctl::text(vbctl::findControl(bench.get(), "txtWidth")), QString::number(12240));
}

// The way a developer takes: Dev tools > Page-Text Workbench on the main
// window, then "setup" reaching the main window's page set-up.
TEST_F(Workbench, DevToolsMenuOpensTheWorkbenchOnThePrintObject) {
    bench.reset();
    printwindows::install(hub);
    hub.setIsExe(false);
    frmMain main(&hub);
    hub.setFMainForm(&main);
    QString shownName;
    bool onItsControl = false;
    commandwindows::setModalShower([&](QObject* window) {
        shownName = window->objectName();
        onItsControl = hub.PrintSubs()->vsP() == getRequired(window, u"vsPrinter1").value<QObject*>() &&
                       hub.PrintSubs()->MyPrintForm() == window;
        qobject_cast<QAbstractButton*>(vbctl::findControl(qobject_cast<QWidget*>(window), "cmdPrintSetup"))->click();
    });
    main.menus()->entry("mnuDevToolsWorkbench")->action()->trigger();
    commandwindows::setModalShower({});
    hub.setFMainForm(nullptr);
    EXPECT_EQ(shownName, "frmPrint");
    EXPECT_TRUE(onItsControl);
    QStringList kinds;
    for (const UiCall& c : test::scriptedUi().calls()) kinds << c.kind;
    EXPECT_TRUE(kinds.contains("pageSetup")) << kinds.join(',').toStdString();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();

    // Outside developer mode the command does nothing.
    hub.setIsExe(true);
    shownName.clear();
    commandwindows::setModalShower([&](QObject* window) { shownName = window->objectName(); });
    hub.ClickMenuDevToolsWorkbench();
    commandwindows::setModalShower({});
    EXPECT_TRUE(shownName.isEmpty());
}

}  // namespace
}  // namespace brindle
