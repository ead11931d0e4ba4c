#pragma once
// The workstation's program-wide objects and constants: the engine pointer that the application owns
// from the start of the message loop until the document goes, the current page, the step-recording
// note length, and the names under which the program keeps its settings.
//
// The engine and the sequencer player are read by the MIDI input thread (through its target) and the
// current page by the engine's threads, so those are atomics; everything else belongs to the
// user-interface thread.

#include "platform/base/types.h"
#include "ui/pages/base/page_globals.h"
#include "ui/pages/base/page_ids.h"

#include <atomic>

class CSynthEngine;

// The application's name (string 57344), also the profile's application folder, and the profile's
// company key.
constexpr const char* kWorkstationAppName = "Veltrani QV-7";
constexpr const char* kWorkstationRegistryKey = "Veltrani";
// The program's own release; the about box shows it as "%06d" and the update check compares with it.
constexpr int kWorkstationRelease = 70108;

// The page commands, also the page ids.
constexpr UINT ID_PAGE_SYNTHESIZER = kPageSynthesizer;
constexpr UINT ID_PAGE_MIXER = kPageMixer;
constexpr UINT ID_PAGE_SEQUENCER = kPageSequencer;

// The one synthesizer engine; null before the message loop starts and once the document has gone.
extern std::atomic<CSynthEngine*> g_pAudioEngine;
// The command id of the page shown, g_nCurrentPage, belongs to the page views (page_globals.h).
// "Step Recording Note Duration", 0..4, read at start.
extern int g_nStepNoteDuration;
