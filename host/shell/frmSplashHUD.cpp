#include "host/shell/frmSplashHUD.h"

#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/hub/SplashServices.h"
#include "host/shell/FontWarmUp.h"
#include "host/shell/StartMain.h"
#include "host/shell/SystemHelpers.h"
#include "host/shell/frmAbout.h"
#include "host/shell/frmSplash.h"
#include "host/shell/modOrig.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/ScreenFonts.h"
#include "platform/ui/UiServices.h"

#include <QGuiApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>

namespace brindle {

namespace {

// Arial, named by its installed twin: for a face its font list lacks, Qt
// asks the font configuration for a whole list of stand-ins before it takes
// the program's substitution, a wait before the first text. The splash's
// texts are the program's own, or a title held in Windows-1252, and the
// face has every character of them, so no other face is looked up for a
// missing one either.
QFont arial(double points, bool bold) {
    QFont font(fonts::metricTwin(QStringLiteral("Arial")));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QRect pixels(double left, double top, double width, double height) {
    return screen::toPixels(QRectF(left, top, width, height));
}

// The program's maker of the edition's splash window, installed when the
// program's library loads.
class ShellSplashServices final : public SplashServices {
public:
    QWidget* CreateSplashScreen(FormSubs& hub) override {
        if (Publics::EditionExtensions() == QLatin1String("HUD")) return new frmSplashHUD(hub);
        return new frmSplash(hub);
    }
};

const bool g_splashServicesInstalled = [] {
    static ShellSplashServices services;
    setSplashServices(&services);
    return true;
}();

}  // namespace

// ---- The legal text box ----------------------------------------------------------

SplashTextBox::SplashTextBox(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A text box's inner margin.
    setMargin(4);
    // The grey through the palette: a style sheet would bring the style
    // sheet machinery up before the first window shows.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);
}

void SplashTextBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

SplashKeyCatcher::SplashKeyCatcher(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The size of a one-line text box.
    resize(100, 20);
}

// ---- Shared dismissal -------------------------------------------------------------

SplashWindow::SplashWindow(FormSubs& hub, bool keepsDismissed)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_hub(hub),
      m_keepsDismissed(keepsDismissed) {
    (void)g_splashServicesInstalled;
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowState(Qt::WindowMaximized);
    setWindowTitle(QString());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    tstMandatorySplash = new QTimer(this);
    tstMandatorySplash->setObjectName(QStringLiteral("tstMandatorySplash"));
    tstMandatorySplash->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &SplashWindow::Timer1_Timer);
    connect(tstMandatorySplash, &QTimer::timeout, this, &SplashWindow::tstMandatorySplash_Timer);
    m_startHandler = [](QWidget* splash) { QuillonMod::StartMain(splash); };
}

SplashWindow::~SplashWindow() { setWaitCursor(false); }

void SplashWindow::startTimers() {
    Timer1->start();
    tstMandatorySplash->start();
}

void SplashWindow::setWaitCursor(bool on) {
    // One wait cursor however many early clicks came.
    if (on == m_waitCursor || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    m_waitCursor = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void SplashWindow::Timer1_Timer() {
    m_minimumShown = true;
    CloseSplash();
}

void SplashWindow::tstMandatorySplash_Timer() {
    m_minimumShown = true;
    if (m_dismissPending) CloseSplash();
}

void SplashWindow::CloseSplash() {
    int step = 1;
    try {
        if (m_keepsDismissed && m_dismissed) return;
        step = 2;
        if (m_hub.IsExe() && !m_minimumShown) {
            setWaitCursor(true);
            m_dismissPending = true;
            return;
        }
        step = 3;
        if (m_keepsDismissed) m_dismissed = true;
        step = 4;
        setWaitCursor(false);
        tstMandatorySplash->stop();
        Timer1->stop();
        step = 5;
        if (m_startHandler) m_startHandler(this);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("An error occurred closing the splash screen. Step: ") + QString::number(step) +
                   QStringLiteral(" Error: ") + e.description() + QStringLiteral(" Error Number: ") +
                   QString::number(e.number()),
               vbExclamation, QStringLiteral("Error"));
    }
}

void SplashWindow::dismissOnClick(QWidget* widget) { widget->installEventFilter(this); }

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        CloseSplash();
        return true;
    }
    if (watched == txtKeyPress && event->type() == QEvent::KeyPress) {
        CloseSplash();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    CloseSplash();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    CloseSplash();
}

void SplashWindow::fillScreen() {
    const screen::ScreenFacts f = screen::facts();
    setGeometry(0, 0, f.widthPixels, f.heightPixels);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void SplashWindow::centrePanel(QWidget* panel, double widthTwips, double heightTwips) {
    const double left = (screen::widthTwips() - widthTwips) / 2;
    const double top = (screen::heightTwips() - heightTwips) / 2;
    panel->setGeometry(pixels(left, top, widthTwips, heightTwips));
}

void SplashWindow::buildContent(QWidget* panel, double panelWidthTwips, double panelHeightTwips) {
    auto label = [&](const char* name, const QFont& font) {
        auto* l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        l->setFont(font);
        return l;
    };
    Image1 = label("Image1", font());
    Image1->setScaledContents(true);
    Image1->setGeometry(pixels(240, 240, 2385, 2310));
    lblProductName = label("lblProductName", arial(18, true));
    lblVersion = label("lblVersion", arial(12, true));
    lblCopyright = label("lblCopyright", arial(6.75, false));
    // MS Sans Serif, drawn in Arial's twin as everywhere.
    Label1 = label("Label1", arial(12, true));
    Label1->setText(QStringLiteral("Press Any Key to Continue"));
    Text2 = new SplashTextBox(panel);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(pixels(240, panelHeightTwips - 1800, panelWidthTwips * 0.6, 1560));
    lblProductName->move(pixels(2880, 480, 0, 0).topLeft());
    lblVersion->move(pixels(2880, 1200, 0, 0).topLeft());
    lblCopyright->setGeometry(pixels(240, panelHeightTwips - 2280, panelWidthTwips - 480, 360));
    Label1->move(pixels(panelWidthTwips * 0.62, panelHeightTwips - 900, 0, 0).topLeft());
    txtKeyPress = new SplashKeyCatcher(this);
    txtKeyPress->setObjectName(QStringLiteral("txtKeyPress"));
    txtKeyPress->installEventFilter(this);
    setFocusProxy(txtKeyPress);
    for (QWidget* w : std::initializer_list<QWidget*>{lblProductName, lblVersion, Image1, Label1}) dismissOnClick(w);
}

// ---- frmSplashHUD -----------------------------------------------------------------

frmSplashHUD::frmSplashHUD(FormSubs& hub) : SplashWindow(hub, false) {
    setObjectName(QStringLiteral("frmSplashHUD"));
    ElasticOne1 = new ElasticOne(this);
    ElasticOne1->setObjectName(QStringLiteral("ElasticOne1"));
    buildContent(ElasticOne1, 9195, 5745);
    dismissOnClick(lblCopyright);
    txtKeyPress->move(screen::xPixels(50000), 0);
    // The panel's own click and key dismiss; the click with its position
    // adds nothing to the plain click.
    connect(ElasticOne1, &ElasticOne::Click, this, &SplashWindow::CloseSplash);
    connect(ElasticOne1, &ElasticOne::KeyDown, this, [this](int, int) { CloseSplash(); });
}

void frmSplashHUD::Form_Load() {
    // The first texts measured in the run: the fonts' configuration first.
    FontWarmUp::awaitConfiguration();
    m_hub.FormSizer(this);
    fillScreen();
    centrePanel(ElasticOne1, 9195, 5745);
    lblVersion->setText(QStringLiteral("Version ") + QuillonMod::VersionText());
    lblVersion->adjustSize();
    lblCopyright->setText(ProgramCopyrightText());
    Text2->setFont(arial(6, false));
    Text2->setPlainText(runFacts().CopyrightWarningText);
    lblProductName->setText(QStringLiteral("Corvane Brindle"));
    lblProductName->adjustSize();
    // "Press Any Key to Continue" in a box of its own from beside the text
    // box to the panel's right edge and almost to its bottom, on two lines
    // where one does not fit.
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int labelLeft = std::max(Label1->x(), Text2->geometry().right() + screen::xPixels(120));
    Label1->setGeometry(labelLeft, Label1->y(), screen::xPixels(9195 - 240) - labelLeft, pixels(0, 0, 0, 780).height());
    ElasticOne1->setDesignSize(QSizeF(9195, 5745));
    // The labels were sized to their texts after the resizer first saw
    // them: give it their new sizes, or it lays them out cut.
    for (QWidget* l : std::initializer_list<QWidget*>{lblProductName, lblVersion, Label1})
        ElasticOne1->setDesignRect(l, screen::toTwips(l->geometry()));
    startTimers();
}

QString SplashVersionCaption(const QString& mainAppVersion) {
    QString text = mainAppVersion;
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 < text.size()) {
        const QString last = text.mid(dot + 1);
        if (std::all_of(last.begin(), last.end(), [](QChar c) { return c == QLatin1Char('0'); }))
            text.truncate(dot + 1);
    }
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

}  // namespace brindle

#include "moc_frmSplashHUD.cpp"
