#pragma once
// Shared pieces of the tabbed-form members of the hub.
#include <QString>

class QObject;
class QWidget;

namespace brindle::tabbed {

// Geometry of the tabbed layout, in twips.
inline constexpr double PanelWidth = 9340;
inline constexpr double BoxWidthWithScrollBar = 9340;
inline constexpr double BoxWidthPlain = 9250;
inline constexpr double ParkedRight = 50000;
inline constexpr double ParkedLeft = -50000;
inline constexpr qint32 PanelBackColor = 0x2C0FFFF;
inline constexpr double SlideStep = 75;

struct RowMeasures {
    double panelTop;
    double stripTop;
    double panelHeight;
};
// The vertical measures for TabStripRows (3, 2, anything else).
RowMeasures rowMeasures(int tabStripRows);

// The Left that centres a panel of `panelWidth` on the screen.
double centredLeft(double panelWidth);

// The tab strip of a tabbed form (its "tbsOptions"), read through its VB
// members: tabs count from 1.
int tabCount(QObject* strip);
int selectedTab(QObject* strip);
// Selects tab `index` and raises the strip's Click, also when it was
// selected already.
void selectTab(QObject* strip, int index);

// A rich-text box's whole content as the box gives it out and takes it
// back (its TextRTF, else its Text).
QString boxContent(QObject* box);
void setBoxContent(QObject* box, const QString& content);

}  // namespace brindle::tabbed

#include <functional>

namespace brindle {
class FormSubs;
}

namespace brindle::tabbed {

// The activation step of a data-entry form (the hub's MyFormActivate): the
// form's FileChanged and FormActivated, the pointer, the once-per-user
// older-format notice, then `fontSizeNotice` (the large-fonts advice, whose
// own conditions live with the window); that step's failures are ignored.
// Reports its own failures.
void activateForm(FormSubs& hub, QWidget* form, const std::function<void(QWidget*)>& fontSizeNotice);

}  // namespace brindle::tabbed
