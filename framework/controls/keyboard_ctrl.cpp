/*
 * Turns mouse input on a skinned piano into note messages for the parent window and paints which
 * notes sound. SetLayout must succeed before there are keys; hit testing, painting and note
 * numbers are worked out from the octave size, key count and base note it sets. A mouse press goes
 * through HitTest to PressKey, a slide through ReleaseKey and PressKey, and button-up or loss of
 * focus through EndPlay. Mouse play and the owner's ShowNoteOn and ShowNoteOff write the same bits
 * in m_shown, from which OnPaint chooses lit or unlit pictures.
 */
#include "framework/controls/keyboard_ctrl.h"

#include "framework/app/framework_messages.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/paint_dc.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CKeyboardCtrl, CStatic)

namespace {

constexpr int kWhiteSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kBlackSemitones[5] = {1, 3, 6, 8, 10};
constexpr int kMaxKeys = 128;

// Gives the index into rcWhitePressed: G, semitone 7, gives 4. A black semitone would give 7, one
// past that table, so callers pass white ones only.
int WhiteIndex(int nSemitone) {
    return static_cast<int>(std::find(std::begin(kWhiteSemitones), std::end(kWhiteSemitones), nSemitone) -
                            std::begin(kWhiteSemitones));
}

const char* KeyboardClassName() {
    static const char* pszName = AfxRegisterWndClass(0, LoadStandardCursor(IDC_ARROW), nullptr);
    return pszName;
}

} // namespace

CKeyboardCtrl::~CKeyboardCtrl() {
    if (GetSafeHwnd() != kNoWindow) {
        DestroyWindow();
    }
}

bool CKeyboardCtrl::Create(CWnd* pParent, int x, int y, UINT nId) {
    return CWnd::Create(KeyboardClassName(), "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(x, y, x, y),
                        pParent, nId) != FALSE;
}

int CKeyboardCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CStatic::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    ModifyStyle(0, SS_NOTIFY);
    return 0;
}

void CKeyboardCtrl::PreSubclassWindow() {
    // A static control without SS_NOTIFY lets mouse input fall through to its parent. Setting it
    // here also covers an existing window attached to this object, for which OnCreate does not
    // run.
    CStatic::PreSubclassWindow();
    ModifyStyle(0, SS_NOTIFY);
}

bool CKeyboardCtrl::SetLayout(int nSkinId, const tagKeyboardLayout& layout, int nOctaves, int nBaseNote,
                              bool bTopC, bool bResize) {
    if (nSkinId == 0) {
        m_skin.Release();
        m_layout = tagKeyboardLayout{};
        m_rcOctave.SetRectEmpty();
        m_nOctaves = 0;
        m_nKeyCount = 0;
        m_nBaseNote = 0;
        m_bTopC = false;
        return true;
    }
    nOctaves = std::max(nOctaves, 1);
    // Computed in 64 bits so that a huge octave count cannot overflow before the limit test. Ten
    // octaves with the top C make 121 keys and pass; eleven make at least 132 and fail before the
    // skin is touched.
    const long long nKeyCount = static_cast<long long>(nOctaves) * 12 + (bTopC ? 1 : 0);
    if (nKeyCount > kMaxKeys || !m_skin.Load(nSkinId)) {
        return false;
    }
    m_layout = layout;
    const CRect c(layout.rcKeys[0]);
    const CRect b(layout.rcKeys[11]);
    m_rcOctave.SetRect(0, 0, b.right - c.left, c.bottom - c.top);
    m_nOctaves = nOctaves;
    m_nKeyCount = static_cast<int>(nKeyCount);
    // With 121 keys the base note is held to 0..6, so no key stands for a note above 127.
    m_nBaseNote = std::clamp(nBaseNote, 0, 127 - m_nKeyCount);
    m_bTopC = bTopC;

    if (GetSafeHwnd() == kNoWindow) {
        return true;
    }
    Invalidate();
    if (bResize) {
        CRect rect;
        // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its
        // parent's; without the conversion a resize would also move the keyboard.
        GetWindowRect(&rect);
        if (CWnd* pParent = GetParent()) {
            pParent->ScreenToClient(&rect);
        }
        int nWidth = m_rcOctave.Width() * m_nOctaves;
        if (m_bTopC) {
            nWidth += CRect(m_layout.rcTopC).Width();
        }
        MoveWindow(rect.left, rect.top, nWidth, m_rcOctave.Height(), TRUE);
        Invalidate();
    }
    return true;
}

int CKeyboardCtrl::SetBaseNote(int nNote) {
    // The active key is kept as an index, and ReleaseKey adds the base note again; a change in
    // mid-press would send the note-off for a different note.
    if (m_bPlaying) {
        return -1;
    }
    m_nBaseNote = std::clamp(nNote, 0, std::max(0, 127 - m_nKeyCount));
    return m_nBaseNote;
}

bool CKeyboardCtrl::SetVelocity(int nVelocity) {
    if (nVelocity < 1 || nVelocity > 127) {
        return false;
    }
    m_nVelocity = nVelocity;
    return true;
}

bool CKeyboardCtrl::IsNoteShown(int nNote) const {
    if (nNote < 0 || nNote > 127) {
        return false;
    }
    // Notes 0..63 are in the first word and 64..127 in the second: note 70 is bit 6 of m_shown[1].
    return ((m_shown[nNote / 64] >> (nNote % 64)) & 1) != 0;
}

void CKeyboardCtrl::SetShown(int nNote, bool bShown) {
    const std::uint64_t bit = std::uint64_t{1} << (nNote % 64);
    if (bShown) {
        m_shown[nNote / 64] |= bit;
    } else {
        m_shown[nNote / 64] &= ~bit;
    }
}

bool CKeyboardCtrl::ShowNoteOn(int nNote) {
    const int nKey = nNote - m_nBaseNote;
    // A note has one bit and no count, so a second note-on is refused and a single ShowNoteOff
    // puts the key out.
    if (nKey < 0 || nKey >= m_nKeyCount || IsNoteShown(nNote)) {
        return false;
    }
    SetShown(nNote, true);
    RepaintNote(nNote);
    return true;
}

bool CKeyboardCtrl::ShowNoteOff(int nNote) {
    const int nKey = nNote - m_nBaseNote;
    if (nKey < 0 || nKey >= m_nKeyCount || !IsNoteShown(nNote)) {
        return false;
    }
    SetShown(nNote, false);
    RepaintNote(nNote);
    return true;
}

void CKeyboardCtrl::ClearAll() {
    m_shown[0] = 0;
    m_shown[1] = 0;
    if (GetSafeHwnd() != kNoWindow) {
        Invalidate();
        UpdateWindow();
    }
}

CRect CKeyboardCtrl::KeyRect(int nSemitone, int nOctave) const {
    CRect rect(m_layout.rcKeys[nSemitone]);
    rect.OffsetRect(nOctave * m_rcOctave.Width(), 0);
    return rect;
}

void CKeyboardCtrl::RepaintNote(int nNote) {
    if (GetSafeHwnd() == kNoWindow) {
        return;
    }
    const int nKey = nNote - m_nBaseNote;
    // The top C needs no case of its own: with five octaves it is key 60, which gives semitone 0
    // in octave 5, just right of the last one.
    const CRect rect = KeyRect(nKey % 12, nKey / 12);
    InvalidateRect(&rect, FALSE);
    UpdateWindow();
}

int CKeyboardCtrl::HitTest(CPoint point) const {
    for (int nOctave = 0; nOctave < m_nOctaves; ++nOctave) {
        for (int nSemitone : kBlackSemitones) {
            if (KeyRect(nSemitone, nOctave).PtInRect(point)) {
                return nOctave * 12 + nSemitone;
            }
        }
        for (int nSemitone : kWhiteSemitones) {
            if (KeyRect(nSemitone, nOctave).PtInRect(point)) {
                return nOctave * 12 + nSemitone;
            }
        }
    }
    if (m_bTopC) {
        CRect topC(m_layout.rcTopC);
        // rcTopC already lies one octave width from the left, so it moves by one octave less than
        // the count.
        topC.OffsetRect((m_nOctaves - 1) * m_rcOctave.Width(), 0);
        if (topC.PtInRect(point)) {
            return m_nOctaves * 12;
        }
    }
    return -1;
}

bool CKeyboardCtrl::PressKey(int nKey) {
    if (m_nActiveKey >= 0 || nKey < 0 || nKey >= m_nKeyCount) {
        return false;
    }
    m_nActiveKey = nKey;
    const int nNote = m_nBaseNote + nKey;
    SetShown(nNote, true);
    RepaintNote(nNote);
    if (CWnd* pParent = GetParent()) {
        // Status, note and velocity are packed as a MIDI short message, low byte first: channel 0,
        // note 60 and velocity 80 give 0x503C90.
        const LPARAM message = 0x90 + m_nChannel + (nNote << 8) + (m_nVelocity << 16);
        pParent->SendMessage(UWM_KEYBOARD_NOTE_ON, static_cast<WPARAM>(GetDlgCtrlID()), message);
    }
    return true;
}

void CKeyboardCtrl::ReleaseKey() {
    if (m_nActiveKey >= 0 && m_nActiveKey < m_nKeyCount) {
        const int nNote = m_nBaseNote + m_nActiveKey;
        // Cleared before the note-off is sent, so a parent that calls ReleaseKey from its handler
        // does not end the note twice.
        m_nActiveKey = -1;
        SetShown(nNote, false);
        RepaintNote(nNote);
        if (CWnd* pParent = GetParent()) {
            const LPARAM message = 0x80 + m_nChannel + (nNote << 8) + (m_nReleaseVelocity << 16);
            pParent->SendMessage(UWM_KEYBOARD_NOTE_OFF, static_cast<WPARAM>(GetDlgCtrlID()), message);
        }
    }
    m_nActiveKey = -1;
}

void CKeyboardCtrl::EndPlay() {
    // Cleared first because the note-off handler may move the focus, and OnKillFocus would then
    // start EndPlay again.
    m_bPlaying = false;
    ReleaseKey();
    if (CWnd::GetCapture() == this) {
        ReleaseCapture();
    }
}

void CKeyboardCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    SetFocus();
    // Capture brings the button-up here even when it happens outside the window. Playing starts
    // even if no key was hit, so a drag can begin in a gap and slide onto a key.
    SetCapture();
    m_bPlaying = true;
    PressKey(HitTest(point));
}

void CKeyboardCtrl::OnMouseMove(UINT /*nFlags*/, CPoint point) {
    if (!m_bPlaying) {
        return;
    }
    const int nKey = HitTest(point);
    if (nKey != m_nActiveKey) {
        // PressKey refuses while a key is active, so the release must come first. Off the keys
        // nKey is -1: the old note ends and no new one starts.
        ReleaseKey();
        PressKey(nKey);
    }
}

void CKeyboardCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    if (m_bPlaying) {
        EndPlay();
    }
}

void CKeyboardCtrl::OnKillFocus(CWnd* pNewWnd) {
    CStatic::OnKillFocus(pNewWnd);
    if (m_bPlaying) {
        EndPlay();
    }
}

BOOL CKeyboardCtrl::OnEraseBkgnd(CDC* pDC) {
    if (m_skin.IsAttached()) {
        return TRUE; // the keys cover the window
    }
    return CStatic::OnEraseBkgnd(pDC);
}

void CKeyboardCtrl::DrawKey(CDC* pDC, CDC* pSkin, const RECT& source, const CRect& dest) const {
    const CRect from(source);
    const int nWidth = std::min(from.Width(), dest.Width());
    const int nHeight = std::min(from.Height(), dest.Height());
    pDC->BitBlt(dest.left, dest.top, nWidth, nHeight, pSkin, from.left, from.top, SRCCOPY);
}

void CKeyboardCtrl::OnPaint() {
    // Constructed before the early return because it validates the update region; otherwise
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (!m_skin.IsAttached() || m_skin.GetBitmap() == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    CBitmap buffer;
    if (!buffer.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* pOldBuffer = memory.SelectObject(&buffer);
    CDC skin;
    skin.CreateCompatibleDC(&dc);
    CBitmap* pOldSkin = skin.SelectObject(m_skin.GetBitmap());

    for (int nOctave = 0; nOctave < m_nOctaves; ++nOctave) {
        for (int nSemitone : kWhiteSemitones) {
            const bool bShown = IsNoteShown(m_nBaseNote + nOctave * 12 + nSemitone);
            const RECT& source =
                bShown ? m_layout.rcWhitePressed[WhiteIndex(nSemitone)] : m_layout.rcKeys[nSemitone];
            DrawKey(&memory, &skin, source, KeyRect(nSemitone, nOctave));
        }
    }
    // Black keys follow in a second pass because they overlap the white ones.
    for (int nOctave = 0; nOctave < m_nOctaves; ++nOctave) {
        for (int nSemitone : kBlackSemitones) {
            const bool bShown = IsNoteShown(m_nBaseNote + nOctave * 12 + nSemitone);
            DrawKey(&memory, &skin, bShown ? m_layout.rcBlackPressed : m_layout.rcBlack,
                    KeyRect(nSemitone, nOctave));
        }
    }
    if (m_bTopC) {
        const bool bShown = IsNoteShown(m_nBaseNote + m_nOctaves * 12);
        const RECT& source = bShown ? m_layout.rcTopCPressed : m_layout.rcTopC;
        const int nLeft = m_nOctaves * m_rcOctave.Width();
        DrawKey(&memory, &skin, source,
                CRect(nLeft, m_rcOctave.top, nLeft + CRect(source).Width(), m_rcOctave.bottom));
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one device context at a time and must be out of it before
    // deletion, so the skin and the buffer are both deselected.
    skin.SelectObject(pOldSkin);
    memory.SelectObject(pOldBuffer);
}
