#pragma once
// Test input and output for windows: mouse, wheel and key input made as Qt events and sent to the
// window's peer (so it takes the same road as real input), and copies of a window's backing image.
// Over a Qt-backed control (an edit) the events go through Qt to the control's widget and so through
// its bridge. Button and key state is remembered between calls, so a press followed by a move carries
// MK_LBUTTON; the modifiers held are also what GetAsyncKeyState reads.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CBitmap;
class CWnd;

// message: WM_LBUTTONDOWN/UP/DBLCLK, WM_RBUTTON..., WM_MBUTTON... or WM_MOUSEMOVE; point in the
// window's client coordinates; nKeys may add MK_SHIFT and MK_CONTROL. The event is sent to the peer
// of pWnd, and then routed as real input is (capture, window under the point). From then on
// GetCursorPos answers where the simulated mouse is.
void SimulateMouse(CWnd* pWnd, UINT message, CPoint point, UINT nKeys = 0);
// Wheel angle in units (120 = one notch) at a client point of pWnd.
void SimulateWheel(CWnd* pWnd, CPoint point, int nDelta, UINT nKeys = 0);
// A key press or release of a virtual key, sent to the peer of the focus window (or of pWnd when no
// window has the focus). Presses of VK_SHIFT, VK_CONTROL and VK_MENU hold that modifier until released.
// text is what the key types (UTF-8), e.g. "7"; null: the key's usual character, if any.
void SimulateKey(CWnd* pWnd, UINT nVirtKey, bool bDown, const char* text = nullptr, bool bAutoRepeat = false);
// Press and release.
void SimulateKeyStroke(CWnd* pWnd, UINT nVirtKey, const char* text = nullptr);
// A key press or release that Qt delivers to pWnd's peer whichever window has the focus (as when Qt's
// keyboard focus is in another top-level window than ours).
void SimulateKeyArrivingAt(CWnd* pWnd, UINT nVirtKey, bool bDown, const char* text = nullptr);
// Releases every simulated button and modifier (between tests).
void ResetSimulatedInput();
// Tells the window's top-level window that the application lost (false) or got (true) activation.
void SimulateActivation(CWnd* pWnd, bool bActive);

// A copy of what the window shows (after painting what is pending): its backing image with its visible
// children and the Qt widgets of Qt-backed controls on top; false for no window.
bool CopyWindowSurface(CWnd* pWnd, CBitmap& rBitmap);
