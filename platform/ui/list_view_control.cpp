// The Qt side of the list view windows: a flat Qt tree view whose rows the list draws itself, asking
// the parent for each shown cell, and the states of the items with their notifications.

#include "platform/ui/list_view_control.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/classic_style.h"
#include "platform/ui/control_frame.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/header_control.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/list_view.h"
#include "platform/ui/qt_scroll_bar.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <QAbstractItemDelegate>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace {

// Sub-item texts keep this far from the cell's edges, the first column's text this far from its image.
constexpr int kCellInset = 6;
// This inset is also the gap before the image and the padding at the label's right end, so
// CellRect, FittingWidth and PaintCell must all count it alike.
constexpr int kLabelInset = 2;
// More changed items than this are told as one change of every item (iItem -1).
constexpr int kMaxItemsTold = 64;

// The classic ellipsis: as much of the text as fits before "...".
QString Ellipsized(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    qsizetype low = 0;
    qsizetype high = text.size();
    // Binary search for the longest prefix that fits together with the dots; low is a length known
    // to fit, or 0. The middle is rounded up so the loop ends: with low 3 and high 4 it tries 4,
    // where rounding down would try 3 again and again. If nothing fits, the bare dots come back,
    // even if wider than the width, and PaintCell's clip cuts them.
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + dots) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return text.left(low) + dots;
}

// Row heights for the tree view; the list draws the rows itself.
class CRowHeightDelegate final : public QAbstractItemDelegate {
public:
    CRowHeightDelegate(QObject* parent, const CListViewControl& control)
        : QAbstractItemDelegate(parent), m_control(control) {}
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
    // The height comes from the control each time Qt measures, so a new font or image list takes
    // effect once RecalculateRows makes the tree measure again.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(std::max(option.rect.width(), 1), m_control.RowHeight());
    }

private:
    // A plain reference, read whenever the tree measures its rows, so the control has to live as
    // long as the tree still lays out.
    const CListViewControl& m_control;
};

} // namespace

// The tree view of a list: flat, its rows drawn by the list, no typing to find an item (owner data
// would have to ask for every text).
class CQtListTree final : public QTreeView {
public:
    // Turns null by itself when the control is destroyed, and drawRow then paints nothing.
    QPointer<CListViewControl> m_control;
    void keyboardSearch(const QString&) override {}
    // Lays the rows out and shows or hides the scroll bars now, not at the next round of events.
    void Settle() {
        // The rows come first, because the ranges of the scroll bars follow from the laid out
        // rows.
        executeDelayedItemsLayout();
        SettleScrollBars(*this);
    }

protected:
    // The focus alone focuses no item (the item view would take the first one).
    void focusInEvent(QFocusEvent* event) override {
        // Calls the scroll area's handler directly to pass over the item view's. The repaint is
        // needed because the selection colours and the dotted frame depend on the focus.
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        if (m_control)
            m_control->PaintRow(*painter, option.rect, index.row());
    }
};

CListViewControl::CListViewControl(CHostWidget& host, HWND hWnd, CQtListTree* tree)
    : CQtBridge(host, hWnd, tree), m_tree(tree) {}

void CListViewControl::Attach(CWindowRecord& record, const CREATESTRUCT&) {
    // Needs the host widget to be there already; a window that has its bridge is left as it is, so
    // a second call does nothing.
    if (!record.peer || record.bridge)
        return;
    auto* tree = new CQtListTree;
    tree->setFrameShape(QFrame::NoFrame);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    // RowHeight is the same for every row, so Qt may measure one row for all; HitTest's division
    // by the row height relies on this too.
    tree->setUniformRowHeights(true);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Scrolling by item makes the scroll bar's value a row number, which TopIndex reads directly.
    // Scrolling by pixel here would break TopIndex, and with it HitTest and PageBy.
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->setAllColumnsShowFocus(true);
    tree->setDragEnabled(false);
    tree->header()->setStretchLastSection(false);
    // Columns may be narrowed down to nothing; PaintRow skips cells without width.
    tree->header()->setMinimumSectionSize(0);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    UseClassicScrollBars(*tree);
    UseClassicLook(*tree);
    auto* control = new CListViewControl(*record.peer, record.hwnd, tree);
    tree->m_control = control;
    control->m_model = new CListViewModel(record.hwnd);
    control->m_model->setParent(tree);
    tree->setItemDelegate(new CRowHeightDelegate(tree, *control));
    tree->setModel(control->m_model);
    control->AddMouseWidget(tree->viewport());
    // setModel gives the tree a new selection model, so both connections must be made after it.
    // Setting another model later would leave them on the old one.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, control,
                     [control](const QItemSelection& selected, const QItemSelection& deselected) {
                         control->OnSelectionChanged(selected, deselected);
                     });
    // Tells of changes of row, not of moves between columns of one row. An invalid index is passed
    // on as -1, which NoteBefore ignores.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentRowChanged, control,
                     [control](const QModelIndex& current, const QModelIndex& previous) {
                         control->OnCurrentChanged(current.isValid() ? current.row() : -1,
                                                   previous.isValid() ? previous.row() : -1);
                     });
    // Set before the header is made and the styles are applied: from here on Of can find the
    // control through its window's record.
    record.bridge = control;
    control->m_header = CreateControlPart(std::make_unique<CHeaderCtrl>(), kHeaderClassName, WS_VISIBLE,
                                          CRect(), record.hwnd, 0);
    control->ApplyFont(nullptr);
    // Comes last because it sets up the header and lays out both parts, so m_header must already
    // hold the header's window.
    control->ApplyStyles();
}

CListViewControl* CListViewControl::Of(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    // The window procedure proves that the bridge is of this class, which makes the cast below
    // valid. Before Attach the bridge is null, and so is the result.
    if (!record || !record->wndClass || record->wndClass->proc != ListViewWindowProc)
        return nullptr;
    return static_cast<CListViewControl*>(record->bridge);
}

const CWindowRecord* CListViewControl::Record() const {
    return RecordOf(m_hWnd);
}

QHeaderView& CListViewControl::TreeHeader() const {
    return *m_tree->header();
}

UINT CListViewControl::ColorKind() const {
    return CTLCOLOR_LISTBOX;
}

void CListViewControl::SetExtendedStyle(DWORD mask, DWORD style) {
    // A mask of 0 stands for all bits, so the whole style is replaced. Otherwise only the masked
    // bits change: 0x21 with mask 0x20 and style 0 becomes 0x01.
    if (mask == 0)
        mask = 0xFFFFFFFF;
    m_extended = (m_extended & ~mask) | (style & mask);
    ApplyStyles();
    m_tree->viewport()->update();
}

CImageList* CListViewControl::SetImageList(CImageList* images) {
    CImageList* old = m_images;
    m_images = images;
    // The kept pictures are keyed by image number alone, not by list, so those of the old list
    // would show up for the new one. The row height may change as well, hence the new measuring.
    // The old list is handed back, not deleted.
    m_imageCache.clear();
    RecalculateRows();
    return old;
}

// --- Items and their states ---

void CListViewControl::SetCount(int count) {
    {
        // The classic list tells nothing of the states that went with the items.
        CFlagScope quiet(m_quiet);
        m_model->SetCount(count);
    }
    // Done at once so that TopIndex and the scroll bars fit the new count as soon as this returns.
    m_tree->Settle();
    // Changes noted in a batch that is still open may name rows that are gone, so they are dropped
    // untold.
    m_pending.clear();
    const QModelIndex current = m_tree->currentIndex();
    // Read from the tree itself, so it is right whether or not the new count raised a signal for
    // the current row.
    m_current = current.isValid() ? current.row() : -1;
}

UINT CListViewControl::StateOf(int row) const {
    // Rows out of range, -1 included, have no state. OnCurrentChanged and Flush rely on this when
    // they ask about -1 or about a row that has gone since it was noted.
    if (row < 0 || row >= m_model->Count())
        return 0;
    UINT state = 0;
    // Selection is made by whole rows, so the first cell answers for the row.
    if (m_tree->selectionModel()->isSelected(m_model->index(row, 0)))
        state |= LVIS_SELECTED;
    const QModelIndex current = m_tree->selectionModel()->currentIndex();
    if (current.isValid() && current.row() == row)
        state |= LVIS_FOCUSED;
    return state;
}

bool CListViewControl::SetState(int row, UINT state, UINT mask) {
    QItemSelectionModel& selection = *m_tree->selectionModel();
    const bool single = Record() && (Record()->style & LVS_SINGLESEL);
    // A negative row means every item. Selecting all is passed over in a single selection list,
    // and the focus can only be taken from all, not given to all; the answer is true in each case.
    if (row < 0) {
        if (mask & LVIS_SELECTED) {
            if (!(state & LVIS_SELECTED))
                selection.clearSelection();
            else if (!single && m_model->Count() > 0)
                selection.select(
                    QItemSelection(m_model->index(0, 0), m_model->index(m_model->Count() - 1, 0)),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        if ((mask & LVIS_FOCUSED) && !(state & LVIS_FOCUSED))
            selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }
    if (row >= m_model->Count())
        return false;
    const QModelIndex index = m_model->index(row, 0);
    // Nothing is notified from here directly: the selection model's signals lead to
    // OnSelectionChanged and OnCurrentChanged. They come separately, so selecting and focusing an
    // item gives two notifications unless a CBatch holds them together.
    if (mask & LVIS_SELECTED) {
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Deselect;
        // With single selection the item chosen before has to go in the same step; otherwise the
        // new item joins those already selected.
        if (state & LVIS_SELECTED)
            how = single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select;
        selection.select(index, how | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        // NoUpdate moves the focus without touching the selection. Taking the focus away acts only
        // if this row has it, so another item's focus stays.
        if (state & LVIS_FOCUSED)
            selection.setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (selection.currentIndex().row() == row)
            selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return true;
}

// The search begins after start, so -1 begins at the first row; -1 as the result means there is
// none.
int CListViewControl::NextItem(int start, UINT flags) const {
    const int count = m_model->Count();
    if (flags & LVNI_FOCUSED) {
        // One item at most has the focus, so no search is needed: it counts if it lies after start
        // and, when asked for, is selected too.
        const QModelIndex current = m_tree->selectionModel()->currentIndex();
        if (!current.isValid() || current.row() <= start)
            return -1;
        if ((flags & LVNI_SELECTED) && !(StateOf(current.row()) & LVIS_SELECTED))
            return -1;
        return current.row();
    }
    if (flags & LVNI_SELECTED) {
        int next = -1;
        // The ranges come in no promised order, so the smallest candidate of all is kept. With
        // ranges 10 to 12 and 3 to 5 and start 4, the candidates are 10 and 5, and 5 wins. Going
        // by ranges keeps this quick when very many rows are selected.
        for (const QItemSelectionRange& range : m_tree->selectionModel()->selection()) {
            const int candidate = std::max(range.top(), start + 1);
            if (candidate <= range.bottom() && (next < 0 || candidate < next))
                next = candidate;
        }
        return next;
    }
    return start + 1 < count ? start + 1 : -1;
}

int CListViewControl::SelectedCount() const {
    int count = 0;
    // Ranges span whole rows, so their heights add up to items rather than cells: 3 to 5 and 10 to
    // 12 make 6.
    for (const QItemSelectionRange& range : m_tree->selectionModel()->selection())
        count += range.height();
    return count;
}

bool CListViewControl::EnsureVisible(int row, bool partialOk) {
    if (row < 0 || row >= m_model->Count())
        return false;
    const QModelIndex index = m_model->index(row, 0);
    const QRect rect = m_tree->visualRect(index);
    const QRect viewport = m_tree->viewport()->rect();
    // If a part is enough, a row that shows at all is not scrolled; otherwise the view moves until
    // the whole row shows.
    if (partialOk && rect.intersects(viewport))
        return true;
    // Only up and down: the columns stay where they are.
    QScrollBar* across = m_tree->horizontalScrollBar();
    // scrollTo also brings the first column into view, so the sideways position is kept here and
    // put back afterwards.
    const int columns = across->value();
    m_tree->scrollTo(index, QAbstractItemView::EnsureVisible);
    across->setValue(columns);
    return true;
}

int CListViewControl::TopIndex() const {
    // Needed before the clamp, whose upper bound would be -1. The 0 returned for an empty list is
    // not a valid row.
    if (m_model->Count() == 0)
        return 0;
    return std::clamp(m_tree->verticalScrollBar()->value(), 0, m_model->Count() - 1);
}

int CListViewControl::CountPerPage() const {
    // Counts whole rows only: a height of 205 with rows of 17 gives 12. The result is at least 1
    // even when the view is lower than one row.
    return std::max(m_tree->viewport()->height() / std::max(RowHeight(), 1), 1);
}

void CListViewControl::RedrawRows(int first, int last) {
    // The model is told of the named rows, but the whole viewport is painted again whatever the
    // range.
    m_model->CellsChanged(first, last);
    m_tree->viewport()->update();
}

void CListViewControl::PageBy(int direction) {
    const int count = m_model->Count();
    if (count == 0)
        return;
    const int page = CountPerPage();
    const int top = TopIndex();
    const int bottom = std::min(top + page - 1, count - 1);
    const QModelIndex current = m_tree->currentIndex();
    const int focus = current.isValid() ? current.row() : top;
    int target = 0;
    // The first press goes to the edge of the page, the next one a page further with one row kept
    // in common. With top 10 and a page of 5, going down from 11 leads to 14 and then to 18; going
    // up from 12 leads to 10 and then to 6. Without a focused item the top row is the starting
    // point.
    if (direction > 0)
        target = focus < bottom ? bottom : std::min(focus + page - 1, count - 1);
    else
        target = focus > top ? top : std::max(focus - page + 1, 0);
    const QModelIndex index = m_model->index(target, 0);
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    QScrollBar* across = m_tree->horizontalScrollBar();
    const int columns = across->value();
    // The view scrolls only if the target isn't wholly visible, and then puts it at the edge the
    // paging moves towards.
    if (!m_tree->viewport()->rect().contains(m_tree->visualRect(index)))
        m_tree->scrollTo(index, direction > 0 ? QAbstractItemView::PositionAtBottom
                                              : QAbstractItemView::PositionAtTop);
    across->setValue(columns);
}

// --- Notifications ---

CListViewControl::CBatch::CBatch(CListViewControl& control) : m_control(control) {
    // Batches nest: while the count is above 0, Flush returns at once and changes gather in
    // m_pending.
    ++m_control.m_batch;
}

CListViewControl::CBatch::~CBatch() {
    --m_control.m_batch;
    // Only the end of the outermost batch gets through, so each row is told once, from its state
    // before the batch to its state now.
    m_control.Flush();
}

void CListViewControl::NoteBefore(int row, UINT oldState) {
    if (m_quiet || row < 0)
        return;
    // If row 7 is selected and then focused within a batch, only its first old state, 0, is kept,
    // and one notification tells of both changes.
    for (const tagPending& pending : m_pending) {
        if (pending.row == row)
            return; // the first state noted is the one before the batch
    }
    m_pending.push_back(tagPending{row, oldState});
}

void CListViewControl::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (m_quiet)
        return;
    // The signal comes after the change, so the old states are rebuilt: rows in selected were not
    // selected before, rows in deselected were.
    int told = 0;
    for (const QItemSelectionRange& range : selected)
        told += range.height();
    for (const QItemSelectionRange& range : deselected)
        told += range.height();
    // Both directions count together: 60 rows gained and 10 lost make 70 and go out as one change.
    // It is put into m_pending directly, since NoteBefore drops negative rows.
    if (told > kMaxItemsTold) {
        // Told as a change of every item: selected before when this took selections away.
        m_pending.push_back(tagPending{-1, selected.isEmpty() ? LVIS_SELECTED : 0u});
    } else {
        // The current item may have moved already (Qt moves it first); the one noted last is the old one.
        const auto before = [this](int row, UINT selectedBefore) {
            NoteBefore(row, selectedBefore | (row == m_current ? LVIS_FOCUSED : 0u));
        };
        for (const QItemSelectionRange& range : selected)
            for (int row = range.top(); row <= range.bottom(); ++row)
                before(row, 0);
        for (const QItemSelectionRange& range : deselected)
            for (int row = range.top(); row <= range.bottom(); ++row)
                before(row, LVIS_SELECTED);
    }
    Flush();
}

void CListViewControl::OnCurrentChanged(int current, int previous) {
    // m_current follows even while nothing is told; otherwise the next selection change would
    // credit the wrong row with the old focus.
    if (m_quiet) {
        m_current = current;
        return;
    }
    // The focus has already moved when this runs, so the old states are made by giving the bit
    // back to the previous row and taking it from the new one.
    NoteBefore(previous, StateOf(previous) | LVIS_FOCUSED);
    NoteBefore(current, StateOf(current) & ~LVIS_FOCUSED);
    // Must precede Flush: the parent's handler may change the selection again, and
    // OnSelectionChanged then reads m_current.
    m_current = current;
    Flush();
}

void CListViewControl::Flush() {
    if (m_batch > 0)
        return;
    while (!m_pending.empty()) {
        const CWindowRecord* record = Record();
        // A window that is gone or going tells its parent nothing more, and what was noted is
        // thrown away.
        if (!record || record->destroying) {
            m_pending.clear();
            return;
        }
        std::vector<tagPending> pending;
        // Swapped out first, so that changes made by a parent's handler go into an empty m_pending
        // and not into the vector walked below.
        pending.swap(m_pending);
        // Items that only lose state are told first, as the classic list does.
        std::stable_sort(pending.begin(), pending.end(), [this](const tagPending& a, const tagPending& b) {
            // An item loses when it has no bit now that it lacked before. When the selection moves
            // from row 3 to row 5 within a batch, row 3 is told first, then row 5. The change of
            // every item has no state of its own here, so it counts as losing and sorts to the
            // front.
            const bool aLoses = (StateOf(a.row) & ~a.oldState) == 0;
            const bool bLoses = (StateOf(b.row) & ~b.oldState) == 0;
            return aLoses && !bLoses;
        });
        for (const tagPending& change : pending) {
            // For every item the new state is the reverse of the old selection bit: 0 becomes
            // LVIS_SELECTED and LVIS_SELECTED becomes 0. For one row it is read only now, so it
            // includes what earlier handlers changed.
            const UINT now = change.row < 0 ? (~change.oldState & LVIS_SELECTED) : StateOf(change.row);
            // A row that ended up as it began, such as one selected and deselected in one batch,
            // is not told.
            if (change.row >= 0 && now == change.oldState)
                continue;
            NMLISTVIEW note;
            note.iItem = change.row;
            note.uOldState = change.oldState;
            note.uNewState = now;
            note.uChanged = LVIF_STATE;
            NotifyParent(LVN_ITEMCHANGED, note.hdr);
            // The parent may destroy the list in its handler; the remaining changes are then left
            // untold.
            if (!RecordOf(m_hWnd))
                return;
        }
    }
}

LRESULT CListViewControl::NotifyParent(UINT code, NMHDR& header) const {
    const CWindowRecord* record = Record();
    if (!record || record->parent == kNoWindow)
        return 0;
    // The parent gets a pointer to this header and casts it back to the full structure named by
    // the code, so the header must be the first member of that structure.
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(record->id);
    header.code = code;
    return SendToWindow(record->parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CListViewControl::NotifyActivate(UINT code, CPoint client) {
    LVHITTESTINFO hit;
    hit.pt = client;
    // Asks with sub-items, so a click in any column names its row even without full row selection.
    // A click beside the items is told too, with iItem -1.
    HitTest(hit, true);
    NMITEMACTIVATE note;
    note.iItem = hit.iItem;
    note.iSubItem = hit.iItem >= 0 ? hit.iSubItem : 0;
    note.ptAction = client;
    // A negative key state means the key is held; both keys together give 0x0005.
    note.uKeyFlags =
        (GetKeyState(VK_SHIFT) < 0 ? 0x0004u : 0u) | (GetKeyState(VK_CONTROL) < 0 ? 0x0001u : 0u);
    NotifyParent(code, note.hdr);
}

// --- Geometry ---

int CListViewControl::RowHeight() const {
    const int text = QFontMetrics(m_tree->font()).height();
    const int image = m_images ? m_images->GetImageSize().cy : 0;
    // The taller of text and image plus one pixel: text of 13 and images of 16 give 17. The
    // delegate, HitTest, CellRect and RowRect all use this value, so rows are found where they are
    // drawn.
    return std::max(text, image) + 1;
}

QPoint CListViewControl::ToViewport(CPoint client) const {
    // Client points count from the host widget, while the viewport begins further in, below the
    // header. With an origin of (2, 20) the client point (10, 25) is (8, 5) in the viewport.
    // FromViewport goes the other way.
    const QPoint origin = m_tree->viewport()->mapTo(m_host.data(), QPoint(0, 0));
    return QPoint(client.x, client.y) - origin;
}

CRect CListViewControl::FromViewport(const QRect& rect) const {
    const QPoint origin = m_tree->viewport()->mapTo(m_host.data(), QPoint(0, 0));
    return FromQRect(rect.translated(origin));
}

void CListViewControl::HitTest(LVHITTESTINFO& info, bool subItems) const {
    info.iItem = -1;
    info.iSubItem = 0;
    info.flags = LVHT_NOWHERE;
    const QPoint point = ToViewport(info.pt);
    const QRect viewport = m_tree->viewport()->rect();
    // The viewport starts below the header, so a point on the header counts as above the items.
    if (point.y() < 0) {
        info.flags = LVHT_ABOVE;
        return;
    }
    if (point.y() >= viewport.height()) {
        info.flags = LVHT_BELOW;
        return;
    }
    if (point.x() < 0 || point.x() >= viewport.width() || m_model->Count() == 0)
        return;
    const int top = TopIndex();
    const int firstTop = m_tree->visualRect(m_model->index(top, 0)).top();
    // The row is counted from the top one: with top 10 at y 0 and rows of 17, y 40 gives 10 + 2 =
    // 12.
    const int row = top + (point.y() - firstTop) / std::max(RowHeight(), 1);
    if (row >= m_model->Count())
        return;
    // The logical number stays with a column when it is dragged elsewhere, so column 0 is the
    // item's own column wherever it stands. A negative result means the point is right of the last
    // column.
    const int column = TreeHeader().logicalIndexAt(point.x());
    if (column < 0) {
        info.flags = LVHT_TORIGHT;
        return;
    }
    // Without sub-items or full row selection only the first column belongs to the item; elsewhere
    // the answer stays LVHT_NOWHERE with iItem -1.
    if (!subItems && column != 0 && !(m_extended & LVS_EX_FULLROWSELECT))
        return;
    info.iItem = row;
    info.iSubItem = column;
    info.flags = LVHT_ONITEMLABEL;
    CRect icon;
    // CellRect answers in client coordinates, so it is compared with the point as it came in, not
    // with the converted one.
    if (column == 0 && m_images && CellRect(row, 0, LVIR_ICON, icon) && icon.PtInRect(info.pt))
        info.flags = LVHT_ONITEMICON;
}

bool CListViewControl::CellRect(int row, int column, int area, CRect& rect) const {
    if (row < 0 || row >= m_model->Count() || !m_model->Column(column))
        return false;
    // The bounds of the first column mean the whole row; for the other columns they are just the
    // cell.
    if (column == 0 && area == LVIR_BOUNDS)
        return RowRect(row, LVIR_BOUNDS, rect);
    const QHeaderView& header = TreeHeader();
    const int top = m_tree->visualRect(m_model->index(row, 0)).top();
    QRect cell(header.sectionViewportPosition(column), top, header.sectionSize(column), RowHeight());
    if (column == 0 && (area == LVIR_ICON || area == LVIR_LABEL)) {
        const int imageWidth = m_images ? m_images->GetImageSize().cx : 0;
        // The indent counts in image widths. With images of 16 and an indent of 2, the icon starts
        // 2 + 32 = 34 from the cell's left edge and the label at 34 + 16 + 2 = 52. Without images
        // there is no indent, and the parent isn't asked for one.
        const int indent = imageWidth > 0 ? m_model->AskCell(row, 0, LVIF_INDENT).indent * imageWidth : 0;
        const int iconLeft = cell.left() + kLabelInset + indent;
        if (area == LVIR_ICON)
            cell = QRect(iconLeft, cell.top(), imageWidth, cell.height());
        else
            cell.setLeft(iconLeft + (imageWidth > 0 ? imageWidth + kLabelInset : 0));
    }
    rect = FromViewport(cell);
    return true;
}

bool CListViewControl::RowRect(int row, int area, CRect& rect) const {
    if (row < 0 || row >= m_model->Count() || m_model->ColumnCount() == 0)
        return false;
    if (area == LVIR_ICON || area == LVIR_LABEL)
        return CellRect(row, 0, area, rect);
    const QHeaderView& header = TreeHeader();
    // Columns can be dragged, so the row starts at the column shown first, which need not be
    // column 0. The left edge is negative when the view is scrolled sideways, and the width is
    // that of all columns together.
    const int first = header.logicalIndex(0);
    const int top = m_tree->visualRect(m_model->index(row, 0)).top();
    const int left = header.sectionViewportPosition(first);
    rect = FromViewport(QRect(left, top, header.length(), RowHeight()));
    return true;
}

int CListViewControl::FittingWidth(int column, bool useHeader) const {
    const tagListColumn* info = m_model->Column(column);
    if (!info)
        return 0;
    const QFontMetrics metrics(m_tree->font());
    int width = 0;
    const int imageWidth = m_images ? m_images->GetImageSize().cx : 0;
    const int first = TopIndex();
    // Only the rows on screen are measured, since each text has to be asked for. One row beyond
    // the full page is included for a partly visible one; an empty list gives -1 and the loop
    // doesn't run.
    const int last = std::min(first + CountPerPage(), m_model->Count() - 1);
    for (int row = first; row <= last; ++row) {
        const UINT mask = LVIF_TEXT | (column == 0 ? LVIF_INDENT | (m_images ? LVIF_IMAGE : 0) : 0);
        const tagListCell cell = m_model->AskCell(row, column, mask);
        int cellWidth = metrics.horizontalAdvance(cell.text);
        // Mirrors PaintCell's layout, so the widest text just fits without dots. Text of 50 with
        // an indent of 1 and images of 16 needs 4 + 16 + 18 more, so 88; PaintCell then starts the
        // text at 36 and leaves exactly 50.
        if (column == 0)
            cellWidth +=
                2 * kLabelInset + cell.indent * imageWidth + (imageWidth > 0 ? imageWidth + kLabelInset : 0);
        else
            cellWidth += 2 * kCellInset;
        width = std::max(width, cellWidth);
    }
    if (useHeader)
        width = std::max(width, metrics.horizontalAdvance(info->text) + 2 * kCellInset + 4);
    return width;
}

void CListViewControl::ClearSelection() {
    // The focused item stays the current one; only the selection goes.
    m_tree->selectionModel()->clearSelection();
}

// --- Styles, font, layout, painting ---

void CListViewControl::ApplyStyles() {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    const DWORD style = record->style;
    m_tree->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
    const Qt::ScrollBarPolicy bars = (style & LVS_NOSCROLL) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    m_tree->setVerticalScrollBarPolicy(bars);
    m_tree->setHorizontalScrollBarPolicy(bars);
    if (CHeaderControl* header = CHeaderControl::Of(m_header)) {
        header->SetMovable((m_extended & LVS_EX_HEADERDRAGDROP) != 0);
        header->SetClickable(!(style & LVS_NOSORTHEADER));
    }
    if (CWnd* header = CWnd::FromHandle(m_header))
        header->ShowWindow((style & LVS_NOCOLUMNHEADER) ? SW_HIDE : SW_SHOWNA);
    // Showing or hiding the header changes the room left for the tree.
    Layout();
}

void CListViewControl::RecalculateRows() {
    // Uniform row heights are measured once; switching them off and on measures again.
    m_tree->setUniformRowHeights(false);
    m_tree->setUniformRowHeights(true);
    m_tree->doItemsLayout();
    m_tree->Settle();
    m_tree->viewport()->update();
}

void CListViewControl::ColumnsChanged() {
    m_tree->Settle();
}

void CListViewControl::ApplyFontOf(CFont* pFont) {
    // The header gets its font before Layout, which asks it for its preferred height.
    ApplyFont(pFont);
    if (CWnd* header = CWnd::FromHandle(m_header))
        header->SetFont(pFont, TRUE);
    RecalculateRows();
    Layout();
}

void CListViewControl::Layout() {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    CRect inner = ControlInnerRect(*record);
    CWnd* header = CWnd::FromHandle(m_header);
    const CHeaderControl* headerControl = CHeaderControl::Of(m_header);
    if (header && headerControl && !(record->style & LVS_NOCOLUMNHEADER)) {
        // The header never takes more than the inner height, so the tree's rectangle can shrink to
        // nothing but not turn negative.
        const int height = std::min(headerControl->PreferredHeight(), inner.Height());
        header->MoveWindow(inner.left, inner.top, inner.Width(), height);
        inner.top += height;
    }
    SetWidgetRect(inner);
}

void CListViewControl::PaintFrame(CDC& dc) {
    if (const CWindowRecord* record = Record())
        PaintControlFrame(dc, *record, RefreshColors());
}

void CListViewControl::SetRedraw(bool redraw) {
    m_tree->setUpdatesEnabled(redraw);
    // The header is a widget of its own and has to be held back separately.
    if (QWidget* header = CHeaderControl::Of(m_header) ? CHeaderControl::Of(m_header)->Widget() : nullptr)
        header->setUpdatesEnabled(redraw);
    if (redraw)
        m_tree->viewport()->update();
}

const QImage* CListViewControl::ImageOf(int image, COLORREF back) const {
    if (!m_images || image < 0 || image >= m_images->GetImageCount())
        return nullptr;
    // The background is part of the key because the picture is painted onto it: an image seen on
    // plain and on highlighted rows is kept twice.
    const auto key = std::make_pair(image, back);
    auto it = m_imageCache.find(key);
    if (it != m_imageCache.end())
        return &it->second;
    // The image list draws into a context of ours; its picture is kept for the next rows.
    const CSize size = m_images->GetImageSize();
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr))
        return nullptr;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, back);
    m_images->Draw(&dc, image, CPoint(0, 0), ILD_TRANSPARENT);
    // The bitmap is taken out of the context before its surface is read.
    dc.SelectObject(old);
    if (!bitmap.GetSurface())
        return nullptr;
    // A copy, because the bitmap ends with this call. The pointer returned leads into the cache
    // and is good only until SetImageList clears it.
    it = m_imageCache.emplace(key, bitmap.GetSurface()->image.copy()).first;
    return &it->second;
}

void CListViewControl::PaintRow(QPainter& painter, const QRect& rowRect, int row) const {
    const QHeaderView& header = TreeHeader();
    const bool selected = (StateOf(row) & LVIS_SELECTED) != 0;
    const int width = m_tree->viewport()->width();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (header.isSectionHidden(column))
            continue;
        const QRect cell(header.sectionViewportPosition(column), rowRect.top(), header.sectionSize(column),
                         rowRect.height());
        // Cells scrolled out of sight are skipped before PaintCell, so the parent is not asked for
        // their contents.
        if (cell.right() < 0 || cell.left() >= width || cell.width() <= 0)
            continue;
        PaintCell(painter, cell, row, column, selected);
    }
    const QModelIndex current = m_tree->currentIndex();
    if (GetFocusWindow() != m_hWnd || !current.isValid() || current.row() != row)
        return;
    // The focused item's dotted frame: around the row, or around the first column's label.
    CRect frame;
    const bool fullRow = (m_extended & LVS_EX_FULLROWSELECT) != 0;
    if (!(fullRow ? RowRect(row, LVIR_BOUNDS, frame) : CellRect(row, 0, LVIR_LABEL, frame)))
        return;
    // The rectangles come in client coordinates but the painter works in the viewport, so the
    // offset is taken off again.
    QRect box = ToQRect(frame).translated(-m_tree->viewport()->mapTo(m_host.data(), QPoint(0, 0)));
    QPen dotted(ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
    dotted.setStyle(Qt::DotLine);
    painter.save();
    painter.setPen(dotted);
    // A one pixel pen draws the right and bottom lines just outside the given rectangle; the -1
    // brings them inside.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.restore();
}

void CListViewControl::PaintCell(QPainter& painter, const QRect& cell, int row, int column,
                                 bool selected) const {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    const bool focused = GetFocusWindow() == m_hWnd;
    const bool fullRow = (m_extended & LVS_EX_FULLROWSELECT) != 0;
    // Without the focus a selection shows only under LVS_SHOWSELALWAYS, and without full row
    // selection only the first column is marked.
    const bool marked =
        selected && (focused || (record->style & LVS_SHOWSELALWAYS)) && (fullRow || column == 0);
    const QPalette& palette = m_tree->palette();
    const COLORREF base = FromQRgb(palette.color(QPalette::Base).rgb());
    COLORREF back = base;
    COLORREF text = (record->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT)
                                                  : FromQRgb(palette.color(QPalette::Text).rgb());
    if (marked) {
        // Without the focus a kept selection shows in the button face colour.
        back = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    UINT mask = LVIF_TEXT;
    if (column == 0)
        mask |= LVIF_INDENT | (m_images ? LVIF_IMAGE : 0);
    const tagListCell content = m_model->AskCell(row, column, mask);
    painter.save();
    painter.setClipRect(cell);
    // The plain background goes down first over the whole cell, as the marking below may cover
    // just a part of it.
    painter.fillRect(cell, ToQColor(base));
    QRect textRect = cell.adjusted(kCellInset, 0, -kCellInset, 0);
    if (column == 0) {
        int x = cell.left() + kLabelInset;
        if (m_images) {
            const CSize size = m_images->GetImageSize();
            x += content.indent * size.cx;
            const COLORREF imageBack = marked && fullRow ? back : base;
            // With full row selection the marking runs under the indent and the image too, and the
            // image is fetched with that same background; otherwise both stay plain.
            if (marked && fullRow)
                painter.fillRect(
                    QRect(cell.left(), cell.top(), x + size.cx + kLabelInset - cell.left(), cell.height()),
                    ToQColor(back));
            if (const QImage* image = ImageOf(content.image, imageBack))
                painter.drawImage(QPoint(x, cell.top() + (cell.height() - size.cy) / 2), *image);
            x += size.cx + kLabelInset;
        }
        // right() is the last pixel inside, hence the + 1. In a cell at 0 that is 100 wide, with
        // images of 16 and no indent, the text starts at 20 and has 78 pixels; in a very narrow
        // cell the width stops at 0.
        textRect = QRect(x, cell.top(), std::max(cell.right() + 1 - kLabelInset - x, 0), cell.height());
        if (marked)
            painter.fillRect(
                QRect(x - kLabelInset, cell.top(), cell.right() + 1 - (x - kLabelInset), cell.height()),
                ToQColor(back));
    } else if (marked) {
        painter.fillRect(cell, ToQColor(back));
    }
    const tagListColumn* info = m_model->Column(column);
    // The first column is left aligned whatever its format says.
    const Qt::Alignment alignment =
        column == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : AlignmentOfFormat(info ? info->format : 0);
    painter.setFont(m_tree->font());
    painter.setPen(ToQColor(text));
    const QFontMetrics metrics(m_tree->font());
    painter.drawText(textRect, static_cast<int>(alignment) | Qt::TextSingleLine,
                     Ellipsized(metrics, content.text, textRect.width()));
    painter.restore();
}
