#pragma once
// CVirtualValue: what knobs, strips and sliders share: an integer value in a range, a default, a page
// step, the value text, mouse, wheel and key handling, auto-repeat, typed numbers and glides, and when
// the container is told that the value changed, that a change began or ended, and that it is final.

#include "framework/base/value_range.h"
#include "framework/controls/virtual_ctrl.h"
#include "framework/graphics/shared_bitmap.h"
#include "platform/base/cstring.h"

#include <cstdint>

// Blank-zero bit of the flag word: the value 0 shows as an empty text.
constexpr std::uint32_t kValueBlankZero = kCtrlClassBit1;

// Local timers of the value controls.
constexpr unsigned kTimerRepeatUp = 1;
constexpr unsigned kTimerRepeatDown = 2;
constexpr unsigned kTimerTypedNumber = 3;
constexpr unsigned kTimerSilentGlide = 4;
constexpr unsigned kTimerNotifyingGlide = 5;
constexpr unsigned kTypedNumberTimeout = 500; // ms after the last typed key

class CVirtualValue : public CVirtualCtrl {
public:
    CVirtualValue() = default;

    // nBackId -1 takes g_nDefValueBack; a nonzero id is shared, and with bSizeFromBitmap gives the
    // control its size (a missing bitmap then refuses the control).
    bool Create(CVirtualContainer* pContainer, int nId, const CRect& rect, int nBackId, bool bSizeFromBitmap);

    bool Destroy() override;
    bool OnSize(const CRect& rect) override;
    void OnDraw(CDC* pDC) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnLButtonDown(unsigned nFlags, int x, int y) override;
    void OnLButtonUp(unsigned nFlags, int x, int y) override;
    void OnRButtonDown(unsigned nFlags, int x, int y) override;
    void OnRButtonUp(unsigned nFlags, int x, int y) override;
    void OnMouseMove(unsigned nFlags, int x, int y) override;
    void OnMouseWheel(unsigned nFlags, int nDelta, int x, int y) override;
    void OnKeyDown(unsigned nKey, unsigned nRepeat, unsigned nFlags) override;
    void OnKeyUp(unsigned nKey, unsigned nRepeat, unsigned nFlags) override;
    void OnChar(unsigned nChar, unsigned nRepeat, unsigned nFlags) override;
    void OnTimer(unsigned nLocalTimer) override;
    // Makes the value text from the value and the display mode; repaints when asked.
    virtual void UpdateText(bool bRepaint);

    int GetValue() const { return m_range.GetValue(); }
    int GetMin() const { return m_range.GetMin(); }
    int GetMax() const { return m_range.GetMax(); }
    // Stops running repeats, typing and glides when v differs, clamps it into the range and repaints;
    // true when the value changed. Sends nothing: notifications belong to the interaction handlers.
    bool SetValue(int v);
    // True (and the text redrawn) only when the value had to move into the new bounds.
    bool SetRange(int a, int b);
    bool SetDefault(int v);
    int GetDefault() const { return m_nDefault; }
    // Clamped to 1..(maximum - minimum), at least 1.
    bool SetStep(int v);
    int GetStep() const { return m_nStep; }
    // -1 gives 200; 0 or less is refused.
    bool SetDragLength(int nPixels);
    int GetDragLength() const { return m_nDragLength; }
    bool SetBlankZero(bool bBlankZero);
    void SetDisplayMode(int nMode) { m_nDisplayMode = nMode; }
    int GetDisplayMode() const { return m_nDisplayMode; }
    const CString& GetText() const { return m_strText; }
    void SetText(const CString& text) { m_strText = text; }
    const CString& GetTypedText() const { return m_strTyped; }
    const CRect& GetTextRect() const { return m_rcText; }
    void SetTextRect(const CRect& rect) { m_rcText = rect; }
    void SetGlideInterval(int nMilliseconds) { m_nGlideInterval = nMilliseconds > 0 ? nMilliseconds : 1; }

    // Moves the value toward the target in shrinking steps (a quarter first, then thirds) every glide
    // interval; with bNotify it reports Begin, every Changed, and End and Committed on arrival. False
    // when the value is already there.
    bool GlideTo(int nTarget, bool bNotify);
    bool PageUp();
    bool PageDown();

    // Auto-repeat timing from the user's keyboard settings: the first delay and the repeat period.
    static unsigned RepeatDelay();
    static unsigned RepeatPeriod();

protected:
    // The common tail of every value control's creation: joins the container, sets the text
    // rectangle and runs OnSize; false (detached again) on failure.
    bool CreateValue(CVirtualContainer* pContainer, int nId, const CRect& rect, const CRect& textRect);
    // The frame of a strip of nFrames that shows the value, rounding to nearest; 0 for a single-value
    // range.
    int FrameIndex(int nFrames) const;
    // A press that starts a drag from the press point: the base press with Ctrl at the text
    // rectangle's corner.
    void PressToDrag(unsigned nFlags, int y);

    void NotifyChanged();
    void NotifyCommitted();
    void NotifyBegin(int nValue);
    void NotifyEnd();
    void SetTimer(unsigned nLocal, unsigned nElapse);
    void KillTimer(unsigned nLocal);
    bool IsTimerRunning(unsigned nLocal) const;
    void StopAllTimers();

    CValueRange m_range{0, 100, 0};
    CRect m_rcText;
    CSharedBitmap m_background;
    int m_nDragOffset = 0;
    int m_nDragLength = 200;
    int m_nGlideInterval = 20;
    int m_nDefault = 0;
    int m_nStep = 10;
    int m_nDisplayMode = 0;
    CString m_strText;
    CString m_strTyped;
    int m_nGlideTarget = 0;
    int m_nDragStartValue = 0;
    int m_nDragStartY = 0;
    bool m_bKeyStep = false;

private:
    bool SetSaturated(std::int64_t v);
    void GlideStep(int nDivisor);
    void TypeDigit(char chDigit);
    void TypeSign(bool bNegative);
    void ApplyTypedText();
    // Ends what a focus loss cuts short: a pending typed number and a notifying glide commit.
    void CommitInterrupted();

    bool m_bSkipSignChar = false; // the keypad sign key was handled; its character must not be
};
