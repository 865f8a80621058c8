// Leak checker suppressions for the programs that draw text: fontconfig keeps the
// font patterns pango asked for until the process ends and never frees them. Only
// read by sanitizer builds; elsewhere the function is never called.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
