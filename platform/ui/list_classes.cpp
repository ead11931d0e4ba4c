#include "platform/ui/list_classes.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/cursor.h"
#include "platform/ui/header_ctrl.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/scroll_bar.h"

#include <cstring>

void AddListControlClasses(std::deque<CWndClassInfo>& classes) {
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
    if (!object->CreateEx(0, lpszClassName, "", dwStyle | WS_CHILD, rect.left, rect.top, rect.Width(),
                          rect.Height(), hParent, nID))
        return kNoWindow;
    CWindowRecord* record = RecordOf(object->m_hWnd);
    if (!record)
        return kNoWindow;
    // The window keeps its part as it keeps a generic stand-in: a subclass replaces it, the
    // window's end deletes it.
    record->generic = std::move(part);
    return object->m_hWnd;
}

QString MessageText(LPARAM lParam) {
    return lParam ? QString::fromUtf8(reinterpret_cast<const char*>(lParam)) : QString();
}

LRESULT CopyTextToBuffer(const QString& text, LPARAM buffer) {
    if (!buffer)
        return 0;
    const QByteArray bytes = text.toUtf8();
    std::memcpy(reinterpret_cast<char*>(buffer), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    reinterpret_cast<char*>(buffer)[bytes.size()] = '\0';
    return static_cast<LRESULT>(bytes.size());
}
