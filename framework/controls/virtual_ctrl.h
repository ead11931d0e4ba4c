#pragma once
// CVirtualCtrl: the base of every window-less control. A control is a rectangle inside a
// CVirtualContainer with a flag word, an id, a font and two colours. It receives mouse, keyboard, wheel
// and timer events from its container, paints itself double-buffered, and keeps a client context of
// the container window for immediate repaints until the next idle time.

#include "framework/app/idle_client.h"
#include "framework/graphics/shared_font.h"
#include "platform/base/geometry.h"

#include <cstdint>
#include <memory>

class CDC;
class CClientDC;
class CVirtualContainer;

// Flag word bits of the controls. The word starts in the framework's flag-word form, 0x130.
constexpr std::uint32_t kCtrlFlagWord = 0x130;
constexpr std::uint32_t kCtrlFocus = 0x1;
constexpr std::uint32_t kCtrlHidden = 0x2;
constexpr std::uint32_t kCtrlDisabled = 0x4; // drawing and input do not consult it
constexpr std::uint32_t kCtrlFocusFrame = 0x40000;
constexpr std::uint32_t kCtrlClassBit1 = 0x100000; // meaning given by each class
constexpr std::uint32_t kCtrlClassBit2 = 0x200000;
constexpr std::uint32_t kCtrlSpringBack = 0x1000000;
constexpr std::uint32_t kCtrlDragging = 0x80000000;

class CVirtualCtrl : public CIdleClient {
public:
    CVirtualCtrl();
    // Detaches the control from its container.
    ~CVirtualCtrl() override;

    // Drops the cached drawing context.
    void OnIdle() override;
    // Leaves the container (which stops the control's timers), empties id and rectangle, releases the
    // font; returns that release's result.
    virtual bool Destroy();
    virtual void Enable(bool bEnable);
    void Disable() { Enable(false); }
    virtual void Show(bool bShow);
    void Hide() { Show(false); }
    // The client rectangle becomes {0, 0, width, height} of the argument; false refuses the size.
    virtual bool OnSize(const CRect& rect);
    // Draws in control coordinates over the whole client rectangle.
    virtual void OnDraw(CDC* pDC);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // Mouse coordinates are relative to the control's rectangle; flags are MK_* key flags.
    virtual void OnLButtonDown(unsigned nFlags, int x, int y);
    virtual void OnLButtonUp(unsigned nFlags, int x, int y);
    // A press, then a release without MK_LBUTTON.
    virtual void OnLButtonDblClk(unsigned nFlags, int x, int y);
    virtual void OnRButtonDown(unsigned nFlags, int x, int y);
    virtual void OnRButtonUp(unsigned nFlags, int x, int y);
    virtual void OnRButtonDblClk(unsigned nFlags, int x, int y);
    virtual void OnMButtonDown(unsigned nFlags, int x, int y);
    virtual void OnMButtonUp(unsigned nFlags, int x, int y);
    virtual void OnMouseMove(unsigned nFlags, int x, int y);
    virtual void OnMouseWheel(unsigned nFlags, int nDelta, int x, int y);
    virtual void OnKeyDown(unsigned nKey, unsigned nRepeat, unsigned nFlags);
    virtual void OnKeyUp(unsigned nKey, unsigned nRepeat, unsigned nFlags);
    // A typed character (WM_CHAR) while the control has the focus.
    virtual void OnChar(unsigned nChar, unsigned nRepeat, unsigned nFlags);
    virtual void OnTimer(unsigned nLocalTimer);
    // Paints the control double-buffered at its place; false for a hidden control, a null context or
    // a failed buffer, so the container paints its background there instead.
    virtual bool Paint(CDC* pDC);

    // Stores rectangle, container and id, joins the container and takes the default font; false (and
    // detached again) when the container refuses or the font cannot be made.
    bool Create(CVirtualContainer* pContainer, int nId, const CRect& rect);

    const CRect& GetRect() const { return m_rect; }
    const CRect& GetClientRect() const { return m_rcClient; }
    CVirtualContainer* GetContainer() const { return m_pContainer; }
    int GetId() const { return m_nId; }
    std::uint32_t GetFlags() const { return m_dwFlags; }
    bool HasFlag(std::uint32_t dwBits) const { return (m_dwFlags & dwBits) != 0; }
    void SetFlag(std::uint32_t dwBits, bool bSet);
    bool IsHidden() const { return HasFlag(kCtrlHidden); }
    bool IsDisabled() const { return HasFlag(kCtrlDisabled); }
    bool HasFocus() const { return HasFlag(kCtrlFocus); }

    // The cached client context of the container window, made when there is none; null without a
    // container window.
    CDC* GetClientDC();
    // Paints at once through the cached context.
    void Redraw();

    // False for a null or empty face, a size <= 0 or a font that cannot be made.
    bool SetFont(const char* pszFace, int nSize, bool bBold, bool bItalic, bool bUnderline, bool bRedraw);
    CFont* GetFont() const { return m_font.GetFont(); }
    // False when both colours are the current ones.
    bool SetColors(COLORREF crBack, COLORREF crText, bool bRedraw);
    COLORREF GetBackColor() const { return m_crBack; }
    COLORREF GetTextColor() const { return m_crText; }

    // Set by the container while it holds this control in its list.
    void AttachContainer(CVirtualContainer* pContainer) { m_pContainer = pContainer; }

protected:
    // Invalidates the control's rectangle in its container, when it has one.
    void InvalidateSelf();

private:
    std::uint32_t m_dwFlags = kCtrlFlagWord | kCtrlFocusFrame;
    CVirtualContainer* m_pContainer = nullptr;
    int m_nId = 0;
    CRect m_rcClient;
    CSharedFont m_font;
    COLORREF m_crBack = 0xFFFFFF;
    COLORREF m_crText = 0;
    std::unique_ptr<CClientDC> m_pClientDC;
    CRect m_rect;
};
