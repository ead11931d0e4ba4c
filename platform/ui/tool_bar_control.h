#pragma once
// The Qt side of a toolbar: its buttons as data, the images cut from the strip, and the rows (one
// QToolBar each) that show them. Only platform/ui sources include this header.

#include "platform/ui/qt_bridge.h"
#include "platform/ui/tool_bar_layout.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>

#include <vector>

class QToolBar;
class QToolButton;

class CToolBarControl : public CQtBridge {
public:
    CToolBarControl(CHostWidget& host, HWND hWnd, QWidget* rows);
    ~CToolBarControl() override;

    static CToolBarControl* Of(HWND hWnd);

    std::vector<tagToolButton>& Buttons() { return m_buttons; }
    const std::vector<tagToolButton>& Buttons() const { return m_buttons; }
    bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < static_cast<int>(m_buttons.size()); }

    // Cuts the strip into images of that size (light grey transparent); false for an empty strip.
    bool SetImages(const QImage& strip, QSize imageSize);
    int ImageCount() const { return static_cast<int>(m_normal.size()); }

    // Shows the buttons in rows at the given places (client coordinates of the bar): item rects per
    // button (empty for hidden ones), rows split where the wrap marks are.
    void ShowRows(const std::vector<CRect>& itemRects);
    // The state of one button changed (enabled, checked): its widget follows.
    void ApplyState(int nIndex);
    void SetTooltipsShown(bool bShown);
    // Flat buttons show their frame only while the mouse is on them.
    void SetFlat(bool bFlat) { m_flat = bFlat; }
    bool AreTooltipsShown() const { return m_tooltips; }
    // The button under the mouse, -1 for none; a change shows the prompt (fly-by) when the bar asks.
    int HoveredButton() const { return m_hovered; }
    void SetHovered(int nIndex);
    // The Qt button of a button index (null for separators, hidden buttons and before ShowRows).
    QToolButton* ButtonWidget(int nIndex) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    UINT ColorKind() const override;

private:
    QToolButton* MakeButton(int nIndex, QSize size);
    QIcon IconOf(const tagToolButton& button) const;
    void ClearRows();

    QPointer<QWidget> m_rows;
    std::vector<tagToolButton> m_buttons;
    std::vector<QPixmap> m_normal;
    std::vector<QPixmap> m_disabled;
    QSize m_imageSize{16, 15};
    std::vector<QToolBar*> m_rowBars;
    std::vector<QPointer<QToolButton>> m_buttonWidgets;
    bool m_tooltips = false;
    bool m_flat = true;
    int m_hovered = -1;
};
