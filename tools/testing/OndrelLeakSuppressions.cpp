// Linked into every test program. The font configuration library keeps what it
// parses and loads until the process ends, by design; the leak checker is told
// so, and nothing else.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
