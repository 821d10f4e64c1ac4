#pragma once
// Makes one step of the whole-file writer (files::writeAllAtomic) fail, as a
// full or broken disk would, for the life of the object.
#include "platform/core/AtomicWriteFaults.h"

namespace brindle::test {

class WriteFault {
public:
    // `err` is the errno the step fails with (ENOSPC, EIO, ...).
    WriteFault(files::testing::WriteStep step, int err);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

}  // namespace brindle::test
