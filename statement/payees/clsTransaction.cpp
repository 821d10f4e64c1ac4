#include "statement/payees/clsTransaction.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"

namespace brindle::ledra {

void clsTransaction::setCheck(const QString& v) { m_check = vb::CBool(v); }

CollectionPtr clsTransaction::GetMemberNames() {
    auto names = std::make_shared<Collection>();
    for (const char* name :
         {"Address1", "Address2", "Address3", "City", "State", "Zip", "BankAccountName", "Payee", "Amount", "Memo",
          "Reference", "AssignedAccountName", "RefID", "TransactionDate", "Error", "Status", "HudLineNumber",
          "HudLineDescription", "Check"}) {
        const QString n = QString::fromLatin1(name);
        names->Add(n, n);
    }
    return names;
}

const QString kQbUnknownStatus = QStringLiteral("Unknown: sent to QuickBooks, no answer came back");

bool IsUnknownPosting(const clsTransaction& record) {
    return record.RefID().isEmpty() && record.Status() == kQbUnknownStatus;
}

void MarkUnknownPosting(clsTransaction& record, const QString& tag, const QString& date, const QString& bank,
                        const QString& assigned) {
    record.setRefID({});
    record.setStatus(kQbUnknownStatus);
    record.setReference(tag);
    record.setTransactionDate(date);
    record.setBankAccountName(bank);
    record.setAssignedAccountName(assigned);
}

void ClearUnknownPosting(clsTransaction& record) {
    if (record.Status() == kQbUnknownStatus) record.setStatus({});
    record.setReference({});
    record.setTransactionDate({});
}

int CountUnknownPostings(const Collection& records) {
    int n = 0;
    for (int i = 1; i <= records.Count(); ++i) {
        const auto* r = qobject_cast<clsTransaction*>(records.At(i).qobject().get());
        if (r && IsUnknownPosting(*r)) ++n;
    }
    return n;
}

std::shared_ptr<QObject> clsCreateclsTransaction::GetNewObject() { return std::make_shared<clsTransaction>(); }

QString StoredPostingText(const Collection& records) {
    if (records.Count() == 0) return {};
    const QString markers[] = {delimited::NestedFieldEnd(), delimited::LocalRecordEnd(), delimited::DefaultFieldEnd(),
                               delimited::DefaultRecordEnd()};
    Collection copies;
    for (int i = 1; i <= records.Count(); ++i) {
        auto* source = qobject_cast<clsTransaction*>(records.At(i).qobject().get());
        if (!source) raiseVb(vberr::TypeMismatch);
        auto copy = std::make_shared<clsTransaction>();
        const CollectionPtr names = copy->GetMemberNames();
        for (int n = 1; n <= names->Count(); ++n) {
            const QByteArray name = names->At(n).text().toLatin1();
            QString value = source->property(name.constData()).toString();
            for (const QString& m : markers) value.replace(m, QStringLiteral(" "));
            copy->setProperty(name.constData(), value);
        }
        copies.Add(std::shared_ptr<QObject>(copy));
    }
    clsCollectionSaveRestore saver;
    const QString text =
        saver.AsDelimitedFromCollection(copies, delimited::LocalRecordEnd(), delimited::NestedFieldEnd());
    if (saver.Failed()) raiseVb(vberr::InvalidProcedureCall);
    return text;
}

CollectionPtr ReadStoredPosting(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::make_shared<Collection>();
    clsCollectionSaveRestore saver;
    clsCreateclsTransaction factory;
    CollectionPtr read =
        saver.AsDelimitedToCollection(trimmed, factory, delimited::LocalRecordEnd(), delimited::NestedFieldEnd());
    if (saver.Failed()) return nullptr;
    return read ? read : std::make_shared<Collection>();
}

}  // namespace brindle::ledra

#include "moc_clsTransaction.cpp"
