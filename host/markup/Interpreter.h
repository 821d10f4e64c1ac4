#pragma once
// The print-markup interpreter (FormSubs.GetToPrint): prints the page text
// held by a print window's RichTextBox1 on the print job's control. Plain
// text prints as it comes; "^command^argument^" runs a command of the
// table (CommandTable.h) or, for a name not in it, hands the command to the
// data-entry form the argument names. Before the page it applies the page's
// calibration level, after it checks whether the page fitted (Calibration.h).
//
// Failures end the page with the [GTP] message naming the step and the
// command; the caller goes on with its next page.
#include <QString>

class QObject;

namespace brindle::markup {

class MarkupHost;

// The source of an error that lies in the page text itself (a command
// nobody knows, a margin off the sheet): its box says that the page text
// cannot be printed as written, not that the system is set up wrong.
inline const QString kPageTextFault = QStringLiteral("Page text");

// Prints one page. `pageName` loses every ".txt" (any letter case) and
// keeps it so for the caller; an empty name means no calibration and no
// overflow check.
void printPage(MarkupHost& host, QObject* window, QString& pageName);

// The form and field parts of an argument: "form..field" gives the text
// before the first ".." and the text after it; an argument without ".."
// gives the default form and the whole argument.
struct ArgumentParts {
    QString form;
    QString field;
};
ArgumentParts splitArgument(const QString& argument, const QString& defaultForm);

// The element number of a variant array's control: the print window's
// controlscollection knows the control under `key` (form part and field
// part joined). A window without the collection, or a key it does not know,
// throws.
int variantIndex(QObject* window, const QString& key);

// The page name without any ".txt" (letter case ignored).
QString withoutTxt(const QString& pageName);

}  // namespace brindle::markup
