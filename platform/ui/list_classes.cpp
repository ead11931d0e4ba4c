/*
 * Supplies the class table entries for the list-type controls and the helpers their window
 * procedures lean on. Texts cross between windows as UTF-8 bytes whose address travels in lParam;
 * the helpers here turn them into QString or CString and back. Helpers that run other handlers, by
 * creating a window or moving the focus, look the window's record up again afterwards, since a
 * handler may have ended the window.
 */
#include "platform/ui/list_classes.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/cursor.h"
#include "platform/ui/header_ctrl.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/scroll_bar.h"

#include <algorithm>
#include <cstring>
#include <string>

void AddListControlClasses(std::deque<CWndClassInfo>& classes) {
    // One cursor handle serves all five classes. The classes with CS_HREDRAW and CS_VREDRAW are
    // repainted whole when their width or height changes.
    const HCURSOR arrow = LoadStandardCursor(IDC_ARROW);
    classes.push_back(CWndClassInfo{kListBoxClassName, CS_DBLCLKS | CS_PARENTDC, arrow, nullptr, nullptr,
                                    ListBoxWindowProc});
    classes.push_back(CWndClassInfo{kComboBoxClassName, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                                    arrow, nullptr, nullptr, ComboBoxWindowProc});
    classes.push_back(CWndClassInfo{kScrollBarClassName, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                                    arrow, nullptr, nullptr, ScrollBarWindowProc});
    classes.push_back(
        CWndClassInfo{kListViewClassName, CS_DBLCLKS, arrow, nullptr, nullptr, ListViewWindowProc});
    classes.push_back(CWndClassInfo{kHeaderClassName, CS_DBLCLKS, arrow, nullptr, nullptr, HeaderWindowProc});
}

HWND CreateControlPart(std::unique_ptr<CWnd> part, const char* lpszClassName, DWORD dwStyle,
                       const CRect& rect, HWND hParent, UINT nID) {
    CWnd* object = part.get();
    // On failure part still owns the object, so returning deletes it.
    if (!object->CreateEx(0, lpszClassName, "", dwStyle | WS_CHILD, rect.left, rect.top, rect.Width(),
                          rect.Height(), hParent, nID))
        return kNoWindow;
    // Without a record there is no owner to hand the object to, and it is deleted on return as
    // well.
    CWindowRecord* record = RecordOf(object->m_hWnd);
    if (!record)
        return kNoWindow;
    // The window keeps its part as it keeps a generic stand-in: a subclass replaces it, the
    // window's end deletes it.
    record->generic = std::move(part);
    // The move emptied part, but object still points to the same instance, now held by the record.
    return object->m_hWnd;
}

QString MessageText(LPARAM lParam) {
    return lParam ? QString::fromUtf8(reinterpret_cast<const char*>(lParam)) : QString();
}

LRESULT CopyTextToBuffer(const QString& text, LPARAM buffer) {
    if (!buffer)
        return 0;
    // The size counts UTF-8 bytes, not characters: "é" copies 2 bytes, puts the terminator at
    // offset 2 and returns 2, so the buffer needs 3.
    const QByteArray bytes = text.toUtf8();
    std::memcpy(reinterpret_cast<char*>(buffer), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    reinterpret_cast<char*>(buffer)[bytes.size()] = '\0';
    return static_cast<LRESULT>(bytes.size());
}

LRESULT SendText(HWND hWnd, UINT message, WPARAM wParam, const char* text) {
    return SendToWindow(hWnd, message, wParam, reinterpret_cast<LPARAM>(text ? text : ""));
}

int ReadItemText(HWND hWnd, UINT lengthMessage, UINT textMessage, int index, CString& text) {
    // Emptied before the first message, so that both failure returns leave no old text behind.
    text = CString();
    const auto length = static_cast<int>(SendToWindow(hWnd, lengthMessage, IndexParam(index), 0));
    if (length < 0)
        return -1;
    // One byte more than the reported length, for the terminator: a length of 5 gives a buffer of
    // 6.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = static_cast<int>(
        SendToWindow(hWnd, textMessage, IndexParam(index), reinterpret_cast<LPARAM>(buffer.data())));
    if (copied < 0)
        return -1;
    // The second answer is capped by the first, so a larger count never reads past the buffer.
    text = CString(buffer.data(), std::min(copied, length));
    return static_cast<int>(text.GetLength());
}

bool TakeFocusAndCapture(CWnd& wnd) {
    // The handle is copied first because a focus handler may destroy the window and its object;
    // wnd is touched again only after the record is found.
    const HWND self = wnd.m_hWnd;
    wnd.SetFocus();
    if (!RecordOf(self))
        return false;
    wnd.SetCapture();
    return RecordOf(self) != nullptr;
}

void ReleaseCaptureOf(HWND hWnd) {
    // A capture that another window has taken meanwhile is left alone.
    if (RecordOf(hWnd) && GetCaptureWindow() == hWnd)
        ReleaseCapture();
}
