// Statement values by field name: from the box of the form on screen, else
// from the transaction data; writes through the host; the validation of the
// active box before a command; the payee of a field.
#include "StatementTestSupport.h"

#include "controls/ztTextControl.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/screens/StatementForms.h"

#include <QLineEdit>
#include <QWidget>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

// Keeps one real statement form on screen, so each test can set a field of that form beside a
// field of another form. The first kind is looked for in a box, the second under a stored key made
// of form name, control name and index.
class FieldAccess : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // The registry hangs on Module1, so each test gets a fresh collection before the forms
        // register their fields in it.
        Module1().FieldRegistry = std::make_shared<Collection>();
        RegisterNewStatementForms(*Module1().FieldRegistry);
        // frmHud1B is on screen.
        page = newStatementForm(StatementFormId::Hud1B);
        // The host learns of the page in two ways, as a member of its forms under this name and as
        // the active form.
        hub->AddToMyForms(QStringLiteral("frmHud1B"), QStringLiteral("Hud-1"), page, true, QString());
        hub->setPubActiveForm(page);
        // Cleared last, so the counts of message boxes in the tests start at zero whatever the
        // set-up did.
        scriptedUi().clear();
    }
    void TearDown() override {
        // The host has to let go of the page before it is deleted, or it would hold a dangling
        // pointer. The base fixture is torn down last because hub is still used here.
        hub->setPubActiveForm(nullptr);
        delete page;
        StatementTest::TearDown();
    }
    // Finds a box by control name and index. Both are text, as in the registry: ztTextRight with
    // index 24 is the box of field L201.
    QWidget* box(const QString& name, const QString& index) { return vbctl::findControl(page, name, index); }

    // Owned by the fixture: made in SetUp and deleted in TearDown, with no parent widget to do it.
    QWidget* page = nullptr;
};

TEST_F(FieldAccess, TheFormOnScreenIsReadFromItsBoxes) {
    vbctl::setText(box("ztTextRight", "24"), QStringLiteral("1,000.00"));
    // The stored amount differs from the box on purpose, so an answer of 5.00 would show that the
    // wrong source was read.
    store("frmHud1B", "ztTextRight", "24", "5.00");
    EXPECT_EQ(FieldValue(QStringLiteral("L201")), "1,000.00");
    // A box's text is returned as it stands, "0.00" and ".00" included.
    vbctl::setText(box("ztTextRight", "25"), QStringLiteral("0.00"));
    // The lower-case l202 finds field L202, so field names are matched without regard to case.
    EXPECT_EQ(FieldValue(QStringLiteral("l202")), "0.00");
    vbctl::setText(box("ztTextRight", "31"), QStringLiteral(".00"));
    EXPECT_EQ(FieldValue(QStringLiteral("L205")), ".00");
    // A read from the box does not go through the host, unlike the reads from the transaction data
    // in the next test.
    EXPECT_TRUE(hub->calls.isEmpty());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FieldAccess, OtherFormsAreReadFromTheTransactionData) {
    store("frmHud1P2", "ztLD", "13", "Appraisal Fee");
    store("frmHud1P2", "ztTextBX", "803", ".00");
    EXPECT_EQ(FieldValue(QStringLiteral("LD803")), "Appraisal Fee");
    // A stored .00 comes back as empty text, while the same text in a box on screen is returned
    // unchanged.
    EXPECT_EQ(FieldValue(QStringLiteral("B803")), "");
    // Each read asks the host once, with control name and index run together and the form name
    // after them.
    EXPECT_EQ(hub->calls, QStringList({"MyValueAfterPreProcess ztLD13 frmHud1P2", "MyValueAfterPreProcess ztTextBX803 frmHud1P2"}));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FieldAccess, AMissingFieldOrValueIsReportedOnceAndAnEmptyNameIsSilent) {
    EXPECT_EQ(FieldValue(QString()), "");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // L120 is not in the registry, so the lookup itself raises error 5. The caller still gets
    // empty text, and the message carries the error.
    EXPECT_EQ(FieldValue(QStringLiteral("L120")), "");
    EXPECT_EQ(FieldValue(QStringLiteral("S803")), "");  // registered, nothing stored
    const QList<UiCall> boxes = scriptedUi().boxes();
    // One message for each failed name and none for the empty one. ASSERT stops the test here,
    // before the list is indexed.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, "ztControlValue Error");
    // The mask keeps only bits 16 and 32 of the style, so the icon is compared without the
    // buttons.
    EXPECT_EQ(boxes[0].style & 0x30, vbCritical);
    EXPECT_EQ(boxes[0].prompt, "L120 not found. Error 5: Invalid procedure call or argument");
    EXPECT_EQ(boxes[1].prompt, "S803 not found");
}

TEST_F(FieldAccess, WritingAFieldOfTheFormOnScreenShowsItAndMarksNothing) {
    // Starts false, so a true afterwards can only come from the call.
    bool written = false;
    SetFieldValue(QStringLiteral("L202"), QStringLiteral("250,000.00"), written);
    EXPECT_TRUE(written);
    EXPECT_EQ(vbctl::valueText(box("ztTextRight", "25")), "250,000.00");
    // The write reaches the stored data as well as the box, under form name, control name and
    // index joined without a divider.
    EXPECT_EQ(stored(QStringLiteral("frmHud1BztTextRight25")), "250,000.00");
    EXPECT_EQ(hub->calls, QStringList({"ChangeColEntry frmHud1B||ztTextRight|25|250,000.00|force"}));
    // The box's text has changed, yet neither the file nor the form counts as edited: a write by
    // the program is not a user's change.
    EXPECT_FALSE(hub->FileChanged());
    EXPECT_FALSE(getRequired(page, u"Formchanged").toBool());
    // The switch has to be down again after the write. Left up, it would keep the user's later
    // typing from marking the file.
    EXPECT_FALSE(getRequired(objectOf(getRequired(page, u"ztControls")), u"NoChangeEvent").toBool());

    // Another form's field goes to the transaction data only.
    SetFieldValue(QStringLiteral("B803"), QStringLiteral("75.00"), written);
    EXPECT_EQ(stored(QStringLiteral("frmHud1P2ztTextBX803")), "75.00");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // A name the registry lacks fails to the caller, and nothing is written.
    written = false;
    // Unlike FieldValue, which reports an unknown name and returns empty text, the write lets the
    // error out, so callers must expect VbError.
    EXPECT_THROW(SetFieldValue(QStringLiteral("L120"), QStringLiteral("1"), written), VbError);
    EXPECT_FALSE(written);
}

TEST_F(FieldAccess, FieldControlGivesTheBoxOnlyOnTheFormOnScreen) {
    // An out parameter: FieldControl fills in the form on screen beside the box it returns.
    QWidget* active = nullptr;
    EXPECT_EQ(FieldControl(QStringLiteral("L504"), active), box("ztTextRight", "65"));
    EXPECT_EQ(active, page);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // Reset so the next check proves that the form is given even when the field belongs to another
    // form and the result is null.
    active = nullptr;
    EXPECT_EQ(FieldControl(QStringLiteral("B803"), active), nullptr);
    EXPECT_EQ(active, page);
    EXPECT_EQ(FieldControl(QStringLiteral("L120"), active), nullptr);
    const QList<UiCall> boxes = scriptedUi().boxes();
    // The successful lookup of L504 added no message; these two come from B803 and L120.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, "Error");
    // No stray digits: the error's number only where an error stopped it.
    EXPECT_EQ(boxes[0].prompt, "B803: control not found");
    EXPECT_EQ(boxes[1].prompt, "L120: control not found. Error 5: Invalid procedure call or argument");
}

TEST_F(FieldAccess, ControlsAreReadByFormAndName) {
    vbctl::setText(box("ztText", "86"), QStringLiteral("payoffs"));
    // The form name is given in capitals and still matches the form on screen, so the value comes
    // from its box.
    EXPECT_EQ(ControlPropertyOnForm(QStringLiteral("FRMHUD1B"), QStringLiteral("ztText"), QStringLiteral("86")), "payoffs");
    // A control outside a box array has an empty index, so its key ends with the control name.
    store("frmHud1", "medDisburseDate", "", "07042024");
    EXPECT_EQ(ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString()), "07042024");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // Nothing is stored for this control. The caller gets empty text and the user one message
    // naming the joined key.
    EXPECT_EQ(ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medSettleDate"), QString()), "");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, "VFControl Error");
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "frmHud1medSettleDate not found");
    // No such control on the form on screen: the caller hears of it.
    EXPECT_THROW(ControlPropertyOnForm(QStringLiteral("frmHud1B"), QStringLiteral("ztNone"), QString()), VbError);
}

// A form whose boxes' Validate handlers do what the test tells them.
class ValidatingForm : public QWidget {
    Q_OBJECT
public:
    // Accept leaves the value alone, Refuse sets Cancel, and Fail raises error 75 before Cancel is
    // assigned.
    enum Behaviour { Accept, Refuse, Fail };
    Behaviour behaviour = Accept;
    QStringList calls;

    // Q_INVOKABLE makes the handlers callable by name through the meta-object. The name is the
    // box's object name plus _Validate, and a box array's handler takes the index first.
    Q_INVOKABLE void txtPlain_Validate(bool& Cancel) { handle(QStringLiteral("txtPlain"), Cancel); }
    Q_INVOKABLE void ztLine_Validate(int Index, bool& Cancel) { handle(QStringLiteral("ztLine") + QString::number(Index), Cancel); }
    Q_INVOKABLE void medDate_Validate(bool& Cancel) { handle(QStringLiteral("medDate"), Cancel); }

private:
    void handle(const QString& who, bool& Cancel) {
        // Logged before the failure is raised, so a failing handler still shows up as called.
        calls << who;
        if (behaviour == Fail) raiseVb(vberr::PathFileAccess);
        Cancel = behaviour == Refuse;
    }
};

TEST_F(FieldAccess, ValidateActiveControlRunsTheBoxsOwnHandler) {
    // What a form does and what must come of it: the return value, and whether the user sees a
    // message.
    struct Case {
        bool handlers;
        ValidatingForm::Behaviour behaviour;
        bool result;
        bool message;
    };
    // A form without handlers accepts its boxes. A refusal is silent, since the handler itself
    // speaks to the user, but a handler that fails gives false together with a message.
    const Case cases[] = {
        {false, ValidatingForm::Accept, true, false},
        {true, ValidatingForm::Accept, true, false},
        {true, ValidatingForm::Refuse, false, false},
        {true, ValidatingForm::Fail, false, true},
    };
    for (const Case& c : cases) {
        // A plain text box, an element of a box array and a masked date box.
        std::unique_ptr<QWidget> form(c.handlers ? new ValidatingForm() : new QWidget());
        form->setObjectName(QStringLiteral("frmCheck"));
        auto* plain = new QLineEdit(form.get());
        plain->setObjectName(QStringLiteral("txtPlain"));
        QWidget* line = zttext::createControl(QString::fromLatin1(zttext::ztTextName), form.get(), QStringLiteral("ztLine"));
        // The index makes this box an element of an array, so the call expected for it is ztLine7.
        line->setProperty("Index", 7);
        auto* date = new MaskEdBox(form.get());
        date->setObjectName(QStringLiteral("medDate"));
        for (QWidget* active : {static_cast<QWidget*>(plain), line, static_cast<QWidget*>(date)}) {
            SCOPED_TRACE(active->objectName().toStdString() + " handlers " + std::to_string(c.handlers) + " behaviour " +
                         std::to_string(c.behaviour));
            scriptedUi().clear();
            // The cast gives null for the plain QWidget, which has no behaviour to set and no
            // calls to check.
            if (auto* v = qobject_cast<ValidatingForm*>(form.get())) {
                v->behaviour = c.behaviour;
                v->calls.clear();
            }
            EXPECT_EQ(ValidateActiveControl(form.get(), active), c.result);
            if (auto* v = qobject_cast<ValidatingForm*>(form.get())) {
                // Exactly one handler has run, that of the active box; the other two boxes of the
                // form are not validated.
                EXPECT_EQ(v->calls, QStringList({active->objectName() + vbctl::indexText(active)}));
            }
            const QList<UiCall> boxes = scriptedUi().boxes();
            // The count is asserted first because boxes[0] must not be read from an empty list.
            ASSERT_EQ(boxes.size(), c.message ? 1 : 0);
            if (c.message) {
                EXPECT_EQ(boxes[0].prompt, "System Error [Control Validate] 75 Path/File access error");
                EXPECT_EQ(boxes[0].style, 0);
            }
        }
    }
}

// Stands in for the statement's totals with the file's payee list.
class PayeeList : public QObject {
    Q_OBJECT
public:
    // Echoes the name it was asked for, so the tests can see which field PayeeNameOf settled on.
    Q_INVOKABLE QString PayeeName(const QString& field) { return QStringLiteral("payee of ") + field; }
};
class Totals : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* FilePayees READ FilePayees)
public:
    // Points at a member, so the list lives exactly as long as the Totals object.
    QObject* FilePayees() { return &payees; }
    PayeeList payees;
};

TEST_F(FieldAccess, PayeeNameOfFollowsThePayeeInfo) {
    EXPECT_THROW(PayeeNameOf(QStringLiteral("L104")), VbError);  // no payee lists yet: an error, never a crash
    Module1().HudTotals = std::make_shared<Totals>();

    clsField record;
    record.Key = QStringLiteral("L104");
    // The word True, in any case, means that the field has a payee of its own: the record's Key is
    // looked up.
    for (const char* own : {"True", "true", "TRUE"}) {
        record.PayeeInfo = QString::fromLatin1(own);
        EXPECT_EQ(PayeeNameOf(record), "payee of L104") << own;
    }
    // Any other text is the name of the field that holds the payee, and it replaces the Key.
    record.PayeeInfo = QStringLiteral("Lender Name");
    EXPECT_EQ(PayeeNameOf(record), "payee of Lender Name");
    EXPECT_EQ(PayeeNameOf(QStringLiteral("Settlement Agent")), "payee of Settlement Agent");

    // A named box goes by its registry record.
    EXPECT_EQ(PayeeNameOf(static_cast<QObject*>(box("ztTextRight", "65"))), "payee of L504");
    // Box 25 is field L202, whose registry record names Lender Name as its payee, so the field's
    // own name is not used.
    EXPECT_EQ(PayeeNameOf(static_cast<QObject*>(box("ztTextRight", "25"))), "payee of Lender Name");
    // An unnamed payee box takes its name first; another unnamed box has none.
    QWidget form;
    form.setObjectName(QStringLiteral("frmOther"));
    QWidget* payTo = zttext::createControl(QString::fromLatin1(zttext::ztTextName), &form, QStringLiteral("ztPayTo"));
    payTo->setProperty("Index", 1307);
    // The name is built from the object name and the index, and the box keeps it, as the next
    // check shows.
    EXPECT_EQ(PayeeNameOf(static_cast<QObject*>(payTo)), "payee of ztPayTo1307");
    EXPECT_EQ(getRequired(payTo, u"ztName").toString(), "ztPayTo1307");
    QWidget* other = zttext::createControl(QString::fromLatin1(zttext::ztTextName), &form, QStringLiteral("ztLD"));
    EXPECT_EQ(PayeeNameOf(static_cast<QObject*>(other)), "");
    // Declared after its parent form, so it is destroyed first and the form does not delete an
    // object on the stack.
    QLineEdit plain(&form);
    EXPECT_EQ(PayeeNameOf(static_cast<QObject*>(&plain)), "");
    // A named box the registry lacks fails to the caller.
    letRequired(other, u"ztName", QStringLiteral("L120"));
    EXPECT_THROW(PayeeNameOf(static_cast<QObject*>(other)), VbError);
}

}  // namespace
}  // namespace brindle::ledra

#include "field_access_test.moc"
