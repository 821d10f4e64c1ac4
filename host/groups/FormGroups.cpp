#include "host/groups/FormGroups.h"

#include "host/data/FormDataNames.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/print/clsPrint.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>
#include <QStringBuilder>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamReader>

namespace brindle {

namespace {

const QString kGroupStoreFile = QStringLiteral("FormGrp.xml");
const QString& kFileStoreForm = formdata::kFileGroupForm;
const QString kFileStoreTag = QStringLiteral("SelectFormPF");
const QString kFileStoreField = QStringLiteral("FileGroupXML");

// A failed read of the store text; shown once by the reader that met it.
struct GroupReadFailure {
    QString description;
    int number = 0;
    int step = 0;
};

[[noreturn]] void failGroupRead(const QString& description, int number, int step) {
    throw GroupReadFailure{description, number, step};
}

CollectionPtr groupMemberNames() {
    auto names = std::make_shared<Collection>();
    for (const QString& n : {QStringLiteral("formname"), QStringLiteral("GroupName")}) names->Add(n, n);
    return names;
}

// The known property name matching a header name (letter case ignored), or
// "" for a name the record lacks.
QString knownGroupField(const Collection& known, const QString& headerName) {
    const CollItem* hit = known.Find(headerName);
    return hit ? hit->text() : QString();
}

// The member element's first child element of that name, read to its end;
// the reader stands after the member's end afterwards.
void readGroupMember(QXmlStreamReader& xml, clsGroupForm& record, const Collection& names) {
    QString values[2];
    bool found[2] = {false, false};
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth == 0) break;
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            int which = -1;
            if (depth == 0) {
                for (int i = 0; i < 2; ++i)
                    if (!found[i] && xml.name() == names.At(i + 1).text()) which = i;
            }
            if (which >= 0) {
                values[which] = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                found[which] = true;
            } else {
                ++depth;
            }
        }
    }
    if (xml.hasError()) failGroupRead(xml.errorString(), vberr::InvalidProcedureCall, 4);
    for (int i = 0; i < 2; ++i) {
        if (!found[i])
            failGroupRead(QStringLiteral("The member has no element ") + names.At(i + 1).text(), vberr::ObjectNotSet,
                          4);
    }
    record.setformname(values[0]);
    record.setGroupName(values[1]);
}

}  // namespace

// ---- clsGroupForm ----------------------------------------------------------

CollectionPtr clsGroupForm::MembersCol() { return groupMemberNames(); }

// ---- clsFormsGroupXML ------------------------------------------------------

void clsFormsGroupXML::GetMemberNames(QObject*) { m_names = groupMemberNames(); }

CollectionPtr clsFormsGroupXML::GetMemberNamesLate(QObject* MyObj) {
    clsCollectionSaveRestore names;
    return names.GetMemberNamesLate(MyObj);
}

QString clsFormsGroupXML::AsDelimitedFromCollection(const Collection& MyObjects, const QString&) {
    clsCollectionSaveRestore writer;
    const QString text = writer.AsDelimitedFromCollection(MyObjects, delimited::DefaultRecordEnd(),
                                                          delimited::DefaultFieldEnd(), {}, QStringLiteral("Error GMN"));
    m_failed = writer.Failed();
    return text;
}

// Record by record, nothing dropped between them: a CR LF after a record end
// is the start of the next form name, and a tail without a record end (the
// CR LF that ends the file) is ignored. Fields go to the names of the header
// at their positions; a field under a name the record lacks is passed over.
// A text that holds only the header, or whose first member record is shorter
// than three characters, holds no groups (no box). A header that cannot be
// read, or a record with fewer fields than the header, fails the whole text.
CollectionPtr clsFormsGroupXML::AsDelimitedToCollection(const QString& SavedInfo) {
    m_failed = false;
    if (SavedInfo.isEmpty()) return nullptr;
    const QString fieldEnd = delimited::DefaultFieldEnd();
    const QString recordEnd = delimited::DefaultRecordEnd();
    int step = 2;
    try {
        const CollectionPtr known = groupMemberNames();
        step = 3;
        const CollectionPtr header = FieldNamesCollection(SavedInfo);
        if (!header || header->IsEmpty())
            failGroupRead(QStringLiteral("The header of the form groups cannot be read."), vberr::InvalidProcedureCall,
                          step);
        QStringList fields;
        for (const Collection::Entry& e : *header) fields << knownGroupField(*known, e.item.text());

        step = 5;
        const qsizetype headerEnd = SavedInfo.indexOf(recordEnd);
        QStringView rest = QStringView(SavedInfo).mid(headerEnd + 1);
        if (rest.isEmpty()) return nullptr;
        qsizetype end = rest.indexOf(recordEnd);
        if (end < 2) return nullptr;

        step = 7;
        auto result = std::make_shared<Collection>();
        while (end >= 0) {
            const QStringView record = rest.left(end + 1);
            auto member = std::make_shared<clsGroupForm>();
            qsizetype position = 0;
            for (const QString& field : fields) {
                const qsizetype fe = record.indexOf(fieldEnd, position);
                if (fe < 0)
                    failGroupRead(QStringLiteral("A form group record has too few fields."),
                                  vberr::InvalidProcedureCall, step);
                const QString value = record.mid(position, fe - position).toString();
                if (field == QLatin1String("formname"))
                    member->setformname(value);
                else if (field == QLatin1String("GroupName"))
                    member->setGroupName(value);
                position = fe + 1;
            }
            result->Add(member);
            rest = rest.mid(end + 1);
            end = rest.indexOf(recordEnd);
        }
        return result;
    } catch (const GroupReadFailure& f) {
        delimited::ShowFailure(QStringLiteral("Error DTCG"), QStringLiteral("Error GMN"), f.description, f.number,
                               f.step);
    } catch (const VbError& e) {
        delimited::ShowFailure(QStringLiteral("Error DTCG"), QStringLiteral("Error GMN"), e.description(), e.number(),
                               step);
    }
    m_failed = true;
    return nullptr;
}

// Element names are not examined: the root's element children are members,
// whitespace between elements is ignored, and anything else under the root
// (a comment, an instruction, text) fails the read.
CollectionPtr clsFormsGroupXML::CollectionFromXML(const QString& MyXML) {
    m_failed = false;
    QStringView bare(MyXML);
    while (!bare.isEmpty() && bare.front() == QLatin1Char(' ')) bare = bare.mid(1);
    while (!bare.isEmpty() && bare.back() == QLatin1Char(' ')) bare.chop(1);
    if (bare.isEmpty() || bare == QLatin1String("\r\n")) return nullptr;
    GetMemberNames(nullptr);
    try {
        QXmlStreamReader xml(MyXML);
        while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        }
        if (!xml.isStartElement())
            failGroupRead(xml.hasError() ? xml.errorString() : QStringLiteral("The text holds no XML document."),
                          vberr::ObjectNotSet, 4);
        auto result = std::make_shared<Collection>();
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) break;
            if (token == QXmlStreamReader::StartElement) {
                auto member = std::make_shared<clsGroupForm>();
                readGroupMember(xml, *member, *m_names);
                result->Add(member);
            } else if (token == QXmlStreamReader::Characters && xml.isWhitespace()) {
                continue;
            } else if (token != QXmlStreamReader::Invalid) {
                failGroupRead(QStringLiteral("The document holds a node that is no form group member."),
                              vberr::TypeMismatch, 4);
            }
        }
        // The rest of the document must be well formed too.
        while (!xml.atEnd()) xml.readNext();
        if (xml.hasError()) failGroupRead(xml.errorString(), vberr::InvalidProcedureCall, 4);
        return result;
    } catch (const GroupReadFailure& f) {
        delimited::ShowFailure(QStringLiteral("Error CFX"), QStringLiteral("Error CFX"), f.description, f.number,
                               f.step);
    }
    m_failed = true;
    return nullptr;
}

// ---- clsFormsGroups --------------------------------------------------------

clsFormsGroups::clsFormsGroups(FormSubs& hub) : m_hub(hub) {}

QString clsFormsGroups::MemberKey(const QString& formname, const QString& GroupName) {
    return formname % delimited::DefaultFieldEnd() % GroupName;
}

bool clsFormsGroups::IsItInCol(const QString& key) const { return !key.isEmpty() && m_col.Contains(key); }

std::shared_ptr<clsGroupForm> clsFormsGroups::Add(const QString& formname, const QString& GroupName) {
    const QString key = MemberKey(formname, GroupName);
    if (m_col.Contains(key)) return nullptr;
    auto member = std::make_shared<clsGroupForm>();
    member->setformname(formname);
    member->setGroupName(GroupName);
    m_col.Add(member, key);
    return member;
}

std::shared_ptr<clsGroupForm> clsFormsGroups::Item(const QString& key) const {
    const CollItem* hit = key.isEmpty() ? nullptr : m_col.Find(key);
    return hit ? std::static_pointer_cast<clsGroupForm>(hit->qobject()) : nullptr;
}

std::shared_ptr<clsGroupForm> clsFormsGroups::Item(int position) const {
    try {
        return std::static_pointer_cast<clsGroupForm>(m_col.At(position).qobject());
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("ClsFGroup Error ") % e.description() % QStringLiteral(" ") % QString::number(e.number()) %
                   QStringLiteral(" Line: 1"),
               vbExclamation, QStringLiteral("Error"));
        return nullptr;
    }
}

void clsFormsGroups::Remove(const QString& key) { m_col.Remove(key); }

void clsFormsGroups::Remove(int position) { m_col.RemoveAt(position); }

std::vector<std::shared_ptr<clsGroupForm>> clsFormsGroups::NewEnum() const {
    std::vector<std::shared_ptr<clsGroupForm>> members;
    members.reserve(static_cast<std::size_t>(m_col.Count()));
    for (const Collection::Entry& e : m_col) members.push_back(std::static_pointer_cast<clsGroupForm>(e.item.qobject()));
    return members;
}

QString clsFormsGroups::XMLfromCollection() {
    clsFormsGroupXML codec;
    const QString text = codec.AsDelimitedFromCollection(m_col, QStringLiteral("GroupForm"));
    m_failed = codec.Failed();
    return text;
}

CollectionPtr clsFormsGroups::CollectionFromXML(const QString& MyXML) {
    clsFormsGroupXML codec;
    const CollectionPtr read = MyXML.contains(delimited::DefaultFieldEnd() + delimited::DefaultRecordEnd())
                                   ? codec.AsDelimitedToCollection(MyXML)
                                   : codec.CollectionFromXML(MyXML);
    m_failed = codec.Failed();
    return read;
}

bool clsFormsGroups::Save(bool FileGroup) {
    const QString text = XMLfromCollection();
    if (m_failed) return false;
    if (FileGroup) {
        m_hub.ChangeColEntry(kFileStoreForm, kFileStoreTag, kFileStoreField, QString(), text, true);
        m_hub.setFileChanged(true);
        return true;
    }
    const QString path = modSettings::SettingsFilePath(kGroupStoreFile);
    try {
        if (path.isEmpty()) raiseVb(vberr::PathNotFound);
        files::writeTextAtomic(path, text + QStringLiteral("\r\n"));
        return true;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Save Groups XML Error: \r\n\r\n") % e.description() % QStringLiteral(" Error Number:  ") %
                   QString::number(e.number()) % QStringLiteral(" Line: 3"),
               vbCritical, QStringLiteral("Error"));
        return false;
    }
}

bool clsFormsGroups::Restore(bool FileGroup) {
    QString text;
    if (FileGroup) {
        m_hub.PrintSubs()->InitilizeFormsUsed();
        bool searchUntitled = false;
        text = m_hub.MyValueAfterPreProcess(kFileStoreField, kFileStoreForm, searchUntitled, true);
    } else {
        const QString path = modSettings::SettingsFilePath(kGroupStoreFile);
        if (path.isEmpty()) return false;
        const QString found = files::resolveCaseInsensitive(path);
        if (!files::isFile(found)) {
            // A store the user deleted starts again empty, without a box:
            // the dialog is loaded unseen at every save of an edited
            // transaction, and a box there would come back at each save.
            try {
                files::writeTextAtomic(path, QStringLiteral("\r\n"));
            } catch (const VbError&) {
                // It still reads as no groups; the first group written
                // reports the folder that cannot be written.
            }
            return true;
        }
        text = m_hub.FileToString(path);
        // The hub gives "" for a file it could not read, after its box: a
        // file with bytes in it that reads as nothing is such a failure.
        if (text.isEmpty() && QFileInfo(found).size() > 0) return false;
    }
    const CollectionPtr read = CollectionFromXML(text);
    if (m_failed) return false;
    if (!read) return true;
    for (const Collection::Entry& e : *read) {
        if (auto* member = qobject_cast<clsGroupForm*>(e.item.qobject().get()))
            Add(member->formname(), member->GroupName());
    }
    return true;
}

}  // namespace brindle

#include "moc_FormGroups.cpp"
