#pragma once
// The program's multiple-document main window. Data-entry forms that are
// child windows appear in its client area and its menu bar serves the
// active form. The window owns no command: every menu entry hands its click
// to a member of the hub, called by name with the main window as the form
// whose menu was used, so members the hub does not offer are skipped. What
// the window does itself: it keeps its position in the per-user settings,
// hands its closing to the hub's exit sequence, and offers the status bar
// `sbStatusBar` for field messages.
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "host/windows/StatusBar.h"

class QMdiArea;

namespace brindle {

class FormSubs;
class MenuEntry;
class MenuModel;

class frmMain : public QMainWindow {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "MDIForm")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    // A colour value (platform/core/OleColor.h): the client area's background.
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    // 0 normal, 1 minimised, 2 maximised.
    Q_PROPERTY(int WindowState READ WindowState WRITE setWindowStateValue)
    // Position and size in twips; moving or sizing a minimised or maximised
    // window fails (VbError 384).
    Q_PROPERTY(double Left READ Left WRITE setLeft)
    Q_PROPERTY(double Top READ Top WRITE setTop)
    Q_PROPERTY(double Width READ Width WRITE setWidth)
    Q_PROPERTY(double Height READ Height WRITE setHeight)

public:
    // `hub` receives the menu commands and the closing by name; nullptr is
    // the program's hub. Loading the window restores its position from the
    // settings of the hub's application title.
    explicit frmMain(QObject* hub = nullptr);
    ~frmMain() override;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& value) { setWindowTitle(value); }
    int BackColor() const { return m_backColor; }
    void setBackColor(int value);
    int WindowState() const;
    void setWindowStateValue(int value);
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    // The page set-up dialog of the program's printer (the workbench's
    // "setup"); the paper and orientation chosen are offered the next time.
    Q_INVOKABLE void mnuFilePageSetup_Click();

    MenuModel* menus() const { return m_menus; }
    StatusBar* sbStatusBar() const { return m_statusBar; }
    // The client area the child forms stand in.
    QMdiArea* mdiArea() const { return m_mdiArea; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Shown maximised where nothing maximises it (no window manager), the
    // window fills the screen itself.
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void onMenuClick(MenuEntry* entry);
    void restorePosition();
    void savePosition();
    void checkMovable() const;
    void applyBackColor();

    QPointer<QObject> m_hub;
    QString m_appTitle;
    MenuModel* m_menus = nullptr;
    StatusBar* m_statusBar = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    int m_backColor = 0;
    int m_pagePaperSize = 1;
    int m_pageOrientation = 0;
    bool m_inExitSequence = false;
    bool m_unloaded = false;
};

// Stores the main window in the hub without loading it (it is made on first
// use) and gives the hub's screen check this program's system test.
void InstallMainWindow(FormSubs& hub);

// Gives every window the program's icon, read now: called once the splash
// window has been drawn, and before a box the start shows ahead of it or
// the main window comes. Later calls do nothing.
void ShowProgramIcon();

}  // namespace brindle
