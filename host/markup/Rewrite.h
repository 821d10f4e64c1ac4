#pragma once
// Work on page texts that runs no command: the underline rewrite the
// interpreter applies before it prints a page text (every run of "_"
// outside a command becomes "^undl^" + the run + "^", so that it prints as
// a drawn line), and the stripping of every command for proof-reading.
// Both read their text once from start to end.
#include <QString>

namespace brindle::markup {

// The rewritten text. A caret that opens a command without a third caret
// sets `fieldEndError` (the caller warns "Field End Error" once) and leaves
// the text from there on unchanged.
QString underlineRuns(const QString& text, bool* fieldEndError = nullptr);

// The text without its commands: each caret is dropped with the text up to
// the next caret and from there up to the one after it (when they exist),
// so a whole command goes, a lone caret goes alone, and of a name and an
// argument between two carets the name goes.
QString stripCommands(const QString& text);

}  // namespace brindle::markup
