#include "host/shell/frmMain.h"

#include "host/hub/FormSubs.h"
#include "host/shell/RegistrySettings.h"
#include "host/shell/SystemHelpers.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/UiServices.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace brindle {
namespace {

// ---- The menu tree -----------------------------------------------------------

enum class Shape { Title, SubMenu, Command, Array };

// What a click (or, for a title, the opening of its menu) calls on the hub.
enum class Call {
    None,       // nothing
    Form,       // member(main window)
    NoArgs,     // member()
    IndexForm,  // member(element's index, main window)
    FormSet,    // SelectMenu(set number, element's index)
    HoaFB,      // SelectForm(active form, "frmFarHadRiderPF", "")
};

struct MenuRow {
    QString parent;  // "" for a menu title
    QString name;
    QString caption;
    Shape shape;
    bool visible;
    Call call;
    QString member;
    int formSet;
};

constexpr int kFormSets = 15;   // mnuFormSet0 to mnuFormSet14

std::vector<MenuRow> menuRows() {
    std::vector<MenuRow> rows;
    const auto add = [&rows](const char* parent, const char* name, const QString& caption, Shape shape,
                             Call call = Call::None, const char* member = "", bool visible = true, int formSet = 0) {
        rows.push_back({QString::fromLatin1(parent), QString::fromLatin1(name), caption, shape, visible, call,
                        QString::fromLatin1(member), formSet});
    };
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    using S = Shape;
    using C = Call;

    add("", "mnuFile", text("&File"), S::Title, C::Form, "ClickMenuFile");
    add("mnuFile", "mnuFileNew", text("New"), S::Command, C::Form, "ClickMenuFileNew");
    add("mnuFile", "mnuFileOpen", text("Open"), S::Command, C::Form, "ClickMenuFileOpen");
    add("mnuFile", "mnuFileSeparator1", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuFile", "mnuFileSave", text("&Save"), S::Command, C::Form, "ClickMenuFileSave");
    add("mnuFile", "mnuFileSaveAs", text("Save As..."), S::Command, C::Form, "ClickMenuFileSaveAs");
    add("mnuFile", "mnuFileSeparator2", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuFile", "mnuFileSelectPrinter", text("Select Printer"), S::Command, C::Form, "ClickMenuFileSelectPrinter");
    add("mnuFile", "mnuFilePrint", text("Print"), S::Command, C::Form, "ClickMenuFilePrint");
    add("mnuFile", "mnuFileDevPrint", text("DevPrint"), S::Command, C::Form, "ClickMenuFileDevPrint");
    add("mnuFile", "mnuFileSeparator3", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuFile", "mnuFileExit", text("E&xit"), S::Command, C::Form, "ClickMenuFileExit");

    add("", "mnuFormat", text("&Format"), S::Title, C::Form, "ClickMenuFormat");
    add("mnuFormat", "mnuFormatBold", text("&Bold"), S::Command, C::Form, "ClickMenuFormatBold");
    add("mnuFormat", "mnuFormatUnderline", text("&Underline"), S::Command, C::Form, "ClickMenuFormatUnderline");
    add("mnuFormat", "mnuFormatSubMenu", QString(), S::Array, C::FormSet, "SelectMenu", false, 1);

    add("", "mnuSelectForm", text("&Select Form"), S::Title);
    add("mnuSelectForm", "mnuFarBar", text("Far/Bar Forms"), S::SubMenu);
    // No form is named for the first three entries: they stay hidden.
    add("mnuFarBar", "mnuSelectFarBarFront", text("Front of Main Contract"), S::Command, C::Form,
        "ClickMenuSelectFarBarFront",
        false);
    add("mnuFarBar", "mnuSelectFarBarBack", text("Standards on Back"), S::Command, C::Form,
        "ClickMenuSelectFarBarBack",
        false);
    add("mnuFarBar", "mnuSelectFarBarRider", text("Comprehensive Rider"), S::Command, C::Form,
        "ClickMenuSelectFarBarRider",
        false);
    add("mnuFarBar", "mnuFarBarAddendum", text("Built-In User Multi-Page Addendum"), S::Command, C::Form,
        "ClickMenuSelectFarBarAddendum");
    add("mnuFarBar", "mnuGenerateAddendum", text("Generate or Edit Word/WordPerfect Addendum"), S::Command, C::Form,
        "ClickMenuToolsGenerate");
    add("mnuFarBar", "mnuHoaFB", text("Homeowners' Association Disclosure"), S::Command, C::HoaFB, "SelectForm");
    add("mnuSelectForm", "mnuFarRes", text("FAR Residential Forms"), S::SubMenu);
    add("mnuFarRes", "mnuSelectFarResMain", text("Main Residential Form"), S::Command);
    add("mnuFarRes", "mnuSelectFARResRider", text("Comprehensive Rider"), S::Command, C::Form,
        "ClickMenuSelectFarResRider");
    for (int n = 0; n < kFormSets; ++n) {
        const QByteArray set = "mnuFormSet" + QByteArray::number(n);
        const QByteArray entries = set + "Form";
        add("mnuSelectForm", set.constData(), QString(), S::SubMenu, C::None, "", false);
        rows.push_back({QString::fromLatin1(set), QString::fromLatin1(entries), QString(), S::Array, true,
                        C::FormSet, QStringLiteral("SelectMenu"), n});
    }
    add("mnuSelectForm", "mnuFormSingle0", text("-"), S::Array, C::IndexForm, "ClickMenuFormSingle0");

    add("", "mnuTools", text("&Tools"), S::Title, C::Form, "ClickMenuTools");
    add("mnuTools", "mnuToolsStrikeout", text("Strikeout"), S::Command, C::Form, "ClickMenuToolsStrikeout");
    add("mnuTools", "mnuToolsInsertSymbol", text("Insert Symbol"), S::SubMenu);
    add("mnuToolsInsertSymbol", "mnuToolsInsertSymbolDegree", text("Insert º (degree symbol)"), S::Command, C::NoArgs,
        "ClickMenuToolsInsertSymbolDegree");
    add("mnuToolsInsertSymbol", "mnuToolsInsertSymbolSection", text("Insert § (section symbol)"), S::Command,
        C::NoArgs, "ClickMenuToolsInsertSymbolSection");
    add("mnuTools", "mnuToolsSetUserPreferences", text("&Set User Preferences"), S::Command, C::Form,
        "ClickMenuToolsSetUserPreferences");
    add("mnuTools", "mnuToolsGenerate", text("&Generate or Edit Addendum"), S::Command, C::Form,
        "ClickMenuToolsGenerate");
    add("mnuTools", "mnuToolsWeb", text("Go to Corvane's &Web Site"), S::Command, C::Form, "ClickMenuToolsWeb");
    add("mnuTools", "mnuToolsSubMenu", QString(), S::Array, C::IndexForm, "ClickMenuToolsSubMenu", false);

    add("", "mnuDevTools", text("Dev tools"), S::Title);
    add("mnuDevTools", "mnuDevToolsEditBackground", text("Edit Back"), S::Command, C::Form,
        "ClickMenuDevToolsEditBackground");
    add("mnuDevTools", "mnuDevToolsCancelEditBackground", text("Cancel Edit Back"), S::Command, C::Form,
        "ClickMenuDevToolsCancelEditBackground");
    add("mnuDevTools", "mnuCreateFormUntitled", text("Create Form Untitled"), S::Command, C::Form,
        "ClickMenuDevToolsCreateFormUntitledFile");
    add("mnuDevTools", "mnuSaveFactory", text("Save to Factory Default"), S::Command, C::Form,
        "ClickMenuDevToolsSaveToFactoryDefault");
    add("mnuDevTools", "mnuDevToolsWorkbench", text("Page-Text Workbench"), S::Command, C::Form,
        "ClickMenuDevToolsWorkbench");
    // The designed element is a separator; the entries the menu builder
    // appends go to the developer command, so they work on this window too.
    add("mnuDevTools", "mnuDevToolsSubMenu", text("-"), S::Array, C::IndexForm, "ClickMenuDevToolsSubMenu");

    add("", "mnuHelp", text("&Help"), S::Title);
    add("mnuHelp", "mnuHelpContents", text("Contents"), S::Command, C::Form, "ClickMenuHelpContents");
    add("mnuHelp", "mnuHelpHelpfulTips", text("Helpful Tips"), S::Command, C::Form, "ClickMenuHelpHelpfulTips");
    add("mnuHelp", "mnuHelpContact", text("Contacting Corvane"), S::Command, C::Form, "ClickMenuHelpContact");
    add("mnuHelp", "mnuHelpSeparator0", text("-"), S::Array, C::FormSet, "SelectMenu", true, 1);
    add("mnuHelp", "mnuHelpAbout", text("&About"), S::Command, C::Form, "ClickMenuHelpAbout");
    return rows;
}

// The rows by entry name (letter case ignored), built once.
const std::map<QString, MenuRow>& rowsByName() {
    static const std::map<QString, MenuRow> byName = [] {
        std::map<QString, MenuRow> m;
        for (const MenuRow& r : menuRows()) m.emplace(r.name.toLower(), r);
        return m;
    }();
    return byName;
}

// ---- Position ----------------------------------------------------------------

// A stored number of twips, read as a single-precision number. A text that
// is no number (or out of range) gives nothing: the caller takes the default.
bool readSingle(const QString& text, float& out) {
    bool ok = false;
    double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok) {
        // Whole numbers in the other forms a stored number may take ("1,000").
        try {
            value = vb::CLng(text);
            ok = true;
        } catch (const VbError&) {
            return false;
        }
    }
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

// The text of a single-precision number as it is stored ("1000", "1012.5").
QString singleText(double value) { return QString::number(static_cast<float>(value), 'g', 7); }

float positionSetting(const settings::RegistrySettings& store, settings::SettingId id) {
    float value = 0;
    if (readSingle(store.read(id), value)) return value;
    readSingle(QString::fromLatin1(settings::settingDef(id).defaultValue), value);
    return value;
}

constexpr int kCantMoveMinimizedOrMaximized = 384;
constexpr int kInvalidPropertyValue = 380;

}  // namespace

// ---- StatusBar -----------------------------------------------------------------

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      m_status(new QLabel(QStringLiteral("Status"), this)),
      m_date(new QLabel(this)),
      m_time(new QLabel(this)) {
    setObjectName(QStringLiteral("sbStatusBar"));
    addWidget(m_status, 1);
    addWidget(m_date);
    addWidget(m_time);
    showDateTime(QDateTime::currentDateTime());
    connect(&m_clock, &QTimer::timeout, this, [this] { showDateTime(QDateTime::currentDateTime()); });
    m_clock.start(1000);
}

void StatusBar::setSimpleText(const QString& text) {
    m_simpleText = text;
    if (text.isEmpty()) {
        clearMessage();
    } else {
        showMessage(text);
        repaint();
    }
}

QStringList StatusBar::panelTexts() const { return {m_status->text(), m_date->text(), m_time->text()}; }

void StatusBar::showDateTime(const QDateTime& now) {
    m_date->setText(now.date().toString(QStringLiteral("MM/dd/yyyy")));
    m_time->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(now.time(), QStringLiteral("h:mm AP")));
}

// ---- frmMain -----------------------------------------------------------------

frmMain::frmMain(QObject* hub) : QMainWindow(nullptr), m_hub(hub ? hub : &MyFormSubs()) {
    setObjectName(QStringLiteral("frmMain"));
    // Unloading the window ends it; the hub then no longer hands it out.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Corvane's 1998 FAR/BAR Contract"));
    // The settings live under the application title.
    m_appTitle = MyFormSubs().MyAppTitle();
    if (m_appTitle.isEmpty()) m_appTitle = applicationTitle();

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("qt_mdiClient"));
    setCentralWidget(m_mdiArea);
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    m_menus = new MenuModel(menuBar(), this);
    buildMenus();

    setBackColor(OleColor::system(syscolor::AppWorkspace).toLong());
    restorePosition();
    setWindowState(Qt::WindowMaximized);
}

frmMain::~frmMain() = default;

void frmMain::buildMenus() {
    std::map<QString, MenuEntry*> parents;
    for (const MenuRow& r : menuRows()) {
        MenuEntry* parent = r.parent.isEmpty() ? nullptr : parents.at(r.parent);
        MenuEntry* e = nullptr;
        switch (r.shape) {
        case Shape::Title:
        case Shape::SubMenu: e = m_menus->addMenu(parent, r.name, r.caption, r.visible); break;
        case Shape::Command: e = m_menus->addCommand(parent, r.name, r.caption, r.visible); break;
        case Shape::Array: e = m_menus->addArray(parent, r.name, r.caption, r.visible); break;
        }
        parents[r.name] = e;
    }
    connect(m_menus, &MenuModel::Click, this, &frmMain::onMenuClick);
}

void frmMain::onMenuClick(MenuEntry* entry) {
    const auto& rows = rowsByName();
    const auto it = rows.find(entry->Name().toLower());
    if (it == rows.end() || !m_hub) return;
    const MenuRow& r = it->second;
    QObject* self = this;
    // The hub's commands report their own failures; one that is missing
    // (not offered by this build) is no error.
    switch (r.call) {
    case Call::None: break;
    case Call::Form: callOptional(m_hub, r.member, {self}); break;
    case Call::NoArgs: callOptional(m_hub, r.member); break;
    case Call::IndexForm: callOptional(m_hub, r.member, {entry->Index(), self}); break;
    case Call::FormSet: callOptional(m_hub, r.member, {r.formSet, entry->Index()}); break;
    case Call::HoaFB: {
        const QVariant active = getOptional(m_hub, u"pubActiveForm").value;
        callOptional(m_hub, r.member, {active, QStringLiteral("frmFarHadRiderPF"), QString()});
        break;
    }
    }
}

// ---- Properties ----------------------------------------------------------------

void frmMain::setBackColor(int value) {
    m_backColor = value;
    applyBackColor();
}

void frmMain::applyBackColor() {
    m_mdiArea->setBackground(OleColor::fromLong(m_backColor).toQColor(palette()));
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // System colours follow the desktop's palette.
    if (event->type() == QEvent::PaletteChange && OleColor::fromLong(m_backColor).isSystemColor()) applyBackColor();
}

int frmMain::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}

void frmMain::setWindowStateValue(int value) {
    const Qt::WindowStates others = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (value) {
    case 0: setWindowState(others); break;
    case 1: setWindowState(others | Qt::WindowMinimized); break;
    case 2: setWindowState(others | Qt::WindowMaximized); break;
    default: raiseVb(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
}

void frmMain::checkMovable() const {
    if (WindowState() != 0)
        raiseVb(kCantMoveMinimizedOrMaximized,
                QStringLiteral("A form can't be moved or sized while minimized or maximized"));
}

double frmMain::Left() const { return screen::xTwips(pos().x()); }
double frmMain::Top() const { return screen::yTwips(pos().y()); }
double frmMain::Width() const { return screen::xTwips(size().width()); }
double frmMain::Height() const { return screen::yTwips(size().height()); }

void frmMain::setLeft(double twips) {
    checkMovable();
    move(screen::xPixels(twips), pos().y());
}

void frmMain::setTop(double twips) {
    checkMovable();
    move(pos().x(), screen::yPixels(twips));
}

void frmMain::setWidth(double twips) {
    checkMovable();
    resize(screen::xPixels(twips), size().height());
}

void frmMain::setHeight(double twips) {
    checkMovable();
    resize(size().width(), screen::yPixels(twips));
}

// ---- Position ----------------------------------------------------------------

void frmMain::restorePosition() {
    // A stored value that is no number would stop the window from loading
    // at every start; that key takes its default instead, and the next
    // unload writes all four values anew.
    using settings::SettingId;
    const settings::RegistrySettings store(m_appTitle);
    const float left = positionSetting(store, SettingId::MainLeft);
    const float top = positionSetting(store, SettingId::MainTop);
    const float width = positionSetting(store, SettingId::MainWidth);
    const float height = positionSetting(store, SettingId::MainHeight);
    move(screen::xPixels(left), screen::yPixels(top));
    resize(screen::xPixels(width), screen::yPixels(height));
}

void frmMain::savePosition() {
    // A minimised window keeps the values of its last normal or maximised close.
    if (windowState() & Qt::WindowMinimized) return;
    using settings::SettingId;
    const settings::RegistrySettings store(m_appTitle);
    store.write(SettingId::MainLeft, singleText(Left()));
    store.write(SettingId::MainTop, singleText(Top()));
    store.write(SettingId::MainWidth, singleText(Width()));
    store.write(SettingId::MainHeight, singleText(Height()));
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!m_inExitSequence && m_hub) {
        // Closing the main window asks to end the program: the hub's exit
        // sequence validates, asks the save question and unloads the forms,
        // this window among them, or cancels.
        int cancel = 0;
        m_inExitSequence = true;
        callOptional(m_hub, u"Unloader", {byRef(cancel), static_cast<QObject*>(this)});
        m_inExitSequence = false;
        if (m_unloaded) {
            event->accept();
            return;
        }
        if (cancel != 0) {
            event->ignore();
            return;
        }
    }
    m_unloaded = true;
    try {
        savePosition();
    } catch (const VbError& e) {
        // The window goes all the same; the failure is shown as the exit
        // sequence shows a failure to unload a window.
        MsgBox(QStringLiteral("There was a system error closing your file. ") + objectName() +
                   QStringLiteral(" Try again or try a different file. If that does not work then please reinstall "
                                  "this software.") +
                   QStringLiteral("\r\n") + errorTailNoLine(e.description(), e.number()),
               vbExclamation, QStringLiteral("Error"));
    }
    event->accept();
}

// ---- The program's main window ---------------------------------------------------

void InstallMainWindow(FormSubs& hub) {
    hub.setIsWin2000OrLaterSource([] { return modGetOs::IsWin2000OrLater(); });
    hub.storeMainWindow([&hub]() -> QWidget* { return new frmMain(&hub); });
}

void frmMain::mnuFilePageSetup_Click() {
    PageSetupRequest request;
    request.title = QStringLiteral("Page Setup");
    request.paperSize = m_pagePaperSize;
    request.orientation = m_pageOrientation;
    const PageSetupAnswer answer = ui().pageSetupDialog(request);
    if (!answer.accepted) return;
    m_pagePaperSize = answer.paperSize;
    m_pageOrientation = answer.orientation;
}

}  // namespace brindle

#include "moc_frmMain.cpp"
