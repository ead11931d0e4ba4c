#pragma once
// CPanelTimbre: the names of the 16 parts' timbres in two staggered rows, each cell over its channel
// strip. Clicking a cell makes its part current and opens the timbre menu for it.

#include "framework/graphics/shared_font.h"
#include "platform/ui/menu.h"
#include "ui/pages/base/panel.h"

class CPerformanceBank;
class CTimbreBank;

class CPanelTimbre : public CPanel {
public:
    CPanelTimbre();
    // No controls: the names are the panel's drawing.
    int Initialize() override;

    // What the panel shows; null draws no names.
    void SetBanks(CPerformanceBank* pPerformances, CTimbreBank* pTimbres);

    // The panel picture, then each part's timbre name in its cell.
    void OnDrawBackground(CDC* pDC) override;
    // Redraws the 16 names.
    void Refresh();
    // The name cell i shows: its part's timbre's name.
    CString GetCellText(int nPart) const;

    // Opens the menu at a screen point and returns when it closed; the chosen command is posted to the
    // owner. Tests put a recorder in its place.
    using MenuTracker = void (*)(HMENU hMenu, int x, int y, CWnd* pOwner);
    static void SetMenuTracker(MenuTracker pfnTracker);

protected:
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;

private:
    void OpenMenu(int nPart);

    CSharedFont m_font;
    CPerformanceBank* m_pPerformances = nullptr;
    CTimbreBank* m_pTimbres = nullptr;
};
