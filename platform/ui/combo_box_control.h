#pragma once
// The Qt side of a combo box window: its items, the Qt combo box that draws the face and drops the
// list, the edit part of an editable combo, and the notifications that follow the user's choices.
// The class procedure (combo_box_proc.cpp) works through it. Only platform/ui sources include this
// header.

#include "platform/ui/list_items.h"
#include "platform/ui/qt_bridge.h"

class CDC;
class CQtComboBox;
struct CREATESTRUCT;
struct CWindowRecord;

class CComboBoxControl final : public CQtBridge {
public:
    // Makes the Qt combo box (and, for CBS_DROPDOWN, the edit part) inside a new combo box window
    // (WM_NCCREATE).
    static void Attach(CWindowRecord& record, const CREATESTRUCT& cs);
    // The combo part of a combo box window, null for other windows.
    static CComboBoxControl* Of(HWND hWnd);

    CListItems& Items() { return *m_items; }
    // The edit part, kNoWindow for a drop-down list.
    HWND EditPart() const { return m_edit; }

    // --- Items and selection; none of these notify ---
    int InsertText(int index, const QString& text, bool sorted);
    bool RemoveItem(int index);
    void RemoveAll();
    int GetSelection() const;
    bool SetSelection(int index);

    // --- The user's choices ---
    // Moves the selection by delta items (the arrows in the edit part), as a choice of the user.
    void StepSelection(int delta);
    void ShowList(bool show);
    bool IsListShown() const { return m_dropped; }
    // The edit part's notification (EN_ code) as the combo's own.
    void OnEditNotification(UINT code);

    // --- Text of the combo: the edit part's, or the selected item's ---
    QString GetText() const;
    bool SetText(const QString& text);

    // --- Styles, font, layout, painting ---
    int FaceHeight() const;
    // The window was given a height: it keeps it as the dropped height and takes its face's.
    void OnSized();
    void ApplyFontOf(CFont* pFont);
    void PaintBackground(CDC& dc);

private:
    friend class CQtComboBox;
    CComboBoxControl(CHostWidget& host, HWND hWnd, CQtComboBox* combo);
    const CWindowRecord* Record() const;
    void Layout();
    // A change of the Qt combo's current item.
    void OnCurrentChanged();
    void OnActivated();
    void OnPopupShown();
    void OnPopupHidden();
    // Sets the edit part's text without telling anyone and selects it all.
    void PutIntoEdit(const QString& text);

    CQtComboBox* m_combo = nullptr;
    CListItems* m_items = nullptr; // a Qt child of the combo
    HWND m_edit = kNoWindow;
    int m_dropHeight = 0;
    bool m_quiet = false;
    bool m_dropped = false;
    bool m_sizing = false;
};
