// The Qt side of a toolbar: images with light grey made transparent and an embossed form for disabled
// commands, rows of QToolBar with flat buttons, clicks posted as commands, tooltips and hovering.

#include "platform/ui/tool_bar_control.h"

#include "platform/base/post_queue.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/window_record.h"

#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

namespace {

// The alpha byte counts in the comparison: only a fully opaque pixel of exactly this grey matches,
// and a neighbour such as 0xFFC0C0C1 stays visible.
constexpr QRgb kTransparentGrey = 0xFFC0C0C0;

// The classic look of flat buttons, with rows that lay their items edge to edge: no frame, handle,
// margins or spacing of their own, separators as wide as the bar says.
class CToolRowStyle final : public QProxyStyle {
public:
    explicit CToolRowStyle(QStyle* base) : QProxyStyle(base) {}

    // With these metrics at zero, a QToolBar's own layout puts items exactly where the bar
    // calculated them. A nonzero spacing would make a row need more width than the rectangle
    // ShowRows gives it, and buttons at its end could be pushed out.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
        case PM_ToolBarHandleExtent:
            return 0;
        case PM_ToolBarSeparatorExtent:
            return CToolBar::kSeparatorWidth;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ToolBar)
            return; // the bar window paints the face beneath
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelToolBar)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QStyle* ToolRowStyle() {
    // Lives as long as the program: widgets keep a pointer to it.
    static CToolRowStyle* s_style = [] {
        // The factory returns null for a style it does not have, hence the second choice. The
        // proxy style takes ownership of the base.
        QStyle* base = QStyleFactory::create(QStringLiteral("Windows"));
        return new CToolRowStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")));
    }();
    return s_style;
}

// The classic disabled look: the dark parts of the image in shadow grey, with a white copy one pixel
// down and right beneath.
QPixmap EmbossedOf(const QImage& image) {
    // The mask is opaque black where the image counts as dark and transparent elsewhere; both
    // tinted copies are cut from it.
    QImage mask(image.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The limit leaves light parts out: a grey of 0x80 (128) is below 192 and is embossed,
            // while 0xC0 and white are not. Pixels made transparent earlier have colour 0, which
            // would count as dark without the alpha test.
            if (qAlpha(pixel) != 0 && qGray(pixel) < 0xC0)
                mask.setPixel(x, y, 0xFF000000);
        }
    }
    // SourceIn keeps the alpha of the mask and replaces its colour, so the fill reaches only the
    // dark pixels.
    const auto tinted = [&mask](COLORREF colour) {
        QImage copy = mask;
        QPainter painter(&copy);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(copy.rect(), ToQColor(colour));
        return copy;
    };
    QImage result(image.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The highlight goes first so that the shadow copy covers it where they overlap. The result is
    // no larger than the image, so the highlight of dark pixels in the last column or row is
    // clipped.
    painter.drawImage(1, 1, tinted(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawImage(0, 0, tinted(GetSysColor(COLOR_BTNSHADOW)));
    painter.end();
    return QPixmap::fromImage(result);
}

CWnd* OwnerOf(HWND hWnd) {
    CWnd* bar = CWnd::FromHandle(hWnd);
    return bar ? bar->GetOwner() : nullptr;
}

} // namespace

CToolBarControl::CToolBarControl(CHostWidget& host, HWND hWnd, QWidget* rows)
    : CQtBridge(host, hWnd, rows), m_rows(rows) {}

CToolBarControl::~CToolBarControl() = default;

CToolBarControl* CToolBarControl::Of(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    return record ? dynamic_cast<CToolBarControl*>(record->bridge) : nullptr;
}

UINT CToolBarControl::ColorKind() const {
    return CTLCOLOR_STATIC;
}

// Null strips and empty sizes are refused before anything is cleared, so the former images survive
// them. A strip narrower than one cell also gives false, but by then the old images are gone.
// Columns left over at the right are dropped: 100 pixels at 16 per cell give 6 cells. Buttons
// already shown keep their icons until ApplyState or ShowRows runs.
bool CToolBarControl::SetImages(const QImage& strip, QSize imageSize) {
    if (strip.isNull() || imageSize.width() <= 0 || imageSize.height() <= 0)
        return false;
    m_normal.clear();
    m_disabled.clear();
    m_imageSize = imageSize;
    const int cells = strip.width() / imageSize.width();
    for (int i = 0; i < cells; ++i) {
        // The conversion comes before the pixel loop because a format without alpha could not hold
        // the transparent value written there.
        QImage cell = strip.copy(i * imageSize.width(), 0, imageSize.width(), imageSize.height())
                          .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                if (cell.pixel(x, y) == kTransparentGrey)
                    cell.setPixel(x, y, 0);
            }
        }
        m_normal.push_back(QPixmap::fromImage(cell));
        // The embossed form is made from the cell after its grey was cut out, so the background
        // leaves no trace in it.
        m_disabled.push_back(EmbossedOf(cell));
    }
    return cells > 0;
}

// An image number outside the list gives an empty icon. The choice of picture follows fsState
// alone; giving both icon modes the same pixmap keeps Qt from generating its own greyed version.
QIcon CToolBarControl::IconOf(const tagToolButton& button) const {
    QIcon icon;
    if (button.nImage < 0 || button.nImage >= ImageCount())
        return icon;
    const auto index = static_cast<std::size_t>(button.nImage);
    const bool enabled = (button.fsState & TBSTATE_ENABLED) != 0;
    icon.addPixmap(enabled ? m_normal[index] : m_disabled[index], QIcon::Normal);
    // Behind a modal dialog the whole frame is disabled; the buttons keep their looks then.
    icon.addPixmap(enabled ? m_normal[index] : m_disabled[index], QIcon::Disabled);
    return icon;
}

// The index must be valid in m_buttons. The command id is copied into the click handler here, so a
// later change of nID reaches clicks only when ShowRows builds the buttons anew.
QToolButton* CToolBarControl::MakeButton(int nIndex, QSize size) {
    auto* button = new QToolButton;
    button->setStyle(ToolRowStyle());
    button->setAutoRaise(m_flat);
    // A click leaves the keyboard focus where it was, so the command still finds the window the
    // user was working in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(size);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    const HWND self = m_hWnd;
    const UINT id = m_buttons[static_cast<std::size_t>(nIndex)].nID;
    // The handler holds the window handle and looks the owner up at click time, instead of keeping
    // pointers that could outlive their objects. With the button as context, the connection ends
    // with it.
    QObject::connect(button, &QToolButton::clicked, button, [self, id] {
        // Posted: the command may hide or destroy this bar while Qt is still inside the click.
        if (CWnd* owner = OwnerOf(self))
            ::PostMessage(owner->m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    });
    return button;
}

// Deletion waits for the event loop, so the rows are hidden at once to keep them from showing
// beside their successors. The widget list is refilled with nulls, one per button, because
// ShowRows writes into it by button index. The hover mark is reset directly, without SetHovered,
// so no prompt is sent from here.
void CToolBarControl::ClearRows() {
    for (QToolBar* row : m_rowBars) {
        row->hide();
        row->deleteLater(); // a button of it may be inside its own event now
    }
    m_rowBars.clear();
    m_buttonWidgets.assign(m_buttons.size(), nullptr);
    m_hovered = -1;
}

// Rebuilds all rows from the rectangles, which are in button order. A row opens at its first
// visible item, grows by union and closes at a wrap mark. For a 23 wide button at 0, a separator
// of 8 at 23 and a button of 23 at 31, the row becomes 54 wide.
void CToolBarControl::ShowRows(const std::vector<CRect>& itemRects) {
    ClearRows();
    if (!m_rows)
        return;
    QToolBar* row = nullptr;
    QRect rowRect;
    const auto closeRow = [&] {
        if (!row)
            return;
        row->setGeometry(rowRect);
        row->show();
        m_rowBars.push_back(row);
        row = nullptr;
    };
    for (std::size_t i = 0; i < m_buttons.size() && i < itemRects.size(); ++i) {
        const tagToolButton& button = m_buttons[i];
        const QRect rect = ToQRect(itemRects[i]);
        const bool ending = button.EndsRow();
        // Items without a widget must still close the row when they carry the wrap mark; otherwise
        // the next row's buttons would join this one. A separator that ends a row is left out, as
        // its gap lies between the rows.
        if (button.IsHidden() || (ending && button.IsSeparator()) || rect.isEmpty()) {
            if (ending)
                closeRow();
            continue;
        }
        if (!row) {
            row = new QToolBar(m_rows);
            row->setStyle(ToolRowStyle());
            row->setMovable(false);
            row->setFloatable(false);
            row->setFocusPolicy(Qt::NoFocus);
            row->setContextMenuPolicy(Qt::PreventContextMenu);
            row->setIconSize(m_imageSize);
            // Moves over a row's gaps travel up to the bar, which shows no prompt there.
            row->setMouseTracking(true);
            rowRect = rect;
        }
        rowRect = rowRect.united(rect);
        if (button.IsSeparator()) {
            QAction* separator = row->addSeparator();
            if (QWidget* widget = row->widgetForAction(separator)) {
                widget->setFixedSize(rect.size());
                widget->setMouseTracking(true);
            }
        } else {
            QToolButton* widget = MakeButton(static_cast<int>(i), rect.size());
            row->addWidget(widget);
            // The widget must be in the list before ApplyState, which finds it there by index and
            // does nothing for a null entry.
            m_buttonWidgets[i] = widget;
            ApplyState(static_cast<int>(i));
        }
        if (ending)
            closeRow();
    }
    // The last row need not carry a wrap mark; after one that did, this call finds no open row and
    // does nothing.
    closeRow();
}

QToolButton* CToolBarControl::ButtonWidget(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_buttonWidgets.size()))
        return nullptr;
    return m_buttonWidgets[static_cast<std::size_t>(nIndex)].data();
}

// Brings the widget in line with m_buttons, so a change of state there shows only after this call.
// Separators and hidden buttons have no widget and are skipped.
void CToolBarControl::ApplyState(int nIndex) {
    QToolButton* widget = ButtonWidget(nIndex);
    if (!widget)
        return;
    const tagToolButton& button = m_buttons[static_cast<std::size_t>(nIndex)];
    const bool checked = (button.fsState & TBSTATE_CHECKED) != 0;
    widget->setIcon(IconOf(button));
    widget->setIconSize(m_imageSize);
    widget->setEnabled((button.fsState & TBSTATE_ENABLED) != 0);
    // Qt ignores setChecked(true) on a button that is not checkable, so this comes first. A
    // checked state makes even a plain button checkable, and it turns plain again once unchecked.
    widget->setCheckable(checked || (button.fsStyle & TBSTYLE_CHECK));
    widget->setChecked(checked);
    // With tooltips off the text stays empty, which also removes a tooltip set earlier.
    CString tooltip;
    if (m_tooltips)
        LoadCommandTooltip(button.nID, tooltip);
    widget->setToolTip(ToQString(tooltip));
}

void CToolBarControl::SetTooltipsShown(bool bShown) {
    if (m_tooltips == bShown)
        return;
    m_tooltips = bShown;
    for (std::size_t i = 0; i < m_buttonWidgets.size(); ++i)
        ApplyState(static_cast<int>(i));
}

// Separators and invalid indexes count as no button. Repeated moves over the same button end at
// the comparison, so the owner gets one prompt per change. The index is recorded even without
// CBRS_FLYBY; if that style is switched on while the mouse rests on a button, its prompt waits
// until the hover changes.
void CToolBarControl::SetHovered(int nIndex) {
    if (!IsValid(nIndex) || m_buttons[static_cast<std::size_t>(nIndex)].IsSeparator())
        nIndex = -1;
    if (nIndex == m_hovered)
        return;
    m_hovered = nIndex;
    const auto* bar = dynamic_cast<const CControlBar*>(CWnd::FromHandle(m_hWnd));
    if (!bar || !(bar->GetBarStyle() & CBRS_FLYBY))
        return;
    if (CWnd* owner = OwnerOf(m_hWnd))
        SetStatusPrompt(owner, nIndex < 0 ? 0 : m_buttons[static_cast<std::size_t>(nIndex)].nID);
}

// Watches the buttons made by MakeButton and turns their mouse events into hover changes. Once the
// window is being destroyed nothing more is sent to the owner.
bool CToolBarControl::eventFilter(QObject* watched, QEvent* event) {
    if (auto* button = qobject_cast<QToolButton*>(watched)) {
        const CWindowRecord* record = RecordOf(m_hWnd);
        if (!record || record->destroying)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::Leave) {
            int index = -1;
            // A button of a cleared row that still awaits deletion is no longer in the list, so
            // its index stays -1 and it cannot claim the hover.
            for (std::size_t i = 0; i < m_buttonWidgets.size(); ++i) {
                if (m_buttonWidgets[i] == button)
                    index = static_cast<int>(i);
            }
            // A leave clears the hover only if it still belongs to this button. If button 3 was
            // entered before the leave of button 2 arrives, the prompt of button 3 stays.
            if (type != QEvent::Leave)
                SetHovered(index);
            else if (m_hovered == index)
                SetHovered(-1);
        }
        return false; // the button itself handles its input
    }
    return CQtBridge::eventFilter(watched, event);
}
