// Linked into every program of a sanitized build, so that each can be run by hand with no environment to set up.

extern "C" {

/// What system libraries keep until the process ends.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libSDL2-2\n"  // each thread's last error message
           "leak:_dri.so\n";
}

/// Keeps the GL driver loaded: once it is gone, what it held would count as leaked, and by nobody with a name.
int dlclose(void* /*library*/) {
    return 0;
}

/// The leak checker's record of each thread's dynamically loaded TLS blocks goes wrong in some programs that load
/// software GL: scanning the main thread then reads an address near zero and the checker breaks down at exit, after a
/// test has passed. Blocks of TLS that libraries load later are still found through the thread's own static TLS.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
}
