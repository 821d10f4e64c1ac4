#pragma once
// Test seam of the whole-file writer (files::writeAllAtomic and
// files::createExclusive): makes one step fail as a full or broken disk
// would. Only tests include this; the program never sets a fault.

namespace brindle::files::testing {

enum class WriteStep { Write, FileSync, Close, Rename, UnnamedFile };

// Asked before each step. A non-zero answer is the errno the step fails
// with; for Write, that call stores only half of what is left (the short
// write of a filling disk) and the call after it fails. For UnnamedFile
// (asked before an unnamed temporary file is made) it stands for a file
// system without them: the writer falls back on a named temporary file.
using WriteFault = int (*)(WriteStep step);

// nullptr removes the fault.
void setWriteFault(WriteFault fault);

}  // namespace brindle::files::testing
