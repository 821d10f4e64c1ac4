#pragma once
// The three plain record classes of the hub's collections. Data only: a new
// instance has every text empty, every object empty, every flag False.
#include "platform/core/Collection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace brindle {

// One record of a record file; one entry of DataCol or InForms. Final: a
// collection tells its records by their type alone.
struct DataItem final : CollectionObject {
    QString DataType;
    QString DataName;
    QString DataIndex;
    QString DataValue;
};

// One known form (items of MyForms and AllForms). The window stays owned by
// its library; QPointer makes sure a deleted window is never handed out.
struct FormData : CollectionObject {
    QString Name;
    QPointer<QWidget> Form;
    QString DateTimeStamp;
    bool aDLL = false;
    QString UserFormName;
    QString DllName;
    QString ModuleVersion;
};

// One created form-library entry object.
struct clsDllObject : CollectionObject {
    std::shared_ptr<QObject> DllObject;
    QPointer<QWidget> DllForm;   // declared; nothing sets or reads it
    QString DllName;
};

}  // namespace brindle
