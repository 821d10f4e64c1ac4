// The transaction history: which records it lists, the notice for a
// transaction without forms, and what its buttons do to the transaction
// and to a print window it was opened from.
#include "PrintFixture.h"

#include "host/commands/CommandWindows.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/hub/Edition.h"
#include "host/print/dlgHistory.h"

#include <QListWidget>
#include <QPointer>

namespace brindle {
namespace {

using test::scriptedUi;

class TransactionHistory : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        SettlementEdition = false;
        Publics::EditionExtensions();
        active.setObjectName(QStringLiteral("frmContractA"));
        hub.setPubActiveForm(&active);
        commandwindows::setModalShower([this](QObject* w) { shown << w->objectName(); });
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        hub.setPubActiveForm(nullptr);
        SettlementEdition = true;
        Publics::EditionExtensions();
    }
    void record(const QString& type, const QString& title, const QString& value) {
        auto item = std::make_shared<DataItem>();
        item->DataType = type;
        item->DataName = title;
        item->DataValue = value;
        hub.DataCol()->Add(item, EntryKey(*item) + QString::number(hub.DataCol()->Count()));
    }
    std::unique_ptr<dlgHistory> open() {
        commandwindows::NamedWindow made = commandwindows::findWindow(QStringLiteral("dlgHistory"));
        auto* dialog = qobject_cast<dlgHistory*>(made.get());
        EXPECT_NE(dialog, nullptr);
        made.release();
        return std::unique_ptr<dlgHistory>(dialog);
    }
    static QStringList rows(const dlgHistory& d) {
        QStringList out;
        auto* list = d.findChild<QListWidget*>(QStringLiteral("lstFormsUsed"));
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QStringList formValues() const {
        QStringList out;
        for (const Collection::Entry& e : *hub.DataCol())
            if (const auto* item = e.item.peek<DataItem>(); item && item->DataType == QLatin1String("formname"))
                out << item->DataValue;
        return out;
    }

    QWidget active;
    QStringList shown;
};

TEST_F(TransactionHistory, ListsTheUsersFormsInTheirOrder) {
    record("formname", "Contract A", "frmContractA");
    record("FORMNAME", "Shouted", "frmShouted");
    record("formname", "Its Print Window", "frmContractAPrint");
    record("formname", "Names", "dlgNames");
    record("formname", "Keys", "frmKeys");
    record("formname", "Kept", "frmkept");
    record("frmContractA", "txtBuyer", "Carol");
    record("formname", "Rider B", "frmRiderB");
    std::unique_ptr<dlgHistory> dialog = open();
    EXPECT_EQ(rows(*dialog), (QStringList{"Contract A", "Kept", "Rider B"}));
    EXPECT_EQ(dialog->ListCount(), 3);
    EXPECT_EQ(dialog->windowTitle(), "Transaction History");
    EXPECT_EQ(dialog->findChild<QListWidget*>(QStringLiteral("lstFormsUsed"))->currentRow(), 0);
}

// A store moves a form's records to the end of the transaction (leaving a
// form, printing): the rows stay where the user saw them, and a form used
// since comes last. Another file lists in its own order.
TEST_F(TransactionHistory, RowsKeepTheirPlaceFromOneOpeningToTheNext) {
    hub.setOpenFile(QStringLiteral("/deals/Harbor.qntr"));
    active.setProperty("Tag", QStringLiteral("Contract A"));
    record("formname", "Contract A", "frmContractA");
    record("formname", "Rider B", "frmRiderB");
    record("formname", "Picture C", "frmPictureCPF");
    EXPECT_EQ(rows(*open()), (QStringList{"Contract A", "Rider B", "Picture C"}));
    // The user leaves the contract: a store writes its header anew, last.
    for (qsizetype i = 1; i <= hub.DataCol()->Count(); ++i) {
        const auto item = hub.DataCol()->At(int(i)).as<DataItem>();
        if (!item || item->DataValue != QLatin1String("frmContractA")) continue;
        hub.DataCol()->RemoveAt(int(i));
        break;
    }
    record("formname", "Contract A", "frmContractA");
    ASSERT_EQ(formValues(), (QStringList{"frmRiderB", "frmPictureCPF", "frmContractA"}));
    EXPECT_EQ(rows(*open()), (QStringList{"Contract A", "Rider B", "Picture C"}));
    record("formname", "Note D", "frmNoteDPF");
    EXPECT_EQ(rows(*open()), (QStringList{"Contract A", "Rider B", "Picture C", "Note D"}));
    // The same rows through Tools > Transaction History.
    QStringList shownRows;
    commandwindows::setModalShower([&](QObject* w) { shownRows = rows(*qobject_cast<dlgHistory*>(w)); });
    qint16 item = 0;
    hub.ClickMenuToolsSubMenu(item, &active);
    EXPECT_EQ(shownRows, (QStringList{"Contract A", "Rider B", "Picture C", "Note D"}));
    // The same transaction under another name (Save As) keeps its rows.
    hub.setOpenFile(QStringLiteral("/deals/Dune.qntr"));
    EXPECT_EQ(rows(*open()), (QStringList{"Contract A", "Rider B", "Picture C", "Note D"}));
    // Another transaction lists its forms in its own order.
    hub.DataCol()->Clear();
    record("formname", "Picture C", "frmPictureCPF");
    record("formname", "Contract A", "frmContractA");
    EXPECT_EQ(rows(*open()), (QStringList{"Picture C", "Contract A"}));
}

TEST_F(TransactionHistory, ToolsTellsWhenNoFormOfTheUsersWasUsed) {
    record("formname", "Its Print Window", "frmContractAPrint");
    record("FormName", "Contract A", "frmContractA");
    qint16 item = 0;
    hub.ClickMenuToolsSubMenu(item, &active);
    ASSERT_EQ(titles(), QStringList{"Notice"});
    EXPECT_EQ(prompts()[0],
              "There is no transaction history for this file because you have not used any forms in this file.");
    EXPECT_TRUE(shown.isEmpty());

    scriptedUi().clear();
    record("formname", "Contract A", "frmContractA");
    hub.ClickMenuToolsSubMenu(item, &active);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(shown, QStringList{"dlgHistory"});
}

TEST_F(TransactionHistory, RemoveDropsTheFirstRecordOfUseOnlyAndTheTransactionHasChanged) {
    record("formname", "Contract A", "frmContractA");
    record("frmContractA", "txtBuyer", "Carol");
    record("formname", "Rider B", "frmRiderB");
    record("formname", "Contract A again", "frmContractA");
    hub.setFileChanged(false);
    std::unique_ptr<dlgHistory> dialog = open();
    dialog->cmdSelectForm_Click(2);
    EXPECT_EQ(formValues(), (QStringList{"frmRiderB", "frmContractA"}));
    // The field record stays (the transaction's own "filedata" aside).
    int records = 0;
    for (const Collection::Entry& e : *hub.DataCol())
        if (const auto* item = e.item.peek<DataItem>(); item && item->DataType != QLatin1String("filedata")) ++records;
    EXPECT_EQ(records, 3);
    EXPECT_TRUE(hub.FileChanged());
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(TransactionHistory, EditOnTheActiveFormClosesAPrintWindowItCameFromAndChangesNothingElse) {
    record("formname", "Contract A", "frmContractA");
    auto* printWindow = new QWidget;
    printWindow->setObjectName(QStringLiteral("frmContractAPrint"));
    QPointer<QWidget> watch(printWindow);
    std::unique_ptr<dlgHistory> dialog = open();
    dialog->setCurrentForm(printWindow);
    dialog->cmdSelectForm_Click(0);
    EXPECT_EQ(dialog->CurrentForm(), nullptr);
    EXPECT_EQ(hub.pubActiveForm(), &active);
    EXPECT_TRUE(prompts().isEmpty());
    // Closed at once, deleted once control is back in the event loop.
    ASSERT_FALSE(watch.isNull());
    EXPECT_TRUE(watch->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

// A row without its record, or a form the program cannot find, is told in
// one box and the dialog stays open for another choice; nothing is opened
// and no other form takes its place.
TEST_F(TransactionHistory, ARowWithoutItsRecordOrAFormThatCannotBeHadIsToldOnceAndTheDialogStays) {
    record("formname", "Contract A", "frmContractA");
    std::unique_ptr<dlgHistory> dialog = open();
    hub.DataCol()->RemoveAt(1);
    dialog->cmdSelectForm_Click(1);
    ASSERT_EQ(titles(), QStringList{"Error"});
    EXPECT_EQ(prompts()[0], "The program was unable to locate the form you chose");
    EXPECT_EQ(scriptedUi().boxes()[0].style, vbExclamation);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // Edit or Go To Print Screen on a form that is not installed.
    for (qint16 button : {0, 1}) {
        SCOPED_TRACE(button);
        scriptedUi().clear();
        hub.DataCol()->Clear();
        record("formname", "Ghost", "frmGhost");
        std::unique_ptr<dlgHistory> again = open();
        again->cmdSelectForm_Click(button);
        ASSERT_EQ(titles(), QStringList{"Error"}) << prompts().join('\n').toStdString();
        EXPECT_EQ(prompts()[0], "The program was unable to locate the form you chose");
        EXPECT_EQ(scriptedUi().boxes()[0].style, vbExclamation);
        EXPECT_EQ(again->result(), QDialog::Rejected);
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(hub.pubActiveForm(), &active);
    }
}

}  // namespace
}  // namespace brindle
