// The picture-fill preview window and the windows the hub lends to the form
// libraries: one living window until its Close, the print-selection
// dialog's run, the sample rendered into the preview, Print with the same
// or another printer, the PDF commands and their folder, and the running
// addendum footer.
#include "PicFillFixture.h"
#include "SamplePicFill.h"
#include "host/commands/CommandWindows.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/print/frmInitials.h"
#include "host/print/frmMarkup.h"
#include "host/print/frmPrintPicFill.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "support/OutputSupport.h"
#include "support/PageGestures.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string_view>

namespace brindle {
namespace {

using tabssample::frmSamplePF;

// The print-selection dialog until its own lands: answers MyFunction as
// told, records what it was asked, and draws a page of its "job" on the
// preview window's print control when asked to print again.
class SelectPrintDialogDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool TransactionHistory MEMBER transactionHistory)
public:
    // The answer comes back in two parts, the command as the return value and the parameter
    // through the reference. The call is recorded before the failure is raised, so a failing run
    // still shows up in calls, and MyParameter then stays unwritten.
    Q_INVOKABLE QString MyFunction(QString& MyParameter) {
        calls << QStringLiteral("MyFunction");
        if (fail) raiseVb(vberr::FileNotFound, QStringLiteral("File not found"));
        MyParameter = parameter;
        return command;
    }
    // Needs hub to be set, which the window maker in the fixture does. It draws a complete
    // one-page job on the preview window's Prt control, and the recorded flags show with which
    // arguments it was asked.
    Q_INVOKABLE void PrePrint(bool CurrentFormOnly, bool Repeat) {
        calls << QStringLiteral("PrePrint %1 %2").arg(int(CurrentFormOnly)).arg(int(Repeat));
        auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(hub->PicFillPrinter(), u"Prt")));
        doc->StartDoc();
        doc->setText(QStringLiteral("the dialog's job"));
        doc->EndDoc();
    }
    bool transactionHistory = false;
    QString command;
    QString parameter;
    bool fail = false;
    QStringList calls;
    FormSubs* hub = nullptr;
};

// A form the renderer cannot draw: it has no page containers.
class PfWindowBrokenForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Overlay MEMBER overlay)
public:
    // The form has Overlay and a font name, so it gets past the check for the Overlay member. The
    // failure then comes from the renderer itself, which a plain widget without Overlay would
    // never reach.
    Q_INVOKABLE QString UserFontName() { return QStringLiteral("Arial"); }
    bool overlay = false;
};

// Stands in for the program's background window, whose prt control also carries the chosen
// printer. The print test reads doc's device to see whether a change of printer got this far.
class PfBackgroundDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* prt READ prt)
public:
    QObject* prt() { return &doc; }
    PrintDocument doc;
};

// The output sink of a printer that fails.
struct PfFailingOutput : printdoc::PrinterOutput {
    void printDocument(const printdoc::DocumentData&, const printdoc::PrintJob&) override {
        raiseVb(vberr::PrinterError, QStringLiteral("Printer error"));
    }
};

// Unloaded windows are deleted later, through an event. This delivers those events at once, so a
// QPointer to an unloaded window becomes null without a running event loop.
void pfDeleteUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Replaces the outside parts of printing: the printers, the background window and the
// print-selection dialog. The preview window and the hub are real, so the tests follow the host's
// own path from the form to the print job.
class PicFillWindow : public test::PicFillSampleTest {
protected:
    void SetUp() override {
        PicFillSampleTest::SetUp();
        // The maker reads the next... values each time a dialog is made, so a test has to set them
        // before the hub asks for one. Ownership goes to the caller, and the fixture keeps only a
        // QPointer, which turns null once the dialog is deleted.
        commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), [this]() -> std::unique_ptr<QObject> {
            auto dialog = std::make_unique<SelectPrintDialogDouble>();
            dialog->hub = hub.get();
            dialog->command = nextCommand;
            dialog->parameter = nextParameter;
            dialog->fail = nextFails;
            dialogs << dialog.get();
            return dialog;
        });
        commandwindows::setBackgroundWindowSource([this]() -> QWidget* { return &background; });
        background.doc.setDevice(QStringLiteral("Office Laser"));
        ASSERT_TRUE(deals.isValid());
        // The open transaction gives the PDF its name and one of its possible folders. With Harbor
        // open in the temporary folder, a PDF beside the transaction becomes Harbor.pdf there and
        // disappears with the folder.
        hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    }
    void TearDown() override {
        // The hooks are global and several of them capture this fixture, so they are removed
        // before anything is destroyed. The hub goes next, and the last call deletes the windows
        // that were only waiting for it.
        frmPrintPicFill::setPdfCommand({});
        commandwindows::setModalShower({});
        commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), {});
        commandwindows::setBackgroundWindowSource({});
        hub.reset();
        pfDeleteUnloaded();
    }
    // Asks the hub each time instead of keeping a pointer. After a Close or a failed print this
    // gives a new window, which is how the tests notice that the old one was dropped.
    frmPrintPicFill* window() { return qobject_cast<frmPrintPicFill*>(hub->PicFillPrinter()); }
    // The filled sample, its PrinterForm asked as the File > Print path
    // asks it, and the window rendered.
    frmPrintPicFill* renderedSample() {
        // The pictures and defaults must be in place before the form is preprocessed, and the
        // fields filled before the window renders. The form is a member because the window keeps
        // pointing to it as its input form. Null is returned if the form does not lend a preview
        // window.
        copyPictures();
        copyDefaults();
        sample = std::make_unique<frmSamplePF>(hub.get());
        sample->Preprocess();
        sample->fillForPrinting();
        auto* w = qobject_cast<frmPrintPicFill*>(sample->PrinterForm());
        if (!w) return nullptr;
        w->Preprocess();
        return w;
    }
    QStringList titles() const {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.title;
        return out;
    }

    test::FakePrinters printers;
    PfBackgroundDouble background;
    QTemporaryDir deals;
    std::unique_ptr<frmSamplePF> sample;
    QList<QPointer<SelectPrintDialogDouble>> dialogs;
    QString nextCommand;
    QString nextParameter;
    bool nextFails = false;
};

// ---- The lent windows ------------------------------------------------------------

TEST_F(PicFillWindow, EachHandleLendsOneLivingWindowUntilItUnloads) {
    // Each row names the same handle twice, as a member function pointer and as a name for
    // dispatch, so the direct call and the call by name are compared on one window.
    struct Handle {
        const char* name;
        QWidget* (FormSubs::*get)();
        const char16_t* member;
    } handles[] = {{"frmPrintPicFill", &FormSubs::PicFillPrinter, u"PicFillPrinter"},
                   {"frmMarkup", &FormSubs::MarkupDialog, u"MarkupDialog"},
                   {"frmSelectPrintPF", &FormSubs::FormSelectPrintPF, u"FormSelectPrintPF"}};
    for (const Handle& h : handles) {
        SCOPED_TRACE(h.name);
        QPointer<QWidget> first = (hub.get()->*h.get)();
        ASSERT_TRUE(first);
        EXPECT_EQ((hub.get()->*h.get)(), first.data());
        // Also by name, as a form library reaches it.
        EXPECT_EQ(objectOf(callRequired(hub.get(), QStringView(h.member))), first.data());
        vbctl::unloadForm(first);
        // The next window is asked for while the old one still exists, before the pending
        // deletions run. A new window can therefore not land on the old address by chance, and the
        // comparison is meaningful.
        QWidget* next = (hub.get()->*h.get)();
        EXPECT_NE(next, first.data());
        pfDeleteUnloaded();
        EXPECT_FALSE(first);
    }
    // Close on the preview window is such an unload, and so are Esc and the
    // close box.
    for (const char* how : {"Close", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        // The three ways out differ only in how the window is closed. Each has to hide and unload
        // it, and each turn begins with the window the hub made after the last one was dropped.
        QPointer<frmPrintPicFill> preview = window();
        preview->show();
        if (how == std::string_view("Close"))
            preview->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        else if (how == std::string_view("Esc"))
            QTest::keyClick(preview, Qt::Key_Escape);
        else
            preview->close();
        EXPECT_FALSE(preview->isVisible());
        EXPECT_TRUE(vbctl::isUnloaded(preview));
        EXPECT_NE(window(), preview.data());
        pfDeleteUnloaded();
        EXPECT_FALSE(preview);
    }
    // A window nobody offers cannot be lent.
    commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), {});
    // The living dialog has to go first. The hub would otherwise lend it again and never notice
    // that no maker is left.
    vbctl::unloadForm(hub->FormSelectPrintPF());
    try {
        hub->FormSelectPrintPF();
        ADD_FAILURE() << "no print-selection dialog is offered";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::CantCreateObject);
    }
}

// Each return from another window of the program is an activation: the
// normal pointer comes back. A message box closing is none.
TEST_F(PicFillWindow, EveryReturnFromAnotherWindowRunsTheActivation) {
    QPointer<frmPrintPicFill> preview = window();
    preview->show();
    QApplication::setActiveWindow(preview);
    QCoreApplication::processEvents();
    ASSERT_TRUE(preview->property("FormActivated").toBool());
    const auto awayAndBack = [&](QWidget& other) {
        // The flag is cleared and a wait pointer set while the preview is in the background. After
        // the return, the flag tells whether the activation ran, and the pointer must have been
        // reset exactly in that case.
        preview->setProperty("FormActivated", false);
        other.show();
        QApplication::setActiveWindow(&other);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        other.hide();
        QApplication::setActiveWindow(preview);
        const bool ran = preview->property("FormActivated").toBool();
        EXPECT_EQ(QGuiApplication::overrideCursor() == nullptr, ran);
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        // Returns whether the activation ran. By then the loop above has removed a wait pointer
        // that the message box case leaves behind, so it does not reach the next case.
        return ran;
    };
    // Both windows are children of the preview and go through the same steps, so the different
    // outcome comes from the kind of window alone: a message box does not count as leaving, a
    // plain dialog does.
    QMessageBox box(preview);
    EXPECT_FALSE(awayAndBack(box));
    QDialog markup(preview);
    EXPECT_TRUE(awayAndBack(markup));
    preview->CancelButton_Click();
}

TEST_F(PicFillWindow, SelectPrintPFRunsTheDialogOnceAndDropsItOnEveryPath) {
    struct Case {
        const char* what;
        bool history;
        QString command;
        bool fails;
        QStringList boxes;
    } cases[] = {
        {"closed without a choice", true, QString(), false, {}},
        {"another command", false, QStringLiteral("Print"), false, {}},
        {"a failing dialog", true, QString(), true, {QStringLiteral("Error SelectPrintPF53 File not found Line: 2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prompts of the case before are dropped here, and the dialog's answers are set before
        // SelectPrintPF runs, because the maker copies them into the dialog when it is made.
        test::scriptedUi().clear();
        nextCommand = c.command;
        nextFails = c.fails;
        QWidget* active = hub->pubActiveForm();
        const qsizetype before = dialogs.size();
        hub->SelectPrintPF(c.history);
        ASSERT_EQ(dialogs.size(), before + 1);
        QPointer<SelectPrintDialogDouble> dialog = dialogs.last();
        // The dialog is unloaded by now but not yet deleted, so its record can still be read. The
        // pending deletion is carried out at the end of the case.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->transactionHistory, c.history);
        // One entry means that the dialog was run once and was not asked to draw anything, on the
        // failing path too.
        EXPECT_EQ(dialog->calls, QStringList{"MyFunction"});
        QStringList prompts;
        for (const UiCall& b : test::scriptedUi().boxes()) prompts << b.prompt;
        EXPECT_EQ(prompts, c.boxes);
        EXPECT_EQ(hub->pubActiveForm(), active);
        // Dropped: the next use makes a fresh dialog.
        EXPECT_TRUE(vbctl::isUnloaded(dialog));
        pfDeleteUnloaded();
        EXPECT_FALSE(dialog);
    }
}

// ---- Preview ------------------------------------------------------------------------

TEST_F(PicFillWindow, TheSampleRendersIntoThePreviewWhichOpensReadyToPrint) {
    frmPrintPicFill* w = renderedSample();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MyInputForm(), sample.get());
    EXPECT_EQ(w->windowTitle(), "Print Preview");
    EXPECT_TRUE(titles().isEmpty()) << titles().join('|').toStdString();
    // The count belongs to a finished document. An open one could still grow, so the closed state
    // is checked as well before the Print button is expected to be enabled.
    EXPECT_EQ(w->document()->PageCount(), 3);
    EXPECT_FALSE(w->document()->isOpen());
    EXPECT_TRUE(w->printButton()->isEnabled());
    // Handed out by name as the print controls and the PDF writer.
    EXPECT_EQ(objectOf(getRequired(w, u"vsPrinter")), w->document());
    // vsPrinter and Prt are two names for the same control. Code that draws through one and prints
    // through the other works on a single document.
    EXPECT_EQ(objectOf(getRequired(w, u"Prt")), w->document());
    EXPECT_NE(objectOf(getRequired(w, u"VsPDF")), nullptr);
    EXPECT_EQ(w->document()->Parent(), w);
    EXPECT_NE(vbctl::findControl(w, QStringLiteral("imgUserLogo")), nullptr);
    w->show();
    EXPECT_TRUE(getRequired(w, u"FormActivated").toBool());
    EXPECT_EQ(w->document()->Top().toDouble(), 1500);
    w->hide();
}

TEST_F(PicFillWindow, TheInspectionWaivedBoxPrintsPastTheWordDays) {
    copyPictures();
    copyDefaults();
    sample = std::make_unique<frmSamplePF>(hub.get());
    sample->Preprocess();
    sample->fillForPrinting();
    // The box is ticked after the fields are filled and before the window renders. Its mark is
    // therefore on the form when the pages are drawn.
    vbctl::setValueText(vbctl::findControl(sample.get(), QStringLiteral("chkInspectionWaived")), QStringLiteral("1"));
    auto* w = qobject_cast<frmPrintPicFill*>(sample->PrinterForm());
    ASSERT_NE(w, nullptr);
    w->Preprocess();
    ASSERT_EQ(w->document()->PageCount(), 3);
    // "days." of page 2's picture runs from x 7200 to about 7670 twips on
    // the inspection line (y 3390 to 3630); the box's marks come after it.
    double left = 1e9;
    int marks = 0;
    // The second page, since pages count from 0. Boxes, lines and texts are each reduced to a
    // rectangle so that any way of drawing the mark is measured alike. A line may run right to
    // left or upwards, so its rectangle is normalized to keep left below right.
    for (const auto& item : w->document()->document().pages.at(1).items) {
        QRectF box;
        if (const auto* r = std::get_if<printdoc::RectItem>(&item)) box = r->rect;
        else if (const auto* l = std::get_if<printdoc::LineItem>(&item)) box = QRectF(l->from, l->to).normalized();
        else if (const auto* t = std::get_if<printdoc::TextRun>(&item); t && t->text != QLatin1String("15"))
            box = QRectF(t->pos, QSizeF(t->width, t->height));
        else continue;
        // Keeps only what touches the band from 3300 to 3700 and reaches x 7000 or more. A stroke
        // at y 3500 that ends at x 7850 counts, while one that ends at x 6900 belongs to the text
        // further left and is skipped.
        if (box.bottom() < 3300 || box.top() > 3700 || box.right() < 7000) continue;
        ++marks;
        left = std::min(left, box.left());
    }
    // left starts at a huge value, so the comparison below would hold with nothing found. At least
    // one mark has to be there first. The limit of 7700 leaves 30 twips behind the end of the word
    // at 7670.
    ASSERT_GT(marks, 0);
    EXPECT_GE(left, 7700);
    EXPECT_TRUE(titles().isEmpty()) << titles().join('|').toStdString();
}

TEST_F(PicFillWindow, AFailedRenderLeavesNoPagesToPrintOrSave) {
    // A document from an earlier job is on the control.
    frmPrintPicFill* w = window();
    // Gives the control one finished page. A page count of 0 later on then shows that the failed
    // render removed old pages, not just that nothing was ever drawn.
    w->document()->StartDoc();
    w->document()->setText(QStringLiteral("earlier"));
    w->document()->EndDoc();
    struct Case {
        const char* what;
        QObject* form;
        QString message;
    };
    PfWindowBrokenForm broken;
    QWidget noOverlay;
    const Case cases[] = {
        {"the renderer fails", &broken, QStringLiteral("Printing Error [PCPF] ")},
        {"no Overlay member", &noOverlay, QStringLiteral("Unable to generate print. Try again.")},
        {"no form", nullptr, QStringLiteral("Unable to generate print. Try again.")},
    };
    // The three forms fail at different depths, but each must end with one message, no pages and a
    // disabled Print button. The last case sets a null form, so the window keeps no pointer to the
    // local widgets when the test ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::scriptedUi().clear();
        w->setMyInputForm(c.form);
        w->Preprocess();
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(c.message))
            << test::scriptedUi().boxes()[0].prompt.toStdString();
        EXPECT_EQ(w->document()->PageCount(), 0);
        EXPECT_FALSE(w->printButton()->isEnabled());
    }
    // Print does nothing; the PDF is refused, never reported as made.
    test::scriptedUi().clear();
    // The handler is called directly because a disabled button would not pass on a click. The
    // handler itself has to do nothing when there are no pages.
    w->OKButton_Click();
    EXPECT_TRUE(printers.output.jobs.empty());
    // (The PDF would go beside the transaction.)
    SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    w->cmdCreatePDF_Click();
    EXPECT_FALSE(QFile::exists(deals.filePath(QStringLiteral("Harbor.pdf"))));
    EXPECT_FALSE(titles().contains("Pdf File Created")) << titles().join('|').toStdString();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    // The error number is part of the message. 5 is Visual Basic's number for an invalid procedure
    // call, so the PDF command failed by raising an error and did not quietly skip the work.
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains(" Error Number: 5 "))
        << test::scriptedUi().boxes()[0].prompt.toStdString();
}

// ---- Print ---------------------------------------------------------------------------

TEST_F(PicFillWindow, PrintUsesTheChosenRangeAndRemembersANewPrinter) {
    struct Case {
        const char* what;
        std::optional<PrintDialogAnswer> dialog;   // nullopt: cancelled
        bool overlay;
        std::optional<int> question;              // the regeneration question's answer
        std::vector<printdoc::PrintJob> printed;
        QString device;                           // the window's device afterwards
        QString stored;                           // DefaultDevicePF afterwards
    };
    // A range of 0 to 0 in the answer stands for the whole document, so the three-page sample
    // prints as 1 to 3. The question comes only when the printer changes while overlay is on. If
    // it is declined, nothing prints, the window returns to Office Laser and nothing is stored.
    // The same printer stores nothing either.
    const Case cases[] = {
        {"same printer, pages 2-3", PrintDialogAnswer{true, "Office Laser", 1, 2, 3}, false, std::nullopt,
         {{"Office Laser", 1, 2, 3}}, "Office Laser", ""},
        {"cancelled", std::nullopt, false, std::nullopt, {}, "Office Laser", ""},
        {"another printer", PrintDialogAnswer{true, "Front Desk", 1, 0, 0}, false, std::nullopt,
         {{"Front Desk", 1, 1, 3}}, "Front Desk", "Front Desk"},
        {"another printer, regeneration declined", PrintDialogAnswer{true, "Front Desk", 1, 0, 0}, true, vbCancel, {},
         "Office Laser", ""},
        {"another printer, regenerated", PrintDialogAnswer{true, "Front Desk", 1, 0, 0}, true, vbOK,
         {{"Front Desk", 1, 1, 3}}, "Front Desk", "Front Desk"},
    };
    frmPrintPicFill* w = renderedSample();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::scriptedUi().clear();
        printers.output.jobs.clear();
        SaveSetting(hub->MyAppTitle(), QStringLiteral("PrintingPreferences"), QStringLiteral("DefaultDevicePF"), "");
        // One window serves all cases, so its device, the background window's device and the
        // stored setting are put back before each. Without this, a case that chose Front Desk
        // would make the next one look like a print to the same printer.
        w->document()->setDevice(QStringLiteral("Office Laser"));
        background.doc.setDevice(QStringLiteral("Office Laser"));
        hub->setOverlayGolbalPF(c.overlay);
        if (c.dialog) {
            test::scriptedUi().queuePrint(*c.dialog);
        } else {
            // An answer left at its defaults stands for the user cancelling the print dialog.
            test::scriptedUi().queuePrint(PrintDialogAnswer{});
        }
        if (c.question) test::scriptedUi().queueMsgBox(*c.question);
        w->OKButton_Click();
        // An assertion that stops the test, because the loop below indexes both lists by the
        // expected count and would read past the end of a shorter one.
        ASSERT_EQ(printers.output.jobs.size(), c.printed.size());
        for (std::size_t i = 0; i < c.printed.size(); ++i) {
            EXPECT_EQ(printers.output.jobs[i].device, c.printed[i].device);
            EXPECT_EQ(printers.output.jobs[i].fromPage, c.printed[i].fromPage);
            EXPECT_EQ(printers.output.jobs[i].toPage, c.printed[i].toPage);
        }
        EXPECT_EQ(w->document()->Device(), c.device);
        EXPECT_EQ(GetSetting(hub->MyAppTitle(), "PrintingPreferences", "DefaultDevicePF", ""), c.stored);
        // The background window follows only a printer that was really taken over. When nothing is
        // stored it has to stay on Office Laser, also after a declined question.
        EXPECT_EQ(background.doc.Device(), c.stored.isEmpty() ? "Office Laser" : c.stored);
        if (c.question) {
            ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
            EXPECT_EQ(test::scriptedUi().boxes()[0].prompt,
                      "Your document will be regenerated for the printer you selected: Front Desk");
            EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Print");
        } else {
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
        }
        // The preview shows again after printing; the window's own form was
        // drawn again (its three pages), never another job.
        EXPECT_TRUE(w->document()->Visible());
        EXPECT_EQ(w->document()->PageCount(), 3);
    }
    // None of the cases made a print-selection dialog, so the pages were drawn again from the
    // window's own input form and not by asking a dialog.
    EXPECT_TRUE(dialogs.isEmpty());
    hub->setOverlayGolbalPF(false);
}

TEST_F(PicFillWindow, ADialogsJobIsDrawnAgainByTheDialogAndAFailingPrinterIsReported) {
    // The print-selection dialog drew this window's pages.
    frmPrintPicFill* w = window();
    hub->FormSelectPrintPF();
    ASSERT_EQ(dialogs.size(), 1);
    dialogs[0]->PrePrint(false, false);
    // Drops the record of the first drawing, made with both flags false. What is found after the
    // print is then only the request to draw again, with both flags true, recorded as "PrePrint 1
    // 1".
    dialogs[0]->calls.clear();
    // Overlay has to be on for a change of printer to draw the job again, and the queued OK
    // answers the question about it. The flag is switched off right after the print, so the
    // failing print further down asks nothing.
    hub->setOverlayGolbalPF(true);
    test::scriptedUi().queuePrint(PrintDialogAnswer{true, "Front Desk", 1, 0, 0});
    test::scriptedUi().queueMsgBox(vbOK);
    w->OKButton_Click();
    hub->setOverlayGolbalPF(false);
    EXPECT_EQ(dialogs[0]->calls, QStringList{"PrePrint 1 1"});
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(printers.output.jobs[0].device, "Front Desk");

    // A printer that fails: told, never taken for printed; the window goes.
    PfFailingOutput failing;
    // The output is a global pointer to a local object. It is set back to the recording printers
    // directly after the print, before failing goes out of scope.
    printdoc::setPrinterOutput(&failing);
    QPointer<frmPrintPicFill> guarded = w;
    test::scriptedUi().clear();
    test::scriptedUi().queuePrint(PrintDialogAnswer{true, "Front Desk", 1, 0, 0});
    w->OKButton_Click();
    printdoc::setPrinterOutput(&printers.output);
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith("Error Clicking Print: \r\n\r\n"));
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.endsWith(" Line: 5"));
    EXPECT_EQ(test::scriptedUi().boxes()[0].style, vbCritical);
    // Asking the hub now gives another window, which shows that the one used for the failed print
    // was dropped. guarded is a QPointer, so the comparison also works if the old window is
    // already deleted.
    EXPECT_NE(window(), guarded.data());
}

TEST_F(PicFillWindow, TheOnePageSamplePrintsWithTheFirmLayoutIntoThePreview) {
    tabssample::frmSampleOnePF form(hub.get());
    // The picture is a blank letter page: at 96 units to the inch, 816 by 1056 is 8.5 by 11
    // inches.
    form.page()->setProperty(
        "PictureBytes", QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='816' height='1056'/>"));
    vbctl::setText(vbctl::findControl(&form, QStringLiteral("txtFirm")), QStringLiteral("Marbury Realty"));
    QStringList shown;
    int pages = 0;
    QStringList texts;
    // The pages are read while the window is shown, inside the handler, so the test does not
    // depend on the window still being there afterwards. The handler writes to locals by
    // reference, which works because the click runs it before returning.
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        const PrintDocument& d = *qobject_cast<frmPrintPicFill*>(window)->document();
        pages = d.PageCount();
        for (const auto& item : d.document().pages.at(0).items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) texts << r->text;
    });
    form.findChild<QPushButton*>(QStringLiteral("cmdFirmPrint"))->click();
    EXPECT_EQ(shown, QStringList{"frmPrintPicFill"});
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(texts.contains("Marbury Realty")) << texts.join('|').toStdString();
    EXPECT_EQ(form.status(), QString());
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

// ---- PDF -------------------------------------------------------------------------------

TEST_F(PicFillWindow, ThePdfCommandsUseTheirFolderAndTheTickedItemIsStored) {
    struct Call {
        int folder;
        bool keep, listOnly;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // Replaces the real PDF command with one that only records its arguments, so the test checks
    // which folder and flags are passed and no file is written. The hook is shared by all preview
    // windows, and TearDown removes it.
    frmPrintPicFill::setPdfCommand([&calls](frmPrintPicFill&, QObject*, qint16 folder, bool keep, bool listOnly) {
        calls.push_back({folder, keep, listOnly});
    });
    const QString app = hub->MyAppTitle();
    struct Case {
        const char* stored;   // "PdfLocation" before the window is made
        int ticked;           // the item ticked at load
    } loads[] = {{"", 0}, {"2", 2}, {"7", 0}, {"x", 0}};
    // Only a stored number that belongs to a menu item is used. "2" ticks item 2, while an empty
    // text, "7" and "x" all fall back to item 0.
    for (const Case& c : loads) {
        SCOPED_TRACE(c.stored);
        SaveSetting(app, "Options", "PdfLocation", QString::fromLatin1(c.stored));
        // The setting is read when the window is made, so each case stores its value first and
        // then builds a window of its own instead of using the one the hub lends.
        frmPrintPicFill w(*hub);
        EXPECT_EQ(w.tickedFolder(), c.ticked);
        calls.clear();
        w.cmdCreatePDF_Click();
        w.mnuViewCurrentPDF_Click();
        w.mnuViewAllPDFS_Click();
        // The two flags tell the commands apart. Create overwrites, View Current keeps an existing
        // file, and View All keeps files and only lists the folder. All three use the ticked
        // folder.
        EXPECT_EQ(calls, (std::vector<Call>{{c.ticked, false, false}, {c.ticked, true, false}, {c.ticked, true, true}}));
    }
    // Choosing a folder ticks it alone and stores it; the view commands and
    // Create follow it.
    frmPrintPicFill w(*hub);
    w.menus()->findElement(QStringLiteral("mnuPdfFolder"), 1)->action()->trigger();
    EXPECT_EQ(GetSetting(app, "Options", "PdfLocation", ""), "1");
    QStringList ticks;
    // Turns the ticks into one list, so a single comparison shows both that item 1 is ticked and
    // that the items beside it are not.
    for (MenuEntry* item : w.menus()->elements(QStringLiteral("mnuPdfFolder"))) ticks << (item->Checked() ? "x" : "-");
    EXPECT_EQ(ticks, (QStringList{"-", "x", "-"}));
    // No item ticked: the view commands use folder 0, Create the stored one.
    for (MenuEntry* item : w.menus()->elements(QStringLiteral("mnuPdfFolder"))) item->setChecked(false);
    calls.clear();
    w.mnuViewCurrentPDF_Click();
    w.cmdCreatePDF_Click();
    EXPECT_EQ(calls, (std::vector<Call>{{0, true, false}, {1, false, false}}));
    // Opening the folder menu ticks the stored choice again.
    w.mnuPdfLocation_Click();
    EXPECT_EQ(w.tickedFolder(), 1);
}

TEST_F(PicFillWindow, ViewingKeepsAnExistingPdfAndViewAllWritesNothing) {
    frmPrintPicFill* w = renderedSample();
    ASSERT_NE(w, nullptr);
    // Beside the transaction.
    w->mnuPdfFolder_Click(2);
    // Folder choice 2 is the transaction's own folder, and the file takes the transaction's base
    // name, so the path can be worked out from the fixture's open file.
    const QString pdf = deals.filePath(QStringLiteral("Harbor.pdf"));
    // View All: nothing written, the folder listed (the user chooses none).
    w->mnuViewAllPDFS_Click();
    EXPECT_FALSE(QFile::exists(pdf));
    // View Current writes a missing PDF without a question...
    test::scriptedUi().clear();
    w->mnuViewCurrentPDF_Click();
    ASSERT_TRUE(QFile::exists(pdf)) << test::scriptedUi().boxes().value(0).prompt.toStdString();
    EXPECT_FALSE(titles().contains("Overwrite existing PDF File?"));
    // Extracts the text from the written file, so the check covers the filled form's content and
    // not only that some file exists.
    EXPECT_TRUE(test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains("Avery Quinn"));
    // ...and leaves an existing one byte for byte.
    test::writeBytes(pdf, "kept");
    // The file now holds four bytes that are no PDF. If View Current wrote anything, the bytes
    // would change, and with the prompts cleared a question about overwriting would show in the
    // list.
    test::scriptedUi().clear();
    w->mnuViewCurrentPDF_Click();
    EXPECT_EQ(test::readBytes(pdf), "kept");
    EXPECT_FALSE(titles().contains("Overwrite existing PDF File?"));
}

// ---- Running addendum footer -------------------------------------------------------------

TEST_F(PicFillWindow, AMarkupPageFooterNumbersEveryPageItRunsOnto) {
    copyPictures();
    copyDefaults();
    sample = std::make_unique<frmSamplePF>(hub.get());
    sample->Preprocess();
    // A markup page whose text runs over three more pages.
    QString text = QStringLiteral("^ml^1440^^mr^1440^^GoToY^1440^^GoToX^1440^^FooterManual^Addendum to Contract^");
    // 240 short lines are far more than one page holds. The text crosses three page ends, and each
    // crossing has to bring the footer along with the next number.
    for (int line = 1; line <= 240; ++line) text += QStringLiteral("Clause %1 of the addendum.\r\n").arg(line);
    letRequired(vbctl::findControl(sample.get(), QStringLiteral("txtGetToPrint")), u"Text", text);
    // The flag makes the form print the markup text in place of its picture pages, so the document
    // has the four pages of the text and not the sample's usual three.
    letRequired(sample.get(), u"GetToPrintForm", true);
    auto* w = qobject_cast<frmPrintPicFill*>(sample->PrinterForm());
    ASSERT_NE(w, nullptr);
    w->Preprocess();
    EXPECT_TRUE(titles().isEmpty()) << titles().join('|').toStdString();
    const PrintDocument& d = *w->document();
    ASSERT_EQ(d.PageCount(), 4) << printdoc::dumpDocument(d.document()).right(3000).toStdString();
    for (int page = 0; page < 4; ++page) {
        QStringList footers;
        for (const auto& item : d.document().pages.at(std::size_t(page)).items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.startsWith("Addendum to Contract"))
                footers << r->text;
        // Comparing the whole list checks three things at once: the footer is there, it is there
        // only once, and its number is right. Page index 0 must give exactly "Addendum to Contract
        // 1".
        EXPECT_EQ(footers, QStringList{QStringLiteral("Addendum to Contract %1").arg(page + 1)}) << page;
    }
    // The renderer stopped the footer after the page: a new page has none.
    EXPECT_EQ(getRequired(w, u"AddendumFooter").toString(), "");
    EXPECT_EQ(getRequired(w, u"AddendumPageNumber").toInt(), 0);
}

TEST_F(PicFillWindow, TheFooterPutsThePrintControlBackAndNeedsTextAndANumber) {
    frmPrintPicFill* w = window();
    PrintDocument& d = *w->document();
    // The control gets a position, font style, alignment and margin that a footer would not use
    // itself. Any of them that the footer changes and does not put back shows up in the checks
    // below.
    d.StartDoc();
    d.setCurrentX(2000);
    d.setCurrentY(3000);
    d.setFontItalic(true);
    d.setFontBold(true);
    d.setTextAlign(2);
    d.setMarginBottom(720);
    // Counts over all pages, so a footer added by a page change is found without knowing on which
    // page it landed.
    const auto footerCount = [&d] {
        int n = 0;
        for (const auto& page : d.document().pages)
            for (const auto& item : page.items)
                if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.startsWith("Rider"))
                    ++n;
        return n;
    };
    // Empty text: nothing, not even the number.
    letRequired(w, u"AddendumPageNumber", 3);
    w->AddendumFooterPrint();
    // The number was set to 3 and has to stay 3. If the empty footer counted up anyway, the next
    // real one would skip a number.
    EXPECT_EQ(getRequired(w, u"AddendumPageNumber").toInt(), 3);
    EXPECT_EQ(footerCount(), 0);
    // Text: printed at the foot, everything put back.
    letRequired(w, u"AddendumFooter", QStringLiteral("Rider"));
    letRequired(w, u"AddendumPageNumber", 0);
    w->AddendumFooterPrint();
    EXPECT_EQ(getRequired(w, u"AddendumPageNumber").toInt(), 1);
    EXPECT_EQ(footerCount(), 1);
    EXPECT_EQ(d.CurrentX().toDouble(), 2000);
    EXPECT_EQ(d.CurrentY().toDouble(), 3000);
    EXPECT_TRUE(d.FontItalic());
    EXPECT_TRUE(d.FontBold());
    EXPECT_EQ(d.TextAlign().toInt(), 2);
    EXPECT_EQ(d.MarginBottom().toDouble(), 720);
    // The footer is the last thing drawn, so it is the last item of the page. It is neither bold
    // nor italic although the control was both, so the footer sets its own style before the old
    // one returns.
    const auto* foot = std::get_if<printdoc::TextRun>(&d.document().pages.at(0).items.back());
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->text, "Rider 1");
    EXPECT_FALSE(foot->font.bold);
    EXPECT_FALSE(foot->font.italic);
    // A new page continues it; with the number back at 0 it stops.
    d.NewPage();
    // The number stood at 1, so the page change printed "Rider" again. On a page change 0 means
    // stopped, although the direct call above started from 0 and did print. Only the number
    // decides here, since the footer text is still set.
    EXPECT_EQ(footerCount(), 2);
    letRequired(w, u"AddendumPageNumber", 0);
    d.NewPage();
    EXPECT_EQ(footerCount(), 2);
}

// ---- Markup dialog and initials --------------------------------------------------------

class PicFillMarkup : public PicFillWindow {
protected:
    void SetUp() override {
        PicFillWindow::SetUp();
        copyPictures();
        copyDefaults();
        sample = std::make_unique<frmSamplePF>(hub.get());
        sample->Preprocess();
    }
    // The dialog as the form library shows it, loaded for the sample.
    frmMarkup* dialogFor(QObject* form) {
        // The form has to be set before Form_Load, which fills the dialog from it. The hub lends
        // the same dialog until it is unloaded, so a test that calls this twice without an Insert
        // in between works on one dialog.
        auto* dialog = qobject_cast<frmMarkup*>(hub->MarkupDialog());
        if (!dialog) return nullptr;
        dialog->setMyForm(form);
        dialog->Form_Load();
        return dialog;
    }
    QString formValue(const char* name, int index = -1) const {
        return vbctl::valueText(vbctl::findControl(sample.get(), QString::fromLatin1(name),
                                                   index < 0 ? QString() : QString::number(index)));
    }
    qint16 mouseDownOption() const {
        // Reads the state through which the dialog and the page work together. Insert sets it to
        // 9999, the next click or drag on the page uses it up, and it is back at 0 when no mark is
        // waiting.
        return qint16(getRequired(objectOf(getRequired(sample.get(), u"pfControls")), u"ELXoMouseDownOption").toInt());
    }
    void resetForm() {
        // Undoes what Insert leaves on the form: the waiting state, the chosen option, the text
        // size and the cross pointer. The sample is shared by all cases of a test, so without this
        // a later case could pass on values left by an earlier one.
        letRequired(objectOf(getRequired(sample.get(), u"pfControls")), u"ELXoMouseDownOption", 0);
        for (QWidget* option : sample->findChildren<QWidget*>(QStringLiteral("optXO")))
            vbctl::setValueText(option, QStringLiteral("False"));
        vbctl::setText(vbctl::findControl(sample.get(), QStringLiteral("cmbInsertTextFontSize")), QStringLiteral("10"));
        for (QWidget* page : sample->findChildren<tabssample::PicFillPage*>()) page->unsetCursor();
    }
};

TEST_F(PicFillMarkup, InsertHandsTheFormTheCodeOfTheOptionAndMargin) {
    struct Case {
        int option;
        std::vector<int> codes;   // by margin row; one code for options without a margin
    } cases[] = {
        {3, {3}}, {9, {9}}, {10, {10}}, {11, {11}}, {13, {13}},
        {8, {8, 7, 20, 21, 22, 23}}, {12, {12, 18, 24, 25, 26, 27}}, {19, {19, 28, 29, 30, 31, 32}},
    };
    // The position in codes is the row in the margin list. Option 12 with margin row 3 therefore
    // has to set the form's option 25, and option 8 with row 1 sets option 7. Options with a
    // single code are tried with row 0 only.
    for (const Case& c : cases) {
        for (std::size_t margin = 0; margin < c.codes.size(); ++margin) {
            SCOPED_TRACE(testing::Message() << "option " << c.option << " margin " << margin);
            resetForm();
            QPointer<frmMarkup> dialog = dialogFor(sample.get());
            ASSERT_TRUE(dialog);
            // The form filled the sizes; the first margin is chosen.
            auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("cmbInsertTextFontSize"));
            ASSERT_EQ(sizes->count(), 9);
            EXPECT_EQ(sizes->itemText(0), "6");
            EXPECT_EQ(sizes->itemText(8), "14");
            auto* margins = dialog->findChild<QComboBox*>(QStringLiteral("cmbMargins"));
            ASSERT_EQ(margins->count(), 6);
            EXPECT_EQ(margins->currentIndex(), 0);
            EXPECT_FALSE(dialog->insertButton()->isEnabled());
            dialog->option(c.option)->click();
            EXPECT_TRUE(dialog->insertButton()->isEnabled());
            margins->setCurrentIndex(int(margin));
            // The blanks around the text are there on purpose. The form has to receive the trimmed
            // "See rider".
            dialog->findChild<QLineEdit*>(QStringLiteral("txtInsertText"))->setText(QStringLiteral("  See rider  "));
            sizes->setCurrentIndex(sizes->findText(QStringLiteral("12")));
            dialog->cmdInsert_Click();
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
            // The dialog passes its choice on by setting one element of the form's own optXO
            // array, the one whose index is the code. It never places a mark itself, as that
            // happens with the next click on the page.
            EXPECT_EQ(formValue("optXO", c.codes[margin]), "True");
            EXPECT_EQ(mouseDownOption(), 9999);
            for (QWidget* page : sample->findChildren<tabssample::PicFillPage*>())
                EXPECT_EQ(page->cursor().shape(), Qt::CrossCursor);
            EXPECT_EQ(formValue("txtInsertText"), "See rider");
            EXPECT_EQ(formValue("cmbInsertTextFontSize"), "12");
            // Insert closes the dialog; the next use starts afresh.
            EXPECT_TRUE(vbctl::isUnloaded(dialog));
        }
    }
    // Blanks only: an empty text, the form's size left alone.
    resetForm();
    frmMarkup* dialog = dialogFor(sample.get());
    dialog->option(10)->click();
    dialog->findChild<QLineEdit*>(QStringLiteral("txtInsertText"))->setText(QStringLiteral("   "));
    auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("cmbInsertTextFontSize"));
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("14")));
    dialog->cmdInsert_Click();
    EXPECT_EQ(formValue("txtInsertText"), "");
    EXPECT_EQ(formValue("cmbInsertTextFontSize"), "10");
    // No margin chosen: no option of the form is set.
    resetForm();
    dialog = dialogFor(sample.get());
    dialog->option(12)->click();
    // Option 12 needs a margin to find its code, and an index of -1 means that no row is chosen.
    // No element of the form's array may then be set, not even the one with the option's own
    // number.
    dialog->findChild<QComboBox*>(QStringLiteral("cmbMargins"))->setCurrentIndex(-1);
    dialog->cmdInsert_Click();
    for (QWidget* option : sample->findChildren<QWidget*>(QStringLiteral("optXO")))
        EXPECT_EQ(vbctl::valueText(option), "False") << option->property("Index").toInt();
}

TEST_F(PicFillMarkup, InsertWithoutAnOptionOrOnAFormWithoutOptionsKeepsTheDialogOpen) {
    frmMarkup* dialog = dialogFor(sample.get());
    dialog->cmdInsert_Click();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "Choose an option before clicking 'Insert'");
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Choose option");
    EXPECT_FALSE(vbctl::isUnloaded(dialog));
    // A refused Insert must leave the form untouched. A waiting state set here would turn the
    // user's next click on the page into a mark.
    EXPECT_EQ(mouseDownOption(), 0);

    // A form that lacks the options: told, the dialog stays.
    test::scriptedUi().clear();
    QWidget bare;
    dialog->setMyForm(&bare);
    // An option is chosen this time, so the error comes from the form that has no options to set
    // and not from the missing choice tested above.
    dialog->option(9)->click();
    dialog->cmdInsert_Click();
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith("Insert Markup Error\r\n\r\n"));
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.endsWith(" Line: 3"));
    EXPECT_EQ(test::scriptedUi().boxes()[0].style, vbCritical);
    EXPECT_FALSE(vbctl::isUnloaded(dialog));
}

TEST_F(PicFillMarkup, SamplesGoOverTheInstructionPageAndTheSegmentDrawsNone) {
    frmMarkup* dialog = dialogFor(sample.get());
    const PrintDocument& vp = *dialog->document();
    ASSERT_EQ(vp.PageCount(), 1);
    const auto texts = [&vp] {
        QStringList out;
        for (const auto& item : vp.document().pages.at(0).items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) out << r->text;
        return out;
    };
    const auto lines = [&vp] {
        int n = 0;
        for (const auto& item : vp.document().pages.at(0).items) n += std::holds_alternative<printdoc::LineItem>(item);
        return n;
    };
    EXPECT_TRUE(texts().join(' ').contains("MARKUP OPTIONS"));
    EXPECT_TRUE(texts().join(' ').contains("There are three basic options:"));
    EXPECT_FALSE(dialog->pagePicture()->pixmap().isNull());
    // The whole document is compared as a dump before and after. Option 13 has no sample to draw,
    // so it may only enable the Insert button.
    const QString before = printdoc::dumpDocument(vp.document());
    dialog->option(13)->click();
    EXPECT_TRUE(dialog->insertButton()->isEnabled());
    EXPECT_EQ(printdoc::dumpDocument(vp.document()), before);
    // Two samples, both kept on page 1.
    dialog->option(11)->click();
    dialog->option(3)->click();
    // Samples are added to the existing page and are not cleared when another option is clicked.
    // Options 11 and 3 draw one line each, which makes two. Option 12 adds three more and a text,
    // which makes five.
    EXPECT_EQ(vp.PageCount(), 1);
    EXPECT_EQ(lines(), 2);
    dialog->option(12)->click();
    EXPECT_EQ(lines(), 5);
    EXPECT_TRUE(texts().contains(" your text goes here"));
    // One group across the containers.
    int checked = 0;
    // The option buttons sit in different containers, where Qt would let each container keep its
    // own checked button. Counting over all of them shows that the dialog treats them as one
    // group.
    for (QRadioButton* b : dialog->findChildren<QRadioButton*>(QStringLiteral("optXO"))) checked += b->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(dialog->option(12)->isChecked());
    EXPECT_EQ(dialog->option(13)->text(), QStringLiteral("Add 90\u00BA segment"));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    // A click on the preview tells the developer where it is on the page.
    for (const bool exe : {true, false}) {
        // Only developer mode reports the position, so the two clicks together may give just one
        // message. The signal is raised directly with page coordinates in twips.
        hub->setIsExe(exe);
        emit dialog->preview()->pageClicked(1440, 2880);
    }
    QStringList prompts;
    for (const UiCall& b : test::scriptedUi().boxes()) prompts << b.prompt;
    EXPECT_EQ(prompts, QStringList{"x: 1440 y: 2880"});
}

TEST_F(PicFillMarkup, InitialsAreOneLineAndAreInsertedAsVerticalText) {
    struct Case {
        const char* what;
        std::vector<QString> typed;
        int how;   // 0 OK, 1 Cancel, 2 Escape, 3 the frame
        bool ok;
        QString result;
    } cases[] = {
        {"two sets", {"AB", "CD"}, 0, true, "Initials: AB       CD" + QString(21, u' ')},
        {"none", {}, 0, true, "Initials: " + QString(28, u' ')},
        {"blanks kept", {" E "}, 0, true, "Initials:  E " + QString(28, u' ')},
        {"Cancel", {"AB"}, 1, false, "Initials: " + QString(28, u' ')},
        {"Escape", {"AB"}, 2, false, "Initials: " + QString(28, u' ')},
        {"the frame", {"AB"}, 3, false, "Initials: " + QString(28, u' ')},
    };
    // Each box is written with seven blanks behind it, filled or not. With nothing typed, four
    // boxes give 28 blanks. With "AB" and "CD" there are seven blanks between them and 21 behind:
    // seven after "CD" and seven for each of the two empty boxes. Blanks typed by the user are
    // kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commandwindows::setModalShower([&c](QObject* window) {
            auto* box = qobject_cast<frmInitials*>(window);
            ASSERT_NE(box, nullptr);
            box->show();
            for (std::size_t i = 0; i < c.typed.size(); ++i) box->initialsBox(int(i))->setText(c.typed[i]);
            if (c.how == 0) box->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            if (c.how == 1) box->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            if (c.how == 2) QTest::keyClick(box, Qt::Key_Escape);
            if (c.how == 3) box->close();
        });
        frmInitials box;
        // Starts as the opposite of what is expected, so Initials has to write it in every case.
        // The text alone is no sign of cancelling: a cancelled box gives the same 28 blanks as an
        // empty one that was accepted, so callers must look at ok.
        bool ok = !c.ok;
        EXPECT_EQ(box.Initials(ok), c.result);
        EXPECT_EQ(ok, c.ok);
        EXPECT_FALSE(box.isVisible());
    }

    // From the dialog's menu: OK inserts as vertical text and closes.
    commandwindows::setModalShower([](QObject* window) {
        auto* box = qobject_cast<frmInitials*>(window);
        box->initialsBox(0)->setText(QStringLiteral("AQ"));
        box->cmdOK_Click();
    });
    resetForm();
    QPointer<frmMarkup> dialog = dialogFor(sample.get());
    dialog->menus()->entry(QStringLiteral("mnuInitials"))->action()->trigger();
    EXPECT_EQ(formValue("optXO", 9), "True");
    // The text goes through the same Insert as a typed one and loses its trailing blanks there, so
    // the padding that Initials adds does not reach the form.
    EXPECT_EQ(formValue("txtInsertText"), ("Initials: AQ" + QString(28, u' ')).trimmed());
    EXPECT_EQ(mouseDownOption(), 9999);
    EXPECT_TRUE(vbctl::isUnloaded(dialog));
    // Cancel in the box changes nothing.
    commandwindows::setModalShower([](QObject* window) { qobject_cast<frmInitials*>(window)->Command1_Click(); });
    resetForm();
    // The OK above unloaded the first dialog, so this one is new. Cancel leaves it open and passes
    // nothing to the form, and the user can still choose another option.
    dialog = dialogFor(sample.get());
    dialog->menus()->entry(QStringLiteral("mnuInitials"))->action()->trigger();
    EXPECT_EQ(formValue("optXO", 9), "False");
    EXPECT_EQ(mouseDownOption(), 0);
    EXPECT_FALSE(vbctl::isUnloaded(dialog));
}

TEST_F(PicFillMarkup, MarkupAndAClickOnTheSampleMakeAMarkThatPrints) {
    struct Case {
        const char* what;
        int option;
        QString text;
        QPointF from, to;   // twips on page 1
        QString status;
    } cases[] = {
        {"horizontal text", 10, QStringLiteral("Per rider A"), {2000, 11000}, {2000, 11000}, "Text inserted."},
        {"strike-out with text", 12, QStringLiteral("Deleted"), {3000, 8070}, {5000, 8100}, "Segment drawn."},
        {"between words", 8, QStringLiteral("unused"), {1000, 1000}, {1000, 1000},
         "Markup option 8 is not made by this sample form."},
    };
    QWidget* page = vbctl::findControl(sample.get(), QStringLiteral("El1"), QStringLiteral("0"));
    // Reads the array afresh at each call, because the number of segments grows while the cases
    // run.
    const auto lines = [page] { return tabgeo::controlArray(page, QStringLiteral("linSegment")); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetForm();
        // Markup… shows the dialog modally; the user chooses and inserts.
        commandwindows::setModalShower([&c](QObject* window) {
            auto* dialog = qobject_cast<frmMarkup*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtInsertText"))->setText(c.text);
            dialog->option(c.option)->click();
            dialog->cmdInsert_Click();
        });
        // The click runs the whole dialog before it returns, since the handler above inserts at
        // once. The form is then waiting for the place of the mark, which the assertion below
        // confirms before the mouse is used.
        sample->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))->click();
        commandwindows::setModalShower({});
        ASSERT_EQ(mouseDownOption(), 9999);
        // The count is taken before the drag, so the first new segment is found at this position
        // afterwards, whatever earlier cases have added.
        const int segments = int(tabgeo::controlArray(page, QStringLiteral("linSegment")).size());
        test::dragOnPage(page, c.from, c.to);
        EXPECT_EQ(sample->status(), c.status);
        // The waiting state and the pointer are reset even for option 8, which this form does not
        // make. A choice that is not carried out must not stay active for the next click.
        EXPECT_EQ(mouseDownOption(), 0);
        EXPECT_EQ(page->cursor().shape(), Qt::ArrowCursor);
        if (c.option == 12) {
            // The segment lies on the printed line nearest the drag; two
            // more lead from the text in the margin to its start.
            const QList<QWidget*> lines = tabgeo::controlArray(page, QStringLiteral("linSegment"));
            ASSERT_EQ(int(lines.size()), segments + 3);
            QWidget* strike = lines.at(segments);
            // The line positions of the form have to be loaded before the closest one can be asked
            // for. The drag runs from y 8070 to 8100, but both ends of the segment must lie on the
            // one printed line, so a slanting drag still gives a level stroke.
            hub->GetXOLines(QStringLiteral("frmSamplePF"));
            const int y = hub->GetClosestLine(int(c.from.y()), 1);
            EXPECT_EQ(getRequired(strike, u"Y1").toDouble(), y);
            EXPECT_EQ(getRequired(strike, u"Y2").toDouble(), y);
            EXPECT_EQ(strike->property("Tag").toString(), "1");
        }
    }
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    // Printed with the form.
    auto* w = qobject_cast<frmPrintPicFill*>(sample->PrinterForm());
    w->Preprocess();
    QStringList one;
    for (const auto& item : w->document()->document().pages.at(0).items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) one << r->text;
    EXPECT_TRUE(one.contains("Per rider A")) << one.join('|').toStdString();
    EXPECT_TRUE(one.contains("Deleted")) << one.join('|').toStdString();

    // Stored with the form; a form loaded for printing brings them back,
    // hidden and once, and prints them.
    ASSERT_TRUE(hub->DeSelectForm(sample.get(), true));
    frmSamplePF again(hub.get());
    again.Preprocess(true);
    QObject* controls = objectOf(getRequired(&again, u"pfControls"));
    callRequired(controls, u"RestoreXONoShow");
    // The second call must add nothing. If it restored the marks again, there would be five texts
    // and seven segments in place of three and four.
    callRequired(controls, u"RestoreXONoShow");
    QWidget* restoredPage = vbctl::findControl(&again, QStringLiteral("El1"), QStringLiteral("0"));
    const QList<QWidget*> texts = tabgeo::controlArray(restoredPage, QStringLiteral("ztInsertText"));
    const QList<QWidget*> segments = tabgeo::controlArray(restoredPage, QStringLiteral("linSegment"));
    ASSERT_EQ(texts.size(), 3);      // the unused element 0 and the two marks
    ASSERT_EQ(segments.size(), 4);   // element 0, the strike-out and its two leaders
    for (QWidget* made : {texts[1], texts[2], segments[1]}) EXPECT_TRUE(made->isHidden());
    EXPECT_EQ(vbctl::text(texts[2]), "Deleted");
    // The restored strike-out is compared with the one still on the first form. Both are element
    // 1, as element 0 is the unused one.
    EXPECT_EQ(getRequired(segments[1], u"Y1").toDouble(), getRequired(lines().at(1), u"Y1").toDouble());
    // Renders from the second form, whose marks are hidden, so their texts on the page show that a
    // restored mark prints without ever being shown.
    w = qobject_cast<frmPrintPicFill*>(again.PrinterForm());
    w->Preprocess();
    one.clear();
    for (const auto& item : w->document()->document().pages.at(0).items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item)) one << r->text;
    EXPECT_TRUE(one.contains("Per rider A")) << one.join('|').toStdString();
    EXPECT_TRUE(one.contains("Deleted")) << one.join('|').toStdString();
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(PicFillMarkup, APlacedMarkChangesTheFormLikeATypedFieldAndIsSavedWithIt) {
    // The user's own form window: loaded, shown and activated.
    hub->setPubActiveForm(sample.get());
    sample->show();
    // Showing the form activates it. The test needs this state because it stands for a form the
    // user is working on, not one that is still being loaded.
    ASSERT_TRUE(getRequired(sample.get(), u"FormActivated").toBool());
    ASSERT_FALSE(hub->FileChanged());
    QWidget* page = vbctl::findControl(sample.get(), QStringLiteral("El1"), QStringLiteral("0"));
    // Save is enabled or disabled when the File menu is opened, so the menu's click handler has to
    // run before the item is read. Without it the item would still show the state of the last
    // opening.
    const auto saveOffered = [this] {
        hub->ClickMenuFile(sample.get());
        return sample->menus()->entry(QStringLiteral("mnuFileSave"))->Enabled();
    };
    EXPECT_FALSE(saveOffered());
    // The window's rescaling moves the marks without changing them.
    sample->resize(sample->width() + 40, sample->height() + 40);
    // Lets the resize take full effect before the flag is read. A change reported late would
    // otherwise be missed here and blamed on the inserted text.
    QCoreApplication::processEvents();
    EXPECT_FALSE(hub->FileChanged());

    // Markup…, a text, Horizontal Text Only, Insert, a click on the page.
    commandwindows::setModalShower([](QObject* window) {
        auto* dialog = qobject_cast<frmMarkup*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtInsertText"))->setText(QStringLiteral("Per rider A"));
        dialog->option(10)->click();
        dialog->cmdInsert_Click();
    });
    sample->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))->click();
    commandwindows::setModalShower({});
    // Start and end are the same point, so this is a plain click. The option inserts a text and
    // needs only a position.
    test::dragOnPage(page, {2000, 11000}, {2000, 11000});
    QCoreApplication::processEvents();
    ASSERT_EQ(sample->status(), "Text inserted.");
    // Changed as a typed field changes it: the form, the file, Save.
    EXPECT_TRUE(getRequired(sample.get(), u"Formchanged").toBool());
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_TRUE(saveOffered());

    // File > Save writes the mark; the file opened again has it.
    bool saved = false;
    hub->ClickMenuFileSave(sample.get(), saved);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(hub->FileChanged());
    const QString file = QString::fromLatin1(files::readAll(hub->OpenFile()));
    EXPECT_TRUE(file.contains(QStringLiteral("Per rider A"))) << file.toStdString();
    auto reopened = std::make_shared<Collection>();
    bool cancel = false;
    // Reads the saved file into a new collection, which then replaces the hub's data. The next
    // form is therefore loaded from what is on disk and not from what the hub still had in memory.
    hub->AddToCol(hub->OpenFile(), cancel, reopened);
    ASSERT_FALSE(cancel);
    hub->setDataCol(reopened);
    frmSamplePF again(hub.get());
    again.Preprocess();
    const QList<QWidget*> texts =
        tabgeo::controlArray(vbctl::findControl(&again, QStringLiteral("El1"), QStringLiteral("0")),
                             QStringLiteral("ztInsertText"));
    ASSERT_EQ(texts.size(), 2);   // the unused element 0 and the mark
    EXPECT_EQ(vbctl::text(texts[1]), "Per rider A");
    // isHidden() tells whether the control itself was hidden, so it can be checked although this
    // window is never shown. A normal load leaves the marks visible, unlike the restore used for
    // printing.
    EXPECT_FALSE(texts[1]->isHidden());

    // Deleting the mark changes the form again.
    hub->setFileChanged(false);
    letRequired(sample.get(), u"Formchanged", false);
    // Both flags were just cleared, so a true at the end can only come from the deletion. The mark
    // is removed from the list and its control deleted. The last element of the array is the mark,
    // as element 0 is the template.
    sample->marks()->marks.clear();
    delete tabgeo::controlArray(page, QStringLiteral("ztInsertText")).last();
    QCoreApplication::processEvents();
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_TRUE(getRequired(sample.get(), u"Formchanged").toBool());
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::scriptedUi().boxes().value(0).prompt.toStdString();
}

}  // namespace
}  // namespace brindle

#include "picfill_window_test.moc"
