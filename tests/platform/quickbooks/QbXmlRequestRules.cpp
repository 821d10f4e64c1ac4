/*
 * Checks the text of a qbXML request against a table of element rules and describes each broken
 * rule as one line of text. The prolog is read first, then the message is parsed into a tree, and
 * each request in it is walked recursively, with the table giving order, counts, exclusions and
 * value formats. A second entry point can also record the request, and turns the faults into test
 * failures unless a test has announced that it expects them. Two scoped objects switch expecting
 * and recording on through counters; the lists they fill are shared by the whole process and
 * guarded by mutexes. A static initializer hooks the check into QbConnection, so requests are
 * checked without the tests asking for it.
 */
#include "tests/platform/quickbooks/QbXmlRequestRules.h"

#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbXml.h"

#include <QDate>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace brindle::test {

namespace {

// Selects the check that qbxValueFault applies to an element's text. Agg is the exception: such an
// element has children instead of a value, and qbxCheckAggregate recurses into it.
enum class Kind { Str, Id, Amt, Date, DateTime, Bool, Guid, Enum, Int, Float, Agg };

// One element of an aggregate, in the order the reference lists it.
struct QbxField {
    // name and of are plain pointers that the struct does not own. The table fills them with
    // string literals, which live as long as the program; a pointer to a temporary string would
    // dangle.
    const char* name;
    Kind kind;
    int maxLength = 0;             // Str: the longest text, in characters
    const char* of = nullptr;      // Agg: its aggregate; Enum: the values, '|' between
    // At least one occurrence must be there. For a Str field the text must also be more than
    // whitespace.
    bool required = false;
    // Allows several occurrences in a row. Without it a second one is a fault.
    bool repeats = false;
    int choice = 0;                // fields of one non-zero choice and of different
    int alternative = 0;           // alternatives exclude each other ("BEGIN OR")

    // The modifiers return a changed copy and leave the original alone, so they can be chained and
    // a shared field can be reused: str("FullName", 159).rep().alt(1, 1) is a repeatable field in
    // alternative 1 of choice 1.
    QbxField req() const { QbxField f = *this; f.required = true; return f; }
    QbxField rep() const { QbxField f = *this; f.repeats = true; return f; }
    QbxField alt(int c, int a) const { QbxField f = *this; f.choice = c; f.alternative = a; return f; }
};

// These builders fill QbxField by position, so they depend on the order of its members. agg and
// oneOf pass 0 for maxLength only to reach the member of behind it.
QbxField str(const char* name, int maxLength) { return {name, Kind::Str, maxLength}; }
QbxField typed(const char* name, Kind kind) { return {name, kind}; }
QbxField agg(const char* name, const char* of) { return {name, Kind::Agg, 0, of}; }
QbxField oneOf(const char* name, const char* values) { return {name, Kind::Enum, 0, values}; }

struct QbxAggregate {
    // The position in this list is the order the elements must follow; qbxCheckAggregate compares
    // these indexes.
    QList<QbxField> fields;
    const char* attributes = "";   // the attributes it may carry, '|' between
    bool choiceRequired = false;   // one alternative of choice 1 must be there
};

// qbXML 13.0 request reference (Intuit QuickBooks Desktop SDK, Onscreen
// Reference: AccountQuery, AccountAdd, CustomerAdd, VendorAdd, CheckAdd,
// DepositAdd, CheckQuery, DepositQuery, TxnDel), the elements in the order
// the reference gives them. Lengths are the US edition's. Aggregates the
// program never sends are left out: an element of theirs counts as unknown.
const QHash<QString, QbxAggregate>& qbxRules() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Initialization of a function-local static is thread-safe, and the table is not
    // changed afterwards.
    static const QHash<QString, QbxAggregate> rules = [] {
        QHash<QString, QbxAggregate> r;
        // The two fields are different alternatives of choice 1, and the final true demands one of
        // them. A reference with both is a fault, and so is an empty one.
        const auto ref = [](int fullNameMax) {
            return QbxAggregate{{typed("ListID", Kind::Id).alt(1, 0), str("FullName", fullNameMax).alt(1, 1)}, "", true};
        };
        // A list reference: ListID or FullName; FullName is the whole name
        // with its parents ("Parent:Child").
        r.insert("AccountRef", ref(159));
        r.insert("EntityRef", ref(209));
        r.insert("ClassRef", ref(159));
        r.insert("CurrencyRef", ref(64));
        r.insert("PaymentMethodRef", ref(31));
        r.insert("SalesTaxCodeRef", ref(3));
        r.insert("SalesRepRef", ref(5));
        r.insert("CustomerRef", ref(209));
        r.insert("VendorTypeRef", ref(159));
        r.insert("TermsRef", ref(31));
        r.insert("CustomerTypeRef", ref(159));
        // No field is required and none belongs to a choice, so an address may hold any subset as
        // long as the order is kept. Billing, shipping, vendor and check addresses all use this
        // one rule.
        r.insert("Address", {{str("Addr1", 41), str("Addr2", 41), str("Addr3", 41), str("Addr4", 41), str("Addr5", 41),
                              str("City", 31), str("State", 21), str("PostalCode", 13), str("Country", 31),
                              str("Note", 41)}});

        const QbxField includeRet = str("IncludeRetElement", 50).rep();
        const QbxField ownerId = typed("OwnerID", Kind::Guid).rep();
        const char* activeStatus = "ActiveOnly|InactiveOnly|All";
        const char* accountTypes =
            "AccountsPayable|AccountsReceivable|Bank|CostOfGoodsSold|CreditCard|Equity|Expense|FixedAsset|Income|"
            "LongTermLiability|NonPosting|OtherAsset|OtherCurrentAsset|OtherCurrentLiability|OtherExpense|OtherIncome";

        // Either ListIDs, or FullNames, or the filters: all the filters share alternative 2 and
        // may be combined. A choice is not demanded, so a query with none of them passes.
        // IncludeRetElement and OwnerID belong to no choice and go with any alternative.
        r.insert("AccountQueryRq",
                 {{typed("ListID", Kind::Id).rep().alt(1, 0), str("FullName", 159).rep().alt(1, 1),
                   typed("MaxReturned", Kind::Int).alt(1, 2), oneOf("ActiveStatus", activeStatus).alt(1, 2),
                   typed("FromModifiedDate", Kind::DateTime).alt(1, 2), typed("ToModifiedDate", Kind::DateTime).alt(1, 2),
                   oneOf("AccountType", accountTypes).alt(1, 2), includeRet, ownerId},
                  "requestID|metaData"});
        // A request and the aggregate inside it are two entries. In agg() the first argument is
        // the element name in the XML and the second the key of its rule here; they differ for
        // ParentRef below, which follows the AccountRef rule.
        r.insert("AccountAddRq", {{agg("AccountAdd", "AccountAdd").req(), includeRet}, "requestID"});
        r.insert("AccountAdd", {{str("Name", 31).req(), typed("IsActive", Kind::Bool), agg("ParentRef", "AccountRef"),
                                 oneOf("AccountType", accountTypes).req(), str("AccountNumber", 7),
                                 str("BankNumber", 25), str("Desc", 200), typed("OpenBalance", Kind::Amt),
                                 typed("OpenBalanceDate", Kind::Date), agg("SalesTaxCodeRef", "SalesTaxCodeRef"),
                                 typed("TaxLineID", Kind::Int), agg("CurrencyRef", "CurrencyRef")}});
        r.insert("CustomerAddRq", {{agg("CustomerAdd", "CustomerAdd").req(), includeRet}, "requestID"});
        r.insert("CustomerAdd",
                 {{str("Name", 41).req(), typed("IsActive", Kind::Bool), agg("ClassRef", "ClassRef"),
                   agg("ParentRef", "CustomerRef"), str("CompanyName", 41), str("Salutation", 15), str("FirstName", 25),
                   str("MiddleName", 5), str("LastName", 25), str("JobTitle", 41), agg("BillAddress", "Address"),
                   agg("ShipAddress", "Address"), str("Phone", 21), str("AltPhone", 21), str("Fax", 21),
                   str("Email", 1023), str("Cc", 1023), str("Contact", 41), str("AltContact", 41),
                   agg("CustomerTypeRef", "CustomerTypeRef"), agg("TermsRef", "TermsRef"),
                   agg("SalesRepRef", "SalesRepRef"), typed("OpenBalance", Kind::Amt),
                   typed("OpenBalanceDate", Kind::Date)}});
        r.insert("VendorAddRq", {{agg("VendorAdd", "VendorAdd").req(), includeRet}, "requestID"});
        r.insert("VendorAdd",
                 {{str("Name", 41).req(), typed("IsActive", Kind::Bool), agg("ClassRef", "ClassRef"),
                   typed("IsTaxAgency", Kind::Bool), str("CompanyName", 41), str("Salutation", 15), str("FirstName", 25),
                   str("MiddleName", 5), str("LastName", 25), str("JobTitle", 41), agg("VendorAddress", "Address"),
                   agg("ShipAddress", "Address"), str("Phone", 21), str("AltPhone", 21), str("Fax", 21),
                   str("Email", 1023), str("Cc", 1023), str("Contact", 41), str("AltContact", 41),
                   str("NameOnCheck", 41), str("AccountNumber", 99), str("Notes", 4095),
                   agg("VendorTypeRef", "VendorTypeRef"), agg("TermsRef", "TermsRef"), typed("CreditLimit", Kind::Amt),
                   str("VendorTaxIdent", 15), typed("IsVendorEligibleFor1099", Kind::Bool),
                   typed("OpenBalance", Kind::Amt), typed("OpenBalanceDate", Kind::Date)}});

        r.insert("CheckAddRq", {{agg("CheckAdd", "CheckAdd").req(), includeRet}, "requestID"});
        // ExpenseLineAdd repeats but is not required, so a check without expense lines passes. The
        // lines have to come last, since they are the last field.
        r.insert("CheckAdd", {{agg("AccountRef", "AccountRef").req(), agg("PayeeEntityRef", "EntityRef"),
                               str("RefNumber", 11), typed("TxnDate", Kind::Date), str("Memo", 4095),
                               agg("Address", "Address"), typed("IsToBePrinted", Kind::Bool),
                               typed("ExchangeRate", Kind::Float), typed("ExternalGUID", Kind::Guid),
                               agg("ExpenseLineAdd", "ExpenseLineAdd").rep()},
                              "defMacro"});
        r.insert("ExpenseLineAdd",
                 {{agg("AccountRef", "AccountRef"), typed("Amount", Kind::Amt), str("Memo", 4095),
                   agg("CustomerRef", "CustomerRef"), agg("ClassRef", "ClassRef"),
                   agg("SalesTaxCodeRef", "SalesTaxCodeRef"),
                   oneOf("BillableStatus", "Billable|NotBillable|HasBeenBilled"), agg("SalesRepRef", "SalesRepRef")}});
        r.insert("DepositAddRq", {{agg("DepositAdd", "DepositAdd").req(), includeRet}, "requestID"});
        r.insert("DepositAdd", {{typed("TxnDate", Kind::Date), agg("DepositToAccountRef", "AccountRef").req(),
                                 str("Memo", 4095), agg("CurrencyRef", "CurrencyRef"),
                                 typed("ExchangeRate", Kind::Float), typed("ExternalGUID", Kind::Guid),
                                 agg("DepositLineAdd", "DepositLineAdd").rep()},
                                "defMacro"});
        // A line deposits a payment received before, or money from an account.
        r.insert("DepositLineAdd",
                 {{typed("PaymentTxnID", Kind::Id).alt(1, 0), typed("PaymentTxnLineID", Kind::Id).alt(1, 0),
                   str("OverrideMemo", 4095).alt(1, 0), str("OverrideCheckNumber", 11).alt(1, 0),
                   agg("OverrideClassRef", "ClassRef").alt(1, 0), agg("EntityRef", "EntityRef").alt(1, 1),
                   agg("AccountRef", "AccountRef").alt(1, 1), str("Memo", 4095).alt(1, 1),
                   str("CheckNumber", 11).alt(1, 1), agg("PaymentMethodRef", "PaymentMethodRef").alt(1, 1),
                   agg("ClassRef", "ClassRef").alt(1, 1), typed("Amount", Kind::Amt).alt(1, 1)}});

        // Both elements are required, and the type must come before the TxnID.
        r.insert("TxnDelRq",
                 {{oneOf("TxnDelType",
                         "ARRefundCreditCard|Bill|BillPaymentCheck|BillPaymentCreditCard|BuildAssembly|Charge|Check|"
                         "CreditCardCharge|CreditCardCredit|CreditMemo|Deposit|Estimate|InventoryAdjustment|Invoice|"
                         "ItemReceipt|JournalEntry|PayrollLiabilityAdjustment|PayrollPriorPayment|PayrollYearToDateAdjustment|"
                         "PurchaseOrder|ReceivePayment|SalesOrder|SalesReceipt|SalesTaxPaymentCheck|TimeTracking|"
                         "TransferInventory|VehicleMileage|VendorCredit")
                       .req(),
                   typed("TxnID", Kind::Id).req()},
                  "requestID"});

        // From and To share an alternative, so either one or both may stand, but not beside a
        // DateMacro. An empty filter is a fault because a choice is required.
        r.insert("TxnDateRangeFilter", {{typed("FromTxnDate", Kind::Date).alt(1, 0), typed("ToTxnDate", Kind::Date).alt(1, 0),
                                         oneOf("DateMacro",
                                               "All|Today|ThisWeek|ThisWeekToDate|ThisMonth|ThisMonthToDate|ThisQuarter|"
                                               "ThisQuarterToDate|ThisYear|ThisYearToDate|Yesterday|LastWeek|LastWeekToDate|"
                                               "LastMonth|LastMonthToDate|LastQuarter|LastQuarterToDate|LastYear|"
                                               "LastYearToDate|NextWeek|NextFourWeeks|NextMonth|NextQuarter|NextYear")
                                             .alt(1, 1)},
                                        "", true});
        // Unlike the transaction date filter, this one demands no choice and has no required
        // field, so either end may be left open.
        r.insert("ModifiedDateRangeFilter",
                 {{typed("FromModifiedDate", Kind::DateTime), typed("ToModifiedDate", Kind::DateTime)}});
        // Four ways to name accounts, of which exactly one must be used. ListID and FullName may
        // repeat; the two WithChildren forms take a single entry.
        r.insert("AccountFilter", {{typed("ListID", Kind::Id).rep().alt(1, 0), str("FullName", 159).rep().alt(1, 1),
                                    typed("ListIDWithChildren", Kind::Id).alt(1, 2),
                                    str("FullNameWithChildren", 159).alt(1, 3)},
                                   "", true});
        r.insert("EntityFilter", {{typed("ListID", Kind::Id).rep().alt(1, 0), str("FullName", 209).rep().alt(1, 1),
                                   typed("ListIDWithChildren", Kind::Id).alt(1, 2),
                                   str("FullNameWithChildren", 209).alt(1, 3)},
                                  "", true});
        // The queries: a list of references, or filters (choice 1); of the
        // two date filters one (choice 2).
        const QList<QbxField> filters = {
            typed("MaxReturned", Kind::Int).alt(1, 3),
            agg("ModifiedDateRangeFilter", "ModifiedDateRangeFilter").alt(1, 3),
            agg("TxnDateRangeFilter", "TxnDateRangeFilter").alt(1, 3),
            agg("EntityFilter", "EntityFilter").alt(1, 3),
            agg("AccountFilter", "AccountFilter").alt(1, 3)};
        // Builds the rule that check and deposit queries share. It captures the locals above by
        // reference, which holds because it is only called inside this initializer.
        const auto query = [&](bool refNumbers) {
            QbxAggregate q{{typed("TxnID", Kind::Id).rep().alt(1, 0)}, "requestID|metaData|iterator|iteratorID"};
            // RefNumber has to be inserted before the filters, as list position is element order.
            // Alternative numbers only need to differ: a deposit query uses 0 and 3 and simply has
            // no 1 or 2.
            if (refNumbers) q.fields << str("RefNumber", 11).rep().alt(1, 1) << str("RefNumberCaseSensitive", 11).rep().alt(1, 2);
            q.fields << filters;
            // Fields without a choice, so they may follow a list of TxnIDs as well as filters.
            q.fields << typed("IncludeLineItems", Kind::Bool) << typed("IncludeLinkedTxns", Kind::Bool) << includeRet
                     << ownerId;
            return q;
        };
        r.insert("CheckQueryRq", query(true));
        r.insert("DepositQueryRq", query(false));
        return r;
    }();
    return rules;
}

// The date-range filters exclude each other within the filters of a query.
bool qbxDateFiltersClash(const qb::XmlElement& e) {
    // Both filters carry alternative 3 of choice 1, so the check on alternatives lets them stand
    // together. This test is what keeps them apart.
    return e.child(u"ModifiedDateRangeFilter") && e.child(u"TxnDateRangeFilter");
}

// Returns an empty string when the text suits the field, otherwise the reason without a path; the
// caller puts the path in front.
QString qbxValueFault(const QbxField& f, const QString& text) {
    // "12.50" and "-0.05" match. "12.5", ".50", "+3.00" and "1,200.00" do not.
    static const QRegularExpression amount(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    static const QRegularExpression date(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    // The time is optional, and so is the offset after it, but an offset needs a time:
    // "2024-03-05", "2024-03-05T10:20:30" and "2024-03-05T10:20:30-08:00" all match.
    static const QRegularExpression dateTime(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}(T[0-9]{2}:[0-9]{2}:[0-9]{2}([+-][0-9]{2}:[0-9]{2})?)?$"));
    static const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    // "2", "1.25" and ".5" match; "1." does not, because a digit must come last.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    const QString quoted = QLatin1Char('"') + text + QLatin1Char('"');
    switch (f.kind) {
    case Kind::Str:
        // A text of exactly maxLength passes: with a limit of 31, 31 is fine and 32 is reported.
        // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane
        // counts as two.
        if (text.size() > f.maxLength)
            return QStringLiteral("%1 characters, at most %2").arg(text.size()).arg(f.maxLength);
        // Covers a required element that is present but blank. One that is absent is reported by
        // qbxCheckAggregate, and a blank optional one passes.
        if (f.required && text.trimmed().isEmpty()) return QStringLiteral("required, and empty");
        return {};
    case Kind::Id:
        // Demands only that the ID is not blank and has no whitespace around it; its inner form is
        // not judged.
        return text.trimmed().isEmpty() || text != text.trimmed() ? quoted + QStringLiteral(" is not an IDTYPE") : QString();
    case Kind::Amt:
        // AMTTYPE: digits, an optional minus, and exactly two decimals.
        return amount.match(text).hasMatch() ? QString() : quoted + QStringLiteral(" is not an AMTTYPE (-0.00)");
    case Kind::Date: {
        // The pattern secures the shape, and QDate then rejects days that do not exist, such as
        // 2023-02-29. The captures are read only after a match, because || stops at the first true
        // condition.
        const QRegularExpressionMatch m = date.match(text);
        if (!m.hasMatch() || !QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid())
            return quoted + QStringLiteral(" is not a DATETYPE (YYYY-MM-DD)");
        return {};
    }
    case Kind::DateTime:
        return dateTime.match(text).hasMatch() ? QString() : quoted + QStringLiteral(" is not a DATETIMETYPE");
    case Kind::Bool:
        return text == QLatin1String("true") || text == QLatin1String("false")
                   ? QString()
                   : quoted + QStringLiteral(" is not a BOOLTYPE (true or false)");
    case Kind::Guid:
        return guid.match(text).hasMatch() ? QString() : quoted + QStringLiteral(" is not a GUIDTYPE ({8-4-4-4-12})");
    case Kind::Enum:
        // Splitting first makes this a comparison of whole values, case included. A search in the
        // joined string would accept fragments such as "Payment".
        return QString::fromLatin1(f.of).split(QLatin1Char('|')).contains(text)
                   ? QString()
                   : quoted + QStringLiteral(" is not one of ") + QString::fromLatin1(f.of);
    case Kind::Int:
        return integer.match(text).hasMatch() ? QString() : quoted + QStringLiteral(" is not an INTTYPE");
    case Kind::Float:
        return decimal.match(text).hasMatch() ? QString() : quoted + QStringLiteral(" is not a FLOATTYPE");
    // An aggregate has no value to judge; the case is there so that the switch names every Kind.
    case Kind::Agg:
        break;
    }
    return {};
}

// Checks one aggregate and, through recursion, everything below it. Faults are appended and the
// walk goes on, so one request can yield several. The path grows on the way down, for example
// "CheckAddRq requestID=1 > CheckAdd > AccountRef".
void qbxCheckAggregate(const qb::XmlElement& e, const QbxAggregate& rule, const QString& path, QStringList& faults) {
    // SkipEmptyParts matters for rules without attributes: splitting "" would otherwise give one
    // empty name instead of an empty list.
    const QStringList allowed = QString::fromLatin1(rule.attributes).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const auto& [name, value] : e.attributes)
        if (!allowed.contains(name)) faults << path + QStringLiteral(": attribute %1 is not allowed").arg(name);
    if (!e.text.isEmpty()) faults << path + QStringLiteral(": text \"%1\" inside an aggregate").arg(e.text);
    // Occurrences per field, with the same indexes as rule.fields.
    QList<int> counts(rule.fields.size(), 0);
    // The highest field index met so far, -1 before the first known child.
    int last = -1;
    for (const qb::XmlElement& c : e.children) {
        const QString at = path + QStringLiteral(" > ") + c.name;
        int j = -1;
        // The loop does not stop at a match, so a name listed twice in a rule would resolve to its
        // later entry. Names therefore have to be unique within a rule.
        for (int i = 0; i < rule.fields.size(); ++i)
            if (c.name == QLatin1String(rule.fields[i].name)) j = i;
        if (j < 0) {
            faults << at + QStringLiteral(": not an element of ") + e.name;
            // An unknown element has no position or rule, so it leaves last and counts alone and
            // its children are not visited.
            continue;
        }
        // In CheckAdd, AccountRef is 0, RefNumber 2 and Memo 4. For the children AccountRef, Memo,
        // RefNumber the third has j = 2 and last = 4, giving "out of order, after Memo". A repeat
        // that is not adjacent is reported here too, as out of order and not as "more than once".
        // Since j is at least 0, last is a valid index whenever j is below it.
        if (j < last)
            faults << at + QStringLiteral(": out of order, after ") + QLatin1String(rule.fields[last].name);
        else if (j == last && !rule.fields[j].repeats)
            faults << at + QStringLiteral(": more than once");
        // Keeps the furthest position, so a misplaced element does not move the mark back for
        // those after it.
        last = std::max(last, j);
        ++counts[j];
        const QbxField& f = rule.fields[j];
        if (f.kind == Kind::Agg) {
            // The rule is looked up by f.of, not by the element's name. A key absent from the
            // table would yield a default rule without fields, and each child would then be
            // reported as unknown.
            qbxCheckAggregate(c, qbxRules().value(QLatin1String(f.of)), at, faults);
        } else {
            if (!c.children.isEmpty()) faults << at + QStringLiteral(": elements inside a value");
            // A value may carry one attribute at most, and only useMacro.
            if (!c.attributes.isEmpty() && !(c.attributes.size() == 1 && c.attributes[0].first == QLatin1String("useMacro")))
                faults << at + QStringLiteral(": attributes on a value");
            if (const QString fault = qbxValueFault(f, c.text); !fault.isEmpty()) faults << at + QStringLiteral(": ") + fault;
        }
    }
    QHash<int, QList<int>> alternatives;  // per choice, the alternatives present
    for (int i = 0; i < rule.fields.size(); ++i) {
        const QbxField& f = rule.fields[i];
        if (f.required && counts[i] == 0) faults << path + QStringLiteral(": required %1 is missing").arg(f.name);
        // Each alternative is noted once, however many of its elements are present. A deposit line
        // with EntityRef and Amount gives {1} and passes; PaymentTxnID with Amount gives {0, 1}
        // and is a fault.
        if (f.choice && counts[i] > 0 && !alternatives[f.choice].contains(f.alternative))
            alternatives[f.choice] << f.alternative;
    }
    for (auto it = alternatives.cbegin(); it != alternatives.cend(); ++it)
        if (it.value().size() > 1)
            faults << path + QStringLiteral(": elements of %1 alternatives that exclude each other").arg(it.value().size());
    // choiceRequired looks at choice 1 alone. value(1) gives an empty list when no element of that
    // choice was found.
    if (rule.choiceRequired && alternatives.value(1).isEmpty()) {
        QStringList names;
        for (const QbxField& f : rule.fields)
            if (f.choice == 1) names << QLatin1String(f.name);
        faults << path + QStringLiteral(": one of %1 is required").arg(names.join(QStringLiteral(", ")));
    }
    if (qbxDateFiltersClash(e))
        faults << path + QStringLiteral(": ModifiedDateRangeFilter and TxnDateRangeFilter exclude each other");
}

// The qbXML versions Intuit has published; a request naming another is refused.
bool qbxKnownVersion(QStringView version) {
    // Versions are compared as text, so "13" is not "13.0". The version does not select a rule
    // set; the same table applies to all of them.
    static const QStringList known = {"1.0",  "1.1",  "2.0",  "2.1",  "3.0",  "4.0",  "4.1",  "5.0",  "6.0", "7.0",
                                      "8.0",  "9.0",  "10.0", "11.0", "12.0", "13.0", "14.0", "15.0", "16.0"};
    return known.contains(version.toString());
}

// The prolog: the XML declaration, then the qbxml instruction naming a
// version, then the QBXML element.
void qbxCheckProlog(const QString& request, QStringList& faults) {
    // Accepts version="13.0" with optional whitespace and nothing else; single quotes or a further
    // pseudo-attribute do not match.
    static const QRegularExpression versionData(QStringLiteral("^\\s*version\\s*=\\s*\"([^\"]*)\"\\s*$"));
    // The parsed tree begins at the root element, so the prolog is read separately from the token
    // stream. On malformed input atEnd() turns true and the loop ends.
    QXmlStreamReader reader(request);
    bool declaration = false, instruction = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartDocument) {
            // The reader emits StartDocument even when the text has no XML declaration.
            // documentVersion() is empty in that case, which tells the two apart.
            declaration = reader.documentVersion() == QLatin1String("1.0");
        } else if (token == QXmlStreamReader::ProcessingInstruction) {
            if (reader.processingInstructionTarget() != QLatin1String("qbxml")) continue;
            if (instruction) faults << QStringLiteral("prolog: more than one qbxml instruction");
            instruction = true;
            const QRegularExpressionMatch m = versionData.match(reader.processingInstructionData().toString());
            if (!m.hasMatch() || !qbxKnownVersion(m.captured(1)))
                faults << QStringLiteral("prolog: <?qbxml %1?> names no qbXML version")
                              .arg(reader.processingInstructionData().toString());
        } else if (token == QXmlStreamReader::StartElement) {
            // The prolog ends at the root element, so an instruction further down does not count.
            break;
        }
    }
    // Both flags start as false and are judged after the loop, so an empty message gets both
    // faults.
    if (!declaration) faults << QStringLiteral("prolog: no <?xml version=\"1.0\"?> declaration first");
    if (!instruction) faults << QStringLiteral("prolog: no <?qbxml version=\"...\"?> before QBXML");
}

// A counter and not a flag, so that several of these objects can be alive at once; the state ends
// with the last of them.
QAtomicInt g_expected;  // QbXmlFaultsExpected alive
QMutex g_expectedMutex;
QStringList g_expectedFaults;
QAtomicInt g_recording;  // QbXmlRequestsSeen alive
QMutex g_seenMutex;
QList<QbXmlRequestsSeen::Seen> g_seen;

}  // namespace

// Returns an empty list for a request that passes. Malformed XML, a wrong root or a wrong QBXML
// content ends the check early, because the later steps rely on that structure; from there on
// faults are collected without stopping.
QStringList qbXmlRequestFaults(const QString& request) {
    QStringList faults;
    qbxCheckProlog(request, faults);
    const std::optional<qb::XmlElement> doc = qb::parseXml(request);
    if (!doc) return faults << QStringLiteral("the message is not well-formed XML");
    if (doc->name != QLatin1String("QBXML")) return faults << QStringLiteral("the root is %1, not QBXML").arg(doc->name);
    // The size is tested before children[0] is read, so an empty QBXML element does not index out
    // of range.
    if (!doc->attributes.isEmpty() || !doc->text.isEmpty() || doc->children.size() != 1 ||
        doc->children[0].name != QLatin1String("QBXMLMsgsRq"))
        return faults << QStringLiteral("QBXML: must hold one QBXMLMsgsRq and nothing else");
    const qb::XmlElement& messages = doc->children[0];
    const QString onError = messages.attribute(u"onError");
    if (onError != QLatin1String("stopOnError") && onError != QLatin1String("continueOnError") &&
        onError != QLatin1String("rollbackOnError"))
        faults << QStringLiteral("QBXMLMsgsRq: onError \"%1\" is not stopOnError, continueOnError or rollbackOnError")
                      .arg(onError);
    for (const auto& [name, value] : messages.attributes)
        if (name != QLatin1String("onError")) faults << QStringLiteral("QBXMLMsgsRq: attribute %1 is not allowed").arg(name);
    if (!messages.text.isEmpty()) faults << QStringLiteral("QBXMLMsgsRq: text inside the message set");
    if (messages.children.isEmpty()) faults << QStringLiteral("QBXMLMsgsRq: no request");
    for (const qb::XmlElement& rq : messages.children) {
        QString path = rq.name;
        // The ID tells apart several requests of the same kind in one message set.
        if (const QString id = rq.attribute(u"requestID"); !id.isEmpty()) path += QStringLiteral(" requestID=") + id;
        // The table also holds inner aggregates such as AccountAdd, so being listed is not enough:
        // the Rq ending keeps them from passing as requests.
        if (!rq.name.endsWith(QLatin1String("Rq")) || !qbxRules().contains(rq.name)) {
            faults << path + QStringLiteral(": not a request this reference lists");
            continue;
        }
        qbxCheckAggregate(rq, qbxRules().value(rq.name), path, faults);
    }
    return faults;
}

// The request is recorded before it is checked, so recordings include faulty ones. The faults are
// returned in every case, whether they were gathered or reported as test failures.
QStringList checkQbXmlRequest(const QString& request, const char* where) {
    // The counter is read before the mutex is taken, so calls cost no lock while nobody records.
    if (g_recording.loadAcquire() > 0) {
        const QMutexLocker lock(&g_seenMutex);
        g_seen.append({QString::fromLatin1(where), request});
    }
    const QStringList faults = qbXmlRequestFaults(request);
    if (faults.isEmpty()) return faults;
    // While a QbXmlFaultsExpected lives, faults go to its list and the test does not fail.
    if (g_expected.loadAcquire() > 0) {
        const QMutexLocker lock(&g_expectedMutex);
        g_expectedFaults << faults;
        return faults;
    }
    // ADD_FAILURE is not fatal: each fault becomes a failure of its own and the calling code runs
    // on.
    for (const QString& fault : faults)
        ADD_FAILURE() << "qbXML request " << where << " breaks a rule: " << fault.toStdString() << "\nThe request:\n"
                      << request.toStdString();
    return faults;
}

QbXmlFaultsExpected::QbXmlFaultsExpected() {
    const QMutexLocker lock(&g_expectedMutex);
    // fetchAndAdd returns the count from before, so only the first object alive clears the list (0
    // to 1); a nested one (1 to 2) keeps what was gathered. The lock keeps the clearing apart from
    // an append on another thread.
    if (g_expected.fetchAndAddAcquire(1) == 0) g_expectedFaults.clear();
}

// Only the count drops. The gathered faults stay until the next first object clears them.
QbXmlFaultsExpected::~QbXmlFaultsExpected() { g_expected.fetchAndSubRelease(1); }

QStringList QbXmlFaultsExpected::faults() const {
    // Hands out a copy made under the lock. Objects alive together share one list, so a nested one
    // also sees faults gathered before it was made.
    const QMutexLocker lock(&g_expectedMutex);
    return g_expectedFaults;
}

QbXmlRequestsSeen::QbXmlRequestsSeen() {
    // Same scheme as for expected faults: the first recorder alive starts with an empty list, and
    // nested ones add to the same recording.
    const QMutexLocker lock(&g_seenMutex);
    if (g_recording.fetchAndAddAcquire(1) == 0) g_seen.clear();
}

QbXmlRequestsSeen::~QbXmlRequestsSeen() { g_recording.fetchAndSubRelease(1); }

QList<QbXmlRequestsSeen::Seen> QbXmlRequestsSeen::requests() const {
    // The copy is taken under the lock, so the caller can go through it while other threads go on
    // recording.
    const QMutexLocker lock(&g_seenMutex);
    return g_seen;
}

namespace {
// Every program linking this checks what QbConnection sends, from its start.
[[maybe_unused]] const bool g_checkEverySent = [] {
    // Runs during static initialization; the bool exists only to have an initializer to run.
    // Standing last in the file, it is initialized after the lists and mutexes the observer uses.
    // The observer drops the returned faults, since checkQbXmlRequest has already reported or
    // gathered them.
    qb::QbConnection::setRequestObserver(
        [](const QString& request) { checkQbXmlRequest(request, "sent through QbConnection"); });
    return true;
}();
}  // namespace

}  // namespace brindle::test
