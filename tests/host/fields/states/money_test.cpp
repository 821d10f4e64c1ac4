// Phrase expansions, column totals, balance due, padding and amounts in words.
#include "StatesFixtures.h"
#include "support/LocaleGuard.h"

#include "host/hub/FormSubs.h"
#include "host/fields/FieldStates.h"
#include "host/fields/WordsFromDollars.h"
#include "platform/dispatch/CallByName.h"

#include <QLineEdit>

namespace brindle::test {
namespace {

namespace fs = brindle::fieldstate;
constexpr qint32 kWindowText = qint32(0x80000008u);

// A converter set by a test is held outside the fixture, so TearDown clears it; otherwise a
// scripted one would still answer in later tests.
class MoneyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetHub();
    }
    void TearDown() override { setWordsConverter(nullptr); }
    FormSubs& hub = MyFormSubs();
    TestForm form;
};

// The entry is trimmed, then expanded if it is a short number: " 45 " becomes a phrase, "1234" is
// too long and "4a" is no number. The commission member allows more characters, taking "12.5" but
// not "123456". A finished phrase comes back unchanged, so running the expansion again does not
// nest it.
TEST_F(MoneyTest, PhraseExpansionsExpandShortNumbersOnly) {
    struct Case {
        const char* member;
        QString entry;
        QString expected;
    } cases[] = {
        {"WithinDays", " 45 ", "within 45 days from Effective Date"},
        {"WithinDays", "1234", "1234"},
        {"WithinDays", "4a", "4a"},
        {"WithinDays", "", ""},
        {"WithinDays", "within 45 days from Effective Date", "within 45 days from Effective Date"},
        {"OrBefore", "7", "or before 7 days from Effective Date"},
        {"CommissionExpansion", "12.5", "12.5% of purchase price"},
        {"CommissionExpansion", "123456", "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        QWidget* field = place("ztText", &form, "txtDays");
        fs::setText(field, c.entry);
        const CallResult r = callByName(&hub, QString::fromLatin1(c.member), {CallArg(field)});
        ASSERT_TRUE(r.done()) << r.description.toStdString();
        EXPECT_EQ(fs::text(field), c.expected);
        // The form is shared by the rounds and the name is used again, so the old field goes
        // before the next one is placed.
        delete field;
    }
    QWidget* field = place("TextBox", &form, "txtClose");
    fs::setText(field, "30");
    // The caller supplies the opening words, and its trailing blank is what separates them from
    // the number.
    QString phrase = "on or before ";
    hub.CloseDateExpansion(field, phrase);
    EXPECT_EQ(fs::text(field), "on or before 30 days from Effective Date");
}

TEST_F(MoneyTest, PhraseWriteRaisesTheFieldsChangeEvent) {
    auto* field = qobject_cast<QLineEdit*>(place("TextBox", &form, "txtDays"));
    fs::setText(field, "10");
    // Counting starts after the first text is set, so the single change belongs to WithinDays. Two
    // would mean that the field was cleared or written in steps.
    int changes = 0;
    QObject::connect(field, &QLineEdit::textChanged, [&] { ++changes; });
    hub.WithinDays(field);
    EXPECT_EQ(changes, 1);
}

// A blank item adds nothing, so 100.00 and 50.5 give 150.50. The sum 0.10 + 0.20 - 0.30 must be
// exactly .00: binary floating point would leave a tiny remainder. The text "-0-" stops the
// calculation with a message, or is skipped when ignoreText is set, leaving 100.00.
TEST_F(MoneyTest, CalculateItemTotalsExactlyAndColoursBySign) {
    struct Case {
        QStringList items;
        bool ignoreText;
        QString total;   // "unchanged" when no total is written
        qint32 fore;
        bool message;
    } cases[] = {
        {{"100.00", "", "50.5"}, false, "150.50", kWindowText, false},
        {{"100", "-150"}, false, "-50.00", 255, false},
        {{"0.10", "0.20", "-0.30"}, false, ".00", kWindowText, false},
        {{"1,000.01", "2,000.02"}, false, "3,000.03", kWindowText, false},
        {{"100", "-0-"}, false, "unchanged", kWindowText, true},
        {{"100", "-0-"}, true, "100.00", kWindowText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.join('|').toStdString());
        // The number of message boxes is checked per case, so those of the case before are dropped
        // first.
        scriptedUi().clear();
        TestForm f;
        for (int i = 0; i < c.items.size(); ++i) fs::setText(place("ztTextRight", &f, "txtItem", i), c.items[i]);
        QWidget* total = place("ztTextRight", &f, "txtTotal");
        fs::setText(total, "unchanged");
        // The first txtItem found stands for the whole array; the hub gathers the other elements
        // itself, as the three-item total shows.
        hub.CalculateItem(QVariant::fromValue<QObject*>(f.findChild<QWidget*>("txtItem")), total, c.ignoreText);
        EXPECT_EQ(fs::text(total), c.total);
        // When the sum is refused the total keeps its text, and its colour is not part of what
        // this case states.
        if (c.total != u"unchanged") {
            EXPECT_EQ(fs::color(total, "ForeColor"), c.fore);
        }
        ASSERT_EQ(scriptedUi().boxes().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(scriptedUi().boxes()[0].title, "Calculation Exception");
        }
    }
}

// The balance-due boxes of a purchase contract form.
struct ContractForm {
    TestForm form;
    QWidget* price = place("ztTextRight", &form, "txtSalesPrice");
    QWidget* loan = place("ztTextRight", &form, "txtLoanAmount");
    QWidget* other = place("ztTextRight", &form, "txtOtherAmount");
    QWidget* deposit = place("ztTextRight", &form, "txtDeposit");
    QWidget* addl = place("ztTextRight", &form, "txtAddlDeposit");
    QWidget* balance = place("ztTextRight", &form, "txtBalanceDue");
    // The values go in the order price, loan, other, deposit, additional deposit. Exactly five are
    // read, so a shorter list would be indexed past its end.
    void fill(const QStringList& v) {
        QWidget* f[] = {price, loan, other, deposit, addl};
        for (int i = 0; i < 5; ++i) fs::setText(f[i], v[i]);
    }
};

TEST_F(MoneyTest, BalanceCashSubtractsNumbersAndReportsExcludedTexts) {
    ContractForm c;
    // 250,000.00 less 200,000.00 and 5,000 leaves 45,000.00. The empty amount counts as nothing,
    // and "none" is left out and reported, yet the balance is still written. An unusable price is
    // treated differently: without it there is no balance.
    c.fill({"250,000.00", "200,000.00", "", "5,000", "none"});
    hub.BalanceCash(&c.form);
    EXPECT_EQ(fs::text(c.balance), "45,000.00");
    EXPECT_EQ(fs::color(c.balance, "ForeColor"), kWindowText);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("One or more fields were not entered as numbers"));

    scriptedUi().clear();
    // 100,000.00 - 120,000.50 = -20,000.50: an overdrawn balance is written with its sign and the
    // other text colour, and brings no message.
    c.fill({"100,000.00", "120,000.50", "", "", ""});
    hub.BalanceCash(&c.form);
    EXPECT_EQ(fs::text(c.balance), "-20,000.50");
    EXPECT_EQ(fs::color(c.balance, "ForeColor"), 255);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(MoneyTest, BalanceCashRefusalsLeaveTheBalanceAlone) {
    ContractForm c;
    fs::setText(c.balance, "1.00");
    // A currency sign makes the price unusable here, although the words converter accepts "$5".
    c.fill({"$250,000", "", "", "", ""});
    hub.BalanceCash(&c.form);
    EXPECT_EQ(fs::text(c.balance), "1.00");
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              "Unable to calculate total since the sales price is not a dollar amount.");

    scriptedUi().clear();
    // This price is a number and passes the first test, but its result is too large for the
    // format. The failure therefore comes later and brings two messages, and the old balance must
    // still survive it.
    c.fill({"2,000,000,000", "", "", "", ""});
    hub.BalanceCash(&c.form);
    EXPECT_EQ(fs::text(c.balance), "1.00");
    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);   // the format's own refusal, then ours
    EXPECT_EQ(boxes[1].prompt, "Error calculating balance due. \r\nError :  Error Number:  0 Line: 0");
    EXPECT_EQ(boxes[1].title, "Error");
}

// Padding fills "abc" with seven blanks up to ten characters. The write goes through the property,
// which could mark the form as changed, so both change flags are checked to have stayed false.
TEST_F(MoneyTest, MinimumSpacePadsWithoutMarkingAnythingChanged) {
    QWidget* field = place("ztText", &form, "txtInitials");
    fs::setText(field, "abc");
    hub.MinimumSpace(field, 10);
    EXPECT_EQ(fs::text(field), "abc       ");
    EXPECT_FALSE(hub.FileChanged());
    EXPECT_FALSE(form.Formchanged());
    EXPECT_GE(form.writes, 1);   // put back through the property

    // The second half starts with both flags true. Together with the first half this shows that
    // the flags are put back to what they were, not simply cleared.
    hub.setFileChanged(true);
    form.setFormchanged(true);
    hub.MinimumSpaceGotFocus(field);
    EXPECT_EQ(fs::text(field), "abc");
    EXPECT_TRUE(hub.FileChanged());
    EXPECT_TRUE(form.Formchanged());
}

// A converter that answers from a script.
class FakeWords : public WordsConverter {
public:
    // The input is recorded before the scripted failure, so a test can see what a failed call was
    // given. An empty result is the sign of failure, and formatted is then left untouched.
    QString WordsFromDollars(const QString& n, QString* formatted, bool cents) override {
        seen << n;
        EXPECT_FALSE(cents);
        if (fail) return {};
        if (formatted) *formatted = "1,250.50";
        return "One thousand, two hundred fifty dollars and 50 cents";
    }
    bool fail = false;
    QStringList seen;
};

TEST_F(MoneyTest, WordsFromNumbersCancelWritesWordsOnlyForAChangedActiveField) {
    // Held as a shared pointer so that the test can still read the recorded inputs and switch on
    // the failure after handing the converter over.
    auto fake = std::make_shared<FakeWords>();
    setWordsConverter(fake);
    QWidget* dollars = place("ztTextRight", &form, "txtDollars");
    QWidget* words = place("ztText", &form, "txtWords");

    // Unchanged since focus: nothing converted.
    fs::setText(dollars, "1,250.50");
    fs::setText(words, "typed by hand");
    // The hub compares the field's text with this remembered value to decide whether anything
    // changed. Equal texts end the call before the converter is asked, which protects words typed
    // by hand.
    hub.setOldVal("1,250.50");
    EXPECT_FALSE(hub.WordsFromNumbersCancel(dollars, dollars, words));
    EXPECT_EQ(fs::text(words), "typed by hand");
    EXPECT_TRUE(fake->seen.isEmpty());

    // Changed, but another control is active: nothing converted.
    fs::setText(dollars, "1250.5");
    // The first argument is the active control. Here it is the words field, so the changed amount
    // is not converted yet.
    EXPECT_FALSE(hub.WordsFromNumbersCancel(words, dollars, words));
    EXPECT_TRUE(fake->seen.isEmpty());

    // Changed and active.
    fs::setText(dollars, "1250.5");
    // The figures are rewritten from the converter's formatted text and the words from its result.
    // The return value is false here as in the other calls, including the failing one below, so
    // none of them cancels.
    EXPECT_FALSE(hub.WordsFromNumbersCancel(dollars, dollars, words));
    EXPECT_EQ(fs::text(dollars), "1,250.50");
    EXPECT_EQ(fs::text(words), "One thousand, two hundred fifty dollars and 50 cents");

    // A failing converter leaves both fields as typed.
    fake->fail = true;
    fs::setText(dollars, "12");
    fs::setText(words, "twelve by hand");
    EXPECT_FALSE(hub.WordsFromNumbersCancel(dollars, dollars, words));
    ASSERT_FALSE(fake->seen.isEmpty());
    EXPECT_EQ(fs::text(dollars), fake->seen.last());   // as it stood after validation
    EXPECT_EQ(fs::text(words), "twelve by hand");
}

// The amounts read and written in the US form, whatever the user's locale.
TEST_F(MoneyTest, ConverterWritesDollarsAndCentsApart) {
    // German notation swaps the roles of point and comma, so a parser that followed the user's
    // locale would misread 10.05. The guard is a named local and stays in force for every
    // conversion of the test.
    const LocaleGuard german(kLocales[1]);
    struct Case {
        QString in;
        QString out;
        QString formatted;
    } cases[] = {
        {"10.05", "Ten dollars and 5 cents", "10.05"},
        {"1.01", "One dollar and 1 cent", "1.01"},
        {".00", "Zero dollars and 0 cents", ".00"},
        {" 118 ", "One hundred eighteen dollars and 0 cents", "118.00"},
        {"2,000,050", "Two million, fifty dollars and 0 cents", "2,000,050.00"},
        {"1,234,567.89", "One million, two hundred thirty four thousand, five hundred sixty seven dollars and 89 cents",
         "1,234,567.89"},
        {"1000000000000", "One trillion dollars and 0 cents", "1,000,000,000,000.00"},
        {"922,337,203,685,477.58",
         "Nine hundred twenty two trillion, three hundred thirty seven billion, two hundred three million, six "
         "hundred eighty five thousand, four hundred seventy seven dollars and 58 cents",
         "922,337,203,685,477.58"},
    };
    clsWordsFromDollars conv;
    for (const Case& c : cases) {
        // A marker that shows whether the converter wrote the output text: replaced on success,
        // and still "kept" after each refusal below.
        QString formatted = "kept";
        EXPECT_EQ(conv.WordsFromDollars(c.in, &formatted, false), c.out);
        EXPECT_EQ(formatted, c.formatted);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // The amount ending in .58 was accepted above and one cent more is refused, which fixes the
    // upper limit. Negative amounts are refused in both notations, with a minus sign and in
    // brackets. Each refusal gives an empty result and one message.
    for (const QString bad : {"", "words", "922,337,203,685,477.59", "-5", "(5)"}) {
        scriptedUi().clear();
        QString formatted = "kept";
        EXPECT_EQ(conv.WordsFromDollars(bad, &formatted, false), "");
        EXPECT_EQ(formatted, "kept");
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Error converting dollars to words");
    }
}

// Half a cent and more goes up once, for the words and the figures alike.
TEST_F(MoneyTest, ConverterRoundsToCentsOnce) {
    // Rounding comes before the split into dollars and cents, so 1.995 carries into the dollars
    // and gives 2.00, not one dollar and 100 cents. 1.005 must give 1.01, although the nearest
    // double lies just below it; 0.0049 is under half a cent and goes down.
    struct Case {
        QString in;
        QString out;
        QString formatted;
    } cases[] = {
        {"1.995", "Two dollars and 0 cents", "2.00"},
        {"1.005", "One dollar and 1 cent", "1.01"},
        {"0.005", "Zero dollars and 1 cent", ".01"},
        {"0.0049", "Zero dollars and 0 cents", ".00"},
        {"$5", "Five dollars and 0 cents", "5.00"},
    };
    clsWordsFromDollars conv;
    for (const Case& c : cases) {
        QString formatted = "kept";
        EXPECT_EQ(conv.WordsFromDollars(c.in, &formatted, false), c.out) << c.in.toStdString();
        EXPECT_EQ(formatted, c.formatted) << c.in.toStdString();
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::test
