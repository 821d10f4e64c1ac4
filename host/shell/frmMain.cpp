#include "host/shell/frmMain.h"

#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/menus/FormMenuTable.h"
#include "host/shell/RegistrySettings.h"
#include "host/shell/SystemHelpers.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/FillScreen.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <cmath>
#include <limits>
#include <utility>

namespace brindle {
namespace {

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
    // A form larger than the window is scrolled, never cut off.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    m_menus = new MenuModel(menuBar(), this);
    buildMenus();

    setBackColor(OleColor::system(syscolor::AppWorkspace).toLong());
    restorePosition();
    // Restored from maximised, the stored normal place may reach past the
    // screen once the window manager's frame is around it.
    screen::keepFrameOnScreen(this);
    setWindowState(Qt::WindowMaximized);
}

frmMain::~frmMain() = default;

void frmMain::buildMenus() {
    formmenus::build(*m_menus, formmenus::Window::Main);
    connect(m_menus, &MenuModel::Click, this, &frmMain::onMenuClick);
}

void frmMain::onMenuClick(MenuEntry* entry) {
    // The hub's commands report their own failures; one that is missing
    // (not offered by this build) is no error.
    if (m_hub) formmenus::click(m_hub, entry, this, formmenus::Window::Main);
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

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A page of a window fills that window, which is what is maximised.
    if (!isWindow() || !(windowState() & Qt::WindowMaximized)) return;
    const QScreen* shown = screen();
    if (!shown) return;
    const QRect room = shown->availableGeometry();
    if (frameGeometry().width() >= room.width() && frameGeometry().height() >= room.height()) return;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    screen::maximizeFillingScreen(this);
}

// A page of a window stands where that window stands, as large as it is.
int frmMain::WindowState() const {
    const Qt::WindowStates s = window()->windowState();
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}

void frmMain::setWindowStateValue(int value) {
    QWidget* shownIn = window();
    const Qt::WindowStates others = shownIn->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (value) {
    case 0: shownIn->setWindowState(others); break;
    case 1: shownIn->setWindowState(others | Qt::WindowMinimized); break;
    case 2: shownIn->setWindowState(others | Qt::WindowMaximized); break;
    default: raiseVb(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
}

void frmMain::checkMovable() const {
    if (WindowState() != 0)
        raiseVb(kCantMoveMinimizedOrMaximized,
                QStringLiteral("A form can't be moved or sized while minimized or maximized"));
}

double frmMain::Left() const { return screen::xTwips(window()->pos().x()); }
double frmMain::Top() const { return screen::yTwips(window()->pos().y()); }
double frmMain::Width() const { return screen::xTwips(window()->size().width()); }
double frmMain::Height() const { return screen::yTwips(window()->size().height()); }

void frmMain::setLeft(double twips) {
    checkMovable();
    window()->move(screen::xPixels(twips), window()->pos().y());
}

void frmMain::setTop(double twips) {
    checkMovable();
    window()->move(window()->pos().x(), screen::yPixels(twips));
}

void frmMain::setWidth(double twips) {
    checkMovable();
    window()->resize(screen::xPixels(twips), window()->size().height());
}

void frmMain::setHeight(double twips) {
    checkMovable();
    window()->resize(window()->size().width(), screen::yPixels(twips));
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
    if (window()->windowState() & Qt::WindowMinimized) return;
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

namespace {

// The program's icon file, not read yet (see ShowProgramIcon).
QString& unreadProgramIcon() {
    static QString file;
    return file;
}

}  // namespace

void InstallMainWindow(FormSubs& hub) {
    hub.setIsWin2000OrLaterSource([] { return modGetOs::IsWin2000OrLater(); });
    // Every window of the program, the forms inside the main window among
    // them, carries the edition's own icon (the one its file association
    // shows), not the toolkit's. Read once the splash window is up
    // (ShowProgramIcon): the first picture the run reads is a noticeable
    // part of the start, and the splash shows no icon worth waiting for.
    const QString icon = SettlementEdition ? QDir(hub.ProgPath()).filePath(QStringLiteral("ZT32_16.png"))
                                           : QDir(hub.ProgDir()).filePath(QStringLiteral("snow.png"));
    unreadProgramIcon() = qApp && QFileInfo::exists(icon) ? icon : QString();
    hub.storeMainWindow([&hub]() -> QWidget* {
        ShowProgramIcon();
        return new frmMain(&hub);
    });
}

void ShowProgramIcon() {
    const QString icon = std::exchange(unreadProgramIcon(), QString());
    if (icon.isEmpty()) return;
    // Read by the toolkit's own PNG reader: an icon read by name, or with
    // the reader free to guess, first asks every image plug-in whether it
    // reads the file, loading each of them.
    QImageReader reader(icon, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (!picture.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(picture)));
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
