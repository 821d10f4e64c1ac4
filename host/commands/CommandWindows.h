#pragma once
// What the File, Tools, Select Form and Help commands of the hub reach
// outside the hub's own library: the windows of other parts of the program,
// found by name in the one registry of windows below (the addendum window
// "frmOle", the clause library "frmClauseLib", the transaction-history
// dialog "dlgHistory", the print windows, the legal-description builder
// "frmLotwright", the names dialog "dlgNames", the program's own data-entry
// windows); the modal showing of such a window; and the few program
// services the commands need (the start-up form decision, the immediate end
// of the program, the help file). Until an owner installs its piece, the
// command that needs it reports its failure.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace brindle {

class FormSubs;

namespace commandwindows {

// The registry of windows made by name (letter case ignored). A name is
// served either by a maker, which makes a new window for each request, or
// by a living window that its owner keeps for the run. A name has one
// registration: a new one replaces the old.
using WindowMaker = std::function<std::unique_ptr<QObject>()>;
// An empty function removes the name.
void setWindowMaker(const QString& name, WindowMaker maker);
// The window is handed out, shown or hidden, for as long as it exists;
// nullptr removes the name.
void setLivingWindow(const QString& name, QObject* window);

// A window found by name. A window made for this request belongs to the
// holder and is deleted with it (unless it is gone already or was
// released); any other window is only lent.
class NamedWindow {
public:
    NamedWindow() = default;
    NamedWindow(NamedWindow&& other) noexcept;
    NamedWindow& operator=(NamedWindow&& other) noexcept;
    ~NamedWindow();

    static NamedWindow made(std::unique_ptr<QObject> window);
    static NamedWindow lent(QObject* window);

    QObject* get() const { return m_window.data(); }
    QWidget* widget() const;
    explicit operator bool() const { return !m_window.isNull(); }
    // The window was made for this request and belongs to the holder.
    bool owned() const { return m_owned && !m_window.isNull(); }
    // Hands the window over: a made window is the caller's from now on.
    QObject* release();

private:
    void drop();
    QPointer<QObject> m_window;
    bool m_owned = false;
};

// Every name registered now, in the letter case of its registration.
QStringList registeredNames();

// The window of that name: the registered living window; else the window
// the program's MyForms holds under that name (a window made for the run,
// shown or hidden); else a new window from the registered maker. Empty when
// none of them gives one; a maker's failure goes to the caller.
NamedWindow findWindow(const QString& name);
// The same without looking in MyForms: for the hub's form registry, which
// walks MyForms itself.
NamedWindow makeWindow(const QString& name);

// Shows a window modally and returns when it is closed: its own Show member
// taking one argument when it has one (VB's Show vbModal), else a dialog's
// exec, else a window made modal and waited on. Tests install a runner
// that records the window instead; an empty function restores the normal
// way. VbError 424 for no window.
using ModalShower = std::function<void(QObject* window)>;
void setModalShower(ModalShower shower);
void showModal(QObject* window);
// Shows a window and returns at once: Show(0) when it has such a member,
// else the widget's own show. VbError 424 for no window.
void showModeless(QObject* window);

// Decides the run's start-up form again (after the FAR package switch). The
// program installs its start routine's decision.
using StartUpFormDecider = std::function<void(FormSubs& hub)>;
void setStartUpFormDecider(StartUpFormDecider decider);
// VbError 429 when none is installed.
void decideStartUpForm(FormSubs& hub);

// Ends the program at once (File > Exit when the exit sequence came back
// without cancelling). By default the hub's EXITTER, called by name.
using ProgramEnder = std::function<void(FormSubs& hub)>;
void setProgramEnder(ProgramEnder ender);
void endProgram(FormSubs& hub);

// Opens the program's help for the window that has the focus (nullptr:
// none). The program installs its help file; VbError 429 when none is.
using HelpOpener = std::function<void(QWidget* focused)>;
void setHelpOpener(HelpOpener opener);
void openHelp(QWidget* focused);

// The hidden background window of the program ("frmBackgroundForm"): from
// the source its owner installs (which loads it on first use), else the
// top-level window of that name; nullptr when there is none.
using BackgroundWindowSource = std::function<QWidget*()>;
void setBackgroundWindowSource(BackgroundWindowSource source);
QWidget* backgroundWindow();

}  // namespace commandwindows
}  // namespace brindle
