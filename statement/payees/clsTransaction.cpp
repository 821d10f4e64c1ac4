/*
 * Turns posting records into one delimited text and back, and tells from RefID and Status what
 * came of a check or deposit in QuickBooks. Records of the same kind and payee form a group, and
 * one record, the group's last, carries the outcome for the whole group. Reading parses the text
 * and then moves outcomes found elsewhere to that last record; taking groups out reads, filters
 * and writes anew. The names from GetMemberNames drive the copying and the header check, so their
 * order is part of the stored format.
 */
#include "statement/payees/clsTransaction.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"

#include <QHash>
#include <QSet>

namespace brindle::ledra {

// The conversion comes before the assignment, so a text that raises leaves the earlier value in
// place.
void clsTransaction::setCheck(const QString& v) { m_check = vb::CBool(v); }

// Each name must match a Q_PROPERTY exactly: StoredPostingText copies values through these names,
// and Qt answers an unknown one with an empty value, not an error. Check must stay last, since
// storedPostingReadsQuietly finds it by the count of names.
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

// This text is stored with the posting and compared on reading. With other wording, records stored
// earlier would no longer be recognised and would show as refused.
const QString kQbUnknownStatus = QStringLiteral("Unknown: sent to QuickBooks, no answer came back");

// A reference outweighs the mark: a record with a RefID is not unknown, whatever its Status says.
bool IsUnknownPosting(const clsTransaction& record) {
    return record.RefID().isEmpty() && record.Status() == kQbUnknownStatus;
}

// RefID is emptied because IsUnknownPosting requires it. Error stays as it was.
void MarkUnknownPosting(clsTransaction& record, const QString& tag, const QString& date, const QString& bank,
                        const QString& assigned) {
    record.setRefID({});
    record.setStatus(kQbUnknownStatus);
    record.setReference(tag);
    record.setTransactionDate(date);
    record.setBankAccountName(bank);
    record.setAssignedAccountName(assigned);
}

// Status is emptied only when it holds the mark, so a refusal text already written there survives.
// The tag and date go in either case; the account names stay.
void ClearUnknownPosting(clsTransaction& record) {
    if (record.Status() == kQbUnknownStatus) record.setStatus({});
    record.setReference({});
    record.setTransactionDate({});
}

const QString kQbDeletionUnknownStatus =
    QStringLiteral("Unknown: deletion sent to QuickBooks, no answer came back");

bool IsDeletionUnknown(const clsTransaction& record) {
    return !record.RefID().isEmpty() && record.Status() == kQbDeletionUnknownStatus;
}

// The order of the tests matters. A record with an unanswered deletion also has a RefID and would
// read as "In QuickBooks" if that were asked first; an unanswered posting has a Status and would
// read as refused. An empty RefID with Status "X" gives "Refused: X".
QString PostingStateText(const clsTransaction& record) {
    if (IsDeletionUnknown(record)) return QStringLiteral("Deletion sent, no answer: asked for at the next roll-back");
    if (!record.RefID().isEmpty()) return QStringLiteral("In QuickBooks");
    if (IsUnknownPosting(record))
        return QStringLiteral("Sent, no answer: asked for before the next posting or roll-back");
    if (!record.Status().isEmpty()) return QStringLiteral("Refused: ") + record.Status();
    return {};
}

int CountUnknownPostings(const Collection& records) {
    int n = 0;
    // Collection counts from 1. Entries of another type are passed over here, while
    // StoredPostingText raises on them.
    for (int i = 1; i <= records.Count(); ++i) {
        const auto* r = qobject_cast<clsTransaction*>(records.At(i).qobject().get());
        if (r && IsUnknownPosting(*r)) ++n;
    }
    return n;
}

std::shared_ptr<QObject> clsCreateclsTransaction::GetNewObject() { return std::make_shared<clsTransaction>(); }

namespace {

// A payee group of a posting: its kind and its exact payee.
QString postingGroupOf(const clsTransaction& r) { return r.Check() + QChar(u'\x1f') + r.Payee(); }

// The record that tells what came of its group's check or deposit: its
// reference, or why it has none.
bool keepsPostingOutcome(const clsTransaction& r) { return !r.RefID().isEmpty() || !r.Status().isEmpty(); }

// Earlier postings kept a group's outcome on the line QuickBooks got last
// (its credit lines go last), not on the group's last record: each such
// outcome moves to the group's last record. True when one moved.
bool keepOutcomesOnGroupsLastRecords(const Collection& records) {
    // Inserting replaces the earlier entry, so after the loop these hold the group's last record
    // and its last record with an outcome. The pointers are borrowed from the collection.
    QHash<QString, clsTransaction*> last, keeper;
    QSet<QString> twice;
    for (int i = 1; i <= records.Count(); ++i) {
        auto* r = qobject_cast<clsTransaction*>(records.At(i).qobject().get());
        if (!r) continue;
        const QString group = postingGroupOf(*r);
        last.insert(group, r);
        if (!keepsPostingOutcome(*r)) continue;
        if (keeper.contains(group)) twice.insert(group);
        keeper.insert(group, r);
    }
    bool moved = false;
    // For a group of lines A, B, C with the RefID on A, `from` is A and `to` is C: C takes the
    // outcome fields and A's are emptied. An Error already on C blocks the move, which would
    // overwrite it.
    for (auto it = keeper.cbegin(); it != keeper.cend(); ++it) {
        clsTransaction* from = it.value();
        clsTransaction* to = last.value(it.key());
        // Two outcomes in one group are no posting of this program's: left
        // as they are, nothing is lost.
        if (twice.contains(it.key()) || from == to || !to->Error().isEmpty()) continue;
        // The reference or state, with the accounts, the tag and date of a
        // request without an answer, and the error.
        for (const char* field : {"RefID", "Status", "BankAccountName", "AssignedAccountName", "Reference",
                                  "TransactionDate", "Error"}) {
            // Payee, amount and the other line data stay where they are. Afterwards the keeper is
            // the group's last record, so a second run moves nothing.
            to->setProperty(field, from->property(field));
            from->setProperty(field, QString());
        }
        moved = true;
    }
    return moved;
}

}  // namespace

QString StoredPostingText(const Collection& records) {
    if (records.Count() == 0) return {};
    const QString markers[] = {delimited::NestedFieldEnd(), delimited::LocalRecordEnd(), delimited::DefaultFieldEnd(),
                               delimited::DefaultRecordEnd()};
    Collection copies;
    for (int i = 1; i <= records.Count(); ++i) {
        auto* source = qobject_cast<clsTransaction*>(records.At(i).qobject().get());
        if (!source) raiseVb(vberr::TypeMismatch);
        // The blanks go into a copy, so the caller's records keep their values, markers included.
        auto copy = std::make_shared<clsTransaction>();
        const CollectionPtr names = copy->GetMemberNames();
        for (int n = 1; n <= names->Count(); ++n) {
            const QByteArray name = names->At(n).text().toLatin1();
            QString value = source->property(name.constData()).toString();
            // "A»B" is stored as "A B"; the replaced marker does not come back on reading.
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
    // Null means damaged and an empty collection means nothing stored; callers must tell the two
    // apart.
    if (saver.Failed()) return nullptr;
    if (!read) return std::make_shared<Collection>();
    keepOutcomesOnGroupsLastRecords(*read);
    return read;
}

namespace {

// Whether the reader takes the text without a word of its own: the header
// this program writes, then records of its 19 fields each, Check "True" or
// "False".
bool storedPostingReadsQuietly(const QString& trimmed) {
    const QString recordEnd = delimited::LocalRecordEnd();
    const QString fieldEnd = delimited::NestedFieldEnd();
    QString text = trimmed;
    // A line break after a record end is dropped, so texts with and without it split alike.
    text.replace(recordEnd + QStringLiteral("\r\n"), recordEnd);
    QStringList records = text.split(recordEnd);
    // "header‡record‡" splits into three parts, the last one empty, so three is the least for a
    // header and one record. Text after the last record end means an incomplete record.
    if (records.size() < 3 || !records.last().isEmpty()) return false;
    records.removeLast();
    clsTransaction probe;
    const CollectionPtr names = probe.GetMemberNames();
    QString header;
    for (int n = 1; n <= names->Count(); ++n) header += names->At(n).text() + fieldEnd;
    if (records.first() != header) return false;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QStringList fields = records[i].split(fieldEnd);
        // A field end follows each field too, so 19 fields give 20 parts with an empty last one.
        if (fields.size() != names->Count() + 1 || !fields.last().isEmpty()) return false;
        const QString check = fields[names->Count() - 1];
        if (check != QLatin1String("True") && check != QLatin1String("False")) return false;
    }
    return true;
}

}  // namespace

// The check comes first so that a damaged text is returned without the reader showing its message.
// The reader is called directly because ReadStoredPosting does not tell whether an outcome moved.
QString StoredPostingAsWritten(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !storedPostingReadsQuietly(trimmed)) return text;
    clsCollectionSaveRestore saver;
    clsCreateclsTransaction factory;
    const CollectionPtr read =
        saver.AsDelimitedToCollection(trimmed, factory, delimited::LocalRecordEnd(), delimited::NestedFieldEnd());
    if (saver.Failed() || !read || !keepOutcomesOnGroupsLastRecords(*read)) return text;
    return StoredPostingText(*read);
}

QString StoredPostingWithout(const QString& text, const QStringList& removed, const QStringList& deletionUnknown) {
    const CollectionPtr stored = ReadStoredPosting(text);
    if (!stored) raiseVb(vberr::ObjectRequired, QStringLiteral("The stored posting cannot be read"));
    const auto groupOf = postingGroupOf;
    // Two passes are needed because the RefID stands on one record while the whole group must go.
    // With three lines and a removed RefID on the third, the first pass notes the group and the
    // second drops all three.
    QSet<QString> out;
    for (int i = 1; i <= stored->Count(); ++i) {
        const auto* r = qobject_cast<clsTransaction*>(stored->At(i).qobject().get());
        if (r && !r->RefID().isEmpty() && removed.contains(r->RefID())) out.insert(groupOf(*r));
    }
    Collection kept;
    bool mayBeHeld = false;
    for (int i = 1; i <= stored->Count(); ++i) {
        auto* r = qobject_cast<clsTransaction*>(stored->At(i).qobject().get());
        if (!r) raiseVb(vberr::TypeMismatch);
        if (out.contains(groupOf(*r))) continue;
        if (!r->RefID().isEmpty() && deletionUnknown.contains(r->RefID())) r->setStatus(kQbDeletionUnknownStatus);
        kept.Add(stored->At(i));
        // Lines that were refused or carry no outcome do not keep the text alive: one kept record
        // with a RefID or the unknown mark is needed, otherwise the result is empty.
        mayBeHeld = mayBeHeld || !r->RefID().isEmpty() || IsUnknownPosting(*r);
    }
    return mayBeHeld ? StoredPostingText(kept) : QString();
}

}  // namespace brindle::ledra

#include "moc_clsTransaction.cpp"
