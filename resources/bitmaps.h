#pragma once
// Bitmap resources of the workstation that tools/make_bitmaps draws, with the sizes the page layouts
// rely on. The build turns every id of the enum below into bitmaps/<id>.png and embeds it; a test loads
// each one and checks its size against this table.

enum : int {
    IDB_SPLASH = 4000,         // splash window picture
    IDB_DISPLAY_GLYPHS = 4005, // 32 x 7 glyphs of 6 x 8 pixels, character codes 32..255
    IDB_KEYBOARD_SKIN = 4008,  // one octave of released and pressed keys
    IDB_DIGITS = 197,          // 12 digit glyphs: 0..9, blank, minus
    IDB_VOICE_LED = 175,       // off and on LED of the voice indicator
    IDB_METER = 208,           // unlit and lit meter side by side, segments of 3 pixels
    IDB_KNOB_BACK = 5000,      // knob background
    IDB_KNOB_STRIP = 5001,     // knob frames, square, side by side
    IDB_SLIDER_SMALL_BACK = 5002,
    IDB_SLIDER_SMALL_THUMB = 5003,
    IDB_SLIDER_MEDIUM_BACK = 5004,
    IDB_SLIDER_MEDIUM_THUMB = 5005,
    IDB_SLIDER_LARGE_BACK = 5006,
    IDB_SLIDER_LARGE_THUMB = 5007,
    IDB_WHEEL_STRIP = 5008, // pitch and modulation wheel frames
    IDB_LAMP_PLAY = 5009,   // off and on halves
    IDB_LAMP_STEP = 5010,
    IDB_LAMP_PAUSE = 5011,
    IDB_TOGGLE = 6000, // 16 x 16 switch: normal, pressed, checked
    IDB_TOGGLE_PRESSED = 6100,
    IDB_TOGGLE_CHECKED = 6200,
    IDB_MUTE_SOLO = 6001, // mixer channel mute and solo
    IDB_MUTE_SOLO_PRESSED = 6101,
    IDB_MUTE_SOLO_CHECKED = 6201,
    IDB_TRACK_SWITCH = 6002, // pattern panel mute and solo
    IDB_TRACK_SWITCH_PRESSED = 6102,
    IDB_TRACK_SWITCH_CHECKED = 6202,
    IDB_OCTAVE_UP = 6003,
    IDB_OCTAVE_UP_PRESSED = 6103,
    IDB_OCTAVE_DOWN = 6004,
    IDB_OCTAVE_DOWN_PRESSED = 6104,
    IDB_NEXT = 6020,
    IDB_NEXT_PRESSED = 6120,
    IDB_PREVIOUS = 6021,
    IDB_PREVIOUS_PRESSED = 6121,
    IDB_SELECT = 6022,
    IDB_SELECT_PRESSED = 6122,
    IDB_DRUM_PADS = 6024, // 10 pads of 72 x 32
    IDB_DRUM_PADS_PRESSED = 6124,
    IDB_STOP = 6025,
    IDB_STOP_PRESSED = 6125,
    IDB_STOP_CHECKED = 6208,
    IDB_PLAY = 6026,
    IDB_PLAY_PRESSED = 6126,
    IDB_PLAY_CHECKED = 6209,
    IDB_RECORD = 6027,
    IDB_RECORD_PRESSED = 6127,
    IDB_RECORD_CHECKED = 6210,
    IDB_STEP_RECORD = 6028,
    IDB_STEP_RECORD_PRESSED = 6128,
    IDB_STEP_RECORD_CHECKED = 6211,
    IDB_PAUSE = 6029,
    IDB_PAUSE_PRESSED = 6129,
    IDB_PAUSE_CHECKED = 6212,
    IDB_SINE = 6030,
    IDB_SINE_PRESSED = 6130,
    IDB_SINE_CHECKED = 6213,
    IDB_COSINE = 6031,
    IDB_COSINE_PRESSED = 6131,
    IDB_COSINE_CHECKED = 6214,
};

// Geometry inside the bitmaps that the controls are told about.
constexpr int kKnobFrames = 65;   // knob strip frames; odd, so a centred range has a centre frame
constexpr int kWheelFrames = 101; // wheel strip frames
constexpr int kMeterSegment = 3;  // pixels per meter segment
constexpr int kDisplayGlyphWidth = 6;
constexpr int kDisplayGlyphHeight = 8;

struct tagBitmapEntry {
    int nId;
    int nWidth;
    int nHeight;
};

inline constexpr tagBitmapEntry g_BitmapCatalog[] = {
    {IDB_SPLASH, 480, 280},
    {IDB_DISPLAY_GLYPHS, 32 * kDisplayGlyphWidth, 7 * kDisplayGlyphHeight},
    {IDB_KEYBOARD_SKIN, 180, 224},
    {IDB_DIGITS, 84, 9},
    {IDB_VOICE_LED, 10, 5},
    {IDB_METER, 8, 102},
    {IDB_KNOB_BACK, 32, 32},
    {IDB_KNOB_STRIP, 32 * kKnobFrames, 32},
    {IDB_SLIDER_SMALL_BACK, 16, 95},
    {IDB_SLIDER_SMALL_THUMB, 10, 15},
    {IDB_SLIDER_MEDIUM_BACK, 26, 124},
    {IDB_SLIDER_MEDIUM_THUMB, 16, 24},
    {IDB_SLIDER_LARGE_BACK, 32, 130},
    {IDB_SLIDER_LARGE_THUMB, 20, 30},
    {IDB_WHEEL_STRIP, 12 * kWheelFrames, 62},
    {IDB_LAMP_PLAY, 16, 8},
    {IDB_LAMP_STEP, 16, 8},
    {IDB_LAMP_PAUSE, 16, 8},
    {IDB_TOGGLE, 16, 16},
    {IDB_TOGGLE_PRESSED, 16, 16},
    {IDB_TOGGLE_CHECKED, 16, 16},
    {IDB_MUTE_SOLO, 18, 9},
    {IDB_MUTE_SOLO_PRESSED, 18, 9},
    {IDB_MUTE_SOLO_CHECKED, 18, 9},
    {IDB_TRACK_SWITCH, 14, 13},
    {IDB_TRACK_SWITCH_PRESSED, 14, 13},
    {IDB_TRACK_SWITCH_CHECKED, 14, 13},
    {IDB_OCTAVE_UP, 13, 8},
    {IDB_OCTAVE_UP_PRESSED, 13, 8},
    {IDB_OCTAVE_DOWN, 13, 8},
    {IDB_OCTAVE_DOWN_PRESSED, 13, 8},
    {IDB_NEXT, 25, 11},
    {IDB_NEXT_PRESSED, 25, 11},
    {IDB_PREVIOUS, 25, 11},
    {IDB_PREVIOUS_PRESSED, 25, 11},
    {IDB_SELECT, 25, 11},
    {IDB_SELECT_PRESSED, 25, 11},
    {IDB_DRUM_PADS, 720, 32},
    {IDB_DRUM_PADS_PRESSED, 720, 32},
    {IDB_STOP, 28, 30},
    {IDB_STOP_PRESSED, 28, 30},
    {IDB_STOP_CHECKED, 28, 30},
    {IDB_PLAY, 36, 30},
    {IDB_PLAY_PRESSED, 36, 30},
    {IDB_PLAY_CHECKED, 36, 30},
    {IDB_RECORD, 28, 30},
    {IDB_RECORD_PRESSED, 28, 30},
    {IDB_RECORD_CHECKED, 28, 30},
    {IDB_STEP_RECORD, 28, 30},
    {IDB_STEP_RECORD_PRESSED, 28, 30},
    {IDB_STEP_RECORD_CHECKED, 28, 30},
    {IDB_PAUSE, 28, 30},
    {IDB_PAUSE_PRESSED, 28, 30},
    {IDB_PAUSE_CHECKED, 28, 30},
    {IDB_SINE, 36, 14},
    {IDB_SINE_PRESSED, 36, 14},
    {IDB_SINE_CHECKED, 36, 14},
    {IDB_COSINE, 36, 14},
    {IDB_COSINE_PRESSED, 36, 14},
    {IDB_COSINE_CHECKED, 36, 14},
};

// How many bitmaps the catalog holds (the library that embeds them defines it).
int GetBitmapCatalogCount();

// The catalog entry of a bitmap id, or null.
constexpr const tagBitmapEntry* FindBitmapEntry(int nId) {
    for (const tagBitmapEntry& entry : g_BitmapCatalog) {
        if (entry.nId == nId) {
            return &entry;
        }
    }
    return nullptr;
}
