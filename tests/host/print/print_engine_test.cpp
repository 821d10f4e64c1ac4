// The contract print engine (the hub's PrintSubs) on the sample contract's
// print window and on a print window of the test's own: the preview with
// its menu items, zoom and closing, one pass and its retry, one page box,
// and printing with copies and collation.
#include "PrintFixture.h"
#include "EngineWindowDouble.h"
#include "SamplePrint.h"

#include "host/hub/Edition.h"
#include "host/print/clsPrint.h"
#include "platform/controls/VbControls.h"
#include "platform/menu/MenuModel.h"
#include "support/OutputSupport.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>

namespace brindle {
namespace {

using test::EngineWindowDouble;
using test::TextBoxDouble;
using test::scriptedUi;

// Each test gets its own settings section, page files and screen, so neither the machine's display
// nor what an earlier test stored can change a result. The edition and the screen source live
// outside this object, which is why TearDown has to put them back.
class PrintEngine : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        // SettlementEdition is shared by the whole program, and EditionExtensions is called after
        // each change to bring what depends on it into line, here and in TearDown.
        SettlementEdition = false;
        Publics::EditionExtensions();
        // Each test its own settings.
        hub.setMyAppTitle(QStringLiteral("Engine ") +
                          QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The engine looks for a box's page in a file called after the box, such as chkPlain.txt.
        // chkPfABC is different: its ending is the text chosen in the informs list.
        for (const auto& [name, text] : {std::pair{"chkSampleFront", "FRONT PAGE"}, std::pair{"chkSampleBack", "BACK PAGE"},
                                         std::pair{"chkSampleRider", "RIDER PAGE"}, std::pair{"chkHook", "HOOK PAGE"},
                                         std::pair{"chkPlain", "PLAIN PAGE"}, std::pair{"chkPfABC", "INFORMS ABC"}})
            writePage(QString::fromLatin1(name), QString::fromLatin1(text));
        // Wide enough for the normal zoom of 100, which needs at least 11000 twips.
        screenTwipsWide(12000);
    }
    void TearDown() override {
        screen::setSource({});
        SettlementEdition = true;
        Publics::EditionExtensions();
    }
    void writePage(const QString& name, const QString& text) {
        TextBoxDouble box;
        box.text = text;
        // The assertion leaves only this function: a page that cannot be written is reported, but
        // SetUp goes on.
        ASSERT_TRUE(hub.SaveRtfToBin(&box, path(name + QStringLiteral(".txt"))));
    }
    // A screen this many twips wide (and 9000 high).
    static void screenTwipsWide(int twips) {
        // The width is captured by value because the source is called long after this function has
        // returned.
        screen::setSource([twips] { return screen::ScreenFacts{twips, 9000, 1440.0, 1440.0}; });
    }
    clsPrint& engine() { return *hub.PrintSubs(); }
    QString setting(const char* key) const {
        return GetSetting(hub.MyAppTitle(), QStringLiteral("Options"), QLatin1String(key), QStringLiteral("<none>"));
    }
    static QStringList pageTexts(const printdoc::Page& page) {
        QStringList out;
        for (const auto& item : page.items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) out << r->text;
        return out;
    }
    // One entry for each page, its runs joined by blanks, so the length of the list is also the
    // number of pages.
    static QStringList documentTexts(const printdoc::DocumentData& doc) {
        QStringList out;
        for (const auto& page : doc.pages) out << pageTexts(page).join(u' ');
        return out;
    }

    // Takes what would go to a real printer; the tests read the printed documents and the job
    // settings from its output.
    test::FakePrinters printers;
};

// ---- Preview ------------------------------------------------------------------

class SamplePreview : public PrintEngine {
protected:
    void SetUp() override {
        PrintEngine::SetUp();
        window = std::make_unique<tabssample::frmSamplePrint>(&hub);
        menus = MenuModel::of(window.get());
        ASSERT_NE(menus, nullptr);
    }
    void click(qint16 index) { window->mnuPreview_Click(index); }
    MenuEntry* item(int index) const { return menus->element(QStringLiteral("mnuPreview"), index); }
    PrintDocument& doc() const { return *window->document(); }

    // The menu model belongs to this window, so the pointer below is good only as long as the
    // window lives.
    std::unique_ptr<tabssample::frmSamplePrint> window;
    MenuModel* menus = nullptr;
};

TEST_F(SamplePreview, TheWindowsDefaultFileIsTheOneItMakes) {
    QTemporaryDir made;
    hub.CreateFormUntitledFile(window.get(), made.path());
    const QByteArray actual = files::readAll(made.filePath(QStringLiteral("frmSamplePrint.unt")));
    const QString shipped = QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePrint.unt");
    // A missing shipped file counts as a difference too. The file just made is then left in the
    // build output, where it can be compared with the shipped one or take its place.
    if (!QFile::exists(shipped) || files::readAll(shipped) != actual) {
        test::writeBytes(test::buildOutDir() + QStringLiteral("/frmSamplePrint.unt"), actual);
        ADD_FAILURE() << "the print window's default file differs from " << shipped.toStdString();
    }
}

TEST_F(SamplePreview, NothingTickedRefusesEveryItemBeforeAnythingElse) {
    for (QCheckBox* box : window->pageBoxes()) box->setChecked(false);
    // Items 1 to 4 are not even on the menu yet. Their indexes meet the same check, which comes
    // before the engine takes on the document.
    for (qint16 index : {0, 1, 2, 3, 4, 7}) {
        scriptedUi().clear();
        click(index);
        ASSERT_EQ(prompts(), QStringList{"You have not selected any forms to preview."}) << index;
        EXPECT_EQ(titles(), QStringList{"Print Preview"});
        EXPECT_EQ(scriptedUi().boxes()[0].style, vbInformation);
    }
    // The engine took on no job and built no menus.
    EXPECT_EQ(engine().vsP(), nullptr);
    EXPECT_EQ(menus->Count(QStringLiteral("mnuPreview")), 1);
    EXPECT_EQ(doc().PageCount(), 0);
}

TEST_F(SamplePreview, MenuPreviewShowsEveryTickedPageAndTurnsThem) {
    click(0);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
    EXPECT_EQ(engine().MyPrintForm(), window.get());
    EXPECT_EQ(engine().vsP(), &doc());
    EXPECT_TRUE(doc().Preview());
    EXPECT_TRUE(doc().Visible());
    // The window starts with its three page boxes ticked, and each gives one sheet.
    EXPECT_EQ(doc().PageCount(), 3);
    // The slack of 15 twips is one pixel at 96 dots per inch, since a widget's size is a whole
    // number of pixels.
    EXPECT_NEAR(doc().Width().toDouble(), 12000 - 150, 15);
    // Below the window's menu bar, whose items stay in reach.
    const double bar = screen::yTwips(window->findChild<QMenuBar*>()->sizeHint().height());
    EXPECT_GT(bar, 0);
    EXPECT_NEAR(doc().Top().toDouble(), bar, 15);
    EXPECT_NEAR(doc().Height().toDouble(), 9000 - 700 - bar, 15);
    EXPECT_EQ(doc().zoomMin(), 35);
    EXPECT_EQ(doc().zoomMax(), 150);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(vbctl::findControl(window.get(), QStringLiteral("cmdSave"))->isEnabled());
    // The preview's own items replace Print Preview and the history.
    EXPECT_FALSE(menus->find(QStringLiteral("mnuHistory"))->Visible());
    EXPECT_FALSE(item(0)->Visible());
    QStringList captions;
    for (int i = 1; i <= 4; ++i) captions << item(i)->Caption();
    EXPECT_EQ(captions, (QStringList{"Page &Back", "Page &Forward", "Ful&l Page", "&Hide Preview"}));
    EXPECT_FALSE(item(1)->Enabled());
    EXPECT_TRUE(item(2)->Enabled());
    // Forward to the last page, where forward stays and is disabled; back.
    for (int i = 0; i < 3; ++i) click(2);
    // The third click finds no further page: from 1 to 2, from 2 to 3, then it stays at 3.
    EXPECT_EQ(doc().PreviewPage().toInt(), 3);
    EXPECT_FALSE(item(2)->Enabled());
    EXPECT_TRUE(item(1)->Enabled());
    click(1);
    EXPECT_EQ(doc().PreviewPage().toInt(), 2);
    EXPECT_TRUE(item(2)->Enabled());
    // Nothing went to the printer.
    EXPECT_TRUE(printers.output.documents.empty());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SamplePreview, DefaultZoomFollowsTheScreenWidth) {
    struct Case {
        int twips, normal, fullPage;
    };
    // 11000 is the narrowest screen that gets 100; one twip less gives 80. The full page zoom is
    // half of each.
    for (const Case c : {Case{11000, 100, 50}, Case{10999, 80, 40}}) {
        screenTwipsWide(c.twips);
        EXPECT_EQ(clsPrint::DefaultZoom(), c.normal);
        click(0);
        EXPECT_EQ(doc().zoomPercent(), c.normal) << c.twips;
        click(3);
        EXPECT_EQ(doc().zoomPercent(), c.fullPage) << c.twips;
        EXPECT_EQ(item(3)->Caption(), "&100%");
        click(3);
        // After switching back the caption is "&Full Page", not the "Ful&l Page" the item is first
        // given, so the two cannot be compared as one text.
        EXPECT_EQ(item(3)->Caption(), "&Full Page");
        EXPECT_EQ(doc().zoomPercent(), c.normal);
        click(4);
        // The zoom the preview closed at is the user's from now on: gone
        // again for the next screen.
        EXPECT_EQ(setting("NormalZoom"), QString::number(c.normal));
        PerUserSettings::instance().DeleteSection(hub.MyAppTitle(), QStringLiteral("Options"));
    }
}

TEST_F(SamplePreview, HidingSavesTheZoomOfItsModeAndDiscardsThePreview) {
    click(0);
    click(3);
    // A zoom that is no default, set in full page mode, shows under which of the two names it is
    // stored.
    letRequired(&doc(), u"Zoom", 45);
    click(4);
    EXPECT_EQ(setting("FullPageZoom"), "45");
    EXPECT_EQ(setting("NormalZoom"), "<none>");
    EXPECT_EQ(menus->Count(QStringLiteral("mnuPreview")), 1);
    EXPECT_TRUE(menus->find(QStringLiteral("mnuHistory"))->Visible());
    EXPECT_TRUE(item(0)->Visible());
    EXPECT_FALSE(doc().Preview());
    EXPECT_FALSE(doc().Visible());
    EXPECT_EQ(doc().PageCount(), 0);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    // The next preview opens at the normal zoom, in normal mode.
    click(0);
    // The stored 45 belongs to the full page mode. Nothing is stored for the normal one, so the
    // screen of 12000 twips decides and gives 100.
    EXPECT_EQ(doc().zoomPercent(), 100);
    EXPECT_EQ(item(3)->Caption(), "Ful&l Page");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_F(SamplePreview, ACloseRequestFirstClosesOnlyThePreview) {
    window->show();
    click(0);
    // The first request is spent on the preview: close() returns false and the window stays. With
    // the preview gone, the next request gets through.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(doc().Visible());
    EXPECT_FALSE(doc().Preview());
    EXPECT_EQ(menus->Count(QStringLiteral("mnuPreview")), 1);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());

    // In editor mode the first request closes the window.
    window->show();
    click(0);
    letRequired(window.get(), u"EditorMode", true);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

// ---- Passes ---------------------------------------------------------------------

class DoubleWindow : public PrintEngine {
protected:
    void SetUp() override {
        PrintEngine::SetUp();
        window = std::make_unique<EngineWindowDouble>(&hub);
        // Set by hand because most of these tests call SendToVsp or DoPrint directly, without the
        // menu click that gives the engine its window and document.
        engine().setvsP(window->doc);
        engine().setMyPrintForm(window.get());
        // This box is chkPlain, so a pass prints the one sheet "PLAIN PAGE" unless a test changes
        // the ticks.
        window->page(1)->setCheckState(Qt::Checked);
    }
    std::unique_ptr<EngineWindowDouble> window;
};

TEST_F(DoubleWindow, AnUnknownDeviceIsRetriedOnTheDefaultPrinter) {
    engine().setPrintDevice(QStringLiteral("No Such Printer"));
    bool newPage = false;
    engine().SendToVsp(newPage);
    // The unknown printer fails before the window's own pass begins, so only one pass is counted
    // although the engine tried twice.
    EXPECT_EQ(window->passes, 1);
    EXPECT_EQ(window->doc->Device(), "Office Laser");
    EXPECT_EQ(window->doc->PageCount(), 1);
    EXPECT_EQ(engine().NumberOfPages(), 1);

    // A pass that fails once is repeated; one that fails again is the
    // caller's, and a preview reports it with the document as its source.
    engine().setPrintDevice(QString());
    // The second try makes good for one failure: one pass from before, one that fails and one that
    // prints make 3. The unknown device is cleared first so that it does not use up the retry.
    window->failPasses = 1;
    window->doc->KillDoc();
    engine().SendToVsp(newPage);
    EXPECT_EQ(window->passes, 3);
    // Two failures use up the single retry, and the error then reaches mnuPreviewClicked, which
    // reports it.
    window->failPasses = 2;
    window->doc->KillDoc();
    auto* print = vbctl::findControl(window.get(), QStringLiteral("cmdPrint"));
    print->setEnabled(true);
    engine().mnuPreviewClicked(0, false, window.get(), window->doc);
    ASSERT_EQ(titles(), QStringList{"MPC Print Module Error"});
    EXPECT_EQ(prompts()[0], "An error occured in print module. Try again. PrintDocument error no. 5 Invalid procedure "
                            "call or argument: no document is open");
    EXPECT_EQ(scriptedUi().boxes()[0].style, vbExclamation);
}

TEST_F(DoubleWindow, APageBoxPrintsItsPageFileOnItsPaper) {
    struct Case {
        const char* name;
        int value;            // 0, 1 or 2 (greyed)
        const char* paper;    // txtPaperSize; nullptr: the window has none
        bool newPage;
        bool loadDoc;
        int sheets;           // sheets the document has afterwards
        int paperSize;        // of the control afterwards
    };
    // A paper size box that is empty, missing or holds 1 leaves the choice to the page box's Tag;
    // "5 legal" counts as 5 and replaces it. A greyed box prints like a ticked one. A further page
    // adds a second sheet, while a loaded document is printed on the sheet already open.
    const Case cases[] = {
        {"unticked", 0, "", false, false, 0, 1},
        {"ticked", 1, "", false, false, 1, 1},
        {"greyed", 2, "", false, false, 1, 1},
        {"paper size 1 keeps the Tag", 1, "1", false, false, 1, 1},
        {"paper size 5 replaces it", 1, "5 legal", false, false, 1, 5},
        {"no paper size box", 1, nullptr, false, false, 1, 1},
        {"a further page", 1, "", true, false, 2, 1},
        {"a loaded document", 1, "", false, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a window of its own, since one of them deletes the paper size box. The
        // engine's document has to follow, as the one before went with its window.
        EngineWindowDouble w(&hub);
        engine().setvsP(w.doc);
        // Deleting the box is allowed here: Qt takes a deleted child off its parent, so the window
        // does not delete it again.
        if (c.paper)
            w.paperSize->setText(QString::fromLatin1(c.paper));
        else
            delete w.paperSize;
        w.doc->StartDoc();   // the sheet a new page follows, or a loaded document
        QCheckBox* box = w.page(1);
        box->setCheckState(c.value == 0 ? Qt::Unchecked : c.value == 1 ? Qt::Checked : Qt::PartiallyChecked);
        bool newPage = c.newPage;
        QString workingFile;
        // Only the last two cases keep the sheet opened above; for the others the page box has to
        // start the document itself.
        if (!c.loadDoc && !c.newPage) w.doc->KillDoc();
        const QVariant ownPaper = box->property("Tag");
        engine().PrintAForm(box, workingFile, newPage, c.loadDoc);
        EXPECT_EQ(w.doc->PageCount(), c.sheets);
        if (c.sheets > 0) {
            EXPECT_EQ(w.doc->document().pages.back().paperSize, c.paperSize);
        }
        // The window's paper size is the page's in this print only: the box
        // keeps its own for the next (it once took the window's for good).
        EXPECT_EQ(box->property("Tag"), ownPaper);
        // newPage comes back true once a box has printed, which tells the next box to begin a
        // further sheet. An unticked box leaves it as it was.
        EXPECT_EQ(newPage, c.value != 0 || c.newPage);
        if (c.value == 0) continue;
        EXPECT_EQ(workingFile, "/chkPlain.txt");
        EXPECT_TRUE(pageTexts(w.doc->document().pages.back()).join(u' ').contains(QLatin1String("PLAIN PAGE")));
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_F(DoubleWindow, TheInformsBoxPrintsThePageTheListNames) {
    window->page(1)->setCheckState(Qt::Unchecked);
    window->page(2)->setCheckState(Qt::Checked);
    window->informs->setEditText(QStringLiteral("ABC"));
    // The page file is found without regard to letter case.
    QFile::rename(path("chkPfABC.txt"), path("CHKPFabc.TXT"));
    bool newPage = false;
    engine().SendToVsp(newPage);
    // The working file keeps the spelling that was asked for, although the file on disk is now
    // CHKPFabc.TXT.
    EXPECT_EQ(window->workingFile, "/chkPfABC.txt");
    ASSERT_EQ(window->doc->PageCount(), 1);
    EXPECT_TRUE(documentTexts(window->doc->document())[0].contains(QLatin1String("INFORMS ABC")));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_F(DoubleWindow, AFailingHookIsPassedOverAndThePageStillPrints) {
    window->page(0)->setCheckState(Qt::Checked);
    bool newPage = false;
    engine().SendToVsp(newPage);
    // The hook did run and was given the document. Its failure raises no prompt and costs neither
    // the sheet nor the hook that follows the page.
    EXPECT_EQ(window->hookControl, window->doc);
    EXPECT_EQ(window->postHooks, 1);
    EXPECT_EQ(documentTexts(window->doc->document()).size(), 2);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_F(DoubleWindow, AnUnreadablePageFilePrintsNoSheetAndTheNextBoxItsOwnPage) {
    window->page(0)->setCheckState(Qt::Checked);
    QFile::remove(path("chkHook.txt"));
    // This text would be printed in place of the missing page if the engine went on after the
    // failed load.
    window->rich->setText(QStringLiteral("WHAT THE BOX HELD"));
    bool newPage = false;
    engine().SendToVsp(newPage);
    // The missing file is told; no sheet of it; the next box starts the
    // document with its own page.
    ASSERT_EQ(titles().size(), 1);
    EXPECT_EQ(titles()[0], "Error");
    EXPECT_EQ(window->postHooks, 0);
    const QStringList pages = documentTexts(window->doc->document());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QLatin1String("PLAIN PAGE")));
    EXPECT_FALSE(pages.join(' ').contains(QLatin1String("WHAT THE BOX HELD")));
}

TEST_F(DoubleWindow, ABatchStepRendersTheDataFormsPrintWindowIntoTheOpenPreview) {
    // Made with new because the engine unloads this window itself; the QPointer turns null once
    // that has happened.
    auto* printWindow = new EngineWindowDouble(&hub);
    QPointer<EngineWindowDouble> watch(printWindow);
    printWindow->editorMode = true;
    printWindow->page(1)->setCheckState(Qt::Checked);
    test::BatchFormDouble data(printWindow);
    EngineWindowDouble batch(&hub);
    engine().PrintBatch2(&data, batch.doc);
    // The data form's print window was prepared, rendered and unloaded.
    EXPECT_EQ(data.printAll, 1);
    // Unloading is deferred, so the window can still be examined here. It goes when the deferred
    // deletes are sent further down.
    ASSERT_FALSE(watch.isNull());
    EXPECT_EQ(watch->preprocessed, 1);
    EXPECT_FALSE(watch->editorMode);
    EXPECT_TRUE(watch->formActivated);
    EXPECT_TRUE(watch->isHidden());
    // The engine has let go of the window before it is deleted, so it keeps no pointer to a window
    // that is about to go.
    EXPECT_EQ(engine().MyPrintForm(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    // The preview stays open for the next step; the caller finishes it.
    EXPECT_TRUE(batch.doc->Preview());
    EXPECT_TRUE(batch.doc->isOpen());
    EXPECT_EQ(batch.menus->Count(QStringLiteral("mnuPreview")), 5);
    // The cursor and the open document last from one batch step to the next. PrintPreviewFinish
    // ends both, so the caller has to call it once after the last step.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    engine().PrintPreviewFinish();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(documentTexts(batch.doc->document()), QStringList{"PLAIN PAGE"});
    EXPECT_TRUE(printers.output.documents.empty());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

// ---- Printing ---------------------------------------------------------------------

TEST_F(DoubleWindow, CopiesAndCollation) {
    struct Case {
        const char* copies;
        bool collate;
        std::size_t documents;
        int printerCopies;
    };
    // Collated copies are separate runs: "3" gives three documents of one copy each. Without
    // collation one document goes out and the printer is asked for 3. The leading number counts,
    // so "2 copies" is 2, while "0" and "two" still print once.
    for (const Case c : {Case{"3", true, 3, 1}, Case{"3", false, 1, 3}, Case{"0", false, 1, 1},
                         Case{"two", true, 1, 1}, Case{"2 copies", true, 2, 1}}) {
        SCOPED_TRACE(c.copies);
        printers.output.documents.clear();
        printers.output.jobs.clear();
        window->passes = 0;
        window->copies->setEditText(QString::fromLatin1(c.copies));
        window->collate->setChecked(c.collate);
        engine().DoPrint();
        EXPECT_EQ(printers.output.documents.size(), c.documents);
        EXPECT_EQ(window->passes, int(c.documents));
        ASSERT_FALSE(printers.output.jobs.empty());
        EXPECT_EQ(printers.output.jobs[0].copies, c.printerCopies);
        EXPECT_EQ(window->doc->Copies().toInt(), c.printerCopies);
        for (const auto& doc : printers.output.documents) EXPECT_EQ(documentTexts(doc), QStringList{"PLAIN PAGE"});
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_F(DoubleWindow, PrintingStoresTheWindowsChoicesAndMarksTheTransactionChanged) {
    window->formActivated = true;
    // Cleared first, so that the true below can only come from the printing.
    hub.setFileChanged(false);
    window->collate->setChecked(true);
    engine().DoPrint();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
    EXPECT_TRUE(hub.FileChanged());
    // The choice is stored under the window's name followed directly by the control's.
    const CollItem* collate = hub.DataCol()->Find(QStringLiteral("frmDoublePrintchkCollate"));
    ASSERT_NE(collate, nullptr);
    EXPECT_EQ(collate->peek<DataItem>()->DataValue, "1");
}

TEST_F(DoubleWindow, AFailedRunReportsItsSourceAndGivesEachControlItsOwnState) {
    // One failing pass is enough here: unlike SendToVsp, DoPrint does not try again, and no
    // document reaches the printer.
    window->failPasses = 1;
    window->copies->setEditText(QStringLiteral("1"));
    engine().DoPrint();
    ASSERT_EQ(titles(), QStringList{"DP Print Module Error"});
    EXPECT_EQ(prompts()[0], "An error occured in the DP module. Try again. Error Source: PrintDocument Error no. 5 "
                            "Invalid procedure call or argument: no document is open Line: 5");
    EXPECT_TRUE(printers.output.documents.empty());
    // As designed: the page boxes and the buttons enabled, the box and the
    // frame off by design still off; the box in the frame not off by itself.
    EXPECT_TRUE(window->page(0)->isEnabled());
    EXPECT_TRUE(vbctl::findControl(window.get(), QStringLiteral("cmdPrint"))->isEnabled());
    EXPECT_FALSE(window->ownOff->isEnabled());
    EXPECT_FALSE(window->frame->isEnabled());
    // Qt sets this attribute on a widget that was disabled itself, not on one that is off only
    // through its parent. If the run left it set, enabling the frame would not bring the box back,
    // as the next two lines check.
    EXPECT_FALSE(window->inFrame->testAttribute(Qt::WA_ForceDisabled));
    window->frame->setEnabled(true);
    EXPECT_TRUE(window->inFrame->isEnabled());

    // The same after a run that printed.
    scriptedUi().clear();
    // The frame was enabled just above; it has to be off again so that the second run starts from
    // the designed state.
    window->frame->setEnabled(false);
    engine().DoPrint();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
    EXPECT_EQ(printers.output.documents.size(), 1u);
    EXPECT_FALSE(window->ownOff->isEnabled());
    EXPECT_FALSE(window->inFrame->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(window->copies->isEnabled());
}

TEST_F(DoubleWindow, APageBoxFailureNamesTheEngineWhenNothingElseSaidWho) {
    // A box that is not on a window of its own.
    QCheckBox loose;
    // With no window above the box, the engine has no form to work on and ends in error 91. No
    // other source is named, so the message gives clsPrint.
    loose.setObjectName(QStringLiteral("chkLoose"));
    loose.setChecked(true);
    QString workingFile;
    bool newPage = false;
    engine().PrintAForm(&loose, workingFile, newPage);
    ASSERT_EQ(titles(), QStringList{"DP Print Module Error"});
    EXPECT_EQ(prompts()[0], "An error occured in the PAF module. Try again. Error Source: clsPrint Error no. 91 "
                            "Object variable or With block variable not set Line: 1");
    // Nothing was printed, so the next box must not be told to begin a further sheet.
    EXPECT_FALSE(newPage);
}

}  // namespace
}  // namespace brindle

#include "moc_EngineWindowDouble.cpp"
