/*
 * Loads cursors and icons, tracks the current cursor and shows it through Qt. Handles point to
 * cached entries that are not freed, so loading the same id again gives the same handle. SetCursor
 * records the cursor and puts it on the window under the mouse or holding the capture. The wait
 * cursor works separately, through Qt's application-wide override, driven by a nesting count and a
 * pause count.
 */
#include "platform/ui/cursor.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/icon_data.h"
#include "platform/ui/masked_image.h"
#include "platform/ui/resources.h"
#include "platform/ui/window_record.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

#include <map>
#include <memory>

struct tagCursor {
    UINT id = 0;
    Qt::CursorShape shape = Qt::ArrowCursor;
    QImage image; // cursor resources; the hot spot is the centre
};

namespace {

struct CStandardCursor {
    UINT id;
    Qt::CursorShape shape;
};

constexpr CStandardCursor kStandard[] = {
    {IDC_ARROW, Qt::ArrowCursor},        {IDC_IBEAM, Qt::IBeamCursor},
    {IDC_WAIT, Qt::WaitCursor},          {IDC_CROSS, Qt::CrossCursor},
    {IDC_UPARROW, Qt::UpArrowCursor},    {IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {IDC_SIZENESW, Qt::SizeBDiagCursor}, {IDC_SIZEWE, Qt::SizeHorCursor},
    {IDC_SIZENS, Qt::SizeVerCursor},     {IDC_SIZEALL, Qt::SizeAllCursor},
    {IDC_NO, Qt::ForbiddenCursor},       {IDC_HAND, Qt::PointingHandCursor},
    {IDC_APPSTARTING, Qt::BusyCursor},
};

HCURSOR g_current = nullptr;
// Tells "never set" from "set to null": a null cursor hides the pointer, while before the first
// SetCursor call GetCursor answers the arrow.
bool g_currentSet = false;

// Cursors and icons live as long as the program: handles never dangle.
template <class T> std::map<UINT, T*>& Cache() {
    static auto* s_cache = new std::map<UINT, T*>;
    return *s_cache;
}

// Returns a null image both when the resource is absent and when Qt can't read its bytes; callers
// test isNull for either case.
QImage LoadResourceImage(EResourceKind kind, UINT id) {
    const CResourceBytes bytes = FindResource(GetResourceDeliverable(), kind, id);
    QImage image;
    if (bytes.data)
        image.loadFromData(static_cast<const uchar*>(bytes.data), static_cast<int>(bytes.size));
    return image;
}

QCursor ToQCursor(HCURSOR cursor) {
    if (!cursor)
        return QCursor(Qt::BlankCursor);
    // The image goes before the shape. QCursor puts the hot spot at the pixmap's centre when none
    // is given.
    if (!cursor->image.isNull())
        return QCursor(QPixmap::fromImage(cursor->image));
    return QCursor(cursor->shape);
}

} // namespace

// Returns null for an id outside kStandard. Entries are made on first use.
HCURSOR LoadStandardCursor(UINT nIDCursor) {
    for (const CStandardCursor& standard : kStandard) {
        if (standard.id == nIDCursor) {
            auto& cache = Cache<tagCursor>();
            auto& slot = cache[nIDCursor];
            if (!slot)
                slot = new tagCursor{nIDCursor, standard.shape, QImage()};
            return slot;
        }
    }
    return nullptr;
}

HCURSOR LoadCursor(UINT nIDResource) {
    // A resource takes precedence over a standard cursor of the same id; the table is tried only
    // when no image loads. The top bit keeps the two apart in the cache: resource 5 is stored
    // under 0x80000005.
    const QImage image = LoadResourceImage(EResourceKind::Cursor, nIDResource);
    if (image.isNull())
        return LoadStandardCursor(nIDResource);
    // Resource cursors are keyed apart from the standard ids.
    auto& slot = Cache<tagCursor>()[0x80000000u | nIDResource];
    if (!slot)
        slot = new tagCursor{nIDResource, Qt::BitmapCursor, image};
    return slot;
}

HICON LoadIcon(UINT nIDResource) {
    // A failed load leaves this slot null, so the next call for the id tries the resource again.
    auto& slot = Cache<tagIcon>()[nIDResource];
    if (slot)
        return slot;
    const QImage image = LoadResourceImage(EResourceKind::Icon, nIDResource);
    if (image.isNull())
        return nullptr;
    slot = new tagIcon{nIDResource, image};
    return slot;
}

CSize GetIconSize(HICON hIcon) {
    if (!hIcon)
        return CSize(0, 0);
    return CSize(hIcon->image.width(), hIcon->image.height());
}

BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon) {
    if (!pDC || !hIcon || hIcon->image.isNull())
        return FALSE;
    DrawMaskedImage(*pDC, x, y, hIcon->image);
    return TRUE;
}

namespace {

CursorPositionSource g_cursorSource = nullptr;

} // namespace

void SetCursorPositionSource(CursorPositionSource source) {
    g_cursorSource = source;
}

BOOL GetCursorPos(POINT* lpPoint) {
    if (!lpPoint)
        return FALSE;
    // An installed source replaces the real pointer position entirely; setting it back to null
    // returns to Qt's.
    if (g_cursorSource) {
        *lpPoint = g_cursorSource();
        return TRUE;
    }
    const QPoint position = QCursor::pos();
    *lpPoint = POINT{position.x(), position.y()};
    return TRUE;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    const HCURSOR old = g_current;
    g_current = hCursor;
    g_currentSet = true;
    // Must follow the assignment, since it reads g_current.
    ApplyCursorToPeer();
    return old;
}

HCURSOR GetCursor() {
    if (!g_currentSet)
        return LoadStandardCursor(IDC_ARROW);
    return g_current;
}

void ApplyCursorToPeer() {
    // The capturing window comes first because it gets the mouse input even when the pointer is
    // over another window. Without a peer, nothing is shown.
    HWND target = GetCaptureWindow();
    if (!target)
        target = GetMouseWindow();
    CWindowRecord* record = RecordOf(target);
    if (record && record->peer)
        record->peer->setCursor(ToQCursor(g_current));
}

// --- The wait cursor ---

namespace {

int g_waitCount = 0;
// Whether our wait cursor sits on Qt's override-cursor stack (pushed once, however deep the count).
bool g_waitShown = false;
// Pauses of the wait cursor while a message box or file dialog is open.
int g_waitPauses = 0;

// Brings Qt's override stack in line with the counts and acts only on a change. With a count of 2,
// a pause pops the cursor once, and the end of the pause pushes it once.
void ApplyWaitCursor() {
    const bool wanted = g_waitCount > 0 && g_waitPauses == 0;
    // Without a GUI application g_waitShown stays as it is, so a later call can still make the
    // change.
    if (wanted == g_waitShown || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (wanted)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    g_waitShown = wanted;
}

} // namespace

void BeginWaitCursor() {
    ++g_waitCount;
    ApplyWaitCursor();
}

void EndWaitCursor() {
    // A surplus call leaves the count at 0, so the next BeginWaitCursor still shows the cursor.
    if (g_waitCount > 0)
        --g_waitCount;
    ApplyWaitCursor();
}

void RestoreWaitCursor() {
    ApplyWaitCursor();
}

int GetWaitCursorCount() {
    return g_waitCount;
}

bool IsWaitCursorShown() {
    return g_waitShown;
}

// Pauses nest: the wait cursor returns only when the last pause object is gone and the count is
// still above 0.
CWaitCursorPause::CWaitCursorPause() {
    ++g_waitPauses;
    ApplyWaitCursor();
}

CWaitCursorPause::~CWaitCursorPause() {
    --g_waitPauses;
    ApplyWaitCursor();
}
