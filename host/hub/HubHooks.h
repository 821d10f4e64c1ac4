#pragma once
// What the hub's members, and the folders between the hub and the windows,
// ask of the folders above them: the windows they install on a hub as it is
// made, a form's activation, the sliding of a form's option panels and the
// small windows some members open. Each folder puts its answer in place as
// the library loads, so the hub and the lower folders name none of them.
#include <QtGlobal>
#include <functional>

class QObject;
class QWidget;

namespace brindle {

class FormSubs;

namespace hubhooks {

// What a hub gets as it is made, in this order: the print windows, the
// text tools' windows, the groups' windows (not on a hub made beside a
// working one) and the stacking of a form's option panels. An installer not
// in place installs nothing.
enum class HubInstaller { PrintWindows, TextTools, Groups, OptionPanels };
using Installer = std::function<void(FormSubs& hub)>;
void setHubInstaller(HubInstaller which, Installer install);
void installOnHub(HubInstaller which, FormSubs& hub);

// The hub the print windows were last installed on, while it lives;
// nullptr when there is none or no source is in place.
using HubSource = std::function<FormSubs*()>;
void setWorkingHubSource(HubSource source);
FormSubs* workingHub();

// A form's activation on the hub (tabbed forms); the font-size notice is
// the program's. Nothing happens without an activator.
using FormActivator =
    std::function<void(FormSubs& hub, QWidget* form, const std::function<void(QWidget*)>& fontSizeNotice)>;
void setFormActivator(FormActivator activator);
void activateForm(FormSubs& hub, QWidget* form, const std::function<void(QWidget*)>& fontSizeNotice);

// Slides the option panels of the active form by a key; nothing without a
// scroller.
using PanelScroller = std::function<void(qint16 KeyCode)>;
void setPanelScroller(PanelScroller scroller);
void scrollPanels(qint16 KeyCode);

// The windows some members open. A window not in place fails its call with
// VbError 429 ("ActiveX component can't create object"), as a window whose
// maker is missing does.
// The date picker for a date field, opened from its calendar button.
using DatePickerWindow = std::function<void(QObject* MyActiveControl, QObject* MyCommandButton)>;
void setDatePickerWindow(DatePickerWindow window);
void showDatePicker(QObject* MyActiveControl, QObject* MyCommandButton);
// The financing-percentage dialog over a sales price and a loan amount.
using LoanPercentWindow = std::function<void(QObject* txtSalesPrice, QObject* txtLoanAmount)>;
void setLoanPercentWindow(LoanPercentWindow window);
void showLoanPercent(QObject* txtSalesPrice, QObject* txtLoanAmount);
// Hands the developer's page-text workbench (a "frmPrint" window) to the
// hub's print object as its print form.
using WorkbenchPreparer = std::function<void(FormSubs& hub, QWidget* workbench)>;
void setWorkbenchPreparer(WorkbenchPreparer preparer);
void prepareWorkbench(FormSubs& hub, QWidget* workbench);

}  // namespace hubhooks

}  // namespace brindle
