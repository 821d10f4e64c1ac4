#include "SamplePrint.h"
#include "SamplePlace.h"

#include "host/fields/RichTextBox.h"
#include "host/print/PrintWindowParts.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/KeptText.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace brindle::tabssample {
namespace {

// The sample pages: the page box (its Tag the paper size: 5 legal, 1
// letter) and its caption. Each box prints the page file named after it.
struct SamplePage {
    const char* box;
    const char* paper;
    const char* caption;
};
constexpr SamplePage kSamplePages[] = {{"chkSampleFront", "5", "Sample Agreement, page 1 (legal)"},
                                       {"chkSampleBack", "1", "Sample Agreement, page 2 (letter)"},
                                       {"chkSampleRider", "1", "Sample Rider"}};

// The variant-array keys the sample pages use and the element each names
// on the sample contract (txtVarious1, txtVarious2).
struct VariantKey {
    const char* key;
    int index;
};
constexpr VariantKey kVariantKeys[] = {{"frmSampleContracttxtDeposit", 1}, {"frmSampleContracttxtBalance", 2}};

// The form whose page pictures "DrawPicture" draws ("<form><page - 1>w").
const QString kPictureForm = QStringLiteral("frmSampleContract");

// The window's stored pictures, drawn small: the maker's mark in black and
// white (a ring with a bar) and the mark beside title bars (a triangle).
QImage samplePicture(bool ring) {
    QImage image(48, 42, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    if (ring) {
        painter.setPen(QPen(Qt::black, 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(6, 4, 34, 34));
        painter.drawLine(QPointF(30, 28), QPointF(44, 40));
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(40, 21), QPointF(8, 38)}));
    }
    return image;
}

}  // namespace

SampleControls::SampleControls(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QStringLiteral("controlscollection"));
}

QObject* SampleControls::clscontrolfromKey(const QString& key) const {
    for (const VariantKey& k : kVariantKeys)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return vbctl::findControl(m_window, QStringLiteral("txtVarRegister"), QString::number(k.index));
    return nullptr;
}

frmSamplePrint::frmSamplePrint(QObject* hub, QWidget* parent)
    : QWidget(parent), m_hub(hub), m_vsp(new PrintDocument(this)), m_pdf(new PdfWriter(this)) {
    setObjectName(QStringLiteral("frmSamplePrint"));
    setProperty("Tag", QStringLiteral("Sample Contract Print"));
    setWindowTitle(QStringLiteral("Print Sample Contract"));
    resize(900, 700);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    auto* menus = new MenuModel(bar, this);
    menus->addArray(nullptr, QStringLiteral("mnuPreview"), QStringLiteral("&Print Preview"));
    menus->addCommand(nullptr, QStringLiteral("mnuHistory"), QStringLiteral("&Transaction History"));
    connect(menus, &MenuModel::Click, this, [this](MenuEntry* item) {
        if (vbctl::keptTextRefuses(this)) return;
        if (item->Name().compare(QLatin1String("mnuPreview"), Qt::CaseInsensitive) == 0)
            mnuPreview_Click(static_cast<qint16>(item->Index()));
        else if (item->Name().compare(QLatin1String("mnuHistory"), Qt::CaseInsensitive) == 0)
            mnuHistory_Click();
    });
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);
    int row = 0;
    for (const SamplePage& p : kSamplePages) {
        auto* box = place<QCheckBox>(this, p.box);
        box->setText(QString::fromLatin1(p.caption));
        box->setProperty("Tag", QString::fromLatin1(p.paper));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { PrintCheck(); });
        m_pages << box;
        grid->addWidget(box, row++, 0, 1, 2);
    }
    auto* informs = place<QComboBox>(this, "cmbInforms");
    informs->addItem(kPictureForm);
    informs->hide();
    // "Number Lines": the hub's choice, kept as the setting Data\LineNumbering.
    m_numberLines = place<QCheckBox>(this, "chkNumberLines");
    m_numberLines->setText(QStringLiteral("Number Lines"));
    connect(m_numberLines, &QCheckBox::toggled, this, [this](bool on) {
        letRequired(m_hub, u"LineNumbering", on);
        PerUserSettings::instance().SaveSetting(getRequired(m_hub, u"MyAppTitle").toString(), QStringLiteral("Data"),
                                                QStringLiteral("LineNumbering"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    grid->addWidget(m_numberLines, row++, 0, 1, 2);
    // Copies, collation and a paper size for every page.
    grid->addWidget(new QLabel(QStringLiteral("Number of copies"), this), row, 0);
    auto* copies = place<QComboBox>(this, "cmbNumberOfCopies");
    copies->setEditable(true);
    // A count typed is the box's text, not a new entry of the list.
    copies->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= 9; ++n) copies->addItem(QString::number(n));
    printwindows::keepCopyCountsOnly(copies->lineEdit());
    grid->addWidget(copies, row++, 1);
    auto* collate = place<QCheckBox>(this, "chkCollate");
    collate->setText(QStringLiteral("Collate"));
    grid->addWidget(collate, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Paper size for every page (5 legal)"), this), row, 0);
    auto* paperSize = place<QLineEdit>(this, "txtPaperSize");
    printwindows::keepPaperSizesOnly(paperSize);
    grid->addWidget(paperSize, row++, 1);
    // Choices this sample does not offer yet: off by design.
    auto* broker = place<QGroupBox>(this, "fraBrokerNotices");
    broker->setTitle(QStringLiteral("Broker notices"));
    auto* brokerLayout = new QVBoxLayout(broker);
    auto* notice = place<QCheckBox>(broker, "chkBrokerNotice");
    notice->setText(QStringLiteral("Broker's notice to buyer"));
    brokerLayout->addWidget(notice);
    broker->setEnabled(false);
    grid->addWidget(broker, row++, 0, 1, 2);
    auto* officeCopy = place<QCheckBox>(this, "chkOfficeCopy");
    officeCopy->setText(QStringLiteral("Office copy stamp"));
    officeCopy->setEnabled(false);
    grid->addWidget(officeCopy, row++, 0, 1, 2);
    auto* print = place<QPushButton>(this, "cmdPrint");
    print->setText(QStringLiteral("&Print"));
    connect(print, &QPushButton::clicked, this, [this] {
        if (!vbctl::keptTextRefuses(this)) cmdPrint_Click();
    });
    grid->addWidget(print, row, 0);
    auto* save = place<QPushButton>(this, "cmdSave");
    save->setText(QStringLiteral("&Save"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (!vbctl::keptTextRefuses(this)) cmdSave_Click();
    });
    grid->addWidget(save, row++, 1);
    auto* preview = place<QPushButton>(this, "cmdPrintPreview");
    preview->setText(QStringLiteral("Print Preview"));
    connect(preview, &QPushButton::clicked, this, [this] {
        if (!vbctl::keptTextRefuses(this)) cmdPrintPreview_Click();
    });
    grid->addWidget(preview, row, 0);
    // The way out, by the button and by Escape, as the other print windows
    // have it: a close request, which with the preview showing closes the
    // preview only.
    auto* closeButton = place<QPushButton>(this, "cmdCancel");
    closeButton->setText(QStringLiteral("Close"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    grid->addWidget(closeButton, row++, 1);
    // The pictures the logo commands draw, and the elements the variant
    // commands address.
    for (const char* image : {"imgQuillonLogoBW", "Image1", "imgUserLogo"}) place<QLabel>(this, image)->hide();
    for (const auto& [image, ring] : {std::pair{"imgQuillonLogoBW", true}, std::pair{"Image1", false}}) {
        auto* label = findChild<QLabel*>(QLatin1String(image));
        const QImage picture = samplePicture(ring);
        label->setPixmap(QPixmap::fromImage(picture));
        label->setProperty("Picture", picture);
    }
    // Registers and the page text the engine fills, out of the user's reach.
    for (const VariantKey& k : kVariantKeys) {
        auto* reg = place<QLineEdit>(this, "txtVarRegister", k.index);
        vbctl::declareBoxKind(reg, vbctl::BoxKind::Text);
        reg->hide();
    }
    m_rich = place<RichTextBox>(this, "RichTextBox1");
    vbctl::declareBoxKind(m_rich, vbctl::BoxKind::Text);
    m_rich->hide();
    m_vsp->setObjectName(QStringLiteral("vsPrinter1"));
    m_pdf->setObjectName(QStringLiteral("VsPDF"));
    // Printing goes to the printer until a preview is asked for.
    m_vsp->setPreview(false);
    // Every line the control starts is recorded for line numbering.
    connect(m_vsp, &PrintDocument::lineStarted, this, [this] { callByName(m_hub, u"GenNewLines"); });
    // The preview lies over the window while it shows.
    auto* view = new PrintPreview(m_vsp, this);
    view->setObjectName(QStringLiteral("vsPrinter1Preview"));
    m_vsp->setVisible(false);
    m_controls = new SampleControls(this);
}

QObject* frmSamplePrint::richTextBox() const { return m_rich; }
QObject* frmSamplePrint::printControl() const { return m_vsp; }
QObject* frmSamplePrint::pdfWriter() const { return m_pdf; }
QObject* frmSamplePrint::engine() const { return objectOf(getRequired(m_hub, u"PrintSubs")); }

void frmSamplePrint::Preprocess() {
    const QString stored = PerUserSettings::instance().GetSetting(getRequired(m_hub, u"MyAppTitle").toString(),
                                                                  QStringLiteral("Data"), QStringLiteral("LineNumbering"),
                                                                  QStringLiteral("0"));
    m_numberLines->setChecked(stored == QLatin1String("1"));
    letRequired(m_hub, u"LineNumbering", m_numberLines->isChecked());
    callByName(m_hub, u"LoadPrintForm");
    callRequired(m_hub, u"LoadControlsFromCol", {this});
    callByName(m_hub, u"PrinterInitialSettings", {this});
    PrintCheck();
}

void frmSamplePrint::PrintCheck() {
    bool any = false;
    for (QCheckBox* box : m_pages) any = any || box->isChecked();
    vbctl::findControl(this, QStringLiteral("cmdPrint"))->setEnabled(any);
}

void frmSamplePrint::PrintVsp(bool& NewPageTest) {
    callRequired(m_hub, u"PrinterInitialSettings", {this});
    // The pages alone: a print stores the window's choices (the engine's
    // DoPrint does), a preview stores nothing.
    QObject* job = engine();
    bool started = NewPageTest;
    for (QCheckBox* box : m_pages)
        callRequired(job, u"PrintAForm", {box, byRef(m_workingFile), byRef(started)});
}

void frmSamplePrint::footerMargins(QObject* vsp) {
    // The sample pages' own margins: three quarters of an inch at the
    // sides, half an inch at the bottom.
    letRequired(vsp, u"MarginLeft", 1080);
    letRequired(vsp, u"MarginRight", 1080);
    letRequired(vsp, u"MarginBottom", 720);
}

void frmSamplePrint::PrintVsp() {
    bool newPage = false;
    PrintVsp(newPage);
}

void frmSamplePrint::cmdPrint_Click() {
    QObject* job = engine();
    setRequired(job, u"vsP", m_vsp);
    setRequired(job, u"MyPrintForm", this);
    callRequired(job, u"DoPrint");
}

void frmSamplePrint::cmdPrintPreview_Click() { mnuPreview_Click(0); }

void frmSamplePrint::mnuPreview_Click(qint16 Index) {
    callRequired(engine(), u"mnuPreviewClicked", {int(Index), true, this, m_vsp, QVariant()});
}

void frmSamplePrint::mnuHistory_Click() {
    qint16 item = 0;
    callRequired(m_hub, u"ClickMenuToolsSubMenu", {byRef(item), this});
}

void frmSamplePrint::cmdSave_Click() {
    QObject* job = engine();
    setRequired(job, u"MyPrintForm", this);
    callRequired(job, u"SavePrintForm");
}

void frmSamplePrint::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmSamplePrint::keyPressEvent(QKeyEvent* event) {
    // Escape, wherever the keyboard is in the window, as a dialog's Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmSamplePrint::closeEvent(QCloseEvent* event) {
    // Not over a paper size or a count of copies the window refuses.
    if (vbctl::keptTextRefuses(this)) {
        event->ignore();
        return;
    }
    qint16 cancel = 0;
    callByName(engine(), u"QueryUnload", {byRef(cancel)});
    if (cancel != 0) {
        event->ignore();
        return;
    }
    // Closing unloads the window: the contract makes a new one next time.
    QWidget::closeEvent(event);
    setProperty("Unloaded", true);
    deleteLater();
}

frmSampleContract::frmSampleContract(QObject* hub, QWidget* parent)
    : QWidget(parent), m_hub(hub), m_amounts(hub), m_ruled(hub) {
    setObjectName(QStringLiteral("frmSampleContract"));
    setProperty("Tag", QStringLiteral("Sample Contract"));
    setWindowTitle(QStringLiteral("Sample Contract"));
    // Shown inside the main window, whose menus serve it: File > Print
    // reaches its print window, Tools its word-processor addendum.
    setProperty("MDIChild", true);
    resize(600, 400);
    auto* grid = new QGridLayout(this);
    struct Field {
        const char* name;
        const char* caption;
        int index;
        bool amount = false;
    };
    const Field fields[] = {{"txtSeller", "Seller", -1},
                            {"txtBuyer", "Buyer", -1},
                            {"txtAddress", "Address", -1},
                            {"txtLegal", "Legal description", -1},
                            {"txtPrice", "Purchase price", -1, true},
                            {"txtLoanAmount", "New loan amount", -1, true},
                            {"txtCloseDate", "Closing date", -1},
                            {"txtVarious", "Deposit", 1, true},
                            {"txtVarious", "Balance to close", 2, true},
                            {"txtBalanceDue", "Balance due", -1, true},
                            {"txtAssessment", "Regular assessment", -1, true}};
    int row = 0;
    for (const Field& f : fields) {
        auto* label = new QLabel(QString::fromLatin1(f.caption), this);
        grid->addWidget(label, row, 0);
        auto* edit = place<QLineEdit>(this, f.name, f.index);
        reportUserEdits(m_hub, this, edit);
        if (f.amount)
            m_amounts.add(edit);
        else if (QByteArray(f.name) == "txtCloseDate")
            m_ruled.add(edit, QStringLiteral("date"));
        else
            vbctl::declareBoxKind(edit, vbctl::BoxKind::Text);
        grid->addWidget(edit, row, 1);
        // The loan amount as a percentage of the price, as the contract
        // forms offer it: the host's financing-percentage window.
        if (QByteArray(f.name) == "txtLoanAmount") {
            auto* percent = new QPushButton(QStringLiteral("Financing %"), this);
            percent->setObjectName(QStringLiteral("cmdLoanPercent"));
            connect(percent, &QPushButton::clicked, this, [this] {
                callByName(m_hub, u"ShowLoanPercent",
                           {QVariant::fromValue<QObject*>(findChild<QLineEdit*>(QStringLiteral("txtPrice"))),
                            QVariant::fromValue<QObject*>(findChild<QLineEdit*>(QStringLiteral("txtLoanAmount")))});
            });
            grid->addWidget(percent, row, 2);
        }
        ++row;
    }
    // The additional terms are paragraphs, and take the clause library's
    // clauses: a box of several lines made for long text (its Tag the
    // capacity the library looks for), left by Tab as every box is. Every
    // change counts once the form is activated, a clause inserted as well
    // as a key typed; the load's own writes count for nothing.
    grid->addWidget(new QLabel(QStringLiteral("Additional terms"), this), row, 0, Qt::AlignTop);
    auto* terms = placeBox<QPlainTextEdit>(this, "txtAddlTerms", vbctl::BoxKind::Text);
    terms->setProperty("Tag", QStringLiteral("100000"));
    terms->setTabChangesFocus(true);
    terms->setFixedHeight(terms->fontMetrics().lineSpacing() * 4 + 2 * terms->frameWidth() + 8);
    connect(terms, &QPlainTextEdit::textChanged, this, [this] { callByName(m_hub, u"MyChangeEvent", {this}); });
    grid->addWidget(terms, row++, 1);
    // The rider's check boxes: membership is mandatory; the approval
    // paragraph does not apply (struck out).
    const Field boxes[] = {{"chkMandatory", "Membership is mandatory", -1},
                           {"chkNoApproval", "No association approval", -1}};
    for (const Field& f : boxes) {
        auto* box = place<QCheckBox>(this, f.name, f.index);
        box->setText(QString::fromLatin1(f.caption));
        reportUserEdits(m_hub, this, box);
        grid->addWidget(box, row++, 1);
    }
}

frmSampleContract::~frmSampleContract() { delete m_print.data(); }

void frmSampleContract::Preprocess() { Preprocess(false); }

bool frmSampleContract::FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
    return m_amounts.answer(Handler, Index, Args) || m_ruled.answer(Handler, Index, Args);
}

void frmSampleContract::Preprocess(bool PrintTime) {
    // What the load writes is no edit of the user's.
    const bool activated = m_formActivated;
    m_formActivated = false;
    callByName(m_hub, u"LoadControlsFromCol", {this});
    showStoredAmountsAsMoney(m_hub, this, m_amounts.boxes(), PrintTime);
    m_formActivated = activated;
}

void frmSampleContract::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

frmGroupA::frmGroupA(QObject* hub, QWidget* parent) : QWidget(parent), m_hub(hub) {
    setObjectName(QStringLiteral("frmGroupA"));
    setProperty("Tag", QStringLiteral("Sample Group A"));
    setWindowTitle(QStringLiteral("Sample Group A"));
    setProperty("MDIChild", true);
    resize(600, 200);
    auto* grid = new QGridLayout(this);
    const char* const fields[][2] = {{"txtPersonalProperty", "Personal property included"},
                                     {"txtLegalLine1", "Legal description"},
                                     {"txtLegalLine2", ""},
                                     {"txtLegalLine3", ""}};
    int row = 0;
    for (const auto& f : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(f[1]), this), row, 0);
        auto* edit = placeBox<QLineEdit>(this, f[0], vbctl::BoxKind::Text);
        reportUserEdits(m_hub, this, edit);
        grid->addWidget(edit, row++, 1);
    }
}

frmGroupA::~frmGroupA() { delete m_print.data(); }

QWidget* frmGroupA::PrinterForm() {
    if (!m_print || m_print->property("Unloaded").toBool()) m_print = new frmSamplePrint(m_hub);
    return m_print;
}

void frmGroupA::Preprocess() { callByName(m_hub, u"LoadControlsFromCol", {this}); }

void frmGroupA::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmGroupA::Preprocess(bool PrintTime) {
    Q_UNUSED(PrintTime);
    Preprocess();
}

QWidget* frmSampleContract::PrinterForm() {
    if (!m_print || m_print->property("Unloaded").toBool()) m_print = new frmSamplePrint(m_hub);
    return m_print;
}

void frmSampleContract::GetToPrintInForm() {
    auto* doc = qobject_cast<PrintDocument*>(m_vsP.data());
    if (!doc) return;
    if (m_function != QLatin1String("SampleSignature")) return;
    // The value as every field of the page prints it, through the hub: this
    // window is filled only while it is the form in use, and a page printed
    // from another form (Sample Group A's print) hands the command to a
    // window the library has just made, empty.
    const QString who =
        callRequired(m_hub, u"MyValue", {m_fieldName, m_dataType, m_printerForm.data()}).toString();
    doc->setText(QStringLiteral("\r\n\r\n______________________________   ") + who + QStringLiteral("   Date: __________"));
}

}  // namespace brindle::tabssample

#include "moc_SamplePrint.cpp"
