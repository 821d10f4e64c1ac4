#pragma once
// The load layout of the statement forms (the form's HudFormLoad), the
// Tools entry of the HUD-1A cash adjustment it adds, and the sizing of the
// library's dialogs to the screen.
#include <QString>
#include <optional>

class QWidget;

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

// Fits a library dialog that carries a resizer to the screen as it loads:
// its first ElasticOne unfrozen; on a screen exactly 800 pixels wide 1.2
// times as wide and 1.1 times as high; scaled with the screen against the
// 1024 by 768 design screen, unless a statement form was laid out on the
// 1280-pixel design screen; fonts 2 points larger from 1280 pixels on.
void FitDialogToScreen(QWidget* dialog);

// The dialogs give their resizer's events here: nothing happens.
void IgnoreResizerEvent();

}  // namespace brindle::ledra
