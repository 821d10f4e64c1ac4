// The statement line of a field or a box, and what the line is called.
#include "statement/calc/LineNumbers.h"

#include "CalcTestSupport.h"

#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using brindle::test::scriptedUi;
using brindle::test::vbErrorOf;

// A registry as the statement forms lay their boxes out, with the values of
// the description fields.
class LineNumbersTest : public test::CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        const struct {
            const char* name;
            const char* form;
            const char* control;
            const char* index;
            const char* value;
        } records[] = {
            {"L1600", "frmHud1", "ztTextRight", "40", "150,000.00"},
            {"L104", "frmHud1", "ztTextRight", "3", ""},
            {"LD104", "frmHud1", "ztText", "4", "Payoff of first mortgage"},
            {"L202", "frmHud1B", "ztTextRight", "24", ""},
            {"Loan Origination Fee BX", "frmHud1P2", "ztTextBX", "801", ""},
            {"Prepaid Interest", "frmHud1P2", "ztTextBX", "901", ""},
            {"Commission1 Amount", "frmHud1P2", "ztText", "1", ""},
            {"Commission2 To", "frmHud1P2", "ztText", "3", ""},
            {"S703", "frmHud1P2", "ztTextRight", "5", ""},
            {"B704", "frmHud1P2", "ztTextRight", "6", ""},
            {"LD704", "frmHud1P2", "ztText", "7", "Broker's fee"},
            {"ztPayTo1101", "frmHud1P2B", "ztPayTo", "1101", ""},
            {"B1101", "frmHud1P2B", "ztTextRight", "12", ""},
            {"LD1101", "frmHud1P2B", "ztText", "13", "Settlement or closing fee"},
            {"B1203", "frmHud1P2C", "ztTextRight", "8", ""},
            {"B1400", "frmHud1P2C", "ztTextRight", "9", ""},
            {"ztPayTo902", "frmHud1P2", "ztPayTo", "902", ""},
            {"Settlement Agent", "frmHud1P2B", "ztText", "", ""},
            {"PayoffInfo", "frmHud1B", "ztText", "", ""},
        };
        for (const auto& r : records) {
            field(QString::fromLatin1(r.name), QString::fromLatin1(r.form), QString::fromLatin1(r.control),
                  QString::fromLatin1(r.index));
            if (*r.value) storeField(QString::fromLatin1(r.name), QString::fromUtf8(r.value));
        }
    }
};

TEST_F(LineNumbersTest, LineNumberOfAField) {
    const std::pair<const char*, const char*> cases[] = {
        {"L1600", "1600"}, {"L104", "104"},     {"LD104", "104"},
        {"ld104", ""},  // registered, but the rules compare the letter case
        {"Loan Origination Fee BX", "801"},     {"Prepaid Interest", "901"}, {"Commission1 Amount", "701"},
        {"Commission2 To", "702"},              {"S703", "703"},             {"B704", "704"},
        {"ztPayTo1101", "1101"},                {"PayoffInfo", ""},
    };
    for (const auto& [name, line] : cases) EXPECT_EQ(LineNumberOfField(QString::fromLatin1(name)), line) << name;
    EXPECT_EQ(vbErrorOf([&] { LineNumberOfField(QStringLiteral("L999")); }), 5);
}

TEST_F(LineNumbersTest, LineNumberOfABox) {
    const struct {
        const char* ztName;
        const char* control;
        const char* index;
        const char* line;
    } cases[] = {
        // A column's own box of a line names the line as its field does.
        {"B704", "ztTextRight", "6", "704"},
        {"S703", "ztTextRight", "5", "703"},
        {"Borrower1 Name", "ztText", "1", ""},
        {"S901x", "ztText", "", ""},
        {"L1600", "ztTextRight", "40", "1600"},
        {"L104", "ztText", "", "104"},     // any box of an "L" field
        {"LD104", "ztText", "4", "104"},
        {"", "ztTextBX", "801", "801"},
        {"Commission2 To", "ztText", "3", "702"},
        {"Commission1 To", "ztText", "2", "701"},
        {"Settlement Agent", "ztText", "", ""},
        // Names that begin with "L" but name no line.
        {"Lender Name", "ztText", "19", ""},
        {"Loan Origination Fee BX", "ztTextBX", "801", "801"},
        {"L", "ztText", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineNumberOfControl(QString::fromLatin1(c.ztName), QString::fromLatin1(c.control),
                                      QString::fromLatin1(c.index)),
                  QString::fromLatin1(c.line))
            << c.ztName;
}

TEST_F(LineNumbersTest, LineDescriptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"L1600", "Principal amount of new loan(s)"},
        {"Settlement Agent", "Settlement Agent"},
        {"ztPayTo902", "Mortgage Insurance"},
        {"S703", "Brokerage Commission"},
        {"Commission2 To", "Brokerage Commission"},
        {"Loan Origination Fee BX", "Loan origination fee"},  // fixed text before its index's box
        {"Prepaid Interest", "Prepaid Interest"},
        {"B1203", "State tax/stamps"},
        {"L104", "Payoff of first mortgage"},      // the value of LD104
        {"LD104", "Payoff of first mortgage"},     // a description field gives its own value
        {"ztPayTo1101", "Settlement or closing fee"},
        {"B1101", "Settlement or closing fee"},
        {"B704", "Broker's fee"},
        {"ld104", ""},
        {"PayoffInfo", ""},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(LineDescriptionOfField(QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
    EXPECT_EQ(LineDescriptionOfControl(QStringLiteral("B704")), QStringLiteral("Broker's fee"));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // A description field the registry lacks is reported by the field access; the description is empty.
    EXPECT_EQ(LineDescriptionOfField(QStringLiteral("B1400")), QString());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, QStringLiteral("LD1400 not found. Error 5: Invalid procedure call or argument"));
    // A name the registry lacks is an error, even one with a fixed text.
    EXPECT_EQ(vbErrorOf([&] { LineDescriptionOfField(QStringLiteral("ztPayTo903")); }), 5);
}

TEST_F(LineNumbersTest, PageOneFormAndTheLoanLine) {
    const struct {
        const char* text;
        const char* form;
        const char* after;
    } cases[] = {
        {"chkLink209", "frmHud1B", "L209"}, {"chkLink205", "frmHud1B", "L205"}, {"L504", "frmHud1B", "L504"},
        {"L105", "frmHud1", "L105"},        {"L1600", "frmHud1", "L600"},       {"chkLink109", "frmHud1", "L109"},
    };
    for (const auto& c : cases) {
        QString line = QString::fromLatin1(c.text);
        EXPECT_EQ(PageOneFormOfLine(line), QString::fromLatin1(c.form)) << c.text;
        EXPECT_EQ(line, QString::fromLatin1(c.after)) << c.text;
    }
    EXPECT_EQ(LoanAmountLine(), QStringLiteral("202"));
    EXPECT_EQ(LoanAmountField(), QStringLiteral("L202"));
    // Switching the layout changes them at once; nothing is stored.
    Module1().Hud1AMode = true;
    EXPECT_EQ(LoanAmountLine(), QStringLiteral("1600"));
    EXPECT_EQ(LoanAmountField(), QStringLiteral("L1600"));
}

}  // namespace
}  // namespace brindle::ledra
