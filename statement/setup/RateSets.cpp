#include "statement/setup/RateSets.h"

#include "host/data/Delimited.h"
#include "host/hub/HostContract.h"
#include "platform/core/Codec.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/setup/clsTaxRates.h"

#include <QMetaProperty>
#include <QStringBuilder>
#include <algorithm>

namespace brindle::ledra {

namespace {

const QString kRatesKeyProperty = QStringLiteral("Key");

// "Error" box of the rate sets: prefix, number, description, step.
void rateSetsError(const QString& prefix, const VbFailure& f, int step) {
    ledra::MsgBox(prefix % QString::number(f.number) % QStringLiteral(" ") % f.description % QStringLiteral(" line: ") %
               QString::number(step),
           vbCritical, QStringLiteral("Error"));
}

bool sameSetName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void addDistinct(QStringList& list, const QString& name) {
    if (!list.contains(name, Qt::CaseInsensitive)) list << name;
}

enum class RateFileRead { Missing, Empty, Read, Unusable };

// Reads a rate file: its records in file order. Unusable: the file exists
// but cannot be read, or its text is damaged; the reason is thrown as a
// VbError naming the file (the reader's own box, if any, shown first).
RateFileRead readRateFile(const StampRateSets::FileReader& reader, const QString& path, const QString& keyProperty,
                          std::vector<TaxRatesPtr>& records) {
    records.clear();
    QString text;
    try {
        text = reader(path);
    } catch (const VbError& e) {
        if (e.number() == vberr::FileNotFound) return RateFileRead::Missing;
        raiseVb(e.number(), path % QStringLiteral(" cannot be read: ") % e.description());
    }
    // CR LF pairs only end the file (or break long records): the records and
    // fields join into one line.
    text.remove(kCrLf);
    if (text.isEmpty()) return RateFileRead::Empty;
    // The reader passes over text after the last record end: a file cut
    // short would lose its last record to the next save.
    if (!text.endsWith(delimited::DefaultRecordEnd()))
        raiseVb(vberr::PathFileAccess, path % QStringLiteral(" ends inside a record."));
    clsCollectionSaveRestore saver;
    clsCreateclsTaxRates factory;
    const CollectionPtr read = saver.AsDelimitedToCollection(text, factory, delimited::DefaultRecordEnd(),
                                                             delimited::DefaultFieldEnd(), keyProperty);
    if (saver.Failed())
        raiseVb(vberr::PathFileAccess, path % QStringLiteral(" holds a damaged or repeated record."));
    if (!read || read->IsEmpty()) return RateFileRead::Empty;
    for (const auto& entry : *read) {
        auto record = std::dynamic_pointer_cast<clsTaxRates>(entry.item.qobject());
        if (record) records.push_back(std::move(record));
    }
    return RateFileRead::Read;
}

std::vector<TaxRatesPtr> recordsNamed(const std::vector<TaxRatesPtr>& records, const QString& name) {
    std::vector<TaxRatesPtr> out;
    for (const TaxRatesPtr& r : records)
        if (sameSetName(r->State(), name)) out.push_back(r);
    return out;
}

// The first value of the record the named-set file cannot keep as it is: a
// separator of the delimited texts or a character Windows-1252 lacks.
// Returns the field's name and the character, or nothing.
bool unstorableValue(const clsTaxRates& record, QString& field, QString& character) {
    static const QString separators = QString(QChar(cp1252::RecordFieldEnd)) % QChar(cp1252::FieldEndYen) %
                                      QChar(cp1252::RecordEndOE) % QChar(cp1252::NestedFieldEnd) %
                                      QChar(cp1252::LocalRecordEnd) % QChar(cp1252::NestedRecordEnd);
    const QMetaObject* meta = record.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString value = meta->property(i).read(&record).toString();
        for (const QChar c : value) {
            if (separators.contains(c)) {
                field = QString::fromLatin1(meta->property(i).name());
                character = c;
                return true;
            }
        }
        const QString foreign = cp1252::firstForeign(value);
        if (!foreign.isEmpty()) {
            field = QString::fromLatin1(meta->property(i).name());
            character = foreign;
            return true;
        }
    }
    return false;
}

}  // namespace

StampRateSets::StampRateSets(FileReader reader)
    : m_reader(reader ? std::move(reader) : FileReader([](const QString& path) { return files::readText(path); })) {}

QString StampRateSets::standardRatesPath() {
    return files::findCaseInsensitive(host().ProgDir(), QString::fromLatin1(kStandardRatesFile));
}

QString StampRateSets::namedSetsPath() {
    const QString folder = host().GetSettingsFolderAllUsers();
    if (folder.isEmpty()) return {};
    return files::findCaseInsensitive(folder, QString::fromLatin1(kNamedSetsFile));
}

void StampRateSets::LoadStandardRates(const QString& path) {
    m_standard.clear();
    m_states.clear();
    try {
        if (readRateFile(m_reader, path, {}, m_standard) != RateFileRead::Read) return;
    } catch (...) {
        m_standard.clear();
        rateSetsError(QStringLiteral("Error loading tax list: "), currentVbFailure(), 2);
        return;
    }
    for (const TaxRatesPtr& r : m_standard) addDistinct(m_states, r->State());
    std::stable_sort(m_states.begin(), m_states.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

void StampRateSets::LoadNamedSets(const QString& path) {
    m_named.clear();
    m_namedList.clear();
    m_namedPath = path;
    m_namedWritable = false;
    if (path.isEmpty()) return;   // no settings folder: the host has said so
    try {
        readRateFile(m_reader, path, kRatesKeyProperty, m_named);
    } catch (...) {
        m_named.clear();
        VbFailure f = currentVbFailure();
        f.description += QStringLiteral(" Named sets cannot be saved or deleted until it is mended.");
        rateSetsError(QStringLiteral("Error loading tax named set list: "), f, 4);
        return;
    }
    m_namedWritable = true;
    for (const TaxRatesPtr& r : m_named) addDistinct(m_namedList, r->State());
}

std::vector<TaxRatesPtr> StampRateSets::StateRecords(const QString& state) const {
    return recordsNamed(m_standard, state);
}

std::vector<TaxRatesPtr> StampRateSets::NamedSetRecords(const QString& name) const {
    return recordsNamed(m_named, name);
}

bool StampRateSets::writeNamedSets(const std::vector<TaxRatesPtr>& records, const QString& errorPrefix, int step) {
    try {
        // Keys repeated by a hand-edited file stop here, before anything is written.
        Collection all;
        for (const TaxRatesPtr& r : records) all.Add(std::shared_ptr<QObject>(r), r->Key());
        clsCollectionSaveRestore saver;
        const QString text = saver.AsDelimitedFromCollection(all);
        // The writer's own box has told why; its "" must never replace the file.
        if (saver.Failed()) return false;
        host().FileFromString(m_namedPath, text);
    } catch (...) {
        VbFailure f = currentVbFailure();
        f.description = m_namedPath % QStringLiteral(" could not be written: ") % f.description;
        rateSetsError(errorPrefix, f, step);
        return false;
    }
    return true;
}

int StampRateSets::SaveSetAs(const QString& typedName,
                             const std::function<void(int line, clsTaxRates& record)>& fillLine) {
    const QString name = typedName.trimmed();
    if (name.isEmpty()) return -1;
    const QString prefix = QStringLiteral("Error saving named set: ");
    if (!m_namedWritable) {
        rateSetsError(prefix,
                      VbFailure{vberr::PathFileAccess,
                                m_namedPath.isEmpty()
                                    ? QStringLiteral("There is no settings folder to keep named sets in.")
                                    : m_namedPath % QStringLiteral(" could not be read, so it is not written over."),
                                {}},
                      1);
        return -1;
    }
    std::vector<TaxRatesPtr> lines;
    for (int line = kFirstStampLine; line <= kLastStampLine; ++line) {
        auto record = std::make_shared<clsTaxRates>();
        record->setState(name);
        record->setLineNumber(QString::number(line));
        record->setKey(name + QString::number(line));
        fillLine(line, *record);
        QString field, character;
        if (unstorableValue(*record, field, character)) {
            ledra::MsgBox(QStringLiteral("The named set cannot be saved: line ") % QString::number(line) %
                       QStringLiteral(", ") % field % QStringLiteral(" holds \"") % character %
                       QStringLiteral("\", which a named-set file cannot store."),
                   vbExclamation, QStringLiteral("Save Set As"));
            return -1;
        }
        lines.push_back(std::move(record));
    }
    std::vector<TaxRatesPtr> kept;
    bool asked = false;
    for (const TaxRatesPtr& r : m_named) {
        if (!sameSetName(r->State(), name)) {
            kept.push_back(r);
            continue;
        }
        if (!asked) {
            if (ledra::MsgBox(name % QStringLiteral(" already exists. Click Ok to replace the existing name set"),
                       vbOKCancel | vbInformation, QStringLiteral("Named Set Exist")) != vbOK)
                return -1;
            asked = true;
        }
    }
    kept.insert(kept.end(), lines.begin(), lines.end());
    if (!writeNamedSets(kept, prefix, 4)) return -1;
    m_named = std::move(kept);
    for (int i = 0; i < m_namedList.size(); ++i) {
        if (sameSetName(m_namedList.at(i), name)) {
            m_namedList[i] = name;
            return i;
        }
    }
    m_namedList << name;
    return static_cast<int>(m_namedList.size()) - 1;
}

bool StampRateSets::DeleteNamedSet(int index) {
    if (index < 0 || index >= m_namedList.size()) return false;
    const QString prefix = QStringLiteral("Error deleting named set: ");
    const QString name = m_namedList.at(index);
    if (!m_namedWritable) {
        rateSetsError(prefix,
                      VbFailure{vberr::PathFileAccess,
                                m_namedPath % QStringLiteral(" could not be read, so it is not written over."),
                                {}},
                      2);
        return false;
    }
    if (ledra::MsgBox(QStringLiteral("Are you sure you want to delete the named set: ") % name % QStringLiteral("?"),
               vbOKCancel | vbQuestion, QStringLiteral("Confirm Deletion")) != vbOK)
        return false;
    std::vector<TaxRatesPtr> kept;
    for (const TaxRatesPtr& r : m_named)
        if (!sameSetName(r->State(), name)) kept.push_back(r);
    if (!writeNamedSets(kept, prefix, 6)) return false;
    m_named = std::move(kept);
    m_namedList.removeAt(index);
    return true;
}

}  // namespace brindle::ledra
