/*
 * Reads typed decimal and hexadecimal numbers digit by digit in 64 bits, capping the running value
 * and clamping it to int only at the end. Without a digit, bFound stays false and pEnd stays at
 * the first character after the blanks.
 */
#include "framework/controls/number_text.h"

#include <algorithm>
#include <limits>

namespace {

// Far beyond the int range, and far from the int64 one: more digits change nothing.
constexpr std::int64_t kSaturated = std::int64_t{1} << 40;

const char* SkipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    return p;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

int SaturateToInt(std::int64_t nValue) {
    return static_cast<int>(
        std::clamp<std::int64_t>(nValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

tagNumberRead ReadDecimal(const char* pszText) {
    tagNumberRead read;
    const char* p = SkipBlanks(pszText ? pszText : "");
    read.pEnd = p;
    bool bNegative = false;
    // The sign counts only if a digit follows: "-12px" gives -12 with pEnd at the p, but "-x"
    // leaves pEnd at the minus.
    if (*p == '-' || *p == '+') {
        bNegative = *p == '-';
        ++p;
    }
    std::int64_t nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        nValue = std::min(nValue * 10 + (*p - '0'), kSaturated);
        read.bFound = true;
    }
    if (!read.bFound)
        return read;
    read.pEnd = p;
    read.nValue = SaturateToInt(bNegative ? -nValue : nValue);
    return read;
}

tagNumberRead ReadHexadecimal(const char* pszText) {
    tagNumberRead read;
    const char* p = SkipBlanks(pszText ? pszText : "");
    read.pEnd = p;
    // The prefix is skipped only before a hexadecimal digit, so "0xg" reads as 0 and stops at the
    // x.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0)
        p += 2;
    std::int64_t nValue = 0;
    for (int nDigit; (nDigit = HexDigit(*p)) >= 0; ++p) {
        nValue = std::min(nValue * 16 + nDigit, kSaturated);
        read.bFound = true;
    }
    if (!read.bFound)
        return read;
    read.pEnd = p;
    // FFFFFFFF is 4294967295 here and comes out as 2147483647, not -1.
    read.nValue = SaturateToInt(nValue);
    return read;
}
