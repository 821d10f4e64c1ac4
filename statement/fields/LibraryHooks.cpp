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

}  // namespace brindle::ledra::libraryhooks
