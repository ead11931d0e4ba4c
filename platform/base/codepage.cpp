/*
 * Converts text between UTF-8, Windows-1252 and UTF-16 by way of single Unicode code points. UTF-8
 * input goes through DecodeUtf8, which reports malformed bytes and moves on, and UTF-8 output goes
 * through AppendUtf8. The Windows-1252 side rests on one 32-entry table, indexed by byte in one
 * direction and searched in the other. No state outlives a call, and the conversions replace bad
 * input rather than stop at it.
 */
#include "platform/base/codepage.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F; the rest of the code page equals Latin-1. Unassigned bytes keep their C1 control.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one character at pos and moves pos past it; a malformed sequence yields U+FFFD and
// consumes one byte, so decoding always advances.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos, bool& malformed) {
    const unsigned char lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        malformed = true;
        return kReplacement;
    }
    // A lead byte needs extra more bytes after it. With E2 82 at the end of the text, extra is 2
    // and 2 bytes are left, so the sequence is cut short.
    if (static_cast<std::size_t>(extra) >= s.size() - pos) {
        ++pos;
        malformed = true;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            malformed = true;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values past the last code point and surrogates. C0 80 decodes to 0,
    // below the two-byte minimum of 0x80, and gives two errors: one for C0, one for the stray 80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        malformed = true;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Expects a valid code point and checks nothing; the callers pass no surrogates and nothing above
// 0x10FFFF. U+00E9 becomes C3 A9: 0xE9 >> 6 is 3 and the low six bits are 0x29.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

char32_t Windows1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

bool CodePointToWindows1252(char32_t codePoint, unsigned char& byte) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<unsigned char>(codePoint);
        return true;
    }
    // Code points 0x80 to 0x9F are looked up too, because bytes such as 0x80 stand for other
    // characters. U+20AC is entry 0 and gives 0x80, while U+0080 is not in the table and has no
    // byte.
    for (unsigned i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    byte = '?';
    return false;
}

bool Utf8ToWindows1252(std::string_view utf8, std::string& out) {
    // Cleared before the input is read, so utf8 must not view the text of out.
    out.clear();
    out.reserve(utf8.size());
    bool lossless = true;
    for (std::size_t pos = 0; pos < utf8.size();) {
        bool malformed = false;
        const char32_t cp = DecodeUtf8(utf8, pos, malformed);
        unsigned char byte = '?';
        if (malformed || !CodePointToWindows1252(cp, byte))
            lossless = false;
        out += static_cast<char>(byte);
    }
    return lossless;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

bool IsWindows1252Representable(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        bool malformed = false;
        unsigned char byte = 0;
        if (!CodePointToWindows1252(DecodeUtf8(utf8, pos, malformed), byte) || malformed)
            return false;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        bool malformed = false;
        const char32_t cp = DecodeUtf8(utf8, pos, malformed);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
            continue;
        }
        // For U+1F600, v is 0xF600: its top ten bits, 0x3D, give 0xD83D and the low ten, 0x200,
        // give 0xDE00.
        const char32_t v = cp - 0x10000;
        out += static_cast<char16_t>(0xD800 + (v >> 10));
        out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        if (unit < 0xD800 || unit > 0xDFFF) {
            AppendUtf8(out, unit);
            continue;
        }
        const bool isHigh = unit < 0xDC00;
        if (isHigh && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        // Reached by a lone low surrogate or a high one without its partner. Only that unit is
        // consumed, so the next one is decoded by itself.
        AppendUtf8(out, kReplacement);
    }
    return out;
}
