/*
 * Compares GUIDs field by field and makes new ones from the system's random source. The three
 * operators share Compare, so equality and order agree, as sorted containers require.
 */
#include "platform/base/guid.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace {

int Compare(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1 ? -1 : 1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2 ? -1 : 1;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3 ? -1 : 1;
    // Only the sign counts; memcmp does not promise -1 or 1.
    return std::memcmp(a.Data4, b.Data4, sizeof a.Data4);
}

bool FillRandom(std::uint8_t* bytes, std::size_t count) {
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the rest is
    // requested again.
    while (filled < count) {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

bool operator==(const GUID& a, const GUID& b) {
    return Compare(a, b) == 0;
}
bool operator!=(const GUID& a, const GUID& b) {
    return Compare(a, b) != 0;
}
bool operator<(const GUID& a, const GUID& b) {
    return Compare(a, b) < 0;
}

bool IsNullGuid(const GUID& guid) {
    return guid == GUID_NULL;
}

// Works on a local value, so guid keeps its old contents on failure.
bool CreateGuid(GUID& guid) {
    std::uint8_t bytes[16];
    if (!FillRandom(bytes, sizeof bytes))
        return false;
    GUID made;
    std::memcpy(&made.Data1, bytes, 4);
    std::memcpy(&made.Data2, bytes + 4, 2);
    std::memcpy(&made.Data3, bytes + 6, 2);
    std::memcpy(made.Data4, bytes + 8, 8);
    // Version 4 (random) and the standard variant, so the value reads as what it is.
    made.Data3 = static_cast<std::uint16_t>((made.Data3 & 0x0FFF) | 0x4000);
    // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF.
    made.Data4[0] = static_cast<std::uint8_t>((made.Data4[0] & 0x3F) | 0x80);
    guid = made;
    return true;
}
