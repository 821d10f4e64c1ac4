// The statement's print window: its load, its one build per showing, the
// preview's zoom, its menus, and File > Print of a statement form through
// to the window's pages and the PDF on the desktop.
#include "FilePrintFixture.h"
#include "PrintTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/Folders.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintPreview.h"
#include "shell/TemplateTestSupport.h"
#include "statement/entry/LibraryWindows.h"
#include "statement/fields/FieldAccess.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/shell/StatementMenus.h"
#include "support/GoldenFiles.h"
#include "support/OutputSupport.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

namespace brindle::test {
namespace {

using ledra::frmPrintDisplay;

class PrintWindow : public PrintTest {
protected:
    void TearDown() override {
        // The window holds a pointer to the drawer, a member declared after it and so destroyed
        // before it. Resetting the window here makes sure it is gone before the drawer and before
        // the base fixture is taken down.
        window.reset();
        PrintTest::TearDown();
    }
    // Makes a fresh window, replacing one from an earlier call, and gives it the test's drawer.
    // The drawer can be set after construction because the load builds nothing; it has to be in
    // place before show(), which starts the build.
    frmPrintDisplay& make() {
        window = std::make_unique<frmPrintDisplay>();
        window->display().setPageDrawer(&drawer);
        return *window;
    }
    // Looks the entry up in the current window, so make() must have run. Callers use the result
    // without a null check, so the name has to exist.
    MenuEntry* menu(const char* name) const { return window->menus()->find(QString::fromLatin1(name)); }
    std::unique_ptr<frmPrintDisplay> window;
    // Draws on the window's document once made.
    class LateDrawer : public ledra::StatementPageDrawer {
    public:
        explicit LateDrawer(PrintWindow* test) : m_test(test) {}
        // Counts the builds, since each build calls DrawForm1 once.
        int builds = 0;
        // Runs inside the build, after page one has begun and before it ends. Tests use it to
        // change the display's figures or to raise an error halfway through.
        std::function<void()> during;
        // Starts the document and leaves it on page two, where DrawForm2 writes; DrawForm1500 then
        // ends it. The three steps depend on being called in that order and give a document of two
        // pages.
        void DrawForm1() override {
            ++builds;
            PrintDocument* vp = m_test->window->Vp();
            vp->setPaperSize(5);
            vp->StartDoc();
            vp->setText(QStringLiteral("page one"));
            if (during) during();
            vp->NewPage();
        }
        void DrawForm2() override { m_test->window->Vp()->setText(QStringLiteral("page two")); }
        void DrawForm1500() override { m_test->window->Vp()->EndDoc(); }
        void DrawHud1A() override {}

    private:
        PrintWindow* m_test;
    };
    // The window does not exist yet at this point. The drawer keeps the fixture's pointer and
    // looks the window up at each drawing, so it also follows a window replaced by make().
    LateDrawer drawer{this};
};

TEST_F(PrintWindow, TheLoadReadsTheDraftSettingAndShowsRefreshOnlyToDevelopers) {
    struct Case {
        const char* draft;
        bool isExe;
    };
    for (const Case c : {Case{"True", true}, Case{"true", false}, Case{"", true}}) {
        // Stored before make(), because the window reads the setting while it loads.
        storeField(QStringLiteral("PrintDraft"), QString::fromLatin1(c.draft));
        hub->setIsExe(c.isExe);
        make();
        // The match is exact: "True" switches the draft on, while "true" and empty text leave it
        // off. QByteArray makes this a comparison of text and not of pointers.
        EXPECT_EQ(menu("mnuTogglePrintDraft")->Checked(), QByteArray(c.draft) == "True") << c.draft;
        EXPECT_EQ(window->display().PrintDraftOn, QByteArray(c.draft) == "True") << c.draft;
        EXPECT_EQ(menu("mnuRefreshPrint")->Visible(), !c.isExe);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane Brindle: Print, Print Preview and Create PDF"));
        EXPECT_EQ(window->Vp()->PageCount(), 0);  // nothing built before the showing
    }
    // The window of the last pass is still open to the test here, so the captions are read from
    // that one.
    EXPECT_EQ(menu("mnuEmail")->Caption(), QStringLiteral("&Create/View PDF File"));
    EXPECT_EQ(menu("mnuPdf")->Caption(), QStringLiteral("&Send PDF to Desktop"));
    EXPECT_EQ(menu("mnuViewPdf")->Caption(), QStringLiteral("&View PDF"));
    EXPECT_EQ(menu("mnuPrintDraftSetting")->Caption(), QStringLiteral("&Print Draft Setting"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

TEST_F(PrintWindow, ComingBackFromTheCalculationErrorBoxNeverBuildsAgain) {
    storeField(QStringLiteral("L103"), QStringLiteral(".005"));
    make();
    // The amount is set while the build runs. Together with the stored L103 it brings up the one
    // Calculation Error box whose closing this test is about.
    drawer.during = [this] { window->display().PrintedL1400BAmount = Currency::parse(u"0.01"); };
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    EXPECT_EQ(scriptedUi().boxes().first().title, QStringLiteral("Calculation Error"));
    // The window is activated again as the box closes, and after the print
    // dialog or the PDF viewer.
    QEvent activate(QEvent::WindowActivate);
    // The activation is sent straight to the window, so the test does not depend on the window
    // system delivering one. Hiding and showing it again is the second way back; neither may raise
    // the build count above 1 or bring a second box.
    QApplication::sendEvent(window.get(), &activate);
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(drawer.builds, 1);
    EXPECT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(window->display().PrintActivated);
    EXPECT_EQ(window->Vp()->PageCount(), 2);

    // Refresh and the draft switch build on purpose.
    window->mnuRefreshPrint_Click();
    EXPECT_EQ(drawer.builds, 2);
    window->mnuTogglePrintDraft_Click();
    EXPECT_EQ(drawer.builds, 3);
    EXPECT_TRUE(menu("mnuTogglePrintDraft")->Checked());
    EXPECT_EQ(storedField(QStringLiteral("PrintDraft")), QStringLiteral("True"));
}

TEST_F(PrintWindow, AFailedBuildLeavesNothingToPrint) {
    make();
    // The error comes after StartDoc and the first text, so a page has already been started. The
    // build must discard it: the page count below is 0, not 1.
    drawer.during = [] { raiseVb(vberr::InvalidProcedureCall); };
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.startsWith(QStringLiteral("Print Display Error.")));
    EXPECT_EQ(window->Vp()->PageCount(), 0);
    // Brings the preview up to date with the emptied document before its print action is checked.
    window->preview()->refresh();
    EXPECT_FALSE(window->preview()->printAction()->isEnabled());
    // The flag is set after a failed build too, just as after a good one.
    EXPECT_TRUE(window->display().PrintActivated);
}

TEST_F(PrintWindow, ThePreviewShowsTheWholePageNeverAboveOneHundredPercent) {
    make();
    window->show();
    QApplication::processEvents();
    // Room for more than the whole page at 100 %: held at 100 %.
    window->resize(6000, 9000);
    QApplication::processEvents();
    // The window has far more room than the page needs, so a plain fit would go above 100. An
    // exact 100 shows the upper limit at work.
    EXPECT_EQ(window->Vp()->Zoom().toInt(), 100);
    // A small window fits the whole page below 100 %.
    window->resize(500, 400);
    // Lets the preview handle the new size before its zoom is read.
    QApplication::processEvents();
    EXPECT_EQ(window->Vp()->ZoomMode().toInt(), 4);
    EXPECT_LT(window->Vp()->Zoom().toInt(), 100);
}

// File > Print of a statement form, through the library's command and its
// window, to the PDF on the desktop.
class PrintCommand : public StatementFilePrint {};

TEST_F(PrintCommand, FilePrintOfTheStatementShowsItsPagesAndSendsThePdf) {
    // The PDF takes its name from the open file: "Harbor Point.hud" becomes "Harbor Point.pdf" in
    // the desktop folder.
    hub->setOpenFile(QStringLiteral("/home/agent/closings/Harbor Point.hud"));
    ledra::StatementForm* f = prepared(ledra::StatementFormId::Hud1);
    showActive(f);
    QString pdf;
    int pages = 0;
    // The callback plays the user while the print window is up, and it closes the window at the
    // end. A failed ASSERT inside leaves only the callback, so results go to outer variables whose
    // starting values, no pages and an empty path, fail the checks made afterwards.
    ModalRecorder shower([&](QObject* w) {
        auto* window = qobject_cast<frmPrintDisplay*>(w);
        ASSERT_TRUE(window);
        window->show();  // its activation
        QApplication::processEvents();
        pages = window->Vp()->PageCount();
        // The preview's Print… prints the statement.
        PrintDialogAnswer answer;
        answer.accepted = true;
        answer.printerName = QStringLiteral("Office Laser");
        // The answer has to be queued before the print action is triggered, because the print
        // dialog takes it from the queue.
        scriptedUi().queuePrint(answer);
        window->preview()->printAction()->trigger();
        // The PDF is sent before the draft switch is used.
        window->menus()->find(QStringLiteral("mnuPdf"))->action()->trigger();
        pdf = desk.path() + QStringLiteral("/Harbor Point.pdf");
        // The draft switch marks the statement changed, printed or not.
        window->menus()->find(QStringLiteral("mnuTogglePrintDraft"))->action()->trigger();
        window->close();
    });
    // Cleared after the form is prepared and shown, so that the changed mark found at the end
    // comes from what was done in the print window.
    hub->setFileChanged(false);
    // Has to exist before the command runs, so that the job sent from the preview is collected
    // here.
    FakePrinters printers;
    ledra::RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuFilePrint")));
    EXPECT_EQ(shower.shown, QStringList{QStringLiteral("frmPrintDisplay")});
    EXPECT_EQ(pages, 2);
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(printers.output.documents[0].pages.size(), 2u);
    EXPECT_EQ(printers.output.jobs[0].device, QStringLiteral("Office Laser"));
    EXPECT_EQ(ledra::FieldValue(QStringLiteral("PrintDraft")), QStringLiteral("True"));
    EXPECT_TRUE(hub->FileChanged());
    const std::vector<PdfPageInfo> info = pdfPages(pdf);
    ASSERT_EQ(info.size(), 2u);
    // PDF heights are in points, 72 to the inch: 14 inches * 72 = 1008.
    EXPECT_NEAR(info[0].height, 1008, 0.01);  // legal
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

// File > Print, then the print window's Toggle Print Draft: in the preview
// and in its PDF the date line of the draft stamp stands below the large
// "D R A F T" letters, never across them.
TEST_F(PrintCommand, TheDraftStampsDateStandsBelowItsLettersInThePreviewAndThePdf) {
    hub->setOpenFile(QStringLiteral("/home/agent/closings/Harbor Point.hud"));
    ledra::StatementForm* f = prepared(ledra::StatementFormId::Hud1);
    showActive(f);
    // Keeps a copy of the page, because the window is closed before the runs are examined. The two
    // run pointers below point into this copy and stay valid to the end of the test.
    printdoc::Page first;
    ModalRecorder shower([&](QObject* w) {
        auto* window = qobject_cast<frmPrintDisplay*>(w);
        ASSERT_TRUE(window);
        window->show();
        QApplication::processEvents();
        MenuEntry* draft = window->menus()->find(QStringLiteral("mnuTogglePrintDraft"));
        // The entry is a switch: triggering it when already checked would turn the stamp off. Both
        // the page copy and the PDF are taken after this step, so both carry the stamp.
        if (!draft->Checked()) draft->action()->trigger();
        ASSERT_GE(window->Vp()->PageCount(), 1);
        first = window->Vp()->document().pages.front();
        window->menus()->find(QStringLiteral("mnuPdf"))->action()->trigger();
        window->close();
    });
    ledra::RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuFilePrint")));
    ASSERT_EQ(shower.shown, QStringList{QStringLiteral("frmPrintDisplay")});
    // The preview's page: the date's run starts below the letters' run.
    const printdoc::TextRun* letters = nullptr;
    const printdoc::TextRun* date = nullptr;
    for (const auto& item : first.items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) {
            if (r->text == QLatin1String("D R A F T")) letters = r;
            if (r->text.startsWith(QLatin1String("Printed on: "))) date = r;
        }
    ASSERT_TRUE(letters && date);
    // Positions grow downwards, so the bottom of the letters is their top plus their height, and
    // the date may start there or lower.
    EXPECT_GE(date->pos.y(), letters->pos.y() + letters->height);
    // The PDF's words: "Printed" below every letter of the stamp.
    const QString pdf = desk.path() + QStringLiteral("/Harbor Point.pdf");
    const std::vector<PdfWord> words = pdfWords(pdf, 1);
    const PdfWord* printed = findWord(words, QStringLiteral("Printed"));
    ASSERT_NE(printed, nullptr);
    int stampLetters = 0;
    for (const PdfWord& w : words) {
        // The blanks in "D R A F T" make each letter a word of its own in the PDF. The height band
        // of 30 to 80 keeps out lone letters elsewhere on the page, such as an "A" further down.
        if (w.text.size() != 1 || !QStringLiteral("DRAFT").contains(w.text) || w.yMax < 30 || w.yMax > 80) continue;
        ++stampLetters;
        EXPECT_GE(printed->yMin, w.yMax) << w.text.toStdString();
    }
    // Without this count the loop would pass when it found no letter at all. Five is one for each
    // letter of the stamp.
    EXPECT_GE(stampLetters, 5);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

TEST_F(PrintCommand, FilePrintOfEveryStatementFormOpensThePrintWindow) {
    const ledra::StatementFormId forms[] = {ledra::StatementFormId::Hud1,    ledra::StatementFormId::Hud1B,
                                            ledra::StatementFormId::Hud1P2,  ledra::StatementFormId::Hud1P2B,
                                            ledra::StatementFormId::Hud1P2C, ledra::StatementFormId::Hud1P2D};
    for (const ledra::StatementFormId id : forms) {
        ledra::StatementForm* f = prepared(id);
        showActive(f);
        // -1 cannot be a page count, so a pass whose callback did not run fails instead of passing
        // on an old figure.
        int pages = -1;
        ModalRecorder shower([&](QObject* w) {
            auto* window = qobject_cast<frmPrintDisplay*>(w);
            ASSERT_TRUE(window);
            window->show();
            // Read straight after show(), with no processEvents between, so the pages must be
            // built by the time show() returns.
            pages = window->Vp()->PageCount();
            window->close();
        });
        ledra::RunMenuCommand(f, f->menus()->find(QStringLiteral("mnuFilePrint")));
        EXPECT_EQ(shower.shown, QStringList{QStringLiteral("frmPrintDisplay")}) << f->objectName().toStdString();
        // The same two pages are expected whichever of the six forms the command starts from.
        EXPECT_EQ(pages, 2) << f->objectName().toStdString();
        // Hidden before the next pass, which prepares and shows a form of its own.
        f->hide();
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
}

TEST_F(PrintCommand, TheHostsOwnPrintCommandHasNoPrintWindowForAStatementForm) {
    ledra::StatementForm* f = prepared(ledra::StatementFormId::Hud1);
    showActive(f);
    // Removes what preparing and showing the form may have recorded, so that the windows and boxes
    // checked below belong to the host's command alone.
    modal.shown.clear();
    scriptedUi().clear();
    hub->ClickMenuFilePrint(f);
    EXPECT_TRUE(modal.shown.isEmpty()) << modal.shown.join(u',').toStdString();
    // The command reports its failure in one message box and opens no modal window, unlike the
    // library's own mnuFilePrint in the tests above.
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << shownBoxes();
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.startsWith(QStringLiteral("A printing error occurred.")))
        << shownBoxes();
}

}  // namespace
}  // namespace brindle::test
