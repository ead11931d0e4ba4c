// What the sanitizers are told to leave alone in the real-server tests: the system's sound libraries,
// as a plain client of theirs shows as well. Built into each real-server test program (the hooks are
// looked up in the program itself).

// Leaks: RtAudio 5.2's PulseAudio device listing never releases its operations (libpulse), and
// PipeWire 0.3.65's libjack keeps a client's ports after jack_client_close.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpulse.so\n"
           "leak:pipewire-0.3/jack/libjack.so\n"
           "leak:libpipewire-0.3.so\n";
}

// Races: libjack hands its port memory from thread to thread and from client to client (through the
// server, its semaphores and shared memory) in ways ThreadSanitizer cannot see. Only the two functions
// that touch that memory are named: our sink's writer and the test recorder's reader. libpulse, which
// RtAudio's Pulse path runs on, syncs its own threads the same unseen way.
extern "C" const char* __tsan_default_suppressions() {
    return "race:WriteJackPort\n"
           "race:CJackRecorder::OnProcess\n"
           "race:libpulse.so\n"
           "race:libpulsecommon\n";
}
