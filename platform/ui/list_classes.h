#pragma once
// The window classes of the list-type controls (list box, combo box, scroll bar, list view and its
// header) and what they share. Only platform/ui sources include this header.

#include "platform/ui/window_record.h"

#include <QString>

#include <deque>
#include <memory>

LRESULT ListBoxWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HeaderWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the classes above among the built-in ones.
void AddListControlClasses(std::deque<CWndClassInfo>& classes);

// A child window that a control makes as a part of itself (a combo box's edit, a list view's header):
// part is the object that handles its messages until the program subclasses the window, and the
// window owns it (as it owns a generic stand-in). Returns the window, kNoWindow on failure.
HWND CreateControlPart(std::unique_ptr<CWnd> part, const char* lpszClassName, DWORD dwStyle,
                       const CRect& rect, HWND hParent, UINT nID);

// The text of a message's lParam (UTF-8, null for none).
QString MessageText(LPARAM lParam);
// Copies text into a caller's buffer of the classic get-text messages (no size given: as long as the
// text's length query said, plus the terminator); returns the bytes copied.
LRESULT CopyTextToBuffer(const QString& text, LPARAM buffer);
