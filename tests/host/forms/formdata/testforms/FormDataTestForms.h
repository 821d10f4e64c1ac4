#pragma once
// A form library for the form-data tests. Its entry class offers:
//   frmFields    every kind of data field and of non-data control: text box,
//                multi-line text box, masked edit, check box, option buttons
//                (a control array in a frame), ztText and ztTextRight,
//                ztCheckBox, a text-box array in a frame, a field on a tab
//                page, a common field "txtCOMBuyer"; plus a label, a button,
//                a list box, a rich-text box and a combo box (no data here);
//   frmPartner   a small form sharing frmFields' tag;
//   frmPicPF     a picture-fill form: strike-out marks XOs and the hidden
//                txtXOs box, combo boxes cmbSizePF (data) and cmbSize (not);
//   frmDupKeys   check box "chk1" index 2 beside "chk12": both key as
//                "frmDupKeyschk12", so storing the form must fail;
//   frmHud1 ... frmHud1P2D  statement forms with a combo box (data there),
//                released by DestroyHud1 ... DestroyHud1P2D.
// Every form has FormActivated, Formchanged, Tag, ztControls (with its
// NoChangeEvent flag) and FileChanged(). Its change handler marks the form
// changed unless NoChangeEvent is raised or FormActivated is False.
// Calls are logged as "<object>.<member>" in the application object's
// "FormDataTestFormsLog" property.
#include "platform/dispatch/FormLibraryFactory.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;

namespace brindle::formdatatest {

class FormDataTestForms : public QObject, public brindle::FormLibraryFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrindleFormLibraryFactory_iid FILE "formdatatestforms.json")
    Q_INTERFACES(brindle::FormLibraryFactory)

public:
    QObject* createEntry(const QString& className) override;
};

// The field-event object of a form.
class FieldEvents : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool NoChangeEvent READ NoChangeEvent WRITE setNoChangeEvent)

public:
    using QObject::QObject;
    bool NoChangeEvent() const { return m_noChangeEvent; }
    void setNoChangeEvent(bool v) { m_noChangeEvent = v; }

private:
    bool m_noChangeEvent = false;
};

// The check-box user control of outside libraries: its state is `Value`.
class ztCheckBox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "ztCheckBox")
    Q_CLASSINFO("VbValueProperty", "Value")
    Q_PROPERTY(int Value READ Value WRITE setValue NOTIFY Change)

public:
    explicit ztCheckBox(QWidget* parent = nullptr);
    int Value() const;
    void setValue(int v);

signals:
    void Change();

private:
    QCheckBox* m_box;
};

// Strike-out marks of a picture-fill form.
class StrikeOutMarks : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Marks READ Marks WRITE setMarks)

public:
    using QObject::QObject;
    Q_INVOKABLE QString XMLfromCollection() const { return m_marks; }
    QString Marks() const { return m_marks; }
    void setMarks(const QString& v) { m_marks = v; }

private:
    QString m_marks;
};

class TestForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QObject* ztControls READ ztControls)

public:
    TestForm(const QString& name, const QString& tag);
    ~TestForm() override;

    Q_INVOKABLE void FileChanged();

    bool FormActivated() const { return m_activated; }
    void setFormActivated(bool v) { m_activated = v; }
    bool Formchanged() const { return m_changed; }
    void setFormchanged(bool v) { m_changed = v; }
    QString Tag() const { return m_tag; }
    void setTag(const QString& v) { m_tag = v; }
    QObject* ztControls() const { return m_events; }

    // Connects the change signal of every data control to the handler.
    void wireChangeHandlers();

private Q_SLOTS:
    void fieldChanged();

private:

    bool m_activated = false;
    bool m_changed = false;
    QString m_tag;
    FieldEvents* m_events;
};

class frmPicPF : public TestForm {
    Q_OBJECT
    Q_PROPERTY(QObject* XOs READ XOs)

public:
    frmPicPF();
    QObject* XOs() const { return m_xos; }

private:
    StrikeOutMarks* m_xos;
};

enum class Form { Fields, Partner, PicPF, DupKeys, Hud1, Hud1B, Hud1P2, Hud1P2B, Hud1P2C, Hud1P2D, Count };

// The library's entry class; each entry object keeps its own forms.
class clsAForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* MyMod READ MyMod WRITE setMyMod)
    Q_PROPERTY(QString ModuleVersion READ ModuleVersion)
    Q_PROPERTY(QWidget* frmFieldsObject READ frmFieldsObject)
    Q_PROPERTY(QWidget* frmPartnerObject READ frmPartnerObject)
    Q_PROPERTY(QWidget* frmPicPFObject READ frmPicPFObject)
    Q_PROPERTY(QWidget* frmDupKeysObject READ frmDupKeysObject)
    Q_PROPERTY(QWidget* frmHud1Object READ frmHud1Object)
    Q_PROPERTY(QWidget* frmHud1BObject READ frmHud1BObject)
    Q_PROPERTY(QWidget* frmHud1P2Object READ frmHud1P2Object)
    Q_PROPERTY(QWidget* frmHud1P2BObject READ frmHud1P2BObject)
    Q_PROPERTY(QWidget* frmHud1P2CObject READ frmHud1P2CObject)
    Q_PROPERTY(QWidget* frmHud1P2DObject READ frmHud1P2DObject)

public:
    ~clsAForm() override;
    QObject* MyMod() const { return m_host; }
    void setMyMod(QObject* host) { m_host = host; }
    QString ModuleVersion() const { return QStringLiteral("Form Data Test Forms 1.0.0"); }

    QWidget* frmFieldsObject() { return form(Form::Fields); }
    QWidget* frmPartnerObject() { return form(Form::Partner); }
    QWidget* frmPicPFObject() { return form(Form::PicPF); }
    QWidget* frmDupKeysObject() { return form(Form::DupKeys); }
    QWidget* frmHud1Object() { return form(Form::Hud1); }
    QWidget* frmHud1BObject() { return form(Form::Hud1B); }
    QWidget* frmHud1P2Object() { return form(Form::Hud1P2); }
    QWidget* frmHud1P2BObject() { return form(Form::Hud1P2B); }
    QWidget* frmHud1P2CObject() { return form(Form::Hud1P2C); }
    QWidget* frmHud1P2DObject() { return form(Form::Hud1P2D); }

    Q_INVOKABLE void DestroyHud1() { destroy(Form::Hud1, "DestroyHud1"); }
    Q_INVOKABLE void DestroyHud1B() { destroy(Form::Hud1B, "DestroyHud1B"); }
    Q_INVOKABLE void DestroyHud1P2() { destroy(Form::Hud1P2, "DestroyHud1P2"); }
    Q_INVOKABLE void DestroyHud1P2B() { destroy(Form::Hud1P2B, "DestroyHud1P2B"); }
    Q_INVOKABLE void DestroyHud1P2C() { destroy(Form::Hud1P2C, "DestroyHud1P2C"); }
    Q_INVOKABLE void DestroyHud1P2D() { destroy(Form::Hud1P2D, "DestroyHud1P2D"); }

private:
    QWidget* form(Form which);
    void destroy(Form which, const char* member);

    QPointer<QObject> m_host;
    std::array<QPointer<QWidget>, size_t(Form::Count)> m_forms;
};

}  // namespace brindle::formdatatest
