/*
 * Shows the program's forms in an outline grid with check boxes and lets the user print the
 * checked ones, keep them as named groups, or record them as the forms used by a transaction.
 * Opening runs one load that builds the grid from the hub's menu items, restores a file store and
 * a system store of groups, and fills the group list. Choosing a list entry checks its members in
 * the grid, and every such change ends in one routine that sets headings and buttons. Saving goes
 * the other way, from checked rows into a new store that replaces the old one once it is written.
 * The transaction-history mode must be settled before the first load, because the list, the
 * captions and two buttons depend on it.
 */
#include "host/groups/frmSelectPrintPF.h"

#include "host/commands/CommandWindows.h"
#include "host/commands/TransactionFiles.h"
#include "host/data/Inventory.h"
#include "host/forms/FormSwitch.h"
#include "host/groups/FormGroups.h"
#include "host/groups/GroupsWindows.h"
#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "host/menus/clsMenuItem.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/UiServices.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

namespace brindle {
namespace {

// These two texts are both list captions and group names in the file's store, and the store lookup
// uses them as they stand. Changing one would orphan the members already saved under it.
const QString kSelectPrintLastJob = QStringLiteral("Last Print/Preview Job");
const QString kSelectPrintAllForms = QStringLiteral("All Forms Used in Current File");
// Looked for inside a category without regard to case, so "PDF Forms" matches. Rows of such a
// category get no check box, start unfolded and are passed over when a group is loaded.
const QString kSelectPrintPdfForms = QStringLiteral("pdf forms");
const QColor kSelectPrintGreen(0x00, 0xC0, 0x00);   // &H00C000
const QColor kSelectPrintBlue(0x00, 0x00, 0xFF);    // &HFF0000

// A group name holds neither marker of the store text (it would break the
// text apart) nor a character the code page lacks (it would be stored as
// "?"): such a character is refused, typed or pasted.
class SelectPrintGroupNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // Both markers are characters of code page 1252, so the foreign-character test below would
        // let them through and they need a test of their own.
        if (input.contains(QChar(0x00A5)) || input.contains(QChar(0x0152))) return Invalid;
        // Invalid rather than Intermediate makes the line edit refuse the change at once instead
        // of waiting for more input.
        return cp1252::firstForeign(input).isEmpty() ? Acceptable : Invalid;
    }
};

// Auto-default is turned off because a push button in a QDialog otherwise answers the Enter key,
// and Enter here is used in the grid and may be pressed in the group name box.
QPushButton* selectPrintButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

namespace groups {

// Shortens first and fixes the letter case afterwards, so the replacements may be found in any
// case: "RESIDENTIAL SALE AGREEMENT" becomes "Res. SALE Agr." and then "Res. Sale Agr.".
QString printSelectionTitle(const QString& FormTitle) {
    static const char* const shortened[][2] = {{"Residential", "Res."}, {"Agreement", "Agr."},
                                               {"Revision", "Rev."},     {"Statement", "Stmt."},
                                               {"Exclusive", "Exclus."}, {"Account", "Acct."}};
    QString title = FormTitle;
    for (const auto& s : shortened)
        title.replace(QLatin1String(s[0]), QLatin1String(s[1]), Qt::CaseInsensitive);
    // The first character after white space is raised and the rest of the word lowered. A word
    // that opens with a bracket spends its raise on the bracket, so "(AS IS)" becomes "(as Is)".
    bool wordStart = true;
    for (QChar& c : title) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    // A slash does not start a new word in the loop above, so "FAR/BAR" leaves it as "Far/bar" and
    // is put right here.
    title.replace(QStringLiteral("Far/bar"), QStringLiteral("Far/Bar"), Qt::CaseSensitive);
    return title;
}

void install(FormSubs& hub) {
    // The two makers are stored beyond this call and may run after the hub is gone, so they hold a
    // guarded pointer and return null then, instead of using a dead reference.
    QPointer<FormSubs> owner(&hub);
    commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), [owner]() -> std::unique_ptr<QObject> {
        if (!owner) return nullptr;
        return std::make_unique<frmSelectPrintPF>(*owner);
    });
    setTransactionHistoryDialogFactory([owner]() -> QWidget* {
        if (!owner) return nullptr;
        return new frmSelectPrintPF(*owner);
    });
}

// Every hub made gets the groups' windows, but one made beside a working
// hub (the hub decides).
const bool g_groupsInstallerSet = (hubhooks::setHubInstaller(hubhooks::HubInstaller::Groups, &install), true);

}  // namespace groups

// Builds the controls and wires the signals, nothing more. Rows, groups and the captions that
// depend on the mode come later from ensureLoaded and MyFunction, so a dialog just made has an
// empty grid and an empty group list.
frmSelectPrintPF::frmSelectPrintPF(FormSubs& hub, QWidget* parent)
    : QDialog(parent), m_hub(hub), m_batch(hub) {
    setObjectName(QStringLiteral("frmSelectPrintPF"));
    setWindowTitle(QStringLiteral("Select forms to Print/Preview/Convert to PDF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls below are placed by absolute geometry with no layout, so the window has to keep
    // this size.
    setFixedSize(860, 560);

    m_optShowAll = new QRadioButton(QStringLiteral("Show All Forms"), this);
    m_optShowAll->setObjectName(QStringLiteral("optShow"));
    m_optShowAll->setProperty("Index", 0);
    m_optShowAll->setGeometry(10, 8, 160, 22);
    // Set before the toggled signal is connected, so optShowClick does not run against a grid that
    // does not exist yet.
    m_optShowAll->setChecked(true);
    m_optShowChecked = new QRadioButton(QStringLiteral("Show Only Checked Forms"), this);
    // Both option buttons carry the same object name and are told apart by their Index property, 0
    // or 1, so a search by name alone finds two.
    m_optShowChecked->setObjectName(QStringLiteral("optShow"));
    m_optShowChecked->setProperty("Index", 1);
    m_optShowChecked->setGeometry(180, 8, 220, 22);

    m_grid = new FlexGridModel(this);
    m_view = new FlexGridView(m_grid, this);
    m_view->setObjectName(QStringLiteral("Fg"));
    m_view->setGeometry(10, 34, 500, 470);
    m_grid->setCols(5);
    m_grid->setOutlineCol(ColOutline);
    // Opens the whole grid to editing; the beforeEdit handler below narrows this to the check
    // boxes of form rows.
    m_grid->setEditable(true);

    auto* label3 = new QLabel(QStringLiteral("Double-click a form to open/edit it."), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(10, 508, 250, 20);
    m_lblOlderForms = new QLabel(QStringLiteral("Older forms must be opened to print"), this);
    m_lblOlderForms->setObjectName(QStringLiteral("lblOlderForms"));
    // The same colour as kSelectPrintGreen, since this label explains the green titles in the
    // grid. Change the two together.
    m_lblOlderForms->setStyleSheet(QStringLiteral("color: #00C000;"));
    m_lblOlderForms->setGeometry(270, 508, 240, 20);

    auto* intro = new QLabel(QStringLiteral("The current form being edited is:"), this);
    intro->setObjectName(QStringLiteral("oboCurrentFormIntro"));
    // Kept hidden, as load writes its own lead-in text into the title label.
    intro->hide();
    m_lblCurrentFormTitle = new QLabel(this);
    m_lblCurrentFormTitle->setObjectName(QStringLiteral("lblCurrentFormTitle"));
    m_lblCurrentFormTitle->setWordWrap(true);
    m_lblCurrentFormTitle->setGeometry(525, 8, 325, 40);
    m_cmdPrintCurrentForm =
        selectPrintButton(this, "cmdPrintCurrentForm", QStringLiteral("Preview/Print/PDF  Current Form"));
    m_cmdPrintCurrentForm->setGeometry(525, 52, 325, 28);
    m_cmdPrintSelectedForms =
        selectPrintButton(this, "cmdPrintSelectedForms", QStringLiteral("Preview/Print/PDF  Checked Forms"));
    m_cmdPrintSelectedForms->setGeometry(525, 84, 325, 28);
    // Starts disabled because nothing is checked yet; UpdateButtons turns it on with the first
    // checked form.
    m_cmdPrintSelectedForms->setEnabled(false);

    auto* frame2 = new QGroupBox(QStringLiteral("Form Groups - Common to All Files"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(525, 120, 325, 250);
    auto* instructions =
        new QLabel(QStringLiteral("Click a group to select all forms in the group for printing"), frame2);
    instructions->setObjectName(QStringLiteral("lblGroupInstructions"));
    instructions->setWordWrap(true);
    instructions->setGeometry(10, 20, 305, 32);
    m_lstGroups = new QListWidget(frame2);
    m_lstGroups->setObjectName(QStringLiteral("lstGroups"));
    m_lstGroups->setGeometry(10, 56, 305, 150);
    m_cmdSaveGroup = selectPrintButton(frame2, "cmdSaveGroup", QStringLiteral("Save Group"));
    m_cmdSaveGroup->setGeometry(10, 212, 145, 28);
    m_cmdSaveGroup->setEnabled(false);
    m_cmdDeleteGroup = selectPrintButton(frame2, "cmdDeleteGroup", QStringLiteral("Delete Group"));
    m_cmdDeleteGroup->setGeometry(170, 212, 145, 28);
    // Stays disabled until listClick sees an entry beyond the presets.
    m_cmdDeleteGroup->setEnabled(false);

    auto* fraGroups = new QGroupBox(QStringLiteral("Save Checked Forms As New Group"), this);
    fraGroups->setObjectName(QStringLiteral("fraGroups"));
    fraGroups->setGeometry(525, 378, 325, 110);
    auto* label1 = new QLabel(QStringLiteral("Enter new group name:"), fraGroups);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(10, 22, 305, 20);
    m_ztNewGroupName = new QLineEdit(fraGroups);
    m_ztNewGroupName->setObjectName(QStringLiteral("ztNewGroupName"));
    m_ztNewGroupName->setGeometry(10, 44, 305, 24);
    // The line edit is the validator's parent and destroys it along with itself.
    m_ztNewGroupName->setValidator(new SelectPrintGroupNameValidator(m_ztNewGroupName));
    // A group's name: free words, the validator keeping out what a stored
    // group cannot hold.
    vbctl::declareBoxKind(m_ztNewGroupName, vbctl::BoxKind::Text);
    // Routes the box's keys and focus changes through eventFilter, which drops quotes and doubled
    // spaces and trims the name when the user leaves the box.
    m_ztNewGroupName->installEventFilter(this);
    m_ztNewGroupName->setEnabled(false);
    m_cmdSaveAs = selectPrintButton(fraGroups, "cmdSaveAs", QStringLiteral("Create New Group"));
    m_cmdSaveAs->setGeometry(10, 74, 305, 28);
    m_cmdSaveAs->setEnabled(false);

    auto* lblDefaultGroup = new QLabel(
        QStringLiteral("Your set of form groups is common to all contract files on this system."), this);
    lblDefaultGroup->setObjectName(QStringLiteral("lblDefaultGroup"));
    lblDefaultGroup->setWordWrap(true);
    lblDefaultGroup->setGeometry(525, 494, 325, 40);
    m_cmdClose = selectPrintButton(this, "cmdClose", QStringLiteral("Close"));
    m_cmdClose->setGeometry(765, 534, 85, 24);

    // A change of option toggles both buttons, one off and one on. Acting on the one that goes on
    // runs optShowClick once per change.
    connect(m_optShowAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optShowClick(0);
    });
    connect(m_optShowChecked, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optShowClick(1);
    });
    connect(m_view, &FlexGridView::beforeEdit, this, [this](int row, int col, bool& cancel) {
        try {
            // Only a form row's check box changes, by the user's hand.
            cancel = col != ColCheck || isCategoryRow(row) ||
                     m_grid->checkBox(row, col) == FlexGridModel::CheckBox::None;
        } catch (...) {
            // A failure while deciding refuses the edit, so a row whose state could not be read is
            // not changed.
            cancel = true;
            reportFailure(QStringLiteral("FG Before Edit Error"), 1);
        }
    });
    connect(m_view, &FlexGridView::afterEdit, this, [this](int, int col) {
        try {
            // m_groupJustLoaded is false at this point, so a check made by hand recolours the
            // headings without folding categories under the user's hand, and may enable Save
            // Group.
            if (col == ColCheck) UpdateButtons();
        } catch (...) {
            reportFailure(QStringLiteral("FG After Edit Error: "), 1);
        }
    });
    connect(m_view, &FlexGridView::afterCollapse, this, &frmSelectPrintPF::gridAfterCollapse);
    connect(m_view, &FlexGridView::dblClick, this, &frmSelectPrintPF::gridDblClick);
    // Enter on a form's row opens it, as a double-click on its title does.
    m_view->installEventFilter(this);
    // A group is loaded when the user chooses it (a click, the arrows,
    // Space), not when Tab brings the keyboard into the list: the list then
    // marks its first entry current without choosing it, and loading that
    // entry would replace the forms the user had checked.
    connect(m_lstGroups, &QListWidget::itemSelectionChanged, this, [this] {
        // The signal also comes when the selection becomes empty, and then there is no group to
        // load.
        const QList<QListWidgetItem*> chosen = m_lstGroups->selectedItems();
        if (!chosen.isEmpty()) listClick(m_lstGroups->row(chosen.first()));
    });
    connect(m_cmdPrintCurrentForm, &QPushButton::clicked, this, &frmSelectPrintPF::cmdPrintCurrentFormClick);
    connect(m_cmdPrintSelectedForms, &QPushButton::clicked, this, &frmSelectPrintPF::cmdPrintSelectedFormsClick);
    connect(m_cmdSaveGroup, &QPushButton::clicked, this, &frmSelectPrintPF::cmdSaveGroupClick);
    connect(m_cmdSaveAs, &QPushButton::clicked, this, &frmSelectPrintPF::cmdSaveAsClick);
    connect(m_cmdDeleteGroup, &QPushButton::clicked, this, &frmSelectPrintPF::cmdDeleteGroupClick);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ztNewGroupName, &QLineEdit::textChanged, this, &frmSelectPrintPF::newGroupNameChanged);
}

frmSelectPrintPF::~frmSelectPrintPF() = default;

// ---- Failures and small questions ------------------------------------------

void frmSelectPrintPF::reportFailure(const QString& tag, int step) const {
    // Meant for catch blocks, where there is a current failure to describe. The step shown after
    // "Line:" is the caller's last checkpoint number, not a source line.
    const VbFailure f = currentVbFailure();
    MsgBox(tag + QString::number(f.number) + QLatin1Char(' ') + f.description + QStringLiteral(" Line: ") +
               QString::number(step),
           vbExclamation, QStringLiteral("Error"));
}

// load sets these flags when a Restore fails. They tell a store that could not be read from one
// that is merely empty, which look alike in memory.
bool frmSelectPrintPF::storeUnread(bool FileGroup) const {
    return FileGroup ? m_fileGroupsUnread : m_systemGroupsUnread;
}

// Copies a store into a new one, leaving out the members of GroupName, or copying everything when
// no name is given. The comparison is case-sensitive. The present store is not touched, so the
// caller can add to the copy and drop it if something fails.
std::unique_ptr<clsFormsGroups> frmSelectPrintPF::storeWithout(bool FileGroup,
                                                               const std::optional<QString>& GroupName) const {
    auto next = std::make_unique<clsFormsGroups>(m_hub);
    for (const auto& member : (FileGroup ? *m_fileGroups : *m_systemGroups).NewEnum())
        if (!GroupName || member->GroupName() != *GroupName) next->Add(member->formname(), member->GroupName());
    return next;
}

bool frmSelectPrintPF::commitStore(bool FileGroup, std::unique_ptr<clsFormsGroups> next) {
    // Writes first and swaps afterwards: when Save fails the new store is discarded and the dialog
    // goes on with the old one, so memory does not run ahead of what was stored.
    if (!next->Save(FileGroup)) return false;
    (FileGroup ? m_fileGroups : m_systemGroups) = std::move(next);
    return true;
}

namespace {
// Said once for each step that leaves a store alone because it could not be
// read: writing the groups held in memory would replace the store's groups
// with none.
void selectPrintReportUnreadStore(bool FileGroup) {
    MsgBox(FileGroup ? QStringLiteral("The form groups saved in this file could not be read, so they were left as "
                                      "they are.")
                     : QStringLiteral("The form groups common to all files (FormGrp.xml) could not be read, so they "
                                      "cannot be changed now. The file was left as it is."),
           vbExclamation, QStringLiteral("Form Groups"));
}
}  // namespace

bool frmSelectPrintPF::isCategoryRow(int row) const { return m_grid->isSubtotal(row); }

// Rows without a box, such as category headings and PDF forms, count as unchecked here.
bool frmSelectPrintPF::isChecked(int row) const {
    return m_grid->checkBox(row, ColCheck) == FlexGridModel::CheckBox::Checked;
}

QString frmSelectPrintPF::activeFormName() const {
    // The object name of an open form is what the grid's form name column is compared with. With
    // no active form the result is empty.
    QWidget* active = m_hub.pubActiveForm();
    return active ? active->objectName() : QString();
}

QStringList frmSelectPrintPF::checkedFormNames() const {
    // Reads the model and not the view, so checked forms in folded categories or hidden rows are
    // included, in grid order.
    QStringList names;
    for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r)
        if (!isCategoryRow(r) && isChecked(r)) names << m_grid->text(r, ColFormName);
    return names;
}

// ---- Opening -----------------------------------------------------------------

QString frmSelectPrintPF::MyFunction(QString& MyParameter) {
    // Gives back two values: the command as the return value and the form name through
    // MyParameter. When the user closes the dialog without opening a form both are empty; when a
    // step fails before the dialog returns, MyParameter is left as it was.
    QString result;
    int step = 1;
    try {
        if (m_transactionHistory) {
            // The load runs first here, so the list gets no "Last Print/Preview Job".
            ensureLoaded();
            setWindowTitle(QStringLiteral("Transaction History - Select Forms for Current File"));
            // The two print buttons take on other roles in this mode. Their click handlers test
            // m_transactionHistory, so caption and action change together.
            m_cmdPrintCurrentForm->setText(QStringLiteral("Set Transaction"));
            m_cmdPrintSelectedForms->setText(QStringLiteral("Close"));
            m_cmdClose->hide();
            // Without the last-job entry the presets are "All Forms Used in Current File" at 0 and
            // "None" at 1, so the user's own groups start at 2.
            m_lastPresetIndex = 1;
        } else {
            step = 2;
            // Must come before the load, which reads this value to decide whether to add the
            // last-job entry. The presets then take indexes 0 to 2 and the user's groups start at
            // 3.
            m_lastPresetIndex = 2;
            ensureLoaded();
        }
        step = 4;
        commandwindows::showModal(this);
        // gridDblClick fills these two fields and hides the dialog, so they are read after the
        // modal call has returned.
        result = m_resultCommand;
        MyParameter = m_resultFormName;
    } catch (...) {
        reportFailure(QStringLiteral("My Function Error: "), step);
    }
    // Stands outside the try block so that a failed run, too, leaves no command, form name or mode
    // behind for the next one.
    m_resultCommand.clear();
    m_resultFormName.clear();
    m_transactionHistory = false;
    vbctl::unloadForm(this);
    return result;
}

void frmSelectPrintPF::ensureLoaded() {
    if (m_loaded) return;
    // Set before the work starts, so a call that comes back in during the load does not start a
    // second one. load reports its own failures, so a load that broke off halfway is not repeated
    // either.
    m_loaded = true;
    load();
}

// The order matters: the rows must exist before the active form can be checked, and the stores
// must be restored before the group list is filled from them or an entry is selected.
void frmSelectPrintPF::load() {
    int step = 1;
    try {
        QWidget* active = m_hub.pubActiveForm();
        m_lblCurrentFormTitle->setText(m_transactionHistory
                                           ? QStringLiteral("Check forms, then click Set Transaction")
                                           : QStringLiteral("The current form is: ") + vbctl::formTag(active));
        step = 2;
        ShowAllForms();
        m_grid->setText(0, ColTitle, QStringLiteral("Click + to show forms in category - check forms to print"));
        step = 3;
        m_fileGroups = std::make_unique<clsFormsGroups>(m_hub);
        m_systemGroups = std::make_unique<clsFormsGroups>(m_hub);
        // Restore returning false marks the store as unread. The steps that write a store look at
        // this flag first, since an unread store looks empty in memory.
        m_fileGroupsUnread = !m_fileGroups->Restore(true);
        m_systemGroupsUnread = !m_systemGroups->Restore(false);
        step = 4;
        {
            // Filling the list must not count as choosing a group, which would run listClick while
            // the list is half built.
            const QSignalBlocker quiet(m_lstGroups);
            m_lstGroups->clear();
            // The number and order of the entries added here must agree with m_lastPresetIndex,
            // because the rest of the class tells presets from the user's groups by index alone.
            if (m_lastPresetIndex == 2) m_lstGroups->addItem(kSelectPrintLastJob);
            m_lstGroups->addItem(kSelectPrintAllForms);
            m_lstGroups->addItem(QStringLiteral("None"));
            // The store keeps one member for each form in a group, so a group of three forms turns
            // up three times. It is listed once, where it is first met.
            QStringList seen;
            for (const auto& member : m_systemGroups->NewEnum()) {
                if (seen.contains(member->GroupName(), Qt::CaseSensitive)) continue;
                seen << member->GroupName();
                m_lstGroups->addItem(member->GroupName());
            }
        }
        step = 5;
        const QString activeName = activeFormName();
        // The empty-name test in the loop condition skips the search when no form is active.
        for (int r = FlexGridModel::FixedRows; r < m_grid->rows() && !activeName.isEmpty(); ++r) {
            if (isCategoryRow(r) || m_grid->text(r, ColFormName) != activeName) continue;
            m_grid->setCheckBox(r, ColCheck, r, ColCheck, FlexGridModel::CheckBox::Checked);
            // Makes UpdateButtons unfold the category holding the active form and fold those with
            // nothing checked.
            m_groupJustLoaded = true;
            UpdateButtons();
            break;
        }
        step = 6;
        // Entry 0 is "All Forms Used in Current File" in this mode, so the dialog opens with the
        // forms already recorded for the transaction checked.
        if (m_transactionHistory) selectGroupEntry(0);
    } catch (...) {
        reportFailure(QStringLiteral("Select Print PF Load Error: "), step);
    }
}

// ---- The grid ------------------------------------------------------------------

void frmSelectPrintPF::ShowAllForms() {
    // Rebuilds all rows from the hub's menu items and so loses every check mark. A caller that
    // needs the checks must set them again afterwards, as listClick does through LoadGroup.
    int step = 1;
    try {
        m_grid->setRedraw(false);
        // Cutting back to the fixed rows drops the old form rows along with their colours, boxes
        // and hidden state before new ones are added.
        m_grid->setRows(FlexGridModel::FixedRows);
        m_grid->setCols(5);
        step = 2;
        struct Entry {
            QString category, title, name;
            bool blue = false;
        };
        std::vector<Entry> entries;
        if (const CollectionPtr& items = m_hub.MenuItemsNonMDI()) {
            for (const Collection::Entry& e : *items) {
                const auto item = e.item.as<clsMenuItem>();
                // An entry that does not hold a clsMenuItem has no form to list.
                if (!item) continue;
                entries.push_back({item->FormSetCaption, groups::printSelectionTitle(item->FormTitle), item->formname,
                                   item->formname.toUpper().contains(QLatin1String(".PDF"))});
            }
        }
        step = 4;
        // The two brochures come after the menu entries. If the last menu entry is already in "PDF
        // Forms" they join its run and get no second heading.
        if (MyLocalInfo()->AppTitle().isEmpty() && m_hub.ShowFar()) {
            entries.push_back({QStringLiteral("PDF Forms"), QStringLiteral("Lead-Based Paint PDF Brochure"),
                               QStringLiteral("leadpdfe.pdf"), true});
            entries.push_back({QStringLiteral("PDF Forms"), QStringLiteral("Energy PDF Brochure"),
                               QStringLiteral("Energy.pdf"), true});
        }
        step = 5;
        // One category row above each run of rows of the same category; the
        // entries keep their menu order.
        const QColor grey = OleColor::fromLong(m_hub.MyGrey()).toQColor();
        m_olderForms = false;
        QString runCategory;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            // The test for the first entry is needed because runCategory starts empty, and a first
            // entry with an empty category would otherwise get no heading. Entries of categories
            // A, A, B, A give three headings: A, B and A again.
            if (i == 0 || e.category != runCategory) {
                runCategory = e.category;
                m_grid->setRows(m_grid->rows() + 1);
                const int node = m_grid->rows() - 1;
                m_grid->setSubtotal(node, true);
                m_grid->setOutlineLevel(node, 1);
                // The heading carries its category in the hidden column as well, since
                // UpdateButtons reads it there to leave PDF categories alone.
                m_grid->setText(node, ColCategory, e.category);
                step = 6;
                m_grid->setText(node, ColTitle, QStringLiteral("      ") + e.category);
                m_grid->setForeColor(node, ColTitle, node, ColTitle, grey);
                // Ordinary categories start folded and PDF categories open.
                m_grid->setCollapsed(node, !e.category.contains(kSelectPrintPdfForms, Qt::CaseInsensitive));
            }
            m_grid->setRows(m_grid->rows() + 1);
            const int row = m_grid->rows() - 1;
            m_grid->setText(row, ColCategory, e.category);
            m_grid->setText(row, ColTitle, e.title);
            m_grid->setText(row, ColFormName, e.name);
            if (e.blue) m_grid->setForeColor(row, ColTitle, row, ColTitle, kSelectPrintBlue);
            // Sorts forms into three kinds. A PDF by name or category gets no box, a name
            // containing "PF" in any case gets an unchecked box, and the rest turn green without a
            // box, because they must be opened to be printed.
            if (!e.name.contains(QLatin1String(".pdf"), Qt::CaseInsensitive) &&
                !e.category.contains(kSelectPrintPdfForms, Qt::CaseInsensitive)) {
                if (e.name.contains(QLatin1String("PF"), Qt::CaseInsensitive)) {
                    m_grid->setCheckBox(row, ColCheck, row, ColCheck, FlexGridModel::CheckBox::Unchecked);
                } else {
                    m_grid->setForeColor(row, ColTitle, row, ColTitle, kSelectPrintGreen);
                    m_olderForms = true;
                }
            }
        }
        step = 7;
        m_grid->setColWidth(ColOutline, 300);
        // Zero width hides the category and form name columns, yet their text stays in the model,
        // where the checks, groups and double-clicks rely on it.
        m_grid->setColWidth(ColCategory, 0);
        m_grid->setColWidth(ColFormName, 0);
        m_view->autoSize(ColTitle, ColCheck);
        m_grid->setColWidth(ColCheck, m_grid->colWidth(ColCheck) * 2);
        const int gridTwips = m_view->width() * FlexGridView::TwipsPerPixel;
        // The title takes the width left over, but no less than its longest text needs. For a grid
        // of 7500 twips with a check column of 500 and the outline at 300, that is at least 7500 -
        // 1000 - 300 = 6200.
        m_grid->setColWidth(ColTitle, std::max(m_grid->colWidth(ColTitle), gridTwips - 2 * m_grid->colWidth(ColCheck) -
                                                                               m_grid->colWidth(ColOutline)));
        step = 8;
        m_grid->setRedraw(true);
        // The legend about older forms shows only when at least one title was painted green.
        m_lblOlderForms->setVisible(m_olderForms);
    } catch (...) {
        // Drawing was switched off at the start, so it must be switched on again here or the grid
        // would stay frozen after a failure.
        m_grid->setRedraw(true);
        reportFailure(QStringLiteral("Show All Forms Error: "), step);
    }
}

// Needs no test for category rows, since they carry no box. A failure is reported and answers
// false, which keeps Create New Group disabled.
bool frmSelectPrintPF::AnyFormChecked() const {
    try {
        for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r)
            if (isChecked(r)) return true;
    } catch (...) {
        reportFailure(QStringLiteral("Any Forms Checked Error: "), 1);
    }
    return false;
}

// Brings headings and buttons into line with the check boxes. Code that changes checks calls it
// afterwards, setting m_groupJustLoaded first when the change came from a load or a view switch
// and not from the user's own check.
void frmSelectPrintPF::UpdateButtons() {
    int step = 1;
    try {
        const QColor grey = OleColor::fromLong(m_hub.MyGrey()).toQColor();
        bool carried = false;
        bool any = false;
        // Walks upwards because a heading stands above its forms, so by the time it is reached
        // their checks are known. For A, a1 checked, a2, B, b1: b1 leaves B grey, then a2 and a1
        // make A black and bold. carried starts afresh at each heading, while any covers the whole
        // grid.
        for (int r = m_grid->rows() - 1; r >= FlexGridModel::FixedRows; --r) {
            if (!isCategoryRow(r)) {
                if (isChecked(r)) carried = any = true;
                continue;
            }
            m_grid->setForeColor(r, ColTitle, r, ColTitle, carried ? QColor(Qt::black) : grey);
            m_grid->setBold(r, ColTitle, r, ColTitle, carried);
            // Folding follows the checks after a load or a view switch only. Doing it on a single
            // click would fold a category as soon as its last form was unchecked.
            if (m_groupJustLoaded && !m_grid->text(r, ColCategory).contains(kSelectPrintPdfForms, Qt::CaseInsensitive))
                m_grid->setCollapsed(r, !carried);
            carried = false;
        }
        step = 2;
        QPalette palette = m_ztNewGroupName->palette();
        if (any) {
            // Create New Group is not enabled here. The name box was emptied when the last check
            // went, so a name has to be typed and newGroupNameChanged then decides.
            m_ztNewGroupName->setEnabled(true);
            palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
            m_cmdPrintSelectedForms->setEnabled(true);
        } else {
            step = 3;
            // In transaction-history mode this button is the Close button and must keep working
            // with nothing checked.
            if (!m_transactionHistory) m_cmdPrintSelectedForms->setEnabled(false);
            m_cmdSaveAs->setEnabled(false);
            m_ztNewGroupName->setEnabled(false);
            // Gives the box the colour of a button face, so it looks as unavailable as it is.
            palette.setColor(QPalette::Base, palette.color(QPalette::Button));
            m_ztNewGroupName->clear();
        }
        m_ztNewGroupName->setPalette(palette);
        step = 4;
        // Saving makes sense for a user's own group whose checks were altered after loading. With
        // three presets, row 3 just loaded gives false, and the next check made by hand gives true
        // as long as a form remains checked.
        m_cmdSaveGroup->setEnabled(any && m_lstGroups->currentRow() > m_lastPresetIndex && !m_groupJustLoaded);
    } catch (...) {
        reportFailure(QStringLiteral("Checked Error: "), step);
    }
    // Cleared outside the try block, so the flag holds for one call even if that call failed.
    m_groupJustLoaded = false;
}

void frmSelectPrintPF::hideUncheckedRows() {
    // Keeps the caller's drawing state and puts it back, so the rows can be hidden from inside a
    // longer update without switching drawing on early.
    const bool redraw = m_grid->redraw();
    m_grid->setRedraw(false);
    // Category headings have no box and are hidden as well, which leaves a plain list of the
    // checked forms.
    for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r) m_grid->setHiddenRow(r, !isChecked(r));
    m_grid->setRedraw(redraw);
}

void frmSelectPrintPF::optShowClick(int index) {
    int step = 1;
    try {
        if (index == 1) {
            // Folding by checks runs first and hiding last, so the check boxes have the final say
            // on which rows are shown.
            m_groupJustLoaded = true;
            UpdateButtons();
            step = 2;
            hideUncheckedRows();
        } else {
            m_grid->setRedraw(false);
            // Brings back headings as well as forms; UpdateButtons then folds the categories that
            // hold no checked form.
            for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r) m_grid->setHiddenRow(r, false);
            m_grid->setRedraw(true);
            step = 2;
            m_groupJustLoaded = true;
            UpdateButtons();
        }
    } catch (...) {
        m_grid->setRedraw(true);
        reportFailure(QStringLiteral("Opt Show Click Error: "), step);
    }
}

// Switching the option fires its toggled signal, and optShowClick(0) does the actual unhiding.
void frmSelectPrintPF::gridAfterCollapse(int, bool collapsed) {
    try {
        // Unfolding a category shows what the view hid: back to every form.
        if (!collapsed && m_optShowChecked->isChecked()) m_optShowAll->setChecked(true);
    } catch (...) {
        reportFailure(QStringLiteral("FG After Collapse: "), 1);
    }
}

// A PDF is opened and the dialog stays. Any other form row, clicked in its title, ends the dialog
// with a "SelectForm" command for the caller. Enter in the grid comes here too, with the title
// column passed in.
void frmSelectPrintPF::gridDblClick(int row, int col) {
    int step = 1;
    try {
        const QString name = m_grid->text(row, ColFormName);
        // A shipped brochure opens from any column; the dialog stays.
        if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            formswitch::openProgramPdf(m_hub.ProgDir(), name);
            return;
        }
        step = 2;
        if (col != ColTitle || isCategoryRow(row)) return;
        m_resultFormName = name;
        m_resultCommand = QStringLiteral("SelectForm");
        // Hiding ends the modal call in MyFunction, which then picks up the two results set above.
        hide();
    } catch (...) {
        reportFailure(QStringLiteral("FGDC Error: "), step);
    }
}

// ---- Groups ------------------------------------------------------------------

void frmSelectPrintPF::selectGroupEntry(int index) {
    // Setting the row that is already current changes no selection and sends no signal, so the
    // entry is loaded directly. Either way the group is read again.
    if (m_lstGroups->currentRow() == index)
        listClick(index);
    else
        m_lstGroups->setCurrentRow(index);
}

void frmSelectPrintPF::listClick(int index) {
    int step = 1;
    try {
        // A chosen entry gives Set Transaction something to record.
        if (m_transactionHistory) m_cmdPrintCurrentForm->setEnabled(true);
        step = 2;
        // The index alone picks the store: presets belong to the current file, later entries to
        // the groups common to all files. With three presets, index 2 is a preset and index 3 the
        // first common group.
        const bool fileGroup = index <= m_lastPresetIndex;
        m_cmdDeleteGroup->setEnabled(!fileGroup);
        // A missing item gives an empty name, which LoadGroup takes as "All Forms Used in Current
        // File".
        const QString name = m_lstGroups->item(index) ? m_lstGroups->item(index)->text() : QString();
        step = 3;
        if (m_optShowChecked->isChecked()) {
            // The rows are rebuilt so that those hidden for the previous group return, then the
            // new group is checked, and last the rows outside it are hidden.
            ShowAllForms();
            LoadGroup(fileGroup, name);
            hideUncheckedRows();
        } else {
            step = 4;
            LoadGroup(fileGroup, name);
        }
    } catch (...) {
        reportFailure(QStringLiteral("List Groups Click Error: "), step);
    }
}

// Sets the check boxes to match one group: members become checked and other forms with "PF" in
// their name become unchecked. "None" matches no member in any letter case, so it clears those
// boxes.
void frmSelectPrintPF::LoadGroup(bool FileGroup, QString GroupName) {
    int step = 1;
    try {
        m_grid->setRedraw(false);
        if (GroupName.isEmpty()) GroupName = kSelectPrintAllForms;
        // The pointer is null if the load broke off before this store was made. No form is then a
        // member.
        const clsFormsGroups* store = FileGroup ? m_fileGroups.get() : m_systemGroups.get();
        const bool none = GroupName.toUpper() == QLatin1String("NONE");
        step = 2;
        for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r) {
            if (isCategoryRow(r)) continue;
            if (m_grid->text(r, ColCategory).contains(kSelectPrintPdfForms, Qt::CaseInsensitive)) continue;
            const QString name = m_grid->text(r, ColFormName);
            const bool member = store && store->IsItInCol(clsFormsGroups::MemberKey(name, GroupName));
            if (!none && member) {
                m_grid->setCheckBox(r, ColCheck, r, ColCheck, FlexGridModel::CheckBox::Checked);
            } else if (name.contains(QLatin1String("PF"), Qt::CaseInsensitive)) {
                // The hub's changed forms count as used in the file even when the store does not
                // list them yet, so they are checked for this one preset.
                const bool edited =
                    GroupName == kSelectPrintAllForms && m_hub.IsItInCol(m_hub.ChangedForms(), name);
                m_grid->setCheckBox(r, ColCheck, r, ColCheck,
                                    edited ? FlexGridModel::CheckBox::Checked : FlexGridModel::CheckBox::Unchecked);
            }
        }
        step = 3;
        // Tells UpdateButtons that the checks are the group's own: it folds by them and keeps Save
        // Group disabled until the user changes one.
        m_groupJustLoaded = true;
        UpdateButtons();
        m_grid->setRedraw(true);
    } catch (...) {
        m_grid->setRedraw(true);
        reportFailure(QStringLiteral("Load Group Error: "), step);
    }
}

bool frmSelectPrintPF::SaveGroup(bool FileGroup, QString GroupName, bool Merge, bool CurrentFormOnly) {
    // Chooses what goes into the group, either the active form alone or every checked row, and
    // leaves the storing to saveGroupOf.
    return saveGroupOf(FileGroup, GroupName, Merge,
                       CurrentFormOnly ? QStringList{activeFormName()} : checkedFormNames());
}

// Without Merge the group is replaced by the candidates; with Merge they are added to it. For a
// group of A and B and candidates B and C, the result is B, C without Merge and A, B, C with it.
bool frmSelectPrintPF::saveGroupOf(bool FileGroup, const QString& name, bool Merge, const QStringList& candidates) {
    int step = 1;
    try {
        // Refuses without a message. Callers that can meet an unread store tell the user
        // beforehand, which avoids one message for each group written.
        if (storeUnread(FileGroup)) return false;
        const QString GroupName = name.isEmpty() ? kSelectPrintAllForms : name;
        step = 2;
        std::unique_ptr<clsFormsGroups> next = storeWithout(FileGroup, Merge ? std::nullopt : std::optional(GroupName));
        step = 4;
        for (const QString& form : candidates) {
            // The copy still holds the old members when merging, so a form already in the group
            // must not be added twice.
            if (Merge && next->IsItInCol(clsFormsGroups::MemberKey(form, GroupName))) continue;
            next->Add(form, GroupName);
        }
        step = 5;
        if (!commitStore(FileGroup, std::move(next))) return false;
        step = 6;
        // The full list now stands in the store, so the separate record of changed forms is
        // dropped, and only after the write succeeded. A merge leaves it, because it may have
        // added just part of those forms.
        if (GroupName == kSelectPrintAllForms && !Merge) m_hub.setChangedForms(nullptr);
        return true;
    } catch (...) {
        reportFailure(QStringLiteral("Save Groups Error: "), step);
        return false;
    }
}

void frmSelectPrintPF::cmdSaveAsClick() {
    int step = 1;
    try {
        if (m_systemGroupsUnread) {
            selectPrintReportUnreadStore(false);
            return;
        }
        const QString name = m_ztNewGroupName->text().trimmed();
        // Compares with the presets as well, in any letter case. A group called "none" could not
        // work, since LoadGroup takes that name as the order to clear the checks.
        for (int i = 0; i < m_lstGroups->count(); ++i) {
            if (m_lstGroups->item(i)->text().toUpper() != name.toUpper()) continue;
            MsgBox(QStringLiteral("The group name you entered already exists"), vbExclamation,
                   QStringLiteral("Group Already Exists"));
            return;
        }
        step = 2;
        // The list gets the new entry after the store was written, so it offers no group that was
        // not saved.
        if (!SaveGroup(false, name, false, false)) return;
        step = 3;
        m_lstGroups->addItem(name);
        // Selecting the entry loads the group back from the store and makes it the one that Save
        // Group and Delete Group act on.
        selectGroupEntry(m_lstGroups->count() - 1);
        step = 4;
        m_ztNewGroupName->clear();
    } catch (...) {
        reportFailure(QStringLiteral("Groups SaveAs Error: "), step);
    }
}

// The common gate for changing and deleting a group. It shows its own message and returns false,
// so the caller just stops. The two words fit one text to both uses, "modified" with "modify" and
// "deleted" with "delete".
bool frmSelectPrintPF::systemGroupSelected(int index, const QString& done, const QString& verb) const {
    // With no current entry the index is -1, which falls under the presets and is refused as well.
    if (index <= m_lastPresetIndex) {
        MsgBox(QStringLiteral("The selected group is a preset group that cannot be ") + done +
                   QStringLiteral(". You can only ") + verb + QStringLiteral(" a group that you have created."),
               vbInformation, QStringLiteral("Cannot ") + verb + QStringLiteral(" preset group"));
        return false;
    }
    if (m_systemGroupsUnread) {
        selectPrintReportUnreadStore(false);
        return false;
    }
    return true;
}

void frmSelectPrintPF::cmdSaveGroupClick() {
    int step = 1;
    try {
        const int index = m_lstGroups->currentRow();
        if (!systemGroupSelected(index, QStringLiteral("modified"), QStringLiteral("modify"))) return;
        step = 2;
        const int answer =
            MsgBox(QStringLiteral("Each Group may be used by all files created on this system. If you modify a group, "
                                  "the modified group will apply to all other files on this system. It is not "
                                  "necessary to save changes to a group unless you want the change to apply to all "
                                  "files.\r\n\r\nProceed to modify the selected group?"),
                   vbInformation | vbOKCancel, QStringLiteral("Confirm change to group"));
        // Anything but OK, closing the box included, leaves the group as it is.
        if (answer != vbOK) return;
        step = 3;
        // Replaces the group's members with the rows checked now; forms the user unchecked drop
        // out of it.
        SaveGroup(false, m_lstGroups->item(index)->text(), false, false);
    } catch (...) {
        reportFailure(QStringLiteral("CMD Save Group Error: "), step);
    }
}

void frmSelectPrintPF::cmdDeleteGroupClick() {
    int step = 1;
    try {
        const int index = m_lstGroups->currentRow();
        if (!systemGroupSelected(index, QStringLiteral("deleted"), QStringLiteral("delete"))) return;
        step = 2;
        const int answer = MsgBox(QStringLiteral("Each Group may be used by all files created on this system. If you "
                                                 "delete a group, it will no longer be available for other files."
                                                 "\r\n\r\nProceed to delete the selected group?"),
                                  vbInformation | vbOKCancel, QStringLiteral("Confirm group deletion"));
        if (answer != vbOK) return;
        step = 3;
        const QString name = m_lstGroups->item(index)->text();
        // A group that could not be written off the disk stays listed: it
        // would come back at the next opening.
        if (!commitStore(false, storeWithout(false, name))) return;
        {
            // Taking out the current item moves the selection to a neighbour, which would load
            // that group. The signal is held back and entry 0 is chosen below instead.
            const QSignalBlocker quiet(m_lstGroups);
            // takeItem hands the item over to the caller, so it has to be deleted here.
            delete m_lstGroups->takeItem(index);
        }
        selectGroupEntry(0);
    } catch (...) {
        reportFailure(QStringLiteral("Delete Group Error: "), step);
    }
}

void frmSelectPrintPF::newGroupNameChanged() {
    try {
        // Runs on each change of the text. A name of blanks alone does not count, and a group
        // needs at least one checked form.
        m_cmdSaveAs->setEnabled(!m_ztNewGroupName->text().trimmed().isEmpty() && AnyFormChecked());
    } catch (...) {
        reportFailure(QStringLiteral("New Group Name Change Error: "), 1);
    }
}

bool frmSelectPrintPF::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is being edited, Enter belongs to the editor and is left alone.
    if (watched == m_view && event->type() == QEvent::KeyPress && !m_view->isEditing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QModelIndex current = m_view->currentIndex();
        if (enter && key->modifiers() == Qt::NoModifier && current.isValid()) {
            // The view's index counts from the first row below the fixed ones and the model counts
            // those too, so they are added back: with one fixed row, view row 4 is model row 5. On
            // a category row gridDblClick does nothing, but the key is still used up.
            gridDblClick(current.row() + FlexGridModel::FixedRows, ColTitle);
            return true;
        }
    }
    if (watched == m_ztNewGroupName && event->type() == QEvent::FocusOut) {
        // Trims on leaving the box; the event itself goes on to the base class.
        m_ztNewGroupName->setText(m_ztNewGroupName->text().trimmed());
    } else if (watched == m_ztNewGroupName && event->type() == QEvent::KeyPress) {
        try {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            // Returning true swallows the key, so a typed quote does not reach the box.
            if (typed == QLatin1String("'") || typed == QLatin1String("\"")) return true;
            if (typed == QLatin1String(" ")) {
                const QString text = m_ztNewGroupName->text();
                // Typed text replaces a selection, so the space would land at the start of the
                // selection and not at the cursor.
                const int at = m_ztNewGroupName->hasSelectedText() ? m_ztNewGroupName->selectionStart()
                                                                  : m_ztNewGroupName->cursorPosition();
                const bool spaceBefore = at > 0 && text.at(at - 1) == QLatin1Char(' ');
                const bool spaceAfter = at < text.size() && text.at(at) == QLatin1Char(' ');
                // Refuses a space next to another one. In "Sale Docs" the blank is at 4, so a
                // space is refused with the cursor at 4, just before it, and at 5, just after it.
                if (spaceBefore || spaceAfter) return true;
            }
        } catch (...) {
            reportFailure(QStringLiteral("New Group Name KP Error: "), 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Printing and the transaction history ------------------------------------

bool frmSelectPrintPF::PrePrint(bool CurrentFormOnly, bool Repeat) {
    int step = 1;
    try {
        // Printing may be asked for without the dialog having been opened; the checked rows exist
        // only after the load.
        ensureLoaded();
        step = 5;
        return m_batch.PrePrint(CurrentFormOnly, Repeat, checkedFormNames());
    } catch (...) {
        reportFailure(QStringLiteral("PrePrint Error: "), step);
        return false;
    }
}

void frmSelectPrintPF::writeGroupsAfterPrint(bool CurrentFormOnly) {
    // Checked once here, so the user gets one message and not one for each group below.
    if (m_fileGroupsUnread) {
        selectPrintReportUnreadStore(true);
        return;
    }
    // The last job is replaced while the list of all used forms only grows. After printing B and
    // later A, the first holds A and the second holds B and A.
    SaveGroup(true, kSelectPrintLastJob, false, CurrentFormOnly);
    SaveGroup(true, kSelectPrintAllForms, true, CurrentFormOnly);
    const int index = m_lstGroups->currentRow();
    // Index 2 is the last preset in print mode, and transaction-history mode does not come here. A
    // user's group chosen for the job is also written to the file's store, with the rows checked
    // now.
    if (index > 2) SaveGroup(true, m_lstGroups->item(index)->text(), false, false);
}

void frmSelectPrintPF::cmdPrintSelectedFormsClick() {
    // The button reads "Close" in this mode.
    if (m_transactionHistory) {
        reject();   // Close
        return;
    }
    int step = 1;
    try {
        Hourglass hourglass;
        step = 2;
        if (PrePrint(false, false)) {
            step = 3;
            writeGroupsAfterPrint(false);
        }
        step = 4;
        // Runs whether or not the job went out, and shows the last job as the file's store holds
        // it, which after a successful print is the forms just printed.
        selectGroupEntry(0);
    } catch (...) {
        reportFailure(QStringLiteral("CMD Print Selected Forms Error: "), step);
    }
}

void frmSelectPrintPF::cmdPrintCurrentFormClick() {
    if (m_transactionHistory) {
        setTransactionClick();
        return;
    }
    int step = 1;
    try {
        Hourglass hourglass;
        step = 2;
        // After a successful print the active form's row is checked as if the user had done it.
        // This comes before the groups are written, because a user's group chosen in the list is
        // saved from the checked rows.
        if (PrePrint(true, false)) {
            step = 3;
            const QString activeName = activeFormName();
            for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r) {
                if (isCategoryRow(r) || isChecked(r) || m_grid->text(r, ColFormName) != activeName) continue;
                m_grid->setCheckBox(r, ColCheck, r, ColCheck, FlexGridModel::CheckBox::Checked);
                break;
            }
            m_groupJustLoaded = true;
            UpdateButtons();
            // The last job and the list of used forms take the active form alone here, even when
            // other rows are checked.
            writeGroupsAfterPrint(true);
        }
        step = 4;
        selectGroupEntry(0);
    } catch (...) {
        reportFailure(QStringLiteral("Print Current Form Error: "), step);
    }
}

// Set Transaction: the file's "All Forms Used in Current File" becomes the
// checked rows, keeping the members the grid has no row for (forms the menus
// do not list today were still used by this transaction).
void frmSelectPrintPF::setTransactionClick() {
    if (m_fileGroupsUnread) {
        selectPrintReportUnreadStore(true);
        return;
    }
    // Collected before saving, because saveGroupOf puts a new object in place of the store being
    // walked below.
    QStringList candidates = checkedFormNames();
    for (const auto& member : m_fileGroups->NewEnum()) {
        if (member->GroupName() != kSelectPrintAllForms) continue;
        bool listed = false;
        for (int r = FlexGridModel::FixedRows; r < m_grid->rows() && !listed; ++r)
            listed = !isCategoryRow(r) &&
                     m_grid->text(r, ColFormName).compare(member->formname(), Qt::CaseInsensitive) == 0;
        // With A, B and X stored, A and B in the grid and only A checked, the new list is A and X.
        // B was unchecked by the user, while X has no row in which to uncheck it.
        if (!listed) candidates << member->formname();
    }
    // Replaces the list instead of merging, so unchecked forms leave it. A successful write also
    // clears the hub's record of changed forms.
    saveGroupOf(true, kSelectPrintAllForms, false, candidates);
    selectGroupEntry(0);
}

void frmSelectPrintPF::SaveTransaction() {
    // Records the transaction without showing the dialog. In transaction-history mode the load
    // selects entry 0, which checks the stored forms and the changed ones, and the next call
    // writes that set back.
    ensureLoaded();
    setTransactionClick();
    vbctl::unloadForm(this);
}

}  // namespace brindle

#include "moc_frmSelectPrintPF.cpp"
