#include "statement/entry/clsAForm.h"

#include "statement/entry/LibraryWindows.h"
#include "statement/fields/Module1.h"

namespace brindle::ledra {
namespace {

constexpr char kLibraryTitle[] = "Hud Forms";

void dropIgnoringErrors(StatementFormId which) {
    try {
        dropStatementForm(which);
    } catch (...) {
    }
}

}  // namespace

clsAForm::clsAForm(QObject* parent) : QObject(parent) {}

QString clsAForm::ModuleVersion() const {
    Module1().messageTitle = QString::fromLatin1(kLibraryTitle);
    return QStringLiteral("%1 %2.%3.%4")
        .arg(Module1().messageTitle)
        .arg(BRINDLE_VERSION_MAJOR)
        .arg(BRINDLE_VERSION_MINOR)
        .arg(BRINDLE_VERSION_PATCH);
}

QWidget* clsAForm::frmHud1Object() const { return statementForm(StatementFormId::Hud1); }
QWidget* clsAForm::frmHud1BObject() const { return statementForm(StatementFormId::Hud1B); }
QWidget* clsAForm::frmHud1P2Object() const { return statementForm(StatementFormId::Hud1P2); }
QWidget* clsAForm::frmHud1P2BObject() const { return statementForm(StatementFormId::Hud1P2B); }
QWidget* clsAForm::frmHud1P2CObject() const { return statementForm(StatementFormId::Hud1P2C); }
QWidget* clsAForm::frmHud1P2DObject() const { return statementForm(StatementFormId::Hud1P2D); }

QObject* clsAForm::MyMod() const { return Module1().Host; }
void clsAForm::setMyMod(QObject* host) {
    Module1().Host = host;
    // From now on the host's commands can open the library's windows by name.
    RegisterLibraryWindows();
}

void clsAForm::DestroyHud1() { dropIgnoringErrors(StatementFormId::Hud1); }
void clsAForm::DestroyHud1B() { dropIgnoringErrors(StatementFormId::Hud1B); }
void clsAForm::DestroyHud1P2() { dropIgnoringErrors(StatementFormId::Hud1P2); }
void clsAForm::DestroyHud1P2C() { dropIgnoringErrors(StatementFormId::Hud1P2C); }
void clsAForm::DestroyHud1P2D() { dropIgnoringErrors(StatementFormId::Hud1P2D); }
void clsAForm::DestroyHud1P2B() { dropIgnoringErrors(StatementFormId::Hud1P2B); }

bool clsAForm::IsLoaded(const QString& MyFormName) const {
    for (const QPointer<QWidget>& form : Module1().forms) {
        if (form && form->objectName() == MyFormName) return true;
    }
    return false;
}

}  // namespace brindle::ledra

#include "moc_clsAForm.cpp"
