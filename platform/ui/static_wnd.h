#pragma once
// CStatic: the static control, window class "Static". Its class procedure draws, by its type style:
// - text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_LEFTNOWORDWRAP, SS_SIMPLE; SS_CENTERIMAGE: one line centred
//   vertically; '&' marks a mnemonic unless SS_NOPREFIX; SS_ENDELLIPSIS shortens a long line);
// - a bitmap (SS_BITMAP) or an icon (SS_ICON), set with STM_SETIMAGE / STM_SETICON or named by the
//   window text as a resource id ("4500" or "#4500") when the static is made; the static takes the
//   picture's size unless SS_CENTERIMAGE (centred) or SS_REALSIZECONTROL (stretched to the static);
// - rectangles and frames (SS_BLACKRECT ... SS_WHITEFRAME) in the window-frame, shadow and window
//   colours, and etched lines and frames (SS_ETCHEDHORZ, SS_ETCHEDVERT, SS_ETCHEDFRAME);
// - SS_SUNKEN adds a one-pixel sunken border.
// Before drawing text or a picture it asks its parent for colours with WM_CTLCOLORSTATIC and fills
// its background with the brush it gets; with the null brush and a transparent background mode the
// text stands on the parent's picture (statics show their parent, backdrop.h). Without SS_NOTIFY a
// static lets the mouse through to the window beneath it; with it, a press notifies STN_CLICKED and
// a double click STN_DBLCLK. WM_GETDLGCODE answers DLGC_STATIC.

#include "platform/ui/cursor.h"
#include "platform/ui/wnd.h"

class CBitmap;

// Static types and styles beyond those of window_styles.h.
constexpr DWORD SS_GRAYRECT = 0x0005;
constexpr DWORD SS_WHITERECT = 0x0006;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_WHITEFRAME = 0x0009;
constexpr DWORD SS_SIMPLE = 0x000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_ETCHEDHORZ = 0x0010;
constexpr DWORD SS_ETCHEDVERT = 0x0011;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_REALSIZECONTROL = 0x0040;
constexpr DWORD SS_ENDELLIPSIS = 0x4000;

// Static messages: the picture (wParam IMAGE_BITMAP with a CBitmap*, IMAGE_ICON with an HICON, as
// lParam; the previous one is returned). The caller keeps what it sets; a picture the static loaded
// for its text belongs to the static.
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;

// Notifications (SS_NOTIFY).
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    ~CStatic() override;

    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

    CBitmap* SetBitmap(CBitmap* pBitmap);
    CBitmap* GetBitmap() const;
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
};

// The class name of static windows.
constexpr const char* kStaticClassName = "Static";
