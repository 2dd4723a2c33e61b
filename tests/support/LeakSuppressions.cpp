// Built into every test program: the leak checker asks for these itself at start, so they
// hold however the program is started.
//
// fontconfig keeps its caches for the life of the process; any test that makes a Qt widget
// with text reaches them through Qt's font set-up.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
