// The qbXML request rules the tests check every request against: a sound
// message of each request the program sends passes, and each kind of fault
// QuickBooks would refuse is named, with the element and the rule.
#include "tests/platform/quickbooks/QbXmlRequestRules.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

// Wraps request text in the qbXML envelope, so a test need only write the request itself. Both
// values go in with one arg call, which fills the two places in a single pass: a percent sign and
// digit inside the request text would not be taken for a place to fill. An empty request text
// gives a well-formed message with no request in it.
QString qbxMessage(const QString& requests, const QString& version = QStringLiteral("13.0")) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"%1\"?>"
                          "<QBXML><QBXMLMsgsRq onError=\"stopOnError\">%2</QBXMLMsgsRq></QBXML>")
        .arg(version, requests);
}

// The base that the fault cases below edit one piece at a time, so it must stay sound and keep
// each piece they look for. It also holds values that are easily refused wrongly: an escaped
// ampersand, a negative amount, an empty Memo element and a repeated ExpenseLineAdd. Its requestID
// of 4 appears in the path that the fault cases expect.
const QString kSoundCheck = QStringLiteral(
    "<CheckAddRq requestID=\"4\"><CheckAdd>"
    "<AccountRef><FullName>Trust Account</FullName></AccountRef>"
    "<PayeeEntityRef><FullName>Coastal Abstract &amp; Title Research Service</FullName></PayeeEntityRef>"
    "<TxnDate>2026-12-14</TxnDate><Memo>File BT-17</Memo>"
    "<Address><Addr1>1200 Main St</Addr1><City>Sarasota</City><State>FL</State><PostalCode>34236</PostalCode></Address>"
    "<IsToBePrinted>true</IsToBePrinted><ExternalGUID>{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}</ExternalGUID>"
    "<ExpenseLineAdd><AccountRef><FullName>Settlement</FullName></AccountRef><Amount>-100.00</Amount>"
    "<Memo>1101 Settlement fee</Memo></ExpenseLineAdd>"
    "<ExpenseLineAdd><AccountRef><FullName>Settlement</FullName></AccountRef><Amount>0.05</Amount><Memo/></ExpenseLineAdd>"
    "</CheckAdd></CheckAddRq>");

// Guards against rules that are too strict. A fault named here would also fail other tests that
// send such a request through checkQbXmlRequest, so a new kind of request needs a sound example in
// this list.
TEST(QbXmlRequestRules, EveryRequestTheProgramSendsPassesWhenSound) {
    // Some entries pin what may stand together or repeat: CheckQueryRq takes two TxnID elements,
    // and DepositQueryRq takes a date range filter beside an account filter. Optional elements are
    // mostly left out of the short add requests, which shows that Name alone is enough for a
    // vendor or a customer.
    const QStringList sound = {
        kSoundCheck,
        QStringLiteral("<DepositAddRq requestID=\"5\"><DepositAdd><TxnDate>2026-12-14</TxnDate>"
                       "<DepositToAccountRef><FullName>Trust Account</FullName></DepositToAccountRef><Memo>Settlement</Memo>"
                       "<DepositLineAdd><EntityRef><FullName>First Bank</FullName></EntityRef>"
                       "<AccountRef><FullName>Settlement</FullName></AccountRef><Memo>202</Memo><Amount>1500.00</Amount>"
                       "</DepositLineAdd></DepositAdd></DepositAddRq>"),
        QStringLiteral("<VendorAddRq requestID=\"1\"><VendorAdd><Name>Acme Title</Name></VendorAdd></VendorAddRq>"),
        QStringLiteral("<CustomerAddRq requestID=\"2\"><CustomerAdd><Name>Bob Buyer</Name></CustomerAdd></CustomerAddRq>"),
        QStringLiteral("<AccountAddRq requestID=\"3\"><AccountAdd><Name>Settlement</Name>"
                       "<AccountType>OtherCurrentLiability</AccountType></AccountAdd></AccountAddRq>"),
        QStringLiteral("<AccountQueryRq requestID=\"6\"><FullName>Trust Account</FullName></AccountQueryRq>"),
        QStringLiteral("<TxnDelRq requestID=\"7\"><TxnDelType>Check</TxnDelType><TxnID>12-345</TxnID></TxnDelRq>"),
        QStringLiteral("<CheckQueryRq requestID=\"8\"><TxnID>12-345</TxnID><TxnID>12-346</TxnID>"
                       "<IncludeLineItems>true</IncludeLineItems></CheckQueryRq>"),
        QStringLiteral("<DepositQueryRq requestID=\"9\"><TxnDateRangeFilter><FromTxnDate>2026-12-01</FromTxnDate>"
                       "<ToTxnDate>2026-12-31</ToTxnDate></TxnDateRangeFilter><AccountFilter><FullName>Trust Account"
                       "</FullName></AccountFilter><IncludeLineItems>true</IncludeLineItems></DepositQueryRq>"),
    };
    // Each request travels in a message of its own, and comparing with an empty list prints the
    // faults themselves when one is found, beside the request that caused them.
    for (const QString& rq : sound) EXPECT_EQ(qbXmlRequestFaults(qbxMessage(rq)), QStringList()) << rq.toStdString();
    // The version is not fixed at 13.0: the same check passes under 8.0, while the envelope test
    // shows 13.5 refused.
    EXPECT_EQ(qbXmlRequestFaults(qbxMessage(kSoundCheck, QStringLiteral("8.0"))), QStringList());
}

// Each case makes a single change to the sound check, so the fault it looks for can only come from
// that change. The requests after the loop are compared with the whole list of faults instead,
// which also proves that one mistake is not reported twice.
TEST(QbXmlRequestRules, EachFaultQuickBooksWouldRefuseIsNamed) {
    struct Case {
        const char* what;
        // The text in before must occur in kSoundCheck exactly as written, tags included; only its
        // first occurrence is changed.
        QString before, after;  // the change made to the sound check
        const char* fault;      // a part of the fault named
    };
    // The escaped ampersand counts as one character, because length is measured on the decoded
    // text: the literal is 46 characters long but the name is 42, one over the limit of 41.
    // Counting the raw text would report 46.
    const QString name42 = QStringLiteral("Coastal Abstract &amp; Title Research Services");  // 42 characters
    // The values sit close to sound ones. 0.5 and 5 are numbers, yet an amount needs two decimals;
    // 2026-02-30 has the right form but is no day of the calendar, so checking the pattern alone
    // would let it pass. An AccountRef that is present but empty gives a different fault from one
    // that is missing.
    const QList<Case> cases = {
        {"two elements swapped", QStringLiteral("<TxnDate>2026-12-14</TxnDate><Memo>File BT-17</Memo>"),
         QStringLiteral("<Memo>File BT-17</Memo><TxnDate>2026-12-14</TxnDate>"),
         "CheckAdd > TxnDate: out of order, after Memo"},
        {"an address line too long", QStringLiteral("<Addr1>1200 Main St</Addr1>"),
         QStringLiteral("<Addr1>Attn: Closing Department, Suite 400, Floor 4</Addr1>"),
         "Address > Addr1: 44 characters, at most 41"},
        {"a postal code too long", QStringLiteral("34236<"), QStringLiteral("34236-1234-5678<"),
         "PostalCode: 15 characters, at most 13"},
        {"the required bank missing", QStringLiteral("<AccountRef><FullName>Trust Account</FullName></AccountRef><Payee"),
         QStringLiteral("<Payee"), "CheckAdd: required AccountRef is missing"},
        {"an amount of one decimal", QStringLiteral("<Amount>0.05</Amount>"), QStringLiteral("<Amount>0.5</Amount>"),
         "\"0.5\" is not an AMTTYPE"},
        {"an amount of cents", QStringLiteral("<Amount>0.05</Amount>"), QStringLiteral("<Amount>5</Amount>"),
         "\"5\" is not an AMTTYPE"},
        {"an amount with a separator", QStringLiteral("<Amount>-100.00</Amount>"),
         QStringLiteral("<Amount>-1,100.00</Amount>"), "\"-1,100.00\" is not an AMTTYPE"},
        {"a date as typed", QStringLiteral("<TxnDate>2026-12-14</TxnDate>"), QStringLiteral("<TxnDate>12/14/2026</TxnDate>"),
         "\"12/14/2026\" is not a DATETYPE"},
        {"a date that is none", QStringLiteral("<TxnDate>2026-12-14</TxnDate>"), QStringLiteral("<TxnDate>2026-02-30</TxnDate>"),
         "is not a DATETYPE"},
        {"a boolean as a word", QStringLiteral(">true<"), QStringLiteral(">True<"), "\"True\" is not a BOOLTYPE"},
        {"a GUID without braces", QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"),
         QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"), "is not a GUIDTYPE"},
        {"an element the request has not", QStringLiteral("<Memo>File BT-17</Memo>"),
         QStringLiteral("<Memo>File BT-17</Memo><Payee>x</Payee>"), "CheckAdd > Payee: not an element of CheckAdd"},
        {"an element twice", QStringLiteral("<Memo>File BT-17</Memo>"),
         QStringLiteral("<Memo>File BT-17</Memo><Memo>again</Memo>"), "CheckAdd > Memo: more than once"},
        {"a reference by both", QStringLiteral("<FullName>Trust Account</FullName>"),
         QStringLiteral("<ListID>80000001-1</ListID><FullName>Trust Account</FullName>"), "exclude each other"},
        {"a reference by nothing", QStringLiteral("<AccountRef><FullName>Trust Account</FullName></AccountRef>"),
         QStringLiteral("<AccountRef></AccountRef>"), "AccountRef: one of ListID, FullName is required"},
        {"an address part out of order", QStringLiteral("<City>Sarasota</City><State>FL</State>"),
         QStringLiteral("<State>FL</State><City>Sarasota</City>"), "Address > City: out of order, after State"},
        {"an unknown attribute", QStringLiteral("<CheckAdd>"), QStringLiteral("<CheckAdd kind=\"x\">"),
         "attribute kind is not allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString rq = kSoundCheck;
        // Without this a case whose text no longer matches kSoundCheck would have no valid
        // position to replace at. The assertion ends the whole test, so the cases after it do not
        // run.
        ASSERT_TRUE(rq.contains(c.before));
        rq.replace(rq.indexOf(c.before), c.before.size(), c.after);
        const QStringList faults = qbXmlRequestFaults(qbxMessage(rq));
        // Looks for a part of the joined faults, not for equality, so a case still passes when its
        // change breaks further rules as well.
        EXPECT_TRUE(faults.join(u'\n').contains(QLatin1String(c.fault))) << faults.join(u'\n').toStdString();
        // The first fault must open with the request's name and its requestID, which tells
        // requests apart in a message holding several. The requests below carry no requestID, and
        // their paths begin with the bare name.
        EXPECT_TRUE(faults.join(u'\n').startsWith(QStringLiteral("CheckAddRq requestID=4"))) << faults.join(u'\n').toStdString();
    }
    // A name longer than a vendor's (41).
    EXPECT_EQ(qbXmlRequestFaults(qbxMessage(QStringLiteral("<VendorAddRq><VendorAdd><Name>") + name42 +
                                            QStringLiteral("</Name></VendorAdd></VendorAddRq>"))),
              QStringList({QStringLiteral("VendorAddRq > VendorAdd > Name: 42 characters, at most 41")}));
    // The fault lists every allowed value in a fixed order, so adding, removing or reordering
    // account types in the rules means changing this text too.
    EXPECT_EQ(qbXmlRequestFaults(qbxMessage(QStringLiteral("<AccountAddRq><AccountAdd><Name>Settlement</Name>"
                                                           "<AccountType>Liability</AccountType></AccountAdd></AccountAddRq>"))),
              QStringList({QStringLiteral("AccountAddRq > AccountAdd > AccountType: \"Liability\" is not one of "
                                          "AccountsPayable|AccountsReceivable|Bank|CostOfGoodsSold|CreditCard|Equity|"
                                          "Expense|FixedAsset|Income|LongTermLiability|NonPosting|OtherAsset|"
                                          "OtherCurrentAsset|OtherCurrentLiability|OtherExpense|OtherIncome")}));
    // A missing first element is reported once as missing, and the TxnID that follows it is not
    // also called out of order.
    EXPECT_EQ(qbXmlRequestFaults(qbxMessage(QStringLiteral("<TxnDelRq><TxnID>1-2</TxnID></TxnDelRq>"))),
              QStringList({QStringLiteral("TxnDelRq: required TxnDelType is missing")}));
    // TxnID and AccountFilter are each accepted in a query by themselves; together they give one
    // fault on the request, not one for each element.
    EXPECT_EQ(qbXmlRequestFaults(qbxMessage(QStringLiteral("<CheckQueryRq><TxnID>1-2</TxnID><AccountFilter><FullName>"
                                                           "Trust Account</FullName></AccountFilter></CheckQueryRq>"))),
              QStringList({QStringLiteral("CheckQueryRq: elements of 2 alternatives that exclude each other")}));
}

// These cases hold whole messages, since the envelope itself is what is broken. Where body is used
// it is sound, so the fault comes from what surrounds it.
TEST(QbXmlRequestRules, TheEnvelopeIsChecked) {
    struct Case {
        const char* what;
        QString message;
        const char* fault;
    };
    const QString body = QStringLiteral("<VendorAddRq><VendorAdd><Name>Acme</Name></VendorAdd></VendorAddRq>");
    // The two prolog cases are written by hand because qbxMessage always writes both declarations.
    // Replacing QBXMLMsgsRq changes the start and end tags alike, so that message stays
    // well-formed and fails on the name alone. Dropping the last three characters leaves the
    // closing tag as </QBX, which is not XML.
    const QList<Case> cases = {
        {"no qbxml version", QStringLiteral("<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\">") + body +
                                 QStringLiteral("</QBXMLMsgsRq></QBXML>"),
         "prolog: no <?qbxml version=\"...\"?> before QBXML"},
        {"a version never published", qbxMessage(body, QStringLiteral("13.5")), "names no qbXML version"},
        {"no XML declaration", QStringLiteral("<?qbxml version=\"13.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\">") +
                                   body + QStringLiteral("</QBXMLMsgsRq></QBXML>"),
         "prolog: no <?xml version=\"1.0\"?> declaration first"},
        {"an onError QuickBooks does not know", QString(qbxMessage(body)).replace(QStringLiteral("stopOnError"), QStringLiteral("stop")),
         "onError \"stop\""},
        {"no request", qbxMessage(QString()), "QBXMLMsgsRq: no request"},
        {"a request not listed", qbxMessage(QStringLiteral("<VendorModRq/>")), "VendorModRq: not a request"},
        {"not XML", qbxMessage(body).chopped(3), "not well-formed"},
        {"a response set", QString(qbxMessage(body)).replace(QStringLiteral("QBXMLMsgsRq"), QStringLiteral("QBXMLMsgsRs")), "must hold one QBXMLMsgsRq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = qbXmlRequestFaults(c.message);
        EXPECT_TRUE(faults.join(u'\n').contains(QLatin1String(c.fault))) << faults.join(u'\n').toStdString();
    }
}

// Proves both ways of reading an expected fault: the list that the check returns and the list that
// the guard collects hold the same single entry.
TEST(QbXmlRequestRules, ExpectedFaultsAreCollectedNotFailed) {
    // Must be alive before the check runs; without it the fault would fail this very test.
    QbXmlFaultsExpected expected;
    const QString bad = qbxMessage(QStringLiteral("<VendorAddRq><VendorAdd/></VendorAddRq>"));
    EXPECT_EQ(checkQbXmlRequest(bad, "here"), QStringList({QStringLiteral("VendorAddRq > VendorAdd: required Name is missing")}));
    EXPECT_EQ(expected.faults(), QStringList({QStringLiteral("VendorAddRq > VendorAdd: required Name is missing")}));
}

}  // namespace
}  // namespace brindle::test
