#pragma once
// The sizing of the library's dialogs to the screen, and the setting of
// many controls' fonts at once that the statement forms' load layout
// shares with it.
#include <QWidget>

class QMenuBar;
#include <utility>
#include <vector>

namespace brindle::ledra {

// Fits a library dialog that carries a resizer to the screen as it loads:
// its first ElasticOne unfrozen; on a screen exactly 800 pixels wide 1.2
// times as wide and 1.1 times as high; scaled with the screen against the
// 1024 by 768 design screen, unless a statement form was laid out on the
// 1280-pixel design screen; fonts 2 points larger from 1280 pixels on.
void FitDialogToScreen(QWidget* dialog);

// The dialogs give their resizer's events here: nothing happens.
void IgnoreResizerEvent();

// Sets the controls' fonts to the sizes given (points), all at once: a
// container's new font must not reach the children before their own sizes
// are known. A control that keeps no font is passed over.
void applyFontSizes(const std::vector<std::pair<QWidget*, double>>& sizes);

// A "Close" button at the end of a print window's menu bar, where a
// preview fills the rest: a way out besides Escape and the close box, which
// closes `window` as its close box does.
void addMenuBarClose(QMenuBar* bar, QWidget* window);

}  // namespace brindle::ledra
