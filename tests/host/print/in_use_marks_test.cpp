// The hub's in-use marks on a print screen: which stored records of a data
// form count, which tab index each hands the screen, the active form stored
// first, any other form unloaded afterwards, and a failure's box.
#include "PrintFixture.h"

#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "platform/core/VbError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace brindle {
namespace {

// The print screen: records every tab index it is handed; one index may
// be set to fail.
class MarkingScreenDouble : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void Underliner(int tab) {
        if (tab == failOn) raiseVb(vberr::InvalidProcedureCall);
        marks << tab;
    }
    QList<int> marks;
    int failOn = -1;
};

// A data form whose controls stand in design order, so each one's tab
// index is its place: chkFirst 0, txtAmount 1, chkRider(1) 2, chkRider(2)
// 3, chktxtBoth 4, optKind 5. It notes whether its unloading came with
// CameFromSelectForm set.
class MarkedFormDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged MEMBER formchanged)
    Q_PROPERTY(QObject* PrinterForm MEMBER printerForm)
public:
    MarkedFormDouble(FormSubs& hub, QObject* screen) : hub(hub), printerForm(screen) {
        setObjectName("frmFarResRider");
        first = addBox<QCheckBox>("chkFirst");
        amount = addBox<QLineEdit>("txtAmount");
        addBox<QCheckBox>("chkRider")->setProperty("Index", 1);
        addBox<QCheckBox>("chkRider")->setProperty("Index", 2);
        addBox<QCheckBox>("chktxtBoth");
        addBox<QCheckBox>("optKind");
    }
    template <class Box>
    Box* addBox(const char* name) {
        auto* box = new Box(this);
        box->setObjectName(name);
        return box;
    }
    void closeEvent(QCloseEvent* e) override {
        closedFromSelect = hub.CameFromSelectForm();
        closed = true;
        e->accept();
    }
    FormSubs& hub;
    QObject* printerForm;
    bool formchanged = false;
    bool closed = false;
    bool closedFromSelect = false;
    QCheckBox* first;
    QLineEdit* amount;
};

class InUseMarks : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        form = new MarkedFormDouble(hub, &screen);
    }
    void TearDown() override {
        delete form.data();
        PrintMembersTest::TearDown();
    }
    void add(const QString& name, const QString& value, const QString& index = {},
             const QString& type = QStringLiteral("frmFarResRider")) {
        auto item = std::make_shared<DataItem>();
        item->DataType = type;
        item->DataName = name;
        item->DataIndex = index;
        item->DataValue = value;
        hub.DataCol()->Add(item, EntryKey(*item));
    }
    void mark() {
        QWidget* handed = form;
        hub.ShowUseTabIndex("frmFarResRider", handed);
        handedBack = handed;
    }
    MarkingScreenDouble screen;
    QPointer<MarkedFormDouble> form;
    QWidget* handedBack = nullptr;
};

TEST_F(InUseMarks, OnlyFilledRecordsOfTheFormMarkTheirTabIndexInCollectionOrder) {
    struct Row {
        const char* name;
        const char* index;
        const char* value;
        const char* type;
    };
    const Row rows[] = {
        {"chkRider", "2", "1", "frmFarResRider"},       // tab 3
        {"chkSpaced", "", " 1", "frmFarResRider"},      // not exactly "1"
        {"chkRider", "1", "-1", "frmFarResRider"},
        {"txtZeros", "", "  .00", "frmFarResRider"},
        {"txtEmpty", "", "", "frmFarResRider"},
        {"txtAmount", "", "0", "frmFarResRider"},        // tab 1
        {"chktxtBoth", "", " 1", "frmFarResRider"},      // a check box: no mark
        {"TXTupper", "", "5", "frmFarResRider"},         // names are searched case-sensitively
        {"optKind", "", "True", "frmFarResRider"},
        {"cmbKind", "", "x", "frmFarResRider"},
        {"chkOther", "", "1", "FRMFARRESRIDER"},         // another form's name in another case
        {"chkFirst", "", "1", "frmFarResRider"},         // tab 0
    };
    // A record wrongly counted would name a control the form lacks: a box.
    for (const Row& r : rows) add(r.name, r.value, r.index, r.type);

    mark();
    EXPECT_EQ(screen.marks, (QList<int>{3, 1, 0}));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('\n').toStdString();
}

TEST_F(InUseMarks, AFormThatIsNotActiveIsUnloadedAfterwardsEvenWithNothingMarked) {
    mark();
    EXPECT_TRUE(screen.marks.isEmpty());
    EXPECT_EQ(handedBack, nullptr);
    EXPECT_TRUE(form->closed);
    EXPECT_TRUE(form->closedFromSelect);
    EXPECT_FALSE(hub.CameFromSelectForm());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(InUseMarks, TheActiveFormMarksFromItsEntriesWhenChangedAndStaysLoaded) {
    hub.setPubActiveForm(form);
    add("chkFirst", "0");
    form->first->setChecked(true);   // typed, not yet stored

    // Unchanged: what is stored counts, the box as shown does not.
    mark();
    EXPECT_TRUE(screen.marks.isEmpty());
    EXPECT_EQ(handedBack, form.data());
    EXPECT_FALSE(form->closed);

    // Changed: the entries are stored first, then marked.
    form->formchanged = true;
    form->amount->setText("12.50");
    mark();
    EXPECT_EQ(screen.marks, (QList<int>{0, 1}));
    EXPECT_EQ(handedBack, form.data());
    EXPECT_FALSE(form->closed);
    hub.setPubActiveForm(nullptr);
}

TEST_F(InUseMarks, AFailureShowsItsBoxKeepsTheMarksMadeAndTheForm) {
    add("chkFirst", "1");
    add("txtAmount", "3");
    add("txtMissing", "4");   // no such control on the form
    add("chkRider", "1", "2");
    screen.failOn = -1;
    mark();
    EXPECT_EQ(screen.marks, (QList<int>{0, 1}));
    EXPECT_EQ(prompts(), QStringList{"An error occurred while preparing your print screen ."});
    EXPECT_EQ(titles(), QStringList{"Error"});
    EXPECT_EQ(test::scriptedUi().boxes().at(0).style & 0x70, vbExclamation);
    EXPECT_EQ(handedBack, form.data());
    EXPECT_FALSE(form->closed);
    EXPECT_FALSE(hub.CameFromSelectForm());
}

TEST_F(InUseMarks, AScreenThatRefusesAMarkStopsTheMarking) {
    add("chkFirst", "1");
    add("txtAmount", "3");
    screen.failOn = 0;
    mark();
    EXPECT_TRUE(screen.marks.isEmpty());
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_FALSE(form->closed);
}

TEST_F(InUseMarks, FormLibrariesReachItThroughTheContract) {
    add("chkFirst", "1");
    HostContract& contract = hub;
    QWidget* handed = form;
    contract.ShowUseTabIndex("frmFarResRider", handed);
    EXPECT_EQ(screen.marks, QList<int>{0});
    EXPECT_EQ(handed, nullptr);
}

}  // namespace
}  // namespace brindle

#include "in_use_marks_test.moc"
