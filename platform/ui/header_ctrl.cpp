// The header windows of the list views: the Qt header that shows the column titles, its class
// procedure, and CHeaderCtrl, the object that sends it HDM_ messages.

#include "platform/ui/header_ctrl.h"

#include "platform/ui/classic_style.h"
#include "platform/ui/header_control.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/list_view.h"
#include "platform/ui/list_view_control.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {

// A title row is this much taller than its font.
constexpr int kTitleRoom = 6;

} // namespace

// The follower is the tree view's own header. It is held through a QPointer and turns null when
// the list deletes it, which Follow checks before each use.
CHeaderControl::CHeaderControl(CHostWidget& host, HWND hWnd, QHeaderView* view, QHeaderView* follower)
    : CQtBridge(host, hWnd, view), m_view(view), m_follower(follower) {}

// Leaves the window without a bridge when it has no peer, already has a bridge, or its parent is
// not a list view; Of then returns null or the earlier control.
void CHeaderControl::Attach(CWindowRecord& record, const CREATESTRUCT&) {
    CListViewControl* list = CListViewControl::Of(record.parent);
    if (!record.peer || record.bridge || !list)
        return;
    auto* view = new QHeaderView(Qt::Horizontal);
    // The header reads the list's own model, so titles and column count come from the same columns
    // as the cells and need no copying.
    view->setModel(&list->Model());
    view->setStretchLastSection(false);
    // Qt would otherwise hold sections to the style's minimum width, and a column set to width 0
    // would stay visible.
    view->setMinimumSectionSize(0);
    view->setSectionResizeMode(QHeaderView::Interactive);
    view->setHighlightSections(false);
    view->setSortIndicatorShown(false);
    view->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    UseClassicLook(*view);
    // The control is the context object of the connections below, so Qt drops them when it is
    // destroyed and no lambda runs on a dead control.
    auto* control = new CHeaderControl(*record.peer, record.hwnd, view, &list->TreeHeader());
    control->AddMouseWidget(view->viewport());
    const QPointer<CListViewControl> owner(list);
    // Qt emits this for a user's drag and for SetWidth alike. Follow comes first so that the tree
    // view's header already has the new width when ColumnsChanged runs. Only the notification
    // depends on m_quiet; the cells must be kept in step either way.
    QObject::connect(view, &QHeaderView::sectionResized, control, [control, owner](int column, int, int) {
        control->Follow();
        if (owner)
            owner->ColumnsChanged();
        if (!control->m_quiet)
            control->Notify(HDN_ITEMCHANGED, column, HDI_WIDTH);
    });
    // SetOrder also lands here, once for each section it really moves, with m_quiet set; a user's
    // drag arrives with it clear and is reported.
    QObject::connect(view, &QHeaderView::sectionMoved, control, [control](int column, int, int) {
        control->Follow();
        if (!control->m_quiet)
            control->Notify(HDN_ENDDRAG, column, HDI_ORDER);
    });
    QObject::connect(view, &QHeaderView::sectionClicked, control,
                     [control](int column) { control->Notify(HDN_ITEMCLICK, column, 0); });
    // The fitting request goes out before the notification, because Notify reads the column's
    // width at the moment it is called.
    QObject::connect(view, &QHeaderView::sectionHandleDoubleClicked, control, [control](int column) {
        const HWND list = RecordOf(control->Window()) ? RecordOf(control->Window())->parent : kNoWindow;
        // The divider fits its column to the cells, as LVSCW_AUTOSIZE does.
        SendToWindow(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), LVSCW_AUTOSIZE);
        // The message above runs other window procedures, so the header's record is looked up
        // again before the parent is told.
        if (RecordOf(control->Window()))
            control->Notify(HDN_DIVIDERDBLCLICK, column, 0);
    });
    // The titles scroll with the cells.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(list->Widget()))
        QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, view,
                         [view](int value) { view->setOffset(value); });
    // Set last: until this line Of returns null for the window, so nobody reaches a control whose
    // signals are not yet connected.
    record.bridge = control;
}

// The class procedure serves as the type tag: only a window run by HeaderWindowProc has a
// CHeaderControl as its bridge, which is what makes the static_cast valid. The result is null for
// other windows and for a header that Attach has not finished.
CHeaderControl* CHeaderControl::Of(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    if (!record || !record->wndClass || record->wndClass->proc != HeaderWindowProc)
        return nullptr;
    return static_cast<CHeaderControl*>(record->bridge);
}

UINT CHeaderControl::ColorKind() const {
    return CTLCOLOR_BTN; // the titles lie on the button face
}

// Takes the larger of Qt's wish and the font height plus kTitleRoom: a font 13 pixels high gives
// at least 19.
int CHeaderControl::PreferredHeight() const {
    // Without columns the Qt header asks for no height; the titles' font decides.
    return std::max(m_view->sizeHint().height(), QFontMetrics(m_view->font()).height() + kTitleRoom);
}

int CHeaderControl::Count() const {
    return m_view->count();
}

int CHeaderControl::Width(int column) const {
    return column >= 0 && column < Count() ? m_view->sectionSize(column) : 0;
}

// Negative widths become 0, and an unknown column is refused. m_quiet is set only around the
// resize, so the handler connected in Attach updates the cells but sends no HDN_ITEMCHANGED.
bool CHeaderControl::SetWidth(int column, int width) {
    if (column < 0 || column >= Count())
        return false;
    {
        CFlagScope quiet(m_quiet);
        m_view->resizeSection(column, std::max(width, 0));
    }
    // Qt emits no signal when the width is unchanged, so this call brings the tree view's header
    // into line in that case too.
    Follow();
    return true;
}

std::vector<int> CHeaderControl::Order() const {
    std::vector<int> order;
    for (int position = 0; position < Count(); ++position)
        order.push_back(m_view->logicalIndex(position));
    return order;
}

// Sorting a copy proves the permutation: {2, 0, 1} sorts to 0, 1, 2 and passes, while {0, 0, 2}
// has 0 at index 1 and is refused. Nothing has moved before the check is complete.
bool CHeaderControl::SetOrder(const std::vector<int>& order) {
    if (static_cast<int>(order.size()) != Count())
        return false;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < Count(); ++i) {
        if (sorted[static_cast<std::size_t>(i)] != i)
            return false;
    }
    {
        CFlagScope quiet(m_quiet);
        // Fills the positions from left to right. The column wanted next is at or right of the
        // position being filled, so finished positions stay put. From 0, 1, 2 to {2, 0, 1}, the
        // first step moves column 2 from position 2 to 0, and the other two steps find their
        // columns in place.
        for (int position = 0; position < Count(); ++position)
            m_view->moveSection(m_view->visualIndex(order[static_cast<std::size_t>(position)]), position);
    }
    Follow();
    return true;
}

int CHeaderControl::OrderOf(int column) const {
    return column >= 0 && column < Count() ? m_view->visualIndex(column) : -1;
}

int CHeaderControl::ColumnAt(int position) const {
    return position >= 0 && position < Count() ? m_view->logicalIndex(position) : -1;
}

// The left edge takes the scroll offset into account: with widths 80 and 50 and an offset of 30,
// column 1 starts at 50, and column 0 at -30. The viewport's origin is then added to get from Qt's
// coordinates to the host's.
CRect CHeaderControl::ItemRect(int column) const {
    if (column < 0 || column >= Count())
        return CRect();
    const QPoint origin = m_view->viewport()->mapTo(m_host.data(), QPoint(0, 0));
    return FromQRect(QRect(m_view->sectionViewportPosition(column), 0, m_view->sectionSize(column),
                           m_view->viewport()->height())
                         .translated(origin));
}

void CHeaderControl::SetMovable(bool movable) {
    m_view->setSectionsMovable(movable);
}

void CHeaderControl::SetClickable(bool clickable) {
    m_view->setSectionsClickable(clickable);
}

// Copies widths first, then order, and touches only what differs, so repeated calls cost little
// and raise no needless signals. Both loops stop at the smaller count, since the two headers may
// not have the same number of sections at every moment.
void CHeaderControl::Follow() {
    if (!m_follower)
        return;
    for (int column = 0; column < Count() && column < m_follower->count(); ++column) {
        if (m_follower->sectionSize(column) != m_view->sectionSize(column))
            m_follower->resizeSection(column, m_view->sectionSize(column));
    }
    // The same left-to-right placing as in SetOrder: once a position matches, later moves start
    // and end to the right of it.
    for (int position = 0; position < Count() && position < m_follower->count(); ++position) {
        const int column = m_view->logicalIndex(position);
        const int at = m_follower->visualIndex(column);
        if (at != position)
            m_follower->moveSection(at, position);
    }
}

// Sends WM_NOTIFY to the header's parent, which is the list view. The width and position are
// filled in whatever the mask says; the mask names the one that changed and is 0 for clicks. Both
// structures live on the stack, so a receiver must not keep pointers to them.
void CHeaderControl::Notify(UINT code, int column, UINT mask) {
    const CWindowRecord* record = RecordOf(m_hWnd);
    if (!record || record->parent == kNoWindow)
        return;
    HDITEM item;
    item.mask = mask;
    item.cxy = Width(column);
    item.iOrder = OrderOf(column);
    NMHEADER note;
    note.hdr.hwndFrom = m_hWnd;
    note.hdr.idFrom = static_cast<UINT_PTR>(record->id);
    note.hdr.code = code;
    note.iItem = column;
    note.pitem = &item;
    SendToWindow(record->parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

// --- The class procedure ---

namespace {

// Answers the HDM_ messages from the control and, for titles and formats, from the list's model.
// wParam is an index or position in most of them but an element count in the two order array
// messages, although the variable is called index throughout.
LRESULT OnHeaderMessage(CWnd& wnd, CHeaderControl& header, UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = IndexOf(wParam);
    switch (message) {
    case HDM_GETITEMCOUNT:
        return header.Count();
    case HDM_GETITEMRECT:
        if (index < 0 || index >= header.Count() || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = header.ItemRect(index);
        return TRUE;
    case HDM_ORDERTOINDEX:
        return header.ColumnAt(index);
    case HDM_GETORDERARRAY: {
        // The count must match exactly, because the copy below writes one int for each column into
        // the caller's buffer.
        if (index != header.Count() || !lParam)
            return FALSE;
        const std::vector<int> order = header.Order();
        std::copy(order.begin(), order.end(), reinterpret_cast<int*>(lParam));
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        if (index < 0 || !lParam)
            return FALSE;
        // The caller must supply as many ints as wParam says; they are read before SetOrder
        // compares their number with the column count.
        const int* values = reinterpret_cast<const int*>(lParam);
        return header.SetOrder(std::vector<int>(values, values + index)) ? TRUE : FALSE;
    }
    case HDM_GETITEM: {
        auto* item = reinterpret_cast<HDITEM*>(lParam);
        if (index < 0 || index >= header.Count() || !item)
            return FALSE;
        if (item->mask & HDI_WIDTH)
            item->cxy = header.Width(index);
        if (item->mask & HDI_ORDER)
            item->iOrder = header.OrderOf(index);
        const CWindowRecord* record = RecordOf(&wnd);
        CListViewControl* list = record ? CListViewControl::Of(record->parent) : nullptr;
        // The title and format belong to the list's model, while width and order belong to the Qt
        // header. Without a model column those two fields are left as the caller set them, and the
        // answer is still TRUE.
        const tagListColumn* column = list ? list->Model().Column(index) : nullptr;
        if ((item->mask & HDI_FORMAT) && column)
            item->fmt = column->format;
        if ((item->mask & HDI_TEXT) && column && item->pszText && item->cchTextMax > 0) {
            QByteArray text = column->text.toUtf8();
            text.truncate(item->cchTextMax - 1);
            CopyTextToBuffer(QString::fromUtf8(text), reinterpret_cast<LPARAM>(item->pszText));
        }
        return TRUE;
    }
    case HDM_SETITEM: {
        const auto* item = reinterpret_cast<const HDITEM*>(lParam);
        if (index < 0 || index >= header.Count() || !item)
            return FALSE;
        // Width and order are the only fields taken here. Both go through the quiet setters, so
        // the parent hears nothing of a change made by message.
        if (item->mask & HDI_WIDTH)
            header.SetWidth(index, item->cxy);
        if (item->mask & HDI_ORDER) {
            std::vector<int> order = header.Order();
            order.erase(std::find(order.begin(), order.end(), index));
            // The clamp uses the size after the erase, so the largest position means the end. With
            // order 0, 1, 2, index 0 and iOrder 5, the erase leaves 1, 2, the position becomes 2
            // and the result is 1, 2, 0. The index was checked above, so the find succeeds.
            order.insert(order.begin() + std::clamp(item->iOrder, 0, static_cast<int>(order.size())), index);
            header.SetOrder(order);
        }
        return TRUE;
    }
    default:
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}

} // namespace

// Handles size, painting, font and mouse itself and passes the rest to OnHeaderMessage. Mouse
// messages are forwarded to the Qt header, whose signals then come back through the lambdas in
// Attach.
LRESULT HeaderWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlProc<CHeaderControl>(
        wnd, message, wParam, lParam, [&](CWindowRecord& record, CHeaderControl& header) -> LRESULT {
            const HWND self = wnd.m_hWnd;
            switch (message) {
            case WM_SIZE:
                header.SetWidgetRect(CRect(0, 0, record.rect.Width(), record.rect.Height()));
                return 0;
            case WM_ERASEBKGND:
                // Reports the background as erased; WM_PAINT fills the whole window with the
                // button face.
                return 1;
            case WM_PAINT: {
                CPaintDC dc(&wnd);
                dc.FillSolidRect(0, 0, record.rect.Width(), record.rect.Height(), GetSysColor(COLOR_BTNFACE));
                return 0;
            }
            case WM_SETFONT:
                record.font = reinterpret_cast<CFont*>(wParam);
                header.ApplyFont(record.font);
                return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                // The header never takes the focus; it holds the mouse while a column is resized or moved.
                wnd.SetCapture();
                header.ForwardMouse(message, wParam, lParam);
                return 0;
            case WM_MOUSEMOVE:
                header.ForwardMouse(message, wParam, lParam, GetCaptureWindow() == self);
                return 0;
            case WM_LBUTTONUP:
                // The release reaches the Qt header before the capture is given up, so a drag ends
                // while the header still owns the mouse.
                header.ForwardMouse(message, wParam, lParam);
                ReleaseCaptureOf(self);
                return 0;
            default:
                return OnHeaderMessage(wnd, header, message, wParam, lParam);
            }
        });
}

// --- CHeaderCtrl ---

CHeaderCtrl::~CHeaderCtrl() = default;

// The members below all go through here, so the object holds no header state and sees what any
// other sender of HDM_ messages would see.
LRESULT CHeaderCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

int CHeaderCtrl::GetItemCount() const {
    return static_cast<int>(Send(HDM_GETITEMCOUNT));
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<BOOL>(Send(HDM_GETITEMRECT, IndexParam(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
    return static_cast<BOOL>(Send(HDM_GETITEM, IndexParam(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
    return static_cast<BOOL>(Send(HDM_SETITEM, IndexParam(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}

// iCount must equal GetItemCount; with any other count the result is FALSE and piArray is not
// written.
BOOL CHeaderCtrl::GetOrderArray(int* piArray, int iCount) const {
    return static_cast<BOOL>(Send(HDM_GETORDERARRAY, IndexParam(iCount), reinterpret_cast<LPARAM>(piArray)));
}

BOOL CHeaderCtrl::SetOrderArray(int iCount, int* piArray) {
    return static_cast<BOOL>(Send(HDM_SETORDERARRAY, IndexParam(iCount), reinterpret_cast<LPARAM>(piArray)));
}

// Returns -1 for a position outside the columns.
int CHeaderCtrl::OrderToIndex(int nOrder) const {
    return static_cast<int>(Send(HDM_ORDERTOINDEX, IndexParam(nOrder)));
}
