#pragma once
// The bridge between a window and the Qt widget that does the work of a Qt-backed control (the edit,
// and the combo box, list boxes and list view that build on it): "messages first, Qt by default".
// Only platform/ui sources include this header.
//
// Input. An event filter on the Qt widget (and on the widgets that take its mouse input, such as a
// scroll area's viewport) eats every key, mouse, wheel and input-method event and delivers it as the
// classic messages, on the normal road: pre-translation (dialog manager, accelerators, frame keys),
// then the window procedure, where a subclass sees WM_KEYDOWN, WM_CHAR and the mouse messages first and
// may eat them. The class procedure's default handling hands the message back to Qt as an event made
// from the message (ForwardKey, ForwardCharacter, ForwardMouse, ForwardWheel), so a message that the
// program sends itself (a replayed press, a forwarded Delete key) works like a real one.
// Focus. SetFocus gives the Qt focus to the widget (the peer's focus proxy); a focus change Qt makes
// on its own (giving the focus back on activation) is taken over as SetFocus, but those of pop-up menus.
// Looks. The widget draws with the pixel-sized font of the window's CFont (the stock GUI font until one
// is set) and, before each paint, with the colours the parent answers to WM_CTLCOLORxxx, in every
// colour group, so a disabled owner (a modal dialog's) never greys it.
// Notifications go to the parent as WM_COMMAND (NotifyParent), which reflects them to the control first.
// Lifetime. The bridge is a Qt child of the peer and dies with it; the peer is busy while the bridge
// delivers, so a window destroyed by its own handlers keeps its widgets until the delivery returns.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class CFont;
class CHostWidget;
class QEvent;
class QPainter;

class CQtBridge : public QObject {
public:
    // Puts widget into hWnd's peer and makes it the peer's focus proxy.
    CQtBridge(CHostWidget& host, HWND hWnd, QWidget* widget);
    ~CQtBridge() override;
    CQtBridge(const CQtBridge&) = delete;
    CQtBridge& operator=(const CQtBridge&) = delete;

    // The bridge of a live window, null for windows that are not Qt-backed.
    static CQtBridge* Of(HWND hWnd);

    HWND Window() const { return m_hWnd; }
    QWidget* Widget() const { return m_widget; }
    // A widget inside the control that takes its mouse input (a scroll area's viewport).
    void AddMouseWidget(QWidget* widget);
    // The widget's place in the window's client area (the rest is the window's own: frame, arrows).
    void SetWidgetRect(const CRect& rect);
    CRect GetWidgetRect() const;

    // --- The default handling of input messages: an event made from the message, to the widget ---
    // WM_KEYDOWN, WM_KEYUP: the key without text (characters come with WM_CHAR); Backspace deletes
    // with its WM_CHAR, so its key-down does nothing here.
    void ForwardKey(UINT message, WPARAM wParam, LPARAM lParam);
    // A typed character (WM_CHAR): printable ones are inserted, Backspace deletes, others do nothing.
    void ForwardCharacter(UINT nChar);
    // Client mouse messages; bWithButtons false sends a move without the buttons held (a move that
    // must not drag a selection).
    void ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam, bool bWithButtons = true);
    void ForwardWheel(WPARAM wParam, LPARAM lParam);

    // --- Looks ---
    // The font of the window (null: the stock GUI font), at its pixel size.
    void ApplyFont(CFont* pFont);
    void SetCaretHidden(bool hidden);
    // Asks the parent for the colours (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC for a read-only or
    // disabled control) and gives them to the widget; returns the background colour.
    COLORREF RefreshColors();
    COLORREF GetBackground() const { return m_background; }
    // Draws the widget at its place into a picture of the window (test pictures).
    void Render(QPainter& painter, QPoint windowOrigin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // CTLCOLOR_EDIT or CTLCOLOR_STATIC, by the control's state.
    virtual UINT ColorKind() const;

    QPointer<CHostWidget> m_host;
    HWND m_hWnd = kNoWindow;
    QPointer<QWidget> m_widget;

private:
    bool IsOurs() const;
    bool FilterInputMethod(QObject* watched, QEvent* event);
    QWidget* MouseReceiverAt(QPoint client) const;
    void Send(QObject* receiver, QEvent& event);

    std::vector<QPointer<QWidget>> m_mouseWidgets;
    COLORREF m_background = 0xFFFFFF;
};

// Keys, mouse, wheel, input method, context menus and drops: what a control's widget gets only
// through its bridge.
bool IsQtInputEvent(QEvent::Type type);

// True while a bridge hands an event to a Qt widget: peers let such events pass untouched (an event
// the widget ignores travels up to them).
bool IsForwardingToQt();

// The Qt font of a CFont (null: the stock GUI font), for Qt widgets that draw text of ours.
const QFont& QtFontOf(CFont* pFont);

// Called with every event a bridge hands to a Qt widget (tests watch what reaches the widget).
using BridgeForwardObserver = void (*)(HWND hWnd, const QEvent& event);
void SetBridgeForwardObserver(BridgeForwardObserver observer);
