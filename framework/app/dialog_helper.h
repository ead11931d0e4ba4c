#pragma once
// CDialogHelper: what gives every dialog of the system its uniform look without code of its own. At
// initialisation (Attach) it gives the controls that use the template font the framework's dialog
// fonts (bold for group boxes), and turns visible static bitmaps and icons into images it draws itself
// after every erase of the background, with light grey 0xC0C0C0 transparent. It keeps the wait cursor
// from its construction until the dialog is first shown (or hidden), and hands the modal loop's idle
// time to the dialog's child idle clients (itself first; the window-less control containers register
// with UWM_ADD_IDLE_CHILD).

#include "framework/app/idle_client.h"
#include "framework/base/array_ex.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry.h"

#include <memory>

class CDialog;
class CDialogEx;
class CImageList;
class CWnd;

class CDialogHelper : public CIdleClient {
public:
    // pOwner: the dialog whose OnHelperIdle this helper's idle time calls (may be null).
    explicit CDialogHelper(CDialogEx* pOwner = nullptr);
    ~CDialogHelper() override;

    // Calls the owning dialog's OnHelperIdle; the helper is the first of the dialog's idle children,
    // so this runs on every idle pass of the modal loop.
    void OnIdle() override;

    // --- The dialog's items by control id ---
    int GetItemTextLength(int nID) const;
    void EnableItem(int nID, bool bEnable);
    void ShowItem(int nID, bool bShow);
    // The item's text in the framework's scratch string (valid until the next formatting call).
    const CString& GetItemText(int nID) const;
    // The item's window rectangle in the dialog's client coordinates; false (and an empty rectangle)
    // when the dialog has no such item.
    bool GetItemRect(int nID, CRect& rRect) const;

    // --- Idle children ---
    // False for none or one already listed (or when the list cannot grow).
    bool AddChild(CIdleClient* pClient);
    // The new count, -1 when the client was not listed.
    int RemoveChild(CIdleClient* pClient);
    void RunChildIdle();
    int GetChildCount() const { return m_children.GetCount(); }

    // --- Images and the wait cursor ---
    // Draws image 0 of every image record at its place, in record order, on a client context.
    void DrawImages();
    int GetImageCount() const { return m_images.GetCount(); }
    // Ends the wait cursor when it is pending; later calls do nothing.
    void EndWaitCursor();
    bool IsWaitCursorPending() const { return m_bWaitCursor; }

    // Unifies the fonts and converts the static images of the dialog; may run again later.
    void Attach(CDialog* pDialog);

private:
    struct CImageRecord {
        CPoint point;
        std::unique_ptr<CImageList> images;
        ~CImageRecord();
    };
    bool ConvertStaticImage(CDialog& dialog, CWnd& child);

    CDialog* m_pDialog = nullptr;
    CDialogEx* m_pOwner = nullptr;
    bool m_bWaitCursor = true;
    CArrayEx<CImageRecord*> m_images{64, true};
    CArrayEx<CIdleClient*> m_children{64, false};
};
