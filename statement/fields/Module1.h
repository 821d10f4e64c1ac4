#pragma once
// The globals of the statement library: one set per loaded library, shared
// by every entry object it makes. The statement forms are kept here, not in
// an entry object, so that every entry object hands out the same windows.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

namespace brindle {
class Collection;
class HostContract;
struct VbFailure;
}  // namespace brindle

namespace brindle::ledra {

class clsScreens;

// The six statement forms, in the order of their names below.
enum class StatementFormId { Hud1, Hud1B, Hud1P2, Hud1P2B, Hud1P2C, Hud1P2D };
inline constexpr std::array<const char*, 6> kStatementFormNames = {
    "frmHud1", "frmHud1B", "frmHud1P2", "frmHud1P2B", "frmHud1P2C", "frmHud1P2D"};
// The order in which the forms' fields are registered (and the developer
// start-up loads them): page 2 first, frmHud1 last.
inline constexpr std::array<StatementFormId, 6> kRegistrationOrder = {
    StatementFormId::Hud1P2,  StatementFormId::Hud1P2B, StatementFormId::Hud1P2C,
    StatementFormId::Hud1P2D, StatementFormId::Hud1B,   StatementFormId::Hud1};

struct LibraryGlobals {
    // The host's hub; every call back into the host goes through it.
    QPointer<QObject> Host;
    // The library's reference to each statement form; empty until the form
    // is first asked for, emptied again by its DestroyHud member.
    std::array<QPointer<QWidget>, 6> forms;
    // The one window the statement forms take turns in as its pages
    // (platform/ui/PageHost.h), made with the first form.
    QPointer<QWidget> pageHost;
    // The title of the library's message boxes that give none of their own;
    // empty means the program's title.
    QString messageTitle;

    // The statement is laid out as a HUD-1A (a refinance without a seller).
    bool Hud1AMode = false;
    // The field registry: clsField records keyed by field name (FieldRegistry.h);
    // made at the first start-up and kept for the run.
    std::shared_ptr<Collection> FieldRegistry;
    // The statement-wide objects of one transaction: the totals with the
    // payee lists, the prorations and the stamp-bearing fields. Released by
    // each new transaction; absent until the statement makes them again.
    std::shared_ptr<QObject> HudTotals;
    std::shared_ptr<QObject> Prorations;
    std::shared_ptr<Collection> StampFields;
    // The screen width in pixels at the last start-up.
    qint16 ScreenWidth = 0;
    // Developer rebuild of the field registry from the forms in progress.
    bool LoadZtNameOn = false;
    // The start-up is loading statement forms of its own.
    bool PreloadingForms = false;
    // The library's own hidden background form, made by the first start-up.
    QPointer<QWidget> backgroundForm;

    // Which tab picture lives on which statement form; made anew by every
    // start-up.
    std::shared_ptr<clsScreens> Screens;
    // A statement form was laid out on a screen exactly 1280 pixels wide,
    // the screen the forms were designed on: from then on the forms keep
    // their designed fonts and the dialogs their designed size.
    bool AtDesignResolution = false;
    // The preparation selects the form's start tab itself; a tab click is
    // being handled. Tab clicks are ignored meanwhile.
    bool SelectingStartTab = false;
    bool TabClickBusy = false;
    // What the resize handling remembers, one pair for the six forms.
    bool ResizeSeenActive = false;
    bool MoveToCornerPending = false;
    // The index of the Tools entry "HUD-1A Cash From Borrower".
    qint16 CashMenuIndex = 0;
    // The library's help file, set as a form is laid out.
    QString HelpFile;
};

LibraryGlobals& Module1();

// Back to the globals of a library just loaded, for tests: the host, the
// forms (disposed of) and every transaction and run state are dropped.
void resetLibraryGlobals();

// The host's contract; nullptr while the host has set none.
HostContract* hostContract();
// The same for calls that cannot go on without a host: VbError 91 without one.
HostContract& host();

// The statement form, created when the library holds none as a page of the
// statement's one window.
QWidget* statementForm(StatementFormId which);
// Drops the library's reference to a statement form and disposes of the
// window (once control has returned to the event loop, so that a form may be
// dropped from inside one of its own handlers).
void dropStatementForm(StatementFormId which);

// A message box of the library: without a title of its own it shows the
// library's title.
int MsgBox(const QString& prompt, int style = 0, const QString& title = {});

// The text of the library's system-error messages: "System Error [tag]. ",
// a line break, "Error : ", the description, " Error Number:  " and the
// number (the callers that number their steps add " Line: " and the step).
QString systemErrorText(const QString& tag, const VbFailure& failure);

// Sets one of the library's flags and clears it however the code that set
// it ends, so that a failure never leaves it set for the rest of the run.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

}  // namespace brindle::ledra
