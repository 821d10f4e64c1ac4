// The print job of the print-selection dialog with the sample picture-fill
// library: which forms are drawn, in which order and with which document
// flags; the active form printed from its window and stored first when
// edited; a failing form taken back while the job goes on; older forms left
// out with a word; the redraw for another printer from inside the open
// preview; and the sample's "Print Several Forms…" through to one PDF of
// three forms.
#include "host/commands/CommandWindows.h"
#include "host/fields/ControlStateList.h"
#include "GroupsTestSupport.h"
#include "host/groups/BatchPrint.h"
#include "host/groups/FormGroups.h"
#include "host/groups/GroupsWindows.h"
#include "host/groups/frmSelectPrintPF.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/menus/clsMenuItem.h"
#include "host/print/frmPrintPicFill.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/settings/PerUserSettings.h"
#include "support/GoldenFiles.h"
#include "support/OutputSupport.h"
#include "support/PictureMarks.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {
namespace {

const QString kSamplePF = QStringLiteral("frmSamplePF");
const QString kNote = QStringLiteral("frmSampleNotePF");
const QString kDisclosure = QStringLiteral("frmSampleDisclosurePF");

// One form as the renderer was asked to draw it, with what the job had set
// on it and on the hub at that moment.
struct BatchDraw {
    QString form;
    bool overlay = false;
    bool noStartDoc = false;
    bool noEndDoc = false;
    bool noResize = false;
    bool cameFromSelectForm = false;
    QString addendumFooter;
    QString device;
    // The property the form shows (its own or the shared field).
    QString property;
    // Its stored strike-out segments, brought back onto its pages hidden.
    int hiddenStrikeOuts = 0;
    QPointer<QWidget> window;
};

// The hub with the renderer, the store and the load of form entries
// recorded; the renderer draws for real unless a form is told to fail.
class BatchRecordingHub : public FormSubs {
public:
    enum class Failure { None, RendererFalse, RendererRaises };

    bool PrintControlsPicFill(QObject* MyInputForm, QObject*& MyPrt, QVariant& Overlay, bool& NoStartDoc,
                              bool& NoEndDoc) override {
        auto* form = qobject_cast<QWidget*>(MyInputForm);
        BatchDraw d;
        d.form = vbctl::formName(form);
        d.overlay = Overlay.toBool();
        d.noStartDoc = NoStartDoc;
        d.noEndDoc = NoEndDoc;
        d.noResize = getRequired(form, u"NoResize").toBool();
        d.cameFromSelectForm = CameFromSelectForm();
        d.addendumFooter = getRequired(MyPrt->parent(), u"AddendumFooter").toString();
        d.device = getRequired(MyPrt, u"Device").toString();
        d.window = form;
        for (const char* field : {"txtProperty", "txtCOMProperty"})
            if (QWidget* w = form->findChild<QWidget*>(QLatin1String(field))) d.property = vbctl::valueText(w);
        for (const QWidget* w : form->findChildren<QWidget*>(QStringLiteral("linSegment")))
            if (w->property("Index").toInt() > 0 && w->isHidden()) ++d.hiddenStrikeOuts;
        draws.push_back(d);
        events << QStringLiteral("draw ") + d.form;
        if (d.form.compare(failingForm, Qt::CaseInsensitive) == 0) {
            // Part of a page made before the failure, as a renderer leaves it.
            callRequired(MyPrt, NoStartDoc ? u"NewPage" : u"StartDoc");
            if (failure == Failure::RendererRaises) raiseVb(vberr::FileNotFound, QStringLiteral("File not found"));
            MsgBox(QStringLiteral("[PCPF] stand-in"), vbCritical, QStringLiteral("Error"));
            return false;
        }
        return FormSubs::PrintControlsPicFill(MyInputForm, MyPrt, Overlay, NoStartDoc, NoEndDoc);
    }
    bool DeSelectForm(QWidget* MyForm, bool MyFormChanged, bool NoCOM = false) override {
        if (MyFormChanged) events << QStringLiteral("store ") + vbctl::formName(MyForm);
        return FormSubs::DeSelectForm(MyForm, MyFormChanged, NoCOM);
    }
    void LoadControlsFromCol(QWidget* MyForm, const std::shared_ptr<Collection>& MyDataCol = nullptr) override {
        events << QStringLiteral("load ") + vbctl::formName(MyForm);
        FormSubs::LoadControlsFromCol(MyForm, MyDataCol);
    }

    std::vector<BatchDraw> draws;
    QStringList events;
    QString failingForm;
    Failure failure = Failure::None;
};

// The print-selection dialog until its own joins it: it owns the job, and
// its Print Checked Forms hands over the names the test checked.
class BatchSelectDialogDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool TransactionHistory MEMBER transactionHistory)
public:
    explicit BatchSelectDialogDouble(FormSubs& hub) : job(hub) {}
    Q_INVOKABLE QString MyFunction(QString& MyParameter) {
        MyParameter.clear();
        bool currentFormOnly = false;
        bool repeat = false;
        results << job.PrePrint(currentFormOnly, repeat, checked);
        return QString();
    }
    // The preview's Print asks for the redraw by name.
    Q_INVOKABLE bool PrePrint(bool CurrentFormOnly, bool Repeat) {
        const bool result = job.PrePrint(CurrentFormOnly, Repeat, checked);
        results << result;
        return result;
    }
    BatchPrint job;
    bool transactionHistory = false;
    static inline QStringList checked;
    static inline QList<bool> results;
};

class BatchBackgroundDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* prt READ prt)
public:
    QObject* prt() { return &doc; }
    PrintDocument doc;
};

// The preview as the job showed it: the window and its pages then.
struct BatchPreviewShown {
    QPointer<QWidget> window;
    int pages = 0;
    qsizetype drawsBefore = 0;
};

class BatchPrintJob : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(install.isValid());
        ASSERT_TRUE(deals.isValid());
        const QString system = install.path() + QStringLiteral("/system");
        ASSERT_TRUE(QDir().mkpath(system));
        ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/system/informs.txt"),
                                system + QStringLiteral("/informs.txt")));
        for (const char* file : {"informso.txt", "frmSamplePF.unt", "frmSampleNotePF.unt", "frmSampleDisclosurePF.unt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file),
                                    system + u'/' + QLatin1String(file)));
        for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns",
                                 "frmSampleDisclosurePF0.svg"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file),
                                    system + u'/' + QLatin1String(file)));
        const QString plugin = test::buildOutDir() + QStringLiteral("/../tests/plugins/libTabsSampleForms.so");
        ASSERT_TRUE(QFile::copy(plugin, install.path() + QStringLiteral("/libTabsSampleForms.so")));

        SettlementEdition = false;
        Publics::EditionExtensions();
        hub = std::make_unique<BatchRecordingHub>();
        hub->setProgPath(install.path());
        hub->setProgDir(system);
        hub->setMyAppTitle(QStringLiteral("Batch Print Test"));
        hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
        hub->CreateInForms();

        background.doc.setDevice(QStringLiteral("Front Desk"));
        commandwindows::setBackgroundWindowSource([this]() -> QWidget* { return &background; });
        commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), [this]() -> std::unique_ptr<QObject> {
            return std::make_unique<BatchSelectDialogDouble>(*hub);
        });
        commandwindows::setModalShower([this](QObject* window) {
            recordPreview(window);
            if (onPreview) onPreview(qobject_cast<QWidget*>(window));
        });
        BatchSelectDialogDouble::checked.clear();
        BatchSelectDialogDouble::results.clear();
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), {});
        commandwindows::setBackgroundWindowSource({});
        frmPrintPicFill::setPdfCommand({});
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettlementEdition = true;
        Publics::EditionExtensions();
    }

    // The picture-fill sample opened as the active form, its buyer and
    // property filled in and stored.
    QWidget* openActiveSample() {
        QWidget* form = hub->FormFromString(kSamplePF);
        if (!form) return nullptr;
        callRequired(form, u"Preprocess");
        vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Avery Quinn"));
        vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtProperty")), QStringLiteral("Harbor Lane"));
        hub->DeSelectForm(form, true);
        letRequired(form, u"Formchanged", false);
        hub->setPubActiveForm(form);
        hub->events.clear();
        return form;
    }
    // A case of a table: the sample open again, nothing recorded yet.
    QWidget* startCase() {
        QWidget* active = openActiveSample();
        hub->draws.clear();
        previews.clear();
        test::scriptedUi().clear();
        return active;
    }
    // The forms the print selection lists, as the Select Form menu offers
    // them, under their inventory titles; no system groups.
    void offerInTheMenus(const QStringList& forms) {
        for (const QString& form : forms) {
            auto item = std::make_shared<clsMenuItem>();
            item->FormSetCaption = QStringLiteral("Far/Bar Sample Forms");
            item->FormTitle = hub->GetUserFormName(form);
            item->formname = form;
            hub->MenuItemsNonMDI()->Add(item);
        }
        test::groupstest::writeStore("\r\n");
    }
    // The preview the job shows, with its pages then.
    void recordPreview(QObject* window) {
        previews.push_back({qobject_cast<QWidget*>(window),
                            qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"Prt")))->PageCount(),
                            qsizetype(hub->draws.size())});
    }
    frmPrintPicFill* preview() { return qobject_cast<frmPrintPicFill*>(hub->PicFillPrinter()); }
    bool printChecked(const QStringList& names) {
        BatchPrint job(*hub);
        bool currentFormOnly = false;
        bool repeat = false;
        return job.PrePrint(currentFormOnly, repeat, names);
    }
    QStringList drawnForms() const {
        QStringList out;
        for (const BatchDraw& d : hub->draws) out << d.form;
        return out;
    }
    static QStringList prompts() {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.prompt;
        return out;
    }

    QTemporaryDir install;
    QTemporaryDir deals;
    BatchBackgroundDouble background;
    test::FakePrinters printers;
    std::unique_ptr<BatchRecordingHub> hub;
    std::vector<BatchPreviewShown> previews;
    std::function<void(QWidget*)> onPreview;
};

// The note and the disclosure ship the default files they make themselves
// (BRINDLE_UPDATE_GOLDEN=1 rewrites them).
TEST_F(BatchPrintJob, TheSampleFormsOfTheJobShipTheDefaultFilesTheyMake) {
    for (const QString& name : {kNote, kDisclosure}) {
        QWidget* form = hub->FormFromString(name);
        ASSERT_NE(form, nullptr) << name.toStdString();
        QTemporaryDir made;
        hub->CreateFormUntitledFile(form, made.path());
        const QString shipped = QStringLiteral(SAMPLE_FORMS_DIR "/") + name + QStringLiteral(".unt");
        const QByteArray own = test::readBytes(made.filePath(name + QStringLiteral(".unt")));
        if (test::updatingGoldens()) test::writeBytes(shipped, own);
        EXPECT_EQ(own, test::readBytes(shipped)) << name.toStdString();
    }
}

// Typing on the disclosure marks it changed, so its entries are stored.
TEST_F(BatchPrintJob, TypingOnTheDisclosureMarksItChanged) {
    QWidget* form = hub->FormFromString(kDisclosure);
    ASSERT_NE(form, nullptr);
    hub->setPubActiveForm(form);
    letRequired(form, u"Formchanged", false);
    QWidget* box = vbctl::findControl(form, QStringLiteral("txtKnownDefects"))
                       ->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("None"));
    EXPECT_TRUE(getRequired(form, u"Formchanged").toBool());
}

// ---- The job's forms and their document flags ---------------------------------------

TEST_F(BatchPrintJob, EachCheckedFormIsDrawnOnceWithTheFlagsOfItsPlaceInTheDocument) {
    struct Flags {
        QString form;
        bool noStartDoc;
        bool noEndDoc;
    };
    struct Case {
        const char* what;
        QStringList checked;
        std::vector<Flags> drawn;
        int pages;
    };
    const std::vector<Case> cases = {
        {"one form starts and ends the document", {kDisclosure}, {{kDisclosure, false, false}}, 1},
        {"three forms: start, append, end",
         {kSamplePF, kNote, kDisclosure},
         {{kSamplePF, false, true}, {kNote, true, true}, {kDisclosure, true, false}},
         5},
        {"a form checked in two categories prints once, at its first place",
         {kNote, kSamplePF, QStringLiteral("FRMSAMPLENOTEPF"), kDisclosure, kSamplePF},
         {{kNote, false, true}, {kSamplePF, true, true}, {kDisclosure, true, false}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* active = startCase();
        ASSERT_NE(active, nullptr);
        letRequired(preview(), u"AddendumFooter", QStringLiteral("left from a markup"));
        letRequired(preview(), u"EditorMode", true);

        EXPECT_TRUE(printChecked(c.checked));

        ASSERT_EQ(hub->draws.size(), c.drawn.size());
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            const BatchDraw& d = hub->draws[i];
            SCOPED_TRACE(d.form.toStdString());
            EXPECT_EQ(d.form, c.drawn[i].form);
            EXPECT_EQ(d.noStartDoc, c.drawn[i].noStartDoc);
            EXPECT_EQ(d.noEndDoc, c.drawn[i].noEndDoc);
            EXPECT_TRUE(d.overlay);
            EXPECT_TRUE(d.addendumFooter.isEmpty());
            // The printer chosen for picture-fill forms.
            EXPECT_EQ(d.device, "Front Desk");
            EXPECT_FALSE(d.cameFromSelectForm);
            // The active form prints from its open window; the others were
            // loaded for printing and are gone again.
            const bool isActive = d.form == kSamplePF;
            EXPECT_EQ(d.noResize, !isActive);
            EXPECT_EQ(d.window == active, isActive);
            if (!isActive) {
                EXPECT_TRUE(!d.window || vbctl::isUnloaded(d.window));
            }
        }
        EXPECT_FALSE(vbctl::isUnloaded(active));
        EXPECT_EQ(hub->pubActiveForm(), active);
        EXPECT_FALSE(hub->events.contains(QStringLiteral("load frmSamplePF")));
        // One preview, after the last form, with the whole document.
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].window, preview());
        EXPECT_EQ(previews[0].drawsBefore, qsizetype(c.drawn.size()));
        EXPECT_EQ(previews[0].pages, c.pages);
        EXPECT_FALSE(getRequired(preview(), u"EditorMode").toBool());
        EXPECT_FALSE(hub->CameFromSelectForm());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    }
}

TEST_F(BatchPrintJob, TheCurrentFormAlonePrintsFromItsWindowWithoutLookingAtTheChecks) {
    QWidget* active = openActiveSample();
    ASSERT_NE(active, nullptr);
    // Edited and not yet stored: printing it alone stores nothing.
    letRequired(active, u"Formchanged", true);
    BatchPrint job(*hub);
    bool currentFormOnly = true;
    bool repeat = false;
    EXPECT_TRUE(job.PrePrint(currentFormOnly, repeat, {kNote, kDisclosure}));
    EXPECT_TRUE(job.LastCurrentFormOnly());
    EXPECT_EQ(hub->events, QStringList{"draw frmSamplePF"});
    ASSERT_EQ(hub->draws.size(), 1u);
    EXPECT_FALSE(hub->draws[0].noStartDoc);
    EXPECT_FALSE(hub->draws[0].noEndDoc);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages, 3);
}

TEST_F(BatchPrintJob, AnEditedActiveFormIsStoredBeforeTheNextFormLoadsAndIsNeverReloaded) {
    QWidget* active = openActiveSample();
    ASSERT_NE(active, nullptr);
    // The user changes the property on the open form.
    vbctl::setValueText(vbctl::findControl(active, QStringLiteral("txtProperty")), QStringLiteral("Pelican Cove"));
    letRequired(active, u"Formchanged", true);
    EXPECT_TRUE(printChecked({kSamplePF, kDisclosure}));
    EXPECT_EQ(hub->events, (QStringList{"draw frmSamplePF", "store frmSamplePF", "load frmSampleDisclosurePF",
                                        "draw frmSampleDisclosurePF"}));
    // The disclosure shares the property with the sample: it printed the
    // latest entry.
    ASSERT_EQ(hub->draws.size(), 2u);
    EXPECT_EQ(hub->draws[1].property, "Pelican Cove");
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_FALSE(getRequired(active, u"Formchanged").toBool());
}

TEST_F(BatchPrintJob, AFormLoadedForThePrintFillsItselfAndBringsBackItsStrikeOutsUnseen) {
    // The sample's entries and two strike-outs in the transaction; another
    // form is open.
    const QString marks = QStringLiteral("<XOs><XO>seg 0 1 900 8060 3060 8060 0</XO>"
                                         "<XO>seg 0 2 7500 9900 11340 9900 1</XO></XOs>");
    hub->ChangeColEntry(kSamplePF, kSamplePF, QStringLiteral("txtXOs"), QString(), marks, true);
    hub->ChangeColEntry(kSamplePF, kSamplePF, QStringLiteral("txtProperty"), QString(), QStringLiteral("Dune Road"),
                        true);
    QWidget* active = hub->FormFromString(kDisclosure);
    ASSERT_NE(active, nullptr);
    hub->setPubActiveForm(active);

    EXPECT_TRUE(printChecked({kSamplePF}));
    ASSERT_EQ(hub->draws.size(), 1u);
    EXPECT_EQ(hub->draws[0].property, "Dune Road");
    EXPECT_EQ(hub->draws[0].hiddenStrikeOuts, 2);
    EXPECT_TRUE(hub->draws[0].noResize);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages, 3);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

// ---- A form that fails is taken back and the job goes on -----------------------------

TEST_F(BatchPrintJob, AFailingFormIsTakenBackAndTheJobGoesOnWithTheNextForm) {
    using F = BatchRecordingHub::Failure;
    struct Case {
        const char* what;
        QString failing;
        F failure;
        QStringList boxes;
        // The pages of the forms that printed: the note 1, the disclosure 1,
        // the sample 3.
        int pages;
    };
    const QStringList all = {kNote, kDisclosure, kSamplePF};
    const std::vector<Case> cases = {
        {"first form, renderer reports", kNote, F::RendererFalse, {"[PCPF] stand-in"}, 4},
        {"middle form, renderer reports", kDisclosure, F::RendererFalse, {"[PCPF] stand-in"}, 4},
        {"last form (the active one), renderer reports", kSamplePF, F::RendererFalse, {"[PCPF] stand-in"}, 2},
        {"middle form, renderer raises",
         kDisclosure,
         F::RendererRaises,
         {"System Error [GetELForm], Line: 4 \r\nError : File not found Error Number:  53"},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* active = startCase();
        ASSERT_NE(active, nullptr);
        hub->failingForm = c.failing;
        hub->failure = c.failure;

        EXPECT_TRUE(printChecked(all));

        EXPECT_EQ(drawnForms(), all);
        EXPECT_EQ(prompts(), c.boxes);
        // One preview of the forms that printed, without a page of the
        // failing one.
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].pages, c.pages);
        EXPECT_FALSE(preview()->document()->isOpen());
        EXPECT_FALSE(hub->CameFromSelectForm());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Every form loaded for the job is unloaded, the failing one too;
        // the active form stays open.
        for (const BatchDraw& d : hub->draws) {
            if (d.form == kSamplePF) {
                EXPECT_FALSE(vbctl::isUnloaded(d.window));
            } else {
                EXPECT_TRUE(!d.window || vbctl::isUnloaded(d.window)) << d.form.toStdString();
                if (d.window) {
                    EXPECT_FALSE(getRequired(d.window, u"NoResize").toBool());
                }
            }
        }
    }
    // A job whose only form fails shows nothing and keeps no page.
    startCase();
    hub->failingForm = kNote;
    hub->failure = F::RendererFalse;
    EXPECT_FALSE(printChecked({kNote}));
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(preview()->document()->PageCount(), 0);
    hub->failingForm.clear();
}

TEST_F(BatchPrintJob, AFormThatCannotBeHadIsLeftOutAfterItsOwnMessage) {
    ASSERT_NE(openActiveSample(), nullptr);
    EXPECT_TRUE(printChecked({kNote, QStringLiteral("frmNotInstalledPF"), kDisclosure}));
    EXPECT_EQ(drawnForms(), (QStringList{kNote, kDisclosure}));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_FALSE(prompts()[0].startsWith(QLatin1String("System Error")));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages, 2);
}

TEST_F(BatchPrintJob, WithoutAnActiveFormThePrePrintFailureIsShown) {
    EXPECT_FALSE(printChecked({kNote}));
    EXPECT_TRUE(hub->draws.empty());
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith(QLatin1String("PrePrint Error: 91 "))) << prompts()[0].toStdString();
    EXPECT_TRUE(prompts()[0].endsWith(QLatin1String(" Line: 2")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---- The redraw for another printer ---------------------------------------------------

TEST_F(BatchPrintJob, PrintOnAnotherPrinterInThePreviewRedrawsTheSameJobIntoIt) {
    ASSERT_NE(openActiveSample(), nullptr);
    BatchSelectDialogDouble::checked = {kSamplePF, kNote, kDisclosure};
    std::optional<int> pagesAfterRedraw;
    onPreview = [&](QWidget* window) {
        // Every drawing resets the overlay flag; the preview asks for the
        // redraw only while it is set.
        hub->setOverlayGolbalPF(true);
        test::scriptedUi().queuePrint(PrintDialogAnswer{true, "Office Laser", 1, 0, 0});
        test::scriptedUi().queueMsgBox(vbOK);
        qobject_cast<frmPrintPicFill*>(window)->OKButton_Click();
        pagesAfterRedraw = qobject_cast<frmPrintPicFill*>(window)->document()->PageCount();
    };
    hub->SelectPrintPF(false);

    EXPECT_EQ(BatchSelectDialogDouble::results, (QList<bool>{true, true}));
    EXPECT_EQ(drawnForms(), (QStringList{kSamplePF, kNote, kDisclosure, kSamplePF, kNote, kDisclosure}));
    ASSERT_EQ(hub->draws.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(hub->draws[i + 3].noStartDoc, hub->draws[i].noStartDoc);
        EXPECT_EQ(hub->draws[i + 3].noEndDoc, hub->draws[i].noEndDoc);
        EXPECT_EQ(hub->draws[i].device, "Front Desk");
        EXPECT_EQ(hub->draws[i + 3].device, "Office Laser");
    }
    // One preview; the whole job printed on the new printer.
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(pagesAfterRedraw, 5);
    ASSERT_EQ(printers.output.jobs.size(), 1u);
    EXPECT_EQ(printers.output.jobs[0].device, "Office Laser");
    EXPECT_EQ(background.doc.Device(), "Office Laser");
    EXPECT_EQ(prompts(), QStringList{"Your document will be regenerated for the printer you selected: Office Laser"});
    hub->setOverlayGolbalPF(false);
}

// ---- The user's path: the sample's menu to one PDF -----------------------------------

TEST_F(BatchPrintJob, PrintSeveralFormsFromTheSampleMenuMakesOnePdfOfThreeForms) {
    QWidget* active = openActiveSample();
    ASSERT_NE(active, nullptr);
    vbctl::setValueText(vbctl::findControl(active, QStringLiteral("txtProperty")), QStringLiteral("Pelican Cove"));
    // A legal description as the builder leaves it: the sentence in its
    // field, the builder's entries in the box the form keeps them in.
    vbctl::setValueText(vbctl::findControl(active, QStringLiteral("txtCOMLegal")),
                        QStringLiteral("Lot 7, Block C, of Sunny Acres, according to the Plat thereof recorded in Plat "
                                       "Book 12, Page 34, of the Public Records of Hillsborough County, Florida."));
    vbctl::setValueText(vbctl::findControl(active, QStringLiteral("txtLotwright")),
                        ControlStateList::entry(QStringLiteral("txtBuilding"), QString(), QString()) +
                            ControlStateList::entry(QStringLiteral("txtCounty"), QString(), QStringLiteral("Hillsborough")));
    letRequired(active, u"Formchanged", true);
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    // The rows the user checked in the dialog.
    BatchSelectDialogDouble::checked = {kSamplePF, kNote, kDisclosure};
    onPreview = [](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
        window->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    };
    MenuEntry* several = MenuModel::of(active)->entry(QStringLiteral("mnuFilePrintSeveral"));
    ASSERT_NE(several, nullptr);
    EXPECT_EQ(several->Caption(), QStringLiteral("Print Several Forms\u2026"));
    several->action()->trigger();

    EXPECT_EQ(BatchSelectDialogDouble::results, QList<bool>{true});
    const QString pdf = deals.filePath(QStringLiteral("Harbor.pdf"));
    EXPECT_EQ(prompts(), QStringList{"The Pdf file has been created.\r\n\r\n" + pdf});
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(test::pdfPages(pdf).size(), 5u);
    // The sample's three pages, the note's page, the disclosure's page.
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String("Pelican Cove")));
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String("Avery Quinn")));
    const QString closing = test::pdfPageText(pdf, 2);
    EXPECT_TRUE(closing.contains(QLatin1String("Lot 7, Block C, of Sunny Acres"))) << closing.toStdString();
    EXPECT_FALSE(closing.contains(QLatin1String("txtBuilding"))) << closing.toStdString();
    EXPECT_TRUE(test::pdfPageText(pdf, 4).contains(QLatin1String("The parties add the note below")));
    const QString disclosure = test::pdfPageText(pdf, 5);
    EXPECT_TRUE(disclosure.contains(QLatin1String("Pelican Cove"))) << disclosure.toStdString();
    EXPECT_TRUE(disclosure.contains(QLatin1String("Avery Quinn"))) << disclosure.toStdString();
    // Pictures of the pages, to look at.
    const QString picture = test::testOutputDir() + QStringLiteral("/batch_three_forms");
    test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                                               picture});
    EXPECT_TRUE(QFile::exists(picture + QStringLiteral("-5.png")));
}

// The dialog itself on the job: Print Several Forms… opens it, the user
// checks the note and the disclosure beside the active sample and prints
// them (one preview), then prints the current form alone; each job is
// recorded among the file's groups and the first entry shows the last job.
TEST_F(BatchPrintJob, TheDialogPrintsItsCheckedRowsAndRecordsEachJobInTheFile) {
    QWidget* active = startCase();
    ASSERT_NE(active, nullptr);
    offerInTheMenus({kSamplePF, kNote, kDisclosure});
    groups::install(*hub);
    QStringList checkedAfterJob;
    int entryAfterJob = -1;
    commandwindows::setModalShower([&](QObject* window) {
        auto* dialog = qobject_cast<frmSelectPrintPF*>(window);
        if (!dialog) {
            recordPreview(window);
            return;
        }
        FlexGridModel* grid = dialog->grid();
        for (int r = 1; r < grid->rows(); ++r) {
            if (grid->text(r, 4) != kNote && grid->text(r, 4) != kDisclosure) continue;
            grid->setCheckBox(r, 3, r, 3, FlexGridModel::CheckBox::Checked);
            emit dialog->gridView()->afterEdit(r, 3);
        }
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
        entryAfterJob = dialog->groupList()->currentRow();
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->checkBox(r, 3) == FlexGridModel::CheckBox::Checked) checkedAfterJob << grid->text(r, 4);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintCurrentForm"))->click();
    });
    MenuModel::of(active)->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();

    EXPECT_EQ(drawnForms(), (QStringList{kSamplePF, kNote, kDisclosure, kSamplePF}));
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].pages, 5);
    EXPECT_EQ(previews[1].pages, 3);
    EXPECT_EQ(entryAfterJob, 0);
    EXPECT_EQ(checkedAfterJob, (QStringList{kSamplePF, kNote, kDisclosure}));
    clsFormsGroups fileGroups(*hub);
    ASSERT_TRUE(fileGroups.Restore(true));
    const QString last = QStringLiteral("/Last Print/Preview Job");
    const QString used = QStringLiteral("/All Forms Used in Current File");
    EXPECT_EQ(test::groupstest::groupPairs(fileGroups),
              (QStringList{kSamplePF + used, kNote + used, kDisclosure + used, kSamplePF + last}));
    EXPECT_EQ(test::groupstest::groupBoxes(), QStringList());
}

// The transaction: older forms (the contract, Group A) were used
// beside the picture-fill forms, so "All Forms Used in Current File" checks
// their rows too. Print Checked Forms leaves the older ones out with one
// word naming them, and the picture-fill forms make the PDF.
TEST_F(BatchPrintJob, OlderFormsOfTheFileAreLeftOutWithAWordAndThePictureFillFormsPrint) {
    QWidget* active = startCase();
    ASSERT_NE(active, nullptr);
    offerInTheMenus({"frmSampleContract", "frmGroupA", kSamplePF, kNote, kDisclosure});
    {
        clsFormsGroups fileGroups(*hub);
        for (const char* form :
             {"frmSampleContract", "frmGroupA", "frmSamplePF", "frmSampleNotePF", "frmSampleDisclosurePF"})
            fileGroups.Add(QLatin1String(form), QStringLiteral("All Forms Used in Current File"));
        ASSERT_TRUE(fileGroups.Save(true));
    }
    groups::install(*hub);
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    QStringList checkedBeforeJob;
    commandwindows::setModalShower([&](QObject* window) {
        auto* dialog = qobject_cast<frmSelectPrintPF*>(window);
        if (!dialog) {
            recordPreview(window);
            window->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
            window->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
            return;
        }
        dialog->groupList()->setCurrentRow(1);
        FlexGridModel* grid = dialog->grid();
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->checkBox(r, 3) == FlexGridModel::CheckBox::Checked) checkedBeforeJob << grid->text(r, 4);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
        dialog->reject();
    });
    MenuModel::of(active)->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();

    EXPECT_EQ(checkedBeforeJob, (QStringList{"frmSampleContract", "frmGroupA", kSamplePF, kNote, kDisclosure}));
    EXPECT_EQ(drawnForms(), (QStringList{kSamplePF, kNote, kDisclosure}));
    const QString pdf = deals.filePath(QStringLiteral("Harbor.pdf"));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 2) << prompts().join(u'|').toStdString();
    const UiCall word = test::scriptedUi().boxes()[0];  // boxes() hands out a copy
    EXPECT_EQ(word.title, "Older Forms Left Out");
    EXPECT_TRUE(word.prompt.contains(QLatin1String("left out: Sample Contract, Sample Group A."))) << word.prompt.toStdString();
    EXPECT_FALSE(word.prompt.contains(QLatin1String("Error"))) << word.prompt.toStdString();
    EXPECT_EQ(prompts()[1], "The Pdf file has been created.\r\n\r\n" + pdf);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages, 5);
    ASSERT_EQ(test::pdfPages(pdf).size(), 5u);
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String("Avery Quinn")));
    EXPECT_TRUE(test::pdfPageText(pdf, 4).contains(QLatin1String("The parties add the note below")));
    EXPECT_TRUE(test::pdfPageText(pdf, 5).contains(QLatin1String("Harbor Lane")));
}


// ---- Long values on the printed pages ---------------------------------------------

// The look at the printed sample: long values typed into every
// field of the three picture-fill samples, then printed from the print
// selection as a batch of the three (Print Checked Forms) and the active
// form alone (Preview/Print/PDF Current Form). On every page drawn over
// its picture each value stands above the rule it is written on and clear
// of the picture's words and of every other value. The pages are left in
// test-output/ as pictures to look at.
TEST_F(BatchPrintJob, LongTypedValuesStandAboveTheirRulesInTheBatchAndTheCurrentFormsPrint) {
    QWidget* active = startCase();
    ASSERT_NE(active, nullptr);
    offerInTheMenus({kSamplePF, kNote, kDisclosure});
    groups::install(*hub);
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    // The values, typed as a user types them; a field takes what its
    // capacity lets in.
    const std::vector<std::pair<const char*, const char*>> typed = {
        {"txtBuyer", "Jessamyn Quigley-Pryor"},
        {"txtSeller", "Gregory Jaquith Applegate-Young"},
        {"txtProperty", "1279 Quayside Gypsy Ridge Parkway, Apt. 9Q, Jupiter"},
        {"txtPrice", "1234567.89"},
        // A plain box takes 14 characters.
        {"txtDepositHolder", "Quigley & Jupp"},
        {"txtTerms", "Buyer pays ten percent by wire at signing and the balance at closing; Seller keeps the "
                     "hanging plants, the gazebo and the pergola; Buyer may inspect the property; the parties "
                     "agree to a quitclaim of the jetty, and joint payment of the survey by Gypsy Quay Surveying."},
        {"txtClosingDate", "09/29/2027"},
        {"txtClosingAgent", "Quigley Gryphon Equity Title Agency, Jupiter Bay Typography Group"},
        {"txtInspectionDays", "99"},
        {"txtProvisions", "Inspection within forty-five days of acceptance, by a qualified inspector; Seller pays "
                          "for the dry-rot repairs agreed by the parties, Buyer for any pool or gazebo survey, "
                          "and the jetty's quitclaim is signed by both at closing with typed copies for each."},
        {"txtCOMBuyer1", "Jessamyn Quigley-Pryor"},
        {"txtCOMBuyer2", "Gregory Jaquith Applegate-Young"},
        {"txtCOMBuyerName", "Jessamyn Quigley-Pryor and Gregory Jaquith Applegate-Young, jointly"},
        {"txtContractDate", "09/29/2027"},
        {"txtCOMCounty", "Palm Beach"},
        {"txtCOMLegal", "Lot 4, Block B, of Quayside Gypsy Estates, according to the Plat thereof recorded in Plat "
                        "Book 12, Page 34, of the Public Records of Palm Beach County, Florida, with the jetty."},
        {"txtDepositDollars", "99999.99"},
        {"txtDepositWords", "Ninety-nine thousand, nine hundred ninety-nine and 99/100 dollars, by wire"},
        {"txtStipulations", "Seller pays for the dry-rot repairs agreed by the parties; Buyer for any pool, pergola "
                            "or gazebo survey; the jetty's quitclaim is signed by both at closing, with typed copies "
                            "for each party; the hanging plants and the quarry-tile planters stay with the property."},
        {"txtBuyerSignDate", "09/29/2027"},
        {"txtSellerSignDate", "09/29/2027"},
        {"txtCOMBuyer", "Jessamyn Quigley-Pryor"},
        {"txtCOMSeller", "Gregory Jaquith Applegate-Young"},
        {"txtCOMProperty", "1279 Quayside Gypsy Ridge Parkway, Apt. 9Q, Jupiter"},
        {"txtNote", "Buyer may keep the pergola; the jetty stays."},
        {"txtBuyerInitials", "JQP"},
        {"txtSellerInitials", "GJA"},
        {"txtKnownDefects", "The gazebo's joists sag by the pergola; a quarry-tile step by the jetty is cracked, "
                            "a gutter drips by the garage, and the pantry's joinery shows dry rot; Seller says a "
                            "plumber replaced the pipes under the yard, and the pump by the quay gets noisy."},
    };
    for (const QString& name : {kSamplePF, kNote, kDisclosure}) {
        QWidget* form = name == kSamplePF ? active : hub->FormFromString(name);
        ASSERT_NE(form, nullptr) << name.toStdString();
        for (const auto& [field, value] : typed) {
            auto* control = form->findChild<QWidget*>(QLatin1String(field));
            if (!control) continue;
            QWidget* box = control->findChild<QWidget*>(QStringLiteral("txtTextBox"));
            if (!box) box = control;
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QLatin1String(value));
        }
        // The legal description shows its lines one under the other.
        if (auto* legal = form->findChild<QWidget*>(QStringLiteral("txtLegalMultiDisplay")))
            vbctl::setValueText(legal, QStringLiteral("Lot 4, Block B, Quayside Gypsy Estates\r\nPlat Book 12, Page 34"));
        if (form != active) {
            hub->DeSelectForm(form, true);
            hub->setPubActiveForm(active);
        }
    }
    struct Print {
        const char* button;
        int pages;
        std::optional<printdoc::DocumentData> document;
    } prints[] = {{"cmdPrintSelectedForms", 5, {}}, {"cmdPrintCurrentForm", 3, {}}};
    Print* current = nullptr;
    commandwindows::setModalShower([&](QObject* window) {
        auto* dialog = qobject_cast<frmSelectPrintPF*>(window);
        if (!dialog) {
            current->document = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"Prt")))->document();
            window->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
            return;
        }
        FlexGridModel* grid = dialog->grid();
        for (int r = 1; r < grid->rows(); ++r) {
            grid->setCheckBox(r, 3, r, 3, FlexGridModel::CheckBox::Checked);
            emit dialog->gridView()->afterEdit(r, 3);
        }
        for (Print& print : prints) {
            current = &print;
            dialog->findChild<QPushButton*>(QLatin1String(print.button))->click();
        }
        dialog->reject();
    });
    MenuModel::of(active)->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();

    for (const Print& print : prints) {
        SCOPED_TRACE(print.button);
        ASSERT_TRUE(print.document.has_value());
        ASSERT_EQ(print.document->pages.size(), size_t(print.pages));
        EXPECT_EQ(test::valuesOverOtherMarks(*print.document), QStringList());
        const QString pdf = test::testOutputDir() + u'/' + QLatin1String(print.button) + QStringLiteral(".pdf");
        printdoc::writePdfFile(*print.document, pdf);
        test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                                   pdf, pdf.chopped(4)});
    }
}

}  // namespace
}  // namespace brindle

#include "batch_print_test.moc"
