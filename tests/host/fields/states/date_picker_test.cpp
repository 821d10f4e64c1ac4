// The calendar window: the date written in the form the field calls for,
// the field's own validation, the calendar button, and one window a run.
#include "StatesFixtures.h"
#include "support/LocaleGuard.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "host/windows/frmDatePicker.h"
#include "platform/controls/MaskEdBox.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace brindle::test {
namespace {

// A form whose date fields log their validation; "refuse" in a field's text
// makes its handler cancel.
class DateForm : public QWidget {
    Q_OBJECT
public:
    explicit DateForm(const QString& name) { setObjectName(name); }
    QStringList log;
    Q_INVOKABLE void txtDateShort_Validate(bool& Cancel) { note(QStringLiteral("txtDateShort"), -1, Cancel); }
    Q_INVOKABLE void txtDue_Validate(int Index, bool& Cancel) { note(QStringLiteral("txtDue"), Index, Cancel); }

private:
    void note(const QString& name, int index, bool& cancel) {
        log << name + (index >= 0 ? QStringLiteral("(%1)").arg(index) : QString()) +
                   (cancel ? QStringLiteral(" True") : QStringLiteral(" False"));
        auto* box = findChild<QLineEdit*>(name);
        if (box && box->text().contains(QLatin1String("Jun"))) cancel = true;
    }
};

// The same with the picture-fill answer.
class PicFillDateForm : public DateForm {
    Q_OBJECT
    Q_PROPERTY(bool PicFillForm MEMBER picFill)
public:
    PicFillDateForm(const QString& name, bool isPicFill) : DateForm(name), picFill(isPicFill) {}
    bool picFill;
};

QLineEdit* dateBox(QWidget* form, const char* name, int index = -1) {
    auto* box = new QLineEdit(form);
    box->setObjectName(QString::fromLatin1(name));
    if (index >= 0) box->setProperty("Index", index);
    return box;
}

const QDate kPicked(2025, 6, 5);

class DatePickerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetHub();
    }
    void TearDown() override { commandwindows::setModalShower({}); }
};

// Short for names with "SHORT" after their first letter and for the group
// form's signature dates, eight digits for a masked box, long for the rest;
// English month names under any locale.
TEST_F(DatePickerTest, WritesTheFormTheFieldCallsForInEnglish) {
    const LocaleGuard german(kLocales[1]);
    struct Case {
        const char* form;
        const char* field;
        bool masked;
        const char* written;
    } cases[] = {
        {"frmDeed", "txtDateShort", false, "Jun 5, 2025"},
        {"frmDeed", "txtclosingshortdate", false, "Jun 5, 2025"},
        {"frmDeed", "ShortDate", false, "June 5, 2025"},
        {"frmGroupA", "txtBuyer1Date", false, "Jun 5, 2025"},
        {"frmGroupA", "txtSeller2Date", false, "Jun 5, 2025"},
        {"frmGroupB", "txtBuyer1Date", false, "June 5, 2025"},
        {"frmDeed", "medClosing", true, "06052025"},
        {"frmDeed", "medShortDate", true, "Jun 5, 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        DateForm form(QString::fromLatin1(c.form));
        QWidget* field = nullptr;
        if (c.masked) {
            auto* masked = new MaskEdBox(&form);
            masked->setObjectName(QString::fromLatin1(c.field));
            field = masked;
        } else {
            field = dateBox(&form, c.field);
        }
        frmDatePicker picker;
        picker.setMyActiveControl(field);
        picker.pickDate(kPicked);
        EXPECT_EQ(picker.dateTextFor(field, kPicked), QString::fromLatin1(c.written));
        // A masked box keeps the digits, its mask supplies the slashes.
        const QString written = c.masked ? static_cast<MaskEdBox*>(field)->Text().remove(QLatin1Char('/'))
                                         : static_cast<QLineEdit*>(field)->text();
        if (!c.masked || QString::fromLatin1(c.written).startsWith(QLatin1Char('0'))) {
            EXPECT_EQ(written, QString::fromLatin1(c.written));
        }
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// The field's handler gets (index, False) or (False); a field without one
// is passed over in silence; a refusal keeps the text and the focus.
TEST_F(DatePickerTest, RunsTheFieldsValidationAndKeepsARefusal) {
    DateForm form(QStringLiteral("frmDeed"));
    QLineEdit* shortDate = dateBox(&form, "txtDateShort");
    QLineEdit* due = dateBox(&form, "txtDue", 2);
    QLineEdit* plain = dateBox(&form, "txtPlain");
    form.show();
    frmDatePicker picker;
    for (QLineEdit* field : {shortDate, due, plain}) {
        picker.setMyActiveControl(field);
        picker.pickDate(QDate(2025, 7, 4));
    }
    EXPECT_EQ(form.log, (QStringList{"txtDateShort False", "txtDue(2) False"}));
    EXPECT_EQ(plain->text(), "July 4, 2025");
    // A June date is refused by the form: it stays, and so does the focus.
    picker.setMyActiveControl(shortDate);
    picker.pickDate(kPicked);
    EXPECT_EQ(shortDate->text(), "Jun 5, 2025");
    EXPECT_EQ(form.focusWidget(), shortDate);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// A form that says it is no picture-fill form loses its calendar button; the
// first pick on a form that cannot say keeps every button from then on.
TEST_F(DatePickerTest, HidesTheButtonUntilAFormKeepsIt) {
    PicFillDateForm plainForm(QStringLiteral("frmPlain"), false);
    QLineEdit* plainField = dateBox(&plainForm, "txtDue", 0);
    auto* plainButton = new QPushButton(&plainForm);
    plainForm.show();
    DateForm statement(QStringLiteral("frmHud1"));
    QLineEdit* statementField = dateBox(&statement, "txtDue", 0);
    auto* statementButton = new QPushButton(&statement);
    statement.show();

    frmDatePicker picker;
    picker.setMyActiveControl(plainField);
    picker.setMyCommandButton(plainButton);
    picker.pickDate(kPicked);
    EXPECT_FALSE(plainButton->isVisible());
    EXPECT_FALSE(picker.keepsCalendarButton());

    picker.setMyActiveControl(statementField);
    picker.setMyCommandButton(statementButton);
    picker.pickDate(kPicked);
    EXPECT_TRUE(statementButton->isVisible());

    plainButton->show();
    picker.setMyActiveControl(plainField);
    picker.setMyCommandButton(plainButton);
    picker.pickDate(kPicked);
    EXPECT_TRUE(plainButton->isVisible());
}

// Escape and the day before 1900 write nothing; the closing still hides
// the button and gives the field the focus back.
TEST_F(DatePickerTest, EscapeAndTheFirstSerialDayWriteNothing) {
    PicFillDateForm form(QStringLiteral("frmPlain"), false);
    QLineEdit* field = dateBox(&form, "txtDateShort");
    field->setText("kept");
    auto* button = new QPushButton(&form);
    form.show();
    frmDatePicker picker;
    picker.setMyActiveControl(field);
    picker.setMyCommandButton(button);
    picker.Load();
    EXPECT_EQ(picker.calendar()->selectedDate(), QDate::currentDate());
    picker.show();
    QTest::keyClick(picker.calendar()->focusProxy() ? picker.calendar()->focusProxy() : picker.calendar(),
                    Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(field->text(), "kept");
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(form.focusWidget(), field);

    button->show();
    picker.calendar()->setMinimumDate(QDate(1899, 12, 30));
    picker.pickDate(QDate(1899, 12, 31));
    EXPECT_EQ(field->text(), "kept");
    EXPECT_TRUE(form.log.isEmpty());
    EXPECT_FALSE(button->isVisible());
}

// The hub keeps one window for the run, opened on today each time, and
// belonging to no form.
TEST_F(DatePickerTest, TheHubKeepsOneWindowForTheRun) {
    QList<QObject*> shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window;
        auto* picker = qobject_cast<frmDatePicker*>(window);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->calendar()->selectedDate(), QDate::currentDate());
        EXPECT_EQ(picker->parent(), nullptr);
        picker->pickDate(kPicked);
    });
    FormSubs& hub = MyFormSubs();
    for (int call = 0; call < 2; ++call) {
        auto form = std::make_unique<DateForm>(QStringLiteral("frmDeed"));
        QLineEdit* field = dateBox(form.get(), "txtDateShort");
        hub.DatePicker(field, nullptr);
        EXPECT_EQ(field->text(), "Jun 5, 2025");
    }
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(qobject_cast<QWidget*>(shown[0])->windowTitle(), "Double-Click on a Date");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::test

#include "date_picker_test.moc"
