#pragma once
// CIndicator: the strip of 32 LEDs that shows which synthesizer voices sound, 16 to a row: bit i of the
// mask lights LED i of the upper row, bit i + 16 LED i of the lower row. Drawn from one bitmap of an off
// and an on LED side by side.

#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/static_wnd.h"

#include <cstdint>

constexpr int kIndicatorColumns = 16;

class CIndicator : public CStatic {
    DECLARE_DYNAMIC(CIndicator)
public:
    CIndicator();
    ~CIndicator() override;

    // A visible child window without an id at (x, y), 16 LEDs wide and 2 high.
    bool Create(CWnd* pParent, int x, int y);
    // False when the mask is the one shown; otherwise stores it and repaints at once.
    bool SetState(std::uint32_t dwMask);
    std::uint32_t GetState() const { return m_dwState; }

protected:
    // The LEDs are the whole picture; nothing else paints.
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;

private:
    void DrawLeds(CDC* pDC) const;

    CSharedBitmap m_led;
    std::uint32_t m_dwState = 0;
};
