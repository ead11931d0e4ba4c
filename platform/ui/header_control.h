#pragma once
// The Qt side of a list view's header window: a Qt header view over the list's columns that the user
// resizes and moves, kept in step with the header the list's tree view lays its cells out by. The
// class procedure (header_ctrl.cpp) works through it. Only platform/ui sources include this header.

#include "platform/ui/qt_bridge.h"

#include <QPointer>

#include <vector>

class QHeaderView;
struct CREATESTRUCT;
struct CWindowRecord;

class CHeaderControl final : public CQtBridge {
public:
    // Makes the Qt header inside a new header window (WM_NCCREATE); its parent must be a list view.
    static void Attach(CWindowRecord& record, const CREATESTRUCT& cs);
    static CHeaderControl* Of(HWND hWnd);

    int PreferredHeight() const;
    int Count() const;
    int Width(int column) const;
    bool SetWidth(int column, int width);
    // Display position -> column; the order array of the classic header.
    std::vector<int> Order() const;
    // Only a permutation of 0..count - 1 is taken.
    bool SetOrder(const std::vector<int>& order);
    int OrderOf(int column) const;
    int ColumnAt(int position) const;
    // In the header window's client coordinates.
    CRect ItemRect(int column) const;

    void SetMovable(bool movable);
    void SetClickable(bool clickable);

protected:
    UINT ColorKind() const override;

private:
    CHeaderControl(CHostWidget& host, HWND hWnd, QHeaderView* view, QHeaderView* follower);
    // The tree view's header takes this header's widths and order.
    void Follow();
    void Notify(UINT code, int column, UINT mask);

    QHeaderView* m_view = nullptr;
    QPointer<QHeaderView> m_follower;
    bool m_quiet = false; // changes made by the program, which the parent is not told of
};
