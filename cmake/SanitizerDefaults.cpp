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

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
}
