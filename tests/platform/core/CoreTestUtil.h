#pragma once
// Small helpers of the platform core tests.
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <utility>

namespace brindle::test {

// The VB error number a call raises; 0 when it raises none.
template <class F>
int vbErrorOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace brindle::test
