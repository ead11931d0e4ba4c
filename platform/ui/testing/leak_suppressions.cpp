// Leak checking in sanitized test runs. Fontconfig, under Qt's font database, keeps caches that it
// frees only at its own exit, which Qt never calls; they are not leaks of ours.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
