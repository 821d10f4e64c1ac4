/*
 * Keeps a payee list in memory, stores it, and links statement fields to its payees by key.
 * Loading parses the stored text into m_payees and empties m_changes; Add, Edit and Blank then
 * change the payees and log each step, which a master save replays onto a fresh read of the file.
 * A file list save writes the whole list instead. Links live in the PayeeID of the registry's
 * records, so a renamed payee stays linked. The box and field routines at the end look up a name,
 * add or rename the payee, and then rewrite the links. A failed load sets m_loadFailed, which
 * blocks those routines and the file list's save.
 */
#include "statement/calc/clsPayees.h"

#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"
#include "platform/core/Collection.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHooks.h"
#include "statement/fields/Module1.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <QWidget>
#include <limits>

namespace brindle::ledra {

namespace {

const QString kPayeeCrLf = kCrLf;
const QString kPayeeFieldEnd = QString(QChar(cp1252::FieldEndYen));
const QString kPayeeRecordEnd = QString(QChar(cp1252::RecordEndOE));
const QString kMasterPayeesFile = QStringLiteral("MasterPayees.sys");

// A separator inside a stored value would cut its record short.
QString payeeStoredValue(QString value) {
    // A name "A¥B" is stored as "A B"; the payee in memory keeps its own text.
    value.replace(kPayeeFieldEnd, QStringLiteral(" "));
    value.replace(kPayeeRecordEnd, QStringLiteral(" "));
    return value;
}

// The key's number: the text after its letter; -1 when that is no number.
qint64 payeeKeyNumber(const QString& key) {
    // "F12" gives 12 and an empty key gives -1. This is looser than payeeWellFormedNumber: it
    // looks at neither the letter nor leading zeros, so "F07" counts as 7 when Add searches for
    // the highest number.
    bool ok = false;
    const qint64 n = key.mid(1).toLongLong(&ok);
    return ok ? n : -1;
}

// The number of a key written as the list's letter and a 32-bit number
// without sign, blanks or leading zeros; -1 for any other key.
qint64 payeeWellFormedNumber(const QString& key, const QString& letter) {
    if (letter.isEmpty() || !key.startsWith(letter) || key.size() < 2) return -1;
    const QString digits = key.mid(letter.size());
    // isDigit also accepts digits of other scripts, so the second test limits the key to 0 to 9.
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9') return -1;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    // Writing the number out again catches leading zeros: "07" reads as 7, which prints as "7" and
    // differs. Two spellings of one number can therefore not both count as good keys.
    if (!ok || n > std::numeric_limits<qint32>::max() || QString::number(n) != digits) return -1;
    return n;
}

// Drops the line breaks the stored lists put after their markers.
QString payeeJoinedText(QString text) {
    // Only a line break directly behind a marker goes; one inside a name or an address stays part
    // of the value.
    text.replace(kPayeeRecordEnd + kPayeeCrLf, kPayeeRecordEnd);
    text.replace(kPayeeFieldEnd + kPayeeCrLf, kPayeeFieldEnd);
    return text;
}

// The records of a stored list or link text: the fields of each, up to the
// last "Œ" (what follows it is no record). `tail` receives what follows.
QList<QStringList> payeeRecords(const QString& text, QString* tail = nullptr) {
    QList<QStringList> records;
    // Splitting gives one piece more than there are "Œ", so the loop stops before the last piece.
    // "F0¥Ann¥¥Œ" gives one record with the four fields "F0", "Ann", "" and "", and an empty tail.
    // An empty text still gives one piece, so last() has something to return.
    const QStringList pieces = payeeJoinedText(text).split(kPayeeRecordEnd);
    for (int i = 0; i + 1 < pieces.size(); ++i) records << pieces.at(i).split(kPayeeFieldEnd);
    if (tail) *tail = pieces.last();
    return records;
}

const QString& payeeErrorSelectingText() {
    static const QString text = QStringLiteral(
        "An error occurred in selecting the payee. Please reinstall this program. If that does not help, contact "
        "technical support.");
    return text;
}

void payeeErrorSelecting() {
    ledra::MsgBox(payeeErrorSelectingText(), vbExclamation, QStringLiteral("Error selecting payee"));
}

bool payeePartyField(const QString& field) {
    // For these fields buildPayee renames the linked payee without asking and does not search the
    // list for the name first.
    for (const char* party : {fieldname::Borrower1Name, fieldname::Borrower2Name, fieldname::Seller1Name,
                              fieldname::Seller2Name, fieldname::SettlementAgent, fieldname::LenderName})
        if (field == QLatin1String(party)) return true;
    return false;
}

QString payeeTwoNames(const char* first, const char* second) {
    const QString a = FieldValue(QString::fromLatin1(first));
    const QString b = FieldValue(QString::fromLatin1(second));
    // "Ann" and "Bob" give "Ann and Bob". With one of them empty, the sum below is just the other
    // name.
    if (!a.isEmpty() && !b.isEmpty()) return a % QStringLiteral(" and ") % b;
    return a + b;
}

// The text the box's statement form kept from before the edit (MyOldVal).
QString payeeOldValueOf(QObject* box) {
    // The search starts at the parent, not the box, and the nearest ancestor that has MyOldVal
    // answers.
    for (QObject* o = box ? box->parent() : nullptr; o; o = o->parent()) {
        const CallResult old = getOptional(o, u"MyOldVal");
        if (old.done()) return old.value.toString();
    }
    return {};
}

QString payeeBoxText(QObject* box) {
    auto* w = qobject_cast<QWidget*>(box);
    return w ? vbctl::valueText(w) : QString();
}

void payeeSetBoxText(QObject* box, const QString& text) {
    if (auto* w = qobject_cast<QWidget*>(box)) vbctl::setText(w, text);
}

// The registry's records in registry order.
template <class F>
void forEachPayeeField(F&& f) {
    // A missing registry is an error here, while the single-field lookups further down treat it as
    // no link. Entries that are not a clsField are passed over.
    const std::shared_ptr<Collection> registry = Module1().FieldRegistry;
    if (!registry) raiseVb(vberr::ObjectNotSet);
    for (const Collection::Entry& e : *registry)
        if (const std::shared_ptr<clsField> record = e.item.as<clsField>()) f(*record);
}

}  // namespace

QString PayeeListText(const std::vector<PayeePtr>& payees) {
    QString text;
    // The "¥" after the address makes the reader see a fourth, empty field, and ReadPayeeListText
    // skips records with fewer than four.
    for (const PayeePtr& p : payees)
        text += p->Key() % kPayeeFieldEnd % kPayeeCrLf % payeeStoredValue(p->PayeeName()) % kPayeeFieldEnd %
                kPayeeCrLf % payeeStoredValue(p->Address()) % kPayeeFieldEnd % kPayeeRecordEnd % kPayeeCrLf;
    return text;
}

clsPayees::clsPayees(QObject* parent) : QObject(parent) {}

clsPayees::~clsPayees() = default;

// ---- The list ---------------------------------------------------------------------

PayeePtr clsPayees::Add(const QString& PayeeName, const QString& AddressText, const QString& ListType,
                        QString& NewKey) {
    NewKey.clear();
    // Starting at -1 gives the first payee of an empty list the number 0. With F0 and F4 in the
    // list the next key is F5; gaps are not filled, so an old link cannot come to mean a new
    // payee.
    qint64 highest = -1;
    for (const PayeePtr& p : m_payees) {
        highest = std::max(highest, payeeKeyNumber(p->Key()));
        // A blanked payee has an empty name, so once one exists, adding an empty name is refused
        // as a duplicate.
        if (p->PayeeName() == PayeeName) return nullptr;
    }
    if (highest >= std::numeric_limits<qint32>::max()) raiseVb(vberr::Overflow);
    auto payee = std::make_shared<clsPayee>();
    payee->setKey(ListType + QString::number(highest + 1));
    payee->setPayeeName(PayeeName);
    payee->setAddress(AddressText);
    m_payees.push_back(payee);
    // The log holds the payee itself, not a copy of its values. If it is edited before the save,
    // the replayed Add already uses the new name and address.
    m_changes.push_back({ChangeKind::Add, payee});
    NewKey = payee->Key();
    return payee;
}

PayeePtr clsPayees::find(const QString& key) const {
    for (const PayeePtr& p : m_payees)
        if (p->Key() == key) return p;
    return nullptr;
}

PayeePtr clsPayees::item(const QString& key) const {
    PayeePtr p = find(key);
    if (!p) raiseVb(vberr::InvalidProcedureCall, QStringLiteral("No payee has the key ") + key);
    return p;
}

void clsPayees::Blank(const QString& key) {
    // The key stays in place, so fields may still be linked to it;
    // RemoveSelectedPayeeIdFromAllControls is the call that drops those links.
    PayeePtr p = find(key);
    if (!p) return;
    p->setPayeeName(QString());
    p->setAddress(QString());
    m_changes.push_back({ChangeKind::Blank, p});
}

// The payee must not be null. It is changed in place, so fields linked to its key get the new name
// from PayeeName at once, while text already written into boxes needs UpdateZtPayTo.
void clsPayees::Edit(const PayeePtr& payee, const QString& PayeeName, const QString& AddressText) {
    payee->setPayeeName(PayeeName);
    payee->setAddress(AddressText);
    m_changes.push_back({ChangeKind::Edit, payee});
}

bool clsPayees::SavePayeeListToPubActiveFormControl(const QString& ListType) {
    try {
        // The master file is read again before it is written; the file list
        // has no second source.
        if (m_loadFailed && ListType == QLatin1String("F"))
            raiseVb(vberr::PathFileAccess,
                    QStringLiteral("The payee list could not be read whole, so it is not written over."));
        if (ListType == QLatin1String("M")) {
            writeMaster();
        } else if (ListType == QLatin1String("F")) {
            bool written = false;
            SetFieldValue(QString::fromLatin1(fieldname::FilePayees), PayeeListText(m_payees), written);
        } else {
            return false;
        }
        // The log is emptied only after the store was written. After a failure the changes are
        // still there, and the next master save replays them.
        m_changes.clear();
        return true;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("There was a system error [Save MasterPayee List]. Try again or try a different "
                                     "file. If that does not work then please reinstall this software.") %
                          kPayeeCrLf % QStringLiteral("Error: ") % f.description % QStringLiteral(" Error Number: ") %
                          QString::number(f.number),
                      vbExclamation, QStringLiteral("Error"));
        return false;
    }
}

void clsPayees::writeMaster() {
    HostContract& h = host();
    const QString path = h.GetSettingsFilePath(kMasterPayeesFile);
    if (path.isEmpty()) raiseVb(vberr::PathNotFound, QStringLiteral("There is no settings folder for ") + kMasterPayeesFile);
    // What the file holds now: another copy of the program may have added
    // payees since this list was read.
    clsPayees disk;
    if (files::isFile(path)) {
        const QString text = h.FileToString(path);
        // An empty text from a file with a size above 0 means the read failed. Taking it for an
        // empty list would replace the stored payees with just the logged changes.
        if (text.isEmpty() && QFileInfo(path).size() > 0)
            raiseVb(vberr::PathFileAccess, path + QStringLiteral(" could not be read, so it is not written over."));
        if (!disk.ReadPayeeListText(text, QStringLiteral("M")))
            raiseVb(vberr::PathFileAccess, path + QStringLiteral(" holds a damaged payee, so it is not written over."));
    }
    // Maps a payee of this list to its counterpart in the file, because their keys can differ. If
    // this list added M5 while another copy had already stored its own M5, ours becomes M6, and a
    // later Edit of it must reach M6. The raw pointers stay valid as long as m_changes holds the
    // payees.
    QHash<const clsPayee*, PayeePtr> applied;
    for (const Change& c : m_changes) {
        PayeePtr target = applied.value(c.payee.get());
        // An Add is not looked up by key, since that key may belong to a payee another copy added.
        // Edits and blanks of payees read from the file find theirs by key.
        if (!target && c.kind != ChangeKind::Add) target = disk.find(c.payee->Key());
        if (c.kind == ChangeKind::Blank) {
            if (target) {
                target->setPayeeName(QString());
                target->setAddress(QString());
            }
            continue;
        }
        if (target) {
            target->setPayeeName(c.payee->PayeeName());
            target->setAddress(c.payee->Address());
            continue;
        }
        // An Edit also comes here when the file no longer has its key, and the payee is then added
        // under a new one.
        QString key;
        target = disk.Add(c.payee->PayeeName(), c.payee->Address(), QStringLiteral("M"), key);
        // A payee of that very name is in the file already: it is the one.
        if (!target) {
            // The payee already in the file keeps its key and its address; the address from this
            // list is not copied over.
            QString twin = disk.PayeeIndexFromPayeeName(c.payee->PayeeName());
            target = disk.find(twin);
        }
        if (target) applied.insert(c.payee.get(), target);
    }
    h.FileFromString(path, PayeeListText(disk.m_payees));
    // Taken over only after the write, so an error before this leaves m_payees as it was. The list
    // now holds new objects, and keys may have changed: a PayeePtr or master key taken before the
    // save must be looked up again.
    m_payees = disk.m_payees;
}

void clsPayees::GetPayeesCollectionFromControl(const QString& source) {
    // Set first, so that an exception or the early return below leaves the list marked as failed.
    // Only the last line can clear it.
    m_loadFailed = true;
    bool whole = true;
    if (source == QLatin1String("FilePayees")) {
        whole = ReadPayeeListText(FieldValue(QString::fromLatin1(fieldname::FilePayees)), QStringLiteral("F"));
    } else if (source == QLatin1String("MasterPayees")) {
        HostContract& h = host();
        const QString path = h.GetSettingsFilePath(kMasterPayeesFile);
        // Without a settings folder there is no master list to read.
        const QString text = path.isEmpty() ? QString() : h.FileToString(path);
        whole = ReadPayeeListText(text, QStringLiteral("M"));
        // Nothing came back from a file that is not empty, so the flag stays set although an empty
        // text parses as whole.
        if (text.isEmpty() && files::isFile(path) && QFileInfo(path).size() > 0) return;
    }
    m_loadFailed = !whole;
}

bool clsPayees::ReadPayeeListText(const QString& text, const QString& ListType) {
    struct Read {
        PayeePtr payee;
        bool keyed;
    };
    std::vector<Read> read;
    // Numbers already given to a record. The first record with a number keeps it, and later ones
    // with the same number are keyed in the second pass.
    QSet<qint64> taken;
    qint64 highest = -1;
    QString tail;
    bool whole = true;
    for (const QStringList& fields : payeeRecords(text, &tail)) {
        // Three "¥" split a record into four fields. The skipped record makes the result false but
        // does not stop the reading of the rest.
        if (fields.size() < 4) {
            whole = false;
            continue;
        }
        auto payee = std::make_shared<clsPayee>();
        payee->setPayeeName(fields.at(1));
        payee->setAddress(fields.at(2));
        const qint64 n = payeeWellFormedNumber(fields.at(0), ListType);
        const bool keyed = n >= 0 && !taken.contains(n);
        if (keyed) {
            taken.insert(n);
            highest = std::max(highest, n);
            payee->setKey(fields.at(0));
        }
        read.push_back({payee, keyed});
    }
    // Records without a usable key of their own follow every good key.
    for (Read& r : read) {
        if (r.keyed) continue;
        if (highest >= std::numeric_limits<qint32>::max()) raiseVb(vberr::Overflow);
        r.payee->setKey(ListType + QString::number(++highest));
    }
    // Replaced only now, so an Overflow above leaves the old list standing. The log goes too,
    // because it refers to the payees just dropped.
    m_payees.clear();
    for (const Read& r : read) m_payees.push_back(r.payee);
    m_changes.clear();
    // The CR LF behind the last "Œ" arrives as the tail, hence the trim before the test.
    return whole && tail.trimmed().isEmpty();
}

QString clsPayees::PayeeIndexFromPayeeName(const QString& PayeeName) const {
    for (const PayeePtr& p : m_payees)
        if (p->PayeeName() == PayeeName) return p->Key();
    return {};
}

bool clsPayees::GetPayee(const QString& PayeeName, PayeePtr& payee) const {
    // Only the wanted name is trimmed. "first bank " finds "First Bank", but a payee stored with a
    // blank at either end is not found here; linkByName picks it up by its exact name. Without a
    // match `payee` is left untouched.
    const QString wanted = PayeeName.trimmed().toUpper();
    for (const PayeePtr& p : m_payees) {
        if (p->PayeeName().toUpper() == wanted) {
            payee = p;
            return true;
        }
    }
    return false;
}

std::shared_ptr<clsPayeeAddress> clsPayees::AddressLines(const clsPayee& payee) const {
    return ReadPayeeAddressText(payee.Address());
}

std::shared_ptr<clsPayeeAddress> clsPayees::AddressLines(const QString& PayeeName) const {
    PayeePtr payee;
    if (!GetPayee(PayeeName, payee)) return nullptr;
    return AddressLines(*payee);
}

// ---- Payees of statement fields -------------------------------------------------------

void clsPayees::MenuPayees(QObject* MyControl) {
    libraryhooks::showPayeesWindow(MyControl);
}

void clsPayees::SaveZtControlPayeesToPubActiveFormControl(const QString& PayeeKey, const QString& ztName) {
    // The links are written as one text for all fields, so the PayeeID must be set before the walk
    // below. With no field given, the call only writes out links changed elsewhere, such as by
    // RemovePayeeID.
    if (!ztName.isEmpty()) FieldRecord(ztName)->PayeeID = PayeeKey;
    QString text;
    forEachPayeeField([&text](const clsField& record) {
        if (record.PayeeID.isEmpty()) return;
        text += record.Key % kPayeeFieldEnd % kPayeeCrLf % record.PayeeID % kPayeeFieldEnd % kPayeeRecordEnd %
                kPayeeCrLf;
    });
    bool written = false;
    SetFieldValue(QString::fromLatin1(fieldname::ZtControlPayees), text, written);
}

void clsPayees::GetZtControlPayeesFromControl() {
    forEachPayeeField([](clsField& record) { record.PayeeID.clear(); });
    const QString text = FieldValue(QString::fromLatin1(fieldname::ZtControlPayees));
    for (const QStringList& fields : payeeRecords(text)) {
        // A link record has two "¥", which make three fields: the field's key, the payee's key and
        // an empty rest.
        if (fields.size() < 3) continue;
        // Links of fields this statement does not have are dropped.
        if (const std::shared_ptr<clsField> record = FindField(fields.at(0))) record->PayeeID = fields.at(1);
    }
}

QString clsPayees::PayeeName(const QString& ztName) const {
    // Without a registry FindField is not called. A blanked payee also gives "", so a caller
    // cannot tell it from a missing link.
    const PayeePtr payee = ztName.isEmpty() || !Module1().FieldRegistry ? nullptr : [&] {
        const std::shared_ptr<clsField> record = FindField(ztName);
        return record && !record->PayeeID.isEmpty() ? find(record->PayeeID) : nullptr;
    }();
    return payee ? payee->PayeeName() : QString();
}

PayeePtr clsPayees::PayeeObjectFromZtName(const QString& ztName) const {
    if (ztName.isEmpty() || !Module1().FieldRegistry) return nullptr;
    const std::shared_ptr<clsField> record = FindField(ztName);
    if (!record || record->PayeeID.isEmpty()) return nullptr;
    PayeePtr payee = find(record->PayeeID);
    // A deleted payee is no payee.
    if (payee && payee->PayeeName().isEmpty() && payee->Address().isEmpty()) return nullptr;
    return payee;
}

void clsPayees::RemovePayeeID(const QString& ztName) {
    if (!Module1().FieldRegistry) return;
    // Only the record in memory changes. The callers here follow with
    // SaveZtControlPayeesToPubActiveFormControl, without which the stored text would bring the
    // link back at the next load.
    if (const std::shared_ptr<clsField> record = FindField(ztName)) record->PayeeID.clear();
}

void clsPayees::RemoveSelectedPayeeIdFromAllControls(const QString& PayeeKey) {
    forEachPayeeField([&PayeeKey](clsField& record) {
        if (record.PayeeID == PayeeKey) record.PayeeID.clear();
    });
}

void clsPayees::PayeeNameBuilder(QObject* box) {
    if (!box) return;
    // A box without PayeeInfo passes an empty role, and buildPayee then returns at once. The
    // ztName is required.
    buildPayee(box, getRequired(box, u"ztName").toString(), QString(), getOptional(box, u"PayeeInfo").value.toString(),
               QString(), QString());
}

void clsPayees::PayeeNameBuilder(const QString& ztName, const QString& PayeeName, const QString& PayeeInfo,
                                 const QString& ControlName, const QString& AddressText) {
    buildPayee(nullptr, ztName, PayeeName, PayeeInfo, ControlName, AddressText);
}

void clsPayees::buildPayee(QObject* box, const QString& field, const QString& givenName, const QString& role,
                           const QString& leaveAlone, const QString& addressText) {
    if (role.isEmpty()) return;
    // As in AssociatePayee: a link to a payee added to a list that cannot
    // be saved would be lost with the list.
    if (m_loadFailed) {
        payeeErrorSelecting();
        return;
    }
    const bool party = payeePartyField(field);
    // The role "True", in upper or lower case, means the field holds its own payee. Any other role
    // is the name of the field that carries the link.
    const QString payeeField = role.toUpper() == QLatin1String("TRUE") ? field : role;
    const QString current = PayeeName(payeeField);

    QString name = givenName;
    // Either field of a borrower or seller pair builds the name from both, so the result is the
    // same whichever was left. An empty settlement agent box gives the field's own name as the
    // payee name, so it does not remove the link below.
    if (name.isEmpty()) {
        if (field == QLatin1String(fieldname::Borrower1Name) || field == QLatin1String(fieldname::Borrower2Name))
            name = payeeTwoNames(fieldname::Borrower1Name, fieldname::Borrower2Name);
        else if (field == QLatin1String(fieldname::Seller1Name) || field == QLatin1String(fieldname::Seller2Name))
            name = payeeTwoNames(fieldname::Seller1Name, fieldname::Seller2Name);
        else if (box && field == QLatin1String(fieldname::SettlementAgent))
            name = payeeBoxText(box).trimmed().isEmpty() ? QString::fromLatin1(fieldname::SettlementAgent)
                                                         : payeeBoxText(box);
        else if (box)
            name = payeeBoxText(box);
    }
    if (name.isEmpty()) {
        RemovePayeeID(payeeField);
        SaveZtControlPayeesToPubActiveFormControl(QString());
        return;
    }

    PayeePtr found;
    // A name known in other capitals links the existing payee, and the box then shows the stored
    // spelling. Typing "first bank" with "First Bank" in the list adds nothing.
    if (!party && GetPayee(name.trimmed(), found)) {
        SaveZtControlPayeesToPubActiveFormControl(found->Key(), payeeField);
        if (box) payeeSetBoxText(box, PayeeName(payeeField));
        return;
    }

    // Null for a blanked payee, so a field still linked to one takes the Add path and gets a new
    // key.
    const PayeePtr linked = PayeeObjectFromZtName(payeeField);
    QString answer;
    if (current.trimmed().isEmpty() || !linked) {
        answer = QStringLiteral("Add");
    } else if (party) {
        // If the linked payee is "Ann" and a second borrower "Bob" is entered, that payee is
        // renamed "Ann and Bob" and no second one is added.
        answer = QStringLiteral("Change");
    } else {
        const QString typed = box ? payeeBoxText(box) : name;
        answer = libraryhooks::choose(QStringLiteral("The payee assigned to the current field is: ") % linked->PayeeName() %
                                      kPayeeCrLf % kPayeeCrLf % QStringLiteral("You entered: ") % typed % kPayeeCrLf %
                                      kPayeeCrLf %
                                      QStringLiteral("Do you want to add a new payee or change the existing payee?") %
                                      kPayeeCrLf %
                                      QStringLiteral("If you choose <change>, then the changes will apply to all fields "
                                                     "associated with this payee."),
                                      QStringLiteral("Add"), QStringLiteral("Change"), QStringLiteral("Cancel"), 0,
                                      QStringLiteral("Choose One"));
    }

    if (answer == QLatin1String("Add")) {
        linkByName(name, payeeField);
    } else if (answer == QLatin1String("Change")) {
        // An empty address text means no new address was given, so the payee keeps its present
        // one.
        Edit(linked, name, addressText.isEmpty() ? linked->Address() : addressText);
        SaveZtControlPayeesToPubActiveFormControl(linked->Key(), payeeField);
        SavePayeeListToPubActiveFormControl(QStringLiteral("F"));
        // Runs after the link is set, because it finds its boxes by PayeeID. The box being left is
        // passed over, as it already holds the typed text.
        UpdateZtPayTo(*linked, box ? box->objectName() + vbctl::indexText(box) : leaveAlone);
    } else if (box) {
        // Reached on Cancel: the list and the links are unchanged, so the box goes back to its
        // text from before the edit.
        payeeSetBoxText(box, payeeOldValueOf(box));
    }
}

// Adds the name (untrimmed, no address) and links it to the field; a payee
// of exactly that name already there is linked instead.
void clsPayees::linkByName(const QString& name, const QString& payeeField) {
    QString key;
    Add(name, QString(), QStringLiteral("F"), key);
    // Add leaves the key empty when the exact name exists. That happens for party names, which
    // buildPayee does not look up first, and for names stored with outer blanks, which GetPayee
    // misses.
    if (!key.isEmpty()) {
        SaveZtControlPayeesToPubActiveFormControl(key, payeeField);
        SavePayeeListToPubActiveFormControl(QStringLiteral("F"));
        return;
    }
    key = PayeeIndexFromPayeeName(name);
    if (key.isEmpty()) {
        payeeErrorSelecting();
        return;
    }
    SaveZtControlPayeesToPubActiveFormControl(key, payeeField);
}

void clsPayees::AssociatePayee(QString& PayeeName, QString& ztName) {
    // A list that was not read whole takes no payee: saving it would write
    // the part that was read over the whole.
    if (m_loadFailed) {
        payeeErrorSelecting();
        return;
    }
    if (PayeeName.trimmed().isEmpty()) {
        RemovePayeeID(ztName);
        SaveZtControlPayeesToPubActiveFormControl(QString());
        return;
    }
    PayeePtr found;
    // The lookup ignores case, unlike the one in Add, so "FIRST BANK" does not become a second
    // payee beside "First Bank".
    if (!GetPayee(PayeeName.trimmed(), found)) {
        linkByName(PayeeName, ztName);
        return;
    }
    SaveZtControlPayeesToPubActiveFormControl(found->Key(), ztName);
    try {
        // The box takes the stored spelling, which may differ from the name passed in. A payee
        // added through linkByName returned earlier and does not reach this step.
        if (FieldRecord(ztName)->ControlName.toUpper() == QLatin1String("ZTPAYTO")) {
            bool written = false;
            SetFieldValue(ztName, found->PayeeName(), written);
        }
    } catch (...) {
        // The link is made; the box shows the name again when it is next filled.
    }
}

void clsPayees::UpdateZtPayTo(const clsPayee& payee, const QString& leaveAlone) {
    // The keys are gathered first, so no field value is written while the registry is being
    // walked.
    QStringList fields;
    forEachPayeeField([&](const clsField& record) {
        if (record.ControlName.toUpper() != QLatin1String("ZTPAYTO") || record.PayeeID != payee.Key()) return;
        // Control name "ztPayTo" with index "1101" is compared as "ztPayTo1101", the same form
        // buildPayee makes from the box.
        if (!leaveAlone.isEmpty() && record.ControlName + record.Index == leaveAlone) return;
        fields << record.Key;
    });
    for (const QString& field : fields) {
        bool written = false;
        SetFieldValue(field, payee.PayeeName(), written);
    }
}

void LoadPayeeLists(clsHud& totals) {
    totals.FilePayees()->GetPayeesCollectionFromControl(QStringLiteral("FilePayees"));
    totals.MasterPayees()->GetPayeesCollectionFromControl(QStringLiteral("MasterPayees"));
    // Called on the file list alone: the links sit in the shared registry and their keys are
    // looked up in that list.
    totals.FilePayees()->GetZtControlPayeesFromControl();
}

}  // namespace brindle::ledra

#include "moc_clsPayees.cpp"
