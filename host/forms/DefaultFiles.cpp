// Per-form default files: "<form Name>.unt" in the program data folder, the
// values a form's fields take in a new transaction. Written in the record
// format with the one record writer, which replaces a file whole or not at
// all; read case-blind through the record reader.
#include "host/hub/FormSubs.h"
#include "host/data/RecordFile.h"
#include "host/data/RecordKeys.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QStringBuilder>

namespace brindle {
namespace {

// Values a developer marks as "no default" on the screen are left out.
const QString kNoDefault = QStringLiteral("nothing");

void showVersionMessage() {
    MsgBox(QStringLiteral("There was a system error opening a form untitled file. File was not version 2.01. Try again "
                          "or try a different file. If that does not work then please reinstall this software.") %
               kCrLf % errorTailNoLine(QString(), 0),
           vbExclamation, QStringLiteral("Error"));
}

// The header record: tag (or name), version, name.
void addHeader(RecordFileWriter& writer, const QWidget* form) {
    const QString name = vbctl::formName(form);
    const QString tag = vbctl::formTag(form);
    writer.Add(HeaderRecordType, tag.isEmpty() ? name : tag, brindle::VersionLiteral(), name);
}

// The first record of a collection read from a default file; VbError 9 when
// the file gave none.
std::shared_ptr<DataItem> firstRecord(const Collection& col) {
    const std::shared_ptr<DataItem> first = col.IsEmpty() ? nullptr : col.begin()->item.as<DataItem>();
    if (!first) raiseVb(vberr::SubscriptOutOfRange);
    return first;
}

}  // namespace

void FormSubs::CreateFormUntitledFile(QWidget* MyForm, const QString& MyPath) {
    QString path;
    int step = 1;
    try {
        if (!MyForm) raiseVb(vberr::ObjectRequired);
        step = 2;
        const QString folder = MyPath.isEmpty() ? ProgDir() : files::fromWindowsPath(MyPath);
        step = 3;
        const QString name = vbctl::formName(MyForm);
        path = DirPath(folder) + name + QStringLiteral(".unt");
        RecordFileWriter writer;
        step = 4;
        addHeader(writer, MyForm);
        step = 5;
        for (QWidget* control : vbctl::formControls(MyForm)) {
            if (!SaveType(control)) continue;
            const QString value = vbctl::valueText(control);
            if (value == kNoDefault) continue;
            writer.Add(name, control->objectName(), vbctl::indexText(control), value);
        }
        step = 6;
        writer.Commit(path);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("CFUF path = ") % path % kCrLf % kCrLf % e.description() %
                   QStringLiteral(" Error Number: ") % QString::number(e.number()) % QStringLiteral(" Line ") %
                   QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::CreateFormUntitledFileFromDataCol(QWidget* MyForm) {
    if (!MyForm) raiseVb(vberr::ObjectRequired);
    const QString name = vbctl::formName(MyForm);
    RecordFileWriter writer;
    addHeader(writer, MyForm);
    for (const Collection::Entry& e : *DataCol()) {
        const auto d = e.item.as<DataItem>();
        if (d && d->DataType == name) writer.Add(name, d->DataName, d->DataIndex, d->DataValue);
    }
    writer.Commit(DirPath(ProgDir()) + name + QStringLiteral(".unt"));
}

void FormSubs::GetValueInFormUntitledFile(QWidget* MyForm, std::shared_ptr<Collection>& NewDataCol) {
    NewDataCol = std::make_shared<Collection>();
    if (!MyForm) raiseVb(vberr::ObjectRequired);
    bool cancel = false;
    OpenToCol(DirPath(ProgDir()) + vbctl::formName(MyForm) + QStringLiteral(".unt"), cancel, NewDataCol);
    // The records stay whatever their version.
    if (firstRecord(*NewDataCol)->DataIndex != brindle::VersionLiteral()) showVersionMessage();
}

bool FormSubs::SearchForValueInUntitledCollection(const QString& MyForm, const QString& MyField, QString& MyValue) {
    try {
        auto col = std::make_shared<Collection>();
        bool cancel = false;
        OpenToCol(DirPath(ProgDir()) + MyForm + QStringLiteral(".unt"), cancel, col);
        if (firstRecord(*col)->DataIndex != brindle::VersionLiteral()) {
            showVersionMessage();
            return false;
        }
        bool found = false;
        for (const Collection::Entry& e : *col) {
            const auto d = e.item.as<DataItem>();
            if (d && d->DataName + d->DataIndex == MyField) {
                MyValue = d->DataValue;   // the last match wins
                found = true;
            }
        }
        return found;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("System error [SearchUTC] selecting your file. Try again or try a different file. If that "
                              "does not work then please reinstall this software.") %
                   kCrLf % errorTailNoLine(e.description(), e.number()),
               vbExclamation, QStringLiteral("Error"));
        return false;
    }
}

void FormSubs::AddHudUntitledToDataCol(const QString& sFile, bool& Cancel) {
    // Values already in the transaction stand: a record whose key is there
    // is dropped without a word.
    AddToCol(DirPath(ProgDir()) + sFile, Cancel, DataCol(), true);
}

}  // namespace brindle
