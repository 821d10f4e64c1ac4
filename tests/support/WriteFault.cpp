/*
 * Holds the step to fail and its errno in variables shared by the program, where the plain hook
 * function reads them; one WriteFault works at a time.
 */
#include "support/WriteFault.h"

namespace brindle::test {
namespace {

files::testing::WriteStep g_step = files::testing::WriteStep::Write;
int g_err = 0;

int answer(files::testing::WriteStep asked) { return asked == g_step ? g_err : 0; }

}  // namespace

WriteFault::WriteFault(files::testing::WriteStep step, int err) {
    g_step = step;
    g_err = err;
    files::testing::setWriteFault(&answer);
}

WriteFault::~WriteFault() { files::testing::setWriteFault(nullptr); }

}  // namespace brindle::test
