/*
 * Implements a byte string over std::string whose methods take int positions and C strings and
 * tolerate bad values. Null text pointers pass through OrEmpty and count as empty text, and ranges
 * for cutting, inserting and deleting pass through ClampRange, so std::string is not asked for a
 * position outside the text. Overloads funnel into a few workers: formatting ends in
 * AppendFormatV, and trimming in the TrimLeft and TrimRight that take a character set.
 */
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kWhitespace = " \t\r\n\v\f";

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

const char* OrEmpty(const char* psz) {
    return psz ? psz : "";
}

// Clamps [first, first + count) to a text of the given length.
std::pair<std::size_t, std::size_t> ClampRange(int nFirst, int nCount, std::size_t length) {
    // The count is limited to what remains after the clamped start, so first + count never passes
    // the length. For length 3, (1, 100) gives {1, 2} and (5, 1) gives {3, 0}. A negative start
    // becomes 0 without shortening the count.
    const std::size_t first =
        static_cast<std::size_t>(std::clamp<long long>(nFirst, 0, static_cast<long long>(length)));
    const std::size_t count =
        static_cast<std::size_t>(std::clamp<long long>(nCount, 0, static_cast<long long>(length - first)));
    return {first, count};
}

} // namespace

CString::CString(const char* pch, int nLength) {
    // Copies exactly nLength bytes, zero bytes included, so the buffer must hold that many. Null,
    // or a length of zero or less, gives empty text.
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<std::size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0)
        m_str.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString& CString::operator=(const char* psz) {
    m_str = OrEmpty(psz);
    return *this;
}

CString& CString::operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
}

char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength())
        return 0;
    return m_str[static_cast<std::size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
    if (nIndex < 0 || nIndex >= GetLength())
        return;
    m_str[static_cast<std::size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& str) {
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(const char* psz) {
    m_str += OrEmpty(psz);
    return *this;
}

CString& CString::operator+=(char ch) {
    m_str += ch;
    return *this;
}

CString& CString::operator+=(std::string_view str) {
    m_str += str;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.m_str + b.m_str);
}
CString operator+(const CString& a, const char* b) {
    return CString(a.m_str + OrEmpty(b));
}
CString operator+(const char* a, const CString& b) {
    return CString(OrEmpty(a) + b.m_str);
}
CString operator+(const CString& a, char b) {
    return CString(a.m_str + b);
}
CString operator+(char a, const CString& b) {
    return CString(a + b.m_str);
}

int CString::Compare(const char* psz) const {
    return std::strcmp(m_str.c_str(), OrEmpty(psz));
}

int CString::CompareNoCase(const char* psz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(OrEmpty(psz));
    // Ends at the first difference or when both texts end together. Bytes are compared as
    // unsigned, so those of multi-byte characters sort above ASCII. "ABC" against "abd" stops at
    // 'c' and 'd' and returns -1.
    for (;; ++a, ++b) {
        const int ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        const int cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args) {
    // Cleared first, so an empty or failed format leaves empty text, where AppendFormatV alone
    // would keep the old text.
    m_str.clear();
    AppendFormatV(pszFormat, args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args) {
    // The first pass only measures, but it uses up its va_list, so it works on a copy and leaves
    // args for the second pass.
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, OrEmpty(pszFormat), measure);
    va_end(measure);
    if (needed <= 0)
        return;
    const std::size_t oldLength = m_str.size();
    // The extra byte gives vsnprintf room for its terminating zero, and the last resize drops it.
    // Appending "42" to "x": needed is 2, the text grows to 4 bytes, the write starts at index 1
    // and the result is 3 long.
    m_str.resize(oldLength + static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(m_str.data() + oldLength, static_cast<std::size_t>(needed) + 1, OrEmpty(pszFormat), args);
    m_str.resize(oldLength + static_cast<std::size_t>(needed));
}

CString CString::Left(int nCount) const {
    const auto [first, count] = ClampRange(0, nCount, m_str.size());
    return CString(m_str.substr(first, count));
}

CString CString::Right(int nCount) const {
    // The clamped count is taken off the length, so Right(2) of "abc" starts at 1 and gives "bc".
    const std::size_t count = ClampRange(0, nCount, m_str.size()).second;
    return CString(m_str.substr(m_str.size() - count));
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    const auto [first, count] = ClampRange(nFirst, nCount, m_str.size());
    return CString(m_str.substr(first, count));
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const std::size_t pos = m_str.find(ch, static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* pszSub, int nStart) const {
    // A start equal to the length is allowed; only an empty or null search text matches there.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const std::size_t pos = m_str.find(OrEmpty(pszSub), static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    const std::size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(const char* pszSub) const {
    const std::size_t pos = m_str.rfind(OrEmpty(pszSub));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* pszCharSet) const {
    const std::size_t pos = m_str.find_first_of(OrEmpty(pszCharSet));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::Trim() {
    return Trim(kWhitespace);
}
CString& CString::Trim(char chTarget) {
    // The right end goes first, which leaves TrimLeft fewer bytes to move.
    return TrimRight(chTarget).TrimLeft(chTarget);
}
CString& CString::Trim(const char* pszTargets) {
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}
CString& CString::TrimLeft() {
    return TrimLeft(kWhitespace);
}
CString& CString::TrimRight() {
    return TrimRight(kWhitespace);
}

CString& CString::TrimLeft(char chTarget) {
    // A target of 0 makes the set empty, so nothing is trimmed.
    const char targets[2] = {chTarget, 0};
    return TrimLeft(targets);
}

CString& CString::TrimRight(char chTarget) {
    const char targets[2] = {chTarget, 0};
    return TrimRight(targets);
}

CString& CString::TrimLeft(const char* pszTargets) {
    const std::size_t first = m_str.find_first_not_of(OrEmpty(pszTargets));
    m_str.erase(0, first == std::string::npos ? m_str.size() : first);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets) {
    const std::size_t last = m_str.find_last_not_of(OrEmpty(pszTargets));
    // last is the final byte to keep, so erasing starts one past it; with none to keep, it starts
    // at 0.
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

int CString::Replace(char chOld, char chNew) {
    int count = 0;
    for (char& c : m_str) {
        if (c != chOld)
            continue;
        c = chNew;
        ++count;
    }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew) {
    const std::string_view oldText = OrEmpty(pszOld);
    const std::string_view newText = OrEmpty(pszNew);
    // An empty search text would match without moving from forward, and the loop below would not
    // end.
    if (oldText.empty())
        return 0;
    // The result is built apart from m_str, so inserted text is not searched again: replacing "a"
    // with "aa" in "aba" gives "aabaa" and returns 2.
    std::string result;
    int count = 0;
    std::size_t from = 0;
    for (std::size_t pos = m_str.find(oldText); pos != std::string::npos; pos = m_str.find(oldText, from)) {
        result.append(m_str, from, pos - from);
        result += newText;
        from = pos + oldText.size();
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(m_str, from);
    m_str = std::move(result);
    return count;
}

int CString::Remove(char ch) {
    const std::size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch) {
    const char text[2] = {ch, 0};
    return Insert(nIndex, text);
}

int CString::Insert(int nIndex, const char* psz) {
    const std::size_t at = ClampRange(nIndex, 0, m_str.size()).first;
    m_str.insert(at, OrEmpty(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    const auto [first, count] = ClampRange(nIndex, nCount, m_str.size());
    m_str.erase(first, count);
    return GetLength();
}

CString CString::Tokenize(const char* pszTokens, int& nStart) const {
    if (nStart < 0 || nStart >= GetLength()) {
        nStart = -1;
        return CString();
    }
    const char* tokens = OrEmpty(pszTokens);
    const std::size_t first = m_str.find_first_not_of(tokens, static_cast<std::size_t>(nStart));
    if (first == std::string::npos) {
        nStart = -1;
        return CString();
    }
    std::size_t end = m_str.find_first_of(tokens, first);
    if (end == std::string::npos)
        end = m_str.size();
    // Steps over one separator but not past the length, which the next call turns into -1. With
    // "a,,b" and ",", the first call returns "a" and sets 2, the second skips the comma at 2,
    // returns "b" and sets 4, and the third returns empty text and sets -1.
    nStart = static_cast<int>(std::min(end + 1, m_str.size()));
    return CString(m_str.substr(first, end - first));
}
