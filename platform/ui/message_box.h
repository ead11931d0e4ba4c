#pragma once
// Message boxes: a text with buttons (OK, OK/Cancel, Yes/No, ...) and an icon (information,
// question, warning, stop), titled with the application's name unless a caption is given, modal to
// its owner. Before one opens, the handler set with SetBeforeMessageBoxHandler runs (the framework
// closes its splash window there). A test installs an answerer, which is asked instead of showing
// anything, so no test ever blocks.

#include "platform/base/cstring.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/wnd.h"

#include <functional>

// Buttons.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
// Icons.
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
// Which button is the default (Enter).
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
// Modality (every box is modal to its owner).
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// What a message box shows, as an answerer sees it.
struct tagMessageBoxRequest {
    CString strText;
    CString strCaption;
    UINT nType = MB_OK;
    HWND hOwner = kNoWindow;
};
// Answers a message box with the id of a button (IDOK, IDYES, ...).
using MessageBoxAnswerer = std::function<int(const tagMessageBoxRequest&)>;
// Replaces the real message boxes (an empty answerer restores them).
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
void SetBeforeMessageBoxHandler(std::function<void()> handler);

// pOwner null: the window holding the focus, else the main window. lpszCaption null: the application's
// name. Returns the id of the button chosen; Esc and the close button count as Cancel (or No, or OK
// where that is the only way out).
int MessageBox(CWnd* pOwner, const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of a string resource of the current deliverable.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
// The application's name (message box captions), else the program file's name.
CString GetApplicationTitle();
