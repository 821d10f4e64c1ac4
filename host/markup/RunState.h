#pragma once
// Values of markup commands that last for the whole run of the program
// (across pages and print jobs), kept by the hub. Tests and the fuzzer start
// from a fresh set.
#include <QString>

namespace brindle::markup {

struct RunState {
    // The left indent saved by the position commands, as text; empty at start.
    QString savedIndentLeft;
    // The size of the saved font; 0 at start.
    double savedFontSize = 0;
    // The top of the last struck-out block.
    int blockTop = 0;
    // The next line number to draw (FormSubs.iLineNumber).
    int iLineNumber = 0;
};

}  // namespace brindle::markup
