/*
 * Builds the two text lines that describe a mixer control: the first names the panel's subject,
 * the second the control and its value. MixerDisplayLines picks the subject by panel id and leaves
 * the second line to a helper for that kind of panel, which switches on the control id. Values
 * come from the model and not from the control, so a change has to be applied before the lines are
 * built. Label and value are padded to 24 characters together, except for the timbre line and the
 * plain "Select Wave".
 */
#include "ui/pages/mixer/mixer_display.h"

#include "framework/app/app_globals.h"
#include "model/drumkit.h"
#include "model/performance.h"
#include "model/timbre_bank.h"
#include "ui/pages/mixer/mixer_ids.h"

#include <cstring>

namespace {

// The attribute lets the compiler check the arguments against the format string, which is argument
// 1, with the values starting at argument 2. Strings must be passed as char pointers, hence the
// GetString() calls below.
CString Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
CString Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    CString text;
    text.FormatV(pszFormat, args);
    va_end(args);
    return text;
}

const char* OnOff(bool bOn) {
    return bOn ? "On" : "Off";
}

CString TimbreName(const CTimbreBank* pTimbres, int nIndex) {
    // A missing bank or an index outside it gives an empty name, so the timbre line still shows
    // its number.
    if (pTimbres == nullptr || nIndex < 0 || nIndex >= kTimbreCount)
        return CString();
    return pTimbres->GetTimbre(nIndex)->GetName();
}

CString DelayLine(const CPerformance& perf, int nSub, bool bDelayA) {
    const tagDelaySettings d = bDelayA ? perf.GetDelayA() : perf.GetDelayB();
    switch (nSub) {
    case kSubDelayOn:
        return SwitchLine("Operation", perf.IsEffectOn(bDelayA ? kEffectDelayAOn : kEffectDelayBOn));
    case kSubDelayCross:
        return SwitchLine("Cross Delay", perf.IsEffectOn(bDelayA ? kEffectDelayACross : kEffectDelayBCross));
    case kSubDelayTime:
        // Exactly zero reads as Off; 0.25 gives "250 ms". Both forms fill 24 characters: 10 for
        // the label, then 11 and " ms", or 11 spaces and "Off".
        if (d.m_fTime == 0.0f)
            return "Delay Time           Off";
        return Format("Delay Time%11.0f ms", d.m_fTime * 1000.0);
    case kSubDelayFeedback:
        return Format("Feedback%14.1f %%", d.m_fFeedback * 100.0);
    case kSubDelayDamp:
        return Format("Damp%18.1f %%", d.m_fDamp * 100.0);
    case kSubDelayEmphasis:
        return Format("Emphasis%16.3f", static_cast<double>(d.m_fEmphasis));
    default:
        return CString();
    }
}

CString MasterLine(const CPerformance& perf, int nSub) {
    switch (nSub) {
    case kSubMasterOutput:
        return Format("Output Level%12.3f", static_cast<double>(perf.GetOutputLevel()));
    case kSubMasterChannel:
        // A master without a channel holds -1 and so shows 0, as its value box does.
        return Format("MIDI-Channel%12d", perf.GetChannel() + 1);
    case kSubMasterEffectA:
        return Format("Effect A%16.3f", static_cast<double>(perf.GetEffectA()));
    case kSubMasterEffectB:
        return Format("Effect B%16.3f", static_cast<double>(perf.GetEffectB()));
    case kSubMasterPan:
        return PanningLine(perf.GetPan());
    case kSubMasterLevel:
        return Format("Level%19.3f", static_cast<double>(perf.GetLevel()));
    default:
        return CString();
    }
}

CString DrumLine(const CDrumkit& kit, int nSub) {
    const int nDrum = kit.GetCurrentDrumIndex();
    switch (nSub) {
    case kSubDrumLevel:
        return Format("Level%19.3f", static_cast<double>(kit.GetDrumLevel(nDrum)));
    case kSubDrumPan:
        return PanningLine(kit.GetDrumPan(nDrum));
    case kSubDrumNote:
        return Format("Note%20s", FormatNoteName(kit.GetDrumNote(nDrum)).GetString());
    case kSubDrumVelocityRange:
        return Format("Velocity Range%8.0f %%", kit.GetDrumVelocityRange(nDrum) * 100.0);
    case kSubDrumWaveName:
        return "Select Wave";
    // These controls all choose the current drum, so they share the line with its number, counted
    // from 1.
    case kSubDrumPrevious:
    case kSubDrumNext:
    case kSubDrumDialog:
    case kSubDrumNumber:
        return Format("Drumdefinition%10d", nDrum + 1);
    default:
        return CString();
    }
}

CString ChannelLine(const CPart& part, const CTimbreBank* pTimbres, int nSub) {
    switch (nSub) {
    case kSubChannelMute:
        return SwitchLine("Mute", part.IsMuted());
    case kSubChannelSolo:
        return SwitchLine("Solo", part.IsSoloed());
    case kSubChannelInput:
        return Format("Input Level%13.3f", static_cast<double>(part.GetInputLevel()));
    case kSubChannelMidi:
        return Format("MIDI-Channel%12d", part.GetChannel() + 1);
    case kSubChannelEffectA:
        return Format("Effect A%16.3f", static_cast<double>(part.GetEffectA()));
    case kSubChannelEffectB:
        return Format("Effect B%16.3f", static_cast<double>(part.GetEffectB()));
    case kSubChannelPan:
        return PanningLine(part.GetPan());
    case kSubChannelLevel:
        return Format("Level%19.3f", static_cast<double>(part.GetLevel()));
    case kSubChannelTimbre:
        return Format("Timbre %d: %s", part.GetTimbreIndex() + 1,
                      TimbreName(pTimbres, part.GetTimbreIndex()).GetString());
    default:
        return CString();
    }
}

} // namespace

CString PanningLine(float fPan) {
    // The sign stays in the number beside the word: -0.25 gives "Left" padded to 6 characters,
    // then " -0.250" in 7. With the 11 of the label that makes 24.
    const char* pszSide = fPan < 0.0f ? "Left" : fPan > 0.0f ? "Right" : "Center";
    return Format("Panning    %-6s%7.3f", pszSide, static_cast<double>(fPan));
}

CString SwitchLine(const char* pszLabel, bool bOn) {
    // "Mute" takes 4 characters, so "On" is right-aligned in the remaining 20. The label must stay
    // shorter than 24: printf takes a negative width as left alignment.
    const int nWidth = 24 - static_cast<int>(std::strlen(pszLabel));
    return Format("%s%*s", pszLabel, nWidth, OnOff(bOn));
}

bool MixerDisplayLines(const tagMixerModel& model, const CTimbreBank* pTimbres, int nPanel, int nSub,
                       tagMixerDisplayLines& lines) {
    // Bound before the panel is known, so the performance must be set even for the drum panel; the
    // drumkit is needed for that panel alone.
    const CPerformance& perf = *model.m_pPerformance;
    switch (nPanel) {
    case kIdTimbrePanel:
        // Handled with both lines empty, which differs from the false returned for an unknown
        // panel.
        lines = {};
        return true;
    case kIdDelayA:
    case kIdDelayB: {
        const bool bDelayA = nPanel == kIdDelayA;
        lines = {bDelayA ? "Stereo/Cross Delay A" : "Stereo/Cross Delay B", DelayLine(perf, nSub, bDelayA)};
        return true;
    }
    case kIdRouting: {
        // Stays empty when the id is neither of the two routing buttons; the first line is still
        // given.
        CString line2;
        if (nSub == kSubRoutingSerial)
            line2 = "Routing           Serial";
        else if (nSub == kSubRoutingParallel)
            line2 = "Routing         Parallel";
        lines = {Format("Effects - %s", perf.GetName().GetString()), line2};
        return true;
    }
    case kIdDrumkitPanel: {
        CString line2;
        if (nSub == kSubDrumkitLevel)
            line2 = Format("Level%19.3f", static_cast<double>(perf.GetDrumkitLevel()));
        lines = {Format("Drumkit - %s", perf.GetName().GetString()), line2};
        return true;
    }
    case kIdMaster:
        lines = {Format("Master - %s", perf.GetName().GetString()), MasterLine(perf, nSub)};
        return true;
    case kIdDrumPanel: {
        const CDrumkit& kit = *model.m_pDrumkit;
        const int nDrum = kit.GetCurrentDrumIndex();
        // Id 0 marks a drum without a sample. The description is used at full length here, unlike
        // the drum panel's shortened name.
        const CString wave = kit.GetDrumWave(nDrum) == 0 ? CString("<none>") : kit.GetDrumDescription(nDrum);
        lines = {Format("Drum %d: %s", nDrum + 1, wave.GetString()), DrumLine(kit, nSub)};
        return true;
    }
    default:
        break;
    }
    const int nPart = PartOfPanel(nPanel);
    // Neither a panel named above nor a channel: lines is left as the caller passed it.
    if (nPart < 0)
        return false;
    const CPart& part = *perf.GetPart(nPart);
    lines = {Format("Part %d - %s", nPart + 1, part.GetName().GetString()),
             ChannelLine(part, pTimbres, nSub)};
    return true;
}
