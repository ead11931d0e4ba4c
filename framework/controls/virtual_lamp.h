#pragma once
// CVirtualLamp: a two-state light drawn from a bitmap of two equal halves (off, on).

#include "framework/controls/virtual_ctrl.h"
#include "framework/graphics/shared_bitmap.h"

constexpr std::uint32_t kLampOn = kCtrlClassBit1;

class CVirtualLamp : public CVirtualCtrl {
public:
    // nBitmapId -1 takes g_nDefLampBitmap; false when it cannot be shared or has no pixels.
    bool Create(CVirtualContainer* pContainer, int nId, int x, int y, int nBitmapId);
    // False when unchanged.
    bool SetState(bool bOn);
    bool GetState() const { return HasFlag(kLampOn); }

    bool Destroy() override;
    void OnDraw(CDC* pDC) override;

private:
    CSharedBitmap m_bitmap;
};
