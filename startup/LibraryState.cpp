#include "startup/LibraryState.h"

#include "platform/fileassoc/FreedesktopAssociations.h"
#include "startup/dlgUpdate.h"
#include "startup/frmBootStrap.h"

namespace brindle::startup {
namespace {

struct Surroundings {
    std::function<QDateTime()> clock;
    FileAssociations* associations = nullptr;
    int fetchTimeoutMs = kDefaultFetchTimeoutMs;
    std::function<void(dlgUpdate&)> dialogRunner;
};

Surroundings& surroundings() {
    static Surroundings s;
    return s;
}

}  // namespace

LibraryState& libraryState() {
    static LibraryState state;
    return state;
}

void resetLibraryState() {
    releaseUpdateDialog();
    delete libraryState().BootStrap.data();
    libraryState() = LibraryState{};
}

dlgUpdate& updateDialog() {
    LibraryState& st = libraryState();
    if (!st.Dialog) st.Dialog = new dlgUpdate();
    return *st.Dialog;
}

void releaseUpdateDialog() {
    LibraryState& st = libraryState();
    if (!st.Dialog) return;
    dlgUpdate* dialog = st.Dialog.data();
    st.Dialog = nullptr;
    dialog->hide();
    delete dialog;
}

frmBootStrap& bootStrap() {
    LibraryState& st = libraryState();
    if (!st.BootStrap) st.BootStrap = new frmBootStrap();
    return *st.BootStrap;
}

void releaseBootStrap() {
    LibraryState& st = libraryState();
    // A request still waited for belongs to a check further up the call
    // chain (a second check started from inside the wait); that check
    // releases the window when its request is done.
    if (!st.BootStrap || st.BootStrap->Inet1->StillExecuting()) return;
    frmBootStrap* window = st.BootStrap.data();
    st.BootStrap = nullptr;
    delete window;
}

QDateTime Now() {
    const auto& clock = surroundings().clock;
    return clock ? clock() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock) { surroundings().clock = std::move(clock); }

FileAssociations& associations() {
    static FreedesktopAssociations desktop;
    FileAssociations* store = surroundings().associations;
    return store ? *store : desktop;
}

void setAssociations(FileAssociations* store) { surroundings().associations = store; }

int fetchTimeoutMs() { return surroundings().fetchTimeoutMs; }

void setFetchTimeoutMs(int milliseconds) {
    surroundings().fetchTimeoutMs = milliseconds > 0 ? milliseconds : kDefaultFetchTimeoutMs;
}

void showDialogModal(dlgUpdate& dialog) {
    const auto& runner = surroundings().dialogRunner;
    if (runner)
        runner(dialog);
    else
        dialog.exec();
}

void setDialogRunner(std::function<void(dlgUpdate&)> runner) { surroundings().dialogRunner = std::move(runner); }

}  // namespace brindle::startup
