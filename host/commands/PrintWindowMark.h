#pragma once
// The mark of the program's print windows, which close by their own steps:
// the close of a data form passes over a window that carries it.

namespace brindle::printwindows {

// The dynamic property that marks a registered window as a print window.
inline constexpr char kPrintWindowMark[] = "BrindlePrintWindow";

}  // namespace brindle::printwindows
