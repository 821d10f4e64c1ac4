// Corvane Brindle. Start switches: --developer turns developer mode on
// (developer menus, messages and printing); --contracts-edition runs the
// contracts edition; any other argument names the transaction file to open.
#include "host/shell/FontWarmUp.h"
#include "host/shell/ProgramStart.h"
#include "host/shell/modOrig.h"
#include "host/hub/FormSubs.h"
#include "platform/core/EndSignals.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ModalStaysUp.h"
#include "platform/ui/ScreenFonts.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The splash's texts need the fonts: the system's font configuration is
    // read on a thread of its own while the application object is made and
    // the start runs.
    brindle::FontWarmUp fonts;
    QApplication app(argc, argv);
    // Before any window: the Windows faces the windows name, drawn in their twins.
    brindle::fonts::installScreenFonts();
    fonts.fillFontDatabase();
    // A closed box or dialog leaves the keyboard where it was, whatever the
    // window manager does.
    brindle::focusreturn::install();
    // A modal window minimised by the window manager comes straight back:
    // the windows it blocks would otherwise take nothing.
    brindle::modalstaysup::install();
    // Ended by the desktop (log-out) or its terminal: the open file's lock
    // goes as at a normal exit, and nothing is asked.
    const brindle::EndSignals endSignals([] { brindle::MyFormSubs().EndAll(); });
    // The start shows the splash; its dismissal opens the first transaction.
    const int status =
        brindle::StartProgram(QCoreApplication::arguments()) == brindle::StartOutcome::Ended ? 0 : app.exec();
    // The thread may still be filling the application's font database.
    fonts.finish();
    return status;
}
