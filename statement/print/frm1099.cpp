#include "statement/print/frm1099.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/WrappingCheck.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/dialogs/DialogFit.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QRadioButton>

namespace brindle::ledra {

namespace {

// The window's height includes the status strip along its foot.
constexpr double kForm1099Width = 14580, kForm1099Height = 9840;
const QString kPreferences = QStringLiteral("Preferences");
const QString kHudPreferences = QStringLiteral("HudPreferences");
constexpr char kInstructions1099[] =
    "INSTRUCTIONS: 1099s must be printed on original IRS forms, generally available from IRS at no charge. Form "
    "1099 cannot normally be printed by laser or inkjet printers since special red OCR ink is required. Per IRS "
    "Revenue Procedure 2001-50.\r\n\r\nInsert a 1099 form in your printer (after removing the tear strip on the "
    "left side of the form) and print the information using this screen. If the text does not align correctly, use "
    "the adjustments available to the left of this instruction to correctly align the printing to the form. "
    "\r\n\r\nOne 1099 will be printed per page, with the lower two 1099s being marked as void. File with IRS along "
    "with form 1096 transmittal form.";

QLabel* label1099(ElasticOne* in, int index, const char* caption, const QRectF& twips) {
    auto* label = new QLabel(QString::fromLatin1(caption), in);
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("Index", index);
    label->setWordWrap(true);
    in->setDesignRect(label, twips);
    return label;
}

QWidget* box1099(ElasticOne* in, const char* registered, const char* name, const QRectF& twips,
                 vbctl::BoxKind kind) {
    QWidget* box = zttext::createControl(QString::fromLatin1(registered), in, QString::fromLatin1(name));
    in->setDesignRect(box, twips);
    vbctl::declareBoxKind(box, kind);
    return box;
}

QComboBox* adjustList1099(ElasticOne* in, const char* name, const QRectF& twips) {
    auto* list = new QComboBox(in);
    list->setObjectName(QString::fromLatin1(name));
    for (int n = -4; n <= 8; ++n) list->addItem(QString::number(n));
    in->setDesignRect(list, twips);
    return list;
}

void selectAdjustment(QComboBox* list, int value) { list->setCurrentIndex(list->findText(QString::number(value))); }

}  // namespace

frm1099::frm1099(QWidget* parent)
    : StatementDialog(QStringLiteral("frm1099"), QStringLiteral("1099"), QSizeF(kForm1099Width, kForm1099Height),
                      parent),
      m_vp(new PrintDocument(this)),
      m_drawing(m_vp) {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    m_menus = new MenuModel(bar, this);
    m_menus->addCommand(nullptr, QStringLiteral("mnuRefreshPrint"), QStringLiteral("Refresh Print"), false);
    connect(m_menus, &MenuModel::Click, this, [this](MenuEntry* entry) {
        if (entry->Name() == QLatin1String("mnuRefreshPrint")) Refresh();
    });
    addMenuBarClose(bar, this);

    m_vp->setObjectName(QStringLiteral("Vp"));
    m_preview = new PrintPreview(m_vp, ElasticOne1);
    m_preview->setObjectName(QStringLiteral("VpPreview"));
    ElasticOne1->setDesignRect(m_preview, QRectF(195, 60, 13440, 5235));

    label1099(ElasticOne1, 2, "Settlement Agent TIN", QRectF(600, 5490, 2900, 405));
    ztSettlementAgentTIN = box1099(ElasticOne1, zttext::ztTextName, "ztSettlementAgentTIN",
                                   QRectF(3630, 5490, 3795, 405), vbctl::BoxKind::Text);
    letRequired(ztSettlementAgentTIN, u"MaxLength", QStringLiteral("11"));
    label1099(ElasticOne1, 3, "Settlement Agent Tel. No.", QRectF(600, 5955, 2900, 405));
    ztSettlementAgentTEL = box1099(ElasticOne1, zttext::ztTextName, "ztSettlementAgentTEL",
                                   QRectF(3630, 5955, 3795, 405), vbctl::BoxKind::Text);
    letRequired(ztSettlementAgentTEL, u"MaxLength", QStringLiteral("14"));
    for (QWidget* box : {ztSettlementAgentTIN, ztSettlementAgentTEL}) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9);
        box->setFont(font);
    }
    // Two lines high: its caption wraps.
    chkServices = new WrappingCheckBox(
        QStringLiteral("Check here if Seller received property or services as part of the consideration"),
        ElasticOne1);
    chkServices->setObjectName(QStringLiteral("chkServices"));
    ElasticOne1->setDesignRect(chkServices, QRectF(8100, 5400, 5565, 510));
    label1099(ElasticOne1, 4, "Buyer's part of real estate tax (lines 106-107)", QRectF(8100, 5985, 3150, 405));
    // The buyer's part of the tax the 1099-S reports is never a credit.
    ztReTaxes = box1099(ElasticOne1, zttext::ztTextRightName, "ztReTaxes", QRectF(11340, 5985, 1905, 405),
                        vbctl::BoxKind::Amount);
    letRequired(ztReTaxes, u"BoxStyle", static_cast<int>(zttext::BoxStyle2::Dollars));
    letRequired(ztReTaxes, u"Alignment", static_cast<int>(zttext::ztAlignment::ztRight));

    ElasticOne2 = new ElasticOne(ElasticOne1);
    ElasticOne2->setObjectName(QStringLiteral("ElasticOne2"));
    ElasticOne2->setDesignSize(QSizeF(6045, 2490));
    ElasticOne1->setDesignRect(ElasticOne2, QRectF(210, 6705, 6045, 2490));
    optEdge0 = new QRadioButton(QStringLiteral("Centered"), ElasticOne2);
    optEdge1 = new QRadioButton(QStringLiteral("Left Edge"), ElasticOne2);
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = i == 0 ? optEdge0 : optEdge1;
        option->setObjectName(QStringLiteral("optEdge"));
        option->setProperty("Index", i);
        ElasticOne2->setDesignRect(option, QRectF(180, i == 0 ? 570 : 1500, 2400, 400));
        connect(option, &QRadioButton::clicked, this, [this, i] { optEdge_Click(i); });
    }
    label1099(ElasticOne2, 0, "Horizontal Page Adjustment:", QRectF(2880, 510, 1700, 500));
    cmbLeftAdjust = adjustList1099(ElasticOne2, "cmbLeftAdjust", QRectF(4680, 540, 1000, 345));
    label1099(ElasticOne2, 1, "Vertical Page Adjustment:", QRectF(2880, 1500, 1700, 500));
    cmbTopAdjust = adjustList1099(ElasticOne2, "cmbTopAdjust", QRectF(4680, 1560, 1000, 345));

    lblInstructions = new QLabel(ElasticOne1);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setFrameShape(QFrame::Box);
    lblInstructions->setWordWrap(true);
    ElasticOne1->setDesignRect(lblInstructions, QRectF(6540, 6705, 7605, 2490));

    // The word for a character a box refused is shown here, in the window
    // the user types in, not on the main window's status line behind it.
    placeStatusStrip(kForm1099Width, kForm1099Height);

    forwardBoxEvents(ztSettlementAgentTIN);
    forwardBoxEvents(ztSettlementAgentTEL);
    // The tax box's keys go to the handler; its changes do nothing.
    if (auto* taxes = qobject_cast<ZtTextControlBase*>(ztReTaxes)) {
        connect(taxes, &ZtTextControlBase::KeyPress, this,
                [this](qint16& KeyAscii) { fieldEvents()->KeyPress(ztReTaxes, KeyAscii); });
        connect(taxes, &ZtTextControlBase::KeyDown, this,
                [this](qint16& KeyCode, qint16& Shift) { fieldEvents()->KeyDown(ztReTaxes, KeyCode, Shift); });
    }
    connect(chkServices, &QCheckBox::stateChanged, this, [this] { Refresh(); });
    connect(cmbLeftAdjust, &QComboBox::currentIndexChanged, this, [this] { cmbLeftAdjust_Click(); });
    connect(cmbTopAdjust, &QComboBox::currentIndexChanged, this, [this] { cmbTopAdjust_Click(); });

    // The load.
    beginLoad();
    lblInstructions->setText(QString::fromLatin1(kInstructions1099).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVariant taxes = (MoneyToCurrency(FieldValue(QStringLiteral("L106"))) +
                      MoneyToCurrency(FieldValue(QStringLiteral("L107"))))
                         .toNumberText();
    vbctl::setText(ztReTaxes, host().FormatCurrency(taxes));
    // A paper feed other than "0" or "1" is "Centered".
    const QString edge = GetSetting(AppTitle(), kHudPreferences, QStringLiteral("Edge1099"), QStringLiteral("0"));
    (edge == QLatin1String("1") ? optEdge1 : optEdge0)->setChecked(true);
    selectAdjustment(cmbLeftAdjust, Form1099Print::AdjustmentFromSetting(GetSetting(
                                        AppTitle(), kPreferences, QStringLiteral("1099LeftEdgeAdjust"), QStringLiteral("0"))));
    selectAdjustment(cmbTopAdjust, Form1099Print::AdjustmentFromSetting(GetSetting(
                                       AppTitle(), kPreferences, QStringLiteral("1099TopEdgeAdjust"), QStringLiteral("0"))));
    vbctl::setText(ztSettlementAgentTEL,
                   GetSetting(AppTitle(), kHudPreferences, QStringLiteral("SettlementAgentTEL"), QString()));
    vbctl::setText(ztSettlementAgentTIN,
                   GetSetting(AppTitle(), kHudPreferences, QStringLiteral("SettlementAgentTIN"), QString()));
    m_drawing.GetCourierFont();
    m_vp->setPreview(true);
    m_vp->setZoom(100);
    if (!host().IsExe()) m_menus->find(QStringLiteral("mnuRefreshPrint"))->setVisible(true);
}

frm1099::~frm1099() = default;

QObject* frm1099::VpObject() const { return m_vp; }

Form1099Entries frm1099::entries() const {
    Form1099Entries e;
    e.leftAdjust = cmbLeftAdjust->currentText().toInt();
    e.topAdjust = cmbTopAdjust->currentText().toInt();
    e.agentTin = vbctl::valueText(ztSettlementAgentTIN);
    e.agentTel = vbctl::valueText(ztSettlementAgentTEL);
    e.reTaxes = vbctl::valueText(ztReTaxes);
    e.services = chkServices->isChecked();
    return e;
}

void frm1099::Form_Activate() {
    m_drawing.SetUpPage();
    m_drawing.DrawForm1(entries());
    setCursor(Qt::ArrowCursor);
    setFormActivated(true);
}

void frm1099::Refresh() {
    m_vp->KillDoc();
    Form_Activate();
}

void frm1099::showEvent(QShowEvent* event) {
    StatementDialog::showEvent(event);
    Form_Activate();
}

void frm1099::ztSettlementAgentTIN_GotFocus() { fieldEvents()->GotFocus(ztSettlementAgentTIN); }
void frm1099::ztSettlementAgentTIN_LostFocus() { fieldEvents()->LostFocus(ztSettlementAgentTIN); }
void frm1099::ztSettlementAgentTEL_GotFocus() { fieldEvents()->GotFocus(ztSettlementAgentTEL); }
void frm1099::ztSettlementAgentTEL_LostFocus() { fieldEvents()->LostFocus(ztSettlementAgentTEL); }
void frm1099::ztReTaxes_GotFocus() { fieldEvents()->GotFocus(ztReTaxes); }
void frm1099::ztReTaxes_LostFocus() { fieldEvents()->LostFocus(ztReTaxes); }

void frm1099::validateSetting(QWidget* box, const char* key, bool& Cancel) {
    clsControls* events = fieldEvents();
    if (vbctl::valueText(box) == events->OldVal().toString()) return;
    events->Validate(box, Cancel);
    if (Cancel) return;
    const QString trimmed = vbctl::valueText(box).trimmed();
    vbctl::setText(box, trimmed);
    SaveSetting(AppTitle(), kHudPreferences, QString::fromLatin1(key), trimmed);
    Refresh();
}

void frm1099::ztSettlementAgentTIN_Validate(bool& Cancel) {
    validateSetting(ztSettlementAgentTIN, "SettlementAgentTIN", Cancel);
}

void frm1099::ztSettlementAgentTEL_Validate(bool& Cancel) {
    validateSetting(ztSettlementAgentTEL, "SettlementAgentTEL", Cancel);
}

void frm1099::ztReTaxes_Validate(bool& Cancel) {
    clsControls* events = fieldEvents();
    if (vbctl::valueText(ztReTaxes) == events->OldVal().toString()) return;
    events->Validate(ztReTaxes, Cancel);
    if (!Cancel) Refresh();
}

void frm1099::storeAdjustment(QComboBox* list, const char* key) {
    if (!FormActivated()) return;
    const QString chosen = QString::number(list->currentText().trimmed().toInt());
    SaveSetting(AppTitle(), kPreferences, QString::fromLatin1(key), chosen);
    Refresh();
}

void frm1099::cmbLeftAdjust_Click() { storeAdjustment(cmbLeftAdjust, "1099LeftEdgeAdjust"); }

void frm1099::cmbTopAdjust_Click() { storeAdjustment(cmbTopAdjust, "1099TopEdgeAdjust"); }

void frm1099::optEdge_Click(int Index) {
    if (!FormActivated()) return;
    SaveSetting(AppTitle(), kHudPreferences, QStringLiteral("Edge1099"), QString::number(Index));
    const int left = Index == 0 ? 4 : 0;
    if (cmbLeftAdjust->currentText() == QString::number(left))
        cmbLeftAdjust_Click();  // the same entry chosen again still counts
    else
        selectAdjustment(cmbLeftAdjust, left);
    Refresh();
}

}  // namespace brindle::ledra

#include "moc_frm1099.cpp"
