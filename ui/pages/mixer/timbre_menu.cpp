/*
 * Maps between the timbre panel's cells, the timbre menu's items and the timbre a part plays. A
 * click point becomes a part through TimbreCellAt, FillTimbreMenu labels the menu, and
 * ApplyTimbreCommand turns the chosen command back into a timbre index. g_nTimbreMenuPart links
 * the two ends, so it has to be set before the command arrives.
 */
#include "ui/pages/mixer/timbre_menu.h"

#include "model/performance.h"
#include "model/timbre_bank.h"
#include "platform/ui/menu.h"
#include "ui/pages/mixer/mixer_ids.h"

#include <string_view>

int g_nTimbreMenuPart = -1;

namespace {

constexpr int kCellPitch = 48;
constexpr int kCellWidth = 92;
constexpr int kUpperRowTop = 0;
constexpr int kLowerRowTop = 17;
constexpr int kCellHeight = 13;

} // namespace

CRect TimbreCellRect(int nPart) {
    // Part 3 sits in the upper row at x 144 to 236; part 5, next in that row, starts at 240,
    // leaving 4 free.
    const int nTop = nPart % 2 == 0 ? kLowerRowTop : kUpperRowTop;
    return CRect(kCellPitch * nPart, nTop, kCellPitch * nPart + kCellWidth, nTop + kCellHeight);
}

int TimbreCellAt(int x, int y) {
    for (int i = 0; i < kPartCount; ++i) {
        if (TimbreCellRect(i).PtInRect(CPoint(x, y)))
            return i;
    }
    return -1;
}

CString TimbreMenuItemText(int nTimbre, const CString& name) {
    CString number;
    number.Format("%3d", nTimbre + 1);
    CString text;
    // Number 5 is formatted with two leading blanks and comes out with four.
    for (char ch : std::string_view(number.GetString())) {
        text += ch;
        if (ch == ' ')
            text += ' ';
    }
    text += " - ";
    text += EscapeMenuText(name);
    return text;
}

bool FillTimbreMenu(HMENU hMenu, const CTimbreBank& timbres, int nDefaultTimbre) {
    if (GetMenuItemCount(hMenu) != kTimbreMenuGroups)
        return false;
    for (int g = 0; g < kTimbreMenuGroups; ++g) {
        const HMENU hGroup = GetSubMenu(hMenu, g);
        if (GetMenuItemCount(hGroup) != kTimbreMenuGroupSize)
            return false;
        for (int i = 0; i < kTimbreMenuGroupSize; ++i) {
            // Group 2, item 5 is timbre 37, command 54037.
            const int nTimbre = g * kTimbreMenuGroupSize + i;
            const UINT nId = kTimbreCommandFirst + static_cast<UINT>(nTimbre);
            const CString text = TimbreMenuItemText(nTimbre, timbres.GetTimbre(nTimbre)->GetName());
            // nId is passed twice: once to find the item, once so that it keeps its command.
            if (!ModifyMenu(hGroup, nId, MF_BYCOMMAND | MF_STRING, nId, text))
                return false;
        }
    }
    // An index outside this range marks no default; the items are still written.
    if (nDefaultTimbre >= 0 && nDefaultTimbre < kTimbreCount) {
        const HMENU hGroup = GetSubMenu(hMenu, nDefaultTimbre / kTimbreMenuGroupSize);
        SetMenuDefaultItem(hGroup, kTimbreCommandFirst + static_cast<UINT>(nDefaultTimbre), FALSE);
    }
    return true;
}

bool ApplyTimbreCommand(const tagMixerModel& model, UINT nCommand) {
    if (g_nTimbreMenuPart < 0 || g_nTimbreMenuPart >= kPartCount)
        return false;
    // The last command is 54000 + 8 x 16 - 1 = 54127.
    if (nCommand < kTimbreCommandFirst || nCommand > kTimbreCommandLast)
        return false;
    CPerformance& perf = *model.m_pPerformance;
    perf.SelectPart(g_nTimbreMenuPart);
    perf.GetPart(g_nTimbreMenuPart)->SelectTimbre(static_cast<int>(nCommand - kTimbreCommandFirst), true);
    return true;
}
