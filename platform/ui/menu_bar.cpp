// Menu bars on QMenuBar: attached to a top-level window, rebuilt from the menu on SetMenu and
// DrawMenuBar, and opened from the keyboard.

#include "platform/ui/menu_bar.h"

#include "platform/base/post_queue.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/menu_qt.h"
#include "platform/ui/window_record.h"

#include <QEvent>
#include <QMenuBar>

#include <map>

namespace {

// Keeps the bar as wide as its window.
class CBarFollower : public QObject {
public:
    // The bar is the parent, so the follower is deleted with it, and Qt then drops the event
    // filter from the window.
    CBarFollower(QWidget* window, QMenuBar* bar) : QObject(bar), m_bar(bar) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && m_bar)
            Fit(*static_cast<QWidget*>(watched));
        // The event is not consumed, so the window still handles its own resize.
        return false;
    }

public:
    void Fit(const QWidget& window) {
        m_bar->setGeometry(0, 0, window.width(), m_bar->sizeHint().height());
        // Raised so that sibling widgets in the window do not cover the bar.
        m_bar->raise();
    }

private:
    QPointer<QMenuBar> m_bar;
};

// The bar is a child widget of its window and may be deleted by Qt, which the QPointer notices.
// The follower is a plain pointer that dies with the bar, so use it only after testing bar.
struct CWindowMenu {
    HMENU hMenu = kNoMenu;
    QPointer<QMenuBar> bar;
    CBarFollower* follower = nullptr;
};

std::map<HWND, CWindowMenu>& WindowMenus() {
    static auto* s_menus = new std::map<HWND, CWindowMenu>;
    return *s_menus;
}

// The window's entry; entries of windows that are gone are forgotten on the way.
CWindowMenu* EntryOf(HWND hWnd) {
    auto& menus = WindowMenus();
    for (auto it = menus.begin(); it != menus.end();) {
        // The sweep runs on each lookup, because nothing here is told when a window goes. It
        // destroys menus, so menu data fetched before a call to EntryOf may be gone after it.
        if (!RecordOf(it->first)) {
            // A window's menu goes with it.
            DestroyMenu(it->second.hMenu);
            it = menus.erase(it);
        } else {
            ++it;
        }
    }
    const auto it = menus.find(hWnd);
    return it == menus.end() ? nullptr : &it->second;
}

// Empties the bar and makes it again from the stored items. A dead or absent menu hides the bar
// but keeps it for a later menu.
void RebuildBar(HWND hWnd, CWindowMenu& entry) {
    CMenuData* data = MenuDataOf(entry.hMenu);
    if (!entry.bar)
        return;
    QMenuBar* bar = entry.bar;
    bar->clear();
    if (!data) {
        bar->hide();
        return;
    }
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        const CMenuItemData& item = data->items[i];
        if (item.type & MF_SEPARATOR)
            continue;
        const QString text = QString::fromUtf8(item.text.GetString());
        QAction* action = nullptr;
        if (CMenuData* sub = MenuDataOf(item.subMenu)) {
            CQtPopupMenu* menu = QtMenuOf(*sub);
            menu->SetOwner(hWnd, static_cast<int>(i));
            menu->SetRoot(true);
            menu->setTitle(text);
            action = bar->addMenu(menu);
        } else {
            action = bar->addAction(text);
            action->setData(item.id);
            // The id is copied for the handler, since the item may be changed or erased before the
            // click. The command is posted, so it runs after the click has been handled.
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [hWnd, id] {
                ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
            });
        }
        action->setProperty(kMenuProperty, static_cast<qulonglong>(data->handle));
        // The position counts separators, though the bar leaves them out. For File, separator,
        // Help the actions carry 0 and 2, matching the positions the menu calls use.
        action->setProperty(kPositionProperty, static_cast<int>(i));
        action->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
    }
    bar->show();
    if (CWindowRecord* record = RecordOf(hWnd); record && record->peer)
        entry.follower->Fit(*record->peer);
}

// Compares the first real mnemonic, ignoring case; later ones are not tried. In "R&&B &Mix" the
// pair at index 1 is skipped whole, then '&' at 5 gives M, which matches 'm'. A lone '&' at the
// end is outside the loop.
bool SameMnemonic(const CString& text, UINT ch) {
    const QString label = QString::fromUtf8(text.GetString());
    for (int i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != QLatin1Char('&'))
            continue;
        if (label[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return label[i + 1].toLower() == QChar(static_cast<char16_t>(ch)).toLower();
    }
    return false;
}

// Searches by the stored position, because the index in actions() differs once a separator was
// left out. Disabled items and plain commands on the bar are not opened.
bool OpenBarItem(QMenuBar* bar, int position) {
    for (QAction* action : bar->actions()) {
        if (action->property(kPositionProperty).toInt() == position && action->isEnabled() &&
            action->menu()) {
            bar->setActiveAction(action);
            return true;
        }
    }
    return false;
}

} // namespace

QMenuBar* MenuBarOf(HWND hWnd) {
    CWindowMenu* entry = EntryOf(hWnd);
    return entry ? entry->bar.data() : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    CWindowRecord* record = Record();
    // Only a top-level window can carry a menu bar.
    if (!record || record->parent != kNoWindow)
        return FALSE;
    const HMENU hMenu = pMenu ? pMenu->m_hMenu : kNoMenu;
    if (hMenu != kNoMenu && !IsMenu(hMenu))
        return FALSE;
    CWindowMenu* entry = EntryOf(m_hWnd);
    // Removing a menu from a window that has none needs no entry and counts as success.
    if (!entry) {
        if (hMenu == kNoMenu)
            return TRUE;
        entry = &WindowMenus()[m_hWnd];
    }
    // The menu set before stays alive: its holder destroys it, as with the classic call.
    entry->hMenu = hMenu;
    // One bar is made per window and reused for later menus. Without a peer widget the handle is
    // just remembered, and a later SetMenu makes the bar.
    if (!entry->bar && record->peer) {
        entry->bar = new QMenuBar(record->peer);
        // The bar never takes the focus from our windows; the keyboard reaches it through its menus.
        entry->bar->setFocusPolicy(Qt::NoFocus);
        entry->follower = new CBarFollower(record->peer, entry->bar);
    }
    RebuildBar(m_hWnd, *entry);
    return TRUE;
}

CMenu* CWnd::GetMenu() const {
    CWindowMenu* entry = EntryOf(m_hWnd);
    // Gives the non-owning wrapper of the menu, not the CMenu object that was passed to SetMenu.
    return entry ? CMenu::FromHandle(entry->hMenu) : nullptr;
}

void CWnd::DrawMenuBar() {
    if (CWindowMenu* entry = EntryOf(m_hWnd))
        RebuildBar(m_hWnd, *entry);
}

int GetMenuBarHeight(const CWnd* pWnd) {
    if (!pWnd)
        return 0;
    CWindowMenu* entry = EntryOf(pWnd->m_hWnd);
    // isHidden asks whether the bar itself was hidden, so a bar in a window not yet shown still
    // counts towards the height.
    if (!entry || !entry->bar || entry->bar->isHidden())
        return 0;
    return entry->bar->height();
}

BOOL TranslateMenuBarKey(CWnd* pWnd, const MSG* pMsg) {
    // The key may come from a child window, so its top-level window is compared. A disabled window
    // does not open its menus.
    if (!pWnd || !pMsg || TopLevelOf(pMsg->hwnd) != pWnd->m_hWnd || !pWnd->IsWindowEnabled())
        return FALSE;
    CWindowMenu* entry = EntryOf(pWnd->m_hWnd);
    CMenuData* data = entry ? MenuDataOf(entry->hMenu) : nullptr;
    if (!data || !entry->bar)
        return FALSE;
    // F10 without Shift opens the first item that can be opened, passing over disabled ones.
    // GetKeyState is negative while a key is down, so >= 0 means Shift is up.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0) {
        for (std::size_t i = 0; i < data->items.size(); ++i) {
            if (OpenBarItem(entry->bar, static_cast<int>(i)))
                return TRUE;
        }
        return FALSE;
    }
    if (pMsg->message != WM_SYSCHAR)
        return FALSE;
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        // The first item with this mnemonic decides. If it cannot be opened the result is FALSE,
        // the key counts as not handled, and later items with the same letter are not tried.
        if (SameMnemonic(data->items[i].text, static_cast<UINT>(pMsg->wParam)))
            return OpenBarItem(entry->bar, static_cast<int>(i)) ? TRUE : FALSE;
    }
    return FALSE;
}
