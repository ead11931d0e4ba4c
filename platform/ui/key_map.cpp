/*
 * Translates between Qt's key codes and mouse event types and the classic layer's virtual keys and
 * messages. Key events come in through VirtualKeyFromQt, whose result DeliverKeyEvent puts into
 * the key message along with the flag from IsExtendedKey; the reverse functions turn a virtual key
 * or mouse message back into Qt terms. Both key directions try arithmetic on contiguous ranges and
 * then scan the same two tables, so the order of the tables' rows matters. Nothing here keeps
 * state.
 */
#include "platform/ui/key_map.h"

#include "platform/ui/messages.h"

namespace {

// One row of a table read in both directions. Several Qt keys may share a virtual key, and the
// reverse scan takes the first such row, so the unshifted or plain key has to stand first:
// VK_OEM_1 gives back Key_Semicolon, not Key_Colon, and VK_TAB gives Key_Tab, not Key_Backtab.
struct CKeyPair {
    int qt;
    UINT vk;
};

// Keys whose virtual key does not follow from their character.
constexpr CKeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits of the main row.
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
};

// Keypad keys by their Qt key (with Qt::KeypadModifier).
constexpr CKeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
    {Qt::Key_Enter, VK_RETURN},      {Qt::Key_Return, VK_RETURN},
};

} // namespace

// Returns 0 for a key without a counterpart; DeliverKeyEvent then sends no key message but still
// delivers the event's text as characters.
UINT VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The keypad must be tried first, because the same Qt key means something else on the main
    // keys: Key_Asterisk is VK_MULTIPLY here but '8' in kKeys. A keypad key not found here, such
    // as an arrow, falls through to the general lookup.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + static_cast<UINT>(qtKey - Qt::Key_0);
        for (const CKeyPair& pair : kKeypad) {
            if (pair.qt == qtKey)
                return pair.vk;
        }
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + static_cast<UINT>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + static_cast<UINT>(qtKey - Qt::Key_A);
    // Both ranges run without gaps, so the offset carries over: Key_F5 is 4 past Key_F1 and
    // becomes VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    for (const CKeyPair& pair : kKeys) {
        if (pair.qt == qtKey)
            return pair.vk;
    }
    return 0;
}

// Sets keypad whenever the Qt key needs Qt::KeypadModifier to map back to the same virtual key. An
// unmapped key gives Key_unknown, not 0.
int QtKeyFromVirtualKey(UINT vk, bool& keypad) {
    keypad = false;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        keypad = true;
        return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
    }
    for (const CKeyPair& pair : kKeypad) {
        // VK_RETURN is left to kKeys, where it becomes the main Key_Return with keypad false.
        // VK_DECIMAL stops at its first row, Key_Period.
        if (pair.vk == vk && vk != VK_RETURN) {
            keypad = true;
            return pair.qt;
        }
    }
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    for (const CKeyPair& pair : kKeys) {
        if (pair.vk == vk)
            return pair.qt;
    }
    return Qt::Key_unknown;
}

// Decides bit 24 of a key message's lParam. Return is the one key that depends on the keypad flag,
// which tells keypad Enter from the main key although both are VK_RETURN.
bool IsExtendedKey(UINT vk, bool keypad) {
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
        return true;
    case VK_RETURN:
        return keypad;
    default:
        return false;
    }
}

// Text for a key press that has no Qt text of its own, independent of the keyboard layout. Shift
// matters for letters, VK_OEM_PLUS and VK_OEM_MINUS; keys not listed, such as arrows and function
// keys, give an empty string.
QString DefaultKeyText(UINT vk, bool shift) {
    if (vk >= '0' && vk <= '9')
        return QString(QChar(static_cast<char16_t>(vk)));
    // Virtual keys of letters equal the capitals' codes, so the unshifted letter adds 32: 65 'A'
    // becomes 97 'a'.
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar(static_cast<char16_t>(shift ? vk : vk + ('a' - 'A'))));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return QString(QChar(static_cast<char16_t>('0' + (vk - VK_NUMPAD0))));
    switch (vk) {
    case VK_SPACE:
        return QStringLiteral(" ");
    case VK_RETURN:
        return QStringLiteral("\r");
    case VK_BACK:
        return QStringLiteral("\b");
    case VK_TAB:
        return QStringLiteral("\t");
    case VK_ESCAPE:
        return QStringLiteral("\x1b");
    case VK_ADD:
        return QStringLiteral("+");
    case VK_SUBTRACT:
        return QStringLiteral("-");
    case VK_MULTIPLY:
        return QStringLiteral("*");
    case VK_DIVIDE:
        return QStringLiteral("/");
    case VK_DECIMAL:
        return QStringLiteral(".");
    case VK_OEM_PLUS:
        return shift ? QStringLiteral("+") : QStringLiteral("=");
    case VK_OEM_MINUS:
        return shift ? QStringLiteral("_") : QStringLiteral("-");
    case VK_OEM_COMMA:
        return QStringLiteral(",");
    case VK_OEM_PERIOD:
        return QStringLiteral(".");
    default:
        return QString();
    }
}

// On false, type is left untouched and button is NoButton, so callers must check the result before
// using type.
bool QtMouseEventOf(UINT message, QEvent::Type& type, Qt::MouseButton& button) {
    button = Qt::NoButton;
    switch (message) {
    case WM_MOUSEMOVE:
        type = QEvent::MouseMove;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        button = Qt::LeftButton;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        button = Qt::RightButton;
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        button = Qt::MiddleButton;
        break;
    default:
        return false;
    }
    // Each button's messages are three consecutive values, down, up and double click, and the
    // buttons follow one another. WM_RBUTTONUP is 4 past WM_LBUTTONDOWN, and 4 % 3 = 1 means
    // release. ButtonMessage relies on the same layout.
    switch ((message - WM_LBUTTONDOWN) % 3) {
    case 0:
        type = QEvent::MouseButtonPress;
        break;
    case 1:
        type = QEvent::MouseButtonRelease;
        break;
    default:
        type = QEvent::MouseButtonDblClick;
        break;
    }
    return true;
}
