/*
 * Shows an integer by formatting it to one character per place and drawing a glyph for each.
 * Create fixes the number of places and loads the glyph strip before it joins the container.
 * SetValue clamps, stores and repaints, and OnDraw formats the stored value afresh each time.
 */
#include "framework/controls/virtual_digits.h"

#include "framework/controls/control_defaults.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::int64_t PowerOfTen(int n) {
    // 64 bits are needed because ten places give 10^10, which is beyond a 32-bit int.
    std::int64_t value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

} // namespace

bool CVirtualDigits::Create(CVirtualContainer* pContainer, int nId, int x, int y, int nDigits, int nBitmapId,
                            bool bLeadingZeros) {
    m_nDigits = std::clamp(nDigits, 1, 10);
    if (!m_bitmap.Load(DefaultIfMinusOne(nBitmapId, g_nDefDigitsBitmap))) {
        return false;
    }
    if (m_bitmap.GetWidth() < kDigitGlyphs || m_bitmap.GetHeight() <= 0) {
        m_bitmap.Release();
        return false;
    }
    // Adding half the divisor rounds to the nearest pixel: a strip 130 wide with one place gives
    // 136 / 12 = 11.
    const int nWidth = (m_bitmap.GetWidth() * m_nDigits + kDigitGlyphs / 2) / kDigitGlyphs;
    const CRect rect(x, y, x + nWidth, y + m_bitmap.GetHeight());
    if (!CVirtualCtrl::Create(pContainer, nId, rect)) {
        Destroy();
        return false;
    }
    SetFlag(kDigitsLeadingZeros, bLeadingZeros);
    if (!OnSize(rect)) {
        Destroy();
        return false;
    }
    return true;
}

bool CVirtualDigits::SetValue(int v) {
    const std::int64_t nMax =
        std::min<std::int64_t>(PowerOfTen(m_nDigits) - 1, std::numeric_limits<int>::max());
    // The minus sign takes up one place, so three places hold -99 to 999 and a single place holds
    // 0 to 9.
    const std::int64_t nMin = -(PowerOfTen(m_nDigits - 1) - 1);
    const int nClamped = static_cast<int>(std::clamp<std::int64_t>(v, nMin, nMax));
    if (nClamped == m_nValue) {
        return false;
    }
    m_nValue = nClamped;
    Redraw();
    return true;
}

CString CVirtualDigits::FormatValue() const {
    CString text;
    if (HasFlag(kDigitsLeadingZeros)) {
        // The width includes the sign: -5 in three places becomes "-05" here and " -5" in the
        // other branch.
        text.Format("%0*d", m_nDigits, m_nValue);
    } else {
        text.Format("%*d", m_nDigits, m_nValue);
    }
    return text;
}

bool CVirtualDigits::Destroy() {
    m_bitmap.Release();
    return CVirtualCtrl::Destroy();
}

void CVirtualDigits::OnDraw(CDC* pDC) {
    const CString text = FormatValue();
    const int nGlyphWidth = m_bitmap.GetWidth() / kDigitGlyphs;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        const int nGlyph = (ch >= '0' && ch <= '9') ? ch - '0' : (ch == '-' ? kDigitMinus : kDigitBlank);
        m_bitmap.DrawFrame(pDC, i * nGlyphWidth, 0, nGlyphWidth, nGlyph);
    }
}
