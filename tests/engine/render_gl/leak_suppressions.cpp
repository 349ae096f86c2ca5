// Under LeakSanitizer: the window system and GL driver keep allocations for the life of the process,
// and their stacks only reach through SDL when unwound the slow way.
extern "C" const char* __lsan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\nleak:libGLdispatch.so\n"; }
