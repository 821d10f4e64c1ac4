#pragma once
// The eleven tabs of the statement forms: their captions for the HUD-1 and
// the HUD-1A layout, a tab click, and the showing of a tab's picture or the
// hand-over to the form that owns it. Tabs count from 1, pictures from 0:
// tab n shows picture n - 1.
#include <QString>
#include <QStringList>

namespace brindle {
class TabStrip;
}

namespace brindle::ledra {

class StatementForm;

// The caption of tabs 2 to 6 in the HUD-1A layout: "For Hud-1 Only" and 11
// blanks on screens 800 to 1023 pixels wide, else 21 blanks.
QString hud1OnlyCaption(int screenWidthPixels);
// The captions of the eleven tabs for the layout and screen width.
QStringList tabCaptions(bool hud1aMode, int screenWidthPixels);

// Writes the captions of tabs 1 to 10 for the current layout; a strip of
// ten tabs or fewer first gains a tab "1500 Other". Unless Force, nothing is
// written when tab 2 already reads as the layout wants.
void SetTabCaptions(TabStrip* strip, bool& Force);

// The tab strip's Click. Ignored while another click is handled or while
// the preparation selects its start tab. A click whose box refused its
// value (the focus went back to the box rather than to the strip) puts the
// tab of the picture on show back and does nothing else. Otherwise pending
// events are processed and the selected tab is shown or handed over; the
// form may be hidden or gone afterwards.
void TabStripClick(StatementForm* form);

// Shows the picture of the selected tab; a picture of another form makes
// the host switch to that form, which opens on the tab. Failures are
// reported ("[TabOptions]").
void ShowSelectedTab(StatementForm* form);

}  // namespace brindle::ledra
