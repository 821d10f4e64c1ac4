/*
 * Serves as the entry to a form library: a factory makes the root object by class name, and the
 * root hands out the sample windows. Each getter keeps its window in a guarded pointer and builds
 * another when that is empty or the window was unloaded, so repeated requests share one window.
 * The hub must be set before the first request, because a form receives it when built.
 */
#include "SampleLibrary.h"

#include "platform/controls/VbControls.h"

namespace brindle::tabssample {
namespace {
// A window the host has unloaded is let go even before its deletion: the
// next request gets a new one.
template <class W>
bool sampleWindowGone(const QPointer<W>& window) {
    // The null test comes first, so isUnloaded is asked only about a window that still exists.
    return !window || vbctl::isUnloaded(window);
}
}  // namespace

QObject* TabsSampleForms::createEntry(const QString& className) {
    if (className.compare(QLatin1String("clsAForm"), Qt::CaseInsensitive) == 0) return new clsAForm();
    return nullptr;
}

clsAForm::~clsAForm() {
    // A QPointer turns null when its window is deleted elsewhere, and deleting null does nothing.
    delete m_tabs.data();
    delete m_pf.data();
    delete m_pfMinimal.data();
    delete m_note.data();
    delete m_onePage.data();
    delete m_disclosure.data();
    delete m_contract.data();
    delete m_groupA.data();
    delete m_groupC.data();
    delete m_farBar5.data();
    delete m_farResRider.data();
}

QWidget* clsAForm::frmSampleTabsObject() {
    // A window already built keeps the hub it was given; a later setMyMod does not reach it.
    if (sampleWindowGone(m_tabs)) m_tabs = new frmSampleTabs(m_hub);
    return m_tabs;
}

QWidget* clsAForm::frmSamplePFObject() {
    if (sampleWindowGone(m_pf)) m_pf = new frmSamplePF(m_hub);
    return m_pf;
}

QWidget* clsAForm::frmSamplePFMinimalObject() {
    if (sampleWindowGone(m_pfMinimal)) m_pfMinimal = new frmSamplePFMinimal(m_hub);
    return m_pfMinimal;
}

QWidget* clsAForm::frmSampleNotePFObject() {
    if (sampleWindowGone(m_note)) m_note = new frmSampleNotePF(m_hub);
    return m_note;
}

QWidget* clsAForm::frmSampleOnePFObject() {
    if (sampleWindowGone(m_onePage)) m_onePage = new frmSampleOnePF(m_hub);
    return m_onePage;
}

QWidget* clsAForm::frmSampleDisclosurePFObject() {
    if (sampleWindowGone(m_disclosure)) m_disclosure = new frmSampleDisclosurePF(m_hub);
    return m_disclosure;
}

}  // namespace brindle::tabssample

namespace brindle::tabssample {

QWidget* clsAForm::frmSampleContractObject() {
    if (sampleWindowGone(m_contract)) m_contract = new frmSampleContract(m_hub);
    return m_contract;
}

QWidget* clsAForm::frmGroupAObject() {
    if (sampleWindowGone(m_groupA)) m_groupA = new frmGroupA(m_hub);
    return m_groupA;
}

QWidget* clsAForm::frmGroupCObject() {
    // The constructor of SampleFarBarForm is private, so its static makers build the window.
    if (sampleWindowGone(m_groupC)) m_groupC = SampleFarBarForm::riders(m_hub);
    return m_groupC;
}

QWidget* clsAForm::frmSampleFarBar5Object() {
    if (sampleWindowGone(m_farBar5)) m_farBar5 = SampleFarBarForm::farBar5(m_hub);
    return m_farBar5;
}

QWidget* clsAForm::frmFarResRiderObject() {
    if (sampleWindowGone(m_farResRider)) m_farResRider = SampleFarBarForm::farResRiders(m_hub);
    return m_farResRider;
}

}  // namespace brindle::tabssample

#include "moc_SampleLibrary.cpp"
