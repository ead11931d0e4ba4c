#pragma once
// Bitmap resources of the workstation. tools/make_bitmaps draws every id of the enum below into
// bitmaps/<id>.png and the build embeds it; the generator's artwork table holds each one's size and
// the captions drawn into it, and a test checks every embedded bitmap against that table.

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

    // The pages: the whole picture behind every panel, with the module titles.
    IDB_PAGE_SYNTHESIZER = 4002,
    IDB_PAGE_MIXER = 4003,
    IDB_PAGE_SEQUENCER = 4004,

    // Panel backgrounds, each the size of the panel's rectangle on its page.
    IDB_PANEL_COMMAND = 4006,
    IDB_PANEL_STATUS = 4027,
    IDB_PANEL_WHEELS = 4021,
    IDB_PANEL_OSCILLATOR_A = 4009,
    IDB_PANEL_OSCILLATOR_B = 4010,
    IDB_PANEL_WAVESHAPER = 4011,
    IDB_PANEL_WAVE = 4012,
    IDB_PANEL_FILTER = 4013,
    IDB_PANEL_ATTENUATOR = 4014,
    IDB_PANEL_ENVELOPE = 4015,
    IDB_PANEL_RING_MODULATOR = 4016,
    IDB_PANEL_NOISE = 4017,
    IDB_PANEL_LFO = 4018,
    IDB_PANEL_MASTERTUNE = 4019,
    IDB_PANEL_MIXER = 4020,
    IDB_PANEL_DELAY = 4028,
    IDB_PANEL_ROUTING = 4029,
    IDB_PANEL_DRUMKIT = 4030,
    IDB_PANEL_MASTER = 205,
    IDB_PANEL_DRUM = 204,
    IDB_PANEL_TIMBRE = 206,
    IDB_PANEL_CHANNEL = 207,
    IDB_PANEL_PATTERN = 4022,
    IDB_PANEL_TRACK = 4023,
    IDB_PANEL_SEQUENCER = 4024,

    // Pictures of the synthesizer and sequencer pages' own windows.
    IDB_MODULATION_LABELS = 199, // 139 source labels of 40 x 9, stacked, label n for source code n
    IDB_MONITOR = 4007,          // the wave monitor's screen
    IDB_TRACK_MARK = 219,        // behind the current track's name cell
    IDB_VERTICAL_KEYBOARD = 228, // 36 keys; right half: white keys highlighted
    IDB_VERTICAL_INSERT = 229,   // the event list's seven insert buttons
    IDB_LANE_TILES = 5012,       // slider lane headers: 7 kinds x normal, exclusive
    IDB_EVENT_ICONS = 223,       // status icons of the event list, 18 pixels each

    // Command images of 16 x 15 on light grey 0xC0C0C0, which the toolbars and menus make transparent.
    IDB_TOOLBAR_MIXER = 129,
    IDB_TOOLBAR_SEQUENCER = 130,
    IDB_TOOLBAR_SYNTHESIZER = 131,
    IDB_MENU_SYMBOLS = 3000,

    IDB_DIALOG_BACK = 4500, // stretched over every dialog of the workstation

    // The pictures of the framework's dialogs (on light grey 0xC0C0C0, which they make transparent):
    // the band down the about box's left side and the tip of the day's bulb.
    IDB_ABOUT_PICTURE = 32300,
    IDB_TIP_PICTURE = 32301,
    // The application's icon, with see-through pixels; the program registers it as icon 128 too
    // (RegisterMainIcon).
    IDB_APP_ICON = 128,
};

// The icon resource of the application (the about box shows it).
constexpr unsigned kMainIconId = 128;
// Registers bitmap IDB_APP_ICON as the icon resource kMainIconId of the main program; calling it again
// changes nothing.
void RegisterMainIcon();

// Geometry inside the bitmaps that the controls are told about.
constexpr int kKnobFrames = 65;   // knob strip frames; odd, so a centred range has a centre frame
constexpr int kWheelFrames = 101; // wheel strip frames
constexpr int kMeterSegment = 3;  // pixels per meter segment
constexpr int kDisplayGlyphWidth = 6;
constexpr int kDisplayGlyphHeight = 8;
constexpr int kModulationLabelWidth = 40;
constexpr int kModulationLabelHeight = 9;
constexpr int kModulationSources = 139;
constexpr int kEventIconWidth = 18;
constexpr int kCommandImageWidth = 16;
constexpr int kCommandImageHeight = 15;
constexpr unsigned kCommandImageTransparent = 0xC0C0C0; // RGB of the see-through pixels

// The buttons of the three page toolbars (0 is a separator). Image i of the toolbar's bitmap belongs
// to the i-th button that is not a separator.
inline constexpr int g_SynthesizerToolbarButtons[] = {
    57600, 57601, 57603, 0,     57635, 57634, 57637, 57633, 0,     40201, 40202, 40203, 0,     40100, 40101,
    0,     40108, 0,     40502, 40503, 40506, 40505, 40507, 40508, 40509, 0,     40500, 0,     40300, 40301,
    40302, 40303, 40304, 40305, 40306, 40307, 40308, 40309, 40310, 40311, 0,     40600, 30701, 0,     57664};
inline constexpr int g_MixerToolbarButtons[] = {57600, 57601, 57603, 0,     57635, 57634, 57637, 57633,
                                                0,     40201, 40202, 40203, 0,     40100, 40101, 0,
                                                40108, 0,     40502, 40503, 40506, 40505, 40507, 40508,
                                                40509, 0,     40500, 0,     40600, 30701, 0,     57664};
inline constexpr int g_SequencerToolbarButtons[] = {
    57600, 57601, 57603, 0,     57635, 57634, 57637, 57633, 0,     40201, 40202, 40203, 0,
    40100, 40101, 0,     40108, 0,     40502, 40503, 40506, 40505, 40507, 0,     40508, 40509,
    0,     40500, 0,     50200, 50201, 50202, 50203, 50204, 50205, 50206, 50207, 0,     40208,
    40209, 40210, 0,     40205, 40204, 0,     40207, 40206, 0,     40600, 30701, 0,     57664};

// The commands whose images bitmap IDB_MENU_SYMBOLS holds, image i for command i.
inline constexpr int g_MenuSymbolCommands[] = {
    30100, 40040, 40041, 40042, 40043, 40044, 40045, 40046, 40070, 40071, 40072, 40073, 40074, 40075,
    40076, 57612, 30209, 30210, 40100, 40101, 40213, 40102, 40103, 40104, 40105, 40106, 40107, 40108,
    40109, 40211, 40212, 50000, 50001, 50002, 50003, 50004, 50100, 50101, 50102, 50103, 50104, 50105,
    50106, 50107, 50108, 50901, 50902, 50903, 50904, 50905, 50906, 51000, 51001, 51002, 51003, 50210,
    50211, 50212, 50213, 50214, 50215, 50216, 40410, 30702, 40604, 40510, 40603};
