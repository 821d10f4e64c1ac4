#pragma once
// What the field framework and the payee lists ask of the parts of the
// library above them: the printed width of a text (the print code), a newly
// made statement form (the forms), the clearing of the print state when the
// library's globals are reset, the question of the choice dialog and the
// payees window of a field (the windows). Each part puts its answer in
// place as the library loads, so the lower parts name none of them. An answer not in place
// fails its call with VbError 429 ("ActiveX component can't create
// object"), as a window whose maker is missing does.
#include <QString>
#include <functional>

class QObject;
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

// The choice dialog: a question, up to three answers on buttons and one of
// four icons; the answer is the caption of the button clicked, "" when the
// window was closed instead.
using Choice = std::function<QString(const QString& question, const QString& answer0, const QString& answer1,
                                     const QString& answer2, int icon, const QString& caption)>;
void setChoice(Choice choice);
QString choose(const QString& question, const QString& answer0, const QString& answer1, const QString& answer2,
               int icon, const QString& caption);

// The payees window of a field (the payee box or field `control`), shown
// modally.
using PayeesWindow = std::function<void(QObject* control)>;
void setPayeesWindow(PayeesWindow window);
void showPayeesWindow(QObject* control);

}  // namespace libraryhooks

}  // namespace brindle::ledra
