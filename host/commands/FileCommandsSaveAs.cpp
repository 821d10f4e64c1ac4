// Save As: a new name for the open transaction, the naming rules, the lock
// moved to the new name and the save. Nothing is given up before the save
// under the new name has succeeded: a failed save puts the old name, lock,
// caption and records back, and an older file of the same name is deleted
// only once the new one exists.
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "host/commands/FileCommandsSupport.h"
#include "host/commands/TransactionNames.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/CommonDialogObject.h"
#include "platform/ui/UiServices.h"

#include <QFile>
#include <QSet>
#include <QWidget>
#include <optional>

namespace brindle {

using namespace filecmd;

namespace {

// Ask before overwriting, hide the read-only box, the folder must exist.
constexpr int kSaveFlags = 2054;

const QString kGroupForm = QStringLiteral("frmSelectFormPF");
const QString kGroupField = QStringLiteral("FileGroupXML");

// The form-group record as it stood before Save As cleared it, so that a
// failed save can put it back: its old value, or the keys the clearing added.
class FormGroupUndo {
public:
    explicit FormGroupUndo(Collection& dataCol) : m_dataCol(dataCol) {
        m_item = find();
        if (m_item) m_oldValue = m_item->DataValue;
        for (const Collection::Entry& e : m_dataCol) m_keysBefore.insert(Collection::foldKey(e.key));
    }

    // True when the transaction holds a group to clear (not blank).
    bool holdsGroup() const { return m_item && !m_item->DataValue.trimmed().isEmpty(); }

    void undo() {
        if (m_item) {
            m_item->DataValue = m_oldValue;
            return;
        }
        // The clearing appended the record (and perhaps its form's header).
        for (auto it = m_dataCol.begin(); it != m_dataCol.end();) {
            if (!it->key.isEmpty() && !m_keysBefore.contains(Collection::foldKey(it->key))) {
                const auto item = it->item.as<DataItem>();
                const bool ours =
                    item && (item->DataType.compare(kGroupForm, Qt::CaseInsensitive) == 0 ||
                             (item->DataType.compare(QStringLiteral("formname"), Qt::CaseInsensitive) == 0 &&
                              item->DataValue.compare(kGroupForm, Qt::CaseInsensitive) == 0));
                if (ours) {
                    it = m_dataCol.Erase(it);
                    continue;
                }
            }
            ++it;
        }
    }

private:
    std::shared_ptr<DataItem> find() const {
        for (const Collection::Entry& e : m_dataCol) {
            const auto item = e.item.as<DataItem>();
            if (item && item->DataType.compare(kGroupForm, Qt::CaseInsensitive) == 0 &&
                item->DataName.compare(kGroupField, Qt::CaseInsensitive) == 0 && item->DataIndex.isEmpty())
                return item;
        }
        return nullptr;
    }

    Collection& m_dataCol;
    std::shared_ptr<DataItem> m_item;
    QString m_oldValue;
    QSet<QString> m_keysBefore;
};

// Deletes a file, read-only or not; failures are ignored.
void deleteFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return;
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    file.remove();
}

bool endsInFolderSeparator(const QString& name, const QString& ext) {
    const QString tail = name.right(ext.size() + 1);
    return tail.contains(QLatin1Char('/')) || tail.contains(QLatin1Char('\\'));
}

}  // namespace

void FormSubs::MySaveAs(QObject* MyFormObject) {
    const bool wasUntitled = OpenFile() == UntitledFileUC();
    const QString oldFile = OpenFile();
    if (!MyFormObject) return;
    QWidget* form = qobject_cast<QWidget*>(MyFormObject);

    // The name, by the dialog and the naming rules.
    QString name;
    QString olderFileToDelete;
    brindle::CommonDialogObject* dialog = commonDialog();
    try {
        for (;;) {
            dialog->setInitDir(SettlementEdition && !NetworkUserDir().isEmpty() ? FilesDirFunction()
                                                                                : FileDialogFolder());
            dialog->setFileName(QString());
            dialog->setDialogTitle(QStringLiteral("Save As"));
            dialog->setCancelError(true);
            dialog->setFlags(kSaveFlags);
            if (SettlementEdition) {
                const QString ext = DataFileExtension();
                dialog->setDefaultExt(QStringLiteral(".") + ext);
                dialog->setFilter(QStringLiteral("Data Files (*.") + ext + QStringLiteral(")|*.") + ext);
            } else {
                const QString ext = Publics::ContractsExtension();
                dialog->setDefaultExt(QStringLiteral(".") + ext);
                dialog->setFilter(QStringLiteral("Data Files (*.") + ext + QStringLiteral(")|*.") + ext +
                                  QStringLiteral(";*.dat"));
                dialog->setFilterIndex(1);
            }
            dialog->ShowSave();

            name = dialog->FileName();
            const QString ext = Publics::FileExtension(name);
            QString choices;
            if (!HasProperExtension(ext, choices)) {
                MsgBox(QStringLiteral("File name must end with extension ") + choices + QStringLiteral(".") + kCrLf +
                           kCrLf + QStringLiteral("The file was not saved, please retry or cancel."),
                       vbExclamation, QStringLiteral("File naming error"));
                continue;
            }
            // A name with nothing before its extension (".hud") is no name:
            // the file would be hidden, with nothing to know it by.
            if (endsInFolderSeparator(name, ext) || txnames::hasNoBaseName(name)) {
                MsgBox(QStringLiteral(
                           "An illegal file name was entered-- the file was not saved, please retry or cancel."),
                       vbExclamation, QStringLiteral("File naming error"));
                continue;
            }
            if (Publics::FileNameFromPath(name, true).toUpper() == QLatin1String("UNTITLED") && !MyBackDoor()) {
                MsgBox(QStringLiteral("Unitled is not a valid user file name. File NOT SAVED, please retry or cancel."),
                       vbOKOnly);
                continue;
            }
            olderFileToDelete.clear();
            if (FilePathNameWithoutExtension(name).toUpper() == FilePathNameWithoutExtension(oldFile).toUpper() &&
                name.toUpper() != oldFile.toUpper()) {
                const int answer = MsgBox(
                    QStringLiteral("You are trying to save ") + name + kCrLf +
                        QStringLiteral("A file exists with the same name but different extension: ") + oldFile +
                        kCrLf + QStringLiteral("If you proceed, the older file will be deleted.") + kCrLf + kCrLf +
                        QStringLiteral("Do you want to save ") + name + QStringLiteral(" and delete ") + oldFile +
                        QStringLiteral(" ?"),
                    vbYesNo | vbExclamation, QStringLiteral("File Delete Warning"));
                if (answer == vbNo) continue;
                // Deleted once the transaction is safe under its new name.
                olderFileToDelete = oldFile;
            }
            break;
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        m_fileActionAnswer = kCancel;
        if (f.number != vberr::CancelSelected) MsgBox(QStringLiteral("unknown error saving as "), vbOKOnly);
        return;
    }

    Hourglass hourglass;
    QString lockName = name;
    if (!services().CreateLockFileToSave(*this, lockName)) {
        m_fileActionAnswer = kCancel;
        return;
    }

    const bool lockMoved = OpenFile() != name;
    const QString oldAddendum = MyAddendumFile();
    std::optional<FormGroupUndo> groupUndo;
    bool saved = false;
    try {
        if (lockMoved) CloseLockFile();
        setOpenFile(name);
        SetFormCaption(form);
        // The word-processor addendum of the old file is not carried over.
        setMyAddendumFile(QString());
        // A copied transaction starts without the group of the one it came
        // from; one saved for the first time keeps its own. A transaction
        // without a group has none to clear: it gains no record, so a file
        // saved as another without an edit comes back byte for byte.
        if (!wasUntitled) {
            groupUndo.emplace(*DataCol());
            if (groupUndo->holdsGroup())
                ChangeColEntry(kGroupForm, QStringLiteral("SelectFormPF"), kGroupField, QString(),
                               QStringLiteral(" "), true);
        }
        MySaveFromCol(pubActiveForm(), saved);
    } catch (...) {
        saved = false;
        MsgBox(QStringLiteral("unknown error saving as "), vbOKOnly);
    }

    if (!saved) {
        // Everything back as it was before Save As; the save has said why.
        setOpenFile(oldFile);
        try {
            SetFormCaption(form);
        } catch (...) {
        }
        setMyAddendumFile(oldAddendum);
        if (groupUndo) groupUndo->undo();
        if (lockMoved) {
            closeLockOf(*this, name);
            relock(*this, oldFile);
        }
        m_fileActionAnswer = kCancel;
        return;
    }

    if (!olderFileToDelete.isEmpty()) deleteFile(olderFileToDelete);
    // The new name goes to the top of the active form's recent files.
    callOptional(pubActiveForm(), u"UpdateFileMenu", {name});
}

}  // namespace brindle
