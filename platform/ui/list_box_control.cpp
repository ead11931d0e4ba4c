// The Qt side of the list box windows: the view over the items, drawn as the classic list box draws
// (text on the window colour, the selection in the highlight colours, a dotted caret when focused,
// check boxes in front of the texts of a check list).

#include "platform/ui/list_box_control.h"

#include "platform/ui/classic_style.h"
#include "platform/ui/control_frame.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/qt_scroll_bar.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QPainter>

#include <algorithm>

namespace {

// Text keeps this far from the item's left edge, as the classic list box draws it.
constexpr int kTextInset = 2;
// The classic check box is 13 pixels square.
constexpr int kCheckBoxSize = 13;
// A check list's items are this much taller than the font, for their boxes.
constexpr int kCheckItemExtra = 3;

// Paints in layers, shadow lines before light ones, so the corners they share end up light. Check
// 2 and a disabled item both get the grey face and the grey tick; an unchecked disabled item shows
// only the grey face.
void DrawCheckBox(QPainter& painter, const QRect& box, int check, bool enabled) {
    // Sunken two-pixel edge around the window colour, as the classic check box.
    const QRect r = box.adjusted(0, 0, -1, -1);
    painter.setPen(ToQColor(GetSysColor(COLOR_3DSHADOW)));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(ToQColor(GetSysColor(COLOR_3DHIGHLIGHT)));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    const QRect inner = r.adjusted(1, 1, -1, -1);
    painter.setPen(ToQColor(GetSysColor(COLOR_3DDKSHADOW)));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(ToQColor(GetSysColor(COLOR_3DLIGHT)));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    const QRect face = inner.adjusted(1, 1, 0, 0);
    const bool grey = !enabled || check == 2;
    painter.fillRect(face, ToQColor(GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW)));
    if (check == 0)
        return;
    // The tick: three pixels thick, down from the left and up to the right.
    const QColor mark = ToQColor(GetSysColor(check == 2 || !enabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    // The tick is 7 pixels wide and 7 high. For a 13 pixel box at 0,0 the face starts at 2 and is
    // 9 wide, so x is 3 and y is 5; the columns then cover 3 to 9 both ways, one pixel inside the
    // face.
    const int x = face.left() + (face.width() - 7) / 2;
    const int y = face.top() + (face.height() - 7) / 2 + 2;
    static constexpr int kRise[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i)
        painter.fillRect(x + i, y + kRise[i] - 2, 1, 3, mark);
}

} // namespace

// Shared by painting and by CheckBoxAt, so the area that takes a press follows what is drawn. Both
// results are in the coordinates of the rectangle passed in. An item at 0,0 that is 16 high gets a
// 13 pixel box at 2,1 and its text at 18; one 10 high gets an 8 pixel box.
tagCheckItemLayout CheckItemLayout(const QRect& item) {
    tagCheckItemLayout layout;
    const int size = std::min(kCheckBoxSize, std::max(item.height() - 2, 1));
    layout.box = QRect(item.left() + 2, item.top() + (item.height() - size) / 2, size, size);
    // QRect::right() is the last column inside the box, hence the first + 1.
    layout.textLeft = layout.box.right() + 1 + kTextInset + 1;
    return layout;
}

// Draws the items of one list box.
class CListBoxDelegate final : public QAbstractItemDelegate {
public:
    CListBoxDelegate(QObject* parent, HWND hWnd) : QAbstractItemDelegate(parent), m_hWnd(hWnd) {}

    // Only a starting value: RelayoutItems sets the real height, and it also copies the check list
    // flag from the control.
    int m_height = 13;
    bool m_checkList = false;
    // Borrowed from the control; while it is null, items draw as enabled and unchecked.
    const CListItems* m_items = nullptr;

    // Draws back to front: check box, selection bar, text, caret. The text comes from the model,
    // while check and enabled state are read directly from m_items.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        const QRect item = option.rect;
        int textLeft = item.left() + kTextInset;
        QRect highlight = item;
        const bool enabled = !m_items || m_items->IsEnabled(row);
        if (m_checkList) {
            const tagCheckItemLayout layout = CheckItemLayout(item);
            DrawCheckBox(*painter, layout.box, m_items ? m_items->Check(row) : 0, enabled);
            textLeft = layout.textLeft;
            // The selection marks the text column only; the box stays as it is.
            highlight.setLeft(layout.textLeft - kTextInset);
        }
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        if (selected)
            painter->fillRect(highlight, palette.color(QPalette::Highlight));
        // A disabled item keeps grey text even when selected; only the bar behind it then shows
        // the selection.
        QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (!enabled)
            text = ToQColor(GetSysColor(COLOR_GRAYTEXT));
        // The clip, font and pen set from here on must not carry over to the next item, which is
        // drawn with the same painter.
        painter->save();
        painter->setClipRect(item);
        painter->setFont(option.font);
        painter->setPen(text);
        // The width is held at 0 or more, because in a very narrow list the text column can start
        // beyond the item's right edge.
        const QRect textRect(textLeft, item.top(), std::max(item.right() + 1 - textLeft, 0), item.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        const QAbstractItemView* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // The caret depends on the window that has the focus in this platform layer, not on Qt's
        // focus state, so a focus change needs a repaint from the class procedure.
        if (view && view->currentIndex() == index && GetFocusWindow() == m_hWnd) {
            QPen dotted(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
            dotted.setStyle(Qt::DotLine);
            painter->setPen(dotted);
            // A one pixel pen draws a rectangle's right and bottom lines one pixel beyond its
            // size; the adjustment keeps the dots inside the highlight.
            painter->drawRect(highlight.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    // Gives the same height for every row, as the view's uniform item sizes require.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width() > 0 ? option.rect.width() : 1, m_height);
    }

private:
    HWND m_hWnd = kNoWindow;
};

namespace {

// The unchecked cast relies on Attach, which installs a CListBoxDelegate before anything asks for
// it.
CListBoxDelegate* DelegateOf(QListView* view) {
    return static_cast<CListBoxDelegate*>(view->itemDelegate());
}

} // namespace

CListBoxControl::CListBoxControl(CHostWidget& host, HWND hWnd, QListView* view)
    : CQtBridge(host, hWnd, view), m_view(view) {}

// Does nothing without a host widget, or when the window already has a bridge, so a repeated call
// cannot add a second view. The styles and the font are applied last, once delegate and model are
// in place.
void CListBoxControl::Attach(CWindowRecord& record, const CREATESTRUCT&) {
    if (!record.peer || record.bridge)
        return;
    auto* view = new QListView;
    view->setFrameShape(QFrame::NoFrame);
    view->setUniformItemSizes(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setDragEnabled(false);
    UseClassicScrollBars(*view);
    UseClassicLook(*view);
    auto* control = new CListBoxControl(*record.peer, record.hwnd, view);
    control->m_items = new CListItems;
    // The view owns the model, and the delegate too through its constructor, so neither is deleted
    // by hand.
    control->m_items->setParent(view);
    auto* delegate = new CListBoxDelegate(view, record.hwnd);
    delegate->m_items = control->m_items;
    view->setItemDelegate(delegate);
    view->setModel(control->m_items);
    // Qt delivers the mouse events of a scroll area to its viewport, not to the view itself.
    control->AddMouseWidget(view->viewport());
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, control,
                     [control] { control->OnUserSelectionChange(); });
    record.bridge = control;
    control->ApplyFontOf(nullptr);
    control->ApplyStyles();
    control->Layout();
}

// Comparing the class procedure is what makes the cast valid: only windows of this class carry a
// CListBoxControl as their bridge. The result is also null while no bridge is attached.
CListBoxControl* CListBoxControl::Of(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    if (!record || !record->wndClass || record->wndClass->proc != ListBoxWindowProc)
        return nullptr;
    return static_cast<CListBoxControl*>(record->bridge);
}

const CWindowRecord* CListBoxControl::Record() const {
    return RecordOf(m_hWnd);
}

UINT CListBoxControl::ColorKind() const {
    return CTLCOLOR_LISTBOX;
}

// --- Items and selection ---

int CListBoxControl::InsertText(int index, const QString& text, bool sorted) {
    // While m_quiet is set, OnUserSelectionChange ignores what Qt reports, so changes made by the
    // program never reach the parent.
    CFlagScope quiet(m_quiet);
    const int at = m_items->InsertText(index, text, sorted);
    return at < 0 ? LB_ERR : at;
}

bool CListBoxControl::RemoveItem(int index) {
    if (!m_items->IsValid(index))
        return false;
    // Has to be read before the removal, since Qt moves the current item, and with it the
    // selection, to a neighbour when its row goes.
    const bool wasSelected = GetSelection() == index;
    CFlagScope quiet(m_quiet);
    m_items->Remove(index);
    // The classic list box has no selection after its selected item went.
    if (wasSelected)
        m_view->selectionModel()->clearSelection();
    return true;
}

void CListBoxControl::RemoveAll() {
    CFlagScope quiet(m_quiet);
    m_items->Clear();
}

// Reading the first entry is enough because the view selects one item at most.
int CListBoxControl::GetSelection() const {
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

// Any negative index clears the selection and counts as success, but the caret stays where it was.
// An index past the end changes nothing and returns false.
bool CListBoxControl::SetSelection(int index) {
    CFlagScope quiet(m_quiet);
    if (index < 0) {
        m_view->selectionModel()->clearSelection();
        return true;
    }
    if (!m_items->IsValid(index))
        return false;
    const QModelIndex at = m_items->index(index);
    // Moves caret and selection together, dropping the previous selection.
    m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(at);
    return true;
}

int CListBoxControl::GetCaret() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Reached from Qt's signal and again from EndPress. During a press the change is only remembered;
// otherwise the parent hears of it at once, provided the window has LBS_NOTIFY.
void CListBoxControl::OnUserSelectionChange() {
    if (m_quiet)
        return;
    if (m_pressing) {
        m_pendingChange = true;
        return;
    }
    const CWindowRecord* record = Record();
    if (record && (record->style & LBS_NOTIFY))
        NotifyParent(m_hWnd, LBN_SELCHANGE);
}

void CListBoxControl::BeginPress() {
    m_pressing = true;
    m_pendingChange = false;
}

// Release, loss of capture and double click all end a press; the first to arrive does the work and
// later calls return at once. Both flags are cleared before the parent is told: with m_pressing
// still set the change would only be put off again.
void CListBoxControl::EndPress() {
    if (!m_pressing)
        return;
    m_pressing = false;
    if (!m_pendingChange)
        return;
    m_pendingChange = false;
    OnUserSelectionChange();
}

void CListBoxControl::SetRedraw(bool redraw) {
    m_view->setUpdatesEnabled(redraw);
    if (redraw)
        m_view->viewport()->update();
}

// --- Geometry ---

int CListBoxControl::FontHeight() const {
    return QFontMetrics(m_view->font()).height();
}

int CListBoxControl::ItemHeight() const {
    return DelegateOf(m_view)->m_height;
}

// The one place that hands height and check list flag to the delegate, so it must run after a
// change of font, set height or list kind. With a 13 pixel font a plain list gets 13 and a check
// list 16; a height set to 20 wins in both.
void CListBoxControl::RelayoutItems() {
    CListBoxDelegate* delegate = DelegateOf(m_view);
    delegate->m_checkList = m_checkList;
    const int automatic = FontHeight() + (m_checkList ? kCheckItemExtra : 0);
    delegate->m_height = m_explicitHeight > 0 ? m_explicitHeight : automatic;
    // Uniform item sizes are measured once; switching them off and on measures again.
    m_view->setUniformItemSizes(false);
    m_view->setUniformItemSizes(true);
    m_view->doItemsLayout();
    m_view->viewport()->update();
}

// Zero is refused because m_explicitHeight uses it for "the font decides". Once a height is set,
// later font changes no longer alter it.
bool CListBoxControl::SetItemHeight(int height) {
    if (height <= 0 || height > 255)
        return false;
    m_explicitHeight = height;
    RelayoutItems();
    return true;
}

// Finds the item under a point just inside the viewport's corner; an empty list answers 0, not -1.
int CListBoxControl::TopIndex() const {
    const QModelIndex top = m_view->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

// The scroll range ends with the last item, so for an index near the end TopIndex may afterwards
// report a smaller one.
bool CListBoxControl::SetTopIndex(int index) {
    if (!m_items->IsValid(index))
        return false;
    m_view->scrollTo(m_items->index(index), QAbstractItemView::PositionAtTop);
    return true;
}

// The viewport starts inside the window's frame. With its origin at 2,2 the client point 10,20
// becomes 8,18; FromViewport adds the same offset back.
QPoint CListBoxControl::ToViewport(CPoint client) const {
    const QPoint origin = m_view->viewport()->mapTo(m_host.data(), QPoint(0, 0));
    return QPoint(client.x, client.y) - origin;
}

CRect CListBoxControl::FromViewport(const QRect& rect) const {
    const QPoint origin = m_view->viewport()->mapTo(m_host.data(), QPoint(0, 0));
    return FromQRect(rect.translated(origin));
}

// Widened to the whole viewport, as a row takes presses over its full width. A bad index gives an
// empty rectangle.
CRect CListBoxControl::ItemRect(int index) const {
    if (!m_items->IsValid(index))
        return CRect();
    QRect rect = m_view->visualRect(m_items->index(index));
    rect.setWidth(m_view->viewport()->width());
    return FromViewport(rect);
}

int CListBoxControl::ItemAt(CPoint client, bool& outside) const {
    outside = true;
    const int count = m_items->Count();
    if (count == 0)
        return -1;
    const QPoint point = ToViewport(client);
    const QRect viewport = m_view->viewport()->rect();
    // Only x is clamped, so a point beside the list still finds the row at its height: in a
    // viewport 100 wide, x = 130 is looked up at 99 and the row is returned with outside set.
    const QModelIndex at =
        m_view->indexAt(QPoint(std::clamp(point.x(), 0, std::max(viewport.width() - 1, 0)), point.y()));
    if (at.isValid()) {
        outside = !viewport.contains(point);
        return at.row();
    }
    // Above the first visible item or below the last: the nearest one.
    return point.y() < 0 ? TopIndex() : count - 1;
}

// --- The check list ---

void CListBoxControl::MakeCheckList() {
    // Create and PreSubclassWindow may both ask for this; the second call finds the flag set.
    // Nothing turns a check list back.
    if (m_checkList)
        return;
    m_checkList = true;
    RelayoutItems();
}

int CListBoxControl::CheckBoxAt(CPoint client) const {
    if (!m_checkList)
        return -1;
    bool outside = false;
    const int index = ItemAt(client, outside);
    if (index < 0 || outside)
        return -1;
    const CRect item = ItemRect(index);
    const tagCheckItemLayout layout = CheckItemLayout(ToQRect(item));
    // The whole column in front of the text counts as the box.
    return client.x < layout.textLeft - kTextInset ? index : -1;
}

// Unchecked and indeterminate both become checked, and checked becomes unchecked. A caret of -1 or
// a disabled item ends here without a notification. The parent is told even without LBS_NOTIFY.
void CListBoxControl::ToggleCheckByUser(int index) {
    if (!m_items->IsValid(index) || !m_items->IsEnabled(index))
        return;
    m_items->SetCheck(index, m_items->Check(index) == 1 ? 0 : 1);
    NotifyParent(m_hWnd, CLBN_CHKCHANGE);
}

// --- Styles, font, layout, painting ---

void CListBoxControl::ApplyStyles() {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    const DWORD style = record->style;
    m_view->setSelectionMode((style & LBS_NOSEL) ? QAbstractItemView::NoSelection
                                                 : QAbstractItemView::SingleSelection);
    // LBS_DISABLENOSCROLL counts only together with WS_VSCROLL; without that style no bar appears,
    // however many items there are.
    Qt::ScrollBarPolicy vertical = Qt::ScrollBarAlwaysOff;
    if (style & WS_VSCROLL)
        vertical = (style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    m_view->setVerticalScrollBarPolicy(vertical);
}

void CListBoxControl::ApplyFontOf(CFont* pFont) {
    // The font goes first, because RelayoutItems measures the view's current font.
    ApplyFont(pFont);
    RelayoutItems();
}

void CListBoxControl::Layout() {
    if (const CWindowRecord* record = Record())
        SetWidgetRect(ControlInnerRect(*record));
}

void CListBoxControl::PaintFrame(CDC& dc) {
    if (const CWindowRecord* record = Record())
        PaintControlFrame(dc, *record, RefreshColors());
}
