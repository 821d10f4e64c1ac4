#pragma once
// Pieces the program's FAR/BAR print windows share: placing their controls,
// the page-text box and the pictures the markup draws, the marks and page
// numbers of the riders in use, the "Print page #'s" click and the settings
// their handlers save.
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

namespace brindle {
class FormSubs;
class MenuModel;
class RichTextBox;
namespace riders {
struct RiderMarks;
}
}  // namespace brindle

namespace brindle::printwindows {

// A new control on `parent`, named, at its place in pixels.
template <class W>
W* place(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A button with its caption whose click runs `click`.
QPushButton* placeButton(QWidget* parent, const char* name, const QString& caption, const QRect& where,
                         const std::function<void()>& click);

// The hidden page-text box RichTextBox1 and the pictures the markup's logo
// commands draw by name (imgQuillonLogoBW, a black-and-white mark, and
// Image1, each holding a picture; the empty imgUserLogo), parked at Left
// 20000, outside the window.
RichTextBox* addPageTextBox(QWidget* window);

// The page-number boxes txtPnRider1 to txtPnRider7 on `frame`, one under
// the other from `top`.
void addRiderPageNumbers(QWidget* frame, int x, int top, int step);
// Empties the seven page-number boxes.
void clearRiderPageNumbers(QWidget* window);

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
void addPdfMenu(MenuModel* menus);

// The PDF items of a window, each reporting its own failure (the line
// number each window's handler names): Create Pdf from Print Preview of
// the window's print control, View Pdf for the Current File, View All Pdf
// Files in Current Folder.
void createPdf(FormSubs& hub, QWidget* window, QObject* control, int line);
void viewPdf(FormSubs& hub, QWidget* window, int line);
void viewPdfAll(FormSubs& hub, QWidget* window, int line);

// Close, Esc and the frame of a print window: False while the print object
// keeps the window open (it ends the preview instead); else the paper-size
// choice is saved under "Options" and the key given, and True.
bool closingSavesPaper(FormSubs& hub, const QString& key, bool legalPaper);

// Saves a setting from a window's own handler: a failed write is reported
// (title "Error") rather than thrown out of the handler.
void saveWindowSetting(const QString& app, const QString& section, const QString& key, const QString& value);

}  // namespace brindle::printwindows
