/*
 * Translates between modulation source codes and menu commands, names the MIDI controllers and
 * builds the synthesizer page's four pop-up menus. The menus are flat tables in which a level
 * number gives the nesting; they are filled once, in static storage, and then registered as
 * resources. Item order and command order are tied together: a menu entry's command is a base id
 * plus its index, and ModulationSourceOfCommand undoes the same sum. Reordering a text array
 * therefore changes which command a text stands for.
 */
#include "ui/pages/synth/modulation_menus.h"

#include "model/timbre.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"
#include "ui/pages/synth/synth_ids.h"

#include <deque>
#include <string>
#include <vector>

namespace {

constexpr const char* kNotAssigned = "«not assigned»";

// Controller names by number; null for the numbers without one.
constexpr const char* kControllerNames[128] = {
    "Bank Select",
    "Modulation",
    "Breath",
    nullptr,
    "Foot Controller",
    "Portamento Time",
    "Data Entry",
    "Volume",
    "Balance",
    nullptr,
    "Panning",
    "Expression Controller",
    "Effect Control 1",
    "Effect Control 2",
    nullptr,
    nullptr,
    "General Purpose Controller #1",
    "General Purpose Controller #2",
    "General Purpose Controller #3",
    "General Purpose Controller #4",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 20..31
    "Bank Select LSB",
    "Modulation LSB",
    "Breath LSB",
    nullptr,
    "Foot Controller LSB",
    "Portamento Time LSB",
    "Data Entry LSB",
    "Volume LSB",
    "BalanceLSB",
    nullptr,
    "Panning LSB",
    "Expression LSB",
    "Effect 1 LSB",
    "Effect 2 LSB",
    nullptr,
    nullptr,
    "General Purpose Controller #1 LSB",
    "General Purpose Controller #2 LSB",
    "General Purpose Controller #3 LSB",
    "General Purpose Controller #4 LSB",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 52..63
    "Damper Pedal (Sustain 1)",
    "Portamento",
    "Sostenuto",
    "Soft Pedal",
    "Legato Footswitch",
    "Hold 2",
    "Sound Controller 1 (Sound Variation)",
    "Sound Controller 2 (Timbre)",
    "Sound Controller 3 (Release Time)",
    "Sound Controller 4 (Attack Time)",
    "Sound Controller 5 (Brightness)",
    "Sound Controller 6",
    "Sound Controller 7",
    "Sound Controller 8",
    "Sound Controller 9",
    "Sound Controller 10",
    "General Purpose Controller #5",
    "General Purpose Controller #6",
    "General Purpose Controller #7",
    "General Purpose Controller #8",
    "Portamento Ctrl",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 85..90
    "Effects Depth 1 (External Effect)",
    "Effects Depth 2 (Tremolo)",
    "Effects Depth 3 (Chorus)",
    "Effects Depth 4 (Celeste, Detue)",
    "Effects Depth 5 (Phaser)",
    "Data Entry +1",
    "Data Entry -1",
    "Non-Registered Parameter Number LSB",
    "Non-Registered Parameter Number MSB",
    "Registered Parameter Number LSB",
    "Registered Parameter Number MSB",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 102..119
    "All Sound Off",
    "Reset All Controllers",
    "Local Control",
    "All Notes Off",
    "Omni Mode Off",
    "Omni Mode On",
    "Mono Mode On",
    "Poly Mode On",
};

// The index of a text in these arrays is its offset from the first command of its group, so \"LF&O
// 3\" at index 2 gets 50900 + 1 + 2 = 50903. The '&' marks the keyboard mnemonic of an item.
constexpr const char* kLfoItems[] = {"&LFO 1", "L&FO 2", "LF&O 3"};
constexpr const char* kEnvelopeItems[] = {"Envelope &1", "Envelope &2", "Envelope &3"};
constexpr const char* kPerformanceItems[] = {"&Velocity", "&Poly Aftertouch", "Channel &Aftertouch",
                                             "Pitch &Wheel"};
constexpr const char* kDistortionItems[] = {"&Sawtooth", "&Half Sine", "Squ&are", "&Trapeze", "&Pulse"};
constexpr const char* kFilterItems[] = {"&Lowpass 24dB", "L&owpass 18dB",     "Lo&wpass 12dB",
                                        "&Moog Lowpass", "&Highpass 24dB",    "Highp&ass 12dB",
                                        "&Bandpass",     "Bandstop (&Notch)", "Bypas&s"};
// Has to divide 128 evenly, so that the sub-menus cover each controller once and none runs past
// 127. The range text in BuildSources and the menu count in the selector assume 16.
constexpr int kControllersPerMenu = 16;

// The number in "%3d" with every blank doubled.
std::string PaddedNumber(int n) {
    // Doubling happens after the formatting, so it touches only the padding: 7 gives two blanks
    // and becomes four blanks and \"7\", 15 gives one blank and becomes two blanks and \"15\", and
    // 112 stays as it is.
    CString number;
    number.Format("%3d", n);
    std::string padded;
    for (char ch : number.ToStringView()) {
        padded += ch;
        if (ch == ' ')
            padded += ' ';
    }
    return padded;
}

// Menu tables live as long as the program, and so do the texts they point to.
struct CMenuTables {
    // A deque, because adding at its end does not move the strings already in it. In a vector,
    // growth could move short strings together with their characters and leave the menu items with
    // dangling pointers.
    std::deque<std::string> texts;
    std::vector<CMenuTemplateItem> distortion;
    std::vector<CMenuTemplateItem> filter;
    std::vector<CMenuTemplateItem> sources;
    std::vector<CMenuTemplateItem> envelopes;

    // Takes over a text made at run time and returns a pointer that stays valid as long as the
    // tables do. String literals don't need this.
    const char* Keep(std::string text) { return texts.emplace_back(std::move(text)).c_str(); }
};

// Shared by the full source menu and the envelope menu, so an envelope has the same command in
// both, 50904 to 50906.
void AddEnvelopes(std::vector<CMenuTemplateItem>& m) {
    for (int i = 0; i < 3; ++i)
        m.push_back({1, kCmdModulationNone + 4 + i, kEnvelopeItems[i]});
}

// The first number of an item is its level: 0 for the title that holds the pop-up, 1 for its
// entries, 2 for the entries of a controller sub-menu. An item with a null text is a separator.
// The selector finds the controller sub-menus by position, so adding or removing a level 1 item
// before them means changing kFirstControllerMenu too.
void BuildSources(CMenuTables& t) {
    auto& m = t.sources;
    m.push_back({0, 0, "Modulation"});
    m.push_back({1, kCmdModulationNone, "&None"});
    m.push_back({1, 0, nullptr});
    for (int i = 0; i < 3; ++i)
        m.push_back({1, kCmdModulationNone + 1 + i, kLfoItems[i]});
    m.push_back({1, 0, nullptr});
    AddEnvelopes(m);
    m.push_back({1, 0, nullptr});
    for (int i = 0; i < 4; ++i)
        m.push_back({1, kCmdModulationVelocity + i, kPerformanceItems[i]});
    m.push_back({1, 0, nullptr});
    for (int first = 0; first < 128; first += kControllersPerMenu) {
        // The level 2 items that follow make this a sub-menu, which is why it has no command of
        // its own. For first = 16 the text covers 16 to 31, and the inner loop adds commands 52016
        // to 52031.
        m.push_back({1, 0, t.Keep("Control " + PaddedNumber(first) + "..." + PaddedNumber(first + 15))});
        for (int c = first; c < first + kControllersPerMenu; ++c)
            m.push_back({2, kCmdModulationController0 + c, t.Keep(ControllerMenuText(c).GetString())});
    }
}

// Commands count up from nFirst in the order of the texts: the filter type at index 8,
// \"Bypas&s\", gets nFirst + 8. The texts are not copied, so they have to outlive the menu.
void BuildTypeMenu(std::vector<CMenuTemplateItem>& m, const char* pszTitle, unsigned nFirst,
                   std::span<const char* const> items) {
    m.push_back({0, 0, pszTitle});
    for (std::size_t i = 0; i < items.size(); ++i)
        m.push_back({1, nFirst + static_cast<unsigned>(i), items[i]});
}

} // namespace

// Source codes run without gaps while the commands form three separate blocks, so the code is
// placed by comparing it with the start of each block in rising order. Source 5 falls in the first
// block and gives 50905.
unsigned ModulationCommandOfSource(int nSource) {
    if (nSource < 0 || nSource > kMaxModulationSource)
        nSource = kModulationNone;
    if (nSource < kModulationVelocity)
        return kCmdModulationNone + static_cast<unsigned>(nSource);
    if (nSource < kModulationController0)
        return kCmdModulationVelocity + static_cast<unsigned>(nSource - kModulationVelocity);
    return kCmdModulationController0 + static_cast<unsigned>(nSource - kModulationController0);
}

// The inverse of ModulationCommandOfSource, with both ends of each block tested because the ids
// between the blocks name nothing. 52007 gives the first controller source plus 7, while 50907 and
// 51004 give -1.
int ModulationSourceOfCommand(unsigned nCommand) {
    if (nCommand >= kCmdModulationNone && nCommand <= kCmdModulationNone + 6)
        return static_cast<int>(nCommand - kCmdModulationNone);
    if (nCommand >= kCmdModulationVelocity && nCommand <= kCmdModulationVelocity + 3)
        return kModulationVelocity + static_cast<int>(nCommand - kCmdModulationVelocity);
    if (nCommand >= kCmdModulationController0 && nCommand <= kCmdModulationLast)
        return kModulationController0 + static_cast<int>(nCommand - kCmdModulationController0);
    return -1;
}

const char* GetControllerName(int nController) {
    // The range is tested before the table is read. Numbers outside it get the same text as the
    // empty entries, so the result is never null.
    if (nController < 0 || nController > 127 || kControllerNames[nController] == nullptr)
        return kNotAssigned;
    return kControllerNames[nController];
}

CString ControllerMenuText(int nController) {
    return CString((PaddedNumber(nController) + " - ").c_str()) +
           EscapeMenuText(GetControllerName(nController));
}

CWnd* MenuOwnerOf(const CWnd* pControl) {
    // The search starts at the parent and climbs, so the nearest view wins, however many panels
    // lie between it and the control.
    for (CWnd* pWnd = pControl->GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent())
        if (dynamic_cast<CView*>(pWnd) != nullptr)
            return pWnd;
    return AfxGetMainWnd();
}

void RegisterSynthMenuResources() {
    static CMenuTables s_tables; // lives as long as the registered resources
    // The source table is empty only before the first call, which makes it the mark for work
    // already done.
    if (!s_tables.sources.empty())
        return;
    BuildTypeMenu(s_tables.distortion, "Distortion", kCmdDistortionFirst, kDistortionItems);
    BuildTypeMenu(s_tables.filter, "Filter", kCmdFilterTypeFirst, kFilterItems);
    BuildSources(s_tables);
    s_tables.envelopes.push_back({0, 0, "Modulation"});
    AddEnvelopes(s_tables.envelopes);
    // Registration comes after all the filling, because adding to a vector may move its items.
    RegisterMenuResource(kDeliverableMain, kMenuDistortionType, s_tables.distortion);
    RegisterMenuResource(kDeliverableMain, kMenuFilterType, s_tables.filter);
    RegisterMenuResource(kDeliverableMain, kMenuModulationSources, s_tables.sources);
    RegisterMenuResource(kDeliverableMain, kMenuEnvelopeSources, s_tables.envelopes);
}
