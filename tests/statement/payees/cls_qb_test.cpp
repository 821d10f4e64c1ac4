// The QuickBooks link on a temporary company file: connection, accounts,
// customers and vendors, and the posting of checks and deposits.
#include "statement/payees/clsQB.h"

#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/calc/modDates.h"
#include "statement/payees/clsTransaction.h"
#include "support/TestEnv.h"
#include "tests/platform/quickbooks/CompanyFixture.h"
#include "tests/platform/quickbooks/QbXmlRequestRules.h"
#include "tests/statement/payees/QbLinkSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <stdexcept>

namespace brindle::test {
namespace {

using ledra::clsQB;
using ledra::clsTransaction;
using qb::LocalCompanyFile;

// Text expected on the account control once the link has connected it. The test that later gives
// the link another string still compares with this one.
const QString kQbLinkConnection = QStringLiteral("ApplicationName = 'Corvane Brindle'");
// Middle part of the failure text: it stands between the error number line and the reason, with a
// blank line on either side, so the test can build the whole beginning of the message from it.
const QString kQbLocalHint = QStringLiteral(
    "The company file on this computer could not be opened (Set User Preferences, QuickBooks page, names it).");

// The link on the fixture's company file, through a window of its own
// controls on the fixture's connection (unconnected: the link connects
// them); the bank and settlement accounts are set and today is fixed.
class QbLink : public CompanyFixture {
protected:
    // The base fixture comes first because the window is built on its connection. The two clears
    // come last, so boxes and requests from setting up are not counted as a test's own. The fixed
    // day is the one the checks are expected to carry, 2026-12-14.
    void SetUp() override {
        CompanyFixture::SetUp();
        window = std::make_unique<QbLinkWindow>(connection);
        link = std::make_unique<clsQB>();
        qbLinkSetUp(*link, *window);
        ledra::modDates::setClock([] { return QDate(2026, 12, 14); });
        scriptedUi().clear();
        requests.clear();
    }
    // Undoes SetUp in reverse: the link goes before the window whose controls it was set up on,
    // and both go before the base fixture's own teardown. The clock is handed an empty function so
    // the fixed day does not reach later tests.
    void TearDown() override {
        ledra::modDates::setClock({});
        link.reset();
        window.reset();
        CompanyFixture::TearDown();
    }

    // The company file as it stands (the link's connection is open).
    LocalCompanyFile& companyFile() { return *file; }
    // Balance in cents of the account with exactly this name. A missing account fails the test as
    // well as returning 0, so an expected balance of 0 cannot pass for an account that is not
    // there.
    std::int64_t balanceOf(const QString& name) {
        for (const LocalCompanyFile::Account& a : companyFile().accounts())
            if (a.name == name) return a.balanceCents;
        ADD_FAILURE() << "no account " << name.toStdString();
        return 0;
    }
    // Keeps the order in which the company file lists its names, which is not the order of
    // sending: the vendor test sends Smith before Jones and expects Jones first.
    QStringList namesOf(const QString& kind) {
        QStringList out;
        for (const LocalCompanyFile::Name& n : companyFile().names())
            if (n.kind == kind) out << n.name;
        return out;
    }
    // Requests of one kind ("VendorAdd", "CheckAdd") sent so far.
    int sent(const QString& kind) const {
        int n = 0;
        // The opening bracket and the blank after Rq tie the match to an opening tag with
        // attributes, so a closing tag does not count. A request adds at most 1, however often the
        // tag occurs in it.
        for (const QString& r : requests) n += r.contains(QStringLiteral("<%1Rq ").arg(kind)) ? 1 : 0;
        return n;
    }
    // The prompts in the order shown, so one list comparison checks the number of boxes and their
    // wording together.
    QStringList boxTexts() const {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.prompt;
        return out;
    }
    // Refuses (status) or fails (throws) the n-th time the file reaches a step.
    void failAt(const QString& step, int n, bool raise) {
        // The counter lives inside the lambda, so each failAt call starts again at zero. It moves
        // only when the step matches: with step "begun" and n = 2 the first "begun" returns 0 and
        // goes on, the second fails, and the third goes on again.
        companyFile().setStepHook([step, n, raise, seen = 0](const QString& at) mutable {
            if (at != step || ++seen != n) return 0;
            if (raise) throw VbError(3180, QStringLiteral("Disk trouble"));
            return 3175;
        });
    }

    // Declared before the link, so that even without the resets in TearDown the link would be
    // destroyed first.
    std::unique_ptr<QbLinkWindow> window;
    std::unique_ptr<clsQB> link;
};

// Runs without the fixture, because the fixture would supply a company file. It therefore makes
// its own window and link, and changes the settings root itself.
TEST(QbLinkWithoutCompanyFile, TellsTheHintAndKnowsNoAccount) {
    // No setting, a missing file, a file that is not ours: no company file.
    QTemporaryDir dir;
    // The settings object is shared by the whole process, so the old root is kept here and put
    // back at the end; otherwise later tests would read this test's temporary folder.
    const QString oldRoot = PerUserSettings::instance().root();
    PerUserSettings::instance().setRoot(dir.filePath(QStringLiteral("settings")));
    const QString title = QStringLiteral("Corvane Brindle");
    // This file exists and can be read, so the failure has to come from its content and not from a
    // missing path. It is closed before use so that the bytes are on disk when the link tries it.
    QFile foreign(dir.filePath(QStringLiteral("foreign.cbq")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a company file");
    foreign.close();
    for (const QString& setting : {QString(), dir.filePath(QStringLiteral("missing.cbq")), foreign.fileName()}) {
        SCOPED_TRACE(setting.toStdString());
        LocalCompanyFile::setConfiguredPath(title, setting);
        scriptedUi().clear();
        // The connection gets the same title the path was stored under, which is how the setting
        // of this round reaches the link. Window and link are new in each round, so no connection
        // state carries over.
        QbLinkWindow window(std::make_shared<qb::QbConnection>(title));
        clsQB link;
        qbLinkSetUp(link, window);
        // A marker that must be gone afterwards: on failure the message is replaced, not extended,
        // since the text has to start with the error number. On success it is left as it came, as
        // the next test shows.
        QString message = QStringLiteral("kept?");
        EXPECT_EQ(link.CompanyFileName(message), QString());
        // The local link says which file it wanted, and why it could not.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Account Control Error: 20611 Line: 1002\r\n\r\n") +
                                       kQbLocalHint + QStringLiteral("\r\n\r\nNo company file is open: ")))
            << message.toStdString();
        // Without a company file the answer is a plain False with both flags untouched. The empty
        // box list also covers the CompanyFileName call above, which reports through its message
        // alone.
        bool bank = false, liability = false;
        EXPECT_FALSE(link.AccountExists(QStringLiteral("Trust Account"), bank, liability));
        EXPECT_FALSE(bank || liability);
        EXPECT_TRUE(scriptedUi().boxes().isEmpty());
        // An unknown balance is "" after its box, never 0.
        EXPECT_EQ(link.AccountBalance(QStringLiteral("Trust Account")), QString());
        // An assertion that ends the test, because the next lines read box 0. The one box belongs
        // to AccountBalance, as the list was still empty just before.
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith(QStringLiteral("Error getting account balance: ")));
        EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(scriptedUi().boxes()[0].style, vbExclamation);
    }
    PerUserSettings::instance().setRoot(oldRoot);
}

// The account control's connection string shows when it was connected: the first CompanyFileName
// call does it, and the second call, made after the link's string was changed, leaves it alone.
TEST_F(QbLink, NamesTheCompanyFileAndConnectsEachControlOnce) {
    QString message = QStringLiteral("as it came");
    EXPECT_EQ(link->CompanyFileName(message), path);
    EXPECT_EQ(message, QStringLiteral("as it came"));
    EXPECT_EQ(window->account.QBConnectionString(), kQbLinkConnection);
    // Connected once: a later change of the text reaches no control.
    link->setConnectionString(QStringLiteral("ApplicationName = 'Other'"));
    EXPECT_EQ(link->CompanyFileName(message), path);
    EXPECT_EQ(window->account.QBConnectionString(), kQbLinkConnection);
}

TEST_F(QbLink, AccountExistsOnlyForTheExactNameAndSetsOnlyItsOwnFlag) {
    struct Case {
        const char* name;
        bool exists, bank, liability;  // flags start false, except for the Expense row
        bool startSet;
    };
    // The Expense account appears twice with opposite starting flags. Both flags come back true in
    // one row and false in the other, which shows that AccountExists writes neither of them; one
    // row alone could not tell "left as it was" from "set" or "cleared".
    const Case cases[] = {
        {"Settlement", true, false, true, false},
        {"settlement", false, false, false, false},  // a case variant is another name here
        {"Trust Account", true, true, false, false},
        {"Recording Fees", true, true, true, true},  // Expense: both flags as they came (set)
        {"Recording Fees", true, false, false, false},
        {"No Such Account", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool bank = c.startSet, liability = c.startSet;
        EXPECT_EQ(link->AccountExists(QString::fromLatin1(c.name), bank, liability), c.exists);
        EXPECT_EQ(bank, c.bank);
        EXPECT_EQ(liability, c.liability);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// Three outcomes are told apart: created (True), refused by the file (False, no box) and failed by
// an exception (False with a box). The dump taken between them shows that a refusal changes no
// table.
TEST_F(QbLink, CreateAccountMakesASettlementLiabilityAndARefusalIsQuiet) {
    EXPECT_TRUE(link->CreateAccount(QStringLiteral("Smith Closing")));
    bool bank = false, liability = false;
    EXPECT_TRUE(link->AccountExists(QStringLiteral("Smith Closing"), bank, liability));
    EXPECT_TRUE(liability);
    // A known account with nothing posted gives "0", which callers can tell from the empty string
    // of an unknown balance.
    EXPECT_EQ(link->AccountBalance(QStringLiteral("Smith Closing")), QStringLiteral("0"));
    // Refused by the file (a twin in another case, a name over 31
    // characters): False, no box, nothing added.
    const QString before = companyFile().dumpTables();
    EXPECT_FALSE(link->CreateAccount(QStringLiteral("SMITH CLOSING")));
    {
        // The name of 32 characters is one over the limit, and the request for it is expected to
        // raise exactly one fault. The block ends the expectation before the next request is made.
        QbXmlFaultsExpected refused;
        EXPECT_FALSE(link->CreateAccount(QString(32, QLatin1Char('x'))));
        EXPECT_EQ(refused.faults().size(), 1) << refused.faults().join(u'\n').toStdString();
    }
    EXPECT_EQ(companyFile().dumpTables(), before);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // A request that fails outright: the box, False.
    failAt(QStringLiteral("begun"), 1, true);
    EXPECT_FALSE(link->CreateAccount(QStringLiteral("Jones Closing")));
    // The box joins a fixed beginning, the error's description, its number and a line marker.
    // Number and description come from the exception that failAt throws.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Error creating account: Disk trouble Number: 3180 Line: 7")});
}

// Five names go in. Smith, SMITH and Smith count as one name, so three requests go out: Smith,
// Jones and Brown.
TEST_F(QbLink, AddVendorsSendsEachNameOnceInItsFirstSpelling) {
    addCustomer(QStringLiteral("Brown"));  // a customer of the name: in use, passed over
    // Drops the request that added the customer, so that the count below covers AddVendors alone.
    requests.clear();
    EXPECT_TRUE(link->AddVendors({QStringLiteral("Smith"), QStringLiteral("SMITH"), QStringLiteral("Jones"),
                                 QStringLiteral("Smith"), QStringLiteral("Brown")}));
    EXPECT_EQ(sent(QStringLiteral("VendorAdd")), 3);
    // Brown was sent but is missing here because a customer already holds the name. AddVendors
    // still returns True, as a name in use is not treated as a failure.
    EXPECT_EQ(namesOf(QStringLiteral("Vendor")), (QStringList{QStringLiteral("Jones"), QStringLiteral("Smith")}));
    // Already there: silent, the next name still sent.
    EXPECT_TRUE(link->AddVendors({QStringLiteral("jones"), QStringLiteral("Adams")}));
    EXPECT_TRUE(namesOf(QStringLiteral("Vendor")).contains(QStringLiteral("Adams")));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(QbLink, AnEmptyOrFailingNameStopsTheNamesAfterIt) {
    // The names are sent one at a time and nothing is taken back: the two before the empty one
    // stay in the file, and Seller after it is not added.
    EXPECT_FALSE(link->AddCustomers({QStringLiteral("First Bank"), QStringLiteral("Buyer"), QString(),
                                    QStringLiteral("Seller")}));
    EXPECT_EQ(namesOf(QStringLiteral("Customer")), (QStringList{QStringLiteral("Buyer"), QStringLiteral("First Bank")}));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral(
                              "A payee/payor name was not specified for one or more deposits. Make sure each Hud line "
                              "has a Payee/Payor name associated with it, then try again.")});
    // The box list grows over the whole test, so it is emptied before each new call whose boxes
    // are compared.
    scriptedUi().clear();
    // A single blank counts as no name. The wording here speaks of disbursements, where
    // AddCustomers speaks of deposits.
    EXPECT_FALSE(link->AddVendors({QStringLiteral("Smith"), QStringLiteral(" ")}));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral(
                              "A payee name was not specified for one or more disbursements. Make sure each Hud line "
                              "has a Payee/Payor name associated with it, then try again.")});
    scriptedUi().clear();
    // The second "begun" belongs to Baker's request: Adams is already stored by then, and Cole is
    // not tried.
    failAt(QStringLiteral("begun"), 2, true);
    EXPECT_FALSE(link->AddVendors({QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Cole")}));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Error adding Vendor Names: Disk trouble Number: 3180 Line: 3")});
    EXPECT_TRUE(namesOf(QStringLiteral("Vendor")).contains(QStringLiteral("Adams")));
    EXPECT_FALSE(namesOf(QStringLiteral("Vendor")).contains(QStringLiteral("Cole")));
}

// The posting: one check or deposit per payee.
class QbLinkPosting : public QbLink {
protected:
    // The message is passed in and out: it starts empty unless the test fills it, and stays empty
    // when the posting meets no failure.
    void post() { link->AddChecksAndDeposits(deposits.col, checks.col, message); }
    // Keeps the file's own order, which the tests rely on when they take made[0] as the check of
    // the first payee group.
    QList<LocalCompanyFile::Transaction> posted(const QString& kind) {
        QList<LocalCompanyFile::Transaction> out;
        for (const LocalCompanyFile::Transaction& t : companyFile().transactions())
            if (t.kind == kind) out.append(t);
        return out;
    }
    static QList<std::int64_t> amountsOf(const LocalCompanyFile::Transaction& t) {
        QList<std::int64_t> out;
        for (const LocalCompanyFile::Line& l : t.lines) out.append(l.amountCents);
        return out;
    }

    // A test may fill only one of the two. The empty one then adds no transaction and does not
    // move the bar.
    QbLinkRecords deposits, checks;
    QString message;
};

TEST_F(QbLinkPosting, EachPayeeMakesOneCheckAndItsLastRecordTakesTheReference) {
    deposits.add(qbLinkRecord(QStringLiteral("First Bank"), QStringLiteral("1000"), false, QStringLiteral("202"),
                              QStringLiteral("Principal amount of new loan(s)")));
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
    // Shares its payee with the record before it, so both become lines of one check: 100 + 200 =
    // 300 cents. With County Clerk's 50 the checks come to 350, the figure used in the balances
    // below.
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("200"), true, QStringLiteral("1108")));
    checks.add(qbLinkRecord(QStringLiteral("County Clerk"), QStringLiteral("50"), true, QStringLiteral("1201")));
    post();
    EXPECT_EQ(message, QString());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    const QList<LocalCompanyFile::Transaction> made = posted(QStringLiteral("Check"));
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0].payee, QStringLiteral("Acme Title"));
    EXPECT_EQ(made[0].bank, QStringLiteral("Trust Account"));
    EXPECT_EQ(made[0].date, QStringLiteral("2026-12-14"));
    EXPECT_EQ(amountsOf(made[0]), (QList<std::int64_t>{100, 200}));
    EXPECT_EQ(made[0].lines[1].memo, QStringLiteral("Settlement fee Line 1108"));
    EXPECT_EQ(made[0].lines[1].account, QStringLiteral("Settlement"));
    EXPECT_EQ(made[1].payee, QStringLiteral("County Clerk"));
    // A check with one line gets the account name, the description and the line number as its
    // memo. The account is "Settlement" and the description "Settlement fee", hence the doubled
    // word.
    EXPECT_EQ(made[1].memo, QStringLiteral("Settlement Settlement fee Line 1201"));
    const QList<LocalCompanyFile::Transaction> in = posted(QStringLiteral("Deposit"));
    ASSERT_EQ(in.size(), 1);
    EXPECT_EQ(in[0].lines[0].entity, QStringLiteral("First Bank"));

    // The references: on the last record of each group only, with the accounts.
    EXPECT_EQ(checks[0].RefID(), QString());
    EXPECT_EQ(checks[0].BankAccountName(), QString());
    EXPECT_EQ(checks[1].RefID(), made[0].txnId);
    EXPECT_EQ(checks[1].BankAccountName(), QStringLiteral("Trust Account"));
    EXPECT_EQ(checks[1].AssignedAccountName(), QStringLiteral("Settlement"));
    EXPECT_EQ(checks[2].RefID(), made[1].txnId);
    EXPECT_EQ(deposits[0].RefID(), in[0].txnId);

    // Balances exact: the bank takes the deposit and gives the checks, the
    // settlement account the reverse.
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening + 1000 - 350);
    EXPECT_EQ(balanceOf(QStringLiteral("Settlement")), 1000 - 350);
    // AccountBalance gives whole cents as plain digits: 1000 - 350 = 650, with no decimal point.
    EXPECT_EQ(link->AccountBalance(QStringLiteral("Settlement")), QStringLiteral("650"));

    // The bar: a tenth for the customers and for the vendors, then 0.3 of
    // Max spread over each pass's records.
    const QList<Currency> bar = window->bar.written;
    QStringList shown;
    for (Currency v : bar) shown << v.toPlain();
    // With Max at 1200 a tenth is 120: customers reach 120 and vendors 240. The deposit pass has
    // 0.3 of Max, 360, for its one record and reaches 600. The check pass spreads 360 over three
    // records, 120 each, and ends at 960.
    EXPECT_EQ(shown, (QStringList{"120.00", "240.00", "600.00", "720.00", "840.00", "960.00"}));
}

TEST_F(QbLinkPosting, NegativeLinesComeLastAndAManyLineCheckIsMemoedByTheAccount) {
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("-30"), true));
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("50"), true));
    post();
    const QList<LocalCompanyFile::Transaction> made = posted(QStringLiteral("Check"));
    ASSERT_EQ(made.size(), 1);
    // The amounts went in as 100, -30, 50. The negative one moves behind the others, which keep
    // their order, and the total stays 100 + 50 - 30 = 120.
    EXPECT_EQ(amountsOf(made[0]), (QList<std::int64_t>{100, 50, -30}));
    EXPECT_EQ(made[0].totalCents, 120);
    EXPECT_EQ(made[0].memo, QStringLiteral("Settlement"));
    // The check is kept on the group's last record, the payee's last line
    // as the statement lists it, not on the credit QuickBooks got last.
    EXPECT_EQ(checks[1].RefID(), QString());
    EXPECT_EQ(checks[2].RefID(), made[0].txnId);
    EXPECT_EQ(checks[2].BankAccountName(), QStringLiteral("Trust Account"));
    EXPECT_EQ(checks[1].BankAccountName(), QString());
}

// The limit is 51 characters, for the check memo and the line memo alike. The rows sit on both
// sides of it, so a cut that is one character off shows up.
TEST_F(QbLinkPosting, MemosAreCutAt51AndThePayeeMemoLeadsWhenItFits) {
    const QString d23 = QStringLiteral("Title insurance premium");  // "Settlement " + 23 + " Line 1101": 44
    const QString d45 = QStringLiteral("Recording fees: deed, mortgage and assignment");
    struct Case {
        QString payeeMemo, description, checkMemo, lineMemo;
    };
    // In row two "Memo5; " adds 7 to 44 and makes exactly 51, so everything is kept. In row three
    // the sum is 52, and the payee memo then stands alone instead of being followed by a cut text.
    // Row four's line memo is 45 + 10 = 55 characters long, and the cut leaves a trailing blank.
    const QList<Case> cases = {
        {"", d23, "Settlement Title insurance premium Line 1101", "Title insurance premium Line 1101"},
        {"Memo5", d23, "Memo5; Settlement Title insurance premium Line 1101", "Title insurance premium Line 1101"},
        {"Memo5", d23 + "s", "Memo5", "Title insurance premiums Line 1101"},  // rest of 45
        {"", d45, "Settlement Recording fees: deed, mortgage and assig",
         "Recording fees: deed, mortgage and assignment Line "},
        {"", d45 + "s", "Settlement Recording fees: deed, mortgage and assig",
         "Recording fees: deed, mortgage and assignments Line"},
    };
    for (int i = 0; i < cases.size(); ++i) {
        // Each row gets a payee of its own, so each makes a check with a single line and made[i]
        // answers to cases[i]. The memo is set through the returned reference, on the record that
        // will be posted.
        clsTransaction& r = checks.add(
            qbLinkRecord(QStringLiteral("Payee %1").arg(i), QStringLiteral("100"), true, "1101", cases[i].description));
        r.setMemo(cases[i].payeeMemo);
    }
    post();
    const QList<LocalCompanyFile::Transaction> made = posted(QStringLiteral("Check"));
    ASSERT_EQ(made.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i].memo, cases[i].checkMemo);
        EXPECT_EQ(made[i].lines[0].memo, cases[i].lineMemo);
    }
}

TEST_F(QbLinkPosting, APayeeWhoseRecordsAreApartIsPostedOnce) {
    // A paid-outside-closing row after the sorted rows repeats a payee.
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
    checks.add(qbLinkRecord(QStringLiteral("Brown"), QStringLiteral("200"), true));
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("300"), true, QStringLiteral("1305")));
    post();
    const QList<LocalCompanyFile::Transaction> made = posted(QStringLiteral("Check"));
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(sent(QStringLiteral("CheckAdd")), 2);
    EXPECT_EQ(made[0].payee, QStringLiteral("Acme Title"));
    // The lines are gathered over the whole collection, not just from neighbours. The group takes
    // the place of its first record, so Acme Title's check comes before Brown's, but the reference
    // goes on its last record, index 2.
    EXPECT_EQ(amountsOf(made[0]), (QList<std::int64_t>{100, 300}));
    EXPECT_EQ(checks[0].RefID(), QString());
    EXPECT_EQ(checks[2].RefID(), made[0].txnId);
    EXPECT_EQ(checks[1].RefID(), made[1].txnId);
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening - 600);
    // Judged by the same groups: every posted group counted once.
    std::int64_t total = 0;
    // Uses the same grouping as the posting: three records make two groups, and the sum is 100 +
    // 200 + 300 = 600, the amount the bank account gave.
    EXPECT_EQ(link->GetTotals(checks.col, total), 2);
    EXPECT_EQ(total, 600);
}

TEST_F(QbLinkPosting, ARefusedCheckKeepsItsStatusAndTheNextPayeeIsPosted) {
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("200"), true));
    checks.add(qbLinkRecord(QStringLiteral("Brown"), QStringLiteral("300"), true));
    // Refused with a status instead of an exception. The first stored transaction is Acme Title's
    // check, so Brown's is the one that must still go through.
    failAt(QStringLiteral("stored transaction"), 1, false);
    post();
    EXPECT_EQ(checks[1].Status(), QStringLiteral("The request was refused at \"stored transaction\"."));
    EXPECT_EQ(checks[1].RefID(), QString());
    // Status and Error are kept apart: a refusal fills Status on the group's last record, while a
    // thrown failure fills Error. A refusal also adds nothing to the message and shows no box.
    EXPECT_EQ(checks[1].Error(), QString());
    EXPECT_EQ(checks[2].Status(), QString());
    EXPECT_FALSE(checks[2].RefID().isEmpty());
    ASSERT_EQ(posted(QStringLiteral("Check")).size(), 1);
    // Brown's 300 alone has left the bank; the refused check took nothing from it.
    EXPECT_EQ(balanceOf(QStringLiteral("Trust Account")), kBankOpening - 300);
    EXPECT_EQ(message, QString());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// Unlike a refusal, a thrown failure ends the pass. For k = 2 Acme Title has its reference,
// Brown's record has the error, and Cole's check is not sent.
TEST_F(QbLinkPosting, AFailureAtARequestMarksItsRecordAndSendsNothingAfter) {
    // Payees A (two records), B, C; the k-th check request fails outright.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        QbLinkRecords run;
        run.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
        run.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("200"), true));
        run.add(qbLinkRecord(QStringLiteral("Brown"), QStringLiteral("300"), true));
        run.add(qbLinkRecord(QStringLiteral("Cole"), QStringLiteral("400"), true));
        const int groupEnd[] = {1, 2, 3};    // the record that completes each group
        const int groupStart[] = {0, 2, 3};  // the record that starts it
        requests.clear();
        scriptedUi().clear();
        window->bar.written.clear();
        // Set anew in each round, so the count starts at zero and k means the k-th check of this
        // run, whatever earlier rounds have stored.
        failAt(QStringLiteral("stored transaction"), k, true);
        // The earlier text must be gone afterwards: this failure replaces the log. A refused
        // customer name, in a later test, is added behind the text already there.
        QString log = QStringLiteral("earlier");
        link->AddChecksAndDeposits(deposits.col, run.col, log);

        EXPECT_EQ(sent(QStringLiteral("CheckAdd")), k);
        const QString failure = QStringLiteral("Error adding Transaction: Disk trouble Number: 3180 Line: 60");
        EXPECT_EQ(log, failure);
        EXPECT_EQ(boxTexts(), QStringList{failure});
        for (int g = 0; g < 3; ++g) {
            const clsTransaction& r = run[groupEnd[g]];
            // Groups before the failing one keep their reference, while the failing one and those
            // after it have none. For k = 2 that means g = 0 has a reference and g = 1 and g = 2
            // are empty.
            EXPECT_EQ(r.RefID().isEmpty(), g + 1 >= k) << g;
            EXPECT_EQ(r.Error(), g + 1 == k ? QStringLiteral("Error: 3180 Line: 60") : QString()) << g;
        }
        EXPECT_EQ(run[0].Error(), QString());
        // The bar stays where the failure found it: the vendors' tenth and
        // one step for each record before the failing group.
        EXPECT_EQ(window->bar.written.size(), 1 + groupStart[k - 1]);
    }
    // A failed deposit pass still lets the checks go.
    QbLinkRecords in, out;
    in.add(qbLinkRecord(QStringLiteral("First Bank"), QStringLiteral("1000"), false));
    out.add(qbLinkRecord(QStringLiteral("Dover"), QStringLiteral("70"), true));
    // The one failure is used up by the deposit, so the check that follows meets no obstacle and
    // gets its reference.
    failAt(QStringLiteral("stored transaction"), 1, true);
    QString log;
    link->AddChecksAndDeposits(in.col, out.col, log);
    EXPECT_EQ(in[0].Error(), QStringLiteral("Error: 3180 Line: 60"));
    EXPECT_FALSE(out[0].RefID().isEmpty());
}

TEST_F(QbLinkPosting, TheBarMovesInHundredthsCutDownAndNeverPassesMax) {
    // Max becomes 100.00. Seven records share 30.00, which is 4.2857 each and is cut to 4.28, so
    // the bar goes from 10.00 to 10.00 + 7 x 4.28 = 39.96 and not to 40.00.
    window->bar.max = Currency::fromCents(10000);
    for (int i = 0; i < 7; ++i)
        checks.add(qbLinkRecord(QStringLiteral("Payee %1").arg(i), QStringLiteral("100"), true));
    post();
    QStringList shown;
    for (Currency v : window->bar.written) shown << v.toPlain();
    EXPECT_EQ(shown, (QStringList{"10.00", "14.28", "18.56", "22.84", "27.12", "31.40", "35.68", "39.96"}));

    window->bar.written.clear();
    // The posting counts on from where the bar stands. From 95.00 the customers' tenth alone would
    // lead to 105.00, so the values have to be held at Max from there on.
    window->bar.setValue(Currency::fromCents(9500));
    deposits.add(qbLinkRecord(QStringLiteral("First Bank"), QStringLiteral("700"), false));
    post();
    for (Currency v : window->bar.written) EXPECT_LE(v, window->bar.max);
    EXPECT_EQ(window->bar.Value(), window->bar.max);
}

TEST_F(QbLinkPosting, TotalsCountThePostingsGroupsAndSumExactCents) {
    QbLinkRecords col;
    col.add(qbLinkRecord(QStringLiteral("Smith"), QStringLiteral("100"), true));
    col.add(qbLinkRecord(QStringLiteral("SMITH"), QStringLiteral("200"), true));
    col.add(qbLinkRecord(QStringLiteral("Jones"), QStringLiteral("300"), true));
    // Starts at 5 to show that GetTotals adds to the value it is given: 5 + 100 + 200 + 300 = 605.
    // A caller that wants the plain sum must pass in 0.
    std::int64_t balance = 5;
    EXPECT_EQ(link->GetTotals(col.col, balance), 3);  // as posted: Smith and SMITH are two checks
    EXPECT_EQ(balance, 605);
    std::int64_t big = 0;
    QbLinkRecords large;
    // Two amounts of 2147483648, each already one more than a signed 32-bit number can hold; the
    // sum 4294967296 has to come out without wrapping.
    large.add(qbLinkRecord(QStringLiteral("A"), QStringLiteral("2147483648"), true));
    large.add(qbLinkRecord(QStringLiteral("B"), QStringLiteral("2147483648"), true));
    EXPECT_EQ(link->GetTotals(large.col, big), 2);
    EXPECT_EQ(big, std::int64_t(4294967296));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // Amounts are whole cents, so "1.50" is a type mismatch. The count comes back as 0, but the
    // balance keeps the 600 of the records summed before it; callers must judge by the count, not
    // by the balance.
    col.add(qbLinkRecord(QStringLiteral("Brown"), QStringLiteral("1.50"), true));
    balance = 0;
    EXPECT_EQ(link->GetTotals(col.col, balance), 0);
    EXPECT_EQ(balance, 600);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Error Getting Totals: Type mismatch Number: 13 Line: 31")});
}

TEST_F(QbLinkPosting, MarkupInNamesAddressesAndMemosIsStoredAsText) {
    const QString tricky = QStringLiteral("Smith & Sons <LLC>");
    clsTransaction& r = checks.add(qbLinkRecord(tricky, QStringLiteral("100"), true, "1101", tricky));
    // Written into a request as it stands, this would close the address element and open another
    // one. It has to come back as one string in the first address slot.
    r.setAddress1(QStringLiteral("12 Oak & Elm </Addr1><Addr9>x"));
    r.setCity(QStringLiteral("Tampa \"Bay\""));
    r.setState(QStringLiteral("FL"));
    r.setZip(QStringLiteral("33601"));
    r.setMemo(QStringLiteral("<b>"));
    post();
    EXPECT_EQ(message, QString());
    const QList<LocalCompanyFile::Transaction> made = posted(QStringLiteral("Check"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].payee, tricky);
    // Six slots: three address lines, then city, state and zip. Lines that were not set stay as
    // empty entries, so the later ones keep their places.
    EXPECT_EQ(made[0].address, (QStringList{QStringLiteral("12 Oak & Elm </Addr1><Addr9>x"), QString(), QString(),
                                            QStringLiteral("Tampa \"Bay\""), QStringLiteral("FL"),
                                            QStringLiteral("33601")}));
    // The limit of 51 applies to the plain text, which has 44 characters here. With the markup
    // characters written as entities it would have 60 and would lose the joined part.
    EXPECT_EQ(made[0].memo, QStringLiteral("<b>; Settlement Smith & Sons <LLC> Line 1101"));
    EXPECT_EQ(made[0].lines[0].memo, QStringLiteral("Smith & Sons <LLC> Line 1101"));
    EXPECT_EQ(namesOf(QStringLiteral("Vendor")), QStringList{tricky});
}

TEST_F(QbLinkPosting, ABatchRolledBackOrFailingToCommitLeavesNothingAndNoReference) {
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
    checks.add(qbLinkRecord(QStringLiteral("Brown"), QStringLiteral("200"), true));
    const QString before = companyFile().dumpTables();
    // True when reference, bank account and assigned account are empty on every check record. The
    // three are written together after a posting and must be cleared together when the batch is
    // lost.
    const auto emptied = [&] {
        for (const auto& r : checks.list)
            if (!r->RefID().isEmpty() || !r->BankAccountName().isEmpty() || !r->AssignedAccountName().isEmpty())
                return false;
        return true;
    };

    link->BeginBatch();
    post();
    // Shows that the references are there before the roll back; without this, the check after it
    // would also pass if nothing had been posted.
    ASSERT_FALSE(checks[1].RefID().isEmpty());
    link->RollbackBatch();
    EXPECT_TRUE(emptied());
    EXPECT_EQ(companyFile().dumpTables(), before);

    // A thrown failure mid-posting, then the commit refused.
    link->BeginBatch();
    // Each check has one line, so the second stored line is Brown's. Acme Title's check already
    // has its reference when the failure comes, and the refused commit has to take that away.
    failAt(QStringLiteral("stored line"), 2, true);
    post();
    EXPECT_FALSE(checks[0].RefID().isEmpty());
    failAt(QStringLiteral("batch commit"), 1, false);
    QString text;
    EXPECT_FALSE(link->CommitBatch(text));
    EXPECT_EQ(text, QStringLiteral("Error saving to the company file: The batch was refused with status 3175 "
                                   "Number: 20600"));
    EXPECT_TRUE(emptied());
    EXPECT_EQ(companyFile().dumpTables(), before);

    // Committed: the references stay and name what the file holds.
    companyFile().setStepHook({});
    for (const auto& r : checks.list) r->setError({});
    link->BeginBatch();
    post();
    EXPECT_TRUE(link->CommitBatch(text));
    const QList<LocalCompanyFile::Transaction> made = posted(QStringLiteral("Check"));
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(checks[0].RefID(), made[0].txnId);
    EXPECT_EQ(checks[1].RefID(), made[1].txnId);
    EXPECT_FALSE(made[0].batch.isEmpty());
    // Both checks carry the same batch mark, which ties them to the one committed batch.
    EXPECT_EQ(made[0].batch, made[1].batch);
}

TEST_F(QbLinkPosting, WithoutBatchesARollBackKeepsTheReferencesOfWhatStays) {
    // A company file that applies each request at once cannot take a
    // posting back: the references keep naming the checks it holds.
    auto unbatched = std::make_shared<qb::QbConnection>(
        [this] { return std::make_unique<RecordingProcessor>(std::make_unique<LocalCompanyFile>(path), &requests, false); });
    // Declared before the link set up on it, so it outlives the link. It works on the same path as
    // the fixture, which is why posted() can see the check made here.
    QbLinkWindow other(unbatched);
    clsQB direct;
    qbLinkSetUp(direct, other);
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
    direct.BeginBatch();
    direct.AddChecksAndDeposits(deposits.col, checks.col, message);
    direct.RollbackBatch();
    const QList<LocalCompanyFile::Transaction> made = posted(QStringLiteral("Check"));
    ASSERT_EQ(made.size(), 1);
    // The check is still in the file after RollbackBatch. Clearing its reference would leave a
    // stored check that no record points to, and the next posting could not know of it.
    EXPECT_EQ(checks[0].RefID(), made[0].txnId);
    EXPECT_EQ(checks[0].BankAccountName(), QStringLiteral("Trust Account"));
}

TEST_F(QbLinkPosting, ACustomerOrVendorRefusalEndsThePostingUnsent) {
    // The empty payee makes AddCustomers fail, and that happens before vendors, deposits or checks
    // are sent.
    deposits.add(qbLinkRecord(QString(), QStringLiteral("1000"), false));
    checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("100"), true));
    message = QStringLiteral("Log");
    post();
    // The new text goes behind the caller's own, after a blank line. Number and line are 0 because
    // no error was raised; the posting stops on the False it got back.
    EXPECT_EQ(message, QStringLiteral("Log\r\n\r\nError adding Checks and Deposits: Could not add Customers (Source of "
                                      "Funds Names) to QuickBooks Pro Number: 0 Line: 0"));
    EXPECT_EQ(scriptedUi().boxes().size(), 1);  // AddCustomers' own box only
    EXPECT_EQ(sent(QStringLiteral("VendorAdd")) + sent(QStringLiteral("CheckAdd")) + sent(QStringLiteral("DepositAdd")),
              0);
    // The bar has not moved at all: the customers' tenth is written after they have been added,
    // not before.
    EXPECT_TRUE(window->bar.written.isEmpty());
}

// The user's way in: the company file the setting names, made by the
// tool's own code, a balanced statement posted in a batch and committed.
TEST(QbLinkUserPath, ABalancedStatementPostsToTheConfiguredCompanyFile) {
    QTemporaryDir dir;
    const QString oldRoot = PerUserSettings::instance().root();
    PerUserSettings::instance().setRoot(dir.filePath(QStringLiteral("settings")));
    const QString title = QStringLiteral("Corvane Brindle");
    const QString path = dir.filePath(QStringLiteral("company.cbq"));
    LocalCompanyFile::create(path);
    {
        // In a block of its own, so that this session on the file is over before the link opens
        // the same path.
        LocalCompanyFile setup(path);
        setup.BeginSession();
        setup.addAccount(QStringLiteral("Trust Account"), QStringLiteral("Bank"), 2500000);
    }
    LocalCompanyFile::setConfiguredPath(title, path);
    scriptedUi().clear();
    {
        QbLinkWindow window(std::make_shared<qb::QbConnection>(title));
        clsQB link;
        qbLinkSetUp(link, window);
        QString message;
        ASSERT_EQ(link.CompanyFileName(message), path);
        bool bank = false, liability = false;
        ASSERT_TRUE(link.AccountExists(QStringLiteral("Trust Account"), bank, liability));
        ASSERT_TRUE(bank);
        // The account has to be missing first, so that CreateAccount below really makes it.
        ASSERT_FALSE(link.AccountExists(QStringLiteral("Smith Closing"), bank, liability));
        ASSERT_TRUE(link.CreateAccount(QStringLiteral("Smith Closing")));
        // Replaces the account given by qbLinkSetUp; from here on the posting books against the
        // account just made.
        link.setAssignedAccountName(QStringLiteral("Smith Closing"));

        // Both sides come to 18012345 cents: 15000000 + 3012345 in, 17500000 + 450000 + 62345 out.
        // The new account therefore returns to 0 and the bank to its opening 2500000.
        QbLinkRecords deposits, checks;
        deposits.add(qbLinkRecord(QStringLiteral("First Bank"), QStringLiteral("15000000"), false, "202"));
        deposits.add(qbLinkRecord(QStringLiteral("Buyer"), QStringLiteral("3012345"), false, "303"));
        checks.add(qbLinkRecord(QStringLiteral("Seller"), QStringLiteral("17500000"), true, "603"));
        checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("450000"), true, "1101"));
        checks.add(qbLinkRecord(QStringLiteral("Acme Title"), QStringLiteral("62345"), true, "1108"));
        link.BeginBatch();
        link.AddChecksAndDeposits(deposits.col, checks.col, message);
        QString commitText;
        ASSERT_TRUE(link.CommitBatch(commitText)) << commitText.toStdString();
        EXPECT_EQ(message, QString());
        EXPECT_EQ(link.AccountBalance(QStringLiteral("Smith Closing")), QStringLiteral("0"));
        std::int64_t in = 0, out = 0;
        // Two deposits and two checks make 4 groups from five records, as Acme Title's two records
        // share a check. One reference per group gives 4 again.
        const int groups = link.GetTotals(deposits.col, in) + link.GetTotals(checks.col, out);
        int referenced = 0;
        for (const QList<std::shared_ptr<clsTransaction>>* l : {&deposits.list, &checks.list})
            for (const auto& r : *l) referenced += r->RefID().isEmpty() ? 0 : 1;
        EXPECT_EQ(groups, 4);
        EXPECT_EQ(referenced, groups);
        EXPECT_EQ(in, out);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // What the tool lists afterwards.
    LocalCompanyFile after(path);
    after.BeginSession();
    EXPECT_EQ(after.integrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(after.transactions().size(), 4);
    for (const LocalCompanyFile::Account& a : after.accounts()) {
        if (a.name == QLatin1String("Trust Account")) {
            EXPECT_EQ(a.balanceCents, 2500000);
        }
        if (a.name == QLatin1String("Smith Closing")) {
            EXPECT_EQ(a.balanceCents, 0);
        }
    }
    PerUserSettings::instance().setRoot(oldRoot);
}

}  // namespace
}  // namespace brindle::test
