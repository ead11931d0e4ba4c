// CWnd: creation, destruction, subclassing, relations, styles, text and geometry.

#include "platform/ui/wnd.h"

#include "platform/base/window_table.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/edit.h"
#include "platform/ui/font.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/progress.h"
#include "platform/ui/static_wnd.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

// Ties CWnd objects to their windows. A handle leads through RecordOf to a CWindowRecord, which
// holds the style, rectangle, relations, Qt peer and attached object. CreateEx builds record and
// peer and then sends the creation messages; DestroyWindow takes a whole tree apart in stages;
// SubclassWindow and UnsubclassWindow change which object the record points to. A message can run
// handlers that destroy the window or delete the object, so a record pointer taken before a send
// may be stale after it, while the handle can be looked up again.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// --- Window classes ---

namespace {

// Call with WndClassLock held. A deque keeps its elements in place when it grows at the end, which
// matters because class pointers and name pointers are handed out and kept. The table is never
// freed, so they stay valid while static objects are destroyed at exit.
std::deque<CWndClassInfo>& WndClasses() {
    static std::deque<CWndClassInfo>* s_classes = [] {
        auto* classes = new std::deque<CWndClassInfo>;
        classes->push_back(CWndClassInfo{"", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                         LoadStandardCursor(IDC_ARROW), nullptr, nullptr, nullptr});
        classes->push_back(CWndClassInfo{kStaticClassName, CS_DBLCLKS | CS_PARENTDC,
                                         LoadStandardCursor(IDC_ARROW), nullptr, nullptr, StaticWindowProc,
                                         true});
        classes->push_back(CWndClassInfo{kEditClassName, CS_DBLCLKS | CS_PARENTDC,
                                         LoadStandardCursor(IDC_IBEAM), nullptr, nullptr, EditWindowProc});
        classes->push_back(CWndClassInfo{kButtonClassName, CS_DBLCLKS | CS_PARENTDC,
                                         LoadStandardCursor(IDC_ARROW), nullptr, nullptr, ButtonWindowProc,
                                         true});
        classes->push_back(CWndClassInfo{kProgressClassName, CS_HREDRAW | CS_VREDRAW,
                                         LoadStandardCursor(IDC_ARROW), nullptr, nullptr, ProgressWindowProc,
                                         true});
        classes->push_back(CWndClassInfo{kDialogClassName, CS_DBLCLKS | CS_SAVEBITS,
                                         LoadStandardCursor(IDC_ARROW), nullptr, nullptr, DialogWindowProc});
        AddListControlClasses(*classes);
        return classes;
    }();
    return *s_classes;
}

// Not recursive: the table is filled on first use with this lock held, so the code that fills it
// must not look up or register a class.
std::mutex& WndClassLock() {
    static std::mutex s_lock;
    return s_lock;
}

bool EqualNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // The casts matter: std::tolower is undefined for negative values, which a plain char
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

// The result stays usable after the lock is released because entries are neither moved nor
// removed. A null name is searched as an empty one, since strlen does not accept null.
const CWndClassInfo* FindWndClass(const char* name) {
    std::lock_guard<std::mutex> lock(WndClassLock());
    for (const CWndClassInfo& info : WndClasses()) {
        if (EqualNoCase(info.name, name ? name : ""))
            return &info;
    }
    return nullptr;
}

// Asking twice with the same four values gives the same name. Cursor, brush and icon are compared
// by handle or pointer, so two brushes of equal colour make two classes.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, CBrush* hbrBackground, HICON hIcon) {
    std::lock_guard<std::mutex> lock(WndClassLock());
    for (const CWndClassInfo& info : WndClasses()) {
        // The prefix keeps the search to classes made here; a built-in class with the same
        // attributes has its own window procedure and must not be shared.
        if (info.name.rfind("Qv7Wnd:", 0) == 0 && info.style == nClassStyle && info.cursor == hCursor &&
            info.background == hbrBackground && info.icon == hIcon)
            return info.name.c_str();
    }
    // The table only grows, so its size is a unique number: with 12 entries the new class ends in
    // 12 and the next in 13.
    const std::string name = "Qv7Wnd:" + std::to_string(WndClasses().size());
    WndClasses().push_back(CWndClassInfo{name, nClassStyle, hCursor, hbrBackground, hIcon, nullptr});
    return WndClasses().back().name.c_str();
}

// --- Handles ---

namespace {

// Top-level windows in creation order.
std::vector<HWND>& TopLevelList() {
    static std::vector<HWND> s_list;
    return s_list;
}

} // namespace

// Returns a copy, so a caller may create or destroy windows while walking it; it must still check
// each handle when it gets there.
std::vector<HWND> GetTopLevelWindows() {
    std::vector<HWND> alive;
    for (HWND h : TopLevelList()) {
        if (RecordOf(h))
            alive.push_back(h);
    }
    return alive;
}

// The cast relies on CreateEx registering a CWindowRecord under the handle.
CWindowRecord* RecordOf(HWND hWnd) {
    return static_cast<CWindowRecord*>(GetWindowTarget(hWnd));
}

CWindowRecord* RecordOf(const CWnd* pWnd) {
    return pWnd ? RecordOf(pWnd->m_hWnd) : nullptr;
}

CWindowRecord* CWnd::Record() const {
    return RecordOf(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    CWindowRecord* record = RecordOf(hWnd);
    return record ? record->pWnd : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    CWindowRecord* record = RecordOf(hWnd);
    // A window whose object has been detached has only the generic wrapper made by
    // UnsubclassWindow. If both pointers are null they also match, and the answer is null.
    if (!record || record->pWnd == record->generic.get())
        return nullptr;
    return record->pWnd;
}

CWnd::~CWnd() {
    const HWND hWnd = m_hWnd;
    CWindowRecord* record = RecordOf(hWnd);
    // After SubclassWindow gave the window to another object, or after destruction, there is
    // nothing here to release.
    if (!record || record->pWnd != this)
        return;
    // Derived parts are already gone at this point, so the virtual calls made during this
    // destruction reach CWnd's own versions for this object. An override of PostNcDestroy does not
    // run.
    if (!record->destroying && DestroyWindow())
        return;
    // Deleted while its window is being destroyed (a parent's OnDestroy deleting its children): the
    // object leaves its record, so the rest of the destruction never calls it.
    if (CWindowRecord* still = RecordOf(hWnd); still && still->pWnd == this)
        still->pWnd = nullptr;
    m_hWnd = kNoWindow;
}

// --- Creation ---

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
    // Adding WS_CHILD makes a live parent mandatory; use CreateEx for top-level windows.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam) {
    // Turns edges into a position and size: left 10 and right 110 become x 10 and width 100.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : kNoWindow, nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu,
                    void* lpParam) {
    // An object may be used again once its earlier window is gone; a handle left over from a dead
    // window does not block it.
    if (m_hWnd != kNoWindow && RecordOf(m_hWnd))
        return FALSE;
    EnsureUiRuntime();
    if (!IsUiThread())
        return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.style = dwStyle;
    cs.dwExStyle = dwExStyle;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    // An override may change any field, so everything below reads cs and not the arguments.
    if (!PreCreateWindow(cs))
        return FALSE;
    const CWndClassInfo* wndClass = FindWndClass(cs.lpszClass);
    if (!wndClass)
        return FALSE;
    const bool child = (cs.style & WS_CHILD) != 0;
    CWindowRecord* parent = RecordOf(cs.hwndParent);
    // A parent being destroyed has already listed its tree; a child added now would be missed and
    // outlive it.
    if (child && (!parent || parent->destroying))
        return FALSE;

    // The record belongs to its handle from registration on; DestroyWindow deletes it.
    auto* record = new CWindowRecord;
    const HWND hWnd = RegisterWindow(record);
    if (hWnd == kNoWindow) {
        delete record;
        return FALSE;
    }
    record->hwnd = hWnd;
    record->pWnd = this;
    record->wndClass = wndClass;
    // The window starts hidden even if WS_VISIBLE was asked for. ShowWindow at the end makes it
    // visible, after the creation handlers have run.
    record->style = cs.style & ~WS_VISIBLE;
    record->exStyle = cs.dwExStyle;
    record->id = child ? static_cast<int>(cs.hMenu) : 0;
    record->text = cs.lpszName ? cs.lpszName : "";
    // A negative size becomes zero: x 10 with width -5 gives left 10 and right 10. For a child the
    // rectangle is in the parent's coordinates.
    record->rect = CRect(cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0));
    if (child) {
        record->parent = cs.hwndParent;
        parent->children.push_back(hWnd);
    } else {
        // The owner of a top-level window is the top-level window of the parent it was given.
        record->owner = TopLevelOf(cs.hwndParent);
        TopLevelList().push_back(hWnd);
    }
    record->surface = MakeWindowSurface(hWnd, record->rect.Width(), record->rect.Height());
    QWidget* parentWidget = child ? parent->peer : nullptr;
    const Qt::WindowFlags flags = child ? Qt::WindowFlags(Qt::Widget)
                                        : TopLevelFlags(cs.style, cs.dwExStyle, record->owner != kNoWindow);
    record->peer = new CHostWidget(parentWidget, hWnd, flags);
    record->peer->SetGeometryQuietly(ToQRect(record->rect));
    if (!child)
        SetUpTopLevelPeer(*record);
    ApplyEnabledToPeer(*record);
    // Set before the first message, so that creation handlers can already use this object's window
    // functions.
    m_hWnd = hWnd;

    // A zero answer to WM_NCCREATE or -1 to WM_CREATE refuses the window.
    if (!SendToWindow(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendToWindow(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // The refusing handler may have destroyed the window itself. DestroyWindow ends in
        // PostNcDestroy, which may delete this object, so no member is touched afterwards.
        if (RecordOf(hWnd))
            DestroyWindow();
        return FALSE;
    }
    // A handler can accept the creation and still have destroyed the window, which frees the
    // record.
    if (!RecordOf(hWnd))
        return FALSE;
    const CRect client(0, 0, record->rect.Width(), record->rect.Height());
    // Width goes in the low word and height in the high word: 300 by 200 is sent as 200 * 65536 +
    // 300 = 13107500. Each value is cut to 16 bits.
    SendToWindow(hWnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    SendToWindow(hWnd, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(record->rect.left), static_cast<WORD>(record->rect.top)));
    if (!RecordOf(hWnd))
        return FALSE;
    InvalidateRect(nullptr, TRUE);
    if (cs.style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    // Handlers run by ShowWindow may close the window, so success is judged by the handle, from
    // the local copy.
    return RecordOf(hWnd) != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

// Called by SubclassWindow once the handle is attached. CreateEx does not call it, so setup needed
// in both cases cannot live here alone.
void CWnd::PreSubclassWindow() {}

// The last call DestroyWindow makes on an object, when handle and record are gone; an override may
// delete the object.
void CWnd::PostNcDestroy() {}

// --- Destruction ---

namespace {

// The window and its descendants, parents first; windows already being destroyed (by a destruction
// that is running) are left to it.
void CollectTree(HWND hWnd, std::vector<HWND>& out) {
    CWindowRecord* record = RecordOf(hWnd);
    if (!record || record->destroying)
        return;
    // DestroyWindow depends on this order. For A with children B and C, and D inside B, the list
    // is A B D C: WM_DESTROY follows it, and WM_NCDESTROY runs backwards as C D B A.
    out.push_back(hWnd);
    for (HWND child : record->children)
        CollectTree(child, out);
}

std::vector<HWND> OwnedWindowsOf(const std::vector<HWND>& tree);

} // namespace

// Works in stages: owned windows, marking the tree, moving focus and capture, WM_DESTROY, timers,
// Qt widgets, then WM_NCDESTROY and the records. Handlers run between the stages, so each one
// looks its handles up again. Returns FALSE for a window that is already being destroyed and on
// other threads.
BOOL CWnd::DestroyWindow() {
    if (!Record() || Record()->destroying || !IsUiThread())
        return FALSE;
    // Kept locally because a handler may delete this object, after which m_hWnd cannot be read.
    const HWND rootHandle = m_hWnd;

    // Owned windows go first, as their owner's own part of the destruction.
    std::vector<HWND> tree;
    CollectTree(rootHandle, tree);
    for (HWND owned : OwnedWindowsOf(tree)) {
        if (CWnd* wnd = FromHandle(owned))
            wnd->DestroyWindow();
    }
    // Their handlers may have destroyed part of this tree (or all of it).
    tree.clear();
    CollectTree(rootHandle, tree);
    // Still a success: the window has gone, or a nested call is destroying it.
    if (tree.empty())
        return TRUE;
    // The whole tree is marked before further handlers run. From here a nested DestroyWindow
    // returns FALSE, CreateEx refuses new children, and ~CWnd merely detaches its object.
    for (HWND h : tree)
        RecordOf(h)->destroying = true;

    // Focus and capture leave while every object is whole (their handlers may still talk to the parent).
    const HWND parentHandle = RecordOf(rootHandle)->parent;
    // Focus goes to the parent unless that is being destroyed too.
    HWND newFocus = parentHandle;
    if (CWindowRecord* parent = RecordOf(newFocus); !parent || parent->destroying)
        newFocus = kNoWindow;
    ReleaseInputFrom(tree, newFocus);

    if (CWindowRecord* root = RecordOf(rootHandle); root && root->peer)
        root->peer->hide();
    if (CWindowRecord* parent = RecordOf(parentHandle); parent && !parent->destroying) {
        // The parent shows what lay under the window.
        const CWindowRecord* root = RecordOf(rootHandle);
        // A hidden window covered nothing, so its parent needs no repaint.
        if (root && (root->style & WS_VISIBLE) && parent->pWnd)
            parent->pWnd->InvalidateRect(&root->rect, TRUE);
    }

    // WM_DESTROY goes to objects that are still attached; an object deleted by an earlier handler has
    // left its record (see ~CWnd).
    for (HWND h : tree)
        SendToWindow(h, WM_DESTROY, 0, 0);
    // After WM_DESTROY, so that timers started by those handlers end as well.
    for (HWND h : tree)
        KillAllTimers(h);

    // Now the Qt widgets: detached first so that none of them makes another message.
    bool busy = false;
    CHostWidget* rootPeer = nullptr;
    for (HWND h : tree) {
        CWindowRecord* record = RecordOf(h);
        if (!record || !record->peer)
            continue;
        busy = busy || record->peer->IsBusy();
        record->peer->Detach();
        // Only the root widget is deleted by hand; a Qt widget deletes its child widgets, and the
        // child peers were created inside their parents' peers.
        if (h == rootHandle)
            rootPeer = record->peer;
        record->peer = nullptr;
        record->bridge = nullptr; // a child object of the peer
    }
    if (CWindowRecord* parent = RecordOf(parentHandle)) {
        auto& siblings = parent->children;
        // Only the root has to leave a list, as the other windows of the tree are listed in
        // records that are deleted with it.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), rootHandle), siblings.end());
    }
    if (rootPeer) {
        // One busy peer anywhere in the tree is enough to hand the root to BuryPeer, since
        // deleting the root would delete that peer too.
        if (busy)
            BuryPeer(rootPeer);
        else
            delete rootPeer;
    }

    // WM_NCDESTROY, children before their parents; then the handle goes and PostNcDestroy runs.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        const HWND h = *it;
        SendToWindow(h, WM_NCDESTROY, 0, 0);
        CWindowRecord* record = RecordOf(h);
        if (!record)
            continue;
        CWnd* wnd = record->pWnd;
        // The handle goes before the record is deleted, so later lookups find nothing instead of
        // freed memory.
        UnregisterWindow(h);
        auto& tops = TopLevelList();
        tops.erase(std::remove(tops.begin(), tops.end(), h), tops.end());
        if (GetMouseWindow() == h)
            SetMouseWindow(kNoWindow);
        // Moved out so that the wrapper outlives the record: it is still compared and written to
        // below. It dies at the end of this pass, when its destructor finds no record.
        std::unique_ptr<CWnd> generic = std::move(record->generic);
        delete record;
        if (wnd) {
            wnd->m_hWnd = kNoWindow;
            // Skipped for the generic wrapper, which the unique_ptr owns; an object that deletes
            // itself here must have no other owner.
            if (wnd != generic.get())
                wnd->PostNcDestroy();
        }
    }
    return TRUE;
}

namespace {

std::vector<HWND> OwnedWindowsOf(const std::vector<HWND>& tree) {
    // Owners are rare and few; a scan of the top-level windows' owners is enough.
    std::vector<HWND> owned;
    for (HWND h : tree) {
        // Only top-level windows are looked at, so a child given an owner through SetOwner is not
        // destroyed with that owner. Windows owned by the ones found here follow when those run
        // their own DestroyWindow.
        for (HWND candidate : GetTopLevelWindows()) {
            CWindowRecord* record = RecordOf(candidate);
            if (record && record->owner == h && !record->destroying)
                owned.push_back(candidate);
        }
    }
    return owned;
}

} // namespace

// --- Subclassing ---

BOOL CWnd::SubclassWindow(HWND hWnd) {
    CWindowRecord* record = RecordOf(hWnd);
    // An object can hold one live window at a time.
    if (!record || (m_hWnd != kNoWindow && RecordOf(m_hWnd)))
        return FALSE;
    // The previous object is detached but not deleted; its destructor will then leave the window
    // alone.
    if (record->pWnd && record->pWnd != record->generic.get())
        record->pWnd->m_hWnd = kNoWindow;
    // Must come before the reset below. The wrapper's destructor destroys the window if the record
    // still points to it. Pointers to the wrapper obtained from FromHandle are dead afterwards.
    record->pWnd = this;
    record->generic.reset();
    m_hWnd = hWnd;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent)
        return FALSE;
    CWnd* item = pParent->GetDlgItem(static_cast<int>(nID));
    // The handle is passed by value, which matters because item may be a generic wrapper that
    // SubclassWindow deletes.
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// The window lives on with a plain CWnd as its object, so it can still be found through
// FromHandle. The detached object can be deleted or attached elsewhere without closing it.
HWND CWnd::UnsubclassWindow() {
    CWindowRecord* record = Record();
    if (!record)
        return kNoWindow;
    const HWND hWnd = m_hWnd;
    record->generic = std::make_unique<CWnd>();
    record->generic->m_hWnd = hWnd;
    record->pWnd = record->generic.get();
    m_hWnd = kNoWindow;
    return hWnd;
}

// --- Styles, ids, relations, text ---

DWORD CWnd::GetStyle() const {
    const CWindowRecord* record = Record();
    return record ? record->style : 0;
}

DWORD CWnd::GetExStyle() const {
    const CWindowRecord* record = Record();
    return record ? record->exStyle : 0;
}

// A bit in both masks ends up set, because adding comes last. FALSE also means that nothing
// changed, not only that there is no window.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    CWindowRecord* record = Record();
    if (!record)
        return FALSE;
    const HWND self = m_hWnd;
    const DWORD visible = record->style & WS_VISIBLE;
    const DWORD style = ((record->style & ~dwRemove) | dwAdd);
    if (style == record->style)
        return FALSE;
    // The old visible bit is carried over for now. Removing WS_VISIBLE from 0x50000000 gives style
    // 0x40000000 but styleNew 0x50000000; the mismatch below then calls ShowWindow(SW_HIDE).
    STYLESTRUCT change{record->style, (style & ~WS_VISIBLE) | visible};
    // Visibility changes only through ShowWindow, so that the peer and WM_SHOWWINDOW follow.
    record->style = change.styleNew;
    ApplyEnabledToPeer(*record);
    // Controls lay themselves out by their styles (an edit's scroll arrows, its alignment).
    SendToWindow(self, WM_STYLECHANGED, static_cast<WPARAM>(static_cast<INT_PTR>(GWL_STYLE)),
                 reinterpret_cast<LPARAM>(&change));
    if (!RecordOf(self))
        return TRUE;
    if ((style & WS_VISIBLE) != visible)
        ShowWindow(style & WS_VISIBLE ? SW_SHOW : SW_HIDE);
    // Position, size and order are masked out, so the zeros are ignored and only the caller's
    // flags, such as SWP_FRAMECHANGED, take effect.
    if (nFlags != 0 && RecordOf(self))
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    CWindowRecord* record = Record();
    if (!record)
        return FALSE;
    const DWORD style = (record->exStyle & ~dwRemove) | dwAdd;
    if (style == record->exStyle)
        return FALSE;
    STYLESTRUCT change{record->exStyle, style};
    record->exStyle = style;
    SendToWindow(m_hWnd, WM_STYLECHANGED, static_cast<WPARAM>(static_cast<INT_PTR>(GWL_EXSTYLE)),
                 reinterpret_cast<LPARAM>(&change));
    if (nFlags != 0 && Record())
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

// Only switches the style bits; controls learn of it through WM_STYLECHANGED. A bar that is
// neither horizontal, vertical nor both leaves bits at 0 and fails. TRUE is returned even if the
// bars were already as asked.
BOOL CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    DWORD bits = 0;
    if (nBar == SB_VERT || nBar == SB_BOTH)
        bits |= WS_VSCROLL;
    if (nBar == SB_HORZ || nBar == SB_BOTH)
        bits |= WS_HSCROLL;
    if (!Record() || bits == 0)
        return FALSE;
    if (bShow)
        ModifyStyle(0, bits);
    else
        ModifyStyle(bits, 0);
    return TRUE;
}

// Zero can be a real value, a dead window or an unknown index; the caller cannot tell them apart.
INT_PTR CWnd::GetWindowLong(int nIndex) const {
    const CWindowRecord* record = Record();
    if (!record)
        return 0;
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<INT_PTR>(record->style);
    case GWL_EXSTYLE:
        return static_cast<INT_PTR>(record->exStyle);
    case GWL_ID:
        return record->id;
    case GWLP_USERDATA:
        return record->userData;
    default:
        return 0;
    }
}

INT_PTR CWnd::SetWindowLong(int nIndex, INT_PTR dwNewLong) {
    CWindowRecord* record = Record();
    if (!record)
        return 0;
    const INT_PTR old = GetWindowLong(nIndex);
    switch (nIndex) {
    case GWL_STYLE: {
        const DWORD style = static_cast<DWORD>(dwNewLong);
        // Turns a full replacement into a difference, so it follows the same notifications as
        // ModifyStyle. From binary 0110 to 0011 it removes 0100 and adds 0001.
        ModifyStyle(record->style & ~style, style & ~record->style);
        break;
    }
    case GWL_EXSTYLE: {
        const DWORD style = static_cast<DWORD>(dwNewLong);
        ModifyStyleEx(record->exStyle & ~style, style & ~record->exStyle);
        break;
    }
    case GWL_ID:
        record->id = static_cast<int>(dwNewLong);
        break;
    case GWLP_USERDATA:
        record->userData = dwNewLong;
        break;
    default:
        return 0;
    }
    return old;
}

int CWnd::GetDlgCtrlID() const {
    const CWindowRecord* record = Record();
    return record ? record->id : 0;
}

int CWnd::SetDlgCtrlID(int nID) {
    CWindowRecord* record = Record();
    if (!record)
        return 0;
    const int old = record->id;
    record->id = nID;
    return old;
}

CWnd* CWnd::GetParent() const {
    const CWindowRecord* record = Record();
    if (!record)
        return nullptr;
    // A top-level window has no parent, so its owner is returned, as in Win32. GetOwner prefers
    // them the other way round.
    return FromHandle(record->parent != kNoWindow ? record->parent : record->owner);
}

CWnd* CWnd::GetOwner() const {
    const CWindowRecord* record = Record();
    if (!record)
        return nullptr;
    return FromHandle(record->owner != kNoWindow ? record->owner : record->parent);
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    // Stores the given window as it is, while CreateEx stores its top-level window. The handle is
    // resolved on each use, so an owner that has been destroyed reads as null.
    if (CWindowRecord* record = Record())
        record->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : kNoWindow;
}

// Searches direct children only, in list order; with duplicate ids the first one wins.
CWnd* CWnd::GetDlgItem(int nID) const {
    const CWindowRecord* record = Record();
    if (!record)
        return nullptr;
    for (HWND child : record->children) {
        const CWindowRecord* childRecord = RecordOf(child);
        if (childRecord && childRecord->id == nID)
            return childRecord->pWnd;
    }
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    const CWindowRecord* record = Record();
    if (!record)
        return nullptr;
    // Child and owner are answered before the parent is needed, so they work for top-level
    // windows; the sibling commands return null there.
    if (nCmd == GW_CHILD)
        return record->children.empty() ? nullptr : FromHandle(record->children.front());
    if (nCmd == GW_OWNER)
        return FromHandle(record->owner);
    const CWindowRecord* parent = RecordOf(record->parent);
    if (!parent)
        return nullptr;
    const auto& siblings = parent->children;
    const auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
    switch (nCmd) {
    case GW_HWNDFIRST:
        return FromHandle(siblings.front());
    case GW_HWNDLAST:
        return FromHandle(siblings.back());
    case GW_HWNDNEXT:
        return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : FromHandle(*(it + 1));
    case GW_HWNDPREV:
        return (it == siblings.end() || it == siblings.begin()) ? nullptr : FromHandle(*(it - 1));
    default:
        return nullptr;
    }
}

// Climbs parent links, not owners. A top-level window returns itself; a dead handle anywhere on
// the way gives kNoWindow.
HWND TopLevelOf(HWND hWnd) {
    CWindowRecord* record = RecordOf(hWnd);
    while (record && record->parent != kNoWindow) {
        hWnd = record->parent;
        record = RecordOf(hWnd);
    }
    return record ? hWnd : kNoWindow;
}

CWnd* CWnd::GetTopLevelParent() const {
    return FromHandle(TopLevelOf(m_hWnd));
}

// Climbs from pWnd towards the root, so any depth counts, but a window is not its own child.
BOOL CWnd::IsChild(const CWnd* pWnd) const {
    if (!pWnd)
        return FALSE;
    const CWindowRecord* record = RecordOf(pWnd->m_hWnd);
    while (record && record->parent != kNoWindow) {
        if (record->parent == m_hWnd)
            return TRUE;
        record = RecordOf(record->parent);
    }
    return FALSE;
}

void CWnd::SetWindowText(const char* lpszString) {
    // Sent as a message so that the window's own procedure can store the text and react to it.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

void CWnd::GetWindowText(CString& rString) const {
    rString = CString();
    const int length = GetWindowTextLength();
    if (length <= 0)
        return;
    // One extra byte for the terminator, which WM_GETTEXT counts in the buffer size but not in its
    // result.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendToWindow(m_hWnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    // The count comes from a handler, so it is limited to the measured length: with length 5, an
    // answer of 9 is cut to 5 and -1 to 0.
    rString = CString(buffer.data(), static_cast<int>(std::clamp<LRESULT>(copied, 0, length)));
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(std::max<LRESULT>(SendToWindow(m_hWnd, WM_GETTEXTLENGTH, 0, 0), 0));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont), bRedraw);
}

CFont* CWnd::GetFont() const {
    const CWindowRecord* record = Record();
    return record ? record->font : nullptr;
}

// Gives the name as registered, which may differ in case from the one passed to Create.
CString CWnd::GetClassName() const {
    const CWindowRecord* record = Record();
    return record && record->wndClass ? CString(record->wndClass->name) : CString();
}
