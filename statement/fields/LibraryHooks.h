#pragma once
// What the field framework asks of the parts of the library above it: the
// printed width of a text (the print code), a newly made statement form
// (the forms), and the clearing of the print state when the library's
// globals are reset. Each part puts its answer in place as the library
// loads, so the framework names none of them. An answer not in place
// fails its call with VbError 429 ("ActiveX component can't create
// object"), as a window whose maker is missing does.
#include <QString>
#include <functional>

class QWidget;

namespace brindle::ledra {

enum class StatementFormId;

namespace libraryhooks {

// The width in twips of a text in the statement print font.
using PrintedWidth = std::function<double(const QString&)>;
void setPrintedWidth(PrintedWidth measure);
double printedWidth(const QString& text);

// A statement form newly made (not registered, not kept).
using StatementFormMaker = std::function<QWidget*(StatementFormId)>;
void setStatementFormMaker(StatementFormMaker maker);
QWidget* makeStatementForm(StatementFormId which);

// Clears what the print code keeps between calls; nothing when none is
// in place.
void setPrintStateReset(std::function<void()> reset);
void resetPrintState();

}  // namespace libraryhooks

}  // namespace brindle::ledra
