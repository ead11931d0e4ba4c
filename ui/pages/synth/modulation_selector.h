#pragma once
// CModulation: the small child window that shows the source of one modulation slot of the current
// timbre as a label, and offers the sources in a pop-up menu. The page stores the chosen source in the
// timbre; the selector only shows it.

#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/static_wnd.h"

class CModulation : public CStatic {
    DECLARE_DYNAMIC(CModulation)
public:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 9;

    CModulation();
    ~CModulation() override;

    // A visible child window (x, y, x + 40, y + 9) with window id nSubId; source 0.
    bool Create(CWnd* pParent, int nPanelId, int nSubId, int x, int y, bool bEnvelopesOnly);

    // A code outside 0..138 becomes 0; repaints when the source changes.
    void SetSource(int nCode);
    // False when the id is the stored command; an id that names no source becomes source 0.
    bool SetCommand(unsigned nCommand);
    // The command chosen in the open selector's menu goes to that selector; nothing when there is none.
    static bool OnPopupCommand(unsigned nCommand);

    int GetSource() const { return m_nSource; }
    unsigned GetCommand() const { return m_nCommand; }
    int GetPanelId() const { return m_nPanelId; }
    bool IsEnvelopesOnly() const { return m_bEnvelopesOnly; }

    // Shows the sources (only the envelopes for an envelopes-only selector) below the selector, the
    // current one as the default item; the chosen command goes to the page as WM_COMMAND.
    void ShowMenu();

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnDestroy() override;

private:
    void Repaint();

    CSharedBitmap m_labels; // 139 labels of 40 x 9 stacked, label n for source n
    int m_nSource = 0;
    unsigned m_nCommand;
    int m_nPanelId = 0;
    bool m_bEnvelopesOnly = false;
};

// The selector whose menu is open, and its window id; set by ShowMenu. A selector that is destroyed
// clears the pointer, so a command that arrives later finds no selector.
extern CModulation* g_pPopupModulation;
extern int g_nPopupModulationId;
