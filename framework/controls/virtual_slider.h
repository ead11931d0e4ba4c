#pragma once
// CVirtualSlider: a value control with a thumb that moves along a track over a background;
// CVirtualVSlider is the vertical one the pages use (maximum at the top).

#include "framework/controls/virtual_value.h"

class CVirtualSlider : public CVirtualValue {
public:
    // pTrack (null: g_rcDefSliderTrack) is where the thumb moves; pTextRect (null: g_rcDefSliderText)
    // where the value text goes. Bitmap ids -1 take the defaults. False when a bitmap cannot be shared
    // or has no pixels, or the track is no taller than the thumb (the thumb could not move).
    bool Create(CVirtualContainer* pContainer, int nId, int x, int y, const CRect* pTrack,
                const CRect* pTextRect, int nBackId, int nThumbId);

    bool Destroy() override;
    void OnDraw(CDC* pDC) override;
    // Where the thumb is drawn for the current value; the base has no geometry of its own.
    virtual CRect GetThumbRect() const;

    const CRect& GetTrackRect() const { return m_rcTrack; }
    const CRect& GetThumbRectCache() const { return m_rcThumb; }

protected:
    CRect m_rcTrack;
    CRect m_rcThumb;
    CSharedBitmap m_thumb;
};

class CVirtualVSlider : public CVirtualSlider {
public:
    bool OnSize(const CRect& rect) override;
    void OnLButtonDown(unsigned nFlags, int x, int y) override;
    CRect GetThumbRect() const override;
};
