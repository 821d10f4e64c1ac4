#include "statement/fields/FieldRegistry.h"

#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/LibraryHooks.h"
#include "statement/fields/Module1.h"

#include <QStringBuilder>
#include <QStringList>

namespace brindle::ledra {
namespace {

const QChar kSep(cp1252::RecordFieldEnd);
constexpr int kInputPastEnd = 62;

// The file's lines: each ends at CR LF (a lone CR or LF ends one too).
QStringList fileLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

std::shared_ptr<clsField> recordOf(const CollItem* item) { return item ? item->as<clsField>() : nullptr; }

QString registryPath() { return files::findCaseInsensitive(host().ProgDir(), QString::fromLatin1(kFieldRegistryFile)); }

QString indexOf(QObject* control) {
    if (HostContract* h = hostContract()) return h->IndexNo(control);
    return vbctl::indexText(control);
}

}  // namespace

Collection& FieldRegistry() {
    if (!Module1().FieldRegistry) raiseVb(vberr::ObjectNotSet);
    return *Module1().FieldRegistry;
}

FieldRegistryRead ParseFieldRegistry(const QByteArray& bytes, Collection& registry) {
    FieldRegistryRead result;
    const QStringList lines = fileLines(cp1252::decode(bytes));
    try {
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QString& line = lines.at(n);
            // Six separators end the first six fields; the key is the rest.
            QStringList fields;
            qsizetype from = 0;
            for (int f = 0; f < 6; ++f) {
                const qsizetype at = line.indexOf(kSep, from);
                if (at < 0) raiseVb(vberr::InvalidProcedureCall);
                fields.append(line.mid(from, at - from));
                from = at + 1;
            }
            QString key = line.mid(from);
            while (!key.endsWith(kSep)) {
                if (++n >= lines.size()) raiseVb(kInputPastEnd);
                key += kCrLf + lines.at(n);
            }
            key.chop(1);
            auto record = std::make_shared<clsField>();
            record->Form = fields[0];
            record->ControlName = fields[1];
            record->Index = fields[2];
            record->DisbursementType = fields[3];
            record->PayeeInfo = fields[4];
            record->RelatedCheckBox = fields[5];
            record->Key = key;
            registry.Add(record, key);
            result.lastKey = key;
        }
    } catch (const VbError& e) {
        result.failed = true;
        result.number = e.number();
        result.description = e.description();
    }
    return result;
}

QByteArray FieldRegistryBytes(const Collection& registry) {
    QString text;
    for (const Collection::Entry& e : registry) {
        const auto r = e.item.as<clsField>();
        if (!r) continue;
        const QString fields[] = {r->Form, r->ControlName, r->Index, r->DisbursementType, r->PayeeInfo,
                                  r->RelatedCheckBox};
        for (const QString& f : fields) {
            if (f.contains(kSep) || f.contains(u'\r') || f.contains(u'\n'))
                raiseVb(vberr::InvalidProcedureCall, QStringLiteral("The field ") + r->Key +
                                                         QStringLiteral(" cannot be written: a separator or a line "
                                                                        "break in its metadata"));
            text += f + kSep;
        }
        const QStringList keyLines = r->Key.split(kCrLf);
        for (qsizetype i = 0; i + 1 < keyLines.size(); ++i) {
            if (keyLines.at(i).endsWith(kSep))
                raiseVb(vberr::InvalidProcedureCall,
                        QStringLiteral("The field ") + r->Key + QStringLiteral(" cannot be written: a line of its name ends in a separator"));
        }
        text += r->Key + kSep + kCrLf;
    }
    int unmappable = 0;
    QByteArray bytes = cp1252::encode(text, &unmappable);
    if (unmappable > 0)
        raiseVb(vberr::InvalidProcedureCall,
                QStringLiteral("The field registry holds a character that Windows-1252 cannot hold"));
    return bytes;
}

std::shared_ptr<clsField> FindField(const QString& fieldName) {
    if (!Module1().FieldRegistry) return nullptr;
    return recordOf(Module1().FieldRegistry->Find(fieldName));
}

std::shared_ptr<clsField> FieldRecord(const QString& fieldName) {
    auto record = recordOf(FieldRegistry().Find(fieldName));
    if (!record) raiseVb(vberr::InvalidProcedureCall);
    return record;
}

QString FormOfField(const QString& fieldName) { return FieldRecord(fieldName)->Form; }

void LoadFieldRegistry() {
    LibraryGlobals& g = Module1();
    if (!g.FieldRegistry) g.FieldRegistry = std::make_shared<Collection>();
    QString path;
    FieldRegistryRead read;
    try {
        path = registryPath();
        read = ParseFieldRegistry(files::readAll(path), *g.FieldRegistry);
    } catch (const VbError& e) {
        read.failed = true;
        read.number = e.number();
        read.description = e.description();
    }
    if (!read.failed) return;
    ledra::MsgBox(QStringLiteral("There was a system error [AddZtControlsFromFileToCol 0 ") % read.lastKey %
               QStringLiteral("] opening your file: ") % path %
               QStringLiteral(". Try again or try a different file. If that does not work then please reinstall "
                              "this software.") %
               kCrLf % QStringLiteral("Error: ") % read.description % QStringLiteral(" Error Number: ") %
               QString::number(read.number),
           vbExclamation, QStringLiteral("Error"));
    // A partial registry would lose every later write to a field it lacks:
    // the forms themselves give the whole of it.
    auto rebuilt = std::make_shared<Collection>();
    RegisterNewStatementForms(*rebuilt);
    g.FieldRegistry = rebuilt;
}

void SaveFieldRegistry() {
    try {
        files::writeAllAtomic(registryPath(), FieldRegistryBytes(FieldRegistry()));
    } catch (const VbError& e) {
        ledra::MsgBox(QStringLiteral("There was a system error [Save ztControlsCol] saving your file. Try again or try a "
                              "different file. If that does not work then please reinstall this software.") %
                   kCrLf % QStringLiteral("Error: ") % e.description() % QStringLiteral(" Error Number: ") %
                   QString::number(e.number()),
               vbExclamation, QStringLiteral("Error"));
    }
}

void RegisterFormFields(QWidget* form, Collection& registry) {
    QString ztName;
    QString controlName;
    QString index;
    try {
        if (!form) raiseVb(vberr::ObjectNotSet);
        const QString formName = vbctl::formName(form);
        for (QWidget* control : vbctl::formControls(form)) {
            if (!vbctl::controlTypeName(control).contains(QLatin1String("ztText"))) continue;
            controlName = control->objectName();
            index = indexOf(control);
            ztName = fieldstate::trimBlanks(getRequired(control, u"ztName").toString());
            if (ztName.isEmpty() && controlName.toUpper() == QLatin1String("ZTPOC")) {
                ztName = controlName + index;
                letRequired(control, u"ztName", ztName);
            }
            if (ztName.isEmpty()) continue;
            auto record = std::make_shared<clsField>();
            record->ControlName = controlName;
            record->Form = formName;
            record->Index = index;
            record->Key = ztName;
            record->DisbursementType = getRequired(control, u"DisbursementType").toString();
            record->PayeeInfo = getRequired(control, u"PayeeInfo").toString();
            record->RelatedCheckBox = getRequired(control, u"RelatedCheckBox").toString();
            if (ztName.toUpper() == QLatin1String("ZTPRORATIONS"))
                ledra::MsgBox(QStringLiteral("LoadztName NOT error: 0 ") % ztName % QLatin1Char(' ') % controlName % index,
                       vbOKOnly, QStringLiteral("Error ztControl"));
            registry.Add(record, ztName);
        }
    } catch (const VbError& e) {
        ledra::MsgBox(QStringLiteral("LoadztName error: ") % QString::number(e.number()) % e.description() %
                   QLatin1Char(' ') % ztName % QLatin1Char(' ') % controlName % index,
               vbOKOnly, QStringLiteral("Error ztControl"));
    }
}

void RegisterFormFields(QWidget* form) { RegisterFormFields(form, FieldRegistry()); }

void RegisterNewStatementForms(Collection& registry, const std::function<void(QWidget*)>& each) {
    for (StatementFormId id : kRegistrationOrder) {
        std::unique_ptr<QWidget> form(libraryhooks::makeStatementForm(id));
        RegisterFormFields(form.get(), registry);
        if (each) each(form.get());
    }
}

}  // namespace brindle::ledra
