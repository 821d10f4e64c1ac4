#pragma once
// Pieces the program's FAR/BAR print windows share: placing their controls,
// the page-text box and the pictures the markup draws, the marks and page
// numbers of the riders in use, the "Print page #'s" click and the settings
// their handlers save.
#include <QEvent>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace brindle {
class FormSubs;
class MenuEntry;
class MenuModel;
class clsMenu;
class RichTextBox;
namespace riders {
struct RiderMarks;
}
}  // namespace brindle

namespace brindle::printwindows {

// Stores a print window's own choices (its page boxes, copies, collation,
// page numbers) with the transaction, as a print does. Printing again with
// the choices the transaction holds changes nothing: only other choices
// mark the transaction changed.
void storeChoices(FormSubs& hub, QWidget* window);

// A print pass of the FAR/BAR-6 and prior FAR windows stores the window's
// choices through the print object when it prints; a pass for the Print
// Preview stores nothing, so that looking never changes a transaction.
void storeChoicesWhenPrinting(FormSubs& hub);

// Runs a handler of a window's button or menu: a failure must not leave the
// Qt slot (the program would end); it is shown in an "Error" box with its
// description and number, and the window stays.
void guarded(const std::function<void()>& action);

// The activations of a print window as the program counts them: its
// showing, and each return to it from another window of the program (the
// Transaction History dialog, for one). A message box or a common dialog
// closing, or the user coming back from another application, is none: the
// window's own activation steps may show a box, which must not run them
// again.
class Activations {
public:
    // From the window's showEvent: the showing is an activation, and the
    // window becoming active just after it is the same one.
    void shown() { m_awaitingFirst = true; m_leftForOwnWindow = false; }
    // From the window's changeEvent: true when this change makes the window
    // active again after another window of the program was.
    bool reactivated(const QWidget* window, const QEvent* event);

private:
    bool m_awaitingFirst = false;
    bool m_leftForOwnWindow = false;
};

// A new control on `parent`, named, at its place in pixels.
template <class W>
W* place(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The copies list cmbNumberOfCopies at its place in pixels, entries
// `counts`, "1" chosen. Typed figures choose the entry they spell, typed
// quickly or not: a figure that no entry begins with after the ones just
// typed starts a new count ("1" then "3" chooses "3"), and a figure no entry
// begins with at all beeps.
QComboBox* placeCopiesList(QWidget* parent, int x, int y, int w, int h, const QStringList& counts);

// The Click of a print window's menus, each command dropped while a box
// of the window refuses its text (vbctl::keptTextRefuses), each run
// guarded: Edit and its Find items through the window's menu object, the
// preview items by index (mnuPreview_Click), every other item by its
// handler's name ("<menu>_Click") when the window has one.
void runWindowMenu(QObject* window, clsMenu& menu, MenuEntry* item);

// A button with its caption whose click runs `click`, unless a box of its
// window refuses its text (vbctl::keptTextRefuses).
QPushButton* placeButton(QWidget* parent, const char* name, const QString& caption, const QRect& where,
                         const std::function<void()>& click);

// A button of a window's row: its handler a member of the window
// (nullptr: a button that does nothing).
template <class W>
struct WindowButton {
    const char* name;
    const char* caption;
    void (W::*click)();
};
// Places the buttons in rows of `columns`, the first at `first`, each next
// one `step` further; each click runs its handler guarded.
template <class W>
void placeButtons(W* window, QWidget* parent, std::initializer_list<WindowButton<W>> buttons, const QRect& first,
                  int columns, const QPoint& step) {
    int i = 0;
    for (const WindowButton<W>& b : buttons) {
        const auto click = b.click;
        placeButton(parent, b.name, QString::fromLatin1(b.caption),
                    first.translated(step.x() * (i % columns), step.y() * (i / columns)), [window, click] {
                        if (click) guarded([window, click] { (window->*click)(); });
                    });
        ++i;
    }
}

// The hidden page-text box RichTextBox1 and the pictures the markup's logo
// commands draw by name (imgQuillonLogoBW, a black-and-white mark, and
// Image1, each holding a picture; the empty imgUserLogo), parked at Left
// 20000, outside the window.
RichTextBox* addPageTextBox(QWidget* window);

// A page-number box takes a whole number (up to three digits) or nothing:
// what else is typed is put back to the box's last number when the box is
// left, with a word, so that it is never printed nor stored.
void keepPageNumbersOnly(QLineEdit* box);
// A paper-size box takes 1 (letter), 5 (legal) or nothing (each page its
// own): anything else typed is put back to the box's last size when the box
// is left, with a word, so that it is never printed nor stored.
void keepPaperSizesOnly(QLineEdit* box);
// A number of copies is a count the printer makes: a whole number from 1 up
// to the most the print control takes; anything else is put back as above.
// `box` is the edit line of the copies list.
void keepCopyCountsOnly(QLineEdit* box);
// The page-number boxes txtPnRider1 to txtPnRider7 on `frame`, one under
// the other from `top`, each keeping page numbers only.
void addRiderPageNumbers(QWidget* frame, int x, int top, int step);
// Empties the seven page-number boxes.
void clearRiderPageNumbers(QWidget* window);

// A rider page's number typed by the user is kept in the per-user settings
// (section "Data", "FarBar5RiderPage<n>") as its box is left, and shown by
// showTypedPageNumbers at the next opening in place of the number the window
// works out; emptying the box gives the page back to the window's numbering.
void keepTypedPageNumbers(QWidget* window, const std::function<QString()>& appTitle);
void showTypedPageNumbers(QWidget* window, const QString& appTitle);

// How a window marks a page in use on its box's caption.
enum class InUseMark { Underline, Bold };
// Marks every box the marks decide and writes the seven page numbers.
void showRiderMarks(QWidget* window, const riders::RiderMarks& marks, InUseMark mark);

// The click of "Print page #'s" (also from code): only the user's own click
// (the box's value equals the focused control's) stores the choice as
// Data\PrintPageNos and empties the page numbers (unticked) or runs
// `showUse` (ticked). Any failure ends it without a message.
void pageNumbersClicked(QWidget* window, const QString& appTitle, const std::function<void()>& showUse);

// The print windows' menus after their own: Transaction History, Print
// Preview (menu array), Select Printer, then "Create/View PDF Files to
// Email" with its three items. The PDF items are added by addPdfMenu alone
// when a window puts its own menus between them.
void addPrintMenus(MenuModel* menus);
// A menu bar across the top of a window that has no layout yet, over a
// vertical layout without margins that the window fills; its menu model.
MenuModel* addMenuBar(QWidget* window);
void addPdfMenu(MenuModel* menus);

// The PDF items of a window, each reporting its own failure (the line
// number each window's handler names): Create Pdf from Print Preview of
// the window's print control, View Pdf for the Current File, View All Pdf
// Files in Current Folder.
void createPdf(FormSubs& hub, QWidget* window, QObject* control, int line);
void viewPdf(FormSubs& hub, QWidget* window, int line);
void viewPdfAll(FormSubs& hub, QWidget* window, int line);

// The paper-size options optPaperSize(0) (letter) and (1) (legal) on
// `frame`, one under the other from `top`; choosing one (a click or code)
// runs `clicked`, guarded.
void addPaperSizeOptions(QWidget* frame, int x, int top, int width, const QString& letter, const QString& legal,
                         const std::function<void()>& clicked);
// Reads "Options"/`key` (legal for any value but "FALSE") and sets the
// options to it without their click: a fresh window runs the paper-size
// layout itself whatever the options held. True for legal.
bool restorePaperSize(QWidget* window, const QString& appTitle, const QString& key);
// True while the letter option is not the one chosen.
bool legalPaperChosen(const QWidget* window);

// Close, Esc and the frame of print window `window`: False while a box of
// the window refuses its text (vbctl::keptTextRefuses), or while the print
// object keeps the window open (it ends the window's preview instead); else
// the paper-size choice is saved under "Options" and the key given, and True.
bool closingSavesPaper(FormSubs& hub, const QWidget* window, const QString& key, bool legalPaper);

// Saves a setting from a window's own handler: a failed write is reported
// (title "Error") rather than thrown out of the handler.
void saveWindowSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// ---- The developer's page-text tools (developer mode) ----

// The developer layout, sizes in twips: the window fills the screen from its
// top left corner; the developer strip shows 1400 above its foot; the print
// control comes to the front, 12500 wide and half the screen high; the
// page-text box shown below it, 11850 wide, down to 1300 above the window's
// foot.
void developerLayout(QWidget* window, QObject* control, QWidget* pageText, QWidget* strip);
// The previous or next preview page of the control, when there is one.
void previewPageBack(QObject* control);
void previewPageForward(QObject* control);
// Hides the page-text box and the preview.
void hidePreview(QObject* control, QWidget* pageText);
// Writes the page text back to the program folder's page file, the
// insertion point kept. False when the write failed (the page-text writer
// has said why).
bool savePageText(FormSubs& hub, QObject* pageText, const QString& pageFile);

}  // namespace brindle::printwindows
