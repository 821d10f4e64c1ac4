#pragma once
// What a box of the six statement forms takes, in words: its tip and the
// text the status line shows while it has the keyboard, where the form's
// design gives the box no help text of its own. A closer reads the words,
// never the field name the code finds the box by ("B1501", "LD704", the
// unnamed amount paid outside closing).
//
// The words of a line's box follow from the line and the box's part in it:
// a page-1 amount or its description by the summary it stands in (due from
// the borrower, paid by or for the borrower, due to the seller, reduction
// due the seller), a page-2 box by its column (the borrower's or the
// seller's funds at settlement, paid outside closing, the description, the
// reserves' months and monthly amount); the boxes that are no line's (the
// parties, the numbers, the commission's basis) have words of their own.
#include <QString>

class QWidget;

namespace brindle::ledra {

// The words of the box of field name `ztName` made as element `index` of
// the control array `controlName` (-1 outside an array); empty when the box
// is not one the user types into (the hidden stores).
QString StatementBoxWords(const QString& ztName, const QString& controlName, int index);

// The same for a statement box as made: its ztName, name and Index.
QString StatementBoxWordsOf(const QWidget& box);

}  // namespace brindle::ledra
