#pragma once
// The two dialogs the mixer page opens itself: the drum selection (the drum panel's select button) and
// the wave archive selection (a double click on the drum's wave name). They run through one replaceable
// runner, as the page base's dialogs do, so the page's tests answer them without a modal loop. Both show
// the program's drumkit wave archive.

#include "platform/base/types.h"

#include <cstdint>

class CProject;
class CWnd;

enum class EMixerDialog {
    SelectDrum,  // CDlgDrum
    WaveArchive, // CDlgWaveArchive
};

// What a dialog ended with; for the wave archive after IDOK, the chosen sample's id (0: none chosen).
struct tagMixerDialogResult {
    INT_PTR nResult = 0;
    std::uint64_t nWaveId = 0;
};

using MixerDialogRunner = tagMixerDialogResult (*)(EMixerDialog dialog, CProject& project, CWnd* pParent);

tagMixerDialogResult RunMixerDialog(EMixerDialog dialog, CProject& project, CWnd* pParent);
// Null goes back to the workstation's dialogs.
void SetMixerDialogRunner(MixerDialogRunner pfnRunner);
