#pragma once
// The mark of the program's print windows, which close by their own steps:
// the close of a data form passes over a window that carries it.

namespace brindle::printwindows {

// The dynamic property that marks a registered window as a print window.
inline constexpr char kPrintWindowMark[] = "BrindlePrintWindow";

// The dynamic property naming the form a print window is opened for when
// that is not the active form (the transaction history's Go To Print
// Screen): a QObject*, set while the window is open. A value lookup of the
// print leaves that form loaded.
inline constexpr char kPrintedFormMark[] = "BrindlePrintedForm";

}  // namespace brindle::printwindows
