/*
 * Hands out three windows that respond differently to the same calls and keeps a log from which a
 * test can read what was called and in which order. createEntry makes an entry object, and reading
 * one of its form properties creates that window on first use through formOnce, then returns the
 * same one until it is deleted or unloaded. The log and the failure switch are properties of the
 * application object, which plugin and test share within one process, so neither needs the other's
 * symbols.
 */
#include "TestFormsLibrary.h"

#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"

#include <QCoreApplication>
#include <QStringList>
#include <stdexcept>

namespace brindle::testforms {
namespace {

// property() returns a copy, so the list is read, extended and stored again. "frmBeta" with
// "Preprocess(True)" becomes "frmBeta.Preprocess(True)". Without an application object nothing is
// recorded.
void note(const char* object, const char* member) {
    if (!qApp) return;
    QStringList log = qApp->property("TestFormsCallLog").toStringList();
    log << QStringLiteral("%1.%2").arg(QLatin1String(object), QLatin1String(member));
    qApp->setProperty("TestFormsCallLog", log);
}

// A window the host has unloaded is let go even before its deletion.
template <class Form>
QWidget* formOnce(QPointer<QWidget>& ref, const char* name) {
    // The null test comes first, so isUnloaded is asked only about a window that still exists.
    if (!ref || vbctl::isUnloaded(ref)) {
        ref = new Form();
        ref->setObjectName(QLatin1String(name));
    }
    return ref;
}

}  // namespace

QObject* TestFormsLibrary::createEntry(const QString& className) {
    // The new entry object has no parent, so it is left to whoever receives it. A null result
    // means that the class is unknown.
    if (className.compare(QLatin1String("clsAForm"), Qt::CaseInsensitive) == 0) return new clsAForm();
    return nullptr;
}

// frmAlpha
frmAlpha::frmAlpha() = default;
void frmAlpha::InitializeFormApp() { note("frmAlpha", "InitializeFormApp"); }
void frmAlpha::Preprocess(bool PrintTime) { note("frmAlpha", PrintTime ? "Preprocess(True)" : "Preprocess"); }
void frmAlpha::UpdateFileMenu(const QString&) { note("frmAlpha", "UpdateFileMenu"); }
void frmAlpha::GetRecentFiles() { note("frmAlpha", "GetRecentFiles"); }
void frmAlpha::Form_Activate() {
    note("frmAlpha", "Form_Activate");
    m_activated = true;
}
void frmAlpha::FileChanged() { note("frmAlpha", "FileChanged"); }
// Reading or setting a form's properties adds nothing to the log; on the forms only the invokable
// methods do.
bool frmAlpha::FormActivated() const { return m_activated; }
void frmAlpha::setFormActivated(bool v) { m_activated = v; }
bool frmAlpha::Formchanged() const { return m_changed; }
void frmAlpha::setFormchanged(bool v) { m_changed = v; }
QWidget* frmAlpha::PrinterForm() const { return nullptr; }
QWidget* frmAlpha::StrikeOutForm() const { return nullptr; }
QVariant frmAlpha::GeneratesAddendum() const { return false; }
QVariant frmAlpha::TabStripRows() const { return 1; }
bool frmAlpha::PicFillForm() const { return false; }

// frmBeta
frmBeta::frmBeta() = default;
void frmBeta::Preprocess(bool PrintTime) { note("frmBeta", PrintTime ? "Preprocess(True)" : "Preprocess"); }
bool frmBeta::FormActivated() const { return m_activated; }
void frmBeta::setFormActivated(bool v) { m_activated = v; }
bool frmBeta::Formchanged() const { return m_changed; }
void frmBeta::setFormchanged(bool v) { m_changed = v; }

// frmGamma
frmGamma::frmGamma() = default;
void frmGamma::Preprocess(bool) {
    // Noted before the throw, so the log shows that the call arrived although it failed. The
    // argument is ignored and not part of the entry.
    note("frmGamma", "Preprocess");
    raiseVb(vberr::FileNotFound, QStringLiteral("frmGamma.unt was not found"));
}
void frmGamma::Form_Activate() {
    note("frmGamma", "Form_Activate");
    throw std::runtime_error("frmGamma could not be activated");
}
bool frmGamma::FormActivated() const { return m_activated; }
void frmGamma::setFormActivated(bool v) { m_activated = v; }
bool frmGamma::Formchanged() const { return m_changed; }
void frmGamma::setFormchanged(bool v) { m_changed = v; }

// clsAForm
clsAForm::~clsAForm() {
    // The windows have no parent, so the entry object deletes them. A window deleted elsewhere has
    // already turned its QPointer null, and deleting null does nothing.
    delete m_alpha;
    delete m_beta;
    delete m_gamma;
}
QObject* clsAForm::MyMod() const {
    note("clsAForm", "MyMod");
    return m_host;
}
void clsAForm::setMyMod(QObject* host) {
    note("clsAForm", "MyMod=");
    // Only watched, not owned: MyMod returns null once the host has been destroyed.
    m_host = host;
}
QString clsAForm::ModuleVersion() const {
    note("clsAForm", "ModuleVersion");
    // The switch is read at each call, so a test can turn it on after the entry object has been
    // made.
    if (qApp && qApp->property("TestFormsFailModuleVersion").toBool())
        raiseVb(vberr::InvalidProcedureCall, QStringLiteral("Test forms have no version"));
    return QStringLiteral("Test Forms 1.2.3");
}
QWidget* clsAForm::frmAlphaObject() {
    note("clsAForm", "frmAlphaObject");
    return formOnce<frmAlpha>(m_alpha, "frmAlpha");
}
QWidget* clsAForm::frmBetaObject() {
    note("clsAForm", "frmBetaObject");
    return formOnce<frmBeta>(m_beta, "frmBeta");
}
QWidget* clsAForm::frmGammaObject() {
    note("clsAForm", "frmGammaObject");
    return formOnce<frmGamma>(m_gamma, "frmGamma");
}

}  // namespace brindle::testforms

#include "moc_TestFormsLibrary.cpp"
