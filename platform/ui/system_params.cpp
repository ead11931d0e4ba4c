/*
 * Answers questions about system settings and measures from three sources: stored keyboard values,
 * the primary screen as Qt reports it, and fixed numbers. SetKeyboardRepeatSettings writes the
 * values that SystemParametersInfo later returns. Both query functions get the screen through one
 * helper, which has a fallback size.
 */
#include "platform/ui/system_params.h"

#include "platform/ui/ui_runtime.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so one thread may set a value while another reads it. The two are separate, so a reader
// can meet a new delay with an old speed.
std::atomic<int> g_keyboardDelay{1};
std::atomic<int> g_keyboardSpeed{31};

// Falls back to 1024 x 768 when the runtime is not ready or Qt has no primary screen.
QRect PrimaryScreen(bool workArea) {
    if (IsUiRuntimeReady()) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            return workArea ? screen->availableGeometry() : screen->geometry();
    }
    return QRect(0, 0, 1024, 768);
}

} // namespace

void SetKeyboardRepeatSettings(int nDelay, int nSpeed) {
    g_keyboardDelay = std::clamp(nDelay, 0, 3);
    g_keyboardSpeed = std::clamp(nSpeed, 0, 31);
}

// pvParam must point to the type that belongs to the action, since it is cast unchecked.
BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
    if (!pvParam)
        return FALSE;
    switch (uiAction) {
    case SPI_GETKEYBOARDDELAY:
        *static_cast<int*>(pvParam) = g_keyboardDelay;
        return TRUE;
    case SPI_GETKEYBOARDSPEED:
        *static_cast<int*>(pvParam) = g_keyboardSpeed;
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        *static_cast<UINT*>(pvParam) = 3;
        return TRUE;
    case SPI_GETWORKAREA: {
        // QRect::right() is left + width - 1, so the edges are added up instead: a width of 1024
        // from 0 gives right = 1024.
        const QRect r = PrimaryScreen(true);
        *static_cast<RECT*>(pvParam) = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        return TRUE;
    }
    default:
        return FALSE;
    }
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN:
        return PrimaryScreen(false).width();
    case SM_CYSCREEN:
        return PrimaryScreen(false).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CYCAPTION:
        return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    default:
        return 0;
    }
}

UINT GetDoubleClickTime() {
    return 500;
}
