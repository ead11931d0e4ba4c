// Top-level windows: their Qt window flags, their owner, fixed or sizing frames, and the maximised and
// minimised states with the WM_SIZE kinds that report them.

#include "platform/ui/host_widget.h"
#include "platform/ui/system_params.h"
#include "platform/ui/window_record.h"

#include <QWindow>

namespace {

constexpr DWORD kStateBits = WS_MAXIMIZE | WS_MINIMIZE;

void SendSize(HWND hWnd, UINT kind, int width, int height) {
    SendToWindow(hWnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
}

// Puts the window at a rectangle and reports the state's size kind even when the size stayed.
void PlaceAndReport(CWnd& wnd, const CRect& rect) {
    const HWND hWnd = wnd.m_hWnd;
    const CSize before = RecordOf(hWnd)->rect.Size();
    wnd.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    CWindowRecord* record = RecordOf(hWnd);
    if (record && record->rect.Size() == before)
        SendSize(hWnd, SizeKindOf(*record), before.cx, before.cy);
}

void Maximize(CWnd& wnd, CWindowRecord& record) {
    if (!(record.style & kStateBits))
        record.restoreRect = record.rect;
    record.style = (record.style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (record.peer) {
        // Even a window without a sizing frame can be maximised by the program.
        record.peer->setMinimumSize(0, 0);
        record.peer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        record.peer->showMaximized();
    }
    // The work area at once, as the classic call reports it; the window manager's real size follows.
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    PlaceAndReport(wnd, work);
}

void Minimize(CWindowRecord& record) {
    if (record.style & WS_MINIMIZE)
        return;
    if (!(record.style & kStateBits))
        record.restoreRect = record.rect;
    record.style |= WS_MINIMIZE; // WS_MAXIMIZE stays: restoring goes back to the maximised state
    if (record.peer)
        record.peer->showMinimized();
    SendSize(record.hwnd, SIZE_MINIMIZED, 0, 0);
}

void Restore(CWnd& wnd, CWindowRecord& record) {
    if (!(record.style & kStateBits))
        return;
    if ((record.style & WS_MINIMIZE) && (record.style & WS_MAXIMIZE)) {
        Maximize(wnd, record);
        return;
    }
    record.style &= ~kStateBits;
    if (record.peer)
        record.peer->showNormal();
    ApplyTopLevelSize(record);
    PlaceAndReport(wnd, record.restoreRect);
}

} // namespace

Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned) {
    Qt::WindowFlags flags = Qt::Window;
    if (exStyle & WS_EX_TOOLWINDOW)
        flags = Qt::Tool;
    else if (owned)
        flags = Qt::Dialog;
    // An overlapped window always has a caption; a pop-up only when it asks for one.
    const bool caption = !(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION;
    if (!caption) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // These two bits are the group and tab-stop bits of child windows.
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void SetUpTopLevelPeer(CWindowRecord& record) {
    CHostWidget* peer = record.peer;
    if (!peer)
        return;
    peer->setWindowTitle(QString::fromUtf8(record.text.GetString()));
    record.restoreRect = record.rect;
    ApplyTopLevelSize(record);
    // The owner as the transient parent: the window manager keeps the window above its owner. Not a
    // Qt parent, so the owner's widget never deletes this window's peer behind the window layer.
    const CWindowRecord* owner = RecordOf(record.owner);
    if (owner && owner->peer) {
        peer->winId();
        owner->peer->winId();
        if (QWindow* window = peer->windowHandle())
            window->setTransientParent(owner->peer->windowHandle());
    }
}

void ApplyTopLevelSize(CWindowRecord& record) {
    CHostWidget* peer = record.peer;
    if (!peer || (record.style & kStateBits))
        return;
    if (record.style & WS_THICKFRAME) {
        peer->setMinimumSize(0, 0);
        peer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Without a sizing frame the user cannot change the size; the program still can.
        peer->setFixedSize(record.rect.Width(), record.rect.Height());
    }
}

UINT SizeKindOf(const CWindowRecord& record) {
    if (record.parent != kNoWindow)
        return SIZE_RESTORED;
    if (record.style & WS_MINIMIZE)
        return SIZE_MINIMIZED;
    if (record.style & WS_MAXIMIZE)
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

void ApplyShowState(CWnd& wnd, CWindowRecord& record, int nCmdShow) {
    switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
        if ((record.style & kStateBits) != WS_MAXIMIZE || !record.peer ||
            !(record.peer->windowState() & Qt::WindowMaximized))
            Maximize(wnd, record);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        Minimize(record);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        Restore(wnd, record);
        break;
    default:
        // A plain show keeps the state; a window made with WS_MAXIMIZE shows maximised.
        if ((record.style & kStateBits) == WS_MAXIMIZE && record.peer &&
            !(record.peer->windowState() & Qt::WindowMaximized))
            Maximize(wnd, record);
        break;
    }
}

void OnTopLevelStateChanged(HWND hWnd, Qt::WindowStates states) {
    CWindowRecord* record = RecordOf(hWnd);
    if (!record || record->parent != kNoWindow)
        return;
    DWORD bits = 0;
    if (states & Qt::WindowMinimized)
        bits |= WS_MINIMIZE;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        bits |= WS_MAXIMIZE;
    // Minimised from the maximised state, the window remembers that it was maximised.
    if ((bits & WS_MINIMIZE) && (record->style & WS_MAXIMIZE))
        bits |= WS_MAXIMIZE;
    if (bits == (record->style & kStateBits))
        return; // our own change, reported back
    if (!(record->style & kStateBits))
        record->restoreRect = record->rect;
    record->style = (record->style & ~kStateBits) | bits;
    if (bits & WS_MINIMIZE)
        SendSize(hWnd, SIZE_MINIMIZED, 0, 0);
    else
        SendSize(hWnd, SizeKindOf(*record), record->rect.Width(), record->rect.Height());
}
