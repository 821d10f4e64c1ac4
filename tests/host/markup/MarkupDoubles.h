#pragma once
// Stand-ins for what the markup interpreter reaches by name: a print window
// holding the page text (RichTextBox1), optionally PrinterCalibration and a
// controlscollection, and a data-entry form that prints commands of its own.
// The real print document is used as it is.
#include "platform/printdoc/DisplayList.h"
#include "platform/printdoc/PrintDocument.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <variant>

namespace brindle::test {

class TextBoxDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
public:
    using QObject::QObject;
    QString text;
};

// A control of a variant array, as the window's controlscollection gives it.
class ArrayControlDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Index MEMBER index)
public:
    explicit ArrayControlDouble(int index, QObject* parent) : QObject(parent), index(index) {}
    int index;
};

class ControlsCollectionDouble : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QObject* clscontrolfromKey(const QString& key) {
        if (keepKeys) keys << key;
        if (key != knownKey && !knowsEveryKey) return nullptr;
        element.index = index;
        return &element;
    }
    QString knownKey;
    bool knowsEveryKey = false;
    int index = 0;
    // The keys asked for, in order (kept unless a caller turns it off).
    bool keepKeys = true;
    QStringList keys;
    ArrayControlDouble element{0, nullptr};
};

// A print window without PrinterCalibration.
class PrintWindowDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* RichTextBox1 READ box)
    Q_PROPERTY(QObject* controlscollection READ controls)
public:
    explicit PrintWindowDouble(const QString& name = QStringLiteral("frmSamplePrint")) { setObjectName(name); }
    QObject* box() { return &rich; }
    QObject* controls() { return &controlsCollection; }
    TextBoxDouble rich;
    ControlsCollectionDouble controlsCollection;
};

// One that says whether its pages are calibrated.
class CalibratingWindowDouble : public PrintWindowDouble {
    Q_OBJECT
    Q_PROPERTY(bool PrinterCalibration MEMBER calibration)
public:
    bool calibration = true;
};

// A data-entry form of a form library: logs each member the interpreter
// sets or calls, in order, and prints "<function>(<field>)" on vsP.
class DataFormDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* vsP READ vsP WRITE setVsP)
    Q_PROPERTY(QString MyFunction READ MyFunction WRITE setMyFunction)
    Q_PROPERTY(QString FieldName READ FieldName WRITE setFieldName)
    Q_PROPERTY(QString MyDataType READ MyDataType WRITE setMyDataType)
    Q_PROPERTY(QObject* MyPrinterForm READ MyPrinterForm WRITE setMyPrinterForm)
public:
    explicit DataFormDouble(const QString& name) { setObjectName(name); }
    QObject* vsP() const { return m_vsP; }
    void setVsP(QObject* v) {
        if (keepLog) log << "vsP";
        m_vsP = v;
    }
    QString MyFunction() const { return m_function; }
    void setMyFunction(const QString& v) {
        if (keepLog) log << "MyFunction=" + v;
        m_function = v;
    }
    QString FieldName() const { return m_field; }
    void setFieldName(const QString& v) {
        if (keepLog) log << "FieldName=" + v;
        m_field = v;
    }
    QString MyDataType() const { return m_type; }
    void setMyDataType(const QString& v) {
        if (keepLog) log << "MyDataType=" + v;
        m_type = v;
    }
    QObject* MyPrinterForm() const { return m_printerForm; }
    void setMyPrinterForm(QObject* v) {
        if (keepLog) log << "MyPrinterForm";
        m_printerForm = v;
    }
    Q_INVOKABLE void GetToPrintInForm() {
        if (keepLog) log << "GetToPrintInForm";
        if (auto* doc = qobject_cast<PrintDocument*>(m_vsP.data())) doc->setText(m_function + "(" + m_field + ")");
    }
    // Every member set or called, in order (kept unless a caller turns it off).
    bool keepLog = true;
    QStringList log;

private:
    QPointer<QObject> m_vsP;
    QString m_function, m_field, m_type;
    QPointer<QObject> m_printerForm;
};

// The texts printed on one page, one entry per text run, in order.
inline QStringList runsOn(const PrintDocument& doc, int page) {
    QStringList out;
    const auto& pages = doc.document().pages;
    if (page < 0 || page >= static_cast<int>(pages.size())) return out;
    for (const auto& item : pages[static_cast<std::size_t>(page)].items)
        if (const auto* run = std::get_if<printdoc::TextRun>(&item)) out << run->text;
    return out;
}

}  // namespace brindle::test
