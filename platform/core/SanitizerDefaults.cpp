// Leaks of the system's own libraries are no finding of ours: the D-Bus
// library (reached through Qt's desktop integration) keeps a buffer until
// the process ends. Named here, in the sanitized build only, so that every
// program and test that links the platform library reports just our own
// leaks, with no environment to set.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
