#pragma once
// A small form library for tests. Its entry class offers three forms:
//   frmAlpha  has every member the host calls on a data-entry form;
//   frmBeta   has only the required ones (Preprocess, FormActivated, Formchanged);
//   frmGamma  fails: Preprocess throws VbError 53, Form_Activate a std::exception.
// Every member records "<object>.<member>" in the application object's
// "TestFormsCallLog" property; while its "TestFormsFailModuleVersion"
// property is true, ModuleVersion throws VbError 5.
#include "platform/dispatch/FormLibraryFactory.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace brindle::testforms {

class TestFormsLibrary : public QObject, public brindle::FormLibraryFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrindleFormLibraryFactory_iid FILE "testforms.json")
    Q_INTERFACES(brindle::FormLibraryFactory)

public:
    QObject* createEntry(const QString& className) override;
};

class frmAlpha : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(QWidget* PrinterForm READ PrinterForm)
    Q_PROPERTY(QWidget* StrikeOutForm READ StrikeOutForm)
    Q_PROPERTY(QVariant GeneratesAddendum READ GeneratesAddendum)
    Q_PROPERTY(QVariant TabStripRows READ TabStripRows)
    Q_PROPERTY(bool PicFillForm READ PicFillForm)

public:
    frmAlpha();
    Q_INVOKABLE void InitializeFormApp();
    Q_INVOKABLE void Preprocess(bool PrintTime = false);
    Q_INVOKABLE void UpdateFileMenu(const QString& path);
    Q_INVOKABLE void GetRecentFiles();
    Q_INVOKABLE void Form_Activate();
    Q_INVOKABLE void FileChanged();

    bool FormActivated() const;
    void setFormActivated(bool v);
    bool Formchanged() const;
    void setFormchanged(bool v);
    QWidget* PrinterForm() const;
    QWidget* StrikeOutForm() const;
    QVariant GeneratesAddendum() const;
    QVariant TabStripRows() const;
    bool PicFillForm() const;

private:
    bool m_activated = false;
    bool m_changed = false;
};

class frmBeta : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)

public:
    frmBeta();
    Q_INVOKABLE void Preprocess(bool PrintTime = false);
    bool FormActivated() const;
    void setFormActivated(bool v);
    bool Formchanged() const;
    void setFormchanged(bool v);

private:
    bool m_activated = false;
    bool m_changed = false;
};

class frmGamma : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)

public:
    frmGamma();
    Q_INVOKABLE void Preprocess(bool PrintTime = false);
    Q_INVOKABLE void Form_Activate();
    bool FormActivated() const;
    void setFormActivated(bool v);
    bool Formchanged() const;
    void setFormchanged(bool v);

private:
    bool m_activated = false;
    bool m_changed = false;
};

// The library's entry class. Each entry object keeps its own forms.
class clsAForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* MyMod READ MyMod WRITE setMyMod)
    Q_PROPERTY(QString ModuleVersion READ ModuleVersion)
    Q_PROPERTY(QWidget* frmAlphaObject READ frmAlphaObject)
    Q_PROPERTY(QWidget* frmBetaObject READ frmBetaObject)
    Q_PROPERTY(QWidget* frmGammaObject READ frmGammaObject)

public:
    ~clsAForm() override;
    QObject* MyMod() const;
    void setMyMod(QObject* host);
    QString ModuleVersion() const;
    QWidget* frmAlphaObject();
    QWidget* frmBetaObject();
    QWidget* frmGammaObject();

private:
    QPointer<QObject> m_host;
    QPointer<QWidget> m_alpha, m_beta, m_gamma;
};

}  // namespace brindle::testforms
