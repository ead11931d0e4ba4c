#pragma once
// CVirtualStrip: a value shown as one frame of a strip and nothing else (the pitch and modulation
// wheels). Every press drags, the whole range over the strip's height; with spring back it glides home
// to zero when released and ignores the wheel and the keys.

#include "framework/controls/virtual_value.h"

class CVirtualStrip : public CVirtualValue {
public:
    // nStripId -1 takes g_nDefStripBitmap and g_nDefStripFrames; otherwise nFrames must be positive.
    bool Create(CVirtualContainer* pContainer, int nId, int x, int y, int nStripId, int nFrames,
                bool bSpringBack);
    static void SetDefaults(int nStripId, int nFrames);

    bool Destroy() override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(unsigned nFlags, int x, int y) override;
    void OnLButtonUp(unsigned nFlags, int x, int y) override;
    void OnMouseWheel(unsigned nFlags, int nDelta, int x, int y) override;
    void OnKeyDown(unsigned nKey, unsigned nRepeat, unsigned nFlags) override;
    void OnChar(unsigned nChar, unsigned nRepeat, unsigned nFlags) override;
    // A spring-back strip that loses the focus while gliding home arrives there at once.
    void OnKillFocus() override;

    int GetFrameCount() const { return m_nFrames; }

private:
    CSharedBitmap m_strip;
    int m_nFrames = 0;
};
