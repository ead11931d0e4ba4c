#pragma once
// The workstation's program-wide values: the current page and the names under which the
// program keeps its settings. The running engine and player are the engine lifetime's
// (GetRunningEngine, GetRunningPlayer in engine_lifetime.h), the document is g_pMainDoc.
//
// The current page, which the engine's threads read, is the page views' (page_globals.h).

#include "platform/base/types.h"
#include "ui/pages/base/page_globals.h"
#include "ui/pages/base/page_ids.h"

#include <atomic>

// The application's name (string 57344), also the profile's application folder, and the profile's
// company key.
constexpr const char* kWorkstationAppName = "Veltrani QV-7";
constexpr const char* kWorkstationRegistryKey = "Veltrani";
// The page commands, also the page ids.
constexpr UINT ID_PAGE_SYNTHESIZER = kPageSynthesizer;
constexpr UINT ID_PAGE_MIXER = kPageMixer;
constexpr UINT ID_PAGE_SEQUENCER = kPageSequencer;

// The command id of the page shown, g_nCurrentPage, belongs to the page views (page_globals.h).
