#include "host/texttools/ClauseFiles.h"

#include "host/data/Delimited.h"
#include "host/hub/FormSubs.h"
#include "host/hub/Folders.h"
#include "host/fields/QuillonMod.h"
#include "host/texttools/clsClause.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"

#include <QFileInfo>
#include <QTextEdit>
#include <QWidget>

namespace brindle::clauses {

QString fileName(int listIndex) {
    return listIndex == StandardList ? QStringLiteral("filesetclauses.sys") : QStringLiteral("customclauses.sys");
}

QString folderOf(FormSubs& hub, const QString& name) {
    if (name.toLower() == u"filesetclauses.sys") return hub.ProgDir();
    return modSettings::SettingsFolder();
}

QString pathOf(FormSubs& hub, int listIndex) {
    const QString name = fileName(listIndex);
    if (listIndex == CustomList) return modSettings::SettingsFilePath(name);
    return files::findCaseInsensitive(folderOf(hub, name), name);
}

ClauseFile readClauseFile(FormSubs& hub, const QString& path) {
    ClauseFile list;
    list.clauses = std::make_shared<Collection>();
    if (path.isEmpty() || !files::isFile(path)) return list;
    list.exists = true;
    const QString text = hub.FileToString(path);
    if (text.isEmpty()) {
        // An empty file is an empty list; a file with bytes that gave no
        // text could not be read.
        list.unreadable = QFileInfo(path).size() > 0;
        return list;
    }
    clsCollectionSaveRestore reader;
    clsCreateclsClause factory;
    CollectionPtr parsed = reader.AsDelimitedToCollection(text, factory, delimited::DefaultRecordEnd(),
                                                          delimited::DefaultFieldEnd(), QStringLiteral("Name"));
    if (reader.Failed()) {
        list.unreadable = true;
        return list;
    }
    if (parsed) list.clauses = parsed;
    return list;
}

bool writeClauseFile(const Collection& clauses, const QString& path) {
    clsCollectionSaveRestore writer;
    const QString text = writer.AsDelimitedFromCollection(clauses);
    // "" is also the text of an empty list: only a refusal stops the write.
    if (writer.Failed()) return false;
    return QuillonMod::WriteTextFile(path, text);
}

QString firstSeparatorIn(const QString& text) {
    for (const QChar c : text)
        if (c == QChar(cp1252::FieldEndYen) || c == QChar(cp1252::RecordEndOE)) return QString(c);
    return {};
}

namespace {
bool longTextTag(const QObject* field) {
    bool ok = false;
    const double tag = field->property("Tag").toString().trimmed().toDouble(&ok);
    return ok && tag >= 100000;
}
}  // namespace

bool isRichTermsBox(const QObject* field) {
    if (!field || vbctl::controlTypeName(field) != u"RichTextBox") return false;
    const auto* box = qobject_cast<const QTextEdit*>(field);
    return box && !box->isReadOnly() && longTextTag(field);
}

QObject* richTermsBoxOf(const QWidget* form) {
    if (!form) return nullptr;
    for (QWidget* control : vbctl::formControls(form))
        if (isRichTermsBox(control)) return control;
    return nullptr;
}

QString boxCaption(const QObject* box) {
    const QString name = box ? box->objectName().mid(3) : QString();
    QString caption;
    for (const QChar c : name) {
        if (c.isUpper() && !caption.isEmpty()) caption += QLatin1Char(' ');
        caption += c;
    }
    return caption;
}

bool takesClauses(const QObject* field) {
    if (!field) return false;
    if (isRichTermsBox(field)) return true;
    const QString type = vbctl::controlTypeName(field);
    if (type == u"ztTextRight") {
        const QString rule = getOptional(const_cast<QObject*>(field), u"MaxLength").value.toString();
        return rule.endsWith(QLatin1Char('P'));
    }
    return type == u"TextBox" && longTextTag(field);
}

QString joinClauses(const QStringList& texts) {
    QString joined;
    for (const QString& text : texts) {
        if (!joined.isEmpty()) joined += joined.endsWith(kCrLf) ? kCrLf : kCrLf + kCrLf;
        joined += text;
    }
    return joined;
}

}  // namespace brindle::clauses
