#pragma once
// What a box of the statement's dialogs and worksheets takes, in words: the
// text its status line shows and its tip. The field names these boxes
// carry ("ztBasis", "ztTierMortgage") are the code's own, no closer's.
#include <QString>

class QWidget;

namespace brindle::ledra {

// The words for the box of field name `ztName`; empty when there are none.
QString BoxWords(const QString& ztName);

// Gives each text box of `window` without a tip of its own its words: the
// box's own help text (ToolTips) when it has one, else BoxWords of its field
// name, else what `otherWords` (when given) says of the box. A box with a
// tip keeps it.
void GiveBoxesTheirWords(QWidget* window, QString (*otherWords)(const QWidget& box) = nullptr);

}  // namespace brindle::ledra
