#pragma once
// CPanel: the base of every panel of the pages, a control container drawn on a background bitmap that
// holds the panel's captions and artwork. A derived panel loads its bitmap in its constructor, keeps its
// controls as members and creates them in its Initialize override:
//
//   int CPanelFilter::Initialize() {
//       if (!CPanel::Initialize())
//           return 0;
//       m_cutoff.Create(this, kSubCutoff, ...);
//       ...
//       return 1;
//   }
//
// The page creates it at the panel's place, either with the rectangle the layout gives or with CreateAt,
// which sizes it to the bitmap.

#include "framework/controls/virtual_container.h"
#include "framework/graphics/shared_bitmap.h"

class CPanel : public CVirtualContainer {
    DECLARE_DYNAMIC(CPanel)
public:
    CPanel() = default;
    // The window goes first, while the derived panel's controls still leave the list one by one.
    ~CPanel() override;

    // The panel at (x, y) of the parent, as large as its background bitmap.
    bool CreateAt(CWnd* pParent, CPoint position, UINT nId);

    // Draws the background bitmap at the panel's top-left corner.
    void OnDrawBackground(CDC* pDC) override;

    const CSharedBitmap& GetBackground() const { return m_background; }

protected:
    // The background bitmap; derived constructors call it. False when the id has no picture.
    bool LoadBackground(int nBitmapId);

    CSharedBitmap m_background;
};
