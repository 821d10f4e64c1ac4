#pragma once
// The load layout of the statement forms (the form's HudFormLoad) and the
// Tools entry of the HUD-1A cash adjustment it adds; the library's dialogs
// are fitted to the screen by DialogFit.h.
#include <QString>
#include <optional>

namespace brindle::ledra {

class StatementForm;

// What the load layout does on a screen of this width, with or without
// large system fonts.
struct ScreenLayout {
    // The pictures' top edge in twips.
    double pictureTop = 0;
    // The font size every control gets; none where fonts stay as designed.
    std::optional<double> fontPoints;
    // The size of "lblLink" labels where it differs from fontPoints.
    std::optional<double> linkLabelPoints;
    // The cash labels are made half again as high.
    bool tallCashLabels = false;
    // The screen is the one the forms were designed on: fonts and dialogs
    // keep their design from now on.
    bool designResolution = false;
};
// The layout for a screen; `designResolutionSeen` is True once a form was
// laid out on the design screen in this run (no font pass then).
ScreenLayout screenLayout(int widthPixels, bool largeFonts, bool designResolutionSeen);

// The form's load layout, run again whenever the host forces a reload: the
// cash entry, help file, menus, maximised window, tab strip and pictures,
// cash labels, colours, fonts and resizer. A failure of the first steps
// reaches the caller; a later one is reported ("[HFL]") and ends it.
void LoadStatementForm(StatementForm* form);

// Adds the Tools entry "HUD-1A Cash From Borrower" to the form's run-time
// Tools entries and keeps its index in CashMenuIndex. A form laid out again
// keeps the entry it has.
void AddCashMenuItem(StatementForm* form);

}  // namespace brindle::ledra
