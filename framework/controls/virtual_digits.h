#pragma once
// CVirtualDigits: a number shown with a strip of 12 digit glyphs (0 to 9, blank, minus), right-aligned
// in 1 to 10 places, with or without leading zeros.

#include "framework/controls/virtual_ctrl.h"
#include "framework/graphics/shared_bitmap.h"

constexpr std::uint32_t kDigitsLeadingZeros = kCtrlClassBit1;
constexpr int kDigitGlyphs = 12;
constexpr int kDigitBlank = 10;
constexpr int kDigitMinus = 11;

class CVirtualDigits : public CVirtualCtrl {
public:
    // nDigits is clamped to 1..10; nBitmapId -1 takes g_nDefDigitsBitmap. False when the bitmap cannot
    // be shared or is narrower than its 12 glyphs.
    bool Create(CVirtualContainer* pContainer, int nId, int x, int y, int nDigits, int nBitmapId,
                bool bLeadingZeros);
    // Clamped to what the places can show: -(10^(digits-1) - 1) .. 10^digits - 1, within the range of
    // int; false when unchanged.
    bool SetValue(int v);
    int GetValue() const { return m_nValue; }
    int GetDigits() const { return m_nDigits; }
    // The text the places show, one character per place ("  7", "007", " -5").
    CString FormatValue() const;

    bool Destroy() override;
    void OnDraw(CDC* pDC) override;

private:
    CSharedBitmap m_bitmap;
    int m_nDigits = 1;
    int m_nValue = 0;
};
