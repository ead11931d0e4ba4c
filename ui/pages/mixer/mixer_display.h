#pragma once
// The two display lines the mixer page shows for each of its controls, made from the data model (not
// from the controls), so the display tells what the model holds even when a setter refused a value.

#include "platform/base/cstring.h"
#include "ui/pages/mixer/mixer_bindings.h"

class CTimbreBank;

struct tagMixerDisplayLines {
    CString m_strLine1;
    CString m_strLine2;
};

// The lines of the pair; false, and the lines untouched, for a panel that is not the mixer page's own.
// pTimbres may be null (the timbre names are then empty).
bool MixerDisplayLines(const tagMixerModel& model, const CTimbreBank* pTimbres, int nPanel, int nSub,
                       tagMixerDisplayLines& lines);

// "Panning    %-6s%7.3f": Left below 0, Right above 0, else Center.
CString PanningLine(float fPan);
// "On" or "Off" right-aligned after the label in 24 characters.
CString SwitchLine(const char* pszLabel, bool bOn);
