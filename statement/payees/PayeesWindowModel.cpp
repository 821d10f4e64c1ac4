#include "statement/payees/PayeesWindowModel.h"

#include "host/hub/HostContract.h"
#include "platform/core/CrLf.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"

#include <QStringBuilder>

namespace brindle::ledra {

namespace {

void payeesInform(const QString& text, const QString& title) { ledra::MsgBox(text, vbInformation, title); }

}  // namespace

PayeesWindowModel::PayeesWindowModel(clsPayees& filePayees, clsPayees& masterPayees)
    : m_file(filePayees), m_master(masterPayees) {}

clsPayees& PayeesWindowModel::listOf(Which which) const { return which == Which::Master ? m_master : m_file; }

QList<PayeesWindowModel::Entry>& PayeesWindowModel::entriesOf(Which which) {
    return which == Which::Master ? MasterEntries : FileEntries;
}

int& PayeesWindowModel::selectionOf(Which which) { return which == Which::Master ? MasterSelection : FileSelection; }

QString PayeesWindowModel::letterOf(Which which) const {
    return which == Which::Master ? QStringLiteral("M") : QStringLiteral("F");
}

void PayeesWindowModel::Load(const Opening& opening) {
    m_step = 1;
    m_payeeFieldName = opening.payeeInfo.toUpper() == QLatin1String("TRUE") ? opening.ztName : opening.payeeInfo;
    m_step = 2;
    relist(Which::File);
    m_step = 3;
    relist(Which::Master);
    FileSelection = MasterSelection = -1;
    m_current = Which::None;

    m_hasCurrentLine = true;
    if (PartyAddressFieldNames(opening.ztName)) {
        m_hasCurrentLine = false;
        CurrentPayeeVisible = false;
        Caption = Label1 = QStringLiteral("Payees");
        SelectEnabled = DeselectEnabled = false;
        return;
    }
    m_step = 4;
    const QString lineNumber = opening.lineNumber ? opening.lineNumber() : QString();
    const QString lineDescription = opening.lineDescription ? opening.lineDescription() : QString();
    // The lender's box belongs to no line: the lender is the payee of the
    // lines charged to "Lender Name".
    if (opening.ztName == QLatin1String(fieldname::LenderName))
        Caption = QStringLiteral("Payee for the Lender");
    else
        Caption = QStringLiteral("Payee for Line ") + lineNumber;
    if (!lineDescription.isEmpty()) Caption += QStringLiteral(", ") + lineDescription;
    Label1 = Caption;
    m_deselectAllowed = opening.ztName != QLatin1String(fieldname::LenderName);
    DeselectCaption = QStringLiteral("Deselect Payee for current line");
    showLinePayee();
}

void PayeesWindowModel::showLinePayee() {
    if (!m_hasCurrentLine) return;
    // The line's payee as the file holds it now: an edit may have renamed
    // it, a deletion or "Deselect" taken it away. Deselect is offered
    // exactly while the label names a payee and no edit is under way.
    const QString payee = m_file.PayeeName(m_payeeFieldName).trimmed();
    DeselectEnabled = m_deselectAllowed && !payee.isEmpty() && Viewing();
    CurrentPayee = QStringLiteral("The payee for the current line is: ") +
                   (payee.isEmpty() ? QStringLiteral(" [no payee assigned to this field]") : payee);
}

void PayeesWindowModel::Activate(bool hud1A) {
    m_step = 5;
    NameCapacity = hud1A ? QStringLiteral("2.25i") : QStringLiteral("2.625i");
}

void PayeesWindowModel::relist(Which which) {
    QList<Entry>& entries = entriesOf(which);
    entries.clear();
    selectionOf(which) = -1;
    for (const PayeePtr& p : listOf(which))
        if (!p->PayeeName().isEmpty()) listPayee(which, p->PayeeName(), p->Key());
    selectionOf(which) = -1;
}

void PayeesWindowModel::listPayee(Which which, const QString& name, const QString& key) {
    QList<Entry>& entries = entriesOf(which);
    // Sorted without regard to case; a new entry goes after its equals.
    int row = 0;
    while (row < entries.size() && QString::compare(entries.at(row).text, name, Qt::CaseInsensitive) <= 0) ++row;
    entries.insert(row, Entry{name, key.mid(1).toInt()});
    int& selection = selectionOf(which);
    if (selection >= row) ++selection;
    if (which == Which::File) selection = row;
}

void PayeesWindowModel::ClickEntry(Which list, int row) {
    m_step = 10;
    if (!ListsEnabled || row < 0 || row >= entriesOf(list).size()) return;
    focusList(list);
    selectionOf(list) = row;
    refreshButtons();
    m_current = list;
    m_step = 11;
    showPayee(list);
}

void PayeesWindowModel::FocusList(Which list) {
    m_step = 13;
    focusList(list);
}

void PayeesWindowModel::focusList(Which list) {
    refreshButtons();
    selectionOf(list == Which::File ? Which::Master : Which::File) = -1;
}

void PayeesWindowModel::showPayee(Which which) {
    const int row = selectionOf(which);
    if (row < 0) return;
    m_shownPayeeKey = letterOf(which) + QString::number(entriesOf(which).at(row).itemData);
    const PayeePtr payee = listOf(which).item(m_shownPayeeKey);
    PayeeNameText = payee->PayeeName();
    AddressMulti = payee->Address();
    // A stored text that is no address record (an older list's plain
    // address) shows empty boxes.
    const std::shared_ptr<clsPayeeAddress> a = ReadPayeeAddressText(AddressMulti);
    clsPayeeAddress empty;
    const clsPayeeAddress& shown = a ? *a : empty;
    AddressTexts = {shown.Address1(), shown.Address2(), shown.City(), shown.State(), shown.Zip(), shown.Memo()};
}

void PayeesWindowModel::NameChanged(const QString& text) {
    m_step = 14;
    PayeeNameText = text;
    refreshButtons();
    if (text.trimmed().isEmpty()) return;
    SaveEnabled = Editing;
    FileSelection = MasterSelection = -1;
}

void PayeesWindowModel::AddressChanged(int index, const QString& text) {
    m_step = 15;
    if (index < 0 || index >= int(AddressTexts.size())) return;
    AddressTexts[size_t(index)] = text;
    refreshButtons();
    SaveEnabled = Editing;
}

void PayeesWindowModel::RefreshButtons() {
    m_step = 120;
    refreshButtons();
}

void PayeesWindowModel::refreshButtons() {
    const bool selected = FileSelection >= 0 || MasterSelection >= 0;
    const bool viewing = Viewing();
    SelectEnabled = selected && viewing && m_hasCurrentLine && !m_payeeFieldName.isEmpty();
    DeleteEnabled = EditEnabled = selected && viewing;
    // "Save As New Payee" follows the name alone while a payee is added or
    // edited, whichever box or button has the focus.
    SaveAsNewEnabled = !PayeeNameText.trimmed().isEmpty() && !viewing;
    CopyEnabled = FileSelection >= 0 && viewing;
}

void PayeesWindowModel::lockBoxes(bool locked) { BoxesLocked = locked; }

void PayeesWindowModel::emptyBoxes() {
    PayeeNameText.clear();
    AddressTexts = {};
    AddressMulti.clear();
}

void PayeesWindowModel::AddNewPayee() {
    m_step = 20;
    FileSelection = MasterSelection = -1;
    lockBoxes(false);
    emptyBoxes();
    FocusNameBox = true;
    AddNewEnabled = false;
    CancelEnabled = true;
    ListsEnabled = false;
    DeleteEnabled = CopyEnabled = SelectEnabled = false;
    DeselectEnabled = false;
    refreshButtons();
}

void PayeesWindowModel::EditSelectedPayee() {
    m_step = 30;
    m_current = FileSelection >= 0 ? Which::File : Which::Master;
    m_editedRow = selectionOf(m_current);
    if (m_editedRow < 0) return;
    // The edit starts from the payee as stored: a command since the click
    // (a copy between the lists, a new payee saved) may have emptied the
    // boxes while the selection stayed.
    m_step = 31;
    showPayee(m_current);
    Editing = true;
    lockBoxes(false);
    FocusNameBox = true;
    AddNewEnabled = EditEnabled = false;
    CancelEnabled = SaveEnabled = SaveAsNewEnabled = true;
    ListsEnabled = false;
    DeleteEnabled = CopyEnabled = SelectEnabled = DeselectEnabled = false;
}

QString PayeesWindowModel::addressFromBoxes() const {
    bool any = false;
    for (const QString& t : AddressTexts) any = any || !t.trimmed().isEmpty();
    if (!any) return {};
    clsPayeeAddress a;
    a.setAddress1(AddressTexts[0]);
    a.setAddress2(AddressTexts[1]);
    a.setCity(AddressTexts[2]);
    a.setState(AddressTexts[3]);
    a.setZip(AddressTexts[4]);
    a.setMemo(AddressTexts[5]);
    return PayeeAddressText(a);
}

void PayeesWindowModel::SaveAsNewPayee() {
    m_step = 40;
    const QString name = PayeeNameText.trimmed();
    if (name.isEmpty()) {
        payeesInform(QStringLiteral("Payee name cannot be blank."), QStringLiteral("Payee Not Added"));
    } else {
        MasterSelection = -1;
        PayeeNameText = name;
        m_step = 41;
        PayeePtr twin;
        if (m_file.GetPayee(name, twin)) {
            payeesInform(QStringLiteral("Payee already exists."), QStringLiteral("Payee Not Added"));
            FocusNameBox = true;
            return;
        }
        if (m_master.GetPayee(name, twin)) {
            payeesInform(QStringLiteral("Payee already exists in Master Payee List. To use the payee, select it from "
                                        "the Master List."),
                         QStringLiteral("Payee Not Added"));
            FocusNameBox = true;
            return;
        }
        // The address is the one typed in the boxes (the payee edited last
        // when nothing was changed there).
        m_step = 42;
        QString key;
        const PayeePtr added = m_file.Add(name, addressFromBoxes(), QStringLiteral("F"), key);
        if (added) {
            m_step = 43;
            m_current = Which::File;
            listPayee(Which::File, name, key);
            endEdit();
            m_step = 44;
            writeList(Which::File);
            for (int row = 0; row < FileEntries.size(); ++row)
                if (QStringLiteral("F") + QString::number(FileEntries.at(row).itemData) == key) FileSelection = row;
            m_step = 45;
            markStatementChanged();
            emptyBoxes();
        } else {
            payeesInform(QStringLiteral("Payee could not be added."), QStringLiteral("Error"));
        }
        if (FileSelection >= 0) m_current = Which::File;
    }
    MasterSelection = -1;
    FocusNameBox = true;
    refreshButtons();
}

void PayeesWindowModel::SaveEdit() {
    m_step = 50;
    if (!Editing || m_current == Which::None) return;
    // A payee without a name drops out of the lists and out of every line
    // that shows it; deleting is the way to remove one.
    if (PayeeNameText.trimmed().isEmpty()) {
        payeesInform(QStringLiteral("Payee name cannot be blank."), QStringLiteral("Payee Not Saved"));
        FocusNameBox = true;
        return;
    }
    saveChanges(m_current, m_shownPayeeKey, PayeeNameText, addressFromBoxes());
}

void PayeesWindowModel::saveChanges(Which which, const QString& key, const QString& name, const QString& addressText) {
    m_step = 51;
    clsPayees& list = listOf(which);
    const PayeePtr payee = list.item(key);
    list.Edit(payee, name, addressText);
    // The entry takes its new name where it stands.
    QList<Entry>& entries = entriesOf(which);
    if (m_editedRow >= 0 && m_editedRow < entries.size()) entries[m_editedRow].text = name;
    m_step = 52;
    writeList(which);
    if (which == Which::File) {
        m_step = 53;
        m_file.SaveZtControlPayeesToPubActiveFormControl(QString());
        m_step = 54;
        m_file.UpdateZtPayTo(*payee);
    }
    AddNewEnabled = true;
    SaveEnabled = false;
    Editing = false;
    endEdit();
    m_step = 55;
    markStatementChanged();
}

void PayeesWindowModel::CancelEdit() {
    m_step = 60;
    endEdit();
}

void PayeesWindowModel::endEdit() {
    SaveAsNewEnabled = false;
    AddNewEnabled = true;
    Editing = false;
    CancelEnabled = SaveEnabled = false;
    FileSelection = MasterSelection = -1;
    lockBoxes(true);
    emptyBoxes();
    EditEnabled = false;
    ListsEnabled = true;
    showLinePayee();
    refreshButtons();
}

void PayeesWindowModel::DeleteSelectedPayee() {
    m_step = 70;
    QString question;
    if (FileSelection >= 0) {
        m_current = Which::File;
        question = QStringLiteral("Are you sure you want to delete the selected payee from the list of payees for the "
                                  "current file?") %
                   kCrLf % kCrLf %
                   QStringLiteral("If deleted from the list of payees for the current file, no Hud-1 line items in "
                                  "the current file will remain associated with that payee");
    } else if (MasterSelection >= 0) {
        m_current = Which::Master;
        question = QStringLiteral("Are you sure you want to delete the selected payee from the master list of payees?") %
                   kCrLf % kCrLf %
                   QStringLiteral("If deleted from the master list, the payee cannot be used for any new file unless "
                                  "the payee is reentered into the master list.");
    } else {
        return;
    }
    if (ledra::MsgBox(question, vbOKCancel | vbQuestion, QStringLiteral("Confirm Payee Deletion")) != vbOK) return;
    m_step = 71;
    const int row = selectionOf(m_current);
    const QString key = letterOf(m_current) + QString::number(entriesOf(m_current).at(row).itemData);
    listOf(m_current).Blank(key);
    entriesOf(m_current).removeAt(row);
    selectionOf(m_current) = -1;
    m_step = 72;
    writeList(m_current);
    if (m_current == Which::File) {
        m_step = 73;
        m_file.RemoveSelectedPayeeIdFromAllControls(key);
        m_file.SaveZtControlPayeesToPubActiveFormControl(QString());
        showLinePayee();
        // Without this the lost links would go unsaved when the file is
        // closed without the save question.
        markStatementChanged();
    }
    FocusNameBox = true;
    refreshButtons();
}

void PayeesWindowModel::CopyToMasterList() {
    m_step = 80;
    if (FileSelection < 0) {
        payeesInform(QStringLiteral("Choose a payee from the list of File Payees."), QStringLiteral("Payee Not Added"));
    } else {
        m_step = 81;
        const PayeePtr payee = m_file.item(QStringLiteral("F") + QString::number(FileEntries.at(FileSelection).itemData));
        QString key;
        if (m_master.Add(payee->PayeeName(), payee->Address(), QStringLiteral("M"), key)) {
            m_step = 82;
            m_current = Which::Master;
            listPayee(Which::Master, payee->PayeeName(), key);
            writeList(Which::Master);
            markStatementChanged();
            emptyBoxes();
        } else {
            payeesInform(QStringLiteral("Payee could not be added."), QStringLiteral("Error"));
        }
        m_current = Which::File;
    }
    MasterSelection = -1;
    FocusNameBox = true;
    refreshButtons();
}

bool PayeesWindowModel::copyMasterPayeeToFile() {
    m_step = 90;
    m_current = Which::File;
    const PayeePtr payee =
        m_master.item(QStringLiteral("M") + QString::number(MasterEntries.at(MasterSelection).itemData));
    QString key;
    bool ok = true;
    if (m_file.Add(payee->PayeeName(), payee->Address(), QStringLiteral("F"), key)) {
        m_step = 91;
        listPayee(Which::File, payee->PayeeName(), key);
        writeList(Which::File);
    } else {
        m_step = 92;
        // The file has a payee of exactly that name: it is the one (a payee
        // that differs in case only is another payee).
        key = m_file.PayeeIndexFromPayeeName(payee->PayeeName());
        ok = !key.isEmpty();
        if (ok) {
            for (int row = 0; row < FileEntries.size(); ++row)
                if (QStringLiteral("F") + QString::number(FileEntries.at(row).itemData) == key) FileSelection = row;
        } else {
            payeesInform(QStringLiteral("The selected Payee could not be copied to this file."), QStringLiteral("Error"));
        }
    }
    if (ok) emptyBoxes();
    MasterSelection = -1;
    refreshButtons();
    return ok;
}

bool PayeesWindowModel::SelectPayeeForCurrentLine() {
    m_step = 100;
    if (!m_hasCurrentLine || m_payeeFieldName.isEmpty()) return false;
    if (MasterSelection >= 0 && !copyMasterPayeeToFile()) return false;
    if (FileSelection < 0) return false;
    m_step = 101;
    m_current = Which::File;
    const QString key = QStringLiteral("F") + QString::number(FileEntries.at(FileSelection).itemData);
    m_file.SaveZtControlPayeesToPubActiveFormControl(key, m_payeeFieldName);
    m_step = 102;
    markStatementChanged();
    // An amount field (it carries a disbursement type) shows no payee name;
    // a payee box or "Lender Name" does, on whichever form it is.
    m_step = 103;
    if (FieldRecord(m_payeeFieldName)->DisbursementType.isEmpty()) {
        bool written = false;
        SetFieldValue(m_payeeFieldName, m_file.PayeeName(m_payeeFieldName), written);
    }
    return true;
}

void PayeesWindowModel::DeselectPayee() {
    m_step = 110;
    if (m_payeeFieldName.isEmpty()) return;
    m_file.RemovePayeeID(m_payeeFieldName);
    m_step = 111;
    m_file.SaveZtControlPayeesToPubActiveFormControl(QString());
    // The lost link must reach the file when the statement is saved.
    markStatementChanged();
    // The window and the line say at once that the line has no payee: a
    // payee box or "Lender Name" no longer shows the name (an amount field
    // shows none).
    m_step = 112;
    showLinePayee();
    if (FieldRecord(m_payeeFieldName)->DisbursementType.isEmpty()) {
        bool written = false;
        SetFieldValue(m_payeeFieldName, QString(), written);
    }
    FocusNameBox = true;
    refreshButtons();
}

bool PayeesWindowModel::writeList(Which which) {
    const bool written = listOf(which).SavePayeeListToPubActiveFormControl(letterOf(which));
    // The master file may have brought payees other copies of the program
    // added, and the added payee's key is the file's.
    if (written && which == Which::Master) relist(Which::Master);
    return written;
}

void PayeesWindowModel::markStatementChanged() {
    HostContract& h = host();
    h.MyOptClickEvent(h.pubActiveForm());
}

}  // namespace brindle::ledra
