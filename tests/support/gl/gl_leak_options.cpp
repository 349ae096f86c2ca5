// The window system and the software GL driver keep allocations for the life of the process, and
// their stacks cannot be told apart from ours without slow unwinding, which deadlocks inside the
// driver's JIT under the sanitizer. Leak checks of our own code run in the other test binaries.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
