#pragma once
// The real-time half of the application: the sequencer player and the synthesizer engine, made when the
// message loop starts and deleted when the document goes, and the audio configuration the user asked
// for.
//
// The configuration asked for is what the settings keep and what the device menus check: a streamer
// that fails to start reports all zeros as its configuration, and a record streamer of zeros must
// never become the next start's choice.
//
// The objects live in the program's engine lifetime (engine_lifetime.h), which also keeps the order in
// which they end: the MIDI input first, then the audio streamer while the engine still stands, so a
// render callback in progress never meets a missing engine, then the engine and the player.

#include "devices/audio_streamer.h"

class CProject;

extern const char* const g_pszSequencerInitFailed;

// Makes the player (and starts its position timer) and the engine for the project, applies the stored
// voice count and modulation ratio, reads the stored audio configuration and starts audio with it.
// Failures are told to the user and the program runs on without what failed. Does nothing while an
// engine exists.
void StartWorkstationEngine(CProject& project);
// Ends them in that order (the document does it when it goes); the configuration asked for is stored
// on the way. Nothing happens when nothing runs.
void ShutdownWorkstationEngine();

// Runs the player's 1 ms position timer exactly while its clock runs: a stopped or paused song has no
// position to move, and the timer's wake-ups would be the program's main cost at rest. The application
// calls it at idle time, which follows every transport change (commands, and the player's own posts
// when the song ends).
void UpdateSequencerTimer();

// Tells the user once when the sound device went away while playing (a sound server that ended); the
// application calls it at idle time.
void ReportLostAudioDevice();

// The configuration last asked for (the stored one until a command changes it).
const tagAudioStreamerConfig& GetRequestedAudioConfig();
// Remembers the configuration as asked for and (re)starts the engine's audio with it; true when a
// streamer runs. Without an engine it is only remembered.
bool RequestAudioConfig(const tagAudioStreamerConfig& config);
