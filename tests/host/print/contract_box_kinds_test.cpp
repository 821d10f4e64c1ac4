// What each box of the contracts edition's forms takes, by its declared
// kind, the way a user fills it in: Select Form from the main window's
// menus, keys typed and text pasted into the box, Tab out of it, File >
// Save, and File > Print of the contract's front page.
#include "ContractsEditionTest.h"
#include "host/commands/CommandWindows.h"
#include "host/fields/EntryRules.h"
#include "host/forms/FormSwitch.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindows.h"
#include "host/shell/frmMain.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "support/KeyboardSweep.h"
#include "support/KindInputs.h"
#include "support/OutputSupport.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace brindle::contractboxkinds {

// The contracts edition started on a program folder of its own, with the
// sample form library, its forms' default files and page texts, and the
// FAR/BAR print windows the riders print through.
class ContractBoxKinds : public test::ContractsEditionTest {
protected:
    void SetUp() override {
        ContractsEditionTest::SetUp();
        ASSERT_TRUE(deals.isValid());
        const QString system = systemDir();
        const QDir built(test::buildOutDir() + QStringLiteral("/system"));
        for (const QString& name : built.entryList({QStringLiteral("informs.txt"), QStringLiteral("chkSample*.txt"),
                                                    QStringLiteral("sample*.txt"), QStringLiteral("frmPrintFar*.unt"),
                                                    QStringLiteral("frmSample*PF*"), QStringLiteral("*FarBarAddendum*")},
                                                   QDir::Files))
            ASSERT_TRUE(QFile::copy(built.filePath(name), system + u'/' + name)) << name.toStdString();
        const QDir forms(QStringLiteral(SAMPLE_FORMS_DIR));
        for (const QString& name : forms.entryList({QStringLiteral("informso.txt"), QStringLiteral("*.unt")}, QDir::Files))
            if (!QFile::exists(system + u'/' + name)) ASSERT_TRUE(QFile::copy(forms.filePath(name), system + u'/' + name));
        const QDir pages(QStringLiteral(SAMPLE_PAGES_DIR));
        for (const QString& name : pages.entryList(QDir::Files))
            if (!QFile::exists(system + u'/' + name)) ASSERT_TRUE(QFile::copy(pages.filePath(name), system + u'/' + name));
        ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/../tests/plugins/libTabsSampleForms.so"),
                                install.path() + QStringLiteral("/libTabsSampleForms.so")));
        startHub([](FormSubs& started) {
            started.setFarBarFar(true);
            started.setShowFar(true);
        });
        hub->setMyAppTitle(QStringLiteral("Contract Box Kinds"));
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
        printwindows::registerFarBarWindows(*hub);
        formswitch::showMainWindowAlone(*hub);
        file = deals.filePath(QStringLiteral("Kinds.") + TransactionExtension);
        hub->setOpenFile(file);
        main->show();
        QApplication::setActiveWindow(main);
        MyFormSubs().setFMainForm(main);
    }
    void TearDown() override {
        MyFormSubs().setFMainForm(nullptr);
        ContractsEditionTest::TearDown();
    }

    // Select Form > the caption, from the menus of the window in front.
    QWidget* choose(const QString& caption) {
        for (MenuModel* m : {menus(), MenuModel::of(main)})
            for (MenuEntry* e : m->entries())
                if (e->Caption() == caption && e->isClickable()) {
                    e->action()->trigger();
                    QApplication::processEvents();
                    QWidget* form = hub->pubActiveForm();
                    if (form) QApplication::setActiveWindow(form->window());
                    return form;
                }
        return nullptr;
    }
    MenuModel* menus() const { return MenuModel::of(hub->fMainForm() ? hub->fMainForm() : main.data()); }

    // The status line in front of the user: the form's own where it stands
    // in a window of its own, else the main window's.
    QStatusBar* statusBar(QWidget* form) const {
        for (QWidget* window : {form->window(), static_cast<QWidget*>(main.data())})
            for (QStatusBar* bar : window->findChildren<QStatusBar*>(QStringLiteral("sbStatusBar")))
                if (bar->isVisible()) return bar;
        return nullptr;
    }
    QString statusLine(QWidget* form) const {
        QStatusBar* bar = statusBar(form);
        if (!bar) return {};
        return bar->property("SimpleText").isValid() ? bar->property("SimpleText").toString() : bar->currentMessage();
    }
    void clearStatusLine(QWidget* form) const {
        QStatusBar* bar = statusBar(form);
        if (!bar) return;
        if (bar->property("SimpleText").isValid())
            bar->setProperty("SimpleText", QString());
        else
            bar->clearMessage();
    }

    // The boxes shown since the last clear, each as "title: prompt".
    static QStringList boxesShown() {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.title + ": " + c.prompt;
        return out;
    }

    // Into the box by a click, its text selected, `text` typed by keys or
    // pasted by Ctrl+V, then Tab. Answers the first word the status line said
    // of the text before the box was left (leaving clears it).
    enum class Way { Typed, Pasted };
    QString enterAndLeave(QWidget* control, const QString& text, Way way) {
        QWidget* target = test::KeyboardSweep::keyTarget(control);
        if (QApplication::focusWidget() != target) QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QApplication::processEvents();
        QWidget* form = control->window();
        clearStatusLine(form);
        QString said;
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(target, Qt::Key_Delete);
        } else if (way == Way::Typed) {
            // Key by key: a key taken after a refused one clears the word.
            for (const QChar c : text) {
                QTest::keyClicks(target, QString(c));
                if (said.isEmpty()) said = statusLine(form);
            }
        } else {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            said = statusLine(form);
        }
        QTest::keyClick(target, Qt::Key_Tab);
        QApplication::processEvents();
        return said;
    }

    // File > Save: the transaction's records as saved.
    QStringList savedRecords() {
        test::scriptedUi().clear();
        menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(QFile::exists(file)) << boxesShown().join('\n').toStdString();
        return cp1252::decode(files::readAll(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QString record(const QString& form, const QString& box, const QString& index, const QString& value) {
        return QStringList{form, box, index, value}.join(QChar(0xA4)) + QChar(0xA4);
    }

    // File > Print on the form the caption chooses, the pages `ticks` name
    // ticked in its print window and printed: the words the PDF of what was
    // printed holds.
    QString printed(const QString& caption, const QStringList& ticks, const QString& pdfName) {
        if (!choose(caption)) return {};
        printers.output.documents.clear();
        commandwindows::setModalShower([ticks](QObject* window) {
            auto* w = qobject_cast<QWidget*>(window);
            w->show();
            for (const QString& tick : ticks) w->findChild<QCheckBox*>(tick)->setChecked(true);
            w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        if (printers.output.documents.empty()) return {};
        const QString pdf = test::testOutputDir() + u'/' + pdfName;
        test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents.back()));
        return test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    }
    QString printedContractFront(const QString& pdfName) {
        return printed(QStringLiteral("Sample Contract"), {QStringLiteral("chkSampleFront")}, pdfName);
    }

    QTemporaryDir deals;
    QString file;
    test::FakePrinters printers;
};

// The forms of the sample set a user fills in, by their Select Form
// caption.
struct ContractForm {
    const char* caption;
    const char* name;
};
const ContractForm kContractForms[] = {{"Built-In User Multi-Page Addendum", "frmFarBarAddendum"},
                                       {"Sample Contract", "frmSampleContract"},
                                       {"Sample Group A", "frmGroupA"},
                                       {"Sample Riders", "frmGroupC"},
                                       {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5"},
                                       {"Sample FAR Residential Riders", "frmFarResRider"},
                                       {"Sample Picture-Fill Form", "frmSamplePF"},
                                       {"Sample Note", "frmSampleNotePF"},
                                       {"Sample Seller's Disclosure", "frmSampleDisclosurePF"}};

// The amounts of the contract forms: a price, a deposit, a loan, a balance,
// a rent, a fee. None is ever below zero, and a sign or a point alone is no
// figure: the box shows, saves and prints 0 as it formats it, never the sign.
TEST_F(ContractBoxKinds, AContractAmountIsNeverBelowZeroAndASignAloneReadsAsZero) {
    struct Amount {
        const char* caption;
        const char* form;
        const char* box;
        const char* index;
        const char* alone;  // a point alone, or after a refused minus
    };
    const Amount amounts[] = {
        {"Sample Contract", "frmSampleContract", "txtPrice", "", "."},
        {"Sample Contract", "frmSampleContract", "txtLoanAmount", "", "."},
        {"Sample Contract", "frmSampleContract", "txtVarious", "1", "."},
        {"Sample Contract", "frmSampleContract", "txtVarious", "2", "."},
        {"Sample Contract", "frmSampleContract", "txtBalanceDue", "", "."},
        {"Sample Contract", "frmSampleContract", "txtAssessment", "", "."},
        {"Sample Riders", "frmGroupC", "txtCurrentMaint", "", "."},
        {"Sample Riders", "frmGroupC", "txtAppraisalRepairs", "", "-."},
        {"Sample Riders", "frmGroupC", "txtKickDeposit", "", "-."},
        {"Sample Riders", "frmGroupC", "txtPreRent", "", "-."},
        {"Sample Riders", "frmGroupC", "txtPostRent", "", "."},
        {"Sample Riders", "frmGroupC", "txtGrossRents", "", "."},
        {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "txtPrice", "", "-."},
        {"Sample FAR Residential Riders", "frmFarResRider", "txtVaFundingFee", "", "."},
        {"Sample Picture-Fill Form", "frmSamplePF", "txtPrice", "", "-."},
        {"Sample Picture-Fill Form", "frmSamplePF", "txtDepositDollars", "", "."},
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(std::string(a.form) + " " + a.box + a.index);
        QWidget* form = choose(QLatin1String(a.caption));
        ASSERT_TRUE(form && form->objectName() == QLatin1String(a.form));
        QWidget* control = vbctl::findControl(form, QLatin1String(a.box), QLatin1String(a.index));
        ASSERT_NE(control, nullptr);
        const auto kind = vbctl::declaredBoxKind(control);
        ASSERT_TRUE(kind.has_value());
        EXPECT_EQ(kind->kind, vbctl::BoxKind::Amount);

        enterAndLeave(control, QStringLiteral("250"), Way::Typed);
        ASSERT_EQ(vbctl::text(control), QStringLiteral("250.00"));
        // A minus, typed, pasted alone or in front of a figure, or pasted
        // in front of the amount the box holds: refused with the word.
        for (const auto& [text, way] : std::vector<std::pair<QString, Way>>{{QStringLiteral("-"), Way::Typed},
                                                                            {QStringLiteral("-5"), Way::Typed},
                                                                            {QStringLiteral("-5"), Way::Pasted},
                                                                            {QStringLiteral("-1000000000"), Way::Pasted},
                                                                            {QStringLiteral("-."), Way::Pasted}}) {
            SCOPED_TRACE(text.toStdString() + (way == Way::Typed ? " typed" : " pasted"));
            test::scriptedUi().clear();
            EXPECT_EQ(enterAndLeave(control, text, way), entry::amountOnlyMessage(QStringLiteral("-")));
            EXPECT_FALSE(vbctl::text(control).contains(QLatin1Char('-'))) << vbctl::text(control).toStdString();
            EXPECT_EQ(boxesShown(), QStringList());
        }
        // A sign or a point alone reads as 0.
        test::scriptedUi().clear();
        enterAndLeave(control, QLatin1String(a.alone), Way::Typed);
        EXPECT_EQ(vbctl::text(control), QStringLiteral(".00"));
        EXPECT_EQ(boxesShown(), QStringList());
    }

    const QStringList saved = savedRecords();
    for (const Amount& a : amounts) {
        const QString held = record(QLatin1String(a.form), QLatin1String(a.box), QLatin1String(a.index), QStringLiteral(".00"));
        EXPECT_TRUE(saved.contains(held)) << held.toStdString();
        for (const char* alone : {"-", ".", "-.", "-5"})
            EXPECT_FALSE(saved.contains(record(QLatin1String(a.form), QLatin1String(a.box), QLatin1String(a.index),
                                               QLatin1String(alone))))
                << alone;
    }
    // The deposit and the balance to close print as the boxes show them.
    const QString page = printedContractFront(QStringLiteral("contract-kinds-zero.pdf"));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.contains(QLatin1String("$-"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QLatin1String("$.."))) << page.toStdString();
    EXPECT_FALSE(page.contains(QLatin1String("$-."))) << page.toStdString();
    // So does the riders' repairs limit on its page.
    const QString riders =
        printed(QStringLiteral("Sample Riders"), {QStringLiteral("chkVaFha")}, QStringLiteral("riders-kinds-zero.pdf"));
    ASSERT_TRUE(riders.contains(QLatin1String("Repairs up to $:"))) << riders.toStdString();
    EXPECT_FALSE(riders.contains(QLatin1String("Repairs up to $: -"))) << riders.toStdString();
}

// A figure below zero an older version stored is shown as money, as every
// stored amount is; edited and left, the box says once that its number
// cannot be less than 0, puts the figure back and keeps the caret.
TEST_F(ContractBoxKinds, AnOlderFilesFigureBelowZeroIsRefusedOnceWhenEdited) {
    QWidget* contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_NE(contract, nullptr);
    enterAndLeave(vbctl::findControl(contract, QStringLiteral("txtPrice")), QStringLiteral("250"), Way::Typed);
    savedRecords();
    QByteArray older = files::readAll(file);
    ASSERT_TRUE(older.contains("\xa4txtPrice\xa4\xa4" "250.00\xa4"));
    older.replace("\xa4txtPrice\xa4\xa4" "250.00\xa4", "\xa4txtPrice\xa4\xa4" "-5\xa4");
    const QString olderFile = deals.filePath(QStringLiteral("Older.") + TransactionExtension);
    test::writeBytes(olderFile, older);
    test::scriptedUi().queueOpenFile({true, olderFile, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();

    contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_NE(contract, nullptr);
    QWidget* price = vbctl::findControl(contract, QStringLiteral("txtPrice"));
    EXPECT_EQ(vbctl::text(price), QStringLiteral("-5.00"));
    QWidget* target = test::KeyboardSweep::keyTarget(price);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QApplication::processEvents();
    test::scriptedUi().clear();
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClicks(target, QStringLiteral("0"));
    QTest::keyClick(target, Qt::Key_Tab);
    QApplication::processEvents();
    const QStringList boxes = boxesShown();
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QLatin1String("Your number cannot be less than 0"))) << boxes[0].toStdString();
    EXPECT_EQ(vbctl::text(price), QStringLiteral("-5.00"));
    EXPECT_EQ(QApplication::focusWidget(), target);
}

// Every editable box of every contract form has a declared kind, and takes
// what its kind takes: each input of the kind's table, typed and pasted,
// then Tab. A refused input is said (on the status line or in one box) and
// never kept as it came; a pasted one leaves the box as it was. A taken one
// is shown as the box formats it, a sign or point alone as the box's 0. A
// free-text box keeps exactly what was typed. A box of each kind then holds
// a value of its kind that the saved file keeps, and the page prints, as
// the box shows it.
TEST_F(ContractBoxKinds, EveryBoxOfTheContractFormsTakesWhatItsKindTakesByTypingAndByPaste) {
    // How a taken input shows once its box formats it; as typed when absent.
    const std::map<QString, QString> formatted = {{QStringLiteral("999999999.99"), QStringLiteral("999,999,999.99")},
                                                  {QStringLiteral("1234.5"), QStringLiteral("1,234.50")},
                                                  {QStringLiteral("-999999999.99"), QStringLiteral("-999,999,999.99")},
                                                  {QStringLiteral("-25.5"), QStringLiteral("-25.50")}};
    const QString freeText = QStringLiteral("5-B, #7.");
    std::set<vbctl::BoxKind> kindsMet;
    for (const ContractForm& f : kContractForms) {
        SCOPED_TRACE(f.caption);
        QWidget* form = choose(QLatin1String(f.caption));
        ASSERT_TRUE(form && form->objectName() == QLatin1String(f.name));
        for (QWidget* control : test::KeyboardSweep::editableBoxes(form)) {
            const QString name = control->objectName() + vbctl::indexText(control);
            SCOPED_TRACE(name.toStdString());
            const auto kind = vbctl::declaredBoxKind(control);
            ASSERT_TRUE(kind.has_value()) << "no kind declared";
            if (kind->kind == vbctl::BoxKind::Choice) continue;
            if (kind->kind == vbctl::BoxKind::Text) {
                test::scriptedUi().clear();
                enterAndLeave(control, freeText, Way::Typed);
                EXPECT_EQ(vbctl::text(control), freeText);
                EXPECT_EQ(boxesShown(), QStringList());
                kindsMet.insert(kind->kind);
                continue;
            }
            // What the box makes of 0, and what it holds emptied.
            enterAndLeave(control, QStringLiteral("0"), Way::Typed);
            const QString zero = vbctl::text(control);
            enterAndLeave(control, QString(), Way::Typed);
            const QString held = vbctl::text(control);
            for (const test::KindInput& in : test::inputsOfKind(*kind)) {
                for (Way way : {Way::Typed, Way::Pasted}) {
                    SCOPED_TRACE(in.text.toStdString() + (way == Way::Typed ? " typed: " : " pasted: ") +
                                 in.why.toStdString());
                    test::scriptedUi().clear();
                    const QString said = enterAndLeave(control, in.text, way);
                    const QString now = vbctl::text(control);
                    const QStringList boxes = boxesShown();
                    switch (in.verdict) {
                    case test::KindVerdict::Taken: {
                        const auto it = formatted.find(in.text);
                        EXPECT_EQ(now, it == formatted.end() ? in.text : it->second);
                        EXPECT_EQ(boxes, QStringList());
                        kindsMet.insert(kind->kind);
                        break;
                    }
                    case test::KindVerdict::ReadsAsZero:
                        EXPECT_EQ(now, zero);
                        EXPECT_EQ(boxes, QStringList());
                        break;
                    case test::KindVerdict::Refused:
                        EXPECT_TRUE(!said.isEmpty() || boxes.size() == 1) << boxes.join('\n').toStdString();
                        EXPECT_LE(boxes.size(), 1) << boxes.join('\n').toStdString();
                        EXPECT_NE(now, in.text);
                        if (way == Way::Pasted || !boxes.isEmpty()) EXPECT_EQ(now, held);
                        break;
                    }
                    // Back to the empty box for the next input.
                    if (vbctl::text(control) != held) enterAndLeave(control, QString(), Way::Typed);
                }
            }
        }
    }
    for (vbctl::BoxKind k : {vbctl::BoxKind::Text, vbctl::BoxKind::Amount, vbctl::BoxKind::Date, vbctl::BoxKind::Days,
                             vbctl::BoxKind::Rate})
        EXPECT_TRUE(kindsMet.count(k)) << vbctl::boxKindName(k).toStdString();

    // A box of each kind keeps a value of its kind: saved as shown, and the
    // contract's front page prints its own.
    struct Kept {
        const char* caption;
        const char* form;
        const char* box;
        const char* index;
        const char* typed;
        const char* shown;
    };
    const Kept kept[] = {{"Sample Contract", "frmSampleContract", "txtAddress", "", "4-B Bay Rd, #2.", "4-B Bay Rd, #2."},
                         {"Sample Contract", "frmSampleContract", "txtVarious", "1", "1234.5", "1,234.50"},
                         {"Sample Contract", "frmSampleContract", "txtCloseDate", "", "6/5/2027", "06/05/2027"},
                         {"Sample Riders", "frmGroupC", "txtAsIsDays", "", "030", "30"},
                         {"Sample Riders", "frmGroupC", "txtPmmRate", "", "7.25", "7.25"}};
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.box);
        QWidget* form = choose(QLatin1String(k.caption));
        ASSERT_NE(form, nullptr);
        QWidget* control = vbctl::findControl(form, QLatin1String(k.box), QLatin1String(k.index));
        ASSERT_NE(control, nullptr);
        enterAndLeave(control, QLatin1String(k.typed), Way::Typed);
        EXPECT_EQ(vbctl::text(control), QLatin1String(k.shown));
    }
    const QStringList saved = savedRecords();
    for (const Kept& k : kept) {
        const QString r = record(QLatin1String(k.form), QLatin1String(k.box), QLatin1String(k.index), QLatin1String(k.shown));
        EXPECT_TRUE(saved.contains(r)) << r.toStdString();
    }
    const QString page = printedContractFront(QStringLiteral("contract-kinds-kept.pdf"));
    for (const char* shown : {"4-B Bay Rd, #2.", "1,234.50", "06/05/2027"})
        EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << "\n" << page.left(1500).toStdString();
}

}  // namespace brindle::contractboxkinds
