#include "host/texttools/frmFarBarAddendum.h"

#include "host/fields/EntryRules.h"
#include "platform/controls/BoxKind.h"
#include "host/fields/RichTextBox.h"
#include "host/hub/MdiPlacement.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "host/menus/FormMenuTable.h"
#include "host/windows/StatusBar.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/FillScreen.h"
#include "platform/ui/UiServices.h"

#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace brindle {
namespace {

const QString kAddendumCategory = QStringLiteral("text");

template <class W>
W* addendumControl(QWidget* parent, const char* name, int index = -1) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

void addendumAt(QWidget* w, double left, double top, double width, double height) {
    tabgeo::set(w, tabgeo::Edge::Left, left);
    tabgeo::set(w, tabgeo::Edge::Top, top);
    tabgeo::set(w, tabgeo::Edge::Width, width);
    tabgeo::set(w, tabgeo::Edge::Height, height);
}

// The text fields whose events all go to the hub's shared routines.
bool isAddendumTextField(const QString& name) {
    static const QStringList names = {
        QStringLiteral("txtAddNo"),        QStringLiteral("txtCOMBuyer1"),          QStringLiteral("txtCOMBuyer2"),
        QStringLiteral("txtCOMBuyerName"), QStringLiteral("txtCOMPropertyAddress"), QStringLiteral("txtCOMSeller1"),
        QStringLiteral("txtCOMSeller2"),   QStringLiteral("txtCOMSellerName"),      QStringLiteral("txtDate")};
    return names.contains(name, Qt::CaseInsensitive);
}

}  // namespace

namespace addendum {
QString withoutBlankRuns(const QString& text) {
    QString out = text;
    // QString::replace scans from the left and never overlaps.
    out.replace(QString(11, QLatin1Char(' ')), QString());
    return out;
}
}  // namespace addendum

frmFarBarAddendum::frmFarBarAddendum(FormSubs& hub, QWidget* parent) : QWidget(parent), m_hub(&hub) {
    setObjectName(QStringLiteral("frmFarBarAddendum"));
    setProperty("Tag", QStringLiteral("Addendum to Contract [Built-In Multi-Page]"));
    // A window of its own: a fixed border, no minimize button, shown
    // maximized (filling the screen where nothing maximizes it).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    screen::maximizeFillingScreen(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("qt_menubar"));
    layout->setMenuBar(bar);
    m_menus = new MenuModel(bar, this);
    buildMenus();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("qt_client"));
    layout->addWidget(client, 1);
    m_status = new StatusBar(this);
    layout->addWidget(m_status);
    placeControls(client);

    // The form sees its keys first: the hub's keyboard moves between tabs.
    tabgeo::installKeyPreview(this, [this](qint16& code, qint16& shift) {
        if (m_hub) m_hub->FormKeyDown(this, code, shift);
    });
}

void frmFarBarAddendum::buildMenus() {
    formmenus::build(*m_menus, formmenus::Window::Addendum);
    // No strike-out editor here: the host enables Strikeout only for a form
    // that names one.
    m_menus->entry(QStringLiteral("mnuToolsStrikeout"))->setEnabled(false);
    connect(m_menus, &MenuModel::Click, this, [this](MenuEntry* entry) {
        formmenus::click(m_hub, entry, this, formmenus::Window::Addendum);
    });
}

QLineEdit* frmFarBarAddendum::textField(QWidget* panel, const char* name, int capacity, int index) {
    auto* box = addendumControl<QLineEdit>(panel, name, index);
    // Free text; the dates among these are kept to dates where placed.
    vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
    box->setProperty("Tag", QString::number(capacity));
    box->setFont(QFont(QStringLiteral("Courier New"), 9));
    connect(box, &QLineEdit::textChanged, this, [this] {
        if (m_hub) m_hub->MyChangeEvent(this, false, false);
    });
    return box;
}

void frmFarBarAddendum::placeControls(QWidget* client) {
    auto* strip = addendumControl<TabStrip>(client, "tbsOptions");
    strip->addTab(QStringLiteral("Addendum Information"));
    addendumAt(strip, 60, 60, 9370, 360);
    connect(strip, &TabStrip::Click, this, [this] {
        if (m_hub) m_hub->TabOptions(this);
    });
    // Tab past the last box goes to the strip; Shift+Tab must come back.
    strip->installEventFilter(this);

    auto* panel = addendumControl<QWidget>(client, "picOptions", 0);
    addendumAt(panel, 120, 420, 9250, 5400);

    // Tabbing reaches the first and last of these and moves on to the strip.
    m_frontUp = addendumControl<QLineEdit>(panel, "txtFrontUp");
    vbctl::declareBoxKind(m_frontUp, vbctl::BoxKind::Text);
    m_frontUp->setText(QStringLiteral("txtFrontUp"));
    addendumAt(m_frontUp, -4000, 0, 300, 285);

    auto* sellers = textField(panel, "txtCOMSellerName", 76);
    addendumAt(sellers, 630, 450, 7665, 285);
    m_firstField = sellers;
    auto* sellersNames = addendumControl<QPushButton>(panel, "cmbNamesSellers");
    sellersNames->setText(QStringLiteral("Names"));
    // The two Names buttons stand one above the other without overlapping.
    addendumAt(sellersNames, 8400, 450, 800, 270);
    connect(sellersNames, &QPushButton::clicked, this,
            [this] { buildNames("txtCOMSeller1", "txtCOMSeller2", "txtCOMSellerName", QStringLiteral("Sellers")); });

    // Beside its "Buyer:" (a line below the sellers' in the pre-printed
    // text, so that the two boxes do not run into each other), where the
    // sellers' box stands beside "Seller:".
    auto* buyers = textField(panel, "txtCOMBuyerName", 76);
    addendumAt(buyers, 630, 750, 7665, 285);
    auto* buyersNames = addendumControl<QPushButton>(panel, "cmdNamesBuyers");
    buyersNames->setText(QStringLiteral("Names"));
    addendumAt(buyersNames, 8400, 750, 800, 270);
    connect(buyersNames, &QPushButton::clicked, this,
            [this] { buildNames("txtCOMBuyer1", "txtCOMBuyer2", "txtCOMBuyerName", QStringLiteral("Buyers")); });

    addendumAt(textField(panel, "txtCOMPropertyAddress", 78), 30, 1320, 9150, 285);
    auto* number = textField(panel, "txtAddNo", 2);
    addendumAt(number, 8700, 1020, 450, 285);
    number->setVisible(false);

    auto* spacing = addendumControl<QGroupBox>(panel, "fraLineSpacing");
    spacing->setTitle(QStringLiteral("Line Spacing"));
    addendumAt(spacing, 60, 1800, 1500, 1020);
    const char* spacings[] = {"1", "1.5", "2"};
    for (int i = 0; i < 3; ++i) {
        auto* option = addendumControl<QRadioButton>(spacing, "optLineSpacing", i);
        option->setText(QString::fromLatin1(spacings[i]));
        addendumAt(option, 120, 240 + i * 240, 1200, 240);
        // "1" is the design's choice.
        option->setChecked(i == 0);
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on && m_hub) m_hub->MyOptClickEvent(this);
        });
    }
    auto* noteFrame = addendumControl<QGroupBox>(panel, "fraPageBreaks");
    addendumAt(noteFrame, 60, 2910, 1500, 880);
    auto* note = addendumControl<QLabel>(noteFrame, "Label1");
    note->setText(QStringLiteral("Page breaks in the format <<PB>> are allowed."));
    note->setWordWrap(true);
    addendumAt(note, 60, 100, 1380, 740);
    tabgeo::setBackColor(note, 0x00C0E0FF);

    m_terms = addendumControl<RichTextBox>(panel, "rtfAdditionalTerms");
    vbctl::declareBoxKind(m_terms, vbctl::BoxKind::Text);
    m_terms->setProperty("Tag", QStringLiteral("100000"));
    m_terms->setScrollBars(RichTextBox::rtfVertical);
    // The right button belongs to the program's own clipboard.
    m_terms->setContextMenuPolicy(Qt::NoContextMenu);
    // The terms are stored and printed as plain lines (Enter breaks them);
    // Tab goes on to the next box rather than typing a tab character.
    m_terms->setTabChangesFocus(true);
    addendumAt(m_terms, 1680, 1830, 7455, 2025);
    connect(m_terms, &RichTextBox::Change, this, [this] {
        if (!m_hub) return;
        try {
            m_hub->MyChangeEvent(this, false, false);
            m_changedVal = m_terms->Text();
        } catch (const VbError&) {
            MsgBox(QStringLiteral("There was an error in loading Additional Terms. Try editing that field to provide "
                                  "a correct value."),
                   vbOKOnly);
        }
    });
    connect(m_terms, &RichTextBox::KeyDown, this, [this](qint16& code, qint16& shift) {
        if (m_hub) m_hub->MyRtfAdditionalTermsKeyDown(this, code, shift);
    });
    connect(m_terms, &RichTextBox::KeyPress, this, [this](qint16& ascii) {
        if (m_hub) m_hub->MyRtfAdditionalTermsKeyPress(this, ascii);
    });
    connect(m_terms, &RichTextBox::MouseUp, this,
            [this](qint16 button, qint16, float, float) { termsMouseUp(button); });

    m_mirror = addendumControl<QPlainTextEdit>(panel, "txtAdditionalTerms");
    vbctl::declareBoxKind(m_mirror, vbctl::BoxKind::Text);
    m_mirror->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mirror->setFont(QFont(QStringLiteral("Courier New"), 9));
    addendumAt(m_mirror, 1680, 1830, 7455, 2025);
    m_mirror->setVisible(false);

    // The signature rows: a date at the left, the signer at the right.
    const char* signers[] = {"txtCOMBuyer1", "txtCOMBuyer2", "txtCOMSeller1", "txtCOMSeller2"};
    const double rows[] = {4200, 4450, 4710, 4950};
    // The dates take a date however the text comes in.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* date = textField(panel, "txtDate", 19, i + 1);
        entry::keepToWhatTypingTakes(date, entry::EntryKind::Date);
        addendumAt(date, 540, rows[i], 1900, 255);
        addendumAt(textField(panel, signers[i], 31), 3930, rows[i], 3200, 255);
    }
    auto* extraDate = textField(panel, "txtDate", 19, 0);
    entry::keepToWhatTypingTakes(extraDate, entry::EntryKind::Date);
    addendumAt(extraDate, 540, 3930, 1900, 255);
    extraDate->setVisible(false);
    // One Calendar button for every date field. It takes no focus, so a
    // click leaves the date field focused and Tab never stops on it.
    m_calendar = addendumControl<QPushButton>(panel, "cmdGetDate", 0);
    m_calendar->setText(QStringLiteral("Calendar"));
    m_calendar->setFocusPolicy(Qt::NoFocus);
    addendumAt(m_calendar, 900, 3930, 1000, 255);
    m_calendar->setVisible(false);
    connect(m_calendar, &QPushButton::clicked, this, [this] { pickDate(); });

    auto* lines = addendumControl<QGroupBox>(panel, "fraAddlTermsLines");
    lines->setTitle(QStringLiteral("Set max. # of Lines"));
    addendumAt(lines, 5000, 5400, 3600, 780);
    const char* sizes[] = {"Letter-size (33 lines of text)", "Legal-size (52 lines of text)"};
    for (int i = 0; i < 2; ++i) {
        auto* option = addendumControl<QRadioButton>(lines, "optAddlTermsLines", i);
        option->setText(QString::fromLatin1(sizes[i]));
        addendumAt(option, 120, 240 + i * 240, 3300, 240);
    }
    lines->setVisible(false);

    auto* version = addendumControl<QLineEdit>(panel, "txtVersion");
    vbctl::declareBoxKind(version, vbctl::BoxKind::Text);
    version->setText(QStringLiteral("1.01 FAR/BAR Corvane Software transaction data format."));
    addendumAt(version, -4000, 600, 300, 285);
    version->setEnabled(false);
    version->setVisible(false);

    m_backDown = addendumControl<QLineEdit>(panel, "txtBackDown");
    vbctl::declareBoxKind(m_backDown, vbctl::BoxKind::Text);
    m_backDown->setText(QStringLiteral("txtBackDown"));
    addendumAt(m_backDown, -4000, 300, 300, 285);

    // The pre-printed addendum text, behind every field.
    auto* background = addendumControl<RichTextBox>(panel, "rtfForm", 0);
    vbctl::declareBoxKind(background, vbctl::BoxKind::Text);
    addendumAt(background, 0, 0, 9250, 5400);
    background->lower();
    // Open to the developer's editing, by a click: it is no stop of the
    // fields' Tab order, and Tab in it goes on to the next control.
    background->setFocusPolicy(Qt::ClickFocus);
    background->setTabChangesFocus(true);
    connect(background, &RichTextBox::KeyDown, this, [this](qint16& code, qint16& shift) {
        if (m_hub) m_hub->MyRtfFormKeyDown(this, code, shift);
    });
    connect(background, &RichTextBox::MouseUp, this, [this, background](qint16 button, qint16, float, float) {
        if (m_hub) m_hub->MyRtfMouseUp(button, background->SelText());
    });

    auto* scroll = addendumControl<QScrollBar>(client, "VScroll1");
    scroll->setOrientation(Qt::Vertical);
    scroll->setRange(0, 1000);
    scroll->setSingleStep(200);
    scroll->setPageStep(700);
    scroll->setVisible(false);

    auto* save = addendumControl<QPushButton>(client, "CmdTempSaveBackgroundText");
    tabgeo::set(save, tabgeo::Edge::Left, -50000);
    save->setEnabled(false);
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_hub) m_hub->SaveBack(this);
    });
}

bool frmFarBarAddendum::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_backDown) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Backtab || (key->modifiers() & Qt::ControlModifier))
        return QWidget::eventFilter(watched, event);
    // Backwards from the strip Qt's focus chain wraps to the pre-printed
    // text behind the boxes; the box before the one that leads to the
    // strip is where Tab came from.
    QWidget* panel = m_backDown->parentWidget();
    for (QWidget* w = m_backDown->previousInFocusChain(); w && w != m_backDown; w = w->previousInFocusChain()) {
        if (!panel->isAncestorOf(w) || w == m_frontUp) continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The contract's members ---------------------------------------------------

void frmFarBarAddendum::setFormchanged(bool value) {
    if (value && m_hub) m_hub->FormChangedEvent();
    m_formchanged = value;
}

QWidget* frmFarBarAddendum::PrinterForm() const {
    return m_hub ? m_hub->FormFromString(QStringLiteral("frmPrintFarBarFar")) : nullptr;
}

void frmFarBarAddendum::Preprocess() {
    bool printTime = false;
    Preprocess(printTime);
}

void frmFarBarAddendum::Preprocess(bool& PrintTime) {
    if (!m_hub) raiseVb(vberr::ObjectRequired);
    m_hub->MyFormLoad(this, PrintTime);
    // Not yet activated: this marks nothing as changed.
    m_terms->setText(vbctl::valueText(m_mirror));
}

void frmFarBarAddendum::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Keys typed as soon as the form opens go into its first field, not to
    // the tab strip or the trap field before it, where they would be lost.
    if (!m_startedInFirstField) {
        m_startedInFirstField = true;
        m_firstField->setFocus(Qt::OtherFocusReason);
    }
    Form_Activate();
}

void frmFarBarAddendum::Form_Activate() {
    m_status->setVisible(!mdi::isMdiChild(this));
    if (m_hub) m_hub->MyFormActivate(this);
}

// ---- Validation -----------------------------------------------------------------

void frmFarBarAddendum::validateText(QWidget* field, bool& Cancel) {
    if (m_hub) m_hub->MyValidate(field, Cancel, kAddendumCategory);
}

void frmFarBarAddendum::rtfAdditionalTerms_Validate(bool& Cancel) {
    validateText(m_terms, Cancel);
    if (Cancel || !m_hub) return;
    const QString text = m_terms->Text();
    const QString mirror = vbctl::valueText(m_mirror);
    // A save leaves the box "unset" while the focus stays in it; what is
    // typed after that is measured against the stored copy instead.
    const bool unset = m_hub->OldVal() == m_hub->OldValRandomString();
    const bool changed = unset ? text != mirror : text != m_hub->OldVal();
    if (!changed) return;
    const QString plain = addendum::withoutBlankRuns(text);
    m_terms->setText(plain);
    vbctl::setValueText(m_mirror, plain);
}

void frmFarBarAddendum::txtAddNo_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtAddNo")), Cancel);
}
void frmFarBarAddendum::txtCOMBuyer1_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtCOMBuyer1")), Cancel);
}
void frmFarBarAddendum::txtCOMBuyer2_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtCOMBuyer2")), Cancel);
}
void frmFarBarAddendum::txtCOMBuyerName_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtCOMBuyerName")), Cancel);
}
void frmFarBarAddendum::txtCOMPropertyAddress_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtCOMPropertyAddress")), Cancel);
}
void frmFarBarAddendum::txtCOMSeller1_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtCOMSeller1")), Cancel);
}
void frmFarBarAddendum::txtCOMSeller2_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtCOMSeller2")), Cancel);
}
void frmFarBarAddendum::txtCOMSellerName_Validate(bool& Cancel) {
    validateText(vbctl::findControl(this, QStringLiteral("txtCOMSellerName")), Cancel);
}
void frmFarBarAddendum::txtdate_Validate(int Index, bool& Cancel) {
    // A date that exists (mm/dd/yyyy, or as the calendar writes it), or
    // nothing.
    if (m_hub)
        m_hub->MyValidate(vbctl::findControl(this, QStringLiteral("txtDate"), QString::number(Index)), Cancel,
                          QStringLiteral("date"));
}

// ---- Field events ----------------------------------------------------------------

bool frmFarBarAddendum::FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
    const qsizetype cut = Handler.lastIndexOf(QLatin1Char('_'));
    if (cut < 0 || !m_hub) return false;
    const QString name = Handler.left(cut);
    const QString event = Handler.mid(cut + 1);
    const auto is = [&event](const char* e) { return event.compare(QLatin1String(e), Qt::CaseInsensitive) == 0; };
    const auto named = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };

    if (named("txtFrontUp") || named("txtBackDown")) {
        if (!is("GotFocus")) return false;
        m_hub->FrontBack(this);
        return true;
    }
    if (named("rtfAdditionalTerms")) {
        if (is("GotFocus")) {
            termsGotFocus();
            return true;
        }
        if (is("LostFocus")) {
            m_hub->MyLostFocus(kAddendumCategory);
            return true;
        }
        return false;
    }
    if (!isAddendumTextField(name)) return false;
    QWidget* field = nullptr;
    try {
        field = vbctl::findControl(this, name, Index.isValid() ? Index.toString() : QString());
    } catch (const VbError&) {
        return false;
    }
    const bool isDate = named("txtDate");
    if (is("GotFocus")) {
        m_hub->MyGotFocus(field, kAddendumCategory);
        if (isDate) dateGotFocus(field);
        return true;
    }
    if (is("LostFocus")) {
        m_hub->MyLostFocus(kAddendumCategory);
        if (isDate) dateLostFocus();
        return true;
    }
    if (is("KeyDown") && !Args.isEmpty()) {
        qint16 code = static_cast<qint16>(Args[0].toInt());
        qint16 shift = Args.size() > 1 ? static_cast<qint16>(Args[1].toInt()) : qint16(0);
        m_hub->MyKeyDown(field, code, shift, false);
        Args[0] = int(code);
        return true;
    }
    if (is("KeyPress") && !Args.isEmpty()) {
        qint16 ascii = static_cast<qint16>(Args[0].toInt());
        QString category = isDate ? QStringLiteral("DateOnly") : kAddendumCategory;
        bool multi = false;
        m_hub->MyKeypress(field, ascii, category, multi);
        Args[0] = int(ascii);
        return true;
    }
    return false;
}

void frmFarBarAddendum::termsGotFocus() {
    m_changedVal = m_terms->Text();
    m_hub->MyGotFocus(m_terms, kAddendumCategory);
}

void frmFarBarAddendum::termsMouseUp(qint16 button) {
    if (!m_hub) return;
    constexpr qint16 rightButton = 2;
    const QString clip = m_hub->QuillonClipBoard();
    if (button == rightButton && !clip.isEmpty()) {
        if (MsgBox(QStringLiteral("Paste text from Quillon clipboard?"), vbInformation | vbYesNo,
                   QStringLiteral("Quillon Clipboard")) != vbYes)
            return;
        m_terms->setSelText(addendum::withoutBlankRuns(clip));
        vbctl::setValueText(m_mirror, m_terms->Text());
        m_hub->setQuillonClipBoard(QString());
        return;
    }
    m_hub->CopyToQuillonClipBoard(button, m_terms->SelText());
}

// ---- Dates and names ---------------------------------------------------------------

void frmFarBarAddendum::dateGotFocus(QWidget* field) {
    // Beside the date field in use, where it covers none of the form's text.
    tabgeo::set(m_calendar, tabgeo::Edge::Left, tabgeo::left(field) + tabgeo::width(field) + 80);
    tabgeo::set(m_calendar, tabgeo::Edge::Top, tabgeo::top(field));
    m_calendar->setVisible(true);
    m_dateField = field;
}

void frmFarBarAddendum::dateLostFocus() {
    m_calendar->setVisible(false);
    m_dateField = nullptr;
}

void frmFarBarAddendum::pickDate() {
    QPointer<QWidget> field = m_dateField;
    if (!field || !m_hub) return;
    m_hub->DatePicker(field, m_calendar);
    // The field never lost the focus to the button; it keeps it after the
    // picker, and stays remembered for another pick.
    if (field) field->setFocus(Qt::OtherFocusReason);
}

void frmFarBarAddendum::buildNames(const char* one, const char* two, const char* full, const QString& nameType) {
    if (!m_hub) return;
    m_hub->NameBuilder(vbctl::findControl(this, QString::fromLatin1(one)),
                       vbctl::findControl(this, QString::fromLatin1(two)),
                       vbctl::findControl(this, QString::fromLatin1(full)), nameType);
}

}  // namespace brindle

#include "moc_frmFarBarAddendum.cpp"
