/*
 * Keeps one replaceable runner in a function-local static, built at first use; runModal calls it,
 * or commandwindows::showModal when it is empty.
 */
#include "host/windows/SmallDialogs.h"

#include "host/commands/CommandWindows.h"

namespace brindle::smalldialogs {
namespace {
ModalRunner& runner() {
    static ModalRunner r;
    return r;
}
}  // namespace

void setModalRunner(ModalRunner r) { runner() = std::move(r); }

void runModal(QDialog& dialog) {
    if (runner())
        runner()(dialog);
    else
        commandwindows::showModal(&dialog);
}

}  // namespace brindle::smalldialogs
