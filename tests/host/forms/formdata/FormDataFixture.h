#pragma once
// The fixture of the form-data tests: a hub of its own with a temporary
// program data folder, and the forms of the FormDataTestForms library,
// loaded once per test process from a temporary program folder. Each test
// gets a new entry object of the library, and so new forms.
#include "host/hub/FormSubs.h"
#include "host/data/RecordFile.h"
#include "host/data/RecordKeys.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/dispatch/PluginRegistry.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace brindle::test {

inline QString formDataPluginFile() {
    return QDir::cleanPath(buildOutDir() + QStringLiteral("/../tests/plugins/libFormDataTestForms.so"));
}

// The library's log of calls ("<object>.<member>").
inline QStringList formDataLog() { return qApp->property("FormDataTestFormsLog").toStringList(); }
inline void clearFormDataLog() { qApp->setProperty("FormDataTestFormsLog", QStringList()); }

// One copy of the library for the whole test process.
inline PluginRegistry& formDataRegistry() {
    static QTemporaryDir* folder = [] {
        auto* dir = new QTemporaryDir();
        QFile::copy(formDataPluginFile(), QDir(dir->path()).filePath(QStringLiteral("libFormDataTestForms.so")));
        return dir;
    }();
    static PluginRegistry registry(folder->path());
    return registry;
}

// "DataType|DataName|DataIndex|DataValue" of every record, in order.
inline QStringList snapshot(const Collection& col) {
    QStringList out;
    for (const Collection::Entry& e : col) {
        if (auto d = e.item.as<DataItem>())
            out << d->DataType + '|' + d->DataName + '|' + d->DataIndex + '|' + d->DataValue;
    }
    return out;
}

// The header record of a form, as snapshot() shows it.
inline QString headerLine(const QString& tag, const QString& form) {
    return QStringLiteral("formname|") + tag + '|' + VersionLiteral() + '|' + form;
}

class FormDataTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(QFile::exists(formDataPluginFile())) << formDataPluginFile().toStdString();
        ASSERT_TRUE(progDir.isValid());
        entry = formDataRegistry().createObject(QStringLiteral("FormDataTestForms.clsAForm"));
        ASSERT_TRUE(entry);
        hub.setProgDir(progDir.path());
        clearFormDataLog();
    }
    void TearDown() override {
        entry.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A form of the library (made on first request), its change handling off
    // as while a form loads.
    QWidget* form(const QString& name) {
        auto* w = qobject_cast<QWidget*>(objectOf(getRequired(entry.get(), name + QStringLiteral("Object"))));
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    static QWidget* control(QWidget* form, const QString& name, const QString& index = {}) {
        return vbctl::findControl(form, name, index);
    }
    static QString value(QWidget* form, const QString& name, const QString& index = {}) {
        return vbctl::valueText(control(form, name, index));
    }
    static void setValue(QWidget* form, const QString& name, const QString& index, const QString& v) {
        vbctl::setValueText(control(form, name, index), v);
    }
    static bool flag(QObject* o, const char* name) { return getRequired(o, QString::fromLatin1(name)).toBool(); }
    static void setFlag(QObject* o, const char* name, bool v) { letRequired(o, QString::fromLatin1(name), v); }

    // Appends a record to a collection under its entry key.
    static void add(Collection& col, const QString& type, const QString& name, const QString& index,
                    const QString& value) {
        auto d = std::make_shared<DataItem>();
        d->DataType = type;
        d->DataName = name;
        d->DataIndex = index;
        d->DataValue = value;
        col.Add(d, EntryKey(*d));
    }
    void addHeader(Collection& col, const QString& formName, const QString& tag = {}) {
        add(col, QStringLiteral("formname"), tag.isEmpty() ? formName : tag, VersionLiteral(), formName);
    }
    // Writes a default file of the program data folder.
    void writeDefaults(const QString& fileName, const QStringList& lines, const QString& version = VersionLiteral()) {
        RecordFileWriter w;
        for (const QString& line : lines) {
            const QStringList f = line.split('|');
            w.Add(f.value(0), f.value(1), f.value(2) == QLatin1String("$V") ? version : f.value(2), f.value(3));
        }
        w.Commit(QDir(progDir.path()).filePath(fileName));
    }
    static QStringList boxTexts() {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.prompt;
        return out;
    }
    static int boxesContaining(const QString& part) {
        int n = 0;
        for (const QString& t : boxTexts()) n += t.contains(part) ? 1 : 0;
        return n;
    }

    QTemporaryDir progDir;
    FormSubs hub;
    std::shared_ptr<QObject> entry;
};

}  // namespace brindle::test
