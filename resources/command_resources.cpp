// The page menus, the accelerator table and the command prompts of the workstation.

#include "resources/command_resources.h"

#include "platform/ui/accelerator.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/resources.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/tool_bar.h"
#include "resources/bitmaps.h"

#include <vector>

namespace {

using CRows = std::vector<CMenuTemplateItem>;

// The values 0 to 2 serve as indexes into the menu cache of PageMenu, so a further page needs a
// larger array there. They are not resource ids: Synthesizer is 0 here, while its menu is
// registered under 131.
enum class EPage { Synthesizer, Mixer, Sequencer };

// A separator is told apart by its null text. A heading that opens a submenu also has id 0 but
// carries a caption. The depth has to be that of the rows around it, or the line lands in another
// menu level.
constexpr CMenuTemplateItem Separator(int depth) {
    return CMenuTemplateItem{depth, 0, nullptr};
}

// Like every Add function here, this appends to one flat list in which depth alone makes the tree:
// 0 is a heading on the menu bar, 1 a row below it, 2 a row of the submenu opened by the last
// depth 1 heading. The order of the appends is therefore the structure of the menu. The text after
// a tab only displays a key; the keys that act are listed in kAccelerators, so change both
// together.
void AddFile(CRows& m) {
    m.insert(m.end(), {{0, 0, "&File"},
                       {1, 57600, "&New\tCtrl+N"},
                       {1, 57601, "&Open...\tCtrl+O"},
                       {1, 30100, "&Last Version\tCtrl+L"},
                       Separator(1),
                       {1, 57603, "&Save\tCtrl+S"},
                       {1, 57604, "Save &As..."},
                       Separator(1),
                       {1, 0, "&Import"}});
    // Import and export share these captions, and the position of a caption picks its command.
    // Moving one would silently attach it to a different id in both submenus.
    const char* const kinds[] = {"&Timbre...", "Timbre &Bank...", "&Wave Bank...", "&Drumkit...",
                                 "Tr&ack...",  "&Pattern...",     "&Song..."};
    // These rows join Import because it is the last depth 1 row so far. Index 0 gives 40040 for
    // Timbre and index 6 gives 40046 for Song. The bound must stay equal to the number of
    // captions.
    for (unsigned i = 0; i < 7; ++i)
        m.push_back({2, 40040 + i, kinds[i]});
    m.push_back({1, 0, "&Export"});
    // The same captions with a base of 40070, so Song, index 6, becomes 40076. The Export heading
    // has to be in the list before this loop, or the rows would extend Import.
    for (unsigned i = 0; i < 7; ++i)
        m.push_back({2, 40070 + i, kinds[i]});
    m.insert(m.end(), {Separator(1),
                       {1, 57612, "Send &Mail..."},
                       Separator(1),
                       {1, 57616, "Last File"},
                       Separator(1),
                       {1, 57665, "E&xit"}});
}

// Appends a depth 1 heading with its depth 2 rows but no menu bar heading of its own, so it must
// be called while the menu that is to hold it is being filled, as AddEdit does.
void AddRename(CRows& m, bool sequencer) {
    m.insert(m.end(), {{1, 0, "&Rename"},
                       {2, 40102, "&Performance..."},
                       {2, 40103, "P&art..."},
                       {2, 40104, "&Timbre..."},
                       {2, 40105, "&Wave..."}});
    // Depth 2 for the separator as well keeps these rows inside the Rename submenu.
    if (sequencer)
        m.insert(m.end(), {Separator(2), {2, 40106, "Patter&n..."}, {2, 40107, "Trac&k..."}});
}

// Builds the Edit menu in page-dependent pieces. Command 57633 is on every page but under two
// captions: it deletes all events on the sequencer page and resets all parameters on the others,
// according to the text. Ctrl+Del sends that same id on each page, so code that handles it has to
// know which page it is on.
void AddEdit(CRows& m, bool sequencer) {
    m.insert(m.end(), {{0, 0, "&Edit"},
                       {1, 57635, "C&ut\tCtrl+X"},
                       {1, 57634, "&Copy\tCtrl+C"},
                       {1, 57637, "&Paste\tCtrl+V"},
                       Separator(1)});
    if (sequencer)
        m.insert(m.end(), {{1, 57632, "&Delete Event\tDel"},
                           {1, 57633, "Delete &All Events\tCtrl+Del"},
                           {1, 40110, "Delete &Song\tAlt+Del"}});
    else
        m.push_back({1, 57633, "Reset &All Parameters\tCtrl+Del"});
    m.insert(m.end(), {Separator(1),
                       {1, 40100, "&Edit Performance...\tCtrl+P"},
                       {1, 40101, "Edit Drum&kit...\tCtrl+D"},
                       Separator(1)});
    // Called between two appends so that the submenu sits between the drum kit row and the wave
    // copy row.
    AddRename(m, sequencer);
    m.insert(m.end(), {Separator(1), {1, 40108, "&Wave Copy...\tCtrl+W"}});
}

void AddView(CRows& m, bool sequencer) {
    m.insert(m.end(), {{0, 0, "&View"},
                       {1, 59392, "&Toolbar"},
                       {1, 59393, "&Statusbar"},
                       Separator(1),
                       {1, 40214, "&Extended Menu"},
                       {1, 40215, "Menu Sym&bols"},
                       {1, 30301, "&QuickInfo"},
                       Separator(1)});
    // This block brings its own closing separator. The rows before it already end with one, so
    // pages that skip the block don't show two in a row.
    if (sequencer)
        m.insert(m.end(),
                 {{1, 40211, "Restore Column &Width"}, {1, 40212, "Restore Colum&n Order"}, Separator(1)});
    m.insert(
        m.end(),
        {{1, 40201, "Synthesi&zer\tAlt+1"}, {1, 40202, "&Mixer\tAlt+2"}, {1, 40203, "Sequen&cer\tAlt+3"}});
    // Here the separator leads instead, because these rows end the menu; on the other pages the
    // menu then ends with the page commands and not with a loose line.
    if (sequencer)
        m.insert(m.end(), {Separator(1),
                           {1, 40208, "Matrix E&ditor\tAlt+4"},
                           {1, 40209, "Slide&r Editor\tAlt+5"},
                           {1, 40210, "Event &List\tAlt+6"},
                           Separator(1),
                           {1, 40204, "Zoom &In Arrangement"},
                           {1, 40205, "Zoom &Out Arrangement"},
                           Separator(1),
                           {1, 40206, "Zoom In Tr&ack"},
                           {1, 40207, "Zoom Out Trac&k"}});
}

void AddExtras(CRows& m, bool sequencer) {
    m.insert(m.end(), {{0, 0, "E&xtras"},
                       {1, 40500, "P&anic\tEsc"},
                       {1, 40510, "Reset &Controls\tShift+Esc"},
                       Separator(1),
                       {1, 40502, "&Stop\tF5"},
                       {1, 40503, "&Play\tF6"},
                       {1, 40506, "&Wave Recording...\tF7"},
                       {1, 40505, "Step &Recording\tF8"},
                       {1, 40507, "Pa&use\tF9"},
                       Separator(1),
                       {1, 40508, "&Backward\tF11"},
                       {1, 40509, "&Forward\tF12"},
                       Separator(1)});
    // As in AddView, the optional block ends with its own separator, so Options follows exactly
    // one line whether or not the block is present.
    if (sequencer)
        m.insert(m.end(), {{1, 40511, "&Insert Rest\tSpace"},
                           {1, 40512, "U&ndo Last Step\tBackspace"},
                           {1, 40513, "Clear All S&teps\tCtrl+Backspace"},
                           Separator(1),
                           {1, 40213, "Configure Slider &Editor...\tCtrl+G"},
                           Separator(1)});
    m.push_back({1, 30501, "&Options..."});
}

// Each of the five device submenus gets a single row saying that nothing was found, so none of
// them is empty; no real device is looked up here. The sample rate ids rise with the rate, from
// 40400 for 22050 Hz to 40405 for 96000 Hz, and kPrompts repeats that pairing, so a changed rate
// has to be changed in both places.
void AddDevices(CRows& m) {
    m.insert(m.end(), {{0, 0, "&Devices"},
                       {1, 0, "MIDI-&Inputs"},
                       {2, 55199, "No MIDI-Inputs found"},
                       {1, 0, "MIDI-&Outputs"},
                       {2, 55099, "No MIDI-Outputs found"},
                       Separator(1),
                       {1, 0, "&Multimedia Audio Streamers"},
                       {2, 55299, "No Audio Streamers found"},
                       {1, 0, "&Primary Audio Streamers"},
                       {2, 55399, "No Primary Audio Streamers found"},
                       {1, 0, "&Secondary Audio Streamers"},
                       {2, 55499, "No Secondary Audio Streamers found"},
                       Separator(1),
                       {1, 0, "S&ample Rate"},
                       {2, 40400, "&22050 Hz"},
                       {2, 40401, "&32000 Hz"},
                       Separator(2),
                       {2, 40402, "44&100 Hz"},
                       {2, 40403, "&48000 Hz"},
                       {2, 40404, "&88200 Hz"},
                       {2, 40405, "&96000 Hz"},
                       Separator(1),
                       {1, 40410, "&Buffersize..."}});
}

// PageMenu adds this menu for the synthesizer page alone. The ids 40300 to 40311 also stand in
// that page's toolbar list and in neither of the other two.
void AddWaves(CRows& m) {
    m.insert(m.end(), {{0, 0, "&Waves"},
                       {1, 40300, "Sin&e"},
                       {1, 40301, "&Triangle"},
                       {1, 40302, "&Square"},
                       {1, 40303, "Sa&wtooth"},
                       Separator(1),
                       {1, 40304, "&Pulse"},
                       {1, 40305, "&Double Pulse"},
                       Separator(1),
                       {1, 40306, "Resonance - Second &Harmonic"},
                       {1, 40307, "&Resonance - Third Harmonic"},
                       {1, 40308, "Resonance - &Fifth Harmonic"},
                       Separator(1),
                       {1, 40309, "Random - &All Harmonics"},
                       {1, 40310, "Random - &Odd Harmonics"},
                       {1, 40311, "Rando&m - Any Harmonics"}});
}

// Added for the sequencer page alone. The note lengths 50200 to 50207 are buttons of its toolbar
// too, while 50210 to 50216 have their images in the menu symbol list.
void AddEvents(CRows& m) {
    m.insert(m.end(), {{0, 0, "Eve&nts"},
                       {1, 50200, "&Breve"},
                       {1, 50201, "&Semibreve"},
                       {1, 50202, "&Minim"},
                       {1, 50203, "&Crotchet"},
                       {1, 50204, "&Quaver"},
                       {1, 50205, "S&emiquaver"},
                       {1, 50206, "&Demisemiquaver"},
                       {1, 50207, "&Hemidemisemiquaver"},
                       Separator(1),
                       {1, 50210, "&Note"},
                       {1, 50211, "Poly &Aftertouch"},
                       {1, 50212, "C&ontrol"},
                       {1, 50213, "&Program Change"},
                       {1, 50214, "Channe&l Aftertouch"},
                       {1, 50215, "Pitch &Wheel"},
                       Separator(1),
                       {1, 50216, "Multiple E&vents...\tCtrl+M"}});
}

void AddHelp(CRows& m) {
    m.insert(m.end(), {{0, 0, "&Help"},
                       {1, 40600, "User &Manual\tF1"},
                       Separator(1),
                       {1, 30701, "&Veltrani Software Engineering Online"},
                       Separator(1),
                       {1, 30702, "&Software Service"},
                       {1, 40603, "&Veltrani Download Manager"},
                       Separator(1),
                       {1, 40604, "Software &Update..."},
                       Separator(1),
                       {1, 57664, "Inf&o about Veltrani QV-7..."}});
}

// Builds a page's menu on the first request and returns the stored one afterwards. The rows are
// never freed, so the reference stays valid until the program ends. The check and the store are
// not locked, so calls must not overlap between threads.
const CRows& PageMenu(EPage page) {
    // Static storage starts out as null pointers, and null means that the page has not been built
    // yet.
    static const CRows* s_menus[3] = {};
    const int index = static_cast<int>(page);
    if (!s_menus[index]) {
        auto* m = new CRows;
        const bool sequencer = page == EPage::Sequencer;
        AddFile(*m);
        AddEdit(*m, sequencer);
        AddView(*m, sequencer);
        AddExtras(*m, sequencer);
        AddDevices(*m);
        // Waves and Events exclude each other and take the same place after Devices. The mixer
        // page gets neither, which leaves it six headings where the other pages have seven.
        if (page == EPage::Synthesizer)
            AddWaves(*m);
        if (sequencer)
            AddEvents(*m);
        AddHelp(*m);
        // Stored only after the last heading is in, so a filled slot always holds a complete menu.
        s_menus[index] = m;
    }
    return *s_menus[index];
}

// With FVIRTKEY the key is a virtual key code, which is why letters are written as capitals. The
// modifiers have to match as well: Delete appears three times, with Ctrl for 57633, Shift for
// 57635 and Alt for 40110. The table isn't split by page, so Alt+4 sends 40208 even where the menu
// has no such row.
constexpr ACCEL kAccelerators[] = {
    {FVIRTKEY | FALT, '1', 40201},
    {FVIRTKEY | FALT, '2', 40202},
    {FVIRTKEY | FALT, '3', 40203},
    {FVIRTKEY | FALT, '4', 40208},
    {FVIRTKEY | FALT, '5', 40209},
    {FVIRTKEY | FALT, '6', 40210},
    {FVIRTKEY | FCONTROL, 'C', 57634},
    {FVIRTKEY | FCONTROL, VK_INSERT, 57634},
    {FVIRTKEY | FCONTROL, 'V', 57637},
    {FVIRTKEY | FSHIFT, VK_INSERT, 57637},
    {FVIRTKEY | FCONTROL, 'X', 57635},
    {FVIRTKEY | FSHIFT, VK_DELETE, 57635},
    {FVIRTKEY | FCONTROL, 'D', 40101},
    {FVIRTKEY | FCONTROL, 'G', 40213},
    {FVIRTKEY | FCONTROL, 'L', 30100},
    {FVIRTKEY | FCONTROL, 'M', 50216},
    {FVIRTKEY | FCONTROL, 'N', 57600},
    {FVIRTKEY | FCONTROL, 'O', 57601},
    {FVIRTKEY | FCONTROL, 'P', 40100},
    {FVIRTKEY | FCONTROL, 'S', 57603},
    {FVIRTKEY | FCONTROL, 'W', 40108},
    {FVIRTKEY, VK_BACK, 40512},
    {FVIRTKEY | FCONTROL, VK_BACK, 40513},
    {FVIRTKEY | FCONTROL, VK_DELETE, 57633},
    {FVIRTKEY | FALT, VK_DELETE, 40110},
    {FVIRTKEY, VK_ESCAPE, 40500},
    {FVIRTKEY | FSHIFT, VK_ESCAPE, 40510},
    {FVIRTKEY, VK_SPACE, 40511},
    {FVIRTKEY, VK_F1, 40600},
    {FVIRTKEY, VK_F5, 40502},
    {FVIRTKEY, VK_F6, 40503},
    {FVIRTKEY, VK_F7, 40506},
    {FVIRTKEY, VK_F8, 40505},
    {FVIRTKEY, VK_F9, 40507},
    {FVIRTKEY, VK_F11, 40508},
    {FVIRTKEY, VK_F12, 40509},
};

// Pairs a command with its string resource, which is registered under the command's own id.
struct CPrompt {
    UINT id;
    const char* text;
};

// A command without a row, such as 57603, gets no prompt from here. The newline in each text
// divides the two parts and must stay.
constexpr CPrompt kPrompts[] = {
    {57600, "Create a new document.\nNew"},
    {57601, "Open an existing project.\nOpen"},
    {30100, "Open the last stored version of the current project.\nLast Version"},
    {30501, "Edit options.\nOptions"},
    {40500, "Turn off all active voices.\nPanic"},
    {40502, "Stop the sequencer.\nStop"},
    {40503, "Play the sequencer.\nPlay"},
    {40504, "Record midi events to the current track.\nRecord"},
    {40505, "Record midi events step by step to the current track.\nStep Recording"},
    {40506, "Record the current song to a wave file.\nWave Recording"},
    {40507, "Pause the sequencer.\nPause"},
    {40508, "Step the sequencer one bar backward.\nBackward"},
    {40509, "Step the sequencer one bar forward.\nForward"},
    {40400, "Adjust the sample rate to 22050 hz.\nSamplerate 22050 Hz"},
    {40401, "Adjust the sample rate to 32000 hz.\nSamplerate 32000 Hz"},
    {40402, "Adjust the sample rate to 44100 hz.\nSamplerate 44100 Hz"},
    {40403, "Adjust the sample rate to 48000 hz.\nSamplerate 48000 Hz"},
    {40404, "Adjust the sample rate to 88200 hz.\nSamplerate 88200 Hz"},
    {40405, "Adjust the sample rate to 96000 hz.\nSamplerate 96000 Hz"},
    {40410, "Edit the audio stream buffersize.\nAudio Stream Buffersize"},
    {40600, "Show the user manual.\nUser Manual"},
    {30701, "Change to the Veltrani Software EngineeringInternet homepage.\nVeltrani Software Engineering "
            "Internet Homepage"},
    {30702, "Send a electronic mail to the Veltrani Software Service.\nSoftware Service"},
    {40604, "Search for available software updates.\nSoftware Update"},
    {40200, "Adjust the size of the main window to current contents.\nOptimum Windowsize"},
    {40201, "Change to the synthesizer page.\nSynthesizer"},
    {40202, "Change to the mixer page.\nMixer"},
    {40203, "Change to the sequencer page.\nSequencer"},
    {59392, "Show or hide the toolbar.\nToggle ToolBar"},
    {59393, "Show or hide the status bar.\nToggle StatusBar"},
    {30300, "Show or hide toolbars.\nToolbars"},
    {30301, "Show or hide quick infos.\nQuickInfos"},
};

// The page toolbars: each page's strip and buttons, under the page's menu id.
constexpr tagToolBarResource kSynthesizerToolBar{IDB_TOOLBAR_SYNTHESIZER, kCommandImageWidth,
                                                 kCommandImageHeight, g_SynthesizerToolbarButtons};
// Each page needs its own strip because images are counted without separators. Command 40600 uses
// image 21 here, but image 33 on the synthesizer page, whose twelve wave buttons come before it.
constexpr tagToolBarResource kMixerToolBar{IDB_TOOLBAR_MIXER, kCommandImageWidth, kCommandImageHeight,
                                           g_MixerToolbarButtons};
// The event, editor and zoom buttons come before 40600 in this list, which moves its image to 36.
// Inserting a button means inserting its image at the same position in the strip.
constexpr tagToolBarResource kSequencerToolBar{IDB_TOOLBAR_SEQUENCER, kCommandImageWidth, kCommandImageHeight,
                                               g_SequencerToolbarButtons};

// The application's name, and the document template's string: window title, no base name for new
// documents (they are "Untitled"), the document type, the file dialogs' filter, the extension, and the
// desktop's file type id and name.
constexpr const char* kApplicationTitle = "Veltrani QV-7";
// The seven fields are found by position, so the empty second one, seen as two newlines in a row,
// must remain. Without it QV7 would move into the place of the base name.
constexpr const char* kDocumentTemplate =
    "Veltrani QV-7\n\nQV7\nVeltrani QV-7 Projectfiles (*.qv7)\n.qv7\nQV7.Project\nQV7.Project";

} // namespace

// Hands all tables of this file to the resource registry under the main program's deliverable. The
// menus are built on the way by PageMenu; the other tables are constants.
void RegisterMainCommandResources() {
    static bool s_registered = false;
    if (s_registered)
        return;
    // Set before the work starts, so a call arriving during registration returns at once as well.
    s_registered = true;
    // One list serves two ids, 128 and 131, so both registrations show the same rows.
    const CRows& synthesizer = PageMenu(EPage::Synthesizer);
    // Before the first page is set the frame carries the synthesizer page's menu.
    RegisterMenuResource(kDeliverableMain, IDR_MAINFRAME, synthesizer);
    RegisterMenuResource(kDeliverableMain, IDR_PAGE_SYNTHESIZER, synthesizer);
    RegisterMenuResource(kDeliverableMain, IDR_PAGE_MIXER, PageMenu(EPage::Mixer));
    RegisterMenuResource(kDeliverableMain, IDR_PAGE_SEQUENCER, PageMenu(EPage::Sequencer));
    // Shares the number 128 with the frame's menu and the document template's string; the kinds of
    // resource are registered separately, so the numbers don't collide.
    RegisterAcceleratorResource(kDeliverableMain, IDR_MAINFRAME, kAccelerators);
    for (const CPrompt& prompt : kPrompts)
        RegisterStringResource(kDeliverableMain, prompt.id, prompt.text);
    RegisterStringResource(kDeliverableMain, AFX_IDS_APP_TITLE, kApplicationTitle);
    RegisterStringResource(kDeliverableMain, IDR_MAINFRAME, kDocumentTemplate);
    // The toolbars are passed by address, which holds because the three objects have static
    // storage and outlive this call.
    RegisterToolBarResource(kDeliverableMain, IDR_PAGE_SYNTHESIZER, &kSynthesizerToolBar);
    RegisterToolBarResource(kDeliverableMain, IDR_PAGE_MIXER, &kMixerToolBar);
    RegisterToolBarResource(kDeliverableMain, IDR_PAGE_SEQUENCER, &kSequencerToolBar);
}
