#include "host/commands/MenuCommandsCommon.h"
#include "host/fields/RichTextBox.h"

#include "host/hub/FormSubs.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

namespace brindle::menucmds {

namespace {

bool declares(const QObject* object, const char* property) {
    return object && object->metaObject()->indexOfProperty(property) >= 0;
}

QTextEdit* richEdit(QObject* field) {
    auto* edit = qobject_cast<QTextEdit*>(field);
    if (!edit) raiseVb(vberr::NoSuchMember);
    return edit;
}

// A declared Boolean selection property; a mixed selection reads as Null,
// which is not True.
bool readFlag(QObject* field, const char* property) {
    const QVariant v = getRequired(field, QString::fromLatin1(property));
    return v.isValid() && !v.isNull() && v.toBool();
}

}  // namespace

bool guardRefuses(FormSubs& hub) {
    try {
        return hub.MyCancel(hub.OldVal(), hub.pubActiveForm());
    } catch (...) {
        return true;
    }
}

QWidget* activeField(FormSubs& hub) { return vbctl::activeControl(hub.pubActiveForm()); }

void refocusEndPoint(QObject* MyForm) {
    try {
        QObject* endPoint = objectProperty(objectProperty(MyForm, QStringLiteral("XOs")), QStringLiteral("ActiveEndPoint"));
        if (!endPoint) return;
        if (auto* w = qobject_cast<QWidget*>(endPoint))
            w->setFocus();
        else
            callOptional(endPoint, u"SetFocus");
    } catch (...) {
        // A window without a strike-out editor, or nothing selected in it.
    }
}

MenuEntry* menuEntry(QObject* MyForm, const QString& name) {
    const MenuModel* model = MenuModel::of(MyForm);
    if (!model) raiseVb(vberr::ObjectRequired);
    return model->find(name);
}

MenuEntry* menuElement(QObject* MyForm, const QString& name, int index) {
    const MenuModel* model = MenuModel::of(MyForm);
    if (!model) raiseVb(vberr::ObjectRequired);
    return model->findElement(name, index);
}

QObject* objectProperty(QObject* object, const QString& name) {
    if (!object) raiseVb(vberr::ObjectRequired);
    return objectOf(getRequired(object, name));
}

void enableStrikeOut(QObject* carrier, QObject* form) {
    bool offered = false;
    try {
        offered = objectProperty(form, QStringLiteral("StrikeOutForm")) != nullptr;
    } catch (...) {
        // A form that cannot name an editor has none to show.
    }
    try {
        menuEntry(carrier, QStringLiteral("mnuToolsStrikeout"))->setEnabled(offered);
    } catch (...) {
        // A window without the entry has nothing to change.
    }
}

void replaceSelection(QObject* field, const QString& text) {
    if (!field) raiseVb(vberr::ObjectRequired);
    if (declares(field, "SelText")) return letRequired(field, u"SelText", text);
    QLineEdit* line = qobject_cast<QLineEdit*>(field);
    if (!line) {
        if (auto* combo = qobject_cast<QComboBox*>(field)) line = combo->lineEdit();
    }
    if (line) {
        line->insert(text);
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        QTextCursor cursor = plain->textCursor();
        cursor.insertText(text);
        plain->setTextCursor(cursor);
        return;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(field)) {
        QTextCursor cursor = edit->textCursor();
        cursor.insertText(text);
        edit->setTextCursor(cursor);
        return;
    }
    letRequired(field, u"SelText", text);
}

bool isRichTextBox(const QObject* field) {
    return field && vbctl::controlTypeName(field).toUpper() == QLatin1String("RICHTEXTBOX");
}

// A rich-text box over Qt's editor is read character by character, so that
// a selection only partly bold (underlined) reads as not bold.
bool selBold(QObject* field) {
    if (auto* edit = qobject_cast<QTextEdit*>(field))
        return richtext::wholeSelection(edit, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
    if (declares(field, "SelBold")) return readFlag(field, "SelBold");
    return richtext::wholeSelection(richEdit(field), [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
}

bool selUnderline(QObject* field) {
    if (auto* edit = qobject_cast<QTextEdit*>(field))
        return richtext::wholeSelection(edit, [](const QTextCharFormat& f) { return f.fontUnderline(); });
    if (declares(field, "SelUnderline")) return readFlag(field, "SelUnderline");
    return richtext::wholeSelection(richEdit(field), [](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void setSelBold(QObject* field, bool on) {
    if (declares(field, "SelBold")) return letRequired(field, u"SelBold", on);
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    richEdit(field)->mergeCurrentCharFormat(format);
}

void setSelUnderline(QObject* field, bool on) {
    if (declares(field, "SelUnderline")) return letRequired(field, u"SelUnderline", on);
    QTextCharFormat format;
    format.setFontUnderline(on);
    richEdit(field)->mergeCurrentCharFormat(format);
}

}  // namespace brindle::menucmds
