// The artwork table itself. Sizes are those the Parts give or that the controls derive from them; where
// they leave a size open, the comment says how it was chosen.
#include "tools/make_bitmaps/artwork_table.h"

#include "tools/make_bitmaps/artwork_mixer.h"
#include "tools/make_bitmaps/artwork_sequencer.h"
#include "tools/make_bitmaps/artwork_synthesizer.h"

#include <iterator>

namespace art {
namespace {

using namespace layout;

// The number of buttons of a toolbar that are not separators: one image each.
template <std::size_t N> constexpr int ImageCount(const int (&buttons)[N]) {
    int count = 0;
    for (int command : buttons) {
        count += command != 0 ? 1 : 0;
    }
    return count;
}

constexpr ArtEntry kArtwork[] = {
    // Controls of the framework.
    {IDB_SPLASH, "splash", 480, 280},
    {IDB_DISPLAY_GLYPHS, "display glyphs", 32 * kDisplayGlyphWidth, 7 * kDisplayGlyphHeight},
    {IDB_KEYBOARD_SKIN, "keyboard skin", 180, 224},
    {IDB_DIGITS, "digits", 84, 9},
    {IDB_VOICE_LED, "voice LED", 10, 5},
    {IDB_METER, "meter", 8, 102},
    {IDB_KNOB_BACK, "knob", 32, 32},
    {IDB_KNOB_STRIP, "knob frames", 32 * kKnobFrames, 32},
    {IDB_SLIDER_SMALL_BACK, "small slider", 16, 95},
    {IDB_SLIDER_SMALL_THUMB, "small thumb", 10, 15},
    {IDB_SLIDER_MEDIUM_BACK, "medium slider", 26, 124},
    {IDB_SLIDER_MEDIUM_THUMB, "medium thumb", 16, 24},
    {IDB_SLIDER_LARGE_BACK, "large slider", 32, 130},
    {IDB_SLIDER_LARGE_THUMB, "large thumb", 20, 30},
    {IDB_WHEEL_STRIP, "wheel frames", 12 * kWheelFrames, 62},
    {IDB_LAMP_PLAY, "play lamp", 16, 8},
    {IDB_LAMP_STEP, "step lamp", 16, 8},
    {IDB_LAMP_PAUSE, "pause lamp", 16, 8},
    {IDB_TOGGLE, "switch", 16, 16},
    {IDB_TOGGLE_PRESSED, "switch pressed", 16, 16},
    {IDB_TOGGLE_CHECKED, "switch on", 16, 16},
    {IDB_MUTE_SOLO, "mute/solo", 18, 9},
    {IDB_MUTE_SOLO_PRESSED, "mute/solo pressed", 18, 9},
    {IDB_MUTE_SOLO_CHECKED, "mute/solo on", 18, 9},
    {IDB_TRACK_SWITCH, "track switch", 14, 13},
    {IDB_TRACK_SWITCH_PRESSED, "track switch pressed", 14, 13},
    {IDB_TRACK_SWITCH_CHECKED, "track switch on", 14, 13},
    {IDB_OCTAVE_UP, "octave up", 13, 8},
    {IDB_OCTAVE_UP_PRESSED, "octave up pressed", 13, 8},
    {IDB_OCTAVE_DOWN, "octave down", 13, 8},
    {IDB_OCTAVE_DOWN_PRESSED, "octave down pressed", 13, 8},
    {IDB_NEXT, "next", 25, 11},
    {IDB_NEXT_PRESSED, "next pressed", 25, 11},
    {IDB_PREVIOUS, "previous", 25, 11},
    {IDB_PREVIOUS_PRESSED, "previous pressed", 25, 11},
    {IDB_SELECT, "select", 25, 11},
    {IDB_SELECT_PRESSED, "select pressed", 25, 11},
    {IDB_DRUM_PADS, "drum pads", 720, 32},
    {IDB_DRUM_PADS_PRESSED, "drum pads pressed", 720, 32},
    {IDB_STOP, "stop", 28, 30},
    {IDB_STOP_PRESSED, "stop pressed", 28, 30},
    {IDB_STOP_CHECKED, "stop on", 28, 30},
    {IDB_PLAY, "play", 36, 30},
    {IDB_PLAY_PRESSED, "play pressed", 36, 30},
    {IDB_PLAY_CHECKED, "play on", 36, 30},
    {IDB_RECORD, "record", 28, 30},
    {IDB_RECORD_PRESSED, "record pressed", 28, 30},
    {IDB_RECORD_CHECKED, "record on", 28, 30},
    {IDB_STEP_RECORD, "step record", 28, 30},
    {IDB_STEP_RECORD_PRESSED, "step record pressed", 28, 30},
    {IDB_STEP_RECORD_CHECKED, "step record on", 28, 30},
    {IDB_PAUSE, "pause", 28, 30},
    {IDB_PAUSE_PRESSED, "pause pressed", 28, 30},
    {IDB_PAUSE_CHECKED, "pause on", 28, 30},
    {IDB_SINE, "sine", 36, 14},
    {IDB_SINE_PRESSED, "sine pressed", 36, 14},
    {IDB_SINE_CHECKED, "sine on", 36, 14},
    {IDB_COSINE, "cosine", 36, 14},
    {IDB_COSINE_PRESSED, "cosine pressed", 36, 14},
    {IDB_COSINE_CHECKED, "cosine on", 36, 14},

    // The pages, each showing its panels at their rectangles.
    {IDB_PAGE_SYNTHESIZER, "synthesizer page", 982, 692, kSynthesizerPageTexts, kSynthesizerPageControls,
     kSynthesizerPagePanels},
    {IDB_PAGE_MIXER, "mixer page", 982, 692, kMixerPageTexts, kMixerPageControls, kMixerPagePanels},
    {IDB_PAGE_SEQUENCER, "sequencer page", 982, 692, kSequencerPageTexts, kSequencerPageControls,
     kSequencerPagePanels},

    // Panels every page shows.
    {IDB_PANEL_COMMAND, "command panel", 342, 25, kCommandTexts, kCommandControls},
    {IDB_PANEL_STATUS, "status panel", 42, 25, kStatusTexts, kStatusControls},
    {IDB_PANEL_WHEELS, "wheels panel", 44, 64, {}, kWheelsControls},

    // The synthesizer page's panels.
    {IDB_PANEL_OSCILLATOR_A, "oscillator A", 296, 114, kOscillatorTexts, kOscillatorControls},
    {IDB_PANEL_OSCILLATOR_B, "oscillator B", 296, 114, kOscillatorBTexts, kOscillatorBControls},
    {IDB_PANEL_WAVESHAPER, "waveshaper", 282, 114, kWaveshaperTexts, kWaveshaperControls},
    {IDB_PANEL_WAVE, "additive wave", 586, 114, {}, kWaveControls},
    {IDB_PANEL_FILTER, "filter", 180, 114, kFilterTexts, kFilterControls},
    {IDB_PANEL_ATTENUATOR, "attenuator", 180, 114, kAttenuatorTexts, kAttenuatorControls},
    {IDB_PANEL_ENVELOPE, "envelope", 180, 114, kEnvelopeTexts, kEnvelopeControls},
    {IDB_PANEL_RING_MODULATOR, "ring modulator", 92, 58, kRingModulatorTexts, kRingModulatorControls},
    {IDB_PANEL_NOISE, "noise", 48, 58, kNoiseTexts, kNoiseControls},
    {IDB_PANEL_LFO, "LFO", 223, 58, kLfoTexts, kLfoControls},
    {IDB_PANEL_MASTERTUNE, "mastertune", 116, 58, kMastertuneTexts, kMastertuneControls},
    {IDB_PANEL_MIXER, "synthesizer mixer", 148, 144, kSynthMixerTexts, kSynthMixerControls},
    {IDB_MODULATION_LABELS, "modulation sources", kModulationLabelWidth,
     kModulationSources* kModulationLabelHeight},
    {IDB_MONITOR, "wave monitor", 161, 101},

    // The mixer page's panels.
    {IDB_PANEL_DELAY, "delay", 129, 114, kDelayTexts, kDelayControls},
    {IDB_PANEL_ROUTING, "routing", 77, 158, kRoutingTexts, kRoutingControls},
    {IDB_PANEL_DRUMKIT, "drumkit", 44, 158, kDrumkitTexts, kDrumkitControls},
    {IDB_PANEL_MASTER, "master", 52, 418, kMasterTexts, kMasterControls},
    {IDB_PANEL_DRUM, "drum", 148, 144, kDrumTexts, kDrumControls},
    {IDB_PANEL_TIMBRE, "timbre names", 812, 30, {}, kTimbreControls},
    {IDB_PANEL_CHANNEL, "channel", 44, 418, kChannelTexts, kChannelControls},

    // The sequencer page's panels and strips.
    {IDB_PANEL_PATTERN, "pattern", 148, 253, kPatternTexts, kPatternControls},
    {IDB_PANEL_TRACK, "track", 148, 201, kTrackTexts, kTrackControls},
    {IDB_PANEL_SEQUENCER, "sequencer", 148, 144, kSequencerTexts, kSequencerControls},
    // A name cell is 92 x 13; the mark fills it, the name is drawn over it.
    {IDB_TRACK_MARK, "current track", 92, 13},
    // The strip is 32 x 289 and its keys' rectangles run to y 288 in both halves, so the bitmap is as
    // high as the strip rather than one octave block high.
    {IDB_VERTICAL_KEYBOARD, "vertical keyboard", 64, 289},
    {IDB_VERTICAL_INSERT, "insert buttons", 32, 289},
    // Seven tile columns (disabled and six lane kinds) by two rows (normal, exclusive) of 32 x 33.
    {IDB_LANE_TILES, "lane headers", 7 * 32, 2 * 33},
    // Six status kinds of 18 pixels; 16 high, the list's small-icon height.
    {IDB_EVENT_ICONS, "event icons", 6 * kEventIconWidth, 16},

    // Command images: one 16 x 15 cell per toolbar button, and the menu symbols.
    {IDB_TOOLBAR_SYNTHESIZER, "synthesizer toolbar",
     ImageCount(g_SynthesizerToolbarButtons) * kCommandImageWidth, kCommandImageHeight},
    {IDB_TOOLBAR_MIXER, "mixer toolbar", ImageCount(g_MixerToolbarButtons) * kCommandImageWidth,
     kCommandImageHeight},
    {IDB_TOOLBAR_SEQUENCER, "sequencer toolbar", ImageCount(g_SequencerToolbarButtons) * kCommandImageWidth,
     kCommandImageHeight},
    {IDB_MENU_SYMBOLS, "menu symbols", static_cast<int>(std::size(g_MenuSymbolCommands)) * kCommandImageWidth,
     kCommandImageHeight},

    {IDB_DIALOG_BACK, "dialog background", 128, 128},

    // The framework's dialogs: the about box's band is as high as the box (130 dialog units) and 44
    // units wide; the bulb and the icon are 32 x 32.
    {IDB_ABOUT_PICTURE, "about band", 55, 211},
    {IDB_TIP_PICTURE, "tip bulb", 32, 32},
    {IDB_APP_ICON, "application icon", 32, 32},
};

} // namespace

std::span<const ArtEntry> ArtworkTable() {
    return kArtwork;
}

const ArtEntry* FindArtwork(int id) {
    for (const ArtEntry& entry : kArtwork) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

ArtRect ControlRect(const ArtControl& control) {
    ArtRect rect = control.rect;
    if (rect.w > 0 && rect.h > 0) {
        return rect;
    }
    const ArtEntry* bitmap = FindArtwork(control.bitmap);
    if (bitmap == nullptr) {
        return rect;
    }
    rect.w = bitmap->width;
    rect.h = bitmap->height;
    switch (control.kind) {
    case ControlKind::Meter:
    case ControlKind::Lamp:
        rect.w /= 2;
        break;
    case ControlKind::Strip:
        rect.w /= control.extra;
        break;
    case ControlKind::Digits:
        rect.w = (bitmap->width * control.extra + 6) / 12;
        break;
    default:
        break;
    }
    return rect;
}

} // namespace art
