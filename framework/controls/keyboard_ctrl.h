#pragma once
// CKeyboardCtrl: the on-screen piano keyboard, a child window drawn from one skin bitmap and laid out
// by a record of key rectangles for one octave, repeated for a number of octaves with an optional top
// C. Pressing a key sends the parent a note-on, sliding to another key moves the note, releasing sends
// the note-off. The owner also marks notes as sounding, so notes from elsewhere light the keys too.

#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/static_wnd.h"

#include <cstdint>

// Key rectangles of one octave; each is both the key's place in the window (first octave) and a place
// in the skin. The first twelve are the key areas by semitone (C = 0 .. B = 11) and the released images
// of the white keys.
struct tagKeyboardLayout {
    RECT rcKeys[12];
    RECT rcTopC;            // released top C; its left is the octave width
    RECT rcBlack;           // every released black key
    RECT rcWhitePressed[7]; // C, D, E, F, G, A, B pressed
    RECT rcTopCPressed;
    RECT rcBlackPressed;
};
static_assert(sizeof(tagKeyboardLayout) == 368, "the layout record is 23 rectangles of four int32");

class CKeyboardCtrl : public CStatic {
    DECLARE_DYNAMIC(CKeyboardCtrl)
public:
    CKeyboardCtrl() = default;
    ~CKeyboardCtrl() override;

    // An empty child window at (x, y); SetLayout with bResize gives it its size.
    bool Create(CWnd* pParent, int x, int y, UINT nId);
    // Skin 0 clears the layout. Otherwise shares the skin and takes the layout, at least one octave;
    // false when the skin cannot be shared or the keys would pass note 127 (more than 128 keys).
    bool SetLayout(int nSkinId, const tagKeyboardLayout& layout, int nOctaves, int nBaseNote, bool bTopC,
                   bool bResize);
    // -1 and no change while a key is played with the mouse; otherwise the clamped base note.
    int SetBaseNote(int nNote);
    // 1..127; false otherwise.
    bool SetVelocity(int nVelocity);
    void SetChannel(int nChannel) { m_nChannel = nChannel & 0x0F; }
    void SetReleaseVelocity(int nVelocity) { m_nReleaseVelocity = nVelocity & 0x7F; }

    bool ShowNoteOn(int nNote);
    bool ShowNoteOff(int nNote);
    void ClearAll();
    bool IsNoteShown(int nNote) const;

    // The key index under a client point, -1 for none (black keys before white ones).
    int HitTest(CPoint point) const;
    // Plays a key: marks and repaints its note and sends UWM_KEYBOARD_NOTE_ON; false when a key is
    // already active or the index is no key.
    bool PressKey(int nKey);
    // Ends the active key's note (UWM_KEYBOARD_NOTE_OFF); the active key becomes none in any case.
    void ReleaseKey();

    int GetOctaves() const { return m_nOctaves; }
    int GetKeyCount() const { return m_nKeyCount; }
    int GetBaseNote() const { return m_nBaseNote; }
    int GetVelocity() const { return m_nVelocity; }
    int GetActiveKey() const { return m_nActiveKey; }
    bool IsPlaying() const { return m_bPlaying; }
    int GetOctaveWidth() const { return m_rcOctave.Width(); }
    int GetKeyHeight() const { return m_rcOctave.Height(); }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void PreSubclassWindow() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    void EndPlay();
    void RepaintNote(int nNote);
    void SetShown(int nNote, bool bShown);
    CRect KeyRect(int nSemitone, int nOctave) const;
    void DrawKey(CDC* pDC, CDC* pSkin, const RECT& source, const CRect& dest) const;

    CSharedBitmap m_skin;
    tagKeyboardLayout m_layout{};
    CRect m_rcOctave;
    int m_nOctaves = 0;
    int m_nKeyCount = 0;
    int m_nBaseNote = 0;
    int m_nChannel = 0;
    int m_nVelocity = 80;
    int m_nReleaseVelocity = 0;
    bool m_bTopC = false;
    bool m_bPlaying = false;
    int m_nActiveKey = -1;
    std::uint64_t m_shown[2] = {0, 0};
};
