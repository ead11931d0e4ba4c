// The style of our pop-up menus: owner-drawn items are measured and drawn by the menu's owner
// (WM_MEASUREITEM, WM_DRAWITEM), exactly at the size the owner gives, inside a classic 3-D menu frame;
// every other item is drawn by the application's style.

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/menu_qt.h"
#include "platform/ui/owner_draw.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <QPainter>

#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {

// Also the number of colour rows in DrawClassicFrame, which draws one ring per pixel. Reported as
// the panel width, it keeps the items inside the frame.
constexpr int kFrameWidth = 3;

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

const CQtPopupMenu* PopupOf(const QWidget* widget) {
    return dynamic_cast<const CQtPopupMenu*>(widget);
}

// One owner-drawn item is enough to give the whole menu the classic frame and metrics. The items
// are scanned on every call, so a changed menu is noticed at once.
bool HasOwnerDrawnItems(const QWidget* widget) {
    const CQtPopupMenu* menu = PopupOf(widget);
    const CMenuData* data = menu ? MenuDataOf(menu->Handle()) : nullptr;
    if (!data)
        return false;
    for (const CMenuItemData& item : data->items) {
        if (item.type & MF_OWNERDRAW)
            return true;
    }
    return false;
}

// The owner-drawn item behind a style option, with its menu and owner.
struct COwnerDrawnItem {
    // Null when the option does not stand for an owner-drawn item. It points into the menu's item
    // vector, so the struct is for immediate use.
    const CMenuItemData* item = nullptr;
    HMENU hMenu = kNoMenu;
    HWND owner = kNoWindow;
};

COwnerDrawnItem OwnerDrawnItemOf(const QStyleOption* option, const QWidget* widget) {
    const CQtPopupMenu* menu = PopupOf(widget);
    // CQtPopupMenu::initStyleOption puts the action into styleObject. Without that, no item would
    // be recognised here and all would be drawn by the base style.
    const auto* action = option ? qobject_cast<const QAction*>(option->styleObject) : nullptr;
    if (!menu || !action)
        return {};
    HMENU hMenu = kNoMenu;
    const CMenuItemData* item = CQtPopupMenu::ItemOf(action, &hMenu);
    if (!item || !(item->type & MF_OWNERDRAW) || hMenu != menu->Handle())
        return {};
    return COwnerDrawnItem{item, hMenu, menu->Owner()};
}

UINT ItemIdOf(const CMenuItemData& item) {
    return (item.type & MF_SEPARATOR) ? 0 : item.id;
}

// One instance serves all the menus, so it holds no state of its own: the overrides find the menu
// through the widget argument and fall back to the base style when it has no owner-drawn items.
// Metrics, item sizes and frame drawing depend on each other and must be changed together.
class COwnerDrawMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (HasOwnerDrawnItems(widget)) {
            switch (metric) {
            case PM_MenuPanelWidth:
                return kFrameWidth;
            // Margins of zero leave the frame as the sole space around the items.
            case PM_MenuHMargin:
            case PM_MenuVMargin:
            case PM_MenuDesktopFrameWidth:
                return 0;
            default:
                break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem) {
            // The size proposed by Qt is ignored in favour of the owner's answer, which is read
            // from the record as soon as the send returns. An answer of width 0 and height 5 gives
            // 1 by 5.
            if (const COwnerDrawnItem target = OwnerDrawnItemOf(option, widget); target.item) {
                MEASUREITEMSTRUCT measure;
                measure.CtlType = ODT_MENU;
                measure.itemID = ItemIdOf(*target.item);
                measure.itemData = target.item->itemData;
                measure.hMenu = target.hMenu;
                SendToWindow(target.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
                // Items share the widest width; one measured without a width (a separator) still shows.
                return QSize(std::max(1, static_cast<int>(measure.itemWidth)),
                             static_cast<int>(measure.itemHeight));
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem) {
            if (const COwnerDrawnItem target = OwnerDrawnItemOf(option, widget); target.item) {
                DrawOwnerDrawnItem(target, *option, *painter);
                return;
            }
        }
        // Space not covered by items gets the same colour that is laid under the owner-drawn ones,
        // so no seam shows.
        if (element == CE_MenuEmptyArea && HasOwnerDrawnItems(widget)) {
            painter->fillRect(option->rect, ToQColor(GetSysColor(COLOR_MENU)));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // The panel is filled and framed; the frame primitive draws its lines alone, so it does
        // not paint over the inside.
        if ((element == PE_FrameMenu || element == PE_PanelMenu) && HasOwnerDrawnItems(widget)) {
            DrawClassicFrame(option->rect, *painter, element == PE_PanelMenu);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // The owner paints into an off-screen bitmap the size of the item, which is then copied to the
    // item's place. If the DC or the bitmap cannot be made, the item is left unpainted.
    static void DrawOwnerDrawnItem(const COwnerDrawnItem& target, const QStyleOption& option,
                                   QPainter& painter) {
        const QRect rect = option.rect;
        if (rect.isEmpty())
            return;
        CBitmap bitmap;
        CDC dc;
        if (!dc.CreateCompatibleDC(nullptr) ||
            !bitmap.CreateBitmap(rect.width(), rect.height(), 1, 32, nullptr))
            return;
        CBitmap* old = dc.SelectObject(&bitmap);
        // Gives the menu colour to the parts the owner does not paint, as the new bitmap has no
        // defined content.
        dc.FillSolidRect(0, 0, rect.width(), rect.height(), GetSysColor(COLOR_MENU));
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = ItemIdOf(*target.item);
        draw.itemAction = ODA_DRAWENTIRE;
        const auto* menuOption = qstyleoption_cast<const QStyleOptionMenuItem*>(&option);
        if (option.state & State_Selected)
            draw.itemState |= ODS_SELECTED;
        // MF_DISABLED wins over MF_GRAYED when both are set. An item that just Qt reports as not
        // enabled counts as grayed.
        if (!(option.state & State_Enabled) || (target.item->state & (MF_GRAYED | MF_DISABLED)))
            draw.itemState |= (target.item->state & MF_DISABLED) ? ODS_DISABLED : ODS_GRAYED;
        if ((menuOption && menuOption->checked) || (target.item->state & MF_CHECKED))
            draw.itemState |= ODS_CHECKED;
        if (target.item->state & MF_DEFAULT)
            draw.itemState |= ODS_DEFAULT;
        draw.hMenu = target.hMenu;
        draw.pDC = &dc;
        // Coordinates are relative to the bitmap, not the menu: an item at (3, 25) of 150 by 20 is
        // handed over as (0, 0, 150, 20), and its image is drawn at (3, 25).
        draw.rcItem = CRect(0, 0, rect.width(), rect.height());
        draw.itemData = target.item->itemData;
        SendToWindow(target.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        // The old bitmap goes back before the surface is read and before the locals are destroyed,
        // so the DC does not end up holding a dead bitmap.
        dc.SelectObject(old);
        if (const auto& surface = bitmap.GetSurface(); surface && !surface->image.isNull())
            painter.drawImage(rect.topLeft(), surface->image);
    }

    // The raised frame of a classic menu: face and dark-shadow outside, white and shadow inside,
    // then a face-coloured line; the panel fills the inside with the menu colour.
    static void DrawClassicFrame(const QRect& rect, QPainter& painter, bool fill) {
        if (fill)
            painter.fillRect(rect, ToQColor(GetSysColor(COLOR_MENU)));
        // In each row the first colour is for the top and left edges, the second for the bottom
        // and right; rows run from the outside in.
        const QColor colours[kFrameWidth][2] = {
            {ToQColor(GetSysColor(COLOR_3DFACE)), ToQColor(GetSysColor(COLOR_3DDKSHADOW))},
            {ToQColor(GetSysColor(COLOR_3DHILIGHT)), ToQColor(GetSysColor(COLOR_3DSHADOW))},
            {ToQColor(GetSysColor(COLOR_3DFACE)), ToQColor(GetSysColor(COLOR_3DFACE))},
        };
        QRect r = rect;
        // The top and left lines stop one pixel short, leaving the shared corners to the second
        // colour. For a rect of 100 by 50 at (0, 0), the top line covers x 0 to 98 and the bottom
        // line x 0 to 99 at y 49. The next ring starts at (1, 1) with 98 by 48, and 94 by 44
        // remain inside after three.
        for (const auto& pair : colours) {
            painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), pair[0]);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), pair[0]);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pair[1]);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), pair[1]);
            r.adjust(1, 1, -1, -1);
        }
    }
};

} // namespace

QStyle* OwnerDrawMenuStyle() {
    // Made once the application exists and kept for the program's life (widgets never own styles).
    static QStyle* s_style = new COwnerDrawMenuStyle;
    return s_style;
}
