#pragma once
// Opening a document or an address with the desktop's program for it, and
// telling the user when nothing opened it. The desktop's opener (xdg-open)
// answers only when it has handed the file on or failed, so its exit is
// awaited without blocking the window: the process reports its end through
// the event loop, and a failure shows a box that names the file and what is
// missing ("No program is set to open PDF files"), so the user can open it
// by hand.
#include <QString>

namespace brindle::desktop {

// Starts the opener for a local file (any path, made absolute) or an
// address with a scheme ("https://...", "file:///..."). False when it could
// not even start (no opener installed, an empty name): the box has then
// been shown already. True means the opener runs; its failure is reported
// when it ends.
bool open(const QString& documentOrAddress);

// What is missing when the desktop cannot open this document or address,
// as one sentence ("No program is set to open PDF files.").
QString missingProgramText(const QString& documentOrAddress);

// The box text for a document or address the desktop did not open.
QString notOpenedText(const QString& documentOrAddress);

// Waits until every opener started by `open` has ended and its failure, if
// any, has been reported. For tests: the program never waits.
void waitForPending();

}  // namespace brindle::desktop
