#pragma once
// The globals of the statement library: one set per loaded library, shared
// by every entry object it makes. The statement forms are kept here, not in
// an entry object, so that every entry object hands out the same windows.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

namespace brindle::ledra {

// The six statement forms, in the order of their names below.
enum class StatementForm { Hud1, Hud1B, Hud1P2, Hud1P2B, Hud1P2C, Hud1P2D };
inline constexpr std::array<const char*, 6> kStatementFormNames = {
    "frmHud1", "frmHud1B", "frmHud1P2", "frmHud1P2B", "frmHud1P2C", "frmHud1P2D"};

struct LibraryGlobals {
    // The host's hub; every call back into the host goes through it.
    QPointer<QObject> Host;
    // The library's reference to each statement form; empty until the form
    // is first asked for, emptied again by its DestroyHud member.
    std::array<QPointer<QWidget>, 6> forms;
    // The title of the library's message boxes that give none of their own;
    // empty means the program's title.
    QString messageTitle;
};

LibraryGlobals& Module1();

// A statement form until the statement screens are built: a plain window
// carrying the form's name, with the members the form switch calls.
class StatementPage : public QWidget {
    Q_OBJECT

public:
    // The page's size on the screen it is laid out for, in twips.
    static constexpr double kDesignWidth = 12000;
    static constexpr double kDesignHeight = 8640;

    // The page carries its contents in a proportional resizer
    // ("ElasticOne1"), frozen until the form sizer fits the page to the
    // screen.
    explicit StatementPage(QWidget* parent = nullptr);
    // Fills the page from the transaction data.
    Q_INVOKABLE void Preprocess();
};

// The statement form, created when the library holds none.
QWidget* statementForm(StatementForm which);
// Drops the library's reference to a statement form and disposes of the
// window (once control has returned to the event loop, so that a form may be
// dropped from inside one of its own handlers).
void dropStatementForm(StatementForm which);

// A message box of the library: without a title of its own it shows the
// library's title.
int MsgBox(const QString& prompt, int style = 0, const QString& title = {});

}  // namespace brindle::ledra
