#pragma once
// The system settings and measures the program reads. The keyboard repeat settings can be injected
// (tests, and the lack of a desktop-wide equivalent on Linux); they start at delay 1 and speed 31.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

constexpr UINT SPI_GETKEYBOARDSPEED = 0x000A;    // pvParam: int*, 0 (slow) .. 31 (fast)
constexpr UINT SPI_GETKEYBOARDDELAY = 0x0016;    // pvParam: int*, 0 (250 ms) .. 3 (1 s)
constexpr UINT SPI_GETWORKAREA = 0x0030;         // pvParam: RECT*
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068; // pvParam: UINT*

// FALSE for an action it does not know.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
// Sets what SPI_GETKEYBOARDDELAY and SPI_GETKEYBOARDSPEED answer (clamped to 0..3 and 0..31).
void SetKeyboardRepeatSettings(int nDelay, int nSpeed);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;

// Screen sizes come from the primary screen (1024 x 768 before the application exists); the others
// are the classic fixed measures.
int GetSystemMetrics(int nIndex);
UINT GetDoubleClickTime();
