/*
 * Writes a collection of QObjects as delimited text and builds such a collection from the text
 * again, reading and setting fields as Qt properties by name. The text is a header record of field
 * names followed by one record per object. WorkingCol and MultiDataColString add a second level:
 * MultiDataString holds named entries, and each entry's DataString is itself such a text with the
 * internal markers. These operations show a box on failure, return null or an empty text and set
 * m_failed. As the same result can also mean that there was nothing to read or write, m_failed has
 * to be checked before the next operation resets it.
 */
#include "host/data/Delimited.h"

#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QMetaProperty>
#include <QStringBuilder>

namespace brindle {

DelimitedRecord::~DelimitedRecord() = default;
DelimitedRecordFactory::~DelimitedRecordFactory() = default;

namespace {

// A failure inside one operation: what its box shows.
struct OpFailure {
    QString description;
    int number = 0;
    // The stage of the operation, shown after "Line:" in the box. It is not a source line, and 0
    // means that no stage is given.
    int step = 0;
};

// Throws OpFailure, not VbError, so an operation that calls this needs a handler for both. Without
// a description the standard text for the number is used.
[[noreturn]] void failWith(int number, int step, const QString& description = {}) {
    throw OpFailure{description.isEmpty() ? vbErrorText(number) : description, number, step};
}

void showFailure(const QString& tag, const QString& title, const OpFailure& f) {
    delimited::ShowFailure(tag, title, f.description, f.number, f.step);
}

// The property of a record object by name, without regard to letter case
// (an exact spelling wins). -1 when the class has none.
int findProperty(const QMetaObject* mo, const QString& name) {
    const QByteArray exact = name.toUtf8();
    int found = mo->indexOfProperty(exact.constData());
    if (found >= 0) return found;
    // Runs from the highest index down. Qt numbers inherited properties first, so a derived
    // class's property is met before a base class's whose name differs only in case.
    for (int i = mo->propertyCount() - 1; i >= 0; --i) {
        if (QString::fromLatin1(mo->property(i).name()).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString readProperty(QObject* obj, const QString& name, int step) {
    const int idx = findProperty(obj->metaObject(), name);
    if (idx < 0) failWith(vberr::NoSuchMember, step);
    const QMetaProperty prop = obj->metaObject()->property(idx);
    // A write-only property is reported just like a missing one, with the caller's step.
    if (!prop.isReadable()) failWith(vberr::NoSuchMember, step);
    return prop.read(obj).toString();
}

// Keeps the order of the collection, because that order becomes the order of the fields in a
// record.
QStringList namesOf(const Collection& col) {
    QStringList out;
    out.reserve(col.Count());
    for (const auto& e : col) out.append(e.item.text());
    return out;
}

// Markers must be non-empty and tell field ends from record ends.
void requireMarkers(const QString& recordEnd, const QString& fieldEnd, int step) {
    // If one marker held the other, a search for one could stop inside the other. With "|" as
    // field end and "||" as record end, an empty field in the middle of a record would look like
    // its end. Two equal markers are caught as well, since a text contains itself.
    if (recordEnd.isEmpty() || fieldEnd.isEmpty() || recordEnd.contains(fieldEnd) || fieldEnd.contains(recordEnd))
        failWith(vberr::InvalidProcedureCall, step);
}

}  // namespace

// ------------------------------------------------------------ clsTextData

CollectionPtr clsTextData::GetMemberNames() {
    try {
        // The order of the two names is the order in which the fields are written. A text being
        // read goes by its own header instead.
        auto names = std::make_shared<Collection>();
        names->Add(QStringLiteral("DataString"), QStringLiteral("DataString"));
        names->Add(QStringLiteral("Name"), QStringLiteral("Name"));
        return names;
    } catch (const VbError& e) {
        showFailure(QStringLiteral("Error GMN"), QStringLiteral("Error GMN"), OpFailure{e.description(), e.number(), 1});
        return nullptr;
    }
}

std::shared_ptr<QObject> clsCreateTextData::GetNewObject() { return std::make_shared<clsTextData>(); }

// ------------------------------------------------ clsCollectionSaveRestore

clsCollectionSaveRestore::clsCollectionSaveRestore()
    : InternalFieldEnd(delimited::NestedFieldEnd()), InternalRecordEnd(delimited::NestedRecordEnd()) {}

CollectionPtr clsCollectionSaveRestore::GetMemberNamesLate(QObject* MyObj) {
    m_failed = false;
    try {
        if (!MyObj) failWith(vberr::ObjectRequired, 1);
        if (auto* rec = dynamic_cast<DelimitedRecord*>(MyObj)) {
            // A list the record supplies itself takes precedence. A null or empty one falls
            // through to the declared properties.
            CollectionPtr members = rec->MembersCol();
            if (members && !members->IsEmpty()) return members;
        }
        // The declared properties, in declaration order; QObject's own
        // (objectName) are not part of a record.
        auto names = std::make_shared<Collection>();
        const QMetaObject* mo = MyObj->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
            const QMetaProperty prop = mo->property(i);
            // A property that cannot be read is left out, because readProperty would refuse it
            // when the collection is written.
            if (!prop.isReadable()) continue;
            const QString name = QString::fromLatin1(prop.name());
            names->Add(name, name);
        }
        return names;
    } catch (const OpFailure& f) {
        showFailure(QStringLiteral("Error GMNL"), QStringLiteral("Error GMNL"), f);
    } catch (const VbError& e) {
        showFailure(QStringLiteral("Error GMNL"), QStringLiteral("Error GMNL"), OpFailure{e.description(), e.number(), 2});
    }
    // Reached only from the two handlers, as each successful path has returned by now.
    m_failed = true;
    return nullptr;
}

// The field order of a record class: GetMemberNames when the class gives
// it, else GetMemberNamesLate.
CollectionPtr clsCollectionSaveRestore::memberNames(QObject* obj) {
    CollectionPtr names;
    if (auto* rec = dynamic_cast<DelimitedRecord*>(obj)) names = rec->GetMemberNames();
    // This call resets m_failed itself, which is harmless because both callers have just cleared
    // it. They also turn a null or empty result into a failure of their own, so a failure in here
    // shows two boxes, this one's and the caller's.
    if (!names || names->IsEmpty()) names = GetMemberNamesLate(obj);
    return names;
}

CollectionPtr clsCollectionSaveRestore::FieldNamesCollection(const QString& AsDelimitedString,
                                                             const QString& RecordEndMarker,
                                                             const QString& FieldEndMarker) {
    // Raised as VbError for the caller to handle, since this method shows no box and leaves
    // m_failed alone. AsDelimitedToCollection catches it and reports it as step 3.
    if (RecordEndMarker.isEmpty() || FieldEndMarker.isEmpty()) raiseVb(vberr::InvalidProcedureCall);
    const qsizetype end = AsDelimitedString.indexOf(RecordEndMarker);
    // No header, or a record end at its first or second character.
    if (end < 2) return nullptr;
    const QStringView header = QStringView(AsDelimitedString).left(end);
    auto names = std::make_shared<Collection>();
    qsizetype start = 0;
    // Each name must be closed by a field end, and whatever follows the last one is ignored. With
    // "|" and "#" as markers, "A|B|#" gives A and B, but "A|B#" gives only A.
    for (qsizetype fe; (fe = header.indexOf(FieldEndMarker, start)) >= 0; start = fe + FieldEndMarker.size()) {
        const QString name = header.mid(start, fe - start).toString();
        names->Add(name, name);   // a duplicate name throws 457 to the caller
    }
    return names;
}

bool clsCollectionSaveRestore::ItemExists(const Collection& MyCol, const QString& MyKey) {
    const CollItem* item = MyCol.Find(MyKey);
    if (!item) return false;
    // A key that exists but holds something other than text raises an error instead of answering
    // true or false.
    if (!item->isText()) raiseVb(vberr::InvalidProcedureCall);
    return true;
}

// Fields are matched to properties by their position in the header, so the text may order them
// differently from the class. With "|" and "#" as markers, "A|B|#1|2|#3|4|#" gives two objects:
// the header ends before position 5, the first record end is at 9 and the last at 14.
CollectionPtr clsCollectionSaveRestore::AsDelimitedToCollection(const QString& SavedInfo,
                                                                DelimitedRecordFactory& CreateObject,
                                                                const QString& RecordEndMarker,
                                                                const QString& FieldEndMarker,
                                                                const QString& KeyProperty) {
    m_failed = false;
    // No text counts as nothing stored, not as a failure: the result is null and m_failed stays
    // false.
    if (SavedInfo.isEmpty()) return nullptr;
    try {
        requireMarkers(RecordEndMarker, FieldEndMarker, 1);
        // The record class's own property names.
        std::shared_ptr<QObject> probe = CreateObject.GetNewObject();
        if (!probe) failWith(vberr::ObjectRequired, 2);
        // This first object serves only to learn the property names. Each record gets a new object
        // of its own further down.
        CollectionPtr props = memberNames(probe.get());
        if (!props || props->IsEmpty()) failWith(0, 0, QString());
        const QStringList propNames = namesOf(*props);

        // The header.
        CollectionPtr headerCol;
        try {
            headerCol = FieldNamesCollection(SavedInfo, RecordEndMarker, FieldEndMarker);
        } catch (const VbError& e) {
            failWith(e.number(), 3, e.description());
        }
        // A text without a usable header is a failure, while a header without records, further
        // down, is just an empty result.
        if (!headerCol) failWith(91, 3);
        if (headerCol->IsEmpty()) failWith(0, 0, QStringLiteral("StringFieldsCollection Count = 0"));
        const QStringList header = namesOf(*headerCol);

        // Names the class lacks are passed over with their fields.
        const qsizetype n = header.size();
        // Example: for a class with A and B, the header A, X, B gives false, true, false and a
        // lastKnown of 2, so a record with only two fields is refused. With the header A, B, X
        // lastKnown is 1, and the same record is accepted.
        QList<bool> foreign(n, true);
        qsizetype lastKnown = -1;
        for (qsizetype i = 0; i < n; ++i) {
            for (const QString& p : propNames) {
                if (p.compare(header[i], Qt::CaseInsensitive) == 0) {
                    foreign[i] = false;
                    lastKnown = i;
                    break;
                }
            }
        }

        // A stored text may put each record on a line of its own.
        QString text = SavedInfo;
        // The double line break has to be removed first. Taking out the single one first would
        // leave a line break at the front of the next record, where it would become part of the
        // first field. Positions are computed only after both replacements, as these shift the
        // text.
        text.replace(RecordEndMarker + QStringLiteral("\r\n\r\n"), RecordEndMarker);
        text.replace(RecordEndMarker + QStringLiteral("\r\n"), RecordEndMarker);

        const qsizetype afterHeader = text.indexOf(RecordEndMarker) + RecordEndMarker.size();
        if (afterHeader >= text.size()) return nullptr;
        const qsizetype firstEnd = text.indexOf(RecordEndMarker, afterHeader);
        // A first record shorter than two characters is taken to mean that there are no records,
        // and is not a failure.
        if (firstEnd < 0 || firstEnd - afterHeader < 2) return nullptr;
        // Anything after the last record end is ignored.
        const qsizetype lastEnd = text.lastIndexOf(RecordEndMarker);

        auto result = std::make_shared<Collection>();
        // The view points into `text`, so `text` must not change from here on.
        const QStringView all(text);
        for (qsizetype pos = afterHeader; pos <= lastEnd;) {
            // Always finds one, because the loop runs only while `pos` is not past the last record
            // end.
            const qsizetype recEnd = text.indexOf(RecordEndMarker, pos);
            const QStringView record = all.mid(pos, recEnd - pos);
            std::shared_ptr<QObject> obj = CreateObject.GetNewObject();
            if (!obj) failWith(vberr::ObjectRequired, 7);
            QString key;
            qsizetype fieldPos = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const qsizetype fe = record.indexOf(FieldEndMarker, fieldPos);
                if (fe < 0) {
                    // Running out of fields matters only while a property of the class is still to
                    // come. Missing fields that would have been skipped anyway do no harm.
                    if (i <= lastKnown) failWith(vberr::InvalidProcedureCall, 7);
                    break;
                }
                const QStringView field = record.mid(fieldPos, fe - fieldPos);
                fieldPos = fe + FieldEndMarker.size();
                // The position has already moved on, so an unknown field still uses up its place
                // and the following ones stay lined up with the header.
                if (foreign[i]) continue;
                const int idx = findProperty(obj->metaObject(), header[i]);
                if (idx < 0) failWith(vberr::NoSuchMember, 7);
                const QMetaProperty prop = obj->metaObject()->property(idx);
                // The value is handed over as text and Qt converts it to the property's type. A
                // value that cannot be converted, or a read-only property, stops the whole read.
                if (!prop.isWritable() || !prop.write(obj.get(), field.toString())) failWith(vberr::TypeMismatch, 7);
                // Unlike the property lookup, this comparison heeds letter case. A header that
                // spells the key property differently still fills the property but leaves `key`
                // empty, so the object is added without a key.
                if (!KeyProperty.isEmpty() && header[i] == KeyProperty) key = field.toString();
            }
            try {
                if (!KeyProperty.isEmpty() && !key.isEmpty())
                    result->Add(obj, key);
                else
                    result->Add(obj);
            } catch (const VbError& e) {
                // A key that cannot be added, such as a repeated one, becomes a failure of step 7
                // with the collection's own number and text.
                failWith(e.number(), 7, e.description());
            }
            pos = recEnd + RecordEndMarker.size();
        }
        return result;
    } catch (const OpFailure& f) {
        showFailure(QStringLiteral("Error ADTC"), QStringLiteral("Error ADTC"), f);
    } catch (const VbError& e) {
        showFailure(QStringLiteral("Error ADTC"), QStringLiteral("Error ADTC"), OpFailure{e.description(), e.number(), 0});
    }
    // One bad record fails the whole read: objects already built are dropped along with `result`.
    m_failed = true;
    return nullptr;
}

// Reads in two stages: the outer text into clsTextData entries keyed by Name, then the DataString
// of the wanted entry with the internal markers into objects from MyCreator.
CollectionPtr clsCollectionSaveRestore::WorkingCol(const QString& CollectionName, DelimitedRecordFactory& MyCreator,
                                                   const QString& WorkingColKey) {
    m_failed = false;
    try {
        clsCreateTextData textFactory;
        CollectionPtr multi = AsDelimitedToCollection(MultiDataString, textFactory, delimited::DefaultRecordEnd(),
                                                      delimited::DefaultFieldEnd(), QStringLiteral("Name"));
        if (!multi) return nullptr;   // m_failed tells whether it could not be read
        const CollItem* entry = multi->Find(CollectionName);
        // An unknown name, like an entry with an empty text below, gives null with m_failed still
        // false, so the caller can tell it from a failed read.
        if (!entry) return nullptr;
        auto* data = qobject_cast<clsTextData*>(entry->qobject().get());
        if (!data) failWith(vberr::TypeMismatch, 2);
        if (data->DataString().isEmpty()) return nullptr;
        // The m_failed set by this call is left as the result of the whole operation, and a
        // failure in it has already shown its own box.
        return AsDelimitedToCollection(data->DataString(), MyCreator, InternalRecordEnd, InternalFieldEnd,
                                       WorkingColKey);
    } catch (const OpFailure& f) {
        showFailure(QStringLiteral("Error creating working collection"), QStringLiteral("Error DFO"), f);
    } catch (const VbError& e) {
        showFailure(QStringLiteral("Error creating working collection"), QStringLiteral("Error DFO"),
                    OpFailure{e.description(), e.number(), 0});
    }
    m_failed = true;
    return nullptr;
}

// Returns the complete new outer text but leaves MultiDataString as it is, so the caller has to
// store the result, after checking m_failed.
QString clsCollectionSaveRestore::MultiDataColString(const Collection& NewCol, const QString& CollectionName) {
    m_failed = false;
    try {
        clsCreateTextData textFactory;
        CollectionPtr multi = AsDelimitedToCollection(MultiDataString, textFactory, delimited::DefaultRecordEnd(),
                                                      delimited::DefaultFieldEnd(), QStringLiteral("Name"));
        // Never rebuild the text from nothing when the stored one could not
        // be read: the other named collections would be lost.
        if (m_failed) return {};
        // Keyed by Name as the text will be read back, so that a text whose
        // header spelled the key differently, and so held twin names, is
        // refused here rather than written unreadable.
        auto keyed = std::make_shared<Collection>();
        if (multi) {
            for (const auto& entry : *multi) {
                auto* data = qobject_cast<clsTextData*>(entry.item.qobject().get());
                if (!data) failWith(vberr::TypeMismatch, 1);
                keyed->Add(entry.item, data->Name());   // a twin name throws 457
            }
        }
        multi = keyed;

        // An empty NewCol gives an empty text without failing. The entry is then kept with that
        // empty text, which WorkingCol reads back as null.
        const QString nested = AsDelimitedFromCollection(NewCol, InternalRecordEnd, InternalFieldEnd);
        // The inner call has shown its box and left m_failed set, so nothing more is reported
        // here.
        if (m_failed) return {};

        if (const CollItem* entry = multi->Find(CollectionName)) {
            auto* data = qobject_cast<clsTextData*>(entry->qobject().get());
            if (!data) failWith(vberr::TypeMismatch, 3);
            // An existing entry is changed in place and so keeps its position among the others. A
            // new one goes to the end.
            data->setDataString(nested);
            data->setName(CollectionName);
        } else {
            auto data = std::make_shared<clsTextData>();
            data->setDataString(nested);
            data->setName(CollectionName);
            multi->Add(std::shared_ptr<QObject>(data), CollectionName);
        }
        // The nested text is now an ordinary field value, and one that holds an outer marker is
        // refused. The internal markers therefore have to differ from the outer ones.
        return AsDelimitedFromCollection(*multi);
    } catch (const OpFailure& f) {
        showFailure(QStringLiteral("Error saving working collection"), QStringLiteral("Error DFO"), f);
    } catch (const VbError& e) {
        showFailure(QStringLiteral("Error saving working collection"), QStringLiteral("Error DFO"),
                    OpFailure{e.description(), e.number(), 0});
    }
    m_failed = true;
    return {};
}

// With "|" and "#" as markers, two objects with A and B of 1, 2 and 3, 4 give "A|B|#1|2|#3|4|#",
// the form AsDelimitedToCollection reads. The fourth parameter is not used.
QString clsCollectionSaveRestore::AsDelimitedFromCollection(const Collection& MyObjects, const QString& RecordEndMarker,
                                                            const QString& FieldEndMarker, const QString&,
                                                            const QString& BoxTitle) {
    m_failed = false;
    // An empty collection gives an empty text without even a header, and that is no failure.
    if (MyObjects.IsEmpty()) return {};
    try {
        requireMarkers(RecordEndMarker, FieldEndMarker, 1);
        QObject* first = MyObjects.begin()->item.qobject().get();
        if (!first) failWith(vberr::ObjectRequired, 2);
        // The first object decides the fields for all. A later object lacking one of them fails
        // the write, and properties that only later objects have are not written.
        CollectionPtr namesCol = memberNames(first);
        if (!namesCol || namesCol->IsEmpty()) failWith(0, 0, QString());
        const QStringList names = namesOf(*namesCol);

        // Nothing is escaped: a text holding a marker in use would come back
        // as other records, and a record starting with CR LF would lose it
        // (the reader drops line breaks after a record end), so such a
        // collection is refused rather than written wrong.
        auto check = [&](const QString& value, const QString& what, int step) {
            if (value.contains(FieldEndMarker) || value.contains(RecordEndMarker))
                failWith(vberr::InvalidProcedureCall, step,
                         QStringLiteral("The value of %1 holds a separator character and cannot be saved.").arg(what));
        };

        QString out;
        for (const QString& name : names) {
            // Names are checked like values, since a marker inside a name would split the header.
            check(name, name, 3);
            out += name % FieldEndMarker;
        }
        out += RecordEndMarker;
        QString record;
        for (const auto& entry : MyObjects) {
            QObject* obj = entry.item.qobject().get();
            if (!obj) failWith(vberr::ObjectRequired, 4);
            record.clear();
            for (const QString& name : names) {
                const QString value = readProperty(obj, name, 4);
                check(value, name, 4);
                record += value % FieldEndMarker;
            }
            if (record.startsWith(QLatin1String("\r\n")))
                failWith(vberr::InvalidProcedureCall, 4,
                         QStringLiteral("The value of %1 begins with a line break and cannot be saved.").arg(names.first()));
            // The last field of a record has its field end too, so the reader can treat all fields
            // alike.
            out += record % RecordEndMarker;
        }
        return out;
    } catch (const OpFailure& f) {
        showFailure(QStringLiteral("Error DFC"), BoxTitle, f);
    } catch (const VbError& e) {
        showFailure(QStringLiteral("Error DFC"), BoxTitle, OpFailure{e.description(), e.number(), 0});
    }
    // The text built so far is discarded, so a caller never gets half a collection.
    m_failed = true;
    return {};
}

// The text reads, for example, "Error DFC", a blank line, then the description followed by "
// Number: 5 Line: 3".
void delimited::ShowFailure(const QString& tag, const QString& title, const QString& description, int number,
                            int step) {
    MsgBox(tag % QStringLiteral("\r\n\r\n") % description % QStringLiteral(" Number: ") % QString::number(number) %
               QStringLiteral(" Line: ") % QString::number(step),
           vbExclamation, title);
}

// Works on a temporary object with the method's default markers. Errors pass to the caller as
// VbError and no box is shown.
CollectionPtr FieldNamesCollection(const QString& AsDelimitedString) {
    clsCollectionSaveRestore csr;
    return csr.FieldNamesCollection(AsDelimitedString);
}

bool ItemExists(const Collection& MyCol, const QString& MyKey) {
    return clsCollectionSaveRestore::ItemExists(MyCol, MyKey);
}

}  // namespace brindle

#include "moc_Delimited.cpp"
