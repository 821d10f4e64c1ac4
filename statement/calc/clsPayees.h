#pragma once
// A payee list of the statement: the open file's list (letter "F", kept in
// the statement's value "FilePayees") or the master list of the machine
// (letter "M", kept in "MasterPayees.sys" in the settings folder). The
// totals object holds one of each (clsHud.h). A list keeps its payees in the
// order they were added; each has a key of the list's letter and a number,
// one above the highest number in the list when it was added. Keys are
// never removed: a deleted payee is blanked in its place.
//
// The file list also ties statement fields to its payees: each field's
// registry record holds the key of its payee (clsField::PayeeID), and every
// change of these links is written into the statement's value
// "ZtControlPayees".
//
// PayeeListText, the stored form of a list: per payee its key, "¥", CR LF,
// its name, "¥", CR LF, its address text, "¥", "Œ", CR LF; nothing more. A
// "¥" or "Œ" inside a name or an address (typed ones are refused where they
// are typed) is written as a blank.
#include "statement/calc/clsPayee.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace brindle::ledra {

class clsHud;
class clsPayeeAddress;

using PayeePtr = std::shared_ptr<clsPayee>;

// The PayeeListText of the payees, in their order, blanked ones included.
QString PayeeListText(const std::vector<PayeePtr>& payees);

class clsPayees : public QObject {
    Q_OBJECT

public:
    explicit clsPayees(QObject* parent = nullptr);
    ~clsPayees() override;

    // ---- The list ---------------------------------------------------------------

    // Adds a payee of that name and address text under the letter and one
    // above the highest key number (0 in an empty list); `NewKey` receives
    // the key. A name a payee of the list already has exactly (case and
    // blanks count) adds nothing: nullptr and an empty key. VbError 6 when
    // the highest number is the last a 32-bit number can hold.
    PayeePtr Add(const QString& PayeeName, const QString& AddressText, const QString& ListType, QString& NewKey);
    // The payee of the key; VbError 5 when the list has none.
    PayeePtr item(const QString& key) const;
    // The same, nullptr when the list has none.
    PayeePtr find(const QString& key) const;
    // Empties the name and address of the key's payee; it keeps its place
    // and key. A key the list lacks changes nothing.
    void Blank(const QString& key);
    // Gives the payee a new name and address text (no check of the name).
    void Edit(const PayeePtr& payee, const QString& PayeeName, const QString& AddressText);

    const std::vector<PayeePtr>& payees() const { return m_payees; }
    std::vector<PayeePtr>::const_iterator begin() const { return m_payees.begin(); }
    std::vector<PayeePtr>::const_iterator end() const { return m_payees.end(); }
    int Count() const { return static_cast<int>(m_payees.size()); }

    // Stores the list: "F" into the statement's "FilePayees" value; "M" into
    // "MasterPayees.sys". Other copies of the program may have changed the
    // master file since this list was read, so the file is read again first
    // and only this list's changes since its last write are applied to it
    // (added payees get the next key of the file), the result replacing the
    // file atomically and becoming this list. Any other letter stores
    // nothing. A failure shows the "[Save MasterPayee List]" box, leaves the
    // list as it was and gives false; so does a list that could not be read
    // whole, which is never written over its store (for the master list:
    // a file that cannot be read again whole).
    bool SavePayeeListToPubActiveFormControl(const QString& ListType);
    // Reads the stored list of "FilePayees" or "MasterPayees" into this
    // (empty) list. Every payee keeps its stored key when it is the list's
    // letter with a number; a key that is not, or that an earlier record
    // has, gets the next free number once all good keys are read. A record
    // short of its three "¥" is skipped. A missing master file gives an
    // empty list after the host's message.
    void GetPayeesCollectionFromControl(const QString& source);
    // Replaces the payees by those of a PayeeListText, by the rules above;
    // false when a record was skipped or text follows the last record.
    bool ReadPayeeListText(const QString& text, const QString& ListType);
    // The list's store could not be read, or held a damaged record: the list
    // takes no payee by name and is never written over its store.
    bool LoadFailed() const { return m_loadFailed; }

    // The key of the first payee of exactly that name; "" when none.
    QString PayeeIndexFromPayeeName(const QString& PayeeName) const;
    // The first payee whose name in capitals equals the given name trimmed
    // in capitals (an empty name finds a blanked payee).
    bool GetPayee(const QString& PayeeName, PayeePtr& payee) const;
    // The payee's address, nullptr when its address text is blank or holds
    // no address record; by name, nullptr too when no payee has the name.
    std::shared_ptr<clsPayeeAddress> AddressLines(const clsPayee& payee) const;
    std::shared_ptr<clsPayeeAddress> AddressLines(const QString& PayeeName) const;

    // ---- Payees of statement fields (the file list) -------------------------------

    // Opens the payees dialog for the statement box (a fresh one each time).
    Q_INVOKABLE void MenuPayees(QObject* MyControl);
    // Links the field to the key when a field is given (VbError 5 for a
    // field the registry lacks), then rewrites "ZtControlPayees".
    void SaveZtControlPayeesToPubActiveFormControl(const QString& PayeeKey, const QString& ztName = {});
    // Every field's link from "ZtControlPayees": all links are emptied
    // first; a record of a field the registry lacks is skipped.
    void GetZtControlPayeesFromControl();
    // The name of the payee linked to the field itself; "" for a field the
    // registry lacks, without a link, or linked to a key the list lacks.
    Q_INVOKABLE QString PayeeName(const QString& ztName) const;
    // That payee; nullptr also when it was blanked.
    PayeePtr PayeeObjectFromZtName(const QString& ztName) const;
    // The field loses its link (not rewritten); an unknown field is ignored.
    void RemovePayeeID(const QString& ztName);
    // Every field linked to the key loses its link (not rewritten).
    void RemoveSelectedPayeeIdFromAllControls(const QString& PayeeKey);

    // The payee check of a statement box left changed (its text trimmed):
    // adds, links or renames the payee of the box's payee field, asking
    // "Choose One" when a new name is typed over a linked payee. A list that
    // was not read whole links nothing: the "Error selecting payee" box.
    void PayeeNameBuilder(QObject* box);
    // The same for a field by name with the payee's name, role, the payee box
    // to leave alone ("ztPayTo1101") and a new address text.
    void PayeeNameBuilder(const QString& ztName, const QString& PayeeName, const QString& PayeeInfo,
                          const QString& ControlName, const QString& AddressText);
    // Assigns the payee of that name (trimmed) to the field, adding it when
    // the list has no such payee; an empty name removes the field's link. A
    // list that was not read whole changes nothing, after the same box.
    void AssociatePayee(QString& PayeeName, QString& ztName);
    // Writes the payee's name into every line payee box (ztPayTo) linked to
    // it, except the one named (control name and index, "ztPayTo1101").
    void UpdateZtPayTo(const clsPayee& payee, const QString& leaveAlone = {});

private:
    enum class ChangeKind { Add, Edit, Blank };
    struct Change {
        ChangeKind kind;
        PayeePtr payee;
    };

    void buildPayee(QObject* box, const QString& field, const QString& name, const QString& role,
                    const QString& leaveAlone, const QString& addressText);
    void linkByName(const QString& name, const QString& payeeField);
    void writeMaster();

    std::vector<PayeePtr> m_payees;
    std::vector<Change> m_changes;   // since the last write or read
    bool m_loadFailed = false;
};

// Loads the statement's payees into a new totals object: the file list,
// then the master list, then the fields' links.
void LoadPayeeLists(clsHud& totals);

}  // namespace brindle::ledra
