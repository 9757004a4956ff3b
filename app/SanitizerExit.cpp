// Compiled into each executable (a library member would not be linked: the
// sanitizer runtimes already define these hooks weakly). A sanitizer report
// ends the process with status 70, never with the script runner's 1 (an
// expectation failed) or 2 (a bad line or a command that could not run), so
// a memory error cannot pass for an expected failure. Unused without sanitizers.
#define CLASHFIELD_SANITIZER_HOOK extern "C" __attribute__((used, visibility("default"))) const char*

CLASHFIELD_SANITIZER_HOOK __asan_default_options() { return "exitcode=70"; }
CLASHFIELD_SANITIZER_HOOK __ubsan_default_options() { return "exitcode=70:print_stacktrace=1"; }
CLASHFIELD_SANITIZER_HOOK __tsan_default_options() { return "exitcode=70"; }
