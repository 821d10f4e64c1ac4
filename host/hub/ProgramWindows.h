#pragma once
// Windows that live in the program (host/shell) but are opened by hub
// members, which the form libraries also link. The program installs the
// openers when its library loads; until then (and in a form library on its
// own) the calls report that nothing was shown.
#include <functional>

class QString;
class QWidget;

namespace brindle::programwindows {

// Shows the user preferences window modally over `parent`; returns False
// when no opener is installed.
using Opener = std::function<void(QWidget* parent)>;
void setUserPreferencesOpener(Opener opener);
bool showUserPreferences(QWidget* parent);

// The "QuickBooks" page of the user preferences window belongs to the
// statement library, which installs its maker when it loads: the program
// itself then never loads the QuickBooks link (and the network and database
// libraries it brings) before the statement needs it. Without a maker the
// window has no such page.
using PageMaker = std::function<QWidget*(const QString& appTitle, QWidget* parent)>;
void setQuickBooksPageMaker(PageMaker maker);
// The page made for `appTitle` as a child of `parent`; nullptr without a maker.
QWidget* makeQuickBooksPage(const QString& appTitle, QWidget* parent);

}  // namespace brindle::programwindows
