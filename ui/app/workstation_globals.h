#pragma once
// The workstation's program-wide values: the current page and the names under which the
// program keeps its settings. The running engine and player are the engine lifetime's
// (GetRunningEngine, GetRunningPlayer in engine_lifetime.h), the document is g_pMainDoc.
//
// The current page is read by the engine's threads, so it is an atomic.

#include "platform/base/types.h"

#include <atomic>

// The application's name (string 57344), also the profile's application folder, and the profile's
// company key.
constexpr const char* kWorkstationAppName = "Veltrani QV-7";
constexpr const char* kWorkstationRegistryKey = "Veltrani";
// The page commands, also the page ids.
constexpr UINT ID_PAGE_SYNTHESIZER = 40201;
constexpr UINT ID_PAGE_MIXER = 40202;
constexpr UINT ID_PAGE_SEQUENCER = 40203;

// The command id of the page shown (ID_PAGE_...), 0 while no page exists.
extern std::atomic<UINT> g_nCurrentPage;
