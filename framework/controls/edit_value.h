#pragma once
// CEditValue: an edit window that always shows one integer of a range, as a decimal number, a
// hexadecimal byte, a letter or a note name. The user types over it (a typed number becomes the value
// 700 ms after the last key, or when the field loses the focus), steps it with the arrow keys, Page
// Up/Down and the arrow pair that shows while it has the focus, or drags the mouse up and down. The
// parent gets every committed value as UWM_VALUE_CHANGED (sent; wParam = the edit's control id,
// lParam = the value), also when it did not change; the setters that the program calls never notify.
//
// Typed values saturate at the ends of the range, however many digits; a field left empty gets its
// last value back (unless an empty text is how a value shows: blank zero, the letter edit's -1).
// CEditSignature (edit_signature.h) shows a position in ticks as four fields.

#include "framework/base/array_ex.h"
#include "framework/base/value_range.h"
#include "platform/base/cstring.h"
#include "platform/ui/edit.h"

#include <cstdint>

// The flag bits (only these three are kept).
constexpr unsigned kEditBlankZero = 1;        // 0 shows as an empty text
constexpr unsigned kEditZeroBased = 2;        // CEditSignature: fields counted from 0, not from 1
constexpr unsigned kEditDefaultSignature = 4; // CEditSignature: takes the framework's default signature
constexpr unsigned kEditFlagMask = 7;

// What the text shows.
constexpr int kEditDecimal = 0;
constexpr int kEditHexadecimal = 1;
constexpr int kEditLetter = 2; // 0..25 as A..Z, -1 as an empty text
constexpr int kEditNote = 3;   // 0..127 as note names ("C3" for 60)

// A typed number is committed this long after the last key (the commit timer's id is the control id).
constexpr UINT kEditCommitDelay = 700;

class CEditValue : public CEdit {
    DECLARE_DYNAMIC(CEditValue)
public:
    // An unknown type becomes decimal with a page step of 1.
    CEditValue(int nType, int nValue, int nMin, int nMax, unsigned nFlags = 0);
    ~CEditValue() override;

    // A child edit (WS_CHILD is added); false when the window cannot be made.
    bool Create(CWnd* pParent, const CRect& rect, UINT nId, DWORD dwStyle);

    // The operations after the edit's own, in this order. Each returns false when it changed nothing.
    virtual bool SetFlags(unsigned nMask, unsigned nBits);
    // 0..3; false for the current type or another number.
    virtual bool SetType(int nType);
    virtual bool SetRangeAndValue(int nValue, int a, int b);
    virtual bool SetValue(int nValue);
    virtual bool SetMin(int nMin);
    virtual bool SetMax(int nMax);
    virtual bool SetRange(int a, int b);
    // The whole range of the type: all ints, 0..INT_MAX, -1..25 or 0..127.
    virtual bool SetTypeRange();
    // The value the Delete key gives, clamped into the range.
    virtual bool SetDefault(int nDefault);
    // The step of Page Up/Down, clamped to 1..(maximum - minimum).
    virtual bool SetStep(int nStep);
    // When the window is made or subclassed: the text and the selection.
    virtual void Initialize();
    // The text of the value, then the selection of the current field; the window shows it at once.
    virtual void UpdateText();
    // The value from the text (clamped into the range), the text made again, and with bNotify the
    // parent told (whether or not the value changed).
    virtual void ParseText(bool bNotify);
    // The selection of the current field (and, in a signature edit, the small step that goes with it).
    virtual void SelectField();

    // The value after reading what was typed (without telling the parent).
    int GetValue();
    int GetMin() const { return m_range.GetMin(); }
    int GetMax() const { return m_range.GetMax(); }
    int GetType() const { return m_nType; }
    unsigned GetFlags() const { return m_nFlags; }
    int GetDefault() const { return m_nDefault; }
    int GetPageStep() const { return m_nPageStep; }
    int GetSmallStep() const { return m_nSmallStep; }
    int GetField() const { return m_nField; }
    int GetFieldCount() const { return m_nFieldCount; }
    // The text as UpdateText makes it (whether or not the window exists).
    virtual CString FormatText() const;
    // Moves to another field (clamped to the fields there are); false when it stayed.
    bool SetField(int nIndex);
    // Tells the parent the value (UWM_VALUE_CHANGED), after selecting the current field.
    void NotifyValue();
    // Every numeric edit with a window reads its text and tells its parent.
    static void UpdateAll();
    static const CArrayEx<CEditValue*>& GetInstances();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void PreSubclassWindow() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;

    // The press of a drag: focus, capture, the north-south cursor; the signature edit places the caret
    // and picks a field first.
    virtual void BeginDrag(UINT nFlags, CPoint point);
    // The value of a text that is not empty (the types' readings); the signature edit reads fields.
    virtual int ReadText(const CString& text) const;
    // True when an empty text is how a value shows (it then reads as that value).
    virtual bool ReadsEmptyText(int& nValue) const;

    // The selection of the current field again, with the caret in view, while focused.
    void ApplySelection();
    void RestartCommitTimer();
    void StopCommitTimer();
    // Commits what was typed, then moves the value by a step and commits again when it changed.
    void StepBy(std::int64_t nDelta);
    void SetSaturated(std::int64_t nValue, bool bCommit);
    bool HasFocus() const;
    void ClampDefault();
    // A page step within 1..(maximum - minimum).
    int ClampStep(int nStep) const;
    // After a change of the bounds: the default back into them, and the text when the value had to
    // move; returns bChanged.
    bool BoundsChanged(bool bChanged, int nValueBefore);
    // Bounds as the type allows them: hexadecimal not below 0, letters -1..0 and 0..25, notes 0..127.
    void FitToType(int& a, int& b) const;

    CValueRange m_range;
    unsigned m_nFlags = 0;
    int m_nType = kEditDecimal;
    int m_nDefault = 0;
    int m_nPageStep = 10;
    int m_nSmallStep = 1;
    std::int16_t m_nSelStart = 0;
    std::int16_t m_nSelEnd = -1;
    int m_nFieldCount = 1;
    int m_nField = 0;
    bool m_bDragging = false;
    int m_nLastY = 0;
    bool m_bCreated = false;
};
