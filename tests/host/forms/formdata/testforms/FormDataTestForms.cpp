/*
 * Builds small Qt forms for the form-data tests and hands them out through an entry object created
 * by class name. The entry object makes a form when it is first asked for, connects its change
 * signals and keeps a guarded pointer, so later requests get the same window until it is
 * destroyed. Connecting comes after building, so values set during construction do not mark a form
 * changed. Releases and notifications are added to a log kept on the application object, where
 * code outside the library can read it by property name.
 */
#include "FormDataTestForms.h"

#include "platform/controls/VbControls.h"
#include "controls/ztTextControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>

namespace brindle::formdatatest {
namespace {

// The property hands out a copy of the list, so the extended list must be written back. Forms may
// be destroyed after the application object has gone; their entries are then dropped.
void note(const QString& entry) {
    if (!qApp) return;
    QStringList log = qApp->property("FormDataTestFormsLog").toStringList();
    log << entry;
    qApp->setProperty("FormDataTestFormsLog", log);
}

// The parent owns the new control. Without an index no Index property is set, which keeps a lone
// control apart from member 0 of an array: "txtName||" against "txtLine|0|" in the stored records.
template <class W>
W* add(QWidget* parent, const char* name, int index = -1) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

// The program's own text-box controls, placed by registered name as every
// form places them.
QWidget* addZt(QWidget* parent, const char* registeredName, const char* name) {
    return zttext::createControl(QLatin1String(registeredName), parent, QLatin1String(name));
}

constexpr char kSharedTag[] = "Closing Forms";

// The order of creation matters: the store test expects the records in this order, so a control
// added or moved here changes its list.
QWidget* makeFields() {
    auto* f = new TestForm(QStringLiteral("frmFields"), QLatin1String(kSharedTag));
    add<QLineEdit>(f, "txtName");
    add<QPlainTextEdit>(f, "txtNotes");
    add<QLineEdit>(f, "mskDate")->setInputMask(QStringLiteral("99/99/9999"));
    add<QComboBox>(f, "cmbState")->setEditable(true);
    add<QCheckBox>(f, "chkFlag");
    auto* frame = add<QGroupBox>(f, "fraChoice");
    // The buttons are children of the frame, so Qt treats them as one exclusive group.
    for (int i = 0; i < 3; ++i) add<QRadioButton>(frame, "optChoice", i);
    addZt(f, zttext::ztTextName, "txtCOMBuyer");
    addZt(f, zttext::ztTextRightName, "txtAmount");
    add<ztCheckBox>(f, "zchkAgree");
    auto* lines = add<QFrame>(f, "fraLines");
    for (int i = 0; i < 3; ++i) add<QLineEdit>(lines, "txtLine", i);
    auto* tabs = add<QTabWidget>(f, "tabMain");
    // The page starts without a parent; addTab puts it inside the tab widget, which then owns it.
    // Its field therefore lies several levels below the form.
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("picPage1"));
    add<QLineEdit>(page, "txtOnTab");
    tabs->addTab(page, QStringLiteral("Page 1"));
    add<QLabel>(f, "lblCaption")->setText(QStringLiteral("Caption"));
    add<QPushButton>(f, "cmdOK");
    add<QListWidget>(f, "lstItems")->addItem(QStringLiteral("item"));
    add<QTextEdit>(f, "rtfNotes");
    return f;
}

QWidget* makePartner() {
    auto* f = new TestForm(QStringLiteral("frmPartner"), QLatin1String(kSharedTag));
    add<QLineEdit>(f, "txtName");
    add<QLineEdit>(f, "txtPartnerNote");
    return f;
}

QWidget* makeDupKeys() {
    auto* f = new TestForm(QStringLiteral("frmDupKeys"), QString());
    add<QCheckBox>(f, "chk1", 2);
    add<QCheckBox>(f, "chk12");
    return f;
}

// The statement forms differ in name alone. The combo box is editable, so it can hold text outside
// its three items.
QWidget* makeStatement(const char* name) {
    auto* f = new TestForm(QLatin1String(name), QString());
    auto* loan = add<QComboBox>(f, "cmbLoan");
    loan->setEditable(true);
    loan->addItems({QStringLiteral("FHA"), QStringLiteral("VA"), QStringLiteral("Conv")});
    addZt(f, zttext::ztTextName, "txtL101");
    add<QCheckBox>(f, "chkPOC");
    return f;
}

}  // namespace

// Class names match in any letter case, and an unknown one gives null. The new object has no
// parent, so the caller has to release it.
QObject* FormDataTestForms::createEntry(const QString& className) {
    if (className.compare(QLatin1String("clsAForm"), Qt::CaseInsensitive) == 0) return new clsAForm();
    return nullptr;
}

// ---- ztCheckBox -------------------------------------------------------------

ztCheckBox::ztCheckBox(QWidget* parent) : QWidget(parent), m_box(new QCheckBox(this)) {
    m_box->setObjectName(QStringLiteral("qt_ztcheckbox_box"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    // Changes of the inner box are passed on as Change, which is what the form's handler listens
    // to.
    connect(m_box, &QCheckBox::stateChanged, this, &ztCheckBox::Change);
}

int ztCheckBox::Value() const { return m_box->isChecked() ? 1 : 0; }
// Any value other than 0 checks the box, so setting 2 reads back as 1.
void ztCheckBox::setValue(int v) { m_box->setChecked(v != 0); }

// ---- TestForm ----------------------------------------------------------------

TestForm::TestForm(const QString& name, const QString& tag) : m_tag(tag), m_events(new FieldEvents(this)) {
    setObjectName(name);
}

// Runs for both ways of deletion, at once by the entry object or later through the event loop. The
// object name is still valid here because the QObject base is destroyed last.
TestForm::~TestForm() { note(objectName() + QStringLiteral(".Unloaded")); }

void TestForm::FileChanged() { note(objectName() + QStringLiteral(".FileChanged")); }

// The signals also fire when a program sets a value, so loading code must raise NoChangeEvent to
// keep the form unchanged. The flag is only ever raised here; clearing it is left to whoever
// stores the form.
void TestForm::fieldChanged() {
    if (m_events->NoChangeEvent() || !m_activated) return;
    m_changed = true;
}

void TestForm::wireChangeHandlers() {
    // Controls of the ztText family are recognized by type name and connected by signal text,
    // which is why fieldChanged has to be a slot.
    for (QWidget* c : vbctl::formControls(this)) {
        if (auto* le = qobject_cast<QLineEdit*>(c)) connect(le, &QLineEdit::textChanged, this, &TestForm::fieldChanged);
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(c)) connect(pe, &QPlainTextEdit::textChanged, this, &TestForm::fieldChanged);
        else if (auto* cb = qobject_cast<QCheckBox*>(c)) connect(cb, &QCheckBox::stateChanged, this, &TestForm::fieldChanged);
        else if (auto* rb = qobject_cast<QRadioButton*>(c)) connect(rb, &QRadioButton::toggled, this, &TestForm::fieldChanged);
        else if (auto* co = qobject_cast<QComboBox*>(c)) connect(co, &QComboBox::currentTextChanged, this, &TestForm::fieldChanged);
        else if (auto* zc = qobject_cast<ztCheckBox*>(c)) connect(zc, &ztCheckBox::Change, this, &TestForm::fieldChanged);
        else if (vbctl::controlTypeName(c).startsWith(QLatin1String("ztText")))
            connect(c, SIGNAL(Change()), this, SLOT(fieldChanged()));
    }
}

frmPicPF::frmPicPF() : TestForm(QStringLiteral("frmPicPF"), QString()), m_xos(new StrikeOutMarks(this)) {
    add<QLineEdit>(this, "txtNote");
    auto* sizePF = add<QComboBox>(this, "cmbSizePF");
    // Not editable, so only these two texts can be chosen, and Qt selects "Letter" as soon as the
    // items are added.
    sizePF->addItems({QStringLiteral("Letter"), QStringLiteral("Legal")});
    add<QComboBox>(this, "cmbSize")->setEditable(true);
    add<QLineEdit>(this, "txtXOs")->setVisible(false);
}

// ---- clsAForm ------------------------------------------------------------------

clsAForm::~clsAForm() {
    // Logged before the deletions, so this entry precedes the ".Unloaded" entries they cause.
    note(QStringLiteral("clsAForm.Released"));
    // A guarded pointer is null once its form has gone, and deleting null does nothing, so a form
    // destroyed earlier is not deleted twice.
    for (QPointer<QWidget>& f : m_forms) delete f.data();
}

QWidget* clsAForm::form(Form which) {
    QPointer<QWidget>& ref = m_forms[size_t(which)];
    if (ref) return ref;
    QWidget* f = nullptr;
    switch (which) {
    case Form::Fields: f = makeFields(); break;
    case Form::Partner: f = makePartner(); break;
    case Form::PicPF: f = new frmPicPF(); break;
    case Form::DupKeys: f = makeDupKeys(); break;
    case Form::Hud1: f = makeStatement("frmHud1"); break;
    case Form::Hud1B: f = makeStatement("frmHud1B"); break;
    case Form::Hud1P2: f = makeStatement("frmHud1P2"); break;
    case Form::Hud1P2B: f = makeStatement("frmHud1P2B"); break;
    case Form::Hud1P2C: f = makeStatement("frmHud1P2C"); break;
    case Form::Hud1P2D: f = makeStatement("frmHud1P2D"); break;
    case Form::Count: break;
    }
    // Done once per window, when all its controls exist; a control added afterwards would not be
    // connected.
    if (auto* t = qobject_cast<TestForm*>(f)) t->wireChangeHandlers();
    ref = f;
    return f;
}

void clsAForm::destroy(Form which, const char* member) {
    note(QStringLiteral("clsAForm.") + QLatin1String(member));
    QPointer<QWidget>& ref = m_forms[size_t(which)];
    QWidget* f = ref;
    // The slot is emptied first, so the next request builds a new window while the old one waits
    // for the event loop. Deferred deletion lets a form's own handler ask for its release and
    // still return. The call is logged even if no form exists.
    ref = nullptr;
    if (f) f->deleteLater();
}

}  // namespace brindle::formdatatest

#include "moc_FormDataTestForms.cpp"
