// Linked into the update-check tests, this library stands between their
// code and the dynamic loader as a sanitizer's runtime does: every dlopen()
// reaches the loader from here, and this library has no run path. A library
// named without a folder is then searched on the system's paths only, never
// along the run path of the code that asked for it, so the tests find out
// a load that works only thanks to that run path.
#include <dlfcn.h>

extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
    void* handle = next(file, mode);
    // Not a jump to the loader's dlopen(): the loader takes its caller from
    // the return address, which must lie in this library.
    asm volatile("" : : "r"(handle) : "memory");
    return handle;
}
