// Built into every program of a sanitized build (test programs, checks and the
// editor itself), so that a test run straight from ctest behaves as one from
// test.sh. The sanitizers' own record of dynamically allocated thread-local
// storage can come out wrong once plug-ins with thread-local data are loaded
// (a range starting near address 0), and the leak check then crashes scanning
// it: that record is not kept. Roots the check does not scan can only add
// reports, never hide a leak. Options in ASAN_OPTIONS and UBSAN_OPTIONS are
// read after these and win, one by one.

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
