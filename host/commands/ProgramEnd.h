#pragma once
// The end of the program. Every way the program ends itself (the emergency
// end EndAll, the exit after the save question) ends through EndProgram, so
// that tests can put a recorder in its place. The code that calls it returns
// at once afterwards: with the real end nothing further may happen, and with
// a recorder nothing further must.
#include <functional>

namespace brindle {

// Ends the program: leaves every running event loop (the program then
// returns from its main loop), or exits at once when no loop runs yet.
void EndProgram();

// Puts a handler in place of the real end (tests install a recorder); an
// empty function restores the real end.
void setEndProgramHandler(std::function<void()> handler);

}  // namespace brindle
