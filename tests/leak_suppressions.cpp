// What the leak checker may not report, for every test program and fuzz target. Fontconfig keeps
// its caches and the interface font's registration (made through Qt's font database) until exit,
// behind encoded offsets the checker cannot follow; on a real display Qt's session bus connection
// keeps its allocations as long.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
