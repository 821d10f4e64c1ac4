#pragma once
// Small forms and fake windows for the developer tools and builder bridges:
// a data-entry form whose first field can refuse its value, recording
// print windows, a legal-description builder and a names dialog.
#include "host/hub/FormSubs.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace brindle::test {

// The log every fake writes to, in order.
QStringList& devLog();

// A data-entry form: txtField (refuses while `refuse` is set) and any
// controls a test adds. `printer` is what its PrinterForm answers.
class DataForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* PrinterForm READ PrinterForm)

public:
    explicit DataForm(const QString& name);
    Q_INVOKABLE void txtField_Validate(bool& Cancel) { Cancel = refuse; }
    QObject* PrinterForm() const { return printer; }
    // Shows the form and puts the focus in txtField, so the command guard
    // validates it.
    void focusField();
    QLineEdit* addText(const QString& name, const QString& text = {});
    QCheckBox* addCheck(const QString& name, bool ticked);

    QLineEdit* txtField = nullptr;
    bool refuse = false;
    QPointer<QObject> printer;
};

// A form with no print window at all.
class PlainForm : public QWidget {
    Q_OBJECT
public:
    explicit PlainForm(const QString& name) { setObjectName(name); }
};

// A print window: records what the developer print does to it.
class FakePrintWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool EditorMode READ EditorMode WRITE setEditorMode)
    Q_PROPERTY(bool PicFill READ PicFill WRITE setPicFill)

public:
    explicit FakePrintWindow(const QString& name) { setObjectName(name); }
    bool EditorMode() const { return m_editorMode; }
    void setEditorMode(bool v) {
        m_editorMode = v;
        note(QStringLiteral("EditorMode=") + (v ? "True" : "False"));
    }
    bool PicFill() const { return m_picFill; }
    void setPicFill(bool v) {
        m_picFill = v;
        note(QStringLiteral("PicFill=") + (v ? "True" : "False"));
    }
    Q_INVOKABLE void Preprocess() { note(QStringLiteral("Preprocess")); }
    Q_INVOKABLE void Show(int Modal) { note(QStringLiteral("Show(%1)").arg(Modal)); }

private:
    void note(const QString& s) { devLog() << objectName() + "." + s; }
    bool m_editorMode = false;
    bool m_picFill = false;
};

// The legal-description builder: answers `answer` and notes its arguments.
class FakeLotwright : public QWidget {
    Q_OBJECT
public:
    explicit FakeLotwright(QString answer) : m_answer(std::move(answer)) { setObjectName("frmLotwright"); }
    Q_INVOKABLE QString LegalDescription(const QString& legal, const QString& county) {
        devLog() << "LegalDescription(" + legal + ", " + county + ")";
        return m_answer;
    }

private:
    QString m_answer;
};

// The names dialog: on Show it "accepts" by writing `accepted` into its
// FullName target and its own person texts into the person targets.
class FakeNamesDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString NameType READ NameType WRITE setNameType)
    Q_PROPERTY(QObject* Person1 READ Person1 WRITE setPerson1)
    Q_PROPERTY(QObject* Person2 READ Person2 WRITE setPerson2)
    Q_PROPERTY(QObject* FullName READ FullName WRITE setFullName)

public:
    explicit FakeNamesDialog(QString accepted);
    QString NameType() const { return m_nameType; }
    void setNameType(const QString& v) { m_nameType = v; }
    QObject* Person1() const { return m_p1; }
    void setPerson1(QObject* v) { m_p1 = v; }
    QObject* Person2() const { return m_p2; }
    void setPerson2(QObject* v) { m_p2 = v; }
    QObject* FullName() const { return m_full; }
    void setFullName(QObject* v) { m_full = v; }
    Q_INVOKABLE void Show(int Modal);

    QLineEdit* txtPerson1;
    QLineEdit* txtPerson2;
    QLineEdit* txtFullName;

private:
    QString m_accepted;
    QString m_nameType;
    QPointer<QObject> m_p1, m_p2, m_full;
};

// Every test starts in developer mode in the contracts edition, with a
// program folder of its own whose path holds a blank, no active form and
// no registered windows; it ends back outside developer mode.
class DevToolsTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The names of the files of the program folder.
    QStringList progFiles() const;
    QString progFile(const QString& name) const { return progDir + "/" + name; }
    static void writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);

    FormSubs& hub = MyFormSubs();
    QString progDir;
    bool oldEdition = false;
};

}  // namespace brindle::test
