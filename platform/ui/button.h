#pragma once
// CButton: the button family, window class "Button", drawn by its class procedure in the classic
// look. The type is the low four bits of the style:
// - push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON: the dialog's default, with a black frame); a dialog
//   moves the default look to the push button that has the focus (dialog.h);
// - check boxes (BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE) and radio buttons
//   (BS_RADIOBUTTON, BS_AUTORADIOBUTTON: a click checks it and unchecks the other automatic radio
//   buttons of its group, which runs from a WS_GROUP control to the next one); BS_PUSHLIKE draws them
//   as push buttons; BS_LEFTTEXT puts the box right of the text;
// - group boxes (BS_GROUPBOX): an etched frame with a caption; the inside stays transparent and the
//   mouse goes through to what lies beneath;
// - owner-drawn buttons (BS_OWNERDRAW): the parent draws them on WM_DRAWITEM (ODT_BUTTON); when the
//   parent does not, the control's own object gets the request reflected (CButton::DrawItem).
// A press with the left button (or Space while focused) pushes the button; the release over it clicks
// it: the automatic kinds change their check, then the parent gets BN_CLICKED. The button takes the
// focus when pressed. Before painting it asks its parent for colours: WM_CTLCOLORBTN for push and
// owner-drawn buttons, WM_CTLCOLORSTATIC for the others, whose background is the returned brush
// (a null brush shows the parent's picture; the family shows its parent, backdrop.h). Check box,
// radio and group-box texts use the text colour the parent sets; push buttons the button text colour.
// Captions mark a mnemonic with '&'. BS_NOTIFY adds BN_SETFOCUS, BN_KILLFOCUS and BN_DOUBLECLICKED.

#include "platform/ui/cursor.h"
#include "platform/ui/owner_draw.h"
#include "platform/ui/wnd.h"

class CBitmap;

// Button types and styles.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_USERBUTTON = 0x0008;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_PUSHBOX = 0x000A;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;
constexpr DWORD BS_RIGHTBUTTON = BS_LEFTTEXT;
constexpr DWORD BS_TEXT = 0x0000;
constexpr DWORD BS_ICON = 0x0040;
constexpr DWORD BS_BITMAP = 0x0080;
constexpr DWORD BS_LEFT = 0x0100;
constexpr DWORD BS_RIGHT = 0x0200;
constexpr DWORD BS_CENTER = 0x0300;
constexpr DWORD BS_TOP = 0x0400;
constexpr DWORD BS_BOTTOM = 0x0800;
constexpr DWORD BS_VCENTER = 0x0C00;
constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr DWORD BS_FLAT = 0x8000;

// Button messages.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1; // wParam = BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
constexpr UINT BM_GETSTATE = 0x00F2; // the check, | BST_PUSHED while pushed, | BST_FOCUS with the focus
constexpr UINT BM_SETSTATE = 0x00F3; // wParam: pushed or not
constexpr UINT BM_SETSTYLE = 0x00F4; // wParam = the new type and styles, lParam = redraw
constexpr UINT BM_CLICK = 0x00F5;    // clicks it as the mouse does (when enabled)
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7; // BS_BITMAP / BS_ICON: wParam IMAGE_BITMAP (CBitmap*) or IMAGE_ICON

constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_CHECKED = 0x0001;
constexpr UINT BST_INDETERMINATE = 0x0002;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;

// Notifications (WM_COMMAND to the parent).
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    ~CButton() override;

    BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    CBitmap* SetBitmap(CBitmap* pBitmap);
    HICON SetIcon(HICON hIcon);

    // An owner-drawn button draws itself here when its parent leaves WM_DRAWITEM to it.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// The class name of button windows.
constexpr const char* kButtonClassName = "Button";

// The button's type: BS_PUSHBUTTON ... BS_OWNERDRAW, kNotAButton for a window that is not a button.
constexpr DWORD kNotAButton = 0xFFFFFFFF;
DWORD ButtonTypeOf(const CWnd* pWnd);
bool IsPushButtonType(DWORD type);
bool IsRadioButtonType(DWORD type);
bool IsCheckBoxType(DWORD type);
