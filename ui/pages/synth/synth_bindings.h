#pragma once
// What every control of the synthesizer page means in the timbre: the value controls' parameters with
// their scaling, the wave selectors and partial controls, the switches, the LFO shape buttons and the
// modulation slots. Both directions are pure functions over the timbre and the current wave: a control
// value into the model, and the model back into the value a control shows on a refresh.

#include <cstdint>
#include <span>

class CTimbre;
class CWave;

// How a value control's integer becomes a parameter: v x 0.001, semitones v x 0.01, fine v x 0.00001.
enum class EParameterScale { kThousandth, kSemitone, kFine };

struct tagParameterBinding {
    int nPanel = 0;
    int nSub = 0;
    int nParameter = 0;
    EParameterScale scale = EParameterScale::kThousandth;
};

// Every value control bound to a timbre parameter, in parameter order. Parameters 34, 75, 79 and 83
// have no control.
std::span<const tagParameterBinding> ParameterBindings();
const tagParameterBinding* FindParameterBinding(int nPanel, int nSub);

// The parameter a control value stores, and the control value a parameter shows: parameter / scale,
// truncated toward zero past the float's rounding error, so a stored 0.29 (a float a little below
// it) shows 290 again and a semitone of 0.12 shows 12.
float ScaledParameter(EParameterScale scale, int nValue);
int ControlValueOfParameter(EParameterScale scale, float fParameter);

// A switch button: the switch bits it sets or clears.
struct tagSwitchBinding {
    int nPanel = 0;
    int nSub = 0;
    std::int32_t nBits = 0;
};
std::span<const tagSwitchBinding> SwitchBindings();
// Waveshapers, envelopes and the mastertune take any sub of theirs as their one switch.
const tagSwitchBinding* FindSwitchBinding(int nPanel, int nSub);

// The LFO (0..2) of an LFO panel, -1 for any other panel.
int LfoOfPanel(int nPanel);
// A modulation selector's slot (0..16), -1 for a pair without one.
int ModulationSlotOf(int nPanel, int nSub);

// A value control's change into the timbre and the current wave (null when there is none). Returns
// what the change did.
enum class EValueEffect {
    kNone,       // no binding, or the setter refused the value
    kParameter,  // a timbre parameter changed
    kWaveSelect, // an oscillator's wave selector changed: the wave v - 1 becomes the current wave
    kPartial,    // a partial of the current wave changed: the monitor must be recomputed
};
EValueEffect ApplyControlValue(CTimbre& timbre, CWave* pWave, int nPanel, int nSub, int nValue);

// The value a value control takes on a refresh; false for a pair that is no bound value control.
// The partial controls read the wave; the others the timbre.
bool ControlValueOf(const CTimbre& timbre, const CWave* pWave, int nPanel, int nSub, int& nValue);

// A button click (state 1 or 0) into the timbre; true when the timbre changed. The phase buttons, the
// distortion-type and filter-type buttons change nothing here.
bool ApplyButtonClick(CTimbre& timbre, int nPanel, int nSub, int nState);
// Whether a button shows checked on a refresh; false for buttons the timbre does not drive.
bool IsButtonChecked(const CTimbre& timbre, int nPanel, int nSub);
