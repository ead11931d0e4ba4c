#pragma once
// A plain view standing in for the pages until they exist: it fills its client area and names the page
// and its size.

#include "platform/ui/view.h"

class CStandInPageView : public CView {
    DECLARE_DYNCREATE(CStandInPageView)
public:
    void OnDraw(CDC* pDC) override;
};
