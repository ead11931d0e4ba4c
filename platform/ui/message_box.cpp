/*
 * Shows modal message boxes and returns the id of the chosen button. Both AfxMessageBox overloads
 * lead to MessageBox, which runs the before-handler, gathers text, caption, flags and owner into a
 * request, and gives it to the installed answerer or, without one, to a QMessageBox. Buttons, icon
 * and default button are cut out of the one flags value by separate masks. The answerer and the
 * handler are shared by all boxes and stay in force until replaced.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/app.h"
#include "platform/ui/qt_modal.h"
#include "platform/ui/resources.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// A function-local static exists from its first use, so it can be set during the static
// initialisation of another source file.
MessageBoxAnswerer& Answerer() {
    static MessageBoxAnswerer s_answerer;
    return s_answerer;
}

std::function<void()>& BeforeHandler() {
    static std::function<void()> s_handler;
    return s_handler;
}

struct CButtonChoice {
    QMessageBox::StandardButton button;
    int id;
};

// The order matters, because the default-button flag is an index into this list. Unknown types get
// OK, so the list is never empty.
std::vector<CButtonChoice> ButtonsOf(UINT nType) {
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The way out with Esc: Cancel, else No, else the one button.
int EscapeIdOf(const std::vector<CButtonChoice>& buttons) {
    // The wanted ids form the outer loop, so Cancel wins over No wherever the buttons stand.
    // Abort/Retry/Ignore has neither and yields IDCANCEL, which matches no button.
    for (const int wanted : {IDCANCEL, IDNO}) {
        for (const CButtonChoice& choice : buttons) {
            if (choice.id == wanted)
                return wanted;
        }
    }
    return buttons.size() == 1 ? buttons.front().id : IDCANCEL;
}

int ShowQtMessageBox(const tagMessageBoxRequest& request) {
    EnsureUiRuntime();
    const std::vector<CButtonChoice> buttons = ButtonsOf(request.nType);
    QMessageBox box(IconOf(request.nType), QString::fromUtf8(request.strCaption.GetString()),
                    QString::fromUtf8(request.strText.GetString()));
    // Keeps Qt from reading a text that contains tags as rich text.
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const CButtonChoice& choice : buttons)
        made.emplace_back(box.addButton(choice.button), choice.id);
    // MB_DEFBUTTON2 is 0x0100, which shifts to index 1, the second button. MB_DEFBUTTON3 on a
    // Yes/No box gives 2, which is out of range, so the first button is used.
    const std::size_t defaultIndex =
        ((request.nType & MB_DEFMASK) >> 8) < buttons.size() ? ((request.nType & MB_DEFMASK) >> 8) : 0;
    if (auto* push = qobject_cast<QPushButton*>(made[defaultIndex].first))
        box.setDefaultButton(push);
    const int escapeId = EscapeIdOf(buttons);
    for (const auto& [button, id] : made) {
        if (id == escapeId)
            box.setEscapeButton(button);
    }
    RunQtDialogModal(box, request.hOwner);
    // If no button matches, for instance when none was clicked, the result is the escape id.
    for (const auto& [button, id] : made) {
        if (box.clickedButton() == button)
            return id;
    }
    return escapeId;
}

} // namespace

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    Answerer() = std::move(answerer);
}

void SetBeforeMessageBoxHandler(std::function<void()> handler) {
    BeforeHandler() = std::move(handler);
}

CString GetApplicationTitle() {
    if (CWinApp* app = AfxGetApp(); app && !app->m_strAppName.IsEmpty())
        return app->m_strAppName;
    const CString path = AfxGetModuleFileName();
    // "/usr/bin/tool" gives "tool". Without a slash ReverseFind returns -1, so Mid(0) keeps the
    // whole path.
    return path.Mid(path.ReverseFind('/') + 1);
}

int MessageBox(CWnd* pOwner, const char* lpszText, const char* lpszCaption, UINT nType) {
    // Runs before the answerer is consulted, so it also takes effect when no real box appears.
    if (BeforeHandler())
        BeforeHandler()();
    tagMessageBoxRequest request;
    request.strText = lpszText ? lpszText : "";
    request.strCaption = lpszCaption ? CString(lpszCaption) : GetApplicationTitle();
    request.nType = nType;
    request.hOwner = pOwner ? TopLevelOf(pOwner->m_hWnd) : DefaultOwnerWindow();
    if (Answerer())
        return Answerer()(request);
    return ShowQtMessageBox(request);
}

int AfxMessageBox(const char* lpszText, UINT nType, UINT) {
    return MessageBox(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    CString text;
    LoadResourceString(nIDPrompt, text);
    return MessageBox(nullptr, text, nullptr, nType);
}
