// What the user types into the sample contract forms survives File > Save
// and File > Open in a program started afresh: the contracts edition's main
// window, Select Form, typing into the real fields, the File menu. The
// sample library and its default files come from a temporary program
// folder, the transactions from a folder of their own.
#include "ContractsProgram.h"

#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <cerrno>

namespace brindle {
namespace {

// One field and what the user leaves in it.
struct Entry {
    const char* field;
    int index;
    QString text;
    // What the box shows once left, where the form formats it (an amount);
    // empty: the text as typed.
    QString kept = {};
};

class EntriesKept : public contractstest::ContractsProgram {};

TEST_F(EntriesKept, WhatIsTypedIntoTheSampleContractComesBackAfterSaveAndOpen) {
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    QWidget* form = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));

    const Entry entries[] = {
        {"txtSeller", -1, QStringLiteral("J\u00F6rg \u00C4rmel \u20AC \u201Cquoted\u201D")},
        {"txtBuyer", -1, QStringLiteral("  Ann Buyer  ")},
        {"txtAddress", -1, QStringLiteral("12 \u00A4 Way \u00A5 \u0152uvre")},
        {"txtPrice", -1, QStringLiteral("0.00"), QStringLiteral(".00")},
        // An amount box refuses the comma as it is typed, and shows one
        // once left.
        {"txtVarious", 2, QStringLiteral("1250.00"), QStringLiteral("1,250.00")},
    };
    for (const Entry& e : entries) {
        typeInto(form, e.field, e.index, e.text);
        ASSERT_EQ(shown(form, e.field, e.index), e.text) << e.field;
    }
    form->findChild<QCheckBox*>(QStringLiteral("chkMandatory"))->click();
    test::scriptedUi().clear();
    test::scriptedUi().queueSaveFile({true, file, 1});
    fileCommand("mnuFileSaveAs");
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(hub->OpenFile(), file);
    EXPECT_FALSE(hub->FileChanged());

    // A later edit empties a box that held text, and is saved too.
    typeInto(form, "txtBuyer", -1, QString());
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(), QStringList());

    QWidget* reopened = reopen(file);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSampleContract"));
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.field);
        EXPECT_EQ(shown(reopened, e.field, e.index),
                  QLatin1String(e.field) == "txtBuyer" ? QString() : e.kept.isEmpty() ? e.text : e.kept);
    }
    EXPECT_EQ(shown(reopened, "chkMandatory", -1), "1");
    EXPECT_EQ(shown(reopened, "chkNoApproval", -1), "0");
}

// Each kind of field of the picture-fill sample, edited alone: the edit
// alone must make File > Save store the transaction.
// The main window is hidden while the picture-fill sample is up: its own File
// menu names an untitled transaction at Save, starts a new one and opens a
// saved one, each dialog starting in the user files folder.
TEST_F(EntriesKept, ThePictureFillSamplesOwnFileMenuNamesStartsAndOpensTransactions) {
    ResetKeptFolders();
    const QString userFiles = test::testHome() + QStringLiteral("/Documents/Corvane");
    QWidget* form = selectForm(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    ASSERT_EQ(hub->OpenFile(), hub->UntitledFileUC());
    MenuModel* menus = MenuModel::of(form);
    ASSERT_NE(menus, nullptr);
    for (const char* item : {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs"})
        EXPECT_NE(menus->entry(QString::fromLatin1(item)), nullptr) << item;
    emit menus->entry(QStringLiteral("mnuFile"))->menu()->aboutToShow();
    EXPECT_FALSE(menus->entry(QStringLiteral("mnuFileSave"))->Enabled());

    typeInto(form, "txtBuyer", -1, QStringLiteral("Uma Untitled"));
    const QString file = deals.filePath(QStringLiteral("Named.") + TransactionExtensionUC);
    test::scriptedUi().clear();
    test::scriptedUi().queueSaveFile({true, file, 1});
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(), QStringList());
    ASSERT_EQ(test::scriptedUi().calls().size(), 1);
    EXPECT_EQ(test::scriptedUi().calls()[0].kind, "saveFile");
    EXPECT_EQ(test::scriptedUi().calls()[0].fileRequest.initDir, userFiles);
    EXPECT_EQ(hub->OpenFile(), file);
    EXPECT_FALSE(hub->FileChanged());
    ASSERT_TRUE(test::readBytes(file).contains("Uma Untitled"));

    fileCommand("mnuFileNew");
    EXPECT_EQ(hub->OpenFile(), hub->UntitledFileUC());
    QWidget* fresh = selectForm(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_TRUE(fresh && fresh->objectName() == QLatin1String("frmSamplePF"));
    EXPECT_NE(shown(fresh, "txtBuyer", -1), "Uma Untitled");

    test::scriptedUi().clear();
    test::scriptedUi().queueOpenFile({true, file, 1});
    fileCommand("mnuFileOpen");
    EXPECT_EQ(boxesShown(), QStringList());
    ASSERT_FALSE(test::scriptedUi().calls().isEmpty());
    EXPECT_EQ(test::scriptedUi().calls()[0].fileRequest.initDir, userFiles);
    EXPECT_EQ(hub->OpenFile(), file);
    QWidget* reopened = hub->pubActiveForm();
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSamplePF"));
    EXPECT_EQ(shown(reopened, "txtBuyer", -1), "Uma Untitled");

    // Save As from the same menu starts in the open transaction's folder.
    test::scriptedUi().clear();
    test::scriptedUi().queueSaveFile({false, QString(), 1});
    fileCommand("mnuFileSaveAs");
    ASSERT_FALSE(test::scriptedUi().calls().isEmpty());
    EXPECT_EQ(test::scriptedUi().calls()[0].fileRequest.initDir, deals.path());
}

TEST_F(EntriesKept, EachKindOfFieldOfThePictureFillSampleIsSavedByItself) {
    const struct {
        const char* field;
        bool click;   // a check box clicked, else text typed
        QString text;
        QString stored;
    } cases[] = {
        {"txtBuyer", false, QStringLiteral("J\u00F6rg \u20AC \u201Cq\u201D \u00A4\u00A5\u0152"), {}},
        {"txtDepositHolder", false, QStringLiteral("Gulf Title \u00C4"), {}},
        {"txtWitness", false, QStringLiteral("Wanda Witness"), {}},
        {"chkCashSale", true, {}, QStringLiteral("1")},
        {"zchkFinancingNoBox", true, {}, QStringLiteral("1")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString file = deals.filePath(QStringLiteral("Pf%1.").arg(++n) + TransactionExtensionUC);
        QWidget* form = selectForm(QStringLiteral("Sample Picture-Fill Form"));
        ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
        // The transaction was opened from its file.
        hub->setOpenFile(file);
        QString lock = file;
        ASSERT_TRUE(hub->CreateLockFile(lock));
        QWidget* box = vbctl::findControl(form, QString::fromLatin1(c.field));
        ASSERT_NE(box, nullptr);
        if (c.click) {
            QAbstractButton* button = qobject_cast<QAbstractButton*>(box);
            if (!button) button = box->findChild<QAbstractButton*>();
            ASSERT_NE(button, nullptr);
            button->click();
        } else {
            typeInto(form, c.field, -1, c.text);
        }
        const QString expected = c.click ? c.stored : c.text;
        ASSERT_EQ(shown(form, c.field, -1), expected);
        test::scriptedUi().clear();
        fileCommand("mnuFileSave");
        EXPECT_EQ(boxesShown(), QStringList());
        ASSERT_TRUE(QFile::exists(file));
        // Saved, nothing is left unsaved: the program ends unasked.
        EXPECT_FALSE(hub->FileChanged());

        QWidget* reopened = reopen(file);
        ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSamplePF"));
        EXPECT_EQ(shown(reopened, c.field, -1), expected);
        endProgram();
        startProgram();
    }
}

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

// Text pasted from the clipboard into a box with Ctrl+V.
void pasteInto(QWidget* form, const char* field, const QString& text) {
    QWidget* box = vbctl::findControl(form, QString::fromLatin1(field));
    ASSERT_NE(box, nullptr) << field;
    if (QWidget* inner = box->findChild<QWidget*>(QStringLiteral("txtTextBox"))) box = inner;
    QApplication::setActiveWindow(form->window());
    box->setFocus();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Save As under one name, more edits, Save As under another: each file
// opens with what the screen showed when it was saved.
TEST_F(EntriesKept, SaveAsTwiceKeepsEachFileAsItWasSaved) {
    const QString first = deals.filePath(QStringLiteral("First.") + TransactionExtensionUC);
    const QString second = deals.filePath(QStringLiteral("Second.") + TransactionExtensionUC);
    QWidget* form = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));
    pasteInto(form, "txtLegal", QStringLiteral("Lot 7\tBlock B \u00A7 2"));
    typeInto(form, "txtSeller", -1, QStringLiteral(" Sam Seller "));
    const QString legal = shown(form, "txtLegal", -1);
    ASSERT_TRUE(legal.startsWith(QLatin1String("Lot 7")));
    test::scriptedUi().clear();
    test::scriptedUi().queueSaveFile({true, first, 1});
    fileCommand("mnuFileSaveAs");

    typeInto(form, "txtSeller", -1, QStringLiteral("Other Seller"));
    typeInto(form, "txtLegal", -1, QString());
    test::scriptedUi().queueSaveFile({true, second, 1});
    fileCommand("mnuFileSaveAs");
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(hub->OpenFile(), second);

    QWidget* reopened = reopen(first);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSampleContract"));
    EXPECT_EQ(shown(reopened, "txtSeller", -1), " Sam Seller ");
    EXPECT_EQ(shown(reopened, "txtLegal", -1), legal);
    reopened = reopen(second);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSampleContract"));
    EXPECT_EQ(shown(reopened, "txtSeller", -1), "Other Seller");
    EXPECT_EQ(shown(reopened, "txtLegal", -1), "");
}

// A multi-line box of the picture-fill sample keeps its line breaks, tabs
// and blanks. A character the file cannot hold, typed into a plain text box,
// is refused there with a word in the status line. One that reaches a box
// otherwise (written by code) is refused by the save with a box naming the
// field and the form as the user sees them, leaving the saved file as it was
// and the edits on screen, unsaved.
TEST_F(EntriesKept, MultiLineTextComesBackAndAForeignCharacterIsRefused) {
    const QString file = deals.filePath(QStringLiteral("Terms.") + TransactionExtensionUC);
    QWidget* form = selectForm(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    hub->setOpenFile(file);
    QString lock = file;
    ASSERT_TRUE(hub->CreateLockFile(lock));
    const QString terms = QStringLiteral("  First line\twith a tab\r\n\r\nThird \u00A4 line \u20AC  ");
    pasteInto(form, "txtTerms", terms);
    ASSERT_EQ(shown(form, "txtTerms", -1), terms);
    test::scriptedUi().clear();
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(), QStringList());
    const QByteArray saved = test::readBytes(file);

    typeInto(form, "txtDepositHolder", -1, QStringLiteral("Dvo\u0159\u00E1k"));
    EXPECT_EQ(shown(form, "txtDepositHolder", -1), QStringLiteral("Dvo\u00E1k"));
    EXPECT_EQ(statusLine(), QStringLiteral("The character \"\u0159\" cannot be saved in your file and was not entered."));

    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtDepositHolder")),
                        QStringLiteral("Dvo\u0159\u00E1k & Sons"));
    test::scriptedUi().clear();
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(),
              QStringList(QStringLiteral(
                  "File Not Saved: Your file was not saved. The field \"Deposit Holder\" of the form \"Sample "
                  "Picture-Fill Form\" holds \"\u0159\", a character your file cannot store:\r\n\r\n    Dvo\u0159\u00E1k "
                  "& Sons\r\n\r\nChange or remove that character in the field, then save again.")));
    EXPECT_EQ(test::readBytes(file), saved);
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_EQ(shown(form, "txtDepositHolder", -1), QStringLiteral("Dvo\u0159\u00E1k & Sons"));

    // The user takes the character out; the next save stores it all.
    typeInto(form, "txtDepositHolder", -1, QStringLiteral("Dvor\u00E1k"));
    test::scriptedUi().clear();
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(), QStringList());
    QWidget* reopened = reopen(file);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSamplePF"));
    EXPECT_EQ(shown(reopened, "txtTerms", -1), terms);
    EXPECT_EQ(shown(reopened, "txtDepositHolder", -1), QStringLiteral("Dvor\u00E1k"));
}

// The FAR/BAR riders sample: typed entries and a ticked box are saved, and
// opening the file again, with the riders on screen or not, leaves the
// transaction unchanged.
TEST_F(EntriesKept, TheRidersSampleKeepsItsEntriesAndOpeningChangesNothing) {
    const QString file = deals.filePath(QStringLiteral("Riders.") + TransactionExtensionUC);
    QWidget* form = selectForm(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmGroupC"));
    typeInto(form, "txtHoaName", -1, QStringLiteral("Palm \u00C4ssociation"));
    vbctl::findControl(form, QStringLiteral("chkReminder"), QStringLiteral("1"))->setFocus();
    qobject_cast<QAbstractButton*>(vbctl::findControl(form, QStringLiteral("chkReminder"), QStringLiteral("1")))->click();
    EXPECT_TRUE(hub->FileChanged());
    test::scriptedUi().clear();
    test::scriptedUi().queueSaveFile({true, file, 1});
    fileCommand("mnuFileSaveAs");
    EXPECT_EQ(boxesShown(), QStringList());

    QWidget* reopened = reopen(file);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmGroupC"));
    EXPECT_EQ(shown(reopened, "txtHoaName", -1), QStringLiteral("Palm \u00C4ssociation"));
    EXPECT_EQ(shown(reopened, "chkReminder", 1), "1");
    // The same file opened again over the riders on screen.
    test::scriptedUi().queueOpenFile({true, file, 1});
    fileCommand("mnuFileOpen");
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
}

// Tools > Transaction History lists the forms used where the user first saw
// them, though leaving a form moves its records to the end of the
// transaction: in this run, and in a program started afresh on the saved
// file, whose records stand in another order. File > New lists anew.
TEST_F(EntriesKept, TransactionHistoryRowsKeepTheirPlaceAfterSaveAndARestart) {
    const QString file = deals.filePath(QStringLiteral("History.") + TransactionExtensionUC);
    const auto historyRows = [this] {
        QStringList rows;
        commandwindows::setModalShower([&rows](QObject* window) {
            auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFormsUsed"));
            for (int i = 0; list && i < list->count(); ++i) rows << list->item(i)->text();
        });
        MenuEntry* item = itemCaptioned(QStringLiteral("Transaction History -- Select/Print Forms Used"));
        EXPECT_NE(item, nullptr);
        if (item) item->action()->trigger();
        commandwindows::setModalShower({});
        return rows;
    };
    // The position of a form's header record in the saved file.
    const auto headerAt = [&file](const char* form) {
        return test::readBytes(file).indexOf(QByteArray("\xA4") + form + "\xA4\r\n");
    };
    QWidget* contract = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    typeInto(contract, "txtSeller", -1, QStringLiteral("Sam Seller"));
    QWidget* riders = selectForm(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    typeInto(riders, "txtHoaName", -1, QStringLiteral("Palm Association"));
    contract = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    const QStringList first = historyRows();
    ASSERT_TRUE(first.contains(QStringLiteral("Sample Contract")) && first.contains(QStringLiteral("Sample Riders")))
        << first.join(", ").toStdString();
    ASSERT_LT(first.indexOf(QStringLiteral("Sample Contract")), first.indexOf(QStringLiteral("Sample Riders")));

    // The contract left again: its records go last, its row stays.
    typeInto(contract, "txtBuyer", -1, QStringLiteral("Ann Buyer"));
    riders = selectForm(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    EXPECT_EQ(historyRows(), first);
    test::scriptedUi().clear();
    test::scriptedUi().queueSaveFile({true, file, 1});
    fileCommand("mnuFileSaveAs");
    EXPECT_EQ(boxesShown(), QStringList());
    ASSERT_GE(headerAt("frmGroupC"), 0);
    ASSERT_GT(headerAt("frmSampleContract"), headerAt("frmGroupC"));

    ASSERT_NE(reopen(file), nullptr);
    EXPECT_EQ(historyRows(), first);
    EXPECT_FALSE(hub->FileChanged());

    // A new transaction has a history of its own.
    fileCommand("mnuFileNew");
    EXPECT_FALSE(historyRows().contains(QStringLiteral("Sample Riders")));
}

// Unsaved entries on the sample contract: File > New asks first (Cancel
// keeps them, Yes saves them); closing the main window asks too (Cancel
// keeps the program, No ends it leaving the file as last saved).
TEST_F(EntriesKept, NewAndClosingTheMainWindowAskBeforeUnsavedEntriesGo) {
    hub->setStartUpForm(QStringLiteral("frmSampleContract"));
    const QString file = deals.filePath(QStringLiteral("Ask.") + TransactionExtensionUC);
    QWidget* form = selectForm(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));
    typeInto(form, "txtSeller", -1, QStringLiteral("First Seller"));
    test::scriptedUi().queueSaveFile({true, file, 1});
    fileCommand("mnuFileSaveAs");
    typeInto(form, "txtSeller", -1, QStringLiteral("Second Seller"));

    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbCancel);
    fileCommand("mnuFileNew");
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "File Changed Warning");
    EXPECT_EQ(hub->pubActiveForm(), form);
    EXPECT_EQ(shown(form, "txtSeller", -1), "Second Seller");
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_TRUE(test::readBytes(file).contains("First Seller"));

    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbYes);
    fileCommand("mnuFileNew");
    EXPECT_EQ(boxesShown().size(), 1);
    EXPECT_TRUE(test::readBytes(file).contains("Second Seller"));
    EXPECT_EQ(hub->OpenFile(), hub->UntitledFileUC());
    QWidget* fresh = hub->pubActiveForm();
    ASSERT_TRUE(fresh && fresh->objectName() == QLatin1String("frmSampleContract"));
    EXPECT_EQ(shown(fresh, "txtSeller", -1), "");
    EXPECT_FALSE(hub->FileChanged());

    // Reopened, edited, and the main window closed.
    QWidget* reopened = reopen(file);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSampleContract"));
    typeInto(reopened, "txtSeller", -1, QStringLiteral("Third Seller"));
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbCancel);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(boxesShown().size(), 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(shown(reopened, "txtSeller", -1), "Third Seller");
    EXPECT_TRUE(hub->FileChanged());

    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbNo);
    main->close();
    EXPECT_EQ(boxesShown().size(), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(test::readBytes(file).contains("Second Seller"));
    EXPECT_FALSE(test::readBytes(file).contains("Third Seller"));
    setEndProgramHandler([] {});
}

// The built-in addendum: its rich-text terms (kept through their plain
// mirror) with blank lines, tabs and blanks at the edges, and its names,
// come back from the file. A line of the terms that ends in the record
// separator cannot be stored: the save says so, naming the box and the form
// as the user sees them, and keeps the entries unsaved. Characters the file
// cannot hold are refused where they are typed or pasted.
TEST_F(EntriesKept, TheBuiltInAddendumKeepsItsTermsAndRefusesWhatTheFileCannotHold) {
    for (const char* file : {"frmFarBarAddendum.unt", "FarBarAddendum.bgr"})
        ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/system/") + QLatin1String(file),
                                hub->ProgDir() + u'/' + QLatin1String(file)))
            << file;
    const QString file = deals.filePath(QStringLiteral("Addendum.") + TransactionExtensionUC);
    hub->ClickMenuSelectFarBarAddendum(nullptr);
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmFarBarAddendum"));
    hub->setOpenFile(file);
    QString lock = file;
    ASSERT_TRUE(hub->CreateLockFile(lock));
    typeInto(form, "txtCOMBuyer1", -1, QStringLiteral("  Zo\u00EB \u201CZ\u201D Buyer "));
    const QString terms = QStringLiteral("First \u20AC term\r\n\r\n  Second \u00A5 term  ");
    QWidget* termsBox = vbctl::findControl(form, QStringLiteral("rtfAdditionalTerms"));
    typeInto(form, "rtfAdditionalTerms", -1, terms);
    EXPECT_EQ(boxesShown(), QStringList());
    const QString typedTerms = vbctl::text(termsBox);
    ASSERT_EQ(typedTerms, terms);
    typeInto(form, "txtCOMBuyer2", -1, QStringLiteral("Al"));   // the terms box is left
    test::scriptedUi().clear();
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(), QStringList());
    const QByteArray saved = test::readBytes(file);

    // A line ending in the separator, then more lines.
    typeInto(form, "rtfAdditionalTerms", -1, QStringLiteral(" 5 \u00A4\r\nmore"));
    typeInto(form, "txtCOMBuyer2", -1, QStringLiteral("Bo"));
    test::scriptedUi().clear();
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(),
              QStringList(QStringLiteral(
                  "File Not Saved: Your file was not saved. The field \"Additional Terms\" of the form \"Addendum to "
                  "Contract [Built-In Multi-Page]\" holds \"\u00A4\" at the end of a line, where your file cannot "
                  "store it:\r\n\r\n     5 \u00A4 more\r\n\r\nChange or remove that character in the field, then save "
                  "again.")));
    EXPECT_EQ(test::readBytes(file), saved);
    EXPECT_TRUE(hub->FileChanged());

    // Typed or pasted, what the file cannot hold is refused in every box of
    // the addendum (the property line, the terms, the names), with a word in
    // the status line; the rest goes in, and the file takes it all.
    const struct {
        const char* field;
        QString before;   // typed first
        bool paste;
        QString given;
        QString kept;
        QString status;
    } refusals[] = {
        {"txtCOMPropertyAddress", {}, false, QStringLiteral("12 \u0141\u00F3d\u017A"), QStringLiteral("12 \u00F3d"),
         QStringLiteral("The character \"\u017A\" cannot be saved in your file and was not entered.")},
        {"rtfAdditionalTerms", QStringLiteral("Terms"), true, QStringLiteral(" \u0141ukasiewicz caf\u00E9"),
         QStringLiteral("Terms ukasiewicz caf\u00E9"),
         QStringLiteral("Characters such as \"\u0141\" cannot be saved in your file and were left out of what was "
                        "pasted.")},
        {"txtCOMSellerName", QStringLiteral("Anna Nowak "), true, QStringLiteral("\U0001F600"),
         QStringLiteral("Anna Nowak "),
         QStringLiteral("Characters such as \"\U0001F600\" cannot be saved in your file and were left out of what "
                        "was pasted.")},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.field);
        if (r.paste) {
            typeInto(form, r.field, -1, r.before);
            pasteInto(form, r.field, r.given);
        } else {
            typeInto(form, r.field, -1, r.given);
        }
        EXPECT_EQ(shown(form, r.field, -1), r.kept);
        EXPECT_EQ(statusLine(), r.status);
    }
    typeInto(form, "txtCOMBuyer2", -1, QStringLiteral("Bo"));   // the terms box is left
    test::scriptedUi().clear();
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
    const QByteArray stored = test::readBytes(file);
    EXPECT_TRUE(stored.contains("12 \xF3" "d\xA4")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("Terms ukasiewicz caf\xE9")) << stored.toStdString();
    EXPECT_FALSE(stored.contains('?'));

    hub->setFileChanged(false);
    QWidget* reopened = reopen(file);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmFarBarAddendum"));
    EXPECT_EQ(shown(reopened, "txtCOMBuyer1", -1), QStringLiteral("  Zo\u00EB \u201CZ\u201D Buyer "));
    EXPECT_EQ(shown(reopened, "txtCOMBuyer2", -1), "Bo");
    EXPECT_EQ(shown(reopened, "txtCOMPropertyAddress", -1), QStringLiteral("12 \u00F3d"));
    EXPECT_EQ(vbctl::text(vbctl::findControl(reopened, QStringLiteral("rtfAdditionalTerms"))),
              QStringLiteral("Terms ukasiewicz caf\u00E9"));
    delete reopened;
}

// File > Open from the main window alone (no form shown yet, as the start
// leaves it when no contract form is installed to start on): the file opens
// on the form it names, with no error.
TEST_F(EntriesKept, OpeningAFileFromTheMainWindowAloneShowsItsForm) {
    const QString file = deals.filePath(QStringLiteral("Alone.") + TransactionExtensionUC);
    ASSERT_NE(sampleContractSavedAs(file, QStringLiteral("Alone Seller")), nullptr);
    ASSERT_EQ(hub->OpenFile(), file);

    endProgram();
    startProgram();
    ASSERT_EQ(hub->pubActiveForm(), nullptr);
    QWidget* opened = openWithMenu(file);
    EXPECT_EQ(hub->OpenFile(), file);
    ASSERT_TRUE(opened && opened->objectName() == QLatin1String("frmSampleContract"));
    EXPECT_EQ(shown(opened, "txtSeller", -1), "Alone Seller");
    // The window with the menus names the file.
    ASSERT_NE(hub->fMainForm(), nullptr);
    EXPECT_TRUE(hub->fMainForm()->windowTitle().endsWith(QStringLiteral(" - (") + file + u')'))
        << hub->fMainForm()->windowTitle().toStdString();
}

// A save on a full disk, from the sample contract's File menu: the failure
// is shown, the file stays as last saved, the entries stay on screen and
// unsaved, and the next save stores them.
TEST_F(EntriesKept, ASaveOnAFullDiskKeepsTheFileAndTheEntriesUnsaved) {
    const QString file = deals.filePath(QStringLiteral("Full.") + TransactionExtensionUC);
    QWidget* form = sampleContractSavedAs(file, QStringLiteral("Saved Seller"));
    ASSERT_NE(form, nullptr);
    const QByteArray saved = test::readBytes(file);
    ASSERT_TRUE(saved.contains("Saved Seller"));

    typeInto(form, "txtSeller", -1, QStringLiteral("Newer Seller"));
    test::scriptedUi().clear();
    {
        test::WriteFault full(files::testing::WriteStep::Write, ENOSPC);
        fileCommand("mnuFileSave");
    }
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "File Not Saved");
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.contains(QLatin1String("there is no space left on the drive")));
    EXPECT_FALSE(test::scriptedUi().boxes()[0].prompt.contains(QLatin1String("system error")));
    EXPECT_EQ(test::readBytes(file), saved);
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_EQ(shown(form, "txtSeller", -1), "Newer Seller");

    test::scriptedUi().clear();
    fileCommand("mnuFileSave");
    EXPECT_EQ(boxesShown(), QStringList());
    QWidget* reopened = reopen(file);
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSampleContract"));
    EXPECT_EQ(shown(reopened, "txtSeller", -1), "Newer Seller");
}

}  // namespace
}  // namespace brindle
