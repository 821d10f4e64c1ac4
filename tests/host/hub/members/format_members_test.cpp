// The formats as the form libraries reach them: by name through the hub
// (in the letter case they use) and through the typed host contract, with
// their by-reference arguments written back.
#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/hub/FormSubs.h"
#include "host/hub/HostContract.h"
#include "platform/core/Currency.h"
#include "platform/dispatch/CallByName.h"
#include "support/TestEnv.h"

#include <QLineEdit>
#include <memory>

namespace brindle::test {
namespace {

class FormatMembersTest : public UiTest {
protected:
    FormSubs hub;
};

TEST_F(FormatMembersTest, NumberFormatWritesBackEntryCancelAndDigits) {
    QVariant entry = QStringLiteral("1,234.5");
    bool cancel = true;
    CallResult r = callByName(&hub, u"MyNumberFormat", {byRef(entry), byRef(cancel)});
    ASSERT_TRUE(r.done()) << r.description.toStdString();
    EXPECT_EQ(r.value.toString(), QStringLiteral("1,234.50"));
    EXPECT_EQ(entry.toString(), QStringLiteral("1234.5"));
    EXPECT_FALSE(cancel);

    // The statement library's form: 4 decimals, by reference.
    entry = QStringLiteral("5");
    qint16 digits = 4;
    r = callByName(&hub, u"mynumberformat", {byRef(entry), byRef(cancel), byRef(digits)});
    ASSERT_TRUE(r.done()) << r.description.toStdString();
    EXPECT_EQ(r.value.toString(), QStringLiteral("5.0000"));
    digits = 0;
    entry = QStringLiteral("5");
    r = callByName(&hub, u"MyNumberFormat", {byRef(entry), byRef(cancel), byRef(digits)});
    EXPECT_EQ(r.value.toString(), QStringLiteral("5.00"));
    EXPECT_EQ(digits, 2);

    // A limit of its own: strict, with the message the limit names.
    entry = QStringLiteral("100");
    digits = 2;
    r = callByName(&hub, u"MyNumberFormat", {byRef(entry), byRef(cancel), byRef(digits), CallArg(100)});
    ASSERT_TRUE(r.done());
    EXPECT_FALSE(r.value.isValid());
    EXPECT_TRUE(cancel);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().at(0).prompt, QStringLiteral("Your number cannot be greater than 99.99"));

    // The typed contract reaches the same member.
    auto* contract = qobject_cast<HostContract*>(static_cast<QObject*>(&hub));
    ASSERT_TRUE(contract);
    entry = QStringLiteral("abc");
    cancel = false;
    EXPECT_FALSE(contract->MyNumberFormat(entry, cancel).isValid());
    EXPECT_TRUE(cancel);
}

TEST_F(FormatMembersTest, ConvertersAnswerByName) {
    QVariant empty;
    CallResult r = callByName(&hub, u"FormatCurrency", {byRef(empty)});
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.value.toString(), QStringLiteral(".00"));
    EXPECT_EQ(empty, QVariant(QStringLiteral("0")));
    EXPECT_EQ(callByName(&hub, u"FormatCurrency", {CallArg(QStringLiteral("abc"))}).number, 13);

    r = callByName(&hub, u"TTN", {CallArg(QStringLiteral("(1,234.50)"))});
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.value.value<Currency>(), Currency::parse(u"-1234.50"));
    EXPECT_DOUBLE_EQ(callRequired(&hub, u"TTN_Variant", {CallArg(QStringLiteral("$5"))}).toDouble(), 5.0);

    qint16 decimals = 2;
    r = callByName(&hub, u"RoundUp", {CallArg(QStringLiteral("2.001")), byRef(decimals)});
    ASSERT_TRUE(r.done()) << r.description.toStdString();
    EXPECT_EQ(r.value.value<Currency>(), Currency::parse(u"2.01"));

    EXPECT_TRUE(callRequired(&hub, u"ItsANumber", {CallArg(QStringLiteral("1,2,3"))}).toBool());
    QString zero = QStringLiteral("-0-");
    EXPECT_TRUE(callRequired(&hub, u"IsItZero", {byRef(zero)}).toBool());
    EXPECT_EQ(callRequired(&hub, u"NoTrailingZeros", {CallArg(QStringLiteral("2.50"))}).toString(), QStringLiteral("2.5"));
    bool cancel = false;
    bool isNumber = false;
    EXPECT_EQ(callRequired(&hub, u"FormatIfNumber", {CallArg(QStringLiteral("0.5")), byRef(cancel), byRef(isNumber)})
                  .toString(),
              QStringLiteral(".50"));
    EXPECT_TRUE(isNumber);
    EXPECT_EQ(callRequired(&hub, u"FormatIfNumberDollarSign", {CallArg(QStringLiteral("12")), byRef(cancel)}).toString(),
              QStringLiteral("$12.00"));
    QVariant dash = QStringLiteral("-");
    EXPECT_FALSE(callRequired(&hub, u"MyNumberFormatTest", {byRef(dash), byRef(cancel)}).isValid());
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(FormatMembersTest, MaskedDatesFromBoxesAndTexts) {
    QLineEdit box;
    box.setText(QStringLiteral("03152024"));
    struct Case {
        const char* member;
        QVariant argument;
        QVariant expected;   // invalid: the call fails with 13
    };
    const Case cases[] = {
        {"TextDateFromMED", QVariant::fromValue<QObject*>(&box), QStringLiteral("03/15/2024")},
        {"TextDateFromMED", QStringLiteral("0315"), QStringLiteral("03/15/")},   // no validation
        {"datefromMED", QVariant::fromValue<QObject*>(&box), QDate(2024, 3, 15)},
        {"DateFromMED", QStringLiteral("02302024"), QVariant()},
    };
    for (const Case& c : cases) {
        const CallResult r = callByName(&hub, QString::fromLatin1(c.member), {CallArg(c.argument)});
        if (c.expected.isValid()) {
            ASSERT_TRUE(r.done()) << c.member << r.description.toStdString();
            EXPECT_EQ(r.value, c.expected) << c.member;
        } else {
            EXPECT_EQ(r.number, 13) << c.member;
        }
    }
    QDate date(2024, 3, 15);
    EXPECT_EQ(callRequired(&hub, u"textdatefromdate", {byRef(date)}).toString(), QStringLiteral("03152024"));
    QString masked = QStringLiteral("12312023");
    EXPECT_EQ(callRequired(&hub, u"TextDateFromMEDString", {byRef(masked)}).toString(), QStringLiteral("12/31/2023"));

    auto* contract = qobject_cast<HostContract*>(static_cast<QObject*>(&hub));
    QVariant amount = QVariant::fromValue(Currency::parse(u"-0.5"));
    EXPECT_EQ(contract->FormatCurrency(amount), QStringLiteral("-.50"));
    EXPECT_EQ(contract->TextDateFromDate(date), QStringLiteral("03152024"));
}

TEST_F(FormatMembersTest, TextFittingByNameAndWidthZeroFails) {
    QString l1 = QStringLiteral("old"), l2, l3;
    ASSERT_TRUE(callByName(&hub, u"TrimLegal", {CallArg(QString(45, QLatin1Char('a'))), byRef(l1), byRef(l2), byRef(l3)})
                    .done());
    EXPECT_EQ(l1, QString(39, QLatin1Char('a')));
    EXPECT_EQ(l2, QString(6, QLatin1Char('a')));
    EXPECT_EQ(l3, QString());
    EXPECT_EQ(callRequired(&hub, u"Parse14", {CallArg(QStringLiteral("abc\r\n")), CallArg(130)}).toInt(), 2);
    // A width of 0 is the caller's failure, never a crash.
    const CallResult r = callByName(&hub, u"parse14", {CallArg(QStringLiteral("abc")), CallArg(0)});
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.number, 11);
}

// FormatIfNumber2 on the text-box controls the program places.
TEST_F(FormatMembersTest, FormatIfNumber2WritesTheFieldOnlyWhenItChanges) {
    QWidget form;
    auto* field = qobject_cast<ZtTextControlBase*>(
        zttext::createControl(QStringLiteral("ztTextControl.ztTextRight"), &form, QStringLiteral("txtL101")));
    ASSERT_TRUE(field);
    EXPECT_TRUE(hub.ztControlType(field));
    int changes = 0;
    QObject::connect(field, &ZtTextControlBase::Change, field, [&changes] { ++changes; });
    struct Case {
        const char* typed;
        const char* shown;
        bool cancel, isNumber;
        int changes;
    };
    const Case cases[] = {
        {"1234.5", "1,234.50", false, true, 1},
        {"1,234.50", "1,234.50", false, true, 0},   // already formatted: not written again
        {"-0.00", "-0-", false, false, 1},
        {"Lot 5", "Lot 5", false, false, 0},
        {"1000000000", "", true, false, 1},           // refused: the field empties
    };
    for (const Case& c : cases) {
        field->setText(QString::fromLatin1(c.typed));
        changes = 0;
        bool cancel = false;
        bool isNumber = false;
        const CallResult r =
            callByName(&hub, u"FormatIfNumber2", {CallArg(static_cast<QObject*>(field)), byRef(cancel), byRef(isNumber)});
        ASSERT_TRUE(r.done()) << c.typed << r.description.toStdString();
        if (cancel) field->setText(r.value.toString());   // what field validation writes back
        EXPECT_EQ(field->Text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(cancel, c.cancel) << c.typed;
        EXPECT_EQ(isNumber, c.isNumber) << c.typed;
        EXPECT_EQ(changes, c.changes) << c.typed;
    }
}

}  // namespace
}  // namespace brindle::test
