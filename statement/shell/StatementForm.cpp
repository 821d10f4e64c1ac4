#include "statement/shell/StatementForm.h"

#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/Toolbar.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldForwarding.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/shell/FormCommands.h"
#include "statement/shell/FormLayout.h"
#include "statement/shell/FormPayoffBoxes.h"
#include "statement/shell/FormPreparation.h"
#include "statement/shell/StatementMenus.h"
#include "statement/shell/TabHandling.h"
#include "statement/shell/modMru.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

namespace brindle::ledra {

namespace {

// The six display names differ only in their trailing punctuation.
constexpr std::array<const char*, 6> kTags = {
    "Hud-1 Settlement Statement",   // frmHud1
    "Hud-1 Settlement Statement,",  // frmHud1B
    "Hud-1 Settlement Statement.",  // frmHud1P2
    "Hud-1 Settlement Statement..", // frmHud1P2B
    "Hud-1 Settlement Statement:",  // frmHud1P2C
    "Hud-1 Settlement Statement::", // frmHud1P2D
};

// The pictures used in the HUD-1A layout carry "hud1a" in their Tag.
bool usedInHud1A(int picture) { return picture == 0 || picture >= 6; }

// The tool bar's buttons in order, and the ones the form's load hides.
struct ToolbarRow {
    const char* key;
    QStyle::StandardPixmap icon;
    bool hidden;
};
constexpr std::array<ToolbarRow, 9> kToolbarRows = {{
    {"Copy", QStyle::SP_CustomBase, true},
    {"Cut", QStyle::SP_CustomBase, true},
    {"New", QStyle::SP_FileIcon, false},
    {"Open", QStyle::SP_DialogOpenButton, false},
    {"Paste", QStyle::SP_CustomBase, true},
    {"Print", QStyle::SP_CustomBase, false},
    {"Properties", QStyle::SP_CustomBase, true},
    {"Save", QStyle::SP_DialogSaveButton, false},
    {"Small Caps", QStyle::SP_CustomBase, true},
}};

// The forms that carry the developer's button for background texts.
bool savesBackgroundText(StatementFormId id) {
    return id == StatementFormId::Hud1 || id == StatementFormId::Hud1B || id == StatementFormId::Hud1P2B ||
           id == StatementFormId::Hud1P2D;
}

template <class W>
W* makeNamed(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

QString statementFormTag(StatementFormId id) { return QString::fromLatin1(kTags[static_cast<size_t>(id)]); }

const QRectF StatementForm::kTabStripRect(240, 240, 18375, 540);
const QRectF StatementForm::kPictureRect(240, 780, 18375, 11715);
const QRectF StatementForm::kStatusRect(0, 13080, 19080, 1200);

StatementForm::StatementForm(StatementFormId id, const QList<int>& pictures, QWidget* parent)
    : QWidget(parent), m_id(id), m_pictures(pictures) {
    setObjectName(QString::fromLatin1(kStatementFormNames[static_cast<size_t>(id)]));
    setWindowTitle(objectName());
    setProperty("Tag", statementFormTag(id));
    // Twips at the design screen's 15 per pixel.
    resize(static_cast<int>(kDesignWidth / 15), static_cast<int>(kDesignHeight / 15));

    m_ztControls = new clsControlsSpecial(this);
    m_ztControls->setMyForm(this);
    m_ztControls->setMySubs(Module1().Host.data());
    m_forwarding = std::make_unique<FieldForwarding>(this, [this] { return m_ztControls.data(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    m_menus = new MenuModel(bar, this);
    buildMenus();
    buildToolbar();
    layout->addWidget(m_toolbar);

    m_elForm = makeNamed<ElasticOne>(this, "elForm");
    // Frozen until the host's form sizer fits the form to the screen.
    m_elForm->setFreezeElastics(true);
    m_elForm->setAutoSizeChildren(ElasticOne::AutoSizeProportional);
    m_elForm->setDesignSize(QSizeF(kDesignWidth, kDesignHeight));
    layout->addWidget(m_elForm, 1);

    // First and last in the tab order until the form is first activated.
    m_txtFrontUp = makeNamed<QLineEdit>(m_elForm, "txtFrontUp");
    m_elForm->setDesignRect(m_txtFrontUp, QRectF(-20000, 0, 300, 285));

    m_tbsOptions = makeNamed<TabStrip>(m_elForm, "tbsOptions");
    // Every caption whole: where the eleven tabs do not fit the strip's
    // width, its scroll buttons bring the others in sight.
    m_tbsOptions->setUsesScrollButtons(true);
    m_tbsOptions->setElideMode(Qt::ElideNone);
    // Ten tabs by design; the form's load adds the eleventh.
    for (const QString& caption : tabCaptions(false, 1280).mid(0, 10)) m_tbsOptions->addTab(caption);
    m_elForm->setDesignRect(m_tbsOptions, kTabStripRect);
    connect(m_tbsOptions, &TabStrip::Click, this, [this] { TabStripClick(this); });

    // Behind the pictures, so made before them.
    m_shpBackGround = makeNamed<QWidget>(m_elForm, "shpBackGround");
    m_shpBackGround->setProperty("VbTypeName", QStringLiteral("Shape"));
    m_shpBackGround->setAutoFillBackground(true);
    m_elForm->setDesignRect(m_shpBackGround, kPictureRect);

    for (int n : m_pictures) {
        auto* pic = makeNamed<ElasticOne>(m_elForm, "picOptions");
        pic->setProperty("Index", n);
        pic->setProperty("Tag", usedInHud1A(n) ? QStringLiteral("hud1a") : QString());
        pic->setDesignSize(kPictureRect.size());
        m_elForm->setDesignRect(pic, kPictureRect);
        // The first picture shows until the tab strip chooses another.
        pic->setVisible(n == m_pictures.first());
        m_picOptions.append(pic);
    }

    auto* scroll = makeNamed<QScrollBar>(m_elForm, "VScroll1");
    scroll->setOrientation(Qt::Vertical);
    scroll->hide();
    m_elForm->setDesignRect(scroll, QRectF(18660, 780, 255, 11715));

    buildStatusStrip();

    if (savesBackgroundText(m_id)) {
        // Out of sight and disabled until the host's background editing
        // brings it in.
        auto* save = makeNamed<QPushButton>(m_elForm, "CmdTempSaveBackgroundText");
        save->setText(QStringLiteral("Save Background Text"));
        save->setEnabled(false);
        m_elForm->setDesignRect(save, QRectF(-20000, 600, 1800, 375));
        connect(save, &QPushButton::clicked, this, [this] { CmdTempSaveBackgroundText_Click(); });
    }

    m_txtBackDown = makeNamed<QLineEdit>(m_elForm, "txtBackDown");
    m_elForm->setDesignRect(m_txtBackDown, QRectF(-20000, 300, 300, 285));

    // The form sees every key before its controls do.
    tabgeo::installKeyPreview(this, [this](qint16& code, qint16& shift) { Form_KeyDown(code, shift); });

    // Form_Load.
    for (const ToolbarRow& row : kToolbarRows)
        if (row.hidden) m_toolbar->button(QString::fromLatin1(row.key))->setVisible(false);
    m_beenHere = false;
    // frmHud1B keeps its layout flag from one load to the next.
    if (m_id != StatementFormId::Hud1B) m_modeLayoutDone = false;
    bool force = true;
    SetTabCaptions(m_tbsOptions, force);
}

StatementForm::~StatementForm() = default;

void StatementForm::buildMenus() {
    buildStatementMenus(*m_menus, m_id);
    connect(m_menus, &MenuModel::Click, this, &StatementForm::onMenuClick);
}

void StatementForm::onMenuClick(MenuEntry* entry) { RunMenuCommand(this, entry); }

void StatementForm::runMenuEntry(const QString& name) { RunMenuCommand(this, m_menus->find(name)); }

bool StatementForm::isPageTwo() const { return m_id >= StatementFormId::Hud1P2; }

void StatementForm::CalculateRoutine(bool& Cancel) { Cancel = false; }

void StatementForm::buildToolbar() {
    m_toolbar = makeNamed<Toolbar>(this, "Toolbar2");
    for (const ToolbarRow& row : kToolbarRows) {
        const QString key = QString::fromLatin1(row.key);
        // Without a picture of its own a button shows its caption.
        QIcon icon = row.icon == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(row.icon);
        if (key == QLatin1String("Print")) icon = QIcon::fromTheme(QStringLiteral("document-print"));
        m_toolbar->addButton(key, key, icon);
    }
    connect(m_toolbar, &Toolbar::ButtonClick, this,
            [this](ToolbarButton* button) { ToolbarButtonCommand(this, button->Key()); });
}

void StatementForm::buildStatusStrip() {
    m_elStatus = makeNamed<ElasticOne>(m_elForm, "elStatus");
    // Docked along the bottom of the form.
    m_elStatus->setAlign(2);
    m_elStatus->setDesignSize(kStatusRect.size());
    m_elForm->setDesignRect(m_elStatus, kStatusRect);
    auto* l303 = makeNamed<QLabel>(m_elStatus, "lblL303");
    l303->setText(QStringLiteral("Cash from Borrower: $ 0.00"));
    m_elStatus->setDesignRect(l303, QRectF(7200, 600, 5400, kCashLabelHeight));
    auto* l603 = makeNamed<QLabel>(m_elStatus, "lblL603");
    l603->setText(QStringLiteral("Cash to Seller: $ 0.00"));
    m_elStatus->setDesignRect(l603, QRectF(13200, 600, 5400, kCashLabelHeight));
    m_lblL303 = l303;
    m_lblL603 = l603;
}

ElasticOne* StatementForm::picOptions(int index) const {
    const qsizetype at = m_pictures.indexOf(index);
    return at < 0 ? nullptr : m_picOptions.at(at);
}

QObject* StatementForm::ztControls() const { return m_ztControls; }

clsControlsSpecial* StatementForm::fieldEvents() const { return m_ztControls; }

QObject* StatementForm::tbsOptionsObject() const { return m_tbsOptions; }

void StatementForm::replaceFieldEvents(clsControlsSpecial* events) {
    if (m_ztControls && m_ztControls != events) m_ztControls->deleteLater();
    if (events) events->setParent(this);
    m_ztControls = events;
}

void StatementForm::forwardFieldEvents(QWidget* box) { m_forwarding->forward(box); }

bool StatementForm::FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
    const bool handled = m_forwarding->fieldEvent(Handler, Index, Args);
    if (handled && isPageTwo() && Handler.compare(QLatin1String("ztTextRight_GotFocus"), Qt::CaseInsensitive) == 0)
        notePpiDecimalPlaces(Index);
    return handled;
}

void StatementForm::notePpiDecimalPlaces(const QVariant& index) {
    m_ppiDecimalPlaces = 0;
    try {
        QWidget* box = vbctl::findControl(this, QStringLiteral("ztTextRight"), index.toString());
        const QString ztName = getRequired(box, u"ztName").toString().trimmed();
        if (ztName.compare(QLatin1String(fieldname::DailyInterest), Qt::CaseInsensitive) != 0) return;
        QString text = vbctl::valueText(box);
        m_ppiDecimalPlaces = static_cast<qint16>(CountDecimals(text));
    } catch (const VbError&) {
        // A box without a field name counts as any other box.
    }
}

QObject* StatementForm::ActiveControl() const { return m_forwarding->activeControl(); }

void StatementForm::setFormchanged(bool value) {
    if (value) {
        if (HostContract* h = hostContract()) h->FormChangedEvent();
    }
    m_formChanged = value;
}

void StatementForm::HudFormLoad() {
    // A form loaded again is laid out for the statement's kind again.
    m_modeLayoutDone = false;
    LoadStatementForm(this);
}

void StatementForm::Preprocess() {
    bool printTime = false;
    Preprocess(printTime);
}

void StatementForm::Preprocess(bool& PrintTime) {
    PreprocessForm(this, m_beenHere, PrintTime);
    // The payoff boxes get back their worksheet values, which the
    // transaction keeps in the one statement value "PayoffInfo".
    const bool holdsPayoffBoxes =
        m_id == StatementFormId::Hud1 || m_id == StatementFormId::Hud1B || m_id == StatementFormId::Hud1P2D;
    if (holdsPayoffBoxes && !Module1().LoadZtNameOn) {
        FormPayoffBoxes boxes(this);
        RestorePayoffInfo(boxes);
    }
    preprocessOwn(PrintTime);
}

void StatementForm::preprocessOwn(bool /*printTime*/) {}

void StatementForm::activateOwn() {}

void StatementForm::TabOptions(QWidget* MyForm) { ShowSelectedTab(qobject_cast<StatementForm*>(MyForm)); }

void StatementForm::FileChanged() {
    if (ToolbarButton* save = m_toolbar->button(QStringLiteral("Save"))) save->setEnabled(host().FileChanged());
}

void StatementForm::UpdateFileMenu(const QString& Filename) { AddRecentFile(Filename); }

void StatementForm::GetRecentFiles() { LoadRecentFilesMenu(); }

void StatementForm::Form_Activate() {
    activateOwn();
    if (m_formActivated) {
        RestoreDefaultPointer();
        return;
    }
    m_tbsOptions->setFocus(Qt::OtherFocusReason);
    // The strip has the keyboard, not the box that had it when the form was
    // left (a page key hands the form over without the box losing it): the
    // commands of a box, CALCULATE and Payees, wait for a box to take it.
    if (clsControlsSpecial* events = fieldEvents()) events->LostFocus(m_tbsOptions);
    ActivateStatementForm(this);
    bool force = false;
    SetTabCaptions(m_tbsOptions, force);
}

void StatementForm::Form_KeyDown(qint16& KeyCode, qint16& Shift) {
    // Keys reach the form from Qt's event handling, where nothing may be
    // thrown: without a host there is nothing to do.
    HostContract* h = hostContract();
    if (!h) return;
    const bool tabKey = KeyCode == vbkeys::vbKeyTab && (Shift & vbkeys::CtrlMask);
    // The tab the key selects may belong to another form: the box the user
    // is in must accept its value first, as a click on the strip makes it.
    if (tabKey && !ValidateActiveControl(this, vbctl::activeControl(this))) return;
    m_selectingByKey = tabKey;
    struct Reset {
        QPointer<StatementForm> form;
        ~Reset() {
            if (form) form->m_selectingByKey = false;
        }
    } reset{this};
    h->FormKeyDown(this, KeyCode, Shift);
}

void StatementForm::tbsOptions_KeyPress(qint16& KeyAscii) { host().MytbsKeypress(this, KeyAscii); }

void StatementForm::txtFrontUp_GotFocus() { FocusWrapGotFocus(); }

void StatementForm::txtBackDown_GotFocus() { FocusWrapGotFocus(); }

void StatementForm::CmdTempSaveBackgroundText_Click() {
    try {
        host().SaveBack(this);
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("SaveBack"), currentVbFailure()), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void StatementForm::Form_Unload() {
    if (isPageTwo()) {
        m_formActivated = false;
        return;
    }
    if (QObject* printWindow = m_printerForm) {
        if (auto* w = qobject_cast<QWidget*>(printWindow)) w->close();
        printWindow->deleteLater();
    }
    m_printerForm = nullptr;
}

void StatementForm::closeEvent(QCloseEvent* event) {
    if (!event->spontaneous() && CloseRefused(this)) {
        event->ignore();
        return;
    }
    Form_Unload();
    QWidget::closeEvent(event);
}

bool StatementForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The host runs Form_Activate itself only when it shows a form again;
    // a form shown afresh is activated when its window becomes active.
    if (event->type() == QEvent::WindowActivate && !m_formActivated) Form_Activate();
    return handled;
}

void StatementForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeStatementForm(this);
}

}  // namespace brindle::ledra

#include "moc_StatementForm.cpp"
