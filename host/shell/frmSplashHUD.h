#pragma once
// The splash windows. Both editions' windows share the dismissal: a click,
// any key or the 5-second timer dismisses, never before the 3-second minimum
// (no minimum in developer mode); the dismissal runs the second half of the
// start. frmSplashHUD is the settlement edition's window; frmSplash (in
// frmSplash.h) the contracts edition's.
#include <QString>
#include <QWidget>
#include <functional>

#include <QLabel>

class QTimer;

namespace brindle {

class FormSubs;
class ElasticOne;

// The splash's legal text: a borderless, read-only box of wrapped lines on
// its own background. A label draws it: a text editor's document, layout
// and scroll bars would add milliseconds to the first paint. It takes the
// clicks on it, so that they reach the window only where the window asks
// for them.
class SplashTextBox final : public QLabel {
    Q_OBJECT
public:
    explicit SplashTextBox(QWidget* parent);
    void setPlainText(const QString& text) { setText(text); }
    QString toPlainText() const { return text(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Takes the keyboard focus outside the visible area and passes every key
// to the window's dismissal. It shows nothing, so it needs none of a text
// box's text handling, whose font work would delay the first paint.
class SplashKeyCatcher final : public QWidget {
    Q_OBJECT
public:
    explicit SplashKeyCatcher(QWidget* parent);
};

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // What the dismissal runs; by default QuillonMod::StartMain.
    using StartHandler = std::function<void(QWidget* splash)>;

    ~SplashWindow() override;

    // Fills the window before it is first shown.
    virtual void Form_Load() = 0;
    // The dismissal (click, key or timer).
    void CloseSplash();
    // The timers' ticks, public so that a test can drive time itself.
    void Timer1_Timer();
    void tstMandatorySplash_Timer();

    bool MinimumShown() const { return m_minimumShown; }
    bool DismissPending() const { return m_dismissPending; }
    // The wait cursor this window set and has not yet taken back.
    bool WaitCursorShown() const { return m_waitCursor; }
    void setStartHandler(StartHandler handler) { m_startHandler = std::move(handler); }

    QTimer* Timer1 = nullptr;
    QTimer* tstMandatorySplash = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblCopyright = nullptr;
    SplashTextBox* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    SplashKeyCatcher* txtKeyPress = nullptr;

protected:
    SplashWindow(FormSubs& hub, bool keepsDismissed);
    // Builds the shared controls on the panel (sizes in twips).
    void buildContent(QWidget* panel, double panelWidthTwips, double panelHeightTwips);
    // The window maximised: it covers the whole screen, also where no window
    // manager maximises it (and after the form sizer resized it).
    void fillScreen();
    // Centres the panel on the screen.
    void centrePanel(QWidget* panel, double widthTwips, double heightTwips);
    void startTimers();
    // Clicks on these widgets dismiss.
    void dismissOnClick(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    FormSubs& m_hub;

private:
    void setWaitCursor(bool on);

    bool m_keepsDismissed;
    bool m_minimumShown = false;
    bool m_dismissPending = false;
    bool m_dismissed = false;
    bool m_waitCursor = false;
    StartHandler m_startHandler;
};

class frmSplashHUD : public SplashWindow {
    Q_OBJECT
public:
    explicit frmSplashHUD(FormSubs& hub);
    // Fits the window, centres the panel, fills the texts, starts the timers.
    void Form_Load() override;

    ElasticOne* ElasticOne1 = nullptr;
};

// The contracts edition's version caption: the last component dropped when
// it is all zeros, then a final "." ("Version 3.0.0" -> "Version 3.0",
// "Version 3.10.0" -> "Version 3.10"; "Version 3.2.10" stays whole).
QString SplashVersionCaption(const QString& mainAppVersion);

}  // namespace brindle
