#include "host/hub/ProgramWindows.h"

#include <QString>
#include <QWidget>
#include <utility>

namespace brindle::programwindows {

namespace {
Opener& preferencesOpener()
{
    static Opener opener;
    return opener;
}

PageMaker& quickBooksPageMaker()
{
    static PageMaker maker;
    return maker;
}
}  // namespace

void setUserPreferencesOpener(Opener opener)
{
    preferencesOpener() = std::move(opener);
}

bool showUserPreferences(QWidget* parent)
{
    if (!preferencesOpener())
        return false;
    preferencesOpener()(parent);
    return true;
}

void setQuickBooksPageMaker(PageMaker maker)
{
    quickBooksPageMaker() = std::move(maker);
}

QWidget* makeQuickBooksPage(const QString& appTitle, QWidget* parent)
{
    return quickBooksPageMaker() ? quickBooksPageMaker()(appTitle, parent) : nullptr;
}

}  // namespace brindle::programwindows
