// Which drawing makes which bitmap id.
#include "tools/make_bitmaps/art.h"

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/style.h"

namespace art {
namespace {

// The slider tracks the panels give for each background, as (left, right, thumb height).
struct SliderTrack {
    int left;
    int right;
    int thumbHeight;
};
// The two x positions lie 10 pixels apart here, 16 in the medium track and 20 in the large one.
// These numbers have to follow the panels, because the drawing has no other source for the track's
// place.
constexpr SliderTrack kSmallTrack{3, 13, 15};
constexpr SliderTrack kMediumTrack{5, 21, 24};
constexpr SliderTrack kLargeTrack{6, 26, 30};

// Unpacks one track for DrawSliderBackground, so the three slider cases below differ just in the
// constant they pass. The cell size still comes from the caller.
QImage Slider(int w, int h, const SliderTrack& track) {
    return DrawSliderBackground(w, h, track.left, track.right, track.thumbHeight);
}

// Button families whose normal, pressed and checked ids follow one drawing.
struct Family {
    int normal;
    int pressed;
    int checked; // 0: none
};

// Tells whether the id belongs to the family and, if so, which look it asks for. On false, look
// keeps its old value, so several families can be tried in a row with the same variable.
bool LookOf(const Family& family, int id, ButtonLook& look) {
    if (id == family.normal) {
        look = ButtonLook::Normal;
    } else if (id == family.pressed) {
        // The test against 0 stops a family without a checked picture from claiming id 0: with
        // checked = 0, a plain comparison would report Checked for it.
        look = ButtonLook::Pressed;
    } else if (family.checked != 0 && id == family.checked) {
        look = ButtonLook::Checked;
    } else {
        return false;
    }
    return true;
}

} // namespace

// Artwork that lists panels is a whole page and wins over texts and controls; artwork with texts
// or controls is a single panel. An entry with all three lists empty goes on to the drawings
// chosen by id.
QImage DrawBitmap(const ArtEntry& entry) {
    if (!entry.panels.empty()) {
        return DrawPage(entry);
    }
    if (!entry.texts.empty() || !entry.controls.empty()) {
        return DrawPanel(entry);
    }
    return DrawBitmap(entry.id, entry.width, entry.height);
}

// Looks for composed artwork first, then for a drawing with its own case, then for a button
// family. The two overloads call each other without looping: this one hands over an entry only if
// one of its lists is filled, and such an entry ends in DrawPage or DrawPanel.
QImage DrawBitmap(int id, int w, int h) {
    if (const ArtEntry* entry = FindArtwork(id);
        entry != nullptr && (!entry->panels.empty() || !entry->texts.empty() || !entry->controls.empty())) {
        // Composed artwork has one fixed size. If an entry is 200 x 100 and the caller asks for
        // 200 x 101, the result is a null image and not a stretched one. The drawings further down
        // take w and h as they come.
        return entry->width == w && entry->height == h ? DrawBitmap(*entry) : QImage();
    }
    // Ids with a single picture. A new picture of this kind needs its case here, otherwise its id
    // falls through the families below and ends as a null image.
    switch (id) {
    case IDB_SPLASH:
        return DrawSplash(w, h);
    case IDB_DISPLAY_GLYPHS:
        return DrawDisplayGlyphs(w, h);
    case IDB_KEYBOARD_SKIN:
        return DrawKeyboardSkin(w, h);
    case IDB_DIGITS:
        return DrawDigits(w, h);
    case IDB_VOICE_LED:
        return DrawVoiceLed(w, h);
    case IDB_METER:
        return DrawMeter(w, h, kMeterSegment);
    case IDB_KNOB_BACK:
        return DrawKnobBackground(w, h);
    case IDB_KNOB_STRIP:
        return DrawKnobStrip(w, h);
    case IDB_SLIDER_SMALL_BACK:
        return Slider(w, h, kSmallTrack);
    case IDB_SLIDER_MEDIUM_BACK:
        return Slider(w, h, kMediumTrack);
    case IDB_SLIDER_LARGE_BACK:
        return Slider(w, h, kLargeTrack);
    case IDB_SLIDER_SMALL_THUMB:
    case IDB_SLIDER_MEDIUM_THUMB:
    case IDB_SLIDER_LARGE_THUMB:
        return DrawSliderThumb(w, h);
    case IDB_WHEEL_STRIP:
        return DrawWheelStrip(w, h);
    case IDB_LAMP_PLAY:
        return DrawLamp(w, h, kAccent);
    case IDB_LAMP_STEP:
        return DrawLamp(w, h, kHot);
    case IDB_LAMP_PAUSE:
        return DrawLamp(w, h, kAccent);
    case IDB_DRUM_PADS:
        return DrawDrumPads(w, h, false);
    case IDB_DRUM_PADS_PRESSED:
        return DrawDrumPads(w, h, true);
    case IDB_MODULATION_LABELS:
        return DrawModulationLabels(w, h);
    case IDB_MONITOR:
        return DrawMonitorScreen(w, h);
    case IDB_TRACK_MARK:
        return DrawTrackMark(w, h);
    case IDB_VERTICAL_KEYBOARD:
        return DrawVerticalKeyboard(w, h);
    case IDB_VERTICAL_INSERT:
        return DrawInsertButtons(w, h);
    case IDB_LANE_TILES:
        return DrawLaneTiles(w, h);
    case IDB_EVENT_ICONS:
        return DrawEventIcons(w, h);
    case IDB_TOOLBAR_SYNTHESIZER:
        return DrawCommandImages(w, h, g_SynthesizerToolbarButtons);
    case IDB_TOOLBAR_MIXER:
        return DrawCommandImages(w, h, g_MixerToolbarButtons);
    case IDB_TOOLBAR_SEQUENCER:
        return DrawCommandImages(w, h, g_SequencerToolbarButtons);
    case IDB_MENU_SYMBOLS:
        return DrawCommandImages(w, h, g_MenuSymbolCommands);
    case IDB_DIALOG_BACK:
        return DrawDialogBackground(w, h);
    case IDB_ABOUT_PICTURE:
        return DrawAboutBand(w, h);
    case IDB_TIP_PICTURE:
        return DrawTipBulb(w, h);
    case IDB_APP_ICON:
        return DrawApplicationIcon(w, h);
    default:
        break;
    }

    // The first family that knows the id sets look and returns, so an id must belong to one family
    // alone. The start value is not used for a drawing, since each use follows a successful
    // LookOf.
    ButtonLook look = ButtonLook::Normal;
    if (LookOf({IDB_TOGGLE, IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED}, id, look)) {
        return DrawSwitch(w, h, look);
    }
    if (LookOf({IDB_MUTE_SOLO, IDB_MUTE_SOLO_PRESSED, IDB_MUTE_SOLO_CHECKED}, id, look) ||
        LookOf({IDB_TRACK_SWITCH, IDB_TRACK_SWITCH_PRESSED, IDB_TRACK_SWITCH_CHECKED}, id, look)) {
        return DrawBarSwitch(w, h, look);
    }
    // The 0 marks a family with two pictures. Its drawing can therefore be asked for Normal and
    // Pressed, but not for Checked.
    if (LookOf({IDB_OCTAVE_UP, IDB_OCTAVE_UP_PRESSED, 0}, id, look)) {
        return DrawArrowButton(w, h, ArrowDirection::Up, look);
    }
    if (LookOf({IDB_OCTAVE_DOWN, IDB_OCTAVE_DOWN_PRESSED, 0}, id, look)) {
        return DrawArrowButton(w, h, ArrowDirection::Down, look);
    }
    if (LookOf({IDB_NEXT, IDB_NEXT_PRESSED, 0}, id, look)) {
        return DrawArrowButton(w, h, ArrowDirection::Right, look);
    }
    if (LookOf({IDB_PREVIOUS, IDB_PREVIOUS_PRESSED, 0}, id, look)) {
        return DrawArrowButton(w, h, ArrowDirection::Left, look);
    }
    if (LookOf({IDB_SELECT, IDB_SELECT_PRESSED, 0}, id, look)) {
        return DrawSelectButton(w, h, look);
    }
    if (LookOf({IDB_SINE, IDB_SINE_PRESSED, IDB_SINE_CHECKED}, id, look)) {
        return DrawTextButton(w, h, "Sine", look);
    }
    if (LookOf({IDB_COSINE, IDB_COSINE_PRESSED, IDB_COSINE_CHECKED}, id, look)) {
        return DrawTextButton(w, h, "Cosine", look);
    }
    struct TransportFamily {
        Family family;
        TransportSymbol symbol;
    };
    // The transport buttons share one drawing and differ in the symbol, so a further one needs a
    // row here and a case in DrawTransportButton. The table is static and is built on the first
    // call that gets this far.
    static const TransportFamily kTransport[] = {
        {{IDB_STOP, IDB_STOP_PRESSED, IDB_STOP_CHECKED}, TransportSymbol::Stop},
        {{IDB_PLAY, IDB_PLAY_PRESSED, IDB_PLAY_CHECKED}, TransportSymbol::Play},
        {{IDB_RECORD, IDB_RECORD_PRESSED, IDB_RECORD_CHECKED}, TransportSymbol::Record},
        {{IDB_STEP_RECORD, IDB_STEP_RECORD_PRESSED, IDB_STEP_RECORD_CHECKED}, TransportSymbol::StepRecord},
        {{IDB_PAUSE, IDB_PAUSE_PRESSED, IDB_PAUSE_CHECKED}, TransportSymbol::Pause},
    };
    for (const TransportFamily& transport : kTransport) {
        if (LookOf(transport.family, id, look)) {
            return DrawTransportButton(w, h, transport.symbol, look);
        }
    }
    // An unknown id gives a null image, the same answer as a wrong size for composed artwork. A
    // caller can test both with isNull but can't tell them apart.
    return {};
}

} // namespace art
