#pragma once
// Names of data fields shared by all forms of a transaction. A common field
// has "COM" in characters 4 to 6 of its name ("txtCOMName": prefix, "COM",
// base); the same field may stand on another form under its plain name
// ("txtName"). All tests are case-sensitive.
#include <QString>

namespace brindle::formdata {

// "COM": the mark of a common field.
inline QString commonFieldString() { return QStringLiteral("COM"); }

// Characters 4 to 6 of the name are exactly "COM".
inline bool isCommonName(const QString& name) { return name.mid(3, 3) == commonFieldString(); }

// The name with its first "COM" removed (wherever it stands).
inline QString plainName(const QString& name) {
    QString n = name;
    const qsizetype at = n.indexOf(commonFieldString());
    if (at >= 0) n.remove(at, 3);
    return n;
}

// The first three characters, "COM", then the rest.
inline QString commonName(const QString& name) { return name.left(3) + commonFieldString() + name.mid(3); }

// The DataType of a record that belongs to some form: begins "frm" in any case.
inline bool isFormRecordType(const QString& dataType) {
    return dataType.startsWith(QLatin1String("frm"), Qt::CaseInsensitive);
}

// The form under whose name a transaction keeps its own form groups
// (frmSelectFormPF / FileGroupXML): a record of the program's, no form the
// user chose.
inline const QString kFileGroupForm = QStringLiteral("frmSelectFormPF");

}  // namespace brindle::formdata
