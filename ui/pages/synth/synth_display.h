#pragma once
// The two display lines of the synthesizer page for a control: the panel's title and what the control
// means with its present value, read from the current timbre and the current wave (never from the
// controls).

#include "platform/base/cstring.h"

class CTimbre;
class CWave;

struct tagSynthDisplayLines {
    CString strLine1;
    CString strLine2; // empty for a sub the panel does not list
};

// False for a pair outside the page's panels 4005..4023 (the base page shows those). pWave may be
// null only for pairs outside the wave panel.
bool FormatSynthDisplay(const CTimbre& timbre, const CWave* pWave, bool bMonitorCosine, int nPanel, int nSub,
                        tagSynthDisplayLines& lines);
