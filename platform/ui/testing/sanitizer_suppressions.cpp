// What sanitized test runs leave out, because it is not ours to mend.
//
// Leaks: fontconfig, under Qt's font database, keeps caches that it frees only at its own exit, which
// Qt never calls.
// Races: Qt paints large areas with threads of its own pool, which it joins through its own
// (uninstrumented) synchronisation, so ThreadSanitizer sees the pool's writes and the UI thread's later
// frees of the same pixels as unordered. Only the calls that Qt's libraries make themselves are left
// out; the program's own memory stays watched.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6Core.so\n";
}
