#pragma once
// The sample forms as a form library: the program finds it in its folder
// and makes the forms through clsAForm, whose MyMod is the hub. With the
// sample contract, whose print window prints the sample page texts.
#include "SampleFarBar.h"
#include "SampleForms.h"
#include "SamplePrint.h"
#include "platform/dispatch/FormLibraryFactory.h"

namespace brindle::tabssample {

// The library root: clsAForm hands out the forms, made on first use.
class TabsSampleForms : public QObject, public brindle::FormLibraryFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrindleFormLibraryFactory_iid FILE "tabssampleforms.json")
    Q_INTERFACES(brindle::FormLibraryFactory)
public:
    QObject* createEntry(const QString& className) override;
};

class clsAForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* MyMod READ MyMod WRITE setMyMod)
    Q_PROPERTY(QWidget* frmSampleTabsObject READ frmSampleTabsObject)
    Q_PROPERTY(QWidget* frmSamplePFObject READ frmSamplePFObject)
    // The picture-fill sample's twin without its optional members, for tests.
    Q_PROPERTY(QWidget* frmSamplePFMinimalObject READ frmSamplePFMinimalObject)
    Q_PROPERTY(QWidget* frmSampleNotePFObject READ frmSampleNotePFObject)
    Q_PROPERTY(QWidget* frmSampleOnePFObject READ frmSampleOnePFObject)
    Q_PROPERTY(QWidget* frmSampleDisclosurePFObject READ frmSampleDisclosurePFObject)
    Q_PROPERTY(QWidget* frmSampleContractObject READ frmSampleContractObject)
    Q_PROPERTY(QWidget* frmGroupAObject READ frmGroupAObject)
    Q_PROPERTY(QWidget* frmGroupCObject READ frmGroupCObject)
    Q_PROPERTY(QWidget* frmSampleFarBar5Object READ frmSampleFarBar5Object)
    Q_PROPERTY(QWidget* frmFarResRiderObject READ frmFarResRiderObject)
public:
    ~clsAForm() override;
    QObject* MyMod() const { return m_hub; }
    void setMyMod(QObject* hub) { m_hub = hub; }
    QWidget* frmSampleTabsObject();
    QWidget* frmSamplePFObject();
    QWidget* frmSamplePFMinimalObject();
    QWidget* frmSampleNotePFObject();
    QWidget* frmSampleOnePFObject();
    QWidget* frmSampleDisclosurePFObject();
    QWidget* frmSampleContractObject();
    QWidget* frmGroupAObject();
    QWidget* frmGroupCObject();
    QWidget* frmSampleFarBar5Object();
    QWidget* frmFarResRiderObject();

private:
    QPointer<QObject> m_hub;
    QPointer<QWidget> m_tabs;
    QPointer<QWidget> m_pf;
    QPointer<QWidget> m_pfMinimal;
    QPointer<QWidget> m_note;
    QPointer<QWidget> m_onePage;
    QPointer<QWidget> m_disclosure;
    QPointer<QWidget> m_contract;
    QPointer<QWidget> m_groupA;
    QPointer<QWidget> m_groupC;
    QPointer<QWidget> m_farBar5;
    QPointer<QWidget> m_farResRider;
};

}  // namespace brindle::tabssample
