/*
 * Builds the fake forms, library and file services that the form-switch tests run against. The
 * forms and the library append to one process-wide log, so a test can check the order of calls
 * across them, while the file services keep their own list. SetUp ties the parts together by name:
 * an InForms record names a form and "HUD", and the DllObjects entry called "HUD" holds the object
 * whose page() makes the window. TearDown withdraws the process-wide hooks first, because they
 * point into the test object.
 */
#include "SwitchFixtures.h"

#include "platform/dispatch/CallByName.h"

namespace brindle::test {

QStringList& switchLog() {
    static QStringList log;
    return log;
}

FullForm::FullForm(const QString& name, FormSubs* hub) : m_hub(hub) {
    setObjectName(name);
    txtBuyer = new QLineEdit(this);
    txtBuyer->setObjectName(QStringLiteral("txtBuyer"));
}

void FullForm::Preprocess() {
    // Noted before the failure, so the log shows the call for frmBroken too.
    note("Preprocess");
    if (objectName() == QLatin1String("frmBroken")) raiseVb(vberr::FileNotFound, QStringLiteral("frmBroken.unt"));
    if (loadsFromCol && m_hub) m_hub->LoadControlsFromCol(this);
}

void FullForm::closeEvent(QCloseEvent* event) {
    // The hub's flag is read while the window closes. A form that outlives the hub has a null
    // m_hub and notes False.
    note(QStringLiteral("close(CameFromSelectForm=%1)").arg(m_hub && m_hub->CameFromSelectForm() ? "True" : "False"));
    QWidget::closeEvent(event);
}

FakeStatementLibrary::~FakeStatementLibrary() {
    // A window already deleted elsewhere has left a null pointer here, and deleting null does
    // nothing.
    for (const QPointer<QWidget>& w : m_forms) delete w.data();
}

QWidget* FakeStatementLibrary::page(const QString& name) {
    switchLog() << QStringLiteral("HUD.") + name + QStringLiteral("Object");
    // For a new name this inserts a null entry, and assigning to ref fills it in place. A window
    // deleted since then also reads as null, so it is made anew.
    QPointer<QWidget>& ref = m_forms[name];
    if (!ref) {
        if (name == QLatin1String("frmBare")) {
            ref = new BareForm(name);
            // Loading this form marks the transaction changed.
            if (m_hub) m_hub->setFileChanged(true);
        }
        else if (name == QLatin1String("frmNoPre"))
            ref = new NoPreprocessForm(name);
        else
            ref = new FullForm(name, m_hub);
    }
    return ref;
}

void FakeStatementLibrary::destroy(const QString& name) {
    switchLog() << QStringLiteral("HUD.Destroy") + name.mid(3);
    // Only the entry goes. The window is not deleted here, and the next page() call makes another.
    m_forms.remove(name);
}

void FakeFileServices::MySaveFromCol(FormSubs& hub, QWidget* MyForm, bool& Result) {
    calls << QStringLiteral("MySaveFromCol(%1, Formchanged=%2)")
                 .arg(name(MyForm), getRequired(MyForm, u"Formchanged").toBool() ? "True" : "False");
    if (saveFails) {
        Result = false;
        return;
    }
    hub.setFileChanged(false);
    Result = true;
}

void SwitchTest::SetUp() {
    UiTest::SetUp();
    switchLog().clear();
    useEdition(true);
    hub = std::make_unique<FormSubs>();
    files = std::make_unique<FakeFileServices>();
    setTransactionFileServices(files.get());
    formswitch::setMenuBuilder([this](FormSubs&, QWidget* w) { menus << FakeFileServices::name(w); });

    auto object = std::make_shared<FakeStatementLibrary>(hub.get());
    // A plain pointer, good only as long as the hub's record keeps the object alive.
    library = object.get();
    auto dll = std::make_shared<clsDllObject>();
    dll->DllName = QStringLiteral("HUD");
    dll->DllObject = object;
    hub->DllObjects()->Add(dll);
    for (const char* form : {"frmHud1", "frmHud1B", "frmHud1P2", "frmHud1P2B", "frmHud1P2C", "frmHud1P2D", "frmPlain",
                             "frmStart", "frmBare", "frmNoPre", "frmBroken"}) {
        auto record = std::make_shared<DataItem>();
        record->DataType = QString::fromLatin1(form);
        record->DataName = QStringLiteral("HUD");
        record->DataIndex = QString::fromLatin1(form);
        hub->InForms()->Add(record);
    }
    hub->setOpenFile(QStringLiteral("/deals/Smith.hud"));
    hub->setStartUpFormDefault(QStringLiteral("frmStart"));
}

void SwitchTest::TearDown() {
    formswitch::setMenuBuilder({});
    setTransactionFileServices(nullptr);
    hub.reset();
    // Runs after the hub is gone, so that deletions still pending happen before the next test.
    settle();
    useEdition(true);
}

void SwitchTest::useEdition(bool settlement) {
    SettlementEdition = settlement;
    Publics::EditionExtensions();
}

QStringList SwitchTest::logOf(const QString& prefix) {
    QStringList out;
    for (const QString& line : switchLog())
        if (line.startsWith(prefix)) out << line;
    return out;
}

QStringList SwitchTest::boxes() {
    QStringList out;
    for (const UiCall& c : scriptedUi().boxes()) out << c.title + "|" + c.prompt;
    return out;
}

bool SwitchTest::stored(const QString& formName, const QString& field) const {
    for (const Collection::Entry& e : *hub->DataCol()) {
        // An entry that is no DataItem gives null and is passed over.
        const auto item = e.item.as<DataItem>();
        if (item && item->DataType == formName && item->DataName == field) return true;
    }
    return false;
}

}  // namespace brindle::test

#include "moc_SwitchFixtures.cpp"
