/*
 * Converts between packed short messages and wire bytes; both directions take the length from the
 * status byte, so they accept the same statuses.
 */
#include "platform/midi/midi_message.h"

size_t GetShortMessageLength(BYTE status) {
    if (status < 0x80)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0))
        return 3;
    // 0xE0-0xEF has already returned 3, so only 0xC0-0xDF gets here.
    if (status < 0xE0)
        return 2;
    switch (status) {
    case 0xF2:
        return 3;
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF6:
        return 1;
    default:
        return status >= 0xF8 ? 1 : 0;
    }
}

bool ShortMessageToBytes(DWORD message, BYTE bytes[3], size_t& count) {
    count = GetShortMessageLength(static_cast<BYTE>(message & 0xFF));
    if (count == 0)
        return false;
    for (size_t i = 0; i < count; ++i) {
        // The lowest byte goes first: 0x00643C90 becomes 90 3C 64.
        bytes[i] = static_cast<BYTE>((message >> (8 * i)) & 0xFF);
        if (i > 0 && bytes[i] >= 0x80)
            return false;
    }
    return true;
}

bool BytesToShortMessage(const BYTE* bytes, size_t count, DWORD& message) {
    if (!bytes || count == 0)
        return false;
    const size_t length = GetShortMessageLength(bytes[0]);
    if (length == 0 || count < length)
        return false;
    // Bytes past the length are ignored: a 2-byte status given 3 bytes uses the first two.
    message = 0;
    for (size_t i = 0; i < length; ++i)
        message |= static_cast<DWORD>(bytes[i]) << (8 * i);
    return true;
}
