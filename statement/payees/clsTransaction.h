#pragma once
// One amount line of the statement on its way to QuickBooks: a line of a
// check (money paid out) or of a deposit (money received). The worksheet
// makes them, the posting fills in what QuickBooks answered, and the last
// posting is kept with the statement as one delimited text (StoredPostingText).
//
// Every field is text, so the delimited writer stores each as it is; Check
// is stored as "True" or "False" and read with IsCheck.
#include "host/data/Delimited.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace brindle::ledra {

class clsTransaction : public QObject, public DelimitedRecord {
    Q_OBJECT
    // The stored field order.
    Q_PROPERTY(QString Address1 READ Address1 WRITE setAddress1)
    Q_PROPERTY(QString Address2 READ Address2 WRITE setAddress2)
    Q_PROPERTY(QString Address3 READ Address3 WRITE setAddress3)
    Q_PROPERTY(QString City READ City WRITE setCity)
    Q_PROPERTY(QString State READ State WRITE setState)
    Q_PROPERTY(QString Zip READ Zip WRITE setZip)
    Q_PROPERTY(QString BankAccountName READ BankAccountName WRITE setBankAccountName)
    Q_PROPERTY(QString Payee READ Payee WRITE setPayee)
    Q_PROPERTY(QString Amount READ Amount WRITE setAmount)
    Q_PROPERTY(QString Memo READ Memo WRITE setMemo)
    Q_PROPERTY(QString Reference READ Reference WRITE setReference)
    Q_PROPERTY(QString AssignedAccountName READ AssignedAccountName WRITE setAssignedAccountName)
    Q_PROPERTY(QString RefID READ RefID WRITE setRefID)
    Q_PROPERTY(QString TransactionDate READ TransactionDate WRITE setTransactionDate)
    Q_PROPERTY(QString Error READ Error WRITE setError)
    Q_PROPERTY(QString Status READ Status WRITE setStatus)
    Q_PROPERTY(QString HudLineNumber READ HudLineNumber WRITE setHudLineNumber)
    Q_PROPERTY(QString HudLineDescription READ HudLineDescription WRITE setHudLineDescription)
    Q_PROPERTY(QString Check READ Check WRITE setCheck)

public:
    explicit clsTransaction(QObject* parent = nullptr) : QObject(parent) {}

    QString Address1() const { return m_address1; }
    void setAddress1(const QString& v) { m_address1 = v; }
    QString Address2() const { return m_address2; }
    void setAddress2(const QString& v) { m_address2 = v; }
    QString Address3() const { return m_address3; }
    void setAddress3(const QString& v) { m_address3 = v; }
    QString City() const { return m_city; }
    void setCity(const QString& v) { m_city = v; }
    QString State() const { return m_state; }
    void setState(const QString& v) { m_state = v; }
    QString Zip() const { return m_zip; }
    void setZip(const QString& v) { m_zip = v; }
    QString BankAccountName() const { return m_bankAccountName; }
    void setBankAccountName(const QString& v) { m_bankAccountName = v; }
    QString Payee() const { return m_payee; }
    void setPayee(const QString& v) { m_payee = v; }
    QString Amount() const { return m_amount; }
    void setAmount(const QString& v) { m_amount = v; }
    QString Memo() const { return m_memo; }
    void setMemo(const QString& v) { m_memo = v; }
    QString Reference() const { return m_reference; }
    void setReference(const QString& v) { m_reference = v; }
    QString AssignedAccountName() const { return m_assignedAccountName; }
    void setAssignedAccountName(const QString& v) { m_assignedAccountName = v; }
    QString RefID() const { return m_refID; }
    void setRefID(const QString& v) { m_refID = v; }
    QString TransactionDate() const { return m_transactionDate; }
    void setTransactionDate(const QString& v) { m_transactionDate = v; }
    QString Error() const { return m_error; }
    void setError(const QString& v) { m_error = v; }
    QString Status() const { return m_status; }
    void setStatus(const QString& v) { m_status = v; }
    QString HudLineNumber() const { return m_hudLineNumber; }
    void setHudLineNumber(const QString& v) { m_hudLineNumber = v; }
    QString HudLineDescription() const { return m_hudLineDescription; }
    void setHudLineDescription(const QString& v) { m_hudLineDescription = v; }

    // "True" or "False". Set from "True"/"False" in any case or a number
    // (non-zero is True); other text raises VbError 13.
    QString Check() const { return m_check ? QStringLiteral("True") : QStringLiteral("False"); }
    void setCheck(const QString& v);
    bool IsCheck() const { return m_check; }
    void setIsCheck(bool check) { m_check = check; }

    // The 19 field names in stored order, each keyed by itself.
    CollectionPtr GetMemberNames() override;

private:
    QString m_address1, m_address2, m_address3, m_city, m_state, m_zip, m_bankAccountName, m_payee, m_amount, m_memo,
        m_reference, m_assignedAccountName, m_refID, m_transactionDate, m_error, m_status, m_hudLineNumber,
        m_hudLineDescription;
    bool m_check = false;
};

class clsCreateclsTransaction : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override;
};

// A check or deposit that was sent to QuickBooks and got no answer: whether
// QuickBooks holds it is not known until it is asked for. The last record
// of its payee group (in collection order) carries the mark in Status, with an empty RefID, the
// tag the request carried in Reference, the date it was sent with in
// TransactionDate and the two account names. It counts neither as posted
// nor as not posted until resolved.
extern const QString kQbUnknownStatus;
bool IsUnknownPosting(const clsTransaction& record);
// Marks the record unknown (the tag, the date, the accounts), or takes the
// mark away, with its tag and date.
void MarkUnknownPosting(clsTransaction& record, const QString& tag, const QString& date, const QString& bank,
                        const QString& assigned);
void ClearUnknownPosting(clsTransaction& record);
// How many records of the collection are marked unknown.
int CountUnknownPostings(const Collection& records);

// A check or deposit whose deletion went to QuickBooks during a roll-back
// and got no answer: whether QuickBooks still holds it is not known. The
// record keeps its RefID (the next roll-back or posting asks QuickBooks for
// it by that reference) and carries the mark in Status.
extern const QString kQbDeletionUnknownStatus;
bool IsDeletionUnknown(const clsTransaction& record);
// What the review and roll-back window says of a record: its check or
// deposit in QuickBooks, sent or deleted without an answer, refused; "" for
// a line that carries none of these (the group's other lines).
QString PostingStateText(const clsTransaction& record);

// The stored posting text of the records ("»" field end, "‡" record end, a
// header of the field names): "" for an empty list. A value holding one of
// the statement's markers ("»", "‡", or the "¥" and "Œ" of the list the
// text is saved in) would split its field or record on reading, or make the
// writer refuse the whole posting: each is written as a blank.
QString StoredPostingText(const Collection& records);
// The records of a stored posting text (read trimmed): an empty collection
// for an empty text, nullptr after the reader's own message when the text is
// damaged. What came of each payee group's check or deposit (its RefID, or
// its Status, with the account names, tag, date and error) is on the
// group's last record, the payee's last line as the statement lists it,
// also when the text keeps it on another record of the group (earlier
// postings kept it on the line QuickBooks got last).
CollectionPtr ReadStoredPosting(const QString& text);
// The stored posting text as this program writes it: a text that keeps a
// group's outcome on another record than the group's last is written anew,
// any other (a damaged one included) comes back unchanged.
QString StoredPostingAsWritten(const QString& text);
// The stored posting without the payee groups (kind and exact payee) whose
// check or deposit is out of QuickBooks (its RefID among `removed`), and
// with the groups whose deletion got no answer (`deletionUnknown`) marked
// so: "" when nothing is left that QuickBooks may hold. Raises when the
// text cannot be read.
QString StoredPostingWithout(const QString& text, const QStringList& removed, const QStringList& deletionUnknown);

}  // namespace brindle::ledra
