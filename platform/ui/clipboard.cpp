// The clipboard on QClipboard: registered formats as MIME types, data handed over when it closes, and
// the formats it holds kept from one change signal to the next.

#include "platform/ui/clipboard.h"

#include "platform/ui/ui_runtime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <memory>

namespace {

// The calls below share one program-wide state. A format number leads to its name, the name to a
// MIME type string, and that string is the key under which data are stored, read and looked for.
// Writing runs open, empty, set, close and gathers the data in a private QMimeData until the
// close. Reading needs only the open and goes to the system clipboard, so data set but not yet
// closed are not seen.
constexpr UINT kFirstRegisteredFormat = 0xC000;

struct tagClipboardState {
    std::vector<CString> formatNames; // format kFirstRegisteredFormat + i is formatNames[i]
    bool bOpen = false;
    std::unique_ptr<QMimeData> pending; // made by EmptyClipboard, handed over by CloseClipboard
    bool bWatching = false;
    QStringList available; // the MIME types the clipboard held at its last change
};

tagClipboardState& State() {
    static tagClipboardState s_state;
    return s_state;
}

// The runtime is ensured at each access because the clipboard belongs to QGuiApplication, which
// has to exist first.
QClipboard* SystemClipboard() {
    EnsureUiRuntime();
    return QGuiApplication::clipboard();
}

void RefreshAvailable() {
    const QMimeData* data = SystemClipboard()->mimeData(QClipboard::Clipboard);
    State().available = data ? data->formats() : QStringList();
}

// The change signal renews what the clipboard holds; the first question asks the clipboard itself.
void WatchClipboard() {
    tagClipboardState& state = State();
    if (state.bWatching)
        return;
    state.bWatching = true;
    QClipboard* clipboard = SystemClipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, &RefreshAvailable);
    RefreshAvailable();
}

// A name made only of printable ASCII without separators can stand unquoted. The parameter is
// unsigned so that bytes of 0x80 and above land in the upper test instead of counting as negative.
bool IsTokenCharacter(unsigned char ch) {
    static constexpr char kSeparators[] = "()<>@,;:\\\"/[]?=";
    if (ch <= ' ' || ch >= 0x7F)
        return false;
    for (const char* p = kSeparators; *p; ++p) {
        if (static_cast<unsigned char>(*p) == ch)
            return false;
    }
    return true;
}

QString MimeTypeOf(UINT nFormat) {
    return QString::fromUtf8(GetClipboardFormatMimeType(nFormat).GetString());
}

} // namespace

UINT RegisterClipboardFormat(const char* lpszFormat) {
    if (!lpszFormat || !*lpszFormat)
        return 0;
    // Names are only appended, so a number stays valid: the first name gets 0xC000, a second one
    // 0xC001, and the first name asked for again gets 0xC000.
    auto& names = State().formatNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == lpszFormat)
            return kFirstRegisteredFormat + static_cast<UINT>(i);
    }
    names.emplace_back(lpszFormat);
    return kFirstRegisteredFormat + static_cast<UINT>(names.size() - 1);
}

CString GetClipboardFormatName(UINT nFormat) {
    const auto& names = State().formatNames;
    // The lower bound is tested first, since the unsigned subtraction would wrap for a smaller
    // number.
    if (nFormat < kFirstRegisteredFormat || nFormat - kFirstRegisteredFormat >= names.size())
        return CString();
    return names[nFormat - kFirstRegisteredFormat];
}

CString GetClipboardFormatMimeType(UINT nFormat) {
    const CString name = GetClipboardFormatName(nFormat);
    if (name.IsEmpty())
        return CString();
    bool bToken = true;
    for (int i = 0; i < name.GetLength(); ++i)
        bToken = bToken && IsTokenCharacter(static_cast<unsigned char>(name[i]));
    CString value;
    if (bToken) {
        value = name;
    } else {
        value = "\"";
        for (int i = 0; i < name.GetLength(); ++i) {
            // Inside the quotes only a quote or a backslash needs escaping. The name My Shape
            // needs none and ends as class="My Shape".
            if (name[i] == '"' || name[i] == '\\')
                value += '\\';
            value += name[i];
        }
        value += "\"";
    }
    return CString(kClipboardObjectMimeType) + "; class=" + value;
}

BOOL OpenClipboard(HWND) {
    tagClipboardState& state = State();
    if (state.bOpen)
        return FALSE;
    state.bOpen = true;
    state.pending.reset();
    return TRUE;
}

BOOL CloseClipboard() {
    tagClipboardState& state = State();
    if (!state.bOpen)
        return FALSE;
    state.bOpen = false;
    // Without EmptyClipboard there is nothing pending, so a session that only read leaves the
    // system clipboard as it was.
    if (state.pending) {
        // The clipboard takes the data (and their ownership); its change signal follows.
        SystemClipboard()->setMimeData(state.pending.release(), QClipboard::Clipboard);
        // Renewed at once, so that a question right after closing does not depend on when the
        // signal arrives.
        if (state.bWatching)
            RefreshAvailable();
    }
    return TRUE;
}

BOOL EmptyClipboard() {
    tagClipboardState& state = State();
    if (!state.bOpen)
        return FALSE;
    // Drops whatever was set earlier in this session. If nothing is set afterwards, closing hands
    // over an empty object and the clipboard ends up without data.
    state.pending = std::make_unique<QMimeData>();
    return TRUE;
}

BOOL SetClipboardData(UINT nFormat, std::vector<BYTE> data) {
    tagClipboardState& state = State();
    const QString mimeType = MimeTypeOf(nFormat);
    if (!state.bOpen || !state.pending || mimeType.isEmpty())
        return FALSE;
    // The explicit length keeps zero bytes inside the data and lets empty data through.
    state.pending->setData(mimeType, QByteArray(reinterpret_cast<const char*>(data.data()),
                                                static_cast<qsizetype>(data.size())));
    return TRUE;
}

BOOL GetClipboardData(UINT nFormat, std::vector<BYTE>& data) {
    // Cleared before the tests, so no failure leaves the caller with old bytes.
    data.clear();
    const QString mimeType = MimeTypeOf(nFormat);
    if (!State().bOpen || mimeType.isEmpty())
        return FALSE;
    const QMimeData* mime = SystemClipboard()->mimeData(QClipboard::Clipboard);
    if (!mime || !mime->hasFormat(mimeType))
        return FALSE;
    const QByteArray bytes = mime->data(mimeType);
    data.assign(reinterpret_cast<const BYTE*>(bytes.constData()),
                reinterpret_cast<const BYTE*>(bytes.constData()) + bytes.size());
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT nFormat) {
    const QString mimeType = MimeTypeOf(nFormat);
    // An unknown format is answered here, before the watch is started.
    if (mimeType.isEmpty())
        return FALSE;
    WatchClipboard();
    return State().available.contains(mimeType) ? TRUE : FALSE;
}
