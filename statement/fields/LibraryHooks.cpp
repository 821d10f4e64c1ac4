#include "statement/fields/LibraryHooks.h"

#include "platform/core/VbError.h"

namespace brindle::ledra::libraryhooks {
namespace {

PrintedWidth& printedWidthHook() {
    static PrintedWidth hook;
    return hook;
}

StatementFormMaker& formMakerHook() {
    static StatementFormMaker hook;
    return hook;
}

std::function<void()>& printResetHook() {
    static std::function<void()> hook;
    return hook;
}

Choice& choiceHook() {
    static Choice hook;
    return hook;
}

PayeesWindow& payeesWindowHook() {
    static PayeesWindow hook;
    return hook;
}

}  // namespace

void setPrintedWidth(PrintedWidth measure) { printedWidthHook() = std::move(measure); }

double printedWidth(const QString& text) {
    if (!printedWidthHook()) raiseVb(vberr::CantCreateObject);
    return printedWidthHook()(text);
}

void setStatementFormMaker(StatementFormMaker maker) { formMakerHook() = std::move(maker); }

QWidget* makeStatementForm(StatementFormId which) {
    if (!formMakerHook()) raiseVb(vberr::CantCreateObject);
    return formMakerHook()(which);
}

void setPrintStateReset(std::function<void()> reset) { printResetHook() = std::move(reset); }

void resetPrintState() {
    if (printResetHook()) printResetHook()();
}

void setChoice(Choice choice) { choiceHook() = std::move(choice); }

QString choose(const QString& question, const QString& answer0, const QString& answer1, const QString& answer2,
               int icon, const QString& caption) {
    if (!choiceHook()) raiseVb(vberr::CantCreateObject);
    return choiceHook()(question, answer0, answer1, answer2, icon, caption);
}

void setPayeesWindow(PayeesWindow window) { payeesWindowHook() = std::move(window); }

void showPayeesWindow(QObject* control) {
    if (!payeesWindowHook()) raiseVb(vberr::CantCreateObject);
    payeesWindowHook()(control);
}

}  // namespace brindle::ledra::libraryhooks
