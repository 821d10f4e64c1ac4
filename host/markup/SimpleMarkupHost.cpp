/*
 * Answers the markup commands from memory, so that page texts can be printed without the hub or a
 * user at the screen. The caller first registers forms, values, dates and pictures; lookups then
 * find them under case-folded keys. Message boxes and logo calls are only appended to lists, which
 * the caller reads afterwards to see what a page did. Page files are the exception: their text is
 * read from disk.
 */
#include "host/markup/SimpleMarkupHost.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QObject>

namespace brindle::markup {
namespace {

// The one key form of all settings: section "Fonts" with key "Size" is kept as "fonts/size". Code
// that reaches into settings() directly must use the folded form too.
QString settingName(const QString& section, const QString& key) {
    return (section + u'/' + key).toCaseFolded();
}

}  // namespace

// The base class destructor is defined here, so a program with any markup host needs this file
// linked in.
MarkupHost::~MarkupHost() = default;

SimpleMarkupHost::SimpleMarkupHost()
    : m_newLines(std::make_shared<Collection>()),
      m_xoLines(std::make_shared<Collection>()),
      m_version(QStringLiteral("%1%2%3").arg(BRINDLE_VERSION_MAJOR).arg(BRINDLE_VERSION_MINOR).arg(BRINDLE_VERSION_PATCH)) {}

SimpleMarkupHost::~SimpleMarkupHost() = default;

void SimpleMarkupHost::addForm(const QString& name, QObject* form) { m_forms.insert(name.toCaseFolded(), form); }

void SimpleMarkupHost::setPageFileDate(const QString& pageName, const QString& date) {
    m_dates.insert(pageName.toCaseFolded(), date);
}

// The collection is shared with the caller, not copied. A null one is replaced by an empty one, so
// newLines() never gives null; setXOLines keeps the same rule.
void SimpleMarkupHost::setNewLines(CollectionPtr lines) { m_newLines = lines ? lines : std::make_shared<Collection>(); }

void SimpleMarkupHost::setXOLines(CollectionPtr lines) { m_xoLines = lines ? lines : std::make_shared<Collection>(); }

QString SimpleMarkupHost::getSetting(const QString& section, const QString& key, const QString& defaultValue) {
    return m_settings.value(settingName(section, key), defaultValue);
}

void SimpleMarkupHost::saveSetting(const QString& section, const QString& key, const QString& value) {
    m_settings.insert(settingName(section, key), value);
}

void SimpleMarkupHost::deleteSection(const QString& section) {
    // The slash belongs to the prefix: deleting "Print" removes "print/size" but leaves
    // "printer/size" alone.
    const QString prefix = (section + u'/').toCaseFolded();
    bool found = false;
    for (auto it = m_settings.begin(); it != m_settings.end();) {
        if (it.key().startsWith(prefix)) {
            it = m_settings.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    // A section without a single setting is an error, as with Visual Basic's DeleteSetting, so
    // callers must be ready for the VbError.
    if (!found) raiseVb(vberr::InvalidProcedureCall);
}

int SimpleMarkupHost::msgBox(const QString& prompt, int style, const QString& title) {
    m_boxes.append({prompt, style, title});
    // OK is the answer whatever buttons the style asks for.
    return vbOK;
}

QObject* SimpleMarkupHost::formFromString(const QString& name) {
    // The forms are held by QPointer, so one destroyed since addForm reads as null and is reported
    // like one never added.
    QObject* form = m_forms.value(name.toCaseFolded());
    if (!form)
        m_boxes.append({QStringLiteral("The form ") + name + QStringLiteral(" is not installed."), vbCritical,
                        QStringLiteral("Error: Form not Installed")});
    return form;
}

void SimpleMarkupHost::setValue(const QString& form, const QString& field, const QString& value) {
    m_values.insert((form + field).toCaseFolded(), value);
}

QString SimpleMarkupHost::myValue(const QString& field, const QString& form, QObject* printWindow) {
    Q_UNUSED(printWindow);
    // Noted before the lookup and in the caller's spelling, so fields without a value show up in
    // valuesRead() as well.
    m_valuesRead << form + QStringLiteral("..") + field;
    return m_values.value((form + field).toCaseFolded());
}

QString SimpleMarkupHost::textFieldPrintValue(const QString& field, const QString& value) {
    Q_UNUSED(field);
    return value;
}

QString SimpleMarkupHost::pageFileDate(const QString& pageName) {
    const auto it = m_dates.constFind(pageName.toCaseFolded());
    // Searched with constFind rather than value(), so that a page registered with an empty date
    // returns it without a box.
    if (it != m_dates.constEnd()) return *it;
    m_boxes.append({QStringLiteral("File not found Line: 1 ") + pageName, vbExclamation, QStringLiteral("Error FMD")});
    return {};
}

QString SimpleMarkupHost::fileToString(const QString& path) {
    try {
        return files::readText(path);
    } catch (const VbError& e) {
        // Only a VbError becomes a box and an empty text; any other exception passes on to the
        // caller.
        m_boxes.append({QStringLiteral("File Not Found: ") + path + u' ' + e.description(), vbExclamation,
                        QStringLiteral("Error")});
        return {};
    }
}

void SimpleMarkupHost::setPagePicture(const QString& baseName, const QString& path) {
    m_pictures.insert(baseName.toCaseFolded(), path);
}

QString SimpleMarkupHost::pagePicture(const QString& baseName) { return m_pictures.value(baseName.toCaseFolded()); }

namespace {
QString simpleLogoCall(const char* member, QObject* control, QObject* window) {
    QString call = QLatin1String(member) + u' ' + (window ? window->objectName() : QStringLiteral("(none)"));
    // A control that is null or no PrintDocument leaves the position out: "UserLogo frmA" instead
    // of "UserLogo frmA @1440".
    if (auto* doc = qobject_cast<PrintDocument*>(control)) call += QStringLiteral(" @%1").arg(doc->CurrentY().toDouble());
    return call;
}
}  // namespace

void SimpleMarkupHost::userLogo(QObject* control, QObject* window) {
    m_logoCalls << simpleLogoCall("UserLogo", control, window);
}

void SimpleMarkupHost::printFormTitleBlock(QObject* control, QObject* window) {
    m_logoCalls << simpleLogoCall("PrintFormTitleBlock", control, window);
}

}  // namespace brindle::markup
