// What the user enters stays what every form shows, saves and prints, and
// printing alone changes nothing.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// A word typed over a field after a print is what the next print shows: a
// form marked changed has the hub store it again before the print reads it,
// for the contract samples as for the FAR/BAR-5 sample.
struct RetypedCase {
    const char* caption;
    const char* form;
    const char* page;
};

class SampleRetypedAfterPrint : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<RetypedCase> {};

TEST_P(SampleRetypedAfterPrint, TheNextPrintShowsTheLastWordTyped) {
    const RetypedCase& c = GetParam();
    offerFarBarWindows();
    formswitch::showMainWindowAlone(*hub);
    QWidget* form = selectFarBarSample(QString::fromLatin1(c.caption), QString::fromLatin1(c.form));
    ASSERT_NE(form, nullptr);
    QWidget* field = vbctl::findControl(form, QStringLiteral("txtSeller"));
    auto* seller = qobject_cast<QLineEdit*>(field);
    if (!seller) seller = field->findChild<QLineEdit*>();
    ASSERT_NE(seller, nullptr);
    QApplication::setActiveWindow(form->window());
    for (const char* word : {"Alpha Seller", "Bravo Seller", "Charlie Seller"}) {
        seller->setFocus();
        seller->selectAll();
        QTest::keyClicks(seller, QString::fromLatin1(word));
        QApplication::processEvents();
        ASSERT_EQ(seller->text(), QString::fromLatin1(word));
        const size_t before = printers.output.documents.size();
        printTicked(main, {c.page});
        ASSERT_EQ(printers.output.documents.size(), before + 1);
        const QString page = textsOn(printers.output.documents.back().pages.at(0)).join(' ');
        EXPECT_TRUE(page.contains(QLatin1String(word))) << word << " | " << page.toStdString();
    }
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ContractSamples, SampleRetypedAfterPrint,
                         ::testing::Values(RetypedCase{"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "chkFront"},
                                           RetypedCase{"Sample Contract", "frmSampleContract", "chkSampleFront"}),
                         [](const ::testing::TestParamInfo<RetypedCase>& info) { return std::string(info.param.form); });

// What the user enters stays what every form shows, saves and prints, and
// printing alone changes nothing: a saved transaction of the sample forms,
// worked through the menus.
class EntriesKept : public SamplePrintFromTheMenus {
protected:
    void SetUp() override {
        SamplePrintFromTheMenus::SetUp();
        offerFarBarWindows();
        offerThePictureFillSamples();
        file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
        hub->setOpenFile(file);
        hub->setMyAppTitle(QStringLiteral("Sample Entries Kept"));
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    }
    // Select Form > the caption: the form shown, or nullptr.
    QWidget* choose(const QString& caption) {
        MenuEntry* entry = menuItem(caption);
        if (!entry) return nullptr;
        entry->action()->trigger();
        QApplication::processEvents();
        return hub->pubActiveForm();
    }
    // The box of the control on the form (a text control's own box).
    static QWidget* boxOf(QWidget* form, const QString& control) {
        QWidget* c = vbctl::findControl(form, control);
        if (!c) return nullptr;
        QWidget* inner = c->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        return inner ? inner : c;
    }
    // What was in the box replaced by `text`, typed by keys.
    static void retype(QWidget* form, const QString& control, const QString& text) {
        QWidget* box = boxOf(form, control);
        ASSERT_NE(box, nullptr) << control.toStdString();
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void save() {
        menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
        QApplication::processEvents();
    }
    // The saved file's records, one a line, in order.
    QStringList savedRecords() const {
        return QString::fromLatin1(files::readAll(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // What the user must see: the boxes shown, but for the word that a PDF
    // was made.
    static QStringList boxesBesidesThePdfMade() {
        QStringList out = boxesShown();
        out.removeIf([](const QString& b) { return b.startsWith(QLatin1String("Pdf File Created:")); });
        return out;
    }

    QTemporaryDir deals;
    QString file;
};

// Tools > Transaction History with the FAR/BAR-5 sample on screen (the
// saved file read afresh), Sample Contract, Go To Print Screen, Print
// Preview: the print window stays and the preview shows the contract's
// pages at the first try, and the transaction saved before is as it was:
// no form the user never opened comes into it, nothing is marked changed.
TEST_F(EntriesKept, HistoryPrintScreenPreviewsAndLeavesTheTransactionAsItWas) {
    QWidget* contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    retype(contract, QStringLiteral("txtBuyer"), QStringLiteral("Bea Buyer"));
    QWidget* farBar = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
    ASSERT_TRUE(farBar && farBar->objectName() == QLatin1String("frmSampleFarBar5"));
    save();
    ASSERT_FALSE(hub->FileChanged());
    const QStringList saved = savedRecords();
    ASSERT_TRUE(saved.join(u'|').contains(QLatin1String("Bea Buyer")));
    // The file read afresh, as at the start of a run: it opens on the
    // FAR/BAR-5 sample, the contract not loaded.
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::scriptedUi().clear();
    ASSERT_EQ(hub->OpenFile(), file);
    ASSERT_TRUE(hub->pubActiveForm() && hub->pubActiveForm()->objectName() == QLatin1String("frmSampleFarBar5"));

    int previewPages = -1;
    bool stayedOpen = false;
    QString previewText;
    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            EXPECT_EQ(goToPrintScreenOf(widget, QStringLiteral("Sample Contract")), QStringList());
            return;
        }
        widget->show();
        const QPointer<QWidget> watch = widget;
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        // The window's own modal loop runs what the preview left to do
        // later, deletions among them.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stayedOpen = watch && widget->isVisible();
        if (!stayedOpen) return;
        auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
        if (doc && doc->Preview()) {
            previewPages = doc->PageCount();
            const QString pdf = test::testOutputDir() + QStringLiteral("/history-preview.pdf");
            test::writeBytes(pdf, printdoc::renderPdf(doc->document()));
            previewText = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
        }
        if (widget->isVisible()) {
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
    });
    MenuEntry* history = menuItem(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    commandwindows::setModalShower({});

    EXPECT_EQ(shown, (QStringList{"dlgHistory", "frmSamplePrint"}));
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(previewPages, 3);
    EXPECT_TRUE(previewText.contains(QLatin1String("Bea Buyer"))) << previewText.toStdString();
    EXPECT_FALSE(hub->FileChanged());
    EXPECT_FALSE(hub->FormInDataCol(QStringLiteral("frmGroupA")));
    save();
    EXPECT_EQ(savedRecords(), saved);
}

// The FAR/BAR-5 sample's buyer, shared with the sample note's common buyer:
// the note's buyer typed, the FAR/BAR-5 sample printed as it came (showing
// that buyer), then a new buyer typed on it and File > Print again (at once,
// or after a visit to the note): the front prints the new buyer. Stored, the
// sample keeps its buyer in the note's common record; what the first print
// took of it must not stand in for it.
TEST_F(EntriesKept, TheFarBar5FrontPrintsTheBuyerTypedAfterAPrintOfItAsItCame) {
    for (const bool visitTheNote : {false, true}) {
        SCOPED_TRACE(visitTheNote ? "the note visited before the print" : "printed at once");
        const QString older = visitTheNote ? QStringLiteral("Old Byer Two") : QStringLiteral("Old Byer One");
        const QString newer = visitTheNote ? QStringLiteral("New Byer Two") : QStringLiteral("New Byer One");
        QWidget* note = choose(QStringLiteral("Sample Note"));
        ASSERT_TRUE(note && note->objectName() == QLatin1String("frmSampleNotePF"));
        retype(note, QStringLiteral("txtCOMBuyer"), older);
        QWidget* farBar = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
        ASSERT_TRUE(farBar && farBar->objectName() == QLatin1String("frmSampleFarBar5"));
        ASSERT_EQ(vbctl::valueText(vbctl::findControl(farBar, QStringLiteral("txtBuyer"))), older);
        const auto printedFront = [this] {
            const size_t before = printers.output.documents.size();
            EXPECT_EQ(printTicked(main, {"chkFront"}), QStringList{"frmPrintFarBar"});
            if (printers.output.documents.size() != before + 1) return QStringLiteral("(nothing printed)");
            return textsOn(printers.output.documents.back().pages.at(0)).join(u' ');
        };
        QString front = printedFront();
        EXPECT_TRUE(front.contains(older)) << front.toStdString();

        retype(farBar, QStringLiteral("txtBuyer"), newer);
        if (visitTheNote) {
            ASSERT_NE(choose(QStringLiteral("Sample Note")), nullptr);
            farBar = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
            ASSERT_TRUE(farBar && farBar->objectName() == QLatin1String("frmSampleFarBar5"));
        }
        ASSERT_EQ(vbctl::valueText(vbctl::findControl(farBar, QStringLiteral("txtBuyer"))), newer);
        front = printedFront();
        EXPECT_TRUE(front.contains(newer)) << front.toStdString();
        EXPECT_FALSE(front.contains(older)) << front.toStdString();
    }
    EXPECT_EQ(boxesShown(), QStringList());
}

// The buyer's and the seller's names, which the sample contract, the
// picture-fill sample and the FAR/BAR-5 sample hold plainly and the sample
// note as its common fields: one pair of names for the transaction.
struct NameForm {
    const char* caption;
    const char* form;
    const char* buyer;
    const char* seller;
};

const NameForm kNameForms[] = {
    {"Sample Contract", "frmSampleContract", "txtBuyer", "txtSeller"},
    {"Sample Picture-Fill Form", "frmSamplePF", "txtBuyer", "txtSeller"},
    {"Sample Note", "frmSampleNotePF", "txtCOMBuyer", "txtCOMSeller"},
    {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "txtBuyer", "txtSeller"},
};

// One visit: the form (an index of kNameForms) and whether the names are
// typed anew there.
struct NameVisit {
    int form;
    bool types;
};

struct NamesCase {
    const char* name;
    std::vector<NameVisit> visits;
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class SharedNames : public EntriesKept, public ::testing::WithParamInterface<NamesCase> {
protected:
    static QString shown(QWidget* form, const char* control) {
        return vbctl::valueText(vbctl::findControl(form, QLatin1String(control)));
    }
    // The names every form shows, visited in turn, each a "form: buyer /
    // seller" line.
    QStringList namesOnEveryForm() {
        QStringList out;
        for (const NameForm& f : kNameForms) {
            QWidget* form = choose(QLatin1String(f.caption));
            if (!form || form->objectName() != QLatin1String(f.form)) {
                out << QLatin1String(f.form) + QStringLiteral(": not shown");
                continue;
            }
            out << QLatin1String(f.form) + QStringLiteral(": ") + shown(form, f.buyer) + QStringLiteral(" / ") +
                       shown(form, f.seller);
        }
        return out;
    }
    static QStringList everyFormShowing(const QString& buyer, const QString& seller) {
        QStringList out;
        for (const NameForm& f : kNameForms) out << QLatin1String(f.form) + QStringLiteral(": ") + buyer + " / " + seller;
        return out;
    }
};

// Each visit shows the names typed last, whichever form they were typed on,
// also on a form's first visit; after Save and File > Open every form shows
// them, the file holds no other, and the note's and the picture-fill
// sample's PDFs print them.
TEST_P(SharedNames, EveryFormShowsSavesAndPrintsTheNamesTypedLast) {
    QString buyer, seller;
    int typed = 0;
    for (const NameVisit& v : GetParam().visits) {
        const NameForm& f = kNameForms[v.form];
        SCOPED_TRACE(std::string("visit of ") + f.form);
        QWidget* form = choose(QLatin1String(f.caption));
        ASSERT_TRUE(form && form->objectName() == QLatin1String(f.form));
        EXPECT_EQ(shown(form, f.buyer), buyer);
        EXPECT_EQ(shown(form, f.seller), seller);
        if (!v.types) continue;
        ++typed;
        buyer = QStringLiteral("B%1 Byer").arg(typed);
        seller = QStringLiteral("S%1 Sellar").arg(typed);
        retype(form, QLatin1String(f.buyer), buyer);
        retype(form, QLatin1String(f.seller), seller);
        ASSERT_EQ(shown(form, f.buyer), buyer);
    }
    EXPECT_EQ(namesOnEveryForm(), everyFormShowing(buyer, seller));
    save();
    EXPECT_EQ(boxesShown(), QStringList());
    const QString bytes = QString::fromLatin1(files::readAll(file));
    for (int k = 1; k < typed; ++k)
        EXPECT_FALSE(bytes.contains(QStringLiteral("B%1 Byer").arg(k))) << "B" << k;
    EXPECT_TRUE(bytes.contains(buyer));

    // File > Open of the saved file: a fresh read.
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(namesOnEveryForm(), everyFormShowing(buyer, seller));

    for (const char* caption : {"Sample Note", "Sample Picture-Fill Form"}) {
        QWidget* form = choose(QLatin1String(caption));
        ASSERT_NE(form, nullptr);
        QFile::remove(deals.filePath(QStringLiteral("Harbor.pdf")));
        printToPdf(form);
        const QString text = test::pdfPageText(deals.filePath(QStringLiteral("Harbor.pdf")), 1).simplified();
        EXPECT_TRUE(text.contains(buyer)) << caption << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(seller)) << caption << ": " << text.toStdString();
    }
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    VisitOrders, SharedNames,
    ::testing::Values(
        // The contract, the picture-fill sample, the note, back to the
        // picture-fill sample and the contract.
        NamesCase{"ContractPictureFillNote", {{0, true}, {1, true}, {2, false}, {1, false}, {0, false}}},
        NamesCase{"NoteFirstThenPlainForms", {{2, true}, {0, false}, {1, true}, {3, true}, {2, false}, {0, true}}},
        NamesCase{"PlainFormsAfterTheNote", {{3, true}, {1, true}, {0, false}, {2, true}, {3, false}, {1, false}}}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

// A print path: what the user does, from the form on screen, in the windows
// that come; `twice` when the path stores the print window's own choices,
// so that only a print with other choices than the saved ones changes the
// transaction.
struct PrintAloneCase {
    const char* name;
    const char* caption;
    const char* menuItem;
    std::function<void(QWidget*)> inWindow;
    bool twice;
};

void PrintTo(const PrintAloneCase& c, std::ostream* os) { *os << c.name; }

class PrintingAlone : public EntriesKept, public ::testing::WithParamInterface<PrintAloneCase> {};

void previewAndClose(QWidget* window) {
    window->show();
    window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
    for (int i = 0; i < 2 && window->isVisible(); ++i) window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}

void pdfFromPreviewAndClose(QWidget* window) {
    window->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
    window->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
}

void printFrontAndClose(QWidget* window) {
    window->show();
    window->findChild<QCheckBox*>(QStringLiteral("chkSampleFront") )->setChecked(true);
    window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}

void printFarBarFrontAndClose(QWidget* window) {
    window->show();
    window->findChild<QCheckBox*>(QStringLiteral("chkFront"))->setChecked(true);
    window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}

// A saved transaction of the contract, the picture-fill sample and the note;
// the print path leaves it unchanged: File > Exit would not ask to save.
TEST_P(PrintingAlone, LeavesTheSavedTransactionUnchanged) {
    const PrintAloneCase& c = GetParam();
    for (const auto& [caption, control, text] :
         {std::tuple{"Sample Contract", "txtAddress", "12 Gull Way"}, std::tuple{"Sample Picture-Fill Form", "txtProperty", "Pelican Cove"},
          std::tuple{"Sample Note", "txtNote", "Closing moves a week"}, std::tuple{"Sample FAR/BAR-5 Contract", "txtPrice", "315,000.00"}}) {
        QWidget* form = choose(QLatin1String(caption));
        ASSERT_NE(form, nullptr) << caption;
        retype(form, QLatin1String(control), QLatin1String(text));
    }
    QWidget* form = choose(QLatin1String(c.caption));
    ASSERT_NE(form, nullptr);
    save();
    ASSERT_FALSE(hub->FileChanged());
    commandwindows::setModalShower([&c](QObject* window) { c.inWindow(qobject_cast<QWidget*>(window)); });
    const auto print = [&] {
        QWidget* carrier = hub->fMainForm() ? hub->fMainForm() : main.data();
        MenuModel::of(carrier)->entry(QLatin1String(c.menuItem))->action()->trigger();
        QApplication::processEvents();
    };
    if (c.twice) {
        // The first Print gives the transaction the window's choices, which
        // it never held: a change, kept by the Save.
        print();
        EXPECT_TRUE(hub->FileChanged());
        save();
        ASSERT_FALSE(hub->FileChanged());
    }
    const QStringList before = savedRecords();
    print();
    commandwindows::setModalShower({});
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
    save();
    EXPECT_EQ(savedRecords(), before);
}

INSTANTIATE_TEST_SUITE_P(
    PrintPaths, PrintingAlone,
    ::testing::Values(
        PrintAloneCase{"ContractPreview", "Sample Contract", "mnuFilePrint", previewAndClose, false},
        PrintAloneCase{"ContractPrintAgain", "Sample Contract", "mnuFilePrint", printFrontAndClose, true},
        PrintAloneCase{"PictureFillPdf", "Sample Picture-Fill Form", "mnuFilePrint", pdfFromPreviewAndClose, false},
        PrintAloneCase{"NotePdf", "Sample Note", "mnuFilePrint", pdfFromPreviewAndClose, false},
        PrintAloneCase{"FarBar5PrintAgain", "Sample FAR/BAR-5 Contract", "mnuFilePrint", printFarBarFrontAndClose, true}),
    [](const ::testing::TestParamInfo<PrintAloneCase>& info) { return std::string(info.param.name); });

// A saved transaction whose picture-fill form was left with its font-size
// box showing a smaller size than the form's terms print at, read again by
// File > Open. Tools > Access FAR/BAR Only Package, by its menu (it puts the
// start-up form in front), then the picture-fill sample's File > Print and
// its PDF: the print's fitting shows its own size in that box, which is the
// program's display, not an entry; printing changes nothing the user
// entered, so File > Exit asks nothing.
TEST_F(EntriesKept, ThePictureFillFormPrintedAfterThePackageSwitchLeavesTheTransactionUnchanged) {
    QWidget* form = choose(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    retype(form, QStringLiteral("txtTerms"), QStringLiteral("Seller pays the survey."));
    // A buyer's name long enough to print smaller: the form's font-size box
    // shows the size it fits at, and the file keeps the box as it stands.
    QWidget* buyer = boxOf(form, QStringLiteral("txtBuyer"));
    QApplication::setActiveWindow(form->window());
    buyer->setFocus();
    QTest::keyClicks(buyer, QStringLiteral("Alexandra Montgomery-Whitfield and Bartholomew Q"));
    QApplication::processEvents();
    save();
    // File > Open of the saved file: a fresh read, its forms loaded anew.
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(hub->OpenFile(), file);
    ASSERT_FALSE(hub->FileChanged());
    const QStringList before = savedRecords();

    MenuEntry* package = menuItem(QStringLiteral("Access FAR/BAR Only Package"));
    ASSERT_NE(package, nullptr);
    package->action()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(hub->FileChanged());
    // The package's title keeps settings of its own: its PDFs too go beside
    // the transaction.
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    form = choose(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    test::scriptedUi().clear();
    commandwindows::setModalShower([](QObject* window) { pdfFromPreviewAndClose(qobject_cast<QWidget*>(window)); });
    menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    QApplication::processEvents();
    commandwindows::setModalShower({});
    EXPECT_TRUE(boxesShown().value(0).startsWith(QLatin1String("Pdf File Created:"))) << boxesShown().join(u'\n').toStdString();
    EXPECT_FALSE(hub->FileChanged());

    // File > Exit ends the program without a question (Cancel, were one asked).
    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbCancel);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    clickMenuItem(hub->fMainForm(), QStringLiteral("mnuFileExit"));
    setEndProgramHandler({});
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(savedRecords(), before);
}

// The built-in addendum printed by its File > Print, the transaction saved;
// a rider then filled in on Sample Riders, saved and read again by File >
// Open. The addendum's File > Print again, Print and Escape: the rider page
// numbers the window fills in from the riders in use are no choice of the
// user's, so the saved transaction stays unchanged and the file holds what
// it held.
TEST_F(EntriesKept, TheAddendumPrintedAgainAfterARiderIsFilledInLeavesTheTransactionUnchanged) {
    offerTheAddendum();
    QWidget* addendum = choose(QStringLiteral("Built-In User Multi-Page Addendum"));
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    retype(addendum, QStringLiteral("txtCOMSeller2"), QStringLiteral("Sal Seaside"));
    QStringList shown;
    const auto printAndEscape = [this, &shown](bool tick) {
        commandwindows::setModalShower([&shown, tick](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            shown << widget->objectName();
            widget->show();
            QApplication::processEvents();
            if (tick) widget->findChild<QCheckBox*>(QStringLiteral("chkFarBarAddendum"))->setChecked(true);
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            QTest::keyClick(widget->focusWidget() ? widget->focusWidget() : widget, Qt::Key_Escape);
            QApplication::processEvents();
        });
        MenuModel::of(hub->pubActiveForm())->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        QApplication::processEvents();
        commandwindows::setModalShower({});
    };
    printAndEscape(true);
    save();
    ASSERT_FALSE(hub->FileChanged());

    QWidget* riders = choose(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    retype(riders, QStringLiteral("txtCondoApproveDays"), QStringLiteral("10"));
    // Saved from the addendum, the file names it as the form on screen.
    addendum = choose(QStringLiteral("Built-In User Multi-Page Addendum"));
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    save();
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::scriptedUi().clear();
    ASSERT_EQ(hub->OpenFile(), file);
    ASSERT_FALSE(hub->FileChanged());
    addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    const QStringList before = savedRecords();
    const size_t printed = printers.output.documents.size();

    printAndEscape(false);
    EXPECT_EQ(shown, (QStringList{"frmPrintFarBarFar", "frmPrintFarBarFar"}));
    EXPECT_EQ(printers.output.documents.size(), printed + 1);
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
    save();
    EXPECT_EQ(savedRecords(), before);
}

// The FAR/BAR-6 window's Print Preview stores nothing. Sample Riders'
// File > Print, the main contract's first page printed (which stores the
// window's choices) and saved; then "Number Lines" ticked in the Sample
// Contract's print window, which the FAR/BAR-6 window shows too (a
// setting of the user's, not of the transaction); Sample Riders' File >
// Print again, Print Preview, Escape: the preview shows the pages, and the
// saved transaction stays unchanged and saves as it was.
TEST_F(EntriesKept, TheFarBar6WindowsPrintPreviewLeavesTheSavedTransactionUnchanged) {
    QWidget* contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    retype(contract, QStringLiteral("txtBuyer"), QStringLiteral("Bea Buyer"));
    QWidget* riders = choose(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    retype(riders, QStringLiteral("txtCondoApproveDays"), QStringLiteral("10"));
    int previewPages = 0;
    const auto filePrint = [this](const std::function<void(QWidget*)>& inWindow) {
        commandwindows::setModalShower([&inWindow](QObject* window) {
            // The window may go as it closes: the form that made it deletes it.
            const QPointer<QWidget> widget = qobject_cast<QWidget*>(window);
            widget->show();
            QApplication::processEvents();
            inWindow(widget);
            for (int i = 0; i < 2 && widget && widget->isVisible(); ++i) {
                QTest::keyClick(widget->focusWidget() ? widget->focusWidget() : widget.data(), Qt::Key_Escape);
                QApplication::processEvents();
            }
        });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        QApplication::processEvents();
        commandwindows::setModalShower({});
    };
    filePrint([](QWidget* window) {
        vbctl::setCheckValue(vbctl::findControl(window, QStringLiteral("chkFront")), 1);
        window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    });
    save();
    ASSERT_FALSE(hub->FileChanged());
    contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    filePrint([](QWidget* window) { window->findChild<QCheckBox*>(QStringLiteral("chkNumberLines"))->setChecked(true); });
    riders = choose(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    save();
    ASSERT_FALSE(hub->FileChanged());
    const QStringList before = savedRecords();

    filePrint([&previewPages](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        QApplication::processEvents();
        for (PrintPreview* p : window->findChildren<PrintPreview*>())
            if (p->isVisibleTo(window) && p->document()) previewPages = p->document()->PageCount();
    });
    EXPECT_GT(previewPages, 0);
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
    save();
    EXPECT_EQ(savedRecords(), before);
}

// The FAR/BAR-5 print window keeps a rider page's number the user typed:
// Sample FAR/BAR-5 Contract, File > Print, "12" typed for Rider Page 2,
// Close; at the next opening the box shows it, whether the window numbers
// the pages in use (the condominium rider filled in on Sample Riders) or
// not; emptied, the page has the window's own number again.
TEST_F(EntriesKept, TheFarBar5WindowKeepsAPageNumberTheUserTyped) {
    struct Round {
        const char* what;
        bool condoInUse;
        const char* typed;   // nullptr: nothing typed this time
        const char* page1;
        const char* page2;
    };
    const Round rounds[] = {
        {"nothing in use, typed", false, "12", "", "12"},
        {"nothing in use, opened again", false, nullptr, "", "12"},
        {"condominium pages in use", true, nullptr, "1", "12"},
        {"emptied", true, "", "1", "2"},
        {"emptied, opened again", true, nullptr, "1", "2"},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.what);
        if (r.condoInUse && !hub->FormInDataCol(QStringLiteral("frmGroupC"))) {
            QWidget* riders = choose(QStringLiteral("Sample Riders"));
            ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
            retype(riders, QStringLiteral("txtCondoApproveDays"), QStringLiteral("10"));
        }
        QWidget* form = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
        ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleFarBar5"));
        QString page1, page2;
        commandwindows::setModalShower([&](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            QApplication::setActiveWindow(widget);
            auto* box = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider2"));
            if (r.typed) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, QLatin1String(r.typed));
                QTest::keyClick(box, Qt::Key_Tab);
            }
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower([&](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            page1 = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider1"))->text();
            page2 = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider2"))->text();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(page1, QLatin1String(r.page1));
        EXPECT_EQ(page2, QLatin1String(r.page2));
        EXPECT_EQ(boxesShown(), QStringList());
    }
}

// The underlines of a page picture of the program folder, in twips.
QList<QLineF> pictureUnderlines(const QString& svg) {
    const QString text = QString::fromUtf8(test::readBytes(svg));
    static const QRegularExpression viewBox(QStringLiteral("viewBox=\"0 0 ([\\d.]+) [\\d.]+\""));
    static const QRegularExpression line(
        QStringLiteral("<line x1=\"([\\d.]+)\" y1=\"([\\d.]+)\" x2=\"([\\d.]+)\" y2=\"([\\d.]+)\""));
    const double scale = 12240.0 / viewBox.match(text).captured(1).toDouble();
    QList<QLineF> out;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << QLineF(m.captured(1).toDouble() * scale, m.captured(2).toDouble() * scale,
                      m.captured(3).toDouble() * scale, m.captured(4).toDouble() * scale);
    }
    return out;
}

// The Sample Note's and the Sample Seller's Disclosure's boxes of their
// numbered party and property lines stand in one column, each on the
// underline its page picture draws beneath it: on screen every box starts
// where the first does and where its underline starts. The disclosure
// prints over its picture: on paper every value starts at one left edge, on
// its underline (the PDF's words; its picture is left in test-output/ to
// look at). The note prints a page text of its own, which places nothing
// by the boxes.
TEST_F(EntriesKept, TheNotesAndDisclosuresBoxesStandInOneColumnOnTheirUnderlines) {
    struct Box {
        const char* control;
        const char* value;   // one word, to find on paper
    };
    struct Sample {
        const char* caption;
        const char* form;
        bool printsOverItsPicture;
        std::vector<Box> boxes;
    } samples[] = {
        {"Sample Note", "frmSampleNotePF", false,
         {{"txtCOMBuyer", "Notebuyer"}, {"txtCOMSeller", "Noteseller"}, {"txtCOMProperty", "Heronhouse"}}},
        {"Sample Seller's Disclosure", "frmSampleDisclosurePF", true,
         {{"txtCOMBuyer", "Discloser"}, {"txtCOMProperty", "Ibishouse"}}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.form);
        QWidget* form = choose(QLatin1String(s.caption));
        ASSERT_TRUE(form && form->objectName() == QLatin1String(s.form));
        const QList<QLineF> underlines = pictureUnderlines(hub->ProgDir() + u'/' + QLatin1String(s.form) + QStringLiteral("0.svg"));
        ASSERT_FALSE(underlines.isEmpty());
        std::vector<QLineF> under;
        for (const Box& b : s.boxes) {
            SCOPED_TRACE(b.control);
            retype(form, QLatin1String(b.control), QLatin1String(b.value));
            QWidget* box = vbctl::findControl(form, QLatin1String(b.control));
            ASSERT_NE(box, nullptr);
            const QRectF r(tabgeo::left(box), tabgeo::top(box), tabgeo::width(box), tabgeo::height(box));
            EXPECT_DOUBLE_EQ(r.left(), tabgeo::left(vbctl::findControl(form, QLatin1String(s.boxes.front().control))));
            // Its underline: the picture's line at the box's foot.
            const auto line = std::find_if(underlines.begin(), underlines.end(), [&r](const QLineF& l) {
                return std::abs(l.y1() - r.bottom()) < 150 && l.x1() < r.right() && l.x2() > r.left();
            });
            ASSERT_NE(line, underlines.end());
            EXPECT_NEAR(line->x1(), r.left(), 45);
            EXPECT_NEAR(line->x2(), r.right(), 45);
            under.push_back(*line);
        }
        if (!s.printsOverItsPicture) continue;
        QFile::remove(deals.filePath(QStringLiteral("Harbor.pdf")));
        printToPdf(form);
        const QString pdf = deals.filePath(QStringLiteral("Harbor.pdf"));
        const std::vector<test::PdfWord> words = test::pdfWords(pdf, 1);
        EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QLatin1String(s.form) + QStringLiteral("_columns"), 100)));
        const test::PdfWord* first = test::findWord(words, QLatin1String(s.boxes.front().value));
        ASSERT_NE(first, nullptr);
        for (std::size_t i = 0; i < s.boxes.size(); ++i) {
            SCOPED_TRACE(s.boxes[i].control);
            const test::PdfWord* word = test::findWord(words, QLatin1String(s.boxes[i].value));
            ASSERT_NE(word, nullptr);
            EXPECT_NEAR(word->xMin, first->xMin, 0.5);
            // On its underline: from its start, standing on it (points).
            EXPECT_GE(word->xMin * 20, under[i].x1() - 20);
            EXPECT_LE(word->xMin * 20, under[i].x1() + 120);
            EXPECT_NEAR(word->yMax * 20, under[i].y1(), 120);
        }
    }
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
}

// The amount boxes of the contract and the picture-fill sample's price
// (after "$" on its page), used by keys: a letter or a slash is refused as
// it is typed, with a beep, as the picture-fill deposit box refuses it;
// figures left by Tab show as money, the file keeps them so, File > Open
// shows them so, and they print so. A price an older file kept as typed
// ("350000") shows and prints as money too, and opening it changes nothing.
TEST_F(EntriesKept, AmountBoxesTakeFiguresAndShowSaveAndPrintMoneyAsMoney) {
    struct Amount {
        const char* caption;
        const char* control;
        int index;
        const char* others;   // typed by keys first: letters and figures
        const char* took;     // the figures and sign of them the box took
        int beeps;
        const char* figures;  // typed next, then Tab
        const char* money;
    };
    // A contract amount takes no minus: it is refused with a beep, as letters are.
    const Amount amounts[] = {
        {"Sample Contract", "txtPrice", -1, "VSC-05", "05", 4, "350000", "350,000.00"},
        {"Sample Contract", "txtVarious", 1, "02/20/2027", "02202027", 2, "10000", "10,000.00"},
        {"Sample Picture-Fill Form", "txtPrice", -1, "VSC-05", "05", 4, "350000", "350,000.00"},
    };
    const auto control = [](QWidget* form, const Amount& a) {
        return a.index < 0 ? vbctl::findControl(form, QLatin1String(a.control))
                           : vbctl::findControl(form, QLatin1String(a.control), QString::number(a.index));
    };
    const auto shownOn = [&](const char* caption, const Amount& a) {
        QWidget* form = choose(QLatin1String(caption));
        return form ? vbctl::valueText(control(form, a)) : QStringLiteral("(no form)");
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(std::string(a.caption) + " " + a.control);
        QWidget* form = choose(QLatin1String(a.caption));
        ASSERT_NE(form, nullptr);
        QWidget* c = control(form, a);
        QWidget* box = c->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        if (!box) box = c;
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        test::scriptedUi().clear();
        QTest::keyClicks(box, QLatin1String(a.others));
        EXPECT_EQ(vbctl::valueText(c), QLatin1String(a.took));
        int beeps = 0;
        for (const UiCall& call : test::scriptedUi().calls()) beeps += call.kind == QLatin1String("beep");
        EXPECT_EQ(beeps, a.beeps);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QLatin1String(a.figures));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(vbctl::valueText(c), QLatin1String(a.money));
    }
    EXPECT_EQ(boxesShown(), QStringList());
    save();
    const QStringList saved = savedRecords();
    for (const char* record : {"frmSampleContract\u00a4txtPrice\u00a4\u00a4350,000.00\u00a4",
                               "frmSampleContract\u00a4txtVarious\u00a41\u00a410,000.00\u00a4",
                               "frmSamplePF\u00a4txtPrice\u00a4\u00a4350,000.00\u00a4"})
        EXPECT_TRUE(saved.contains(QString::fromUtf8(record))) << record;

    // What prints of the contract's front page and of the picture-fill
    // sample's first page.
    const auto printed = [&] {
        QStringList out;
        QWidget* contract = choose(QStringLiteral("Sample Contract"));
        if (!contract) return out;
        printers.output.documents.clear();
        commandwindows::setModalShower([](QObject* window) { printFrontAndClose(qobject_cast<QWidget*>(window)); });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        if (printers.output.documents.empty()) return out;
        const QString pdf = test::testOutputDir() + QStringLiteral("/contract-amounts.pdf");
        test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents.back()));
        out << test::pdfPageText(pdf, 1).simplified();
        QWidget* pictureFill = choose(QStringLiteral("Sample Picture-Fill Form"));
        if (!pictureFill) return out;
        // Beside the transaction, named after it.
        const QString pdf2 = QFileInfo(hub->OpenFile()).path() + u'/' + QFileInfo(hub->OpenFile()).completeBaseName() +
                             QStringLiteral(".pdf");
        QFile::remove(pdf2);
        printToPdf(pictureFill);
        out << test::pdfPageText(pdf2, 1).simplified();
        return out;
    };
    const auto opened = [&](const QString& path) {
        test::scriptedUi().queueOpenFile({true, path, 1});
        menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
        QApplication::processEvents();
    };
    // A fresh read of the file, then one kept by an older version, which
    // stored the prices as they were typed.
    QByteArray older = files::readAll(file);
    older.replace("\xa4txtPrice\xa4\xa4" "350,000.00\xa4", "\xa4txtPrice\xa4\xa4" "350000\xa4");
    ASSERT_EQ(older.count("350000\xa4"), 2);
    const QString olderFile = deals.filePath(QStringLiteral("Older.") + TransactionExtensionUC);
    test::writeBytes(olderFile, older);
    for (const QString& path : {file, olderFile}) {
        SCOPED_TRACE(path.toStdString());
        opened(path);
        for (const Amount& a : amounts) EXPECT_EQ(shownOn(a.caption, a), QLatin1String(a.money)) << a.caption;
        EXPECT_FALSE(hub->FileChanged());
        const QStringList pages = printed();
        ASSERT_EQ(pages.size(), 2);
        for (const QString& page : pages) {
            EXPECT_TRUE(page.contains(QLatin1String("350,000.00"))) << page.left(600).toStdString();
            EXPECT_FALSE(page.contains(QLatin1String("350000"))) << page.left(600).toStdString();
        }
        // The first Print stored the print window's choices.
        save();
    }
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
}

// A date, days or rate an older file kept that its box would now refuse
// ("zz" as the closing date, "ab99" as the riders' days, "1000pct" as a
// rate) is shown as the file holds it. Entered and left as it stands, the
// box asks nothing; edited, it takes only what it takes, and a refusal
// puts back the stored text; a Save keeps it as it was.
TEST_F(EntriesKept, AnOlderFilesDatesDaysAndRatesShowAsStoredAndAreNotRewritten) {
    struct Stored {
        const char* caption;
        const char* form;
        const char* control;
        const char* typed;   // taken, then replaced in the file by `older`
        const char* older;
    };
    const Stored stored[] = {
        {"Sample Contract", "frmSampleContract", "txtCloseDate", "03/15/2027", "zz"},
        {"Sample Riders", "frmGroupC", "txtAsIsDays", "15", "ab99"},
        {"Sample Riders", "frmGroupC", "txtPmmRate", "6.5", "1000pct"},
    };
    for (const Stored& st : stored) {
        QWidget* form = choose(QLatin1String(st.caption));
        ASSERT_NE(form, nullptr) << st.caption;
        retype(form, QLatin1String(st.control), QLatin1String(st.typed));
    }
    save();
    QByteArray older = files::readAll(file);
    for (const Stored& st : stored) {
        const QByteArray record = QByteArray(st.form) + "\xa4" + st.control + "\xa4\xa4";
        ASSERT_TRUE(older.contains(record + st.typed + "\xa4")) << st.control;
        older.replace(record + st.typed + "\xa4", record + st.older + "\xa4");
    }
    const QString olderFile = deals.filePath(QStringLiteral("Older.") + TransactionExtensionUC);
    test::writeBytes(olderFile, older);
    test::scriptedUi().queueOpenFile({true, olderFile, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    test::scriptedUi().clear();
    for (const Stored& st : stored) {
        SCOPED_TRACE(st.control);
        QWidget* form = choose(QLatin1String(st.caption));
        ASSERT_NE(form, nullptr);
        QWidget* box = boxOf(form, QLatin1String(st.control));
        EXPECT_EQ(vbctl::text(box), QLatin1String(st.older));
        // Shown first with the file's values, the form names once the boxes
        // that would not take them typed (the riders' as the file opened on them).
        if (QLatin1String(st.control) == QLatin1String("txtCloseDate"))
            EXPECT_EQ(boxesShown(), QStringList{QStringLiteral(
                "Values Not Taken: The box \"Closing date\" holds a value read from the file that it would not take "
                "if it were typed. The file may have been changed outside this program. What the file holds is shown "
                "and kept as it is: check it, and type the value again.")});
        test::scriptedUi().clear();
        QApplication::setActiveWindow(form->window());
        test::clickIntoUnlessFocused(box);
        typeKey(Qt::Key_Tab);
        EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
        // Edited: a figure at the end leaves no date, days or rate; refused
        // once, the stored text back.
        test::clickIntoUnlessFocused(box);
        typeKey(Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("7"));
        typeKey(Qt::Key_Tab);
        EXPECT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
        EXPECT_EQ(vbctl::text(box), QLatin1String(st.older));
        test::scriptedUi().clear();
        typeKey(Qt::Key_Tab);
    }
    save();
    const QByteArray saved = files::readAll(olderFile);
    for (const Stored& st : stored)
        EXPECT_TRUE(saved.contains(QByteArray(st.form) + "\xa4" + st.control + "\xa4\xa4" + st.older + "\xa4"))
            << st.control;
}

// Tools > Clause Library from the additional-terms box of each sample form,
// the caret placed there by keys: Insert is on, and Insert puts the clause
// at the caret; the form is changed, and Save keeps the terms with it.
TEST_F(EntriesKept, TheClauseLibraryInsertsAtTheCaretOfEachSampleFormsTermsBox) {
    struct Terms {
        const char* caption;
        const char* control;
    };
    for (const Terms& t : {Terms{"Sample Contract", "txtAddlTerms"}, Terms{"Sample Picture-Fill Form", "txtTerms"}}) {
        SCOPED_TRACE(t.caption);
        QWidget* form = choose(QLatin1String(t.caption));
        ASSERT_NE(form, nullptr);
        QWidget* c = vbctl::findControl(form, QLatin1String(t.control));
        QWidget* box = c->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        if (!box) box = c;
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(box, QStringLiteral("Keep these terms."));
        // The caret after "Keep ".
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < 5; ++i) QTest::keyClick(box, Qt::Key_Right);
        save();
        ASSERT_FALSE(hub->FileChanged());
        bool insertOn = false;
        int shown = 0;
        commandwindows::setModalShower([&](QObject* window) {
            auto* library = qobject_cast<frmClauseLib*>(window);
            ASSERT_NE(library, nullptr) << window->objectName().toStdString();
            ++shown;
            insertOn = library->insertButton()->isEnabled();
            library->selectedClausesBox()->setPlainText(QStringLiteral("Seller leaves the shed."));
            library->insertButton()->click();
        });
        emit menus()->entry(QStringLiteral("mnuTools"))->menu()->aboutToShow();
        MenuEntry* item = menuItem(QStringLiteral("Clause Library"));
        ASSERT_NE(item, nullptr);
        item->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(insertOn);
        const QString terms = QStringLiteral("Keep Seller leaves the shed.these terms.");
        EXPECT_EQ(vbctl::valueText(c), terms);
        EXPECT_TRUE(hub->FileChanged());
        save();
        EXPECT_TRUE(savedRecords().join(u'|').contains(terms));
    }
    EXPECT_EQ(boxesShown(), QStringList());
}

}  // namespace
}  // namespace brindle
