// CStatusBar on a QStatusBar: the panes are labels in the Qt bar, each framed the way the Qt bar frames
// its items; the bar window draws its top border and lets the Qt bar fill the rest.

#include "platform/ui/status_bar.h"

#include "platform/ui/classic_style.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/resources.h"
#include "platform/ui/window_record.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// The platform's own texts of the key indicators, for programs that register none.
struct tagIndicatorText {
    UINT nID;
    UINT nVirtKey;
    const char* pszText;
};
// The table serves two users: LoadIndicatorText takes the fallback text from it, and OnUpdateCmdUI
// takes the lock key to ask when no handler updated the pane.
constexpr tagIndicatorText kKeyIndicators[] = {
    {kIndicatorCaps, VK_CAPITAL, "CAP"},
    {kIndicatorNum, VK_NUMLOCK, "NUM"},
    {kIndicatorScroll, VK_SCROLL, "SCRL"},
};

const tagIndicatorText* KeyIndicatorOf(UINT nID) {
    for (const tagIndicatorText& indicator : kKeyIndicators) {
        if (indicator.nID == nID)
            return &indicator;
    }
    return nullptr;
}

bool LoadIndicatorText(UINT nID, CString& rText) {
    // A string resource with that id wins and the built-in text comes second, so a program can
    // show its own wording for CAP, NUM or SCRL.
    if (LoadResourceString(nID, rText))
        return true;
    if (const tagIndicatorText* indicator = KeyIndicatorOf(nID)) {
        rText = indicator->pszText;
        return true;
    }
    return false;
}

constexpr int kPaneMargin = 4; // between a pane's frame and its text, each side

} // namespace

// The Qt side of a status bar: the QStatusBar with one label per pane.
class CStatusBarControl : public CQtBridge {
public:
    // The width is kept apart from the text: SetPaneText changes only the text, so a pane of fixed
    // width does not push its neighbours about when its text changes.
    struct tagPane {
        UINT nID = 0;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0; // the text's room, without the margins
        QString text;
        QLabel* label = nullptr;
    };

    CStatusBarControl(CHostWidget& host, HWND hWnd, QStatusBar* bar)
        : CQtBridge(host, hWnd, bar), m_bar(bar) {}

    // A null bridge, or one of another kind, gives null through the cast, so a caller needs only
    // one test for a bar that has no Qt side.
    static CStatusBarControl* Of(HWND hWnd) {
        const CWindowRecord* record = RecordOf(hWnd);
        return record ? dynamic_cast<CStatusBarControl*>(record->bridge) : nullptr;
    }

    std::vector<tagPane>& Panes() { return m_panes; }
    const std::vector<tagPane>& Panes() const { return m_panes; }
    bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < static_cast<int>(m_panes.size()); }

    int TextWidth(const QString& text) const { return QFontMetrics(m_bar->font()).horizontalAdvance(text); }

    // Makes the labels anew rather than adjusting them, because QStatusBar takes a widget's
    // stretch factor only when the widget is added. The panes' ids, styles, texts and widths stay
    // as they are.
    void Rebuild() {
        for (tagPane& pane : m_panes) {
            if (pane.label) {
                // removeWidget takes the label out of the layout and hides it but does not delete
                // it, hence the delete that follows.
                m_bar->removeWidget(pane.label);
                delete pane.label;
                pane.label = nullptr;
            }
        }
        for (std::size_t i = 0; i < m_panes.size(); ++i) {
            tagPane& pane = m_panes[i];
            pane.label = new QLabel(m_bar);
            pane.label->setContentsMargins(kPaneMargin, 0, kPaneMargin, 0);
            // Without this QLabel guesses the format, and a message with HTML-like tags in it
            // could be shown as rich text.
            pane.label->setTextFormat(Qt::PlainText);
            pane.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_bar->addWidget(pane.label, (pane.nStyle & SBPS_STRETCH) ? 1 : 0);
            // Must come after the label is stored in the pane, since Apply does nothing for a pane
            // without one.
            Apply(static_cast<int>(i));
        }
    }

    // Brings one label into line with its pane's style, text and width. It does not change the
    // stretch factor; a change of SBPS_STRETCH needs Rebuild.
    void Apply(int nIndex) {
        if (!IsValid(nIndex))
            return;
        tagPane& pane = m_panes[static_cast<std::size_t>(nIndex)];
        if (!pane.label)
            return;
        // Disabling blanks the label only. The pane keeps its text, so clearing SBPS_DISABLED
        // brings it back without loading it again.
        pane.label->setText((pane.nStyle & SBPS_DISABLED) ? QString() : pane.text);
        // Each pane lies in a thin sunken frame (raised for a pop-out pane), so an indicator whose
        // lock is off still shows its place.
        if (pane.nStyle & SBPS_NOBORDERS)
            pane.label->setFrameStyle(QFrame::NoFrame);
        else
            pane.label->setFrameStyle(QFrame::Panel |
                                      ((pane.nStyle & SBPS_POPOUT) ? QFrame::Raised : QFrame::Sunken));
        pane.label->setLineWidth(1);
        // A fixed width sets both the minimum and the maximum, so a stretching pane needs both
        // opened to follow the room that the layout gives it.
        if (pane.nStyle & SBPS_STRETCH) {
            pane.label->setMinimumWidth(0);
            pane.label->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            // A text measured at 30 pixels gives a label 30 + 2 * 4 = 38 pixels wide.
            pane.label->setFixedWidth(pane.cxText + 2 * kPaneMargin);
        }
    }

    int PreferredHeight() const { return m_bar->sizeHint().height(); }

    // Maps the label's corner up to the host widget, so the result counts from the host's origin
    // and not from the QStatusBar's, which WM_SIZE may place further in. Empty for a bad index, a
    // pane without a label, or no host.
    CRect ItemRect(int nIndex) const {
        if (!IsValid(nIndex) || !m_panes[static_cast<std::size_t>(nIndex)].label || !m_host)
            return CRect();
        const QLabel* label = m_panes[static_cast<std::size_t>(nIndex)].label;
        return FromQRect(QRect(label->mapTo(m_host.data(), QPoint(0, 0)), label->size()));
    }

protected:
    UINT ColorKind() const override { return CTLCOLOR_STATIC; }

private:
    QStatusBar* m_bar = nullptr;
    std::vector<tagPane> m_panes;
};

namespace {

// The update of one pane: enabling shows its text, checking pops it out, a text replaces it.
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* m_pBar = nullptr;
    // Sets m_bEnableChanged, which OnUpdateCmdUI reads before it blanks an unhandled pane.
    // SetPaneStyle does nothing when the style stays the same, so repeated idle updates leave the
    // label alone.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        const int index = static_cast<int>(m_nIndex);
        const UINT style = m_pBar->GetPaneStyle(index);
        m_pBar->SetPaneStyle(index, bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
    // A pane has no third state: 1 and 2 both pop it out, and 0 sinks it again.
    void SetCheck(int nCheck) override {
        const int index = static_cast<int>(m_nIndex);
        const UINT style = m_pBar->GetPaneStyle(index);
        m_pBar->SetPaneStyle(index, nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(const char* lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

} // namespace

// The window goes here, while the object is still a CStatusBar. In the base destructor virtual
// calls would no longer reach this class's overrides.
CStatusBar::~CStatusBar() {
    DestroyWindow();
}

// Looked up through the window record on each call rather than kept in a member, so no pointer to
// the control has to be cleared when the window goes.
CStatusBarControl* CStatusBar::Control() const {
    return CStatusBarControl::Of(m_hWnd);
}

// Only the bar window and an empty QStatusBar come from here; the panes come from SetIndicators.
// The control is stored in the record last, and from then on Control() finds it.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!CreateBar(pParentWnd, dwStyle, nID, ""))
        return FALSE;
    CWindowRecord* record = RecordOf(m_hWnd);
    if (!record || !record->peer)
        return FALSE;
    auto* bar = new QStatusBar;
    bar->setSizeGripEnabled(false);
    UseClassicLook(*bar);
    auto* control = new CStatusBarControl(*record->peer, m_hWnd, bar);
    // The font is applied before there are panes, because SetIndicators measures the texts in the
    // bar's font.
    control->ApplyFont(nullptr);
    record->bridge = control;
    return TRUE;
}

// Builds the new panes aside and then replaces the whole row. A count of 0 is valid and leaves no
// panes; a negative count, or a null table with a positive count, changes nothing. For the ids 0
// and kIndicatorCaps, pane 0 stretches without a frame and pane 1 gets the width of its text.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    CStatusBarControl* control = Control();
    if (!control || nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    std::vector<CStatusBarControl::tagPane> panes(static_cast<std::size_t>(nIDCount));
    BOOL ok = TRUE;
    bool stretched = false;
    for (int i = 0; i < nIDCount; ++i) {
        CStatusBarControl::tagPane& pane = panes[static_cast<std::size_t>(i)];
        pane.nID = lpIDArray[i];
        if (pane.nID == kIndicatorMessage) {
            // A second id 0 keeps SBPS_NORMAL and a text width of 0, which makes it a fixed pane
            // of just the two margins, 8 pixels.
            if (!stretched)
                pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
            stretched = true;
            continue;
        }
        CString text;
        // A missing text does not stop the loop: the pane is still made, so the indexes go on
        // matching the table, and only the result tells the caller.
        if (!LoadIndicatorText(pane.nID, text))
            ok = FALSE;
        pane.text = ToQString(text);
        pane.cxText = control->TextWidth(pane.text);
    }
    control->Panes() = std::move(panes);
    // Rebuild walks the control's own vector, so the panes have to be moved there first.
    control->Rebuild();
    Invalidate();
    return ok;
}

int CStatusBar::GetCount() const {
    const CStatusBarControl* control = Control();
    return control ? static_cast<int>(control->Panes().size()) : 0;
}

// With duplicate ids the first pane wins. The result -1 may go straight into the pane methods,
// which treat it as a bad index.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    const CStatusBarControl* control = Control();
    if (!control)
        return -1;
    const auto& panes = control->Panes();
    for (std::size_t i = 0; i < panes.size(); ++i) {
        if (panes[i].nID == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

// 0 is also the message pane's id, so the result alone does not tell a bad index from that pane.
UINT CStatusBar::GetItemID(int nIndex) const {
    const CStatusBarControl* control = Control();
    return control && control->IsValid(nIndex) ? control->Panes()[static_cast<std::size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!lpRect)
        return;
    const CStatusBarControl* control = Control();
    *lpRect = control ? control->ItemRect(nIndex) : CRect();
}

CString CStatusBar::GetPaneText(int nIndex) const {
    const CStatusBarControl* control = Control();
    if (!control || !control->IsValid(nIndex))
        return CString();
    return FromQString(control->Panes()[static_cast<std::size_t>(nIndex)].text);
}

CString CStatusBar::GetShownPaneText(int nIndex) const {
    return (GetPaneStyle(nIndex) & SBPS_DISABLED) ? CString() : GetPaneText(nIndex);
}

// The text is read as UTF-8, and null counts as empty. An unchanged text returns TRUE early,
// without touching the label or updating the window. The pane's width stays, so a longer text in a
// fixed pane needs SetPaneInfo as well.
BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate) {
    CStatusBarControl* control = Control();
    if (!control || !control->IsValid(nIndex))
        return FALSE;
    const QString text = QString::fromUtf8(lpszNewText ? lpszNewText : "");
    auto& pane = control->Panes()[static_cast<std::size_t>(nIndex)];
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    control->Apply(nIndex);
    if (bUpdate)
        UpdateWindow();
    return TRUE;
}

// A bad index sets all three results to 0, so callers never read unset values.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    const CStatusBarControl* control = Control();
    if (!control || !control->IsValid(nIndex)) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const auto& pane = control->Panes()[static_cast<std::size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

// The width is the text's room without the margins, as GetPaneInfo returns it; a negative one
// counts as 0.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    CStatusBarControl* control = Control();
    if (!control || !control->IsValid(nIndex))
        return;
    auto& pane = control->Panes()[static_cast<std::size_t>(nIndex)];
    // The XOR keeps the bits that differ. Going from SBPS_STRETCH | SBPS_NOBORDERS to
    // SBPS_NOBORDERS leaves SBPS_STRETCH, so the labels are rebuilt; a change of SBPS_DISABLED
    // alone needs only Apply.
    const bool stretchChanged = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(cxWidth, 0);
    if (stretchChanged)
        control->Rebuild();
    else
        control->Apply(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    const CStatusBarControl* control = Control();
    return control && control->IsValid(nIndex) ? control->Panes()[static_cast<std::size_t>(nIndex)].nStyle
                                               : 0;
}

// Reads the id and width first and passes them back, so only the style changes. For a bad index
// the old style reads as 0, and SetPaneInfo then ignores the call.
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    UINT nID = 0;
    UINT old = 0;
    int cxWidth = 0;
    GetPaneInfo(nIndex, nID, old, cxWidth);
    if (old != nStyle)
        SetPaneInfo(nIndex, nID, nStyle, cxWidth);
}

// The base class gives the size without the Qt bar; the Qt bar's preferred height is added to it
// once the control exists.
CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    if (const CStatusBarControl* control = Control())
        size.cy += control->PreferredHeight();
    return size;
}

// Offers each pane except message panes to the command route. If no handler took it, a key
// indicator follows its lock, and another pane is blanked when bDisableIfNoHandler is set.
void CStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    // Copied before any handler runs, because a handler may destroy the bar and its members could
    // then no longer be read.
    const HWND self = m_hWnd;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == kIndicatorMessage)
            continue;
        // FALSE keeps DoUpdate from disabling an unhandled pane by itself, as the lock keys have
        // to be looked at first.
        const BOOL handled = state.DoUpdate(pTarget, FALSE);
        if (!RecordOf(self))
            return; // a handler destroyed the bar
        // Bit 0 of GetKeyState is the lock's toggle, not whether the key is down. With NUM lock
        // off it is 0, so Enable(FALSE) blanks the pane and leaves its frame.
        if (const tagIndicatorText* key = KeyIndicatorOf(state.m_nID); key && !handled)
            state.Enable((GetKeyState(static_cast<int>(key->nVirtKey)) & 1) != 0);
        else if (!handled && bDisableIfNoHandler && !state.m_bEnableChanged)
            state.Enable(FALSE);
        // Read again because a handler may have called SetIndicators and changed the number of
        // panes.
        state.m_nIndexMax = static_cast<UINT>(GetCount());
    }
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        // Without a message pane the text is dropped and the message still reports success.
        const int index = CommandToIndex(kIndicatorMessage);
        return index >= 0 ? SetPaneText(index, reinterpret_cast<const char*>(lParam), FALSE) : TRUE;
    }
    case WM_GETTEXTLENGTH:
        return GetPaneText(CommandToIndex(kIndicatorMessage)).GetLength();
    case WM_GETTEXT: {
        const CString text = GetPaneText(CommandToIndex(kIndicatorMessage));
        if (wParam == 0 || !lParam)
            return 0;
        // One place is kept for the closing zero: "Ready" into a buffer of 4 copies min(5, 3) = 3
        // characters, "Rea", and returns 3.
        const int n = std::min<int>(text.GetLength(), static_cast<int>(wParam) - 1);
        std::copy_n(text.GetString(), n, reinterpret_cast<char*>(lParam));
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return n;
    }
    case WM_SIZE:
        if (CStatusBarControl* control = Control()) {
            CRect client;
            GetClientRect(&client);
            // The Qt bar gets only the inside of the client area, which leaves the bar window's
            // border free. The base class still handles the message afterwards.
            control->SetWidgetRect(InsideRect(client));
        }
        return CControlBar::WindowProc(message, wParam, lParam);
    default:
        return CControlBar::WindowProc(message, wParam, lParam);
    }
}

CStatusBar* FindStatusBar(CWnd* pFrame) {
    if (!pFrame)
        return nullptr;
    // The cast also gives null when the child with that id is some other kind of window.
    return dynamic_cast<CStatusBar*>(pFrame->GetDlgItem(static_cast<int>(kStatusBarId)));
}

void SetStatusMessage(CWnd* pFrame, const char* lpszText) {
    if (CStatusBar* bar = FindStatusBar(pFrame))
        bar->SetWindowText(lpszText);
}

void SetStatusPrompt(CWnd* pFrame, UINT nID) {
    CString prompt;
    // Id 0 is not looked up at all. A prompt that is found but empty also falls back to the idle
    // text, so the pane is not left blank.
    if (nID == 0 || !LoadCommandPrompt(nID, prompt) || prompt.IsEmpty())
        prompt = kBarIdleMessage;
    SetStatusMessage(pFrame, prompt);
}
