#pragma once
// Form switching (FormSubs::SelectForm, FormSwitch.cpp): the pieces other
// parts of the program put in place, and the few fixed names it uses.
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace brindle {

class FormSubs;

namespace formswitch {

// The address where users can get a PDF reader, named when a shipped PDF
// document cannot be opened.
inline constexpr char PdfReaderAddress[] = "https://get.adobe.com/reader/";

// Opens the PDF document `name` of the folder (found without regard to
// case) with the desktop. A document that is missing, or that no program
// opens, gets the "Unable to load document in PDF format" box; False then.
bool openProgramPdf(const QString& folder, const QString& name);

// Builds the menus of a window for a switch. By default the program's menu
// builder (QuillonMod::ManageMenus); an empty function restores it.
using MenuBuilder = std::function<void(FormSubs& hub, QWidget* window)>;
void setMenuBuilder(MenuBuilder builder);

// Stacks the option panels of a form one below the other (the panel
// object's TopAndBottom), used while the hub's UseScroller is on. Every hub
// installs its panel object's as it is made; while none is installed
// nothing is stacked.
using PanelStacker = std::function<void(FormSubs& hub, const QList<QWidget*>& picOptions)>;
void setPanelStacker(PanelStacker stacker);

// Shows the main window with its menus and no form, for a start at which
// no form can be had: Select Form, Help and Exit serve from it, and a
// switch that fails from it leaves it standing instead of ending the
// program. Ends the splash window. VbError 424 without a main window.
void showMainWindowAlone(FormSubs& hub);

// The six statement pages: a destroy member of the statement library's
// entry object per page, "" for other names (compared exactly).
QString destroyMemberOf(const QString& pageName);
// A statement page by name: its first seven characters are "frmHud1".
bool isStatementPage(const QString& formName);
// The pages loaded behind "frmHud1", in order.
const QStringList& preloadedPages();

// Stands in for the active form when a failed switch saves the transaction:
// its Formchanged is False, so the save writes DataCol as it stands and
// stores no fields of the form whose switch failed.
class SavingStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)

public:
    explicit SavingStandIn(const QString& name) { setObjectName(name); }
    bool Formchanged() const { return false; }
    void setFormchanged(bool) {}
};

}  // namespace formswitch
}  // namespace brindle
