#pragma once
// The Qt side of a list box window: its items, the Qt list view that shows them, the item height, the
// check boxes of a check list, and the notifications that follow the user's changes. The class
// procedure (list_box_proc.cpp) works through it. Only platform/ui sources include this header.

#include "platform/ui/list_items.h"
#include "platform/ui/qt_bridge.h"

class CDC;
class QListView;
struct CREATESTRUCT;
struct CWindowRecord;

class CListBoxControl final : public CQtBridge {
public:
    // Makes the Qt view inside a new list box window (WM_NCCREATE).
    static void Attach(CWindowRecord& record, const CREATESTRUCT& cs);
    // The list box part of a list box window, null for other windows.
    static CListBoxControl* Of(HWND hWnd);

    CListItems& Items() { return *m_items; }
    const CListItems& Items() const { return *m_items; }

    // --- Items and selection; none of these notify ---
    // Inserts the text where the styles say (sorted, or at index: -1 the end); returns the index, LB_ERR.
    int InsertText(int index, const QString& text, bool sorted);
    bool RemoveItem(int index);
    void RemoveAll();
    int GetSelection() const;
    // -1 removes the selection; a valid index selects it and scrolls it into view.
    bool SetSelection(int index);
    int GetCaret() const;

    // --- Geometry (client coordinates of the window) ---
    int ItemHeight() const;
    bool SetItemHeight(int height);
    int TopIndex() const;
    bool SetTopIndex(int index);
    CRect ItemRect(int index) const;
    // The item under the point, else the nearest one (outside set); -1 without items.
    int ItemAt(CPoint client, bool& outside) const;

    // --- The check list ---
    void MakeCheckList();
    bool IsCheckList() const { return m_checkList; }
    // The item whose check box holds the point, -1 for none.
    int CheckBoxAt(CPoint client) const;
    // The user's toggle of an enabled item: the check changes and the parent hears CLBN_CHKCHANGE.
    void ToggleCheckByUser(int index);

    // --- Input bookkeeping: a press holds back LBN_SELCHANGE until its release ---
    void BeginPress();
    void EndPress();
    void SetRedraw(bool redraw);

    // --- Styles, font, layout, painting ---
    void ApplyStyles();
    void ApplyFontOf(CFont* pFont);
    void Layout();
    void PaintFrame(CDC& dc);

protected:
    UINT ColorKind() const override;

private:
    CListBoxControl(CHostWidget& host, HWND hWnd, QListView* view);
    const CWindowRecord* Record() const;
    void OnUserSelectionChange();
    int FontHeight() const;
    // Client point to and from the view's viewport.
    QPoint ToViewport(CPoint client) const;
    CRect FromViewport(const QRect& rect) const;
    void RelayoutItems();

    QListView* m_view = nullptr;
    CListItems* m_items = nullptr; // a Qt child of the view
    int m_explicitHeight = 0;      // set by LB_SETITEMHEIGHT, 0 while the font decides
    bool m_checkList = false;
    bool m_quiet = false;
    bool m_pressing = false;
    bool m_pendingChange = false;
};

// Geometry of a check list's item: its check box and where its text starts (item-relative x).
struct tagCheckItemLayout {
    QRect box;
    int textLeft = 0;
};
tagCheckItemLayout CheckItemLayout(const QRect& item);
