// A print window's settings hold for the print they are given to: print A,
// change the window's boxes, print B, and B comes out as a first print
// with B's settings in a fresh window would. The pages of each print are
// written as PDF and compared by their sizes and text, with the copies
// each job asked of the printer.
#include "ContractsEditionTest.h"
#include "FarBarFixture.h"

#include "host/forms/FormSwitch.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/commands/CommandWindows.h"
#include "host/shell/frmMain.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/ui/UiServices.h"
#include "support/MenuGestures.h"
#include "support/OutputSupport.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace brindle {
namespace {

// The settings of Print Sample Contract a print is given.
struct SampleSettings {
    const char* paper;    // "Paper size for every page"
    const char* copies;   // "Number of copies"
    bool collate;
    const char* pages;    // the page boxes ticked: F front, B back, R rider
    bool numberLines;
};

struct HoldCase {
    const char* name;
    SampleSettings a, b;
    // Closed and opened again between A and B, rather than printed again
    // in the same window.
    bool reopen;
};

std::ostream& operator<<(std::ostream& out, const HoldCase& c) { return out << c.name; }

// The sample contract chosen from the main window's menus, whose File >
// Print opens Print Sample Contract.
class SampleContractPrinting : public test::ContractsEditionTest {
protected:
    void SetUp() override {
        ContractsEditionTest::SetUp();
        // The sample contract's library, its page texts and its defaults,
        // in a program folder of the test's own.
        const QString system = systemDir() + u'/';
        const QString built = test::buildOutDir() + QStringLiteral("/system/");
        const QString sample = QStringLiteral(SAMPLE_FORMS_DIR "/");
        const std::pair<QString, QString> installed[] = {
            {built + "informs.txt", system + "informs.txt"},
            {built + "chkSampleFront.txt", system + "chkSampleFront.txt"},
            {built + "chkSampleBack.txt", system + "chkSampleBack.txt"},
            {built + "chkSampleRider.txt", system + "chkSampleRider.txt"},
            {built + "samplestandards.txt", system + "samplestandards.txt"},
            {built + "samplenotice.txt", system + "samplenotice.txt"},
            {sample + "informso.txt", system + "informso.txt"},
            {sample + "frmSampleContract.unt", system + "frmSampleContract.unt"},
            {sample + "frmGroupA.unt", system + "frmGroupA.unt"},
            {sample + "frmSamplePrint.unt", system + "frmSamplePrint.unt"},
            {built + "../../tests/plugins/libTabsSampleForms.so", install.path() + "/libTabsSampleForms.so"},
        };
        for (const auto& [from, to] : installed) ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        startHub([](FormSubs& started) {
            // The settings the window keeps (zoom, Number Lines) go under it.
            started.setMyAppTitle(QStringLiteral("Print Settings Hold"));
            started.setFarBarFar(true);
        });
        formswitch::showMainWindowAlone(*hub);
        ASSERT_NE(main, nullptr);
        for (MenuEntry* e : MenuModel::of(main)->entries())
            if (e->Caption() == QLatin1String("Sample Contract") && e->isClickable()) e->action()->trigger();
        ASSERT_TRUE(hub->pubActiveForm() && hub->pubActiveForm()->objectName() == QLatin1String("frmSampleContract"));
    }

    // File > Print on the contract; `inside` is what the user does in the
    // print window, which is closed by its Close button afterwards.
    void inThePrintWindow(const std::function<void(QWidget*)>& inside) {
        commandwindows::setModalShower([&inside](QObject* opened) {
            auto* window = qobject_cast<QWidget*>(opened);
            ASSERT_NE(window, nullptr);
            window->show();
            QApplication::setActiveWindow(window);
            inside(window);
            window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The settings typed and ticked by keys, then Print by the mouse: what
    // the print came out as.
    QStringList printWith(QWidget* window, const SampleSettings& s) {
        const auto typeInto = [](QLineEdit* edit, const char* text) {
            edit->setFocus();
            edit->selectAll();
            if (*text)
                QTest::keyClicks(edit, QLatin1String(text));
            else
                QTest::keyClick(edit, Qt::Key_Delete);
        };
        const auto tick = [window](const char* name, bool on) {
            auto* box = window->findChild<QCheckBox*>(QLatin1String(name));
            if (box->isChecked() == on) return;
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        };
        typeInto(window->findChild<QLineEdit*>(QStringLiteral("txtPaperSize")), s.paper);
        typeInto(window->findChild<QComboBox*>(QStringLiteral("cmbNumberOfCopies"))->lineEdit(), s.copies);
        tick("chkCollate", s.collate);
        tick("chkNumberLines", s.numberLines);
        const QString pages = QLatin1String(s.pages);
        tick("chkSampleFront", pages.contains(u'F'));
        tick("chkSampleBack", pages.contains(u'B'));
        tick("chkSampleRider", pages.contains(u'R'));
        const std::size_t before = printers.output.documents.size();
        auto* print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        QTest::mouseClick(print, Qt::LeftButton, {}, print->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(boxesShown(), QStringList());
        return test::printedAsPdf(printers.output, before);
    }

    // The boxes shown so far, each as "title: prompt".
    static QStringList boxesShown() {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.title + QStringLiteral(": ") + c.prompt;
        return out;
    }

    test::FakePrinters printers;
};

class SamplePrintSettingsHold : public SampleContractPrinting, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SamplePrintSettingsHold, APrintComesOutAsAFirstPrintWithItsOwnSettings) {
    const HoldCase& c = GetParam();
    QStringList fresh, printA, afterA;
    inThePrintWindow([&](QWidget* window) { fresh = printWith(window, c.b); });
    inThePrintWindow([&](QWidget* window) {
        printA = printWith(window, c.a);
        if (!c.reopen) afterA = printWith(window, c.b);
    });
    if (c.reopen) inThePrintWindow([&](QWidget* window) { afterA = printWith(window, c.b); });
    ASSERT_FALSE(fresh.isEmpty());
    // The two settings print differently, or the case would show nothing.
    EXPECT_NE(printA, fresh);
    EXPECT_EQ(afterA, fresh);
}

// Settings: paper, copies, collate, pages, number lines.
const HoldCase kSampleHoldCases[] = {
    {"LegalForEveryPageThenEachPagesOwn", {"5", "1", false, "FBR", false}, {"", "1", false, "FBR", false}, false},
    {"LegalForEveryPageThenLetterCode", {"5", "1", false, "FBR", false}, {"1", "1", false, "FBR", false}, false},
    {"LegalForTheRiderAloneThenEveryPage", {"5", "1", false, "R", false}, {"", "1", false, "FBR", false}, false},
    {"LegalThenEachPagesOwnAfterReopening", {"5", "1", false, "FBR", false}, {"", "1", false, "FBR", false}, true},
    {"ThreeCopiesByThePrinterThenOne", {"", "3", false, "FBR", false}, {"", "1", false, "FBR", false}, false},
    {"TwoCollatedCopiesThenTwoByThePrinter", {"", "2", true, "FBR", false}, {"", "2", false, "FBR", false}, false},
    {"EveryPageThenTheBackAlone", {"", "1", false, "FBR", false}, {"", "1", false, "B", false}, false},
    {"NumberedLinesThenNone", {"", "1", false, "FBR", true}, {"", "1", false, "FBR", false}, false},
    {"NoNumbersThenNumberedLines", {"", "1", false, "FB", false}, {"", "1", false, "FB", true}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SamplePrintSettingsHold, ::testing::ValuesIn(kSampleHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A print into a file from the preview's Print… is that print's: the
// window's Print afterwards goes to the printer, as a first print does.
TEST_F(SampleContractPrinting, APrintIntoAFileFromThePreviewLeavesTheNextPrintOnThePrinter) {
    const SampleSettings every = {"", "1", false, "FBR", false};
    QStringList fresh, afterFile;
    QTemporaryDir folder;
    inThePrintWindow([&](QWidget* window) { fresh = printWith(window, every); });
    inThePrintWindow([&](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        auto* preview = window->findChild<PrintPreview*>();
        ASSERT_NE(preview, nullptr);
        QCoreApplication::processEvents();
        preview->refresh();
        PrintDialogAnswer intoFile;
        intoFile.accepted = true;
        intoFile.outputFile = folder.filePath(QStringLiteral("Sample.pdf"));
        test::scriptedUi().queuePrint(intoFile);
        const std::size_t before = printers.output.jobs.size();
        preview->printAction()->trigger();
        ASSERT_EQ(printers.output.jobs.size(), before + 1);
        EXPECT_EQ(printers.output.jobs.back().outputFile, intoFile.outputFile);
        MenuModel::of(window)->element(QStringLiteral("mnuPreview"), 4)->action()->trigger();
        afterFile = printWith(window, every);
    });
    ASSERT_FALSE(fresh.isEmpty());
    EXPECT_EQ(afterFile, fresh);
}

// The settings of a FAR/BAR print window a print is given: the page
// boxes ticked (of those the case names), the copies and their collation.
struct FarBarSettings {
    std::vector<const char*> ticked;
    const char* copies;
    bool collate;
};

enum class FarBarWindow { Fb6, Fb5 };

struct FarBarHoldCase {
    const char* name;
    FarBarWindow window;
    FarBarSettings a, b;
};

std::ostream& operator<<(std::ostream& out, const FarBarHoldCase& c) { return out << c.name; }

class FarBarSettingsHold : public FarBarWindows, public ::testing::WithParamInterface<FarBarHoldCase> {
protected:
    // A window of the case's kind, made afresh as the program makes it
    // after the last one was unloaded.
    std::unique_ptr<QWidget> freshWindow() {
        switch (GetParam().window) {
        case FarBarWindow::Fb6: return std::make_unique<frmPrintFarBarFar>(hub);
        case FarBarWindow::Fb5: return std::make_unique<frmPrintFarBar>(hub);
        }
        return nullptr;
    }
    // The window prepared as File > Print prepares it, the settings chosen
    // by the user's clicks and keys, then Print: what it came out as.
    QStringList printWith(QWidget* window, const FarBarSettings& s) {
        const FarBarHoldCase& c = GetParam();
        window->show();
        QApplication::setActiveWindow(window);
        const auto choose = [window](const char* name, bool on) {
            auto* box = qobject_cast<QCheckBox*>(vbctl::findControl(window, QLatin1String(name)));
            ASSERT_NE(box, nullptr) << name;
            if (box->isChecked() != on) box->click();
        };
        for (const FarBarSettings* each : {&c.a, &c.b})
            for (const char* page : each->ticked)
                choose(page, std::find_if(s.ticked.begin(), s.ticked.end(), [page](const char* t) {
                                 return QByteArray(t) == page;
                             }) != s.ticked.end());
        choose("chkCollate", s.collate);
        auto* copies = qobject_cast<QComboBox*>(vbctl::findControl(window, QStringLiteral("cmbNumberOfCopies")));
        copies->setFocus();
        QTest::keyClicks(copies, QLatin1String(s.copies));
        const std::size_t before = printers.output.documents.size();
        qobject_cast<QPushButton*>(vbctl::findControl(window, QStringLiteral("cmdPrint")))->click();
        QApplication::processEvents();
        EXPECT_EQ(boxTexts(), QStringList());
        return test::printedAsPdf(printers.output, before);
    }
    QStringList preparedAndPrinted(QWidget* window, const FarBarSettings& s) {
        callRequired(window, u"Preprocess");
        return printWith(window, s);
    }
};

TEST_P(FarBarSettingsHold, APrintComesOutAsAFirstPrintWithItsOwnSettings) {
    const FarBarHoldCase& c = GetParam();
    const QStringList fresh = preparedAndPrinted(freshWindow().get(), c.b);
    // Of a transaction of its own: a print keeps the window's choices with
    // the transaction, which the next preparation would show again.
    hub.setDataCol(nullptr);
    const std::unique_ptr<QWidget> window = freshWindow();
    const QStringList printA = preparedAndPrinted(window.get(), c.a);
    const QStringList afterA = printWith(window.get(), c.b);
    ASSERT_FALSE(fresh.isEmpty());
    EXPECT_NE(printA, fresh);
    EXPECT_EQ(afterA, fresh);
}

// Settings: pages ticked, copies, collate.
const FarBarHoldCase kFarBarHoldCases[] = {
    {"Fb6ThreeCopiesByThePrinterThenTwoCollated", FarBarWindow::Fb6, {{"chkFront"}, "3", false},
     {{"chkFront"}, "2", true}},
    {"Fb6FrontAndRiderThenTheRiderAlone", FarBarWindow::Fb6, {{"chkFront", "chkRider3"}, "1", true},
     {{"chkRider3"}, "1", true}},
    {"Fb5LegalFrontThenALetterNotice", FarBarWindow::Fb5, {{"chkFront", "chkAsIs"}, "1", true},
     {{"chkAsIs"}, "1", true}},
    {"Fb5TwoCopiesByThePrinterThenOne", FarBarWindow::Fb5, {{"chkAsIs"}, "2", false}, {{"chkAsIs"}, "1", true}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FarBarSettingsHold, ::testing::ValuesIn(kFarBarHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bar's "&Print Preview" and the "&Print" button share Alt+P: one press
// runs the bar's command, wherever the keyboard is in the window, as a
// click on the bar does; its Hide Preview then hides it again.
TEST_F(SampleContractPrinting, AltPRunsTheBarsPrintPreviewAtOnePress) {
    for (const char* focused : {"txtPaperSize", "chkCollate", "cmdPrint"}) {
        SCOPED_TRACE(focused);
        bool shown = false, hidden = false;
        std::size_t printed = 1;
        inThePrintWindow([&](QWidget* window) {
            auto* doc = qobject_cast<PrintDocument*>(window->findChild<QObject*>(QStringLiteral("vsPrinter1")));
            ASSERT_NE(doc, nullptr);
            window->findChild<QWidget*>(QLatin1String(focused))->setFocus();
            test::keyAtFront(Qt::Key_P, Qt::AltModifier);
            QApplication::processEvents();
            shown = doc->Preview() && doc->PageCount() == 3;
            printed = printers.output.documents.size();
            MenuEntry* hide = MenuModel::of(window)->element(QStringLiteral("mnuPreview"), 4);
            ASSERT_NE(hide, nullptr);
            hide->action()->trigger();
            hidden = !doc->Preview();
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(hidden);
        EXPECT_EQ(printed, 0u);
        EXPECT_EQ(boxesShown(), QStringList());
    }
}

}  // namespace
}  // namespace brindle
