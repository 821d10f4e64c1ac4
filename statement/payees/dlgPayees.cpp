/*
 * Builds the payee window and keeps it in step with a PayeesWindowModel, which holds the lists,
 * texts and enabled states and carries out the commands. Button, list and typing events go through
 * command(), which runs a model action, reports a failure and then calls sync() to write the
 * model's state into the controls. Those writes can raise change events, so sync() sets m_filling
 * and NoChangeEvent to keep them from returning as user input. The constructor makes and connects
 * the controls before it loads the model; showing the window then activates it, and list clicks
 * count from that point on.
 */
#include "statement/payees/dlgPayees.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/commands/CommandWindows.h"
#include "host/hub/HostContract.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/LibraryHooks.h"
#include "statement/fields/Module1.h"
#include "statement/fields/clsControls.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringBuilder>

namespace brindle::ledra {

namespace {

constexpr double kPayeesWidth = 12240;
// The status strip starts at 7275 and is 495 high, which ends at this height: change the three
// together.
constexpr double kPayeesHeight = 7770;
// Rectangles inside the group count from its own corner: a box at 2190 in the group stands at 1590
// + 2190 = 3780 in the window.
const QRectF kPayeesGroup(1590, 4155, 8655, 2730);
using Which = PayeesWindowModel::Which;

QFont payeesHeadingFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    f.setUnderline(true);
    return f;
}

QFont payeesListFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    return f;
}

QWidget* payeesBox(ElasticOne* in, const char* name, int index, const QRectF& twips) {
    QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextName), in, QString::fromLatin1(name));
    // An index of -1 leaves the property unset, as for the single name box.
    if (index >= 0) box->setProperty("Index", index);
    // The address boxes keep this limit; the name box gets the model's NameCapacity from sync()
    // instead.
    letRequired(box, u"MaxLength", QStringLiteral("3.5i"));
    // A payee's name and address lines.
    vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
    letRequired(box, u"ToolTips", QStringLiteral(" "));
    // The status line shows the box's tip; a blank tip keeps it blank
    // rather than showing the box's made-up field name.
    box->setToolTip(QStringLiteral(" "));
    box->setFont(payeesListFont());
    in->setDesignRect(box, twips);
    return box;
}

QPushButton* payeesButton(ElasticOne* in, const char* name, const char* caption, const QRectF& twips, int index = -1) {
    // The parent owns the button and deletes it, so the dialog's pointers need no cleanup.
    auto* b = new QPushButton(QString::fromUtf8(caption), in);
    b->setObjectName(QString::fromLatin1(name));
    if (index >= 0) b->setProperty("Index", index);
    in->setDesignRect(b, twips);
    return b;
}

QLabel* payeesLabel(ElasticOne* in, const char* name, const char* caption, const QRectF& twips, int index = -1) {
    auto* l = new QLabel(QString::fromUtf8(caption), in);
    l->setObjectName(QString::fromLatin1(name));
    if (index >= 0) l->setProperty("Index", index);
    in->setDesignRect(l, twips);
    return l;
}

// A failure of the window's commands, with the step it reached.
void payeesReportFailure(int step) {
    // Called inside the catch block of command(), while the failure is still the current one.
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(QStringLiteral("Error Displaying Payee, line ") % QString::number(step) % QStringLiteral(" ") % kCrLf %
                      f.description % QStringLiteral(" Error Number:  ") % QString::number(f.number),
                  vbCritical, QStringLiteral("Error"));
}

// The payee lists open this window for a field through this.
const bool g_payeesWindowInstalled = (libraryhooks::setPayeesWindow([](QObject* control) {
                                          // The registration runs at program start, through the
                                          // comma expression that sets g_payeesWindowInstalled.
                                          // The dialog is a local, so showModal must not return
                                          // before the window is closed.
                                          dlgPayees dialog(control);
                                          commandwindows::showModal(&dialog);
                                      }),
                                      true);

}  // namespace

// The order is fixed: controls, connections, then the load, because command() ends in sync(),
// which touches the controls. Both payee lists are dereferenced for the model at once, so they
// must exist before the window is built.
dlgPayees::dlgPayees(QObject* hudControl, QWidget* parent)
    : StatementDialog(QStringLiteral("dlgPayees"), QStringLiteral("Payees"), QSizeF(kPayeesWidth, kPayeesHeight),
                      parent),
      m_hudControl(hudControl),
      m_model(*HudTotals().FilePayees(), *HudTotals().MasterPayees()) {
    Label1 = payeesLabel(ElasticOne1, "Label1", "", QRectF(90, 30, 8625, 555));
    Label1->setFont(payeesHeadingFont());
    lblCurrentPayee = payeesLabel(ElasticOne1, "lblCurrentPayee", "", QRectF(90, 750, 8625, 555));
    lblCurrentPayee->setFont(payeesHeadingFont());
    OKButton = payeesButton(ElasticOne1, "OKButton", "Select Payee for Current Line", QRectF(8790, 90, 3285, 405));
    OKButton->setDefault(true);
    cmdDeselectPayee = payeesButton(ElasticOne1, "cmdDeselectPayee", "Deselect Payee for Current Line",
                                    QRectF(8790, 570, 3285, 405));
    CancelButton = payeesButton(ElasticOne1, "CancelButton", "Close", QRectF(8790, 1050, 3285, 390));
    QLabel* doubleClick = payeesLabel(ElasticOne1, "Label2", "Double-click a payee to select it for the current HUD Line",
                                      QRectF(3360, 1515, 6495, 375), 1);
    QFont underlined = doubleClick->font();
    underlined.setBold(true);
    underlined.setUnderline(true);
    doubleClick->setFont(underlined);
    payeesLabel(ElasticOne1, "Label2", "Payee List for Current File", QRectF(90, 1875, 4470, 375), 0);
    lstFilePayees = new QListWidget(ElasticOne1);
    lstFilePayees->setObjectName(QStringLiteral("lstFilePayees"));
    ElasticOne1->setDesignRect(lstFilePayees, QRectF(90, 2280, 4470, 1635));
    // This button and "Save As New Payee" share the name cmdAdd and are told apart by Index, 1
    // here and 0 there; cmdAdd_GotFocus relies on that.
    cmdCopyToMaster = payeesButton(ElasticOne1, "cmdAdd", ">> Copy to Master List >>", QRectF(4740, 2400, 2595, 420), 1);
    cmdRemove = payeesButton(ElasticOne1, "cmdRemove", "Delete Selected Payee", QRectF(4740, 3150, 2595, 420));
    // The two lists side by side, their headings and tops in line.
    payeesLabel(ElasticOne1, "Label3", "Master Payee List for All Files", QRectF(7500, 1875, 4470, 375));
    lstMasterPayees = new QListWidget(ElasticOne1);
    lstMasterPayees->setObjectName(QStringLiteral("lstMasterPayees"));
    ElasticOne1->setDesignRect(lstMasterPayees, QRectF(7500, 2280, 4470, 1635));
    for (QListWidget* list : {lstFilePayees, lstMasterPayees}) list->setFont(payeesListFont());

    ElasticOne2 = new ElasticOne(ElasticOne1);
    ElasticOne2->setObjectName(QStringLiteral("ElasticOne2"));
    // The design size equals the size of the group's rectangle, so its children are measured in
    // the same unit as the window's own controls.
    ElasticOne2->setDesignSize(kPayeesGroup.size());
    ElasticOne1->setDesignRect(ElasticOne2, kPayeesGroup);
    payeesLabel(ElasticOne2, "Label5", "Payee Name", QRectF(90, 510, 2010, 390));
    ztPayeeName = payeesBox(ElasticOne2, "ztPayeeName", -1, QRectF(2190, 510, 3465, 390));
    static const char* const kAddressCaptions[] = {"Address1", "Address2", "City, ST Zipcode", "Payee Memo"};
    // The rows are 420 apart and match the tops of boxes 0, 1, 2 and 5. The label indexes run from
    // 0 to 3, so label 3, "Payee Memo", belongs to box 5.
    const double tops[] = {930, 1350, 1770, 2190};
    for (int i = 0; i < 4; ++i)
        payeesLabel(ElasticOne2, "Label4", kAddressCaptions[i], QRectF(90, tops[i], 2010, 390), i);
    ztPayeeAddress[0] = payeesBox(ElasticOne2, "ztPayeeAddress", 0, QRectF(2190, 930, 3465, 390));
    ztPayeeAddress[1] = payeesBox(ElasticOne2, "ztPayeeAddress", 1, QRectF(2190, 1350, 3465, 390));
    ztPayeeAddress[2] = payeesBox(ElasticOne2, "ztPayeeAddress", 2, QRectF(2190, 1770, 3465, 390));
    // State and zip of the payee shown, kept so that Save writes them back.
    ztPayeeAddress[3] = payeesBox(ElasticOne2, "ztPayeeAddress", 3, QRectF(3810, 1770, 615, 390));
    // The two hidden boxes lie over the right part of box 2 and end where it ends (4470 + 1185 =
    // 2190 + 3465 = 5655), so showing them would cover its text.
    ztPayeeAddress[4] = payeesBox(ElasticOne2, "ztPayeeAddress", 4, QRectF(4470, 1770, 1185, 390));
    ztPayeeAddress[3]->hide();
    ztPayeeAddress[4]->hide();
    ztPayeeAddress[5] = payeesBox(ElasticOne2, "ztPayeeAddress", 5, QRectF(2190, 2190, 3465, 390));
    cmdAddNew = payeesButton(ElasticOne2, "cmdAddNew", "Add New Payee", QRectF(6090, 90, 2370, 450));
    cmdSaveAsNew = payeesButton(ElasticOne2, "cmdAdd", "Save As New Payee", QRectF(6090, 600, 2370, 390), 0);
    cmdEdit = payeesButton(ElasticOne2, "cmdEdit", "Edit Selected Payee", QRectF(6090, 1050, 2370, 510));
    cmdSaveChanges = payeesButton(ElasticOne2, "cmdSaveChanges", "Save", QRectF(6090, 1620, 2370, 435));
    cmdCancelEdit = payeesButton(ElasticOne2, "cmdCancelEdit", "Cancel", QRectF(6090, 2115, 2370, 450));

    ztPayeeAddressMulti =
        zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), ElasticOne1, QStringLiteral("ztPayeeAddressMulti"));
    vbctl::declareBoxKind(ztPayeeAddressMulti, vbctl::BoxKind::Text);
    ElasticOne1->setDesignRect(ztPayeeAddressMulti, QRectF(120, 4410, 1395, 2325));
    // Filled by sync() from AddressMulti. No change handler is connected here, so its text does
    // not flow back to the model.
    ztPayeeAddressMulti->hide();
    elStatus = new ElasticOne(ElasticOne1);
    elStatus->setObjectName(QStringLiteral("elStatus"));
    elStatus->setAlign(2);
    ElasticOne1->setDesignRect(elStatus, QRectF(0, 7275, kPayeesWidth, 495));
    beginLoad();

    forwardBoxEvents(ztPayeeName);
    for (QWidget* box : ztPayeeAddress) forwardBoxEvents(box);
    auto* name = qobject_cast<ZtTextControlBase*>(ztPayeeName);
    // The -1 tells boxChanged that this is the name box; the address boxes pass their index.
    connect(name, &ZtTextControlBase::Change, this, [this] { boxChanged(ztPayeeName, -1); });
    for (int i = 0; i < int(ztPayeeAddress.size()); ++i) {
        auto* box = qobject_cast<ZtTextControlBase*>(ztPayeeAddress[size_t(i)]);
        connect(box, &ZtTextControlBase::Change, this, [this, i] { boxChanged(ztPayeeAddress[size_t(i)], i); });
    }
    // Needed beside currentRowChanged, which stays silent when the clicked row is already current.
    // A click on another row can arrive through both, so choosing the same row twice must do no
    // harm.
    connect(lstFilePayees, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstPayees_Click(Which::File, lstFilePayees->row(item)); });
    connect(lstMasterPayees, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstPayees_Click(Which::Master, lstMasterPayees->row(item)); });
    // A payee highlighted by the arrow keys is chosen as a click chooses it:
    // OK and Enter act on the payee the user sees highlighted.
    connect(lstFilePayees, &QListWidget::currentRowChanged, this, [this](int row) {
        // sync() moves the current row too, or sets it to -1 for no selection; neither is a choice
        // by the user.
        if (!m_filling && row >= 0) lstPayees_Click(Which::File, row);
    });
    connect(lstMasterPayees, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0) lstPayees_Click(Which::Master, row);
    });
    connect(lstFilePayees, &QListWidget::itemDoubleClicked, this, [this] { lstPayees_DblClick(Which::File); });
    connect(lstMasterPayees, &QListWidget::itemDoubleClicked, this, [this] { lstPayees_DblClick(Which::Master); });
    // These handlers touch no controls themselves: the model changes its state and the sync() at
    // the end of command() shows it.
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { command([this] { m_model.AddNewPayee(); }); });
    connect(cmdSaveAsNew, &QPushButton::clicked, this, [this] { command([this] { m_model.SaveAsNewPayee(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { command([this] { m_model.EditSelectedPayee(); }); });
    connect(cmdSaveChanges, &QPushButton::clicked, this, [this] { command([this] { m_model.SaveEdit(); }); });
    connect(cmdCancelEdit, &QPushButton::clicked, this, [this] { command([this] { m_model.CancelEdit(); }); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { command([this] { m_model.DeleteSelectedPayee(); }); });
    connect(cmdCopyToMaster, &QPushButton::clicked, this, [this] { command([this] { m_model.CopyToMasterList(); }); });
    connect(cmdDeselectPayee, &QPushButton::clicked, this, [this] { command([this] { m_model.DeselectPayee(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Stays false when the selection raises, so after the message the window remains open.
        // Capturing it by reference works because command() runs the action before it returns.
        bool done = false;
        command([this, &done] { done = m_model.SelectPayeeForCurrentLine(); });
        if (done) accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Loading goes through command() as well, so a failure shows the message instead of leaving
    // the constructor, and the controls are filled for the first time.
    command([this] {
        PayeesWindowModel::Opening opening;
        // Without a field the opening data stay at their defaults and the model is loaded with
        // those.
        if (QObject* box = m_hudControl.data()) {
            opening.ztName = getOptional(box, u"ztName").value.toString();
            opening.payeeInfo = getOptional(box, u"PayeeInfo").value.toString();
            const QString ztName = opening.ztName;
            // Handed over as a function, so the line number is worked out when the model asks for
            // it. It holds the bare `box` pointer and must be called while that control exists.
            opening.lineNumber = [ztName, box] {
                return LineNumberOfControl(ztName, box->objectName(), vbctl::indexText(box));
            };
            opening.lineDescription = [ztName] { return LineDescriptionOfControl(ztName); };
        }
        m_model.Load(opening);
    });
}

template <class F>
void dlgPayees::command(F&& f) {
    // Nothing thrown by an action may escape, since these calls come from Qt event handlers, which
    // must not throw. sync() follows a failure too, so the controls show what the model holds even
    // if the action stopped halfway.
    try {
        f();
    } catch (...) {
        payeesReportFailure(m_model.Step());
    }
    sync();
}

// Activation is repeated whenever the window is shown, after the base class has handled the event.
void dlgPayees::showEvent(QShowEvent* event) {
    StatementDialog::showEvent(event);
    Form_Activate();
}

void dlgPayees::Form_Activate() {
    command([this] { m_model.Activate(Module1().Hud1AMode); });
    // Set after the command, so that a list click raised during activation is still ignored by
    // lstPayees_Click.
    setFormActivated(true);
}

void dlgPayees::lstPayees_Click(Which list, int row) {
    if (!FormActivated()) return;
    command([this, list, row] { m_model.ClickEntry(list, row); });
}

void dlgPayees::lstPayees_DblClick(Which list) {
    // The clicks before the double-click have already put the row into the model, so its selection
    // is used rather than the clicked item. With no selection or no current line nothing happens,
    // and no message is shown.
    const int selection = list == Which::File ? m_model.FileSelection : m_model.MasterSelection;
    if (selection < 0 || !m_model.HasCurrentLine()) return;
    bool done = false;
    command([this, &done] { done = m_model.SelectPayeeForCurrentLine(); });
    if (done) accept();
}

// The shared field handling learns of the focus first; then the model works out which buttons
// apply.
void dlgPayees::focusIn(QWidget* box) {
    fieldEvents()->GotFocus(box);
    command([this] { m_model.RefreshButtons(); });
}

void dlgPayees::ztPayeeName_GotFocus() { focusIn(ztPayeeName); }
void dlgPayees::ztPayeeName_LostFocus() { fieldEvents()->LostFocus(ztPayeeName); }
// at() raises on an index outside the array instead of reading past its end.
void dlgPayees::ztPayeeAddress_GotFocus(int Index) { focusIn(ztPayeeAddress.at(size_t(Index))); }
void dlgPayees::ztPayeeAddress_LostFocus(int Index) { fieldEvents()->LostFocus(ztPayeeAddress.at(size_t(Index))); }

void dlgPayees::ztPayeeName_Validate(bool& Cancel) {
    // " Smith " becomes "Smith" before it is validated. m_filling is not set here, so a change
    // event from this passes that guard and can bring the trimmed text to the model.
    vbctl::setText(ztPayeeName, vbctl::valueText(ztPayeeName).trimmed());
    fieldEvents()->Validate(ztPayeeName, Cancel);
}

void dlgPayees::ztPayeeAddress_Validate(int Index, bool& Cancel) {
    QWidget* box = ztPayeeAddress.at(size_t(Index));
    vbctl::setText(box, vbctl::valueText(box).trimmed());
    fieldEvents()->Validate(box, Cancel);
}

void dlgPayees::lstFilePayees_GotFocus() { command([this] { m_model.FocusList(Which::File); }); }
void dlgPayees::lstMasterPayees_GotFocus() { command([this] { m_model.FocusList(Which::Master); }); }
void dlgPayees::cmdAdd_GotFocus(int Index) {
    // Index 0 is "Save As New Payee"; focus on "Copy to Master" leaves the buttons as they are.
    if (Index == 0) command([this] { m_model.RefreshButtons(); });
}
void dlgPayees::CancelButton_GotFocus() { command([this] { m_model.RefreshButtons(); }); }

void dlgPayees::boxChanged(QWidget* box, int index) {
    // m_filling marks the window's own writes, and NoChangeEvent those made while field events are
    // held back. Without this test sync() would report its own texts as typing and start further
    // commands.
    if (m_filling || fieldEvents()->NoChangeEvent()) return;
    const QString text = vbctl::valueText(box);
    command([this, index, &text] {
        if (index < 0)
            m_model.NameChanged(text);
        else
            m_model.AddressChanged(index, text);
    });
}

void dlgPayees::syncList(QListWidget* box, const QList<PayeesWindowModel::Entry>& entries, int selection) {
    // The list is rebuilt only when an entry differs, which spares its scroll position on each
    // keystroke. Item data is compared as well, because two entries may show the same text but
    // stand for different ones. The count comes first, so item(i) exists for each index tested.
    bool same = box->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = box->item(i)->text() == entries.at(i).text &&
               box->item(i)->data(Qt::UserRole).toInt() == entries.at(i).itemData;
    if (!same) {
        // This deletes the items, so handlers pass on row numbers and not item pointers.
        box->clear();
        for (const PayeesWindowModel::Entry& e : entries) {
            // Giving the list as parent appends the item to it.
            auto* item = new QListWidgetItem(e.text, box);
            item->setData(Qt::UserRole, e.itemData);
        }
    }
    if (selection >= 0) {
        box->setCurrentRow(selection);
    } else {
        // Qt keeps the selection and the current row apart, so both are reset.
        box->clearSelection();
        box->setCurrentRow(-1);
    }
    box->setEnabled(m_model.ListsEnabled);
}

void dlgPayees::sync() {
    FlagGuard filling(m_filling);
    clsControls* events = fieldEvents();
    // The earlier setting is put back at the end, so a caller that was already holding events back
    // still does so afterwards.
    const bool quiet = events->NoChangeEvent();
    events->setNoChangeEvent(true);
    const PayeesWindowModel& m = m_model;
    setWindowTitle(m.Caption);
    Label1->setText(m.Label1);
    lblCurrentPayee->setText(m.CurrentPayee);
    lblCurrentPayee->setVisible(m.CurrentPayeeVisible);
    cmdDeselectPayee->setText(m.DeselectCaption);
    syncList(lstFilePayees, m.FileEntries, m.FileSelection);
    syncList(lstMasterPayees, m.MasterEntries, m.MasterSelection);
    auto setBox = [&m](QWidget* box, const QString& text) {
        // An equal text is not written again, which leaves the cursor in place while the user
        // types.
        if (vbctl::valueText(box) != text) vbctl::setText(box, text);
        letRequired(box, u"Locked", m.BoxesLocked);
        // The colour follows the lock: menu grey from the system for a locked box, the host's
        // white for one that takes typing.
        letRequired(box, u"BackColor", m.BoxesLocked ? OleColor::system(syscolor::Menu).toLong() : host().MyWhite());
    };
    setBox(ztPayeeName, m.PayeeNameText);
    for (size_t i = 0; i < ztPayeeAddress.size(); ++i) setBox(ztPayeeAddress[i], m.AddressTexts[i]);
    setBox(ztPayeeAddressMulti, m.AddressMulti);
    letRequired(ztPayeeName, u"MaxLength", m.NameCapacity);
    OKButton->setEnabled(m.SelectEnabled);
    cmdDeselectPayee->setEnabled(m.DeselectEnabled);
    CancelButton->setEnabled(m.CloseEnabled);
    cmdAddNew->setEnabled(m.AddNewEnabled);
    cmdSaveAsNew->setEnabled(m.SaveAsNewEnabled);
    cmdEdit->setEnabled(m.EditEnabled);
    cmdSaveChanges->setEnabled(m.SaveEnabled);
    cmdCancelEdit->setEnabled(m.CancelEnabled);
    cmdRemove->setEnabled(m.DeleteEnabled);
    cmdCopyToMaster->setEnabled(m.CopyEnabled);
    // Restored before the keyboard moves, so the focus handlers run under the caller's setting.
    events->setNoChangeEvent(quiet);
    if (m_model.FocusNameBox) {
        // Reset before setFocus, because the focus event leads through focusIn() and command()
        // back into sync(), which would otherwise ask for the focus again. While the window is
        // hidden the request is dropped, not kept for later.
        m_model.FocusNameBox = false;
        if (isVisible()) keyboardAfterCommand()->setFocus();
    }
}

// The name box while it takes typing. A command that ended the edit (Save
// As New Payee, a deletion, a copy) leaves it locked and greyed, where keys
// went nowhere: the keyboard goes to the file's list instead, on the payee
// just saved, from where Enter puts it on the line; with that list empty,
// to Add New Payee.
QWidget* dlgPayees::keyboardAfterCommand() const {
    if (!m_model.BoxesLocked) return ztPayeeName;
    // sync() calls this last, so the enabled state and the count already match the model. A
    // disabled list could not take the keyboard.
    if (lstFilePayees->isEnabled() && lstFilePayees->count() > 0) return lstFilePayees;
    return cmdAddNew;
}

}  // namespace brindle::ledra

#include "moc_dlgPayees.cpp"
