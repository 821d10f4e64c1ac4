#pragma once
// The help pages that ship in the program data folder: a contents page per
// edition ("QuillonFarBar.html" for the program, "BrindleHelp.html" for the
// settlement statement) and, in its "help" folder, one page per window that
// help can be asked for (Help > Contents or F1). Each window is known by its
// name (its objectName); several windows may share a page.
#include <QString>
#include <span>

class QWidget;

namespace brindle::helptopics {

struct Topic {
    const char* window;   // the window's name
    const char* page;     // its page in the help folder
};

// Every window with a page of its own, in no particular order.
std::span<const Topic> topics();

// The folder of the window pages beneath a program data folder.
QString helpFolder(const QString& progDir);

// The page of the window of that name, compared without regard to letter
// case; a picture-fill form (a name ending in "PF") without a page of its
// own gets the picture-fill page. "" when there is none.
QString pageOf(const QString& windowName);

// The page of the innermost window around `widget` (itself included) that
// has one; "" when none does.
QString pageAround(const QWidget* widget);

}  // namespace brindle::helptopics
