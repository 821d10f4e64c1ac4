// Corvane Brindle. Start switches: --developer turns developer mode on
// (developer menus, messages and printing); --contracts-edition runs the
// contracts edition; any other argument names the transaction file to open.
#include "host/shell/FontWarmUp.h"
#include "host/shell/ProgramStart.h"
#include "host/shell/modOrig.h"
#include "host/hub/FormSubs.h"
#include "platform/core/EndSignals.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ScreenFonts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Before any window: the Windows faces the windows name, drawn in their twins.
    brindle::fonts::installScreenFonts();
    // A closed box or dialog leaves the keyboard where it was, whatever the
    // window manager does.
    brindle::focusreturn::install();
    // Ended by the desktop (log-out) or its terminal: the open file's lock
    // goes as at a normal exit, and nothing is asked.
    const brindle::EndSignals endSignals([] { brindle::MyFormSubs().EndAll(); });
    // The splash's texts need the fonts: they are read while the start runs.
    const brindle::FontWarmUp fonts;
    // The start shows the splash; its dismissal opens the first transaction.
    if (brindle::StartProgram(QCoreApplication::arguments()) == brindle::StartOutcome::Ended) return 0;
    return app.exec();
}
