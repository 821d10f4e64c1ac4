#include "host/hub/PicFillContract.h"

#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QWidget>

namespace brindle::picfill {
namespace {

using K = MemberKind;

constexpr FormMember kFormContract[] = {
    {u"El1", K::PageContainers, false, {}},
    {u"GetToPrintForm", K::Flag, true, u"False"},
    {u"txtGetToPrint", K::Control, false, {}},
    {u"RichTextBox1", K::Control, false, {}},
    {u"PrinterForm", K::Window, false, {}},
    {u"Overlay", K::Flag, false, {}},
    {u"PaperSize", K::Number, true, u"1"},
    {u"Orientation", K::Number, true, u"0"},
    {u"UserFontName", K::Text, false, {}},
    {u"UserFontBold", K::AskedWithControl, false, {}},
    {u"UserFontItalic", K::AskedWithControl, false, {}},
    {u"UserFontSize", K::AskedWithControl, false, {}},
    {u"BasePrintFontSize", K::Number, false, {}},
    {u"vsPrinter", K::PrintControl, false, {}},
    {u"NoTrimwell", K::Flag, true, u"False"},
    {u"txtFontSize", K::Control, true, {}},
    {u"FontSizeCurrent", K::Number, false, {}},
    {u"XOs", K::Object, false, {}},
    {u"lblFormTitleBlock", K::Control, true, {}},
    {u"LogoSizeAdjustPercent", K::Text, true, u"60%"},
    {u"CustomForm", K::Flag, true, u"False"},
    {u"pfControls", K::Object, false, {}},
    {u"optXO", K::ControlSet, false, {}},
    {u"txtInsertText", K::Control, false, {}},
    {u"cmbInsertTextFontSize", K::Control, false, {}},
    {u"PicFillForm", K::Flag, true, u"False"},
    {u"Formchanged", K::Flag, false, {}},
};

bool isObjectKind(MemberKind kind) {
    return kind == K::Control || kind == K::Window || kind == K::PrintControl || kind == K::Object ||
           kind == K::PageContainers || kind == K::ControlSet;
}

const FormMember& contractRow(QStringView name) {
    const FormMember* row = formMember(name);
    if (!row) raiseVb(vberr::NoSuchMember);
    return *row;
}

QVariant fallbackOf(const FormMember& row) {
    if (row.fallback.isEmpty()) return {};
    const QString text = row.fallback.toString();
    switch (row.kind) {
    case K::Flag: return vb::CBool(text);
    case K::Number: return text.toInt();
    default: return text;
    }
}

// A member as the form answers it: its property or method, else a control
// (or, for an indexed set, the first element) of that name on the form.
CallResult answerOf(QObject* form, const FormMember& row, const CallArgs& args) {
    CallResult r = args.empty() ? getByName(form, row.name) : callByName(form, row.name, args);
    if (!r.noSuchMember() || !args.empty()) return r;
    if (row.kind != K::Control && row.kind != K::ControlSet && row.kind != K::PageContainers) return r;
    auto* widget = qobject_cast<QWidget*>(form);
    if (!widget) return r;
    for (QWidget* control : vbctl::formControls(widget)) {
        if (control->objectName().compare(row.name, Qt::CaseInsensitive) != 0) continue;
        CallResult found;
        found.value = QVariant::fromValue(static_cast<QObject*>(control));
        return found;
    }
    return r;
}

QVariant answer(QObject* form, const FormMember& row, const CallArgs& args) {
    if (!form) {
        if (row.optional) return fallbackOf(row);
        raiseVb(vberr::ObjectRequired);
    }
    const CallResult r = answerOf(form, row, args);
    if (r.done()) return r.value;
    if (row.optional) return fallbackOf(row);
    throw r.error();
}

}  // namespace

std::span<const FormMember> formContract() { return kFormContract; }

const FormMember* formMember(QStringView name) {
    for (const FormMember& row : kFormContract)
        if (row.name.compare(name, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

QVariant readFormMember(QObject* form, QStringView name) { return answer(form, contractRow(name), {}); }

QVariant askFormMember(QObject* form, QStringView name, const CallArgs& args) {
    return answer(form, contractRow(name), args);
}

bool formOffers(QObject* form, QStringView name) {
    if (!form) return false;
    const QMetaObject* mo = form->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i)
        if (QString::fromLatin1(mo->method(i).name()).compare(name, Qt::CaseInsensitive) == 0) return true;
    for (int i = 0; i < mo->propertyCount(); ++i)
        if (QString::fromLatin1(mo->property(i).name()).compare(name, Qt::CaseInsensitive) == 0) return true;
    for (const QByteArray& dynamic : form->dynamicPropertyNames())
        if (QString::fromLatin1(dynamic).compare(name, Qt::CaseInsensitive) == 0) return true;
    if (auto* widget = qobject_cast<QWidget*>(form)) {
        for (QWidget* control : vbctl::formControls(widget))
            if (control->objectName().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool formFlag(QObject* form, QStringView name) {
    const FormMember& row = contractRow(name);
    const QVariant v = answer(form, row, {});
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    try {
        return vb::CBool(v.toString());
    } catch (const VbError&) {
        if (row.optional) return fallbackOf(row).toBool();
        throw;
    }
}

QObject* formObject(QObject* form, QStringView name) {
    const FormMember& row = contractRow(name);
    if (!isObjectKind(row.kind)) raiseVb(vberr::TypeMismatch);
    QObject* object = objectOf(answer(form, row, {}));
    if (!object && !row.optional) raiseVb(vberr::ObjectNotSet);
    return object;
}

PrintDocument& printerOf(QObject* printControl) {
    if (!printControl) raiseVb(vberr::ObjectNotSet);
    auto* doc = qobject_cast<PrintDocument*>(printControl);
    if (!doc) raiseVb(vberr::NoSuchMember);
    return *doc;
}

Currency fourPlaces(double value) { return Currency::parse(QString::number(value, 'f', 4)); }

Currency pointSize(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    if (v.metaType().id() == QMetaType::QString) return Currency::parse(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) raiseVb(vberr::TypeMismatch);
    return fourPlaces(d);
}

double points(Currency size) { return static_cast<double>(size.raw()) / Currency::Scale; }

QString findPagePictureFile(const QString& progDir, const QString& formName, int index) {
    const QString base = formName + QString::number(index);
    for (const char* ext : {".svg", ".png"}) {
        const QString p = files::findCaseInsensitive(progDir, base + QLatin1String(ext));
        if (files::isFile(p)) return p;
    }
    return {};
}

QString pagePictureWanted(const QString& progDir, const QString& formName, int index) {
    return progDir + QLatin1Char('/') + formName + QString::number(index) + QStringLiteral(".svg");
}

QString pagePictureFile(const QString& progDir, const QString& formName, int index) {
    const QString found = findPagePictureFile(progDir, formName, index);
    if (!found.isEmpty()) return found;
    raiseVb(vberr::FileNotFound,
            QStringLiteral("Page %1 of this form cannot be printed: its picture of the blank page is missing from "
                           "the program folder (%2). Reinstall the program to bring it back, then print again.")
                .arg(index + 1)
                .arg(pagePictureWanted(progDir, formName, index)));
}

}  // namespace brindle::picfill
