#include "statement/print/clsFireValue.h"

#include <QMetaType>

namespace brindle::ledra {

namespace {

bool fireIsPosition(const QVariant& keyOrPosition) {
    switch (keyOrPosition.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

}  // namespace

CollectionPtr clsFireValue::GetMemberNames() {
    auto names = std::make_shared<Collection>();
    for (const char* name : {"RecordType", "FieldName", "StartPos", "EndPos", "Value"})
        names->Add(QString::fromLatin1(name), QString::fromLatin1(name));
    return names;
}

QObject* clsFireValues::Add(const QString& RecordType, const QString& FieldName, const QString& StartPos,
                            const QString& EndPos, const QString& Value) {
    return addUnder(RecordType + QLatin1Char('-') + FieldName, RecordType, FieldName, StartPos, EndPos, Value);
}

clsFireValue* clsFireValues::addUnder(const QString& key, const QString& RecordType, const QString& FieldName,
                                      const QString& StartPos, const QString& EndPos, const QString& Value) {
    auto field = std::make_shared<clsFireValue>();
    field->setRecordType(RecordType);
    field->setFieldName(FieldName);
    field->setStartPos(StartPos);
    field->setEndPos(EndPos);
    field->setValue(Value);
    m_fields.Add(CollItem(std::shared_ptr<QObject>(field)), key);
    return field.get();
}

QObject* clsFireValues::item(const QVariant& keyOrPosition) const {
    const CollItem& found = fireIsPosition(keyOrPosition) ? m_fields.At(keyOrPosition.toInt())
                                                          : m_fields.Item(keyOrPosition.toString());
    return found.qobject().get();
}

void clsFireValues::Remove(const QVariant& keyOrPosition) {
    if (fireIsPosition(keyOrPosition))
        m_fields.RemoveAt(keyOrPosition.toInt());
    else
        m_fields.Remove(keyOrPosition.toString());
}

QList<QObject*> clsFireValues::NewEnum() const {
    QList<QObject*> fields;
    for (const auto& entry : m_fields) fields << entry.item.qobject().get();
    return fields;
}

std::shared_ptr<QObject> clsCreateclsFireValue::GetNewObject() { return std::make_shared<clsFireValue>(); }

}  // namespace brindle::ledra

#include "moc_clsFireValue.cpp"
