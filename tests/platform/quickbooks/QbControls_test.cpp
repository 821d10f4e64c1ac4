#include "platform/quickbooks/QbControls.h"

#include "CompanyFixture.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/QbXml.h"
#include "tests/platform/quickbooks/QbXmlRequestRules.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace brindle::test {
namespace {

class Controls : public CompanyFixture {};

int raisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(ControlsWithoutAFile, OpenRaises20611AndStaysUnconnected) {
    auto connection = std::make_shared<qb::QbConnection>(
        [] { return std::make_unique<qb::LocalCompanyFile>(QStringLiteral("/nonexistent/company.cbq")); });
    qb::Account account(connection);
    account.setQBConnectionString(QStringLiteral("ApplicationName = 'Corvane Brindle'"));
    EXPECT_EQ(raisedBy([&] { account.OpenQBConnection(); }), qb::qberr::NoCompanyFile);
    EXPECT_EQ(account.QBOpenCompanyFile(), QString());
    EXPECT_EQ(raisedBy([&] { account.GetByName(QStringLiteral("Bank")); }), qb::qberr::NoCompanyFile);
}

TEST(ControlsConnectionText, NamesTheApplication) {
    EXPECT_EQ(qb::QbConnection::applicationName(QStringLiteral("ApplicationName = 'Corvane Brindle'")),
              QLatin1String("Corvane Brindle"));
    EXPECT_EQ(qb::QbConnection::applicationName(QStringLiteral("applicationname=Other App")), QLatin1String("Other App"));
    EXPECT_EQ(qb::QbConnection::applicationName(QString()), QString());
}

// Request -> status and state, for each refusal the company file knows.
TEST_F(Controls, RequestsAnswerWithTheirStatus) {
    addVendor(QStringLiteral("Smith"));
    addCustomer(QStringLiteral("Buyer"));
    const auto accountAdd = [&](const QString& name, int type) {
        account->Reset();
        account->setAccountName(name);
        account->setAccountType(type);
        const QString id = account->QBRequestId();
        account->Add();
        return connection->requestStatusCode(id);
    };
    EXPECT_EQ(accountAdd(QStringLiteral("TRUST ACCOUNT"), 3), qb::qbstatus::NameInUse);
    EXPECT_EQ(accountAdd(QString(31, QLatin1Char('a')), 13), qb::qbstatus::Ok);
    {
        // The control sends what it is given; QuickBooks refuses the name.
        QbXmlFaultsExpected refused;
        EXPECT_EQ(accountAdd(QString(32, QLatin1Char('b')), 13), qb::qbstatus::BadName);
        EXPECT_EQ(refused.faults().size(), 1);
        EXPECT_TRUE(refused.faults().join(u'\n').endsWith(QLatin1String("> AccountAdd > Name: 32 characters, at most 31")))
            << refused.faults().join(u'\n').toStdString();
    }
    EXPECT_EQ(accountAdd(QStringLiteral("Éclair Escrow"), 13), qb::qbstatus::Ok);
    EXPECT_EQ(accountAdd(QStringLiteral("éCLAIR ESCROW"), 13), qb::qbstatus::NameInUse);  // folded beyond ASCII

    // Names: one list for customers and vendors, compared without case.
    EXPECT_EQ(raisedBy([&] { addVendor(QStringLiteral("buyer")); }), qb::qberr::NameInUse);
    EXPECT_EQ(raisedBy([&] { addCustomer(QStringLiteral("SMITH")); }), qb::qberr::NameInUse);
    EXPECT_EQ(raisedBy([&] { addVendor(QString(41, QLatin1Char('v'))); }), 0);
    const QString id = vendor->QBRequestId();
    {
        QbXmlFaultsExpected refused;
        EXPECT_EQ(raisedBy([&] { addVendor(QString(42, QLatin1Char('w'))); }), 0);
        EXPECT_EQ(refused.faults(),
                  QStringList{QStringLiteral("VendorAddRq requestID=%1 > VendorAdd > Name: 42 characters, at most 41").arg(id)});
    }
    EXPECT_EQ(connection->requestStatusCode(id), qb::qbstatus::BadName);
    EXPECT_NE(vendor->CheckRequestStatus(id), QString());
    EXPECT_EQ(check->CheckRequestStatus(id), vendor->CheckRequestStatus(id));  // any control answers

    // An empty name is refused before anything is sent.
    const qsizetype sent = requests.size();
    EXPECT_EQ(raisedBy([&] { addVendor(QString()); }), qb::qberr::EmptyName);
    EXPECT_EQ(raisedBy([&] { addCustomer(QStringLiteral("  ")); }), qb::qberr::EmptyName);
    EXPECT_EQ(requests.size(), sent);

    // References resolve without case: a check to "SMITH" books to "Smith".
    EXPECT_EQ(addCheck(QStringLiteral("SMITH"), {QStringLiteral("100")}, QStringLiteral("settlement")), QString());
    EXPECT_EQ(file->transactions().last().payee, QLatin1String("Smith"));
    // Checks and deposits may name a customer or a vendor.
    EXPECT_EQ(addCheck(QStringLiteral("Buyer"), {QStringLiteral("100")}), QString());
    EXPECT_EQ(addDeposit(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());

    // Unknown references: refused, nothing stored.
    const QString before = file->dumpTables();
    const QString unknownAccount = addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}, QStringLiteral("Nowhere"));
    EXPECT_EQ(connection->requestStatusCode(lastRequestId), qb::qbstatus::InvalidReference);
    EXPECT_TRUE(unknownAccount.contains(QLatin1String("Nowhere")));
    EXPECT_EQ(check->RefId(), QString());
    EXPECT_NE(addCheck(QStringLiteral("Nobody"), {QStringLiteral("100")}), QString());
    EXPECT_NE(addDeposit(QStringLiteral("Nobody"), {QStringLiteral("100")}), QString());
    EXPECT_EQ(file->dumpTables(), before);
}

TEST_F(Controls, DeleteRemovesTheLoadedTransactionAndAnUnknownIdIsNotFound) {
    addVendor(QStringLiteral("Smith"));
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
    const QString aggregate = check->QBResponseAggregate();
    QString id = check->QBRequestId();
    check->Delete();
    EXPECT_EQ(check->CheckRequestStatus(id), QString());
    EXPECT_TRUE(file->transactions().isEmpty());
    EXPECT_EQ(balance(QStringLiteral("Trust Account")), kBankOpening);

    check->setQBResponseAggregate(aggregate);  // deleted already
    id = check->QBRequestId();
    check->Delete();
    EXPECT_EQ(connection->requestStatusCode(id), qb::qbstatus::NotFound);
    // As QuickBooks answers it: an error naming the object.
    EXPECT_EQ(check->CheckRequestStatus(id),
              QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(check->RefId()));
    const std::optional<qb::XmlElement> answer = qb::parseXml(file->ProcessRequest(requests.last()));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->child(u"QBXMLMsgsRs")->child(u"TxnDelRs")->attribute(u"statusSeverity"), QStringLiteral("Error"));
    // A check's id is no deposit.
    deposit->Reset();
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100")}), QString());
    QString depositRet = check->QBResponseAggregate();
    depositRet.replace(QLatin1String("CheckRet"), QLatin1String("DepositRet"));
    deposit->setQBResponseAggregate(depositRet);
    id = deposit->QBRequestId();
    deposit->Delete();
    EXPECT_EQ(connection->requestStatusCode(id), qb::qbstatus::NotFound);
    EXPECT_EQ(file->transactions().size(), 1);
}

TEST_F(Controls, SearchFindsEveryMatchAndAnAggregateLoadsItsTransaction) {
    addVendor(QStringLiteral("Smith"));
    addVendor(QStringLiteral("Jones"));
    addCustomer(QStringLiteral("Buyer"));
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("100"), QStringLiteral("-30")}), QString());
    ASSERT_EQ(addCheck(QStringLiteral("Jones"), {QStringLiteral("2147483648")}), QString());
    ASSERT_EQ(addDeposit(QStringLiteral("Buyer"), {QStringLiteral("500"), QStringLiteral("1")}), QString());

    search->setQueryType(qb::ObjSearch::QueryChecks);
    search->setAccountName(QStringLiteral("Trust Account"));
    search->Search();
    ASSERT_EQ(search->ResultCount(), 2);
    check->Reset();
    check->setQBResponseAggregate(search->ResultAggregate(1));
    EXPECT_EQ(check->RefId(), file->transactions()[1].txnId);
    EXPECT_EQ(check->PayeeName(), QLatin1String("Jones"));
    EXPECT_EQ(check->Amount(), 2147483648);
    EXPECT_EQ(check->ExpenseAmount(0), QLatin1String("2147483648"));

    search->setQueryType(qb::ObjSearch::QueryDeposits);
    search->Search();
    ASSERT_EQ(search->ResultCount(), 1);
    deposit->setQBResponseAggregate(search->ResultAggregate(0));
    EXPECT_EQ(deposit->DepositLineEntityName(0), QLatin1String("Buyer"));
    EXPECT_EQ(deposit->DepositTotal(), 501);

    // No match: no results and no status to report.
    search->setAccountName(QStringLiteral("Settlement"));
    const QString id = search->QBRequestId();
    search->Search();
    EXPECT_EQ(search->ResultCount(), 0);
    EXPECT_EQ(search->CheckRequestStatus(id), QString());
    EXPECT_EQ(raisedBy([&] { check->setQBResponseAggregate(QStringLiteral("<CheckRet>")); }), qb::qberr::BadRequest);
}

// What finds a posting again: the references it holds, or for a check
// whose answer never came, its account, its dates and the tag its request
// carried, which the company file keeps and returns.
TEST_F(Controls, SearchByReferencesOrByAccountAndDatesAndTheTagComesBack) {
    addVendor(QStringLiteral("Smith"));
    addCustomer(QStringLiteral("Buyer"));
    const QString tag = QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    prepareCheck(QStringLiteral("Smith"), {QStringLiteral("100")});
    check->setExternalGUID(tag);
    check->Add();
    const QString tagged = check->RefId();
    EXPECT_EQ(check->ExternalGUID(), tag);
    // The request texts without the blanks between elements.
    const auto last = [&] { return QString(requests.last()).replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><")); };
    EXPECT_TRUE(last().contains(QStringLiteral("<IsToBePrinted>true</IsToBePrinted><ExternalGUID>") + tag +
                                QStringLiteral("</ExternalGUID><ExpenseLineAdd>")))
        << last().toStdString();
    ASSERT_EQ(addCheck(QStringLiteral("Smith"), {QStringLiteral("200")}), QString());
    const QString other = check->RefId();
    prepareCheck(QStringLiteral("Smith"), {QStringLiteral("300")});
    check->setTransactionDate(QStringLiteral("12/16/2026"));
    check->Add();
    ASSERT_EQ(addDeposit(QStringLiteral("Buyer"), {QStringLiteral("600")}), QString());
    EXPECT_EQ(file->transactions().first().externalGuid, tag);

    const auto found = [&](int queryType) {
        QStringList refs;
        search->setQueryType(queryType);
        search->Search();
        for (int i = 0; i < search->ResultCount(); ++i) {
            check->Reset();
            check->setQBResponseAggregate(search->ResultAggregate(i));
            refs << check->RefId() + (check->ExternalGUID().isEmpty() ? QString() : QStringLiteral(" tagged"));
        }
        return refs;
    };
    // By references: only those, whatever else is set.
    search->Reset();
    search->setAccountName(QStringLiteral("Settlement"));
    search->setTxnIDs({other, tagged});
    EXPECT_EQ(found(qb::ObjSearch::QueryChecks), QStringList({other, tagged + QStringLiteral(" tagged")}));
    EXPECT_FALSE(last().contains(QStringLiteral("AccountFilter"))) << last().toStdString();
    // A list naming one the company lacks is answered as QuickBooks answers
    // it: the warning 500 naming that one, and none of the list; alone, the
    // one it lacks answers the same.
    for (const QStringList& ids : {QStringList({other, tagged, QStringLiteral("NO-SUCH-1")}),
                                   QStringList({QStringLiteral("NO-SUCH-1")})}) {
        search->setTxnIDs(ids);
        const QString id = search->QBRequestId();
        EXPECT_TRUE(found(qb::ObjSearch::QueryChecks).isEmpty());
        EXPECT_EQ(connection->requestStatusCode(id), qb::qbstatus::QueryIncomplete);
        EXPECT_EQ(search->CheckRequestStatus(id),
                  QStringLiteral("The query request has not been fully completed. There was a required element "
                                 "(\"NO-SUCH-1\") that could not be found in QuickBooks."));
    }
    const std::optional<qb::XmlElement> answer = qb::parseXml(file->ProcessRequest(requests.last()));
    ASSERT_TRUE(answer);
    const qb::XmlElement* rs = answer->child(u"QBXMLMsgsRs")->child(u"CheckQueryRs");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->attribute(u"statusCode"), QStringLiteral("500"));
    EXPECT_EQ(rs->attribute(u"statusSeverity"), QStringLiteral("Warn"));
    // By account and dates, both ends included.
    search->Reset();
    search->setAccountName(QStringLiteral("Trust Account"));
    search->setFromDate(QStringLiteral("12/13/2026"));
    search->setToDate(QStringLiteral("12/14/2026"));
    EXPECT_EQ(found(qb::ObjSearch::QueryChecks), QStringList({tagged + QStringLiteral(" tagged"), other}));
    EXPECT_TRUE(last().contains(QStringLiteral("<TxnDateRangeFilter><FromTxnDate>2026-12-13</FromTxnDate>"
                                               "<ToTxnDate>2026-12-14</ToTxnDate></TxnDateRangeFilter>"
                                               "<AccountFilter>")))
        << last().toStdString();
    search->setFromDate(QStringLiteral("12/15/2026"));
    search->setToDate({});
    EXPECT_EQ(found(qb::ObjSearch::QueryChecks).size(), 1);
    EXPECT_TRUE(found(qb::ObjSearch::QueryDeposits).isEmpty());
}

TEST_F(Controls, GetByNameReadsTheAccountAsStored) {
    account->GetByName(QStringLiteral("trust account"));
    EXPECT_EQ(account->AccountName(), QLatin1String("Trust Account"));
    EXPECT_EQ(account->AccountType(), 3);
    EXPECT_EQ(account->Balance(), kBankOpening);
    account->GetByName(QStringLiteral("Settlement"));
    EXPECT_EQ(account->AccountType(), 13);
    account->GetByName(QStringLiteral("Recording Fees"));
    EXPECT_NE(account->AccountType(), 3);
    EXPECT_NE(account->AccountType(), 13);
    EXPECT_NE(raisedBy([&] { account->GetByName(QStringLiteral("Nowhere")); }), 0);
    EXPECT_EQ(account->QBOpenCompanyFile(), path);
}

TEST_F(Controls, AMalformedAddressOrAmountSendsNothing) {
    addVendor(QStringLiteral("Smith"));
    const qsizetype sent = requests.size();
    const char* badAddresses[] = {
        "<Addr1>Smith & Sons</Addr1>",                       // unescaped
        "<Addr1>a</Addr1></Address><Address><Addr1>b",     // a second root
        "<Addr1>a</Addr1><Other>x</Other>",                 // not an address part
        "<Addr1>a<b>c</b></Addr1>",                         // an element inside a part
        "<Addr1>a</Addr1><Addr1>b</Addr1>",                 // a part twice
        "text<Addr1>a</Addr1>",
    };
    for (const char* bad : badAddresses) {
        SCOPED_TRACE(bad);
        prepareCheck(QStringLiteral("Smith"), {QStringLiteral("100")});
        check->setAddress(QString::fromLatin1(bad));
        EXPECT_EQ(raisedBy([&] { check->Add(); }), qb::qberr::BadRequest);
    }
    check->setAddress(QString());
    for (const char* amount : {"1.00", "", "12a"}) {
        SCOPED_TRACE(amount);
        check->setExpenseAmount(0, QString::fromLatin1(amount));
        EXPECT_EQ(raisedBy([&] { check->Add(); }), qb::qberr::BadRequest);
    }
    EXPECT_EQ(requests.size(), sent);
    EXPECT_EQ(raisedBy([&] { check->ExpenseMemo(1); }), vberr::SubscriptOutOfRange);
}

// The request texts as sent: qbXML 13.0 in UTF-8, the empty parts of an
// address left out.
TEST_F(Controls, RequestsAreQbXml13WithEveryTextEscaped) {
    requests.clear();
    addVendor(QStringLiteral("Smith & Sons <LLC>"));
    EXPECT_EQ(requests.last(), QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<?qbxml version="13.0"?>
<QBXML>
    <QBXMLMsgsRq onError="stopOnError">
        <VendorAddRq requestID="1">
            <VendorAdd>
                <Name>Smith &amp; Sons &lt;LLC&gt;</Name>
            </VendorAdd>
        </VendorAddRq>
    </QBXMLMsgsRq>
</QBXML>
)"));

    const QString odd = QStringLiteral("Smith & Sons <LLC>");
    prepareCheck(odd, {QStringLiteral("-10000"), QStringLiteral("2147483648")});
    check->setMemo(odd);
    check->setAddress(QStringLiteral("<Addr1>Smith &amp; Sons &lt;LLC&gt;</Addr1><Addr2></Addr2><Addr3></Addr3>"
                                     "<City>Miami</City><State>FL</State><PostalCode>33101</PostalCode>"));
    check->setExpenseMemo(0, odd);
    check->Add();
    EXPECT_EQ(requests.last(), QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<?qbxml version="13.0"?>
<QBXML>
    <QBXMLMsgsRq onError="stopOnError">
        <CheckAddRq requestID="2">
            <CheckAdd>
                <AccountRef>
                    <FullName>Trust Account</FullName>
                </AccountRef>
                <PayeeEntityRef>
                    <FullName>Smith &amp; Sons &lt;LLC&gt;</FullName>
                </PayeeEntityRef>
                <TxnDate>2026-12-14</TxnDate>
                <Memo>Smith &amp; Sons &lt;LLC&gt;</Memo>
                <Address>
                    <Addr1>Smith &amp; Sons &lt;LLC&gt;</Addr1>
                    <City>Miami</City>
                    <State>FL</State>
                    <PostalCode>33101</PostalCode>
                </Address>
                <IsToBePrinted>true</IsToBePrinted>
                <ExpenseLineAdd>
                    <AccountRef>
                        <FullName>Settlement</FullName>
                    </AccountRef>
                    <Amount>-100.00</Amount>
                    <Memo>Smith &amp; Sons &lt;LLC&gt;</Memo>
                </ExpenseLineAdd>
                <ExpenseLineAdd>
                    <AccountRef>
                        <FullName>Settlement</FullName>
                    </AccountRef>
                    <Amount>21474836.48</Amount>
                    <Memo>Line 1</Memo>
                </ExpenseLineAdd>
            </CheckAdd>
        </CheckAddRq>
    </QBXMLMsgsRq>
</QBXML>
)"));
    ASSERT_EQ(check->CheckRequestStatus(QStringLiteral("2")), QString());
    const qb::LocalCompanyFile::Transaction stored = file->transactions().last();
    EXPECT_EQ(stored.payee, odd);
    EXPECT_EQ(stored.memo, odd);
    EXPECT_EQ(stored.address.first(), odd);
    EXPECT_EQ(stored.lines[0].memo, odd);
    EXPECT_EQ(stored.lines[0].amountCents, -10000);
    EXPECT_EQ(stored.totalCents, 2147483648 - 10000);

    check->Delete();
    EXPECT_EQ(requests.last(), QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<?qbxml version="13.0"?>
<QBXML>
    <QBXMLMsgsRq onError="stopOnError">
        <TxnDelRq requestID="3">
            <TxnDelType>Check</TxnDelType>
            <TxnID>%1</TxnID>
        </TxnDelRq>
    </QBXMLMsgsRq>
</QBXML>
)").arg(stored.txnId));
}

// As QuickBooks does, the company file refuses (status 3070) a text longer
// than its field takes, and keeps nothing of the check: each address part at
// its limit goes in, one character more is refused; so is a memo over 4095.
TEST_F(Controls, ATextLongerThanItsFieldIsRefusedNotCut) {
    addVendor(QStringLiteral("Smith"));
    struct Case {
        const char* part;
        int most;
    };
    const Case cases[] = {{"Addr1", 41}, {"Addr2", 41}, {"City", 31}, {"State", 21}, {"PostalCode", 13}, {"Memo", 4095}};
    for (const Case& c : cases) {
        for (const int length : {c.most, c.most + 1}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.part)).arg(length).toStdString());
            const qsizetype stored = file->transactions().size();
            prepareCheck(QStringLiteral("Smith"), {QStringLiteral("100")});
            const QString text(length, u'x');
            if (qstrcmp(c.part, "Memo") == 0)
                check->setMemo(text);
            else
                check->setAddress(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(c.part), text));
            const QString id = check->QBRequestId();
            QbXmlFaultsExpected rules;
            check->Add();
            const bool fits = length == c.most;
            // The company file refuses what the qbXML rules refuse.
            EXPECT_EQ(rules.faults(), fits ? QStringList()
                                           : QStringList{QStringLiteral("CheckAddRq requestID=%1 > CheckAdd > %2%3: %4 "
                                                                        "characters, at most %5")
                                                             .arg(id, QLatin1String(qstrcmp(c.part, "Memo") == 0 ? "" : "Address > "),
                                                                  QLatin1String(c.part))
                                                             .arg(length)
                                                             .arg(c.most)});
            EXPECT_EQ(check->connection().requestStatusCode(id), fits ? 0 : qb::qbstatus::BadName);
            EXPECT_EQ(file->transactions().size(), stored + (fits ? 1 : 0));
        }
    }
}

}  // namespace
}  // namespace brindle::test
