// The Qt side of the combo box windows: a Qt combo box over the items, and for an editable combo an
// "Edit" window laid over the combo's text field.

#include "platform/ui/combo_box_control.h"

#include "platform/ui/classic_style.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dc.h"
#include "platform/ui/edit.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionComboBox>

#include <algorithm>

// The Qt combo box, which reports its pop-up list opening and closing.
class CQtComboBox final : public QComboBox {
public:
    // Set once the bridge exists (the bridge needs the widget first).
    QPointer<CComboBoxControl> m_control;

    void showPopup() override {
        if (m_control)
            m_control->OnPopupShown();
        // The parent may have destroyed the combo on CBN_DROPDOWN.
        if (!m_control || !RecordOf(m_control->Window()))
            return;
        QComboBox::showPopup();
        // A combo without items drops nothing.
        if (m_control)
            m_control->m_dropped = view() && view()->isVisible();
    }
    void hidePopup() override {
        const bool shown = view() && view()->isVisible();
        QComboBox::hidePopup();
        if (shown && m_control)
            m_control->OnPopupHidden();
    }
    QRect EditFieldRect() {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    }
};

namespace {

// The edit part of an editable combo: an edit whose arrows and drop keys work the combo.
class CComboEditPart final : public CEdit {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            CWindowRecord* record = RecordOf(m_hWnd);
            CComboBoxControl* combo = record ? CComboBoxControl::Of(record->parent) : nullptr;
            if (combo && HandleComboKey(*combo, message, static_cast<UINT>(wParam)))
                return 0;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }

private:
    static bool HandleComboKey(CComboBoxControl& combo, UINT message, UINT vk) {
        const bool alt = message == WM_SYSKEYDOWN;
        if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
            combo.ShowList(!combo.IsListShown());
            return true;
        }
        if (alt || (vk != VK_UP && vk != VK_DOWN))
            return false;
        combo.StepSelection(vk == VK_UP ? -1 : 1);
        return true;
    }
};

// Combo items are as tall as the font with this much room.
constexpr int kFaceExtra = 6;

} // namespace

CComboBoxControl::CComboBoxControl(CHostWidget& host, HWND hWnd, CQtComboBox* combo)
    : CQtBridge(host, hWnd, combo), m_combo(combo) {}

void CComboBoxControl::Attach(CWindowRecord& record, const CREATESTRUCT& cs) {
    if (!record.peer || record.bridge)
        return;
    auto* combo = new CQtComboBox;
    auto* control = new CComboBoxControl(*record.peer, record.hwnd, combo);
    combo->m_control = control;
    control->m_items = new CListItems;
    control->m_items->setParent(combo);
    combo->setModel(control->m_items);
    // An empty placeholder: the first item added is not selected by itself.
    combo->setPlaceholderText(QStringLiteral(" "));
    combo->setCurrentIndex(-1);
    combo->setInsertPolicy(QComboBox::NoInsert);
    const bool editable = (cs.style & CBS_TYPEMASK) == CBS_DROPDOWN;
    if (editable) {
        combo->setEditable(true);
        combo->setCompleter(nullptr);
        // The edit part is a window of ours laid over the Qt combo's own, which never shows.
        combo->lineEdit()->hide();
    }
    UseClassicLook(*combo);
    UseClassicLook(*combo->view()->window());
    QObject::connect(combo, &QComboBox::currentIndexChanged, control,
                     [control] { control->OnCurrentChanged(); });
    QObject::connect(combo, &QComboBox::activated, control, [control] { control->OnActivated(); });
    record.bridge = control;
    control->m_dropHeight = cs.cy;
    if (editable) {
        DWORD style = WS_VISIBLE | ES_AUTOHSCROLL;
        if (cs.style & CBS_UPPERCASE)
            style |= ES_UPPERCASE;
        if (cs.style & CBS_LOWERCASE)
            style |= ES_LOWERCASE;
        control->m_edit = CreateControlPart(std::make_unique<CComboEditPart>(), kEditClassName, style,
                                            CRect(), record.hwnd, kComboEditId);
    }
}

CComboBoxControl* CComboBoxControl::Of(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    if (!record || !record->wndClass || record->wndClass->proc != ComboBoxWindowProc)
        return nullptr;
    return static_cast<CComboBoxControl*>(record->bridge);
}

const CWindowRecord* CComboBoxControl::Record() const {
    return RecordOf(m_hWnd);
}

// --- Items and selection ---

int CComboBoxControl::InsertText(int index, const QString& text, bool sorted) {
    CFlagScope quiet(m_quiet);
    const int at = m_items->InsertText(index, text, sorted);
    return at < 0 ? CB_ERR : at;
}

bool CComboBoxControl::RemoveItem(int index) {
    if (!m_items->IsValid(index))
        return false;
    const bool wasSelected = GetSelection() == index;
    CFlagScope quiet(m_quiet);
    m_items->Remove(index);
    // The Qt combo selects a neighbour of a removed current item; the classic one selects nothing.
    if (wasSelected)
        m_combo->setCurrentIndex(-1);
    return true;
}

void CComboBoxControl::RemoveAll() {
    {
        CFlagScope quiet(m_quiet);
        m_items->Clear();
        m_combo->setCurrentIndex(-1);
    }
    PutIntoEdit(QString());
}

int CComboBoxControl::GetSelection() const {
    return m_combo->currentIndex();
}

bool CComboBoxControl::SetSelection(int index) {
    if (index >= 0 && !m_items->IsValid(index)) {
        SetSelection(-1);
        return false;
    }
    {
        CFlagScope quiet(m_quiet);
        m_combo->setCurrentIndex(index);
    }
    PutIntoEdit(m_items->Text(index));
    return true;
}

// --- The user's choices ---

void CComboBoxControl::StepSelection(int delta) {
    const int count = m_items->Count();
    if (count == 0)
        return;
    const int current = GetSelection();
    const int next = current < 0 ? 0 : std::clamp(current + delta, 0, count - 1);
    if (next == current)
        return;
    m_combo->setCurrentIndex(next);
    if (RecordOf(m_hWnd))
        OnActivated();
}

void CComboBoxControl::ShowList(bool show) {
    if (show == m_dropped)
        return;
    if (show)
        m_combo->showPopup();
    else
        m_combo->hidePopup();
}

void CComboBoxControl::OnCurrentChanged() {
    if (m_quiet)
        return;
    const HWND self = m_hWnd;
    PutIntoEdit(m_items->Text(GetSelection()));
    if (RecordOf(self))
        NotifyParent(self, CBN_SELCHANGE);
}

void CComboBoxControl::OnActivated() {
    if (!m_quiet)
        NotifyParent(m_hWnd, CBN_SELENDOK);
}

void CComboBoxControl::OnPopupShown() {
    const HWND self = m_hWnd;
    NotifyParent(self, CBN_DROPDOWN);
    if (!RecordOf(self))
        return;
    // The list takes the items that fit into the height the combo was made with.
    const int itemHeight = QFontMetrics(m_combo->font()).height() + 2;
    m_combo->setMaxVisibleItems(std::max(1, (m_dropHeight - FaceHeight()) / std::max(itemHeight, 1)));
}

void CComboBoxControl::OnPopupHidden() {
    if (!m_dropped)
        return;
    m_dropped = false;
    NotifyParent(m_hWnd, CBN_CLOSEUP);
}

void CComboBoxControl::PutIntoEdit(const QString& text) {
    if (!RecordOf(m_edit))
        return;
    CFlagScope quiet(m_quiet);
    SendToWindow(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.toUtf8().constData()));
    // The edit shows its selection also without the focus, so only a focused one selects its text.
    if (GetFocusWindow() == m_edit)
        SendToWindow(m_edit, EM_SETSEL, 0, -1);
}

void CComboBoxControl::OnEditNotification(UINT code) {
    if (m_quiet)
        return;
    switch (code) {
    case EN_CHANGE:
        NotifyParent(m_hWnd, CBN_EDITCHANGE);
        return;
    case EN_UPDATE:
        NotifyParent(m_hWnd, CBN_EDITUPDATE);
        return;
    case EN_SETFOCUS:
        NotifyParent(m_hWnd, CBN_SETFOCUS);
        return;
    case EN_KILLFOCUS:
        // The focus moving between the combo and its edit part stays inside the combo.
        if (GetFocusWindow() != m_hWnd) {
            ShowList(false);
            if (RecordOf(m_hWnd))
                NotifyParent(m_hWnd, CBN_KILLFOCUS);
        }
        return;
    default:
        return;
    }
}

// --- Text ---

QString CComboBoxControl::GetText() const {
    if (RecordOf(m_edit)) {
        CString text;
        if (CWnd* edit = CWnd::FromHandle(m_edit))
            edit->GetWindowText(text);
        return ToQString(text);
    }
    return m_items->Text(GetSelection());
}

bool CComboBoxControl::SetText(const QString& text) {
    if (RecordOf(m_edit)) {
        CFlagScope quiet(m_quiet);
        SendToWindow(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.toUtf8().constData()));
        return true;
    }
    const int found = m_items->FindExact(-1, text);
    SetSelection(found);
    return found >= 0;
}

// --- Styles, font, layout, painting ---

int CComboBoxControl::FaceHeight() const {
    const int fontHeight = QFontMetrics(m_combo->font()).height();
    return std::max(m_combo->sizeHint().height(), fontHeight + kFaceExtra);
}

void CComboBoxControl::OnSized() {
    CWindowRecord* record = RecordOf(m_hWnd);
    if (!record || m_sizing)
        return;
    const int face = FaceHeight();
    if (record->rect.Height() != face) {
        m_dropHeight = record->rect.Height();
        m_sizing = true;
        if (CWnd* wnd = CWnd::FromHandle(m_hWnd))
            wnd->SetWindowPos(nullptr, 0, 0, record->rect.Width(), face,
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_sizing = false;
    }
    Layout();
}

void CComboBoxControl::Layout() {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    SetWidgetRect(CRect(0, 0, record->rect.Width(), record->rect.Height()));
    if (CWnd* edit = CWnd::FromHandle(m_edit)) {
        const QRect field = m_combo->EditFieldRect().translated(m_combo->pos());
        edit->MoveWindow(field.x(), field.y(), field.width(), field.height());
    }
}

void CComboBoxControl::ApplyFontOf(CFont* pFont) {
    ApplyFont(pFont);
    if (CWnd* edit = CWnd::FromHandle(m_edit))
        edit->SetFont(pFont, FALSE);
    OnSized();
}

void CComboBoxControl::PaintBackground(CDC& dc) {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    RefreshColors();
    // What the Qt face leaves at its rounded corners.
    dc.FillSolidRect(0, 0, record->rect.Width(), record->rect.Height(), GetSysColor(COLOR_BTNFACE));
}
