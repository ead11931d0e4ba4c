#pragma once
// Conversions between the program's UTF-8 text, the Windows-1252 bytes that its files and the
// character display use, and UTF-16 (the archives' wide text form).
// The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same number both ways, so every byte string survives a round trip through UTF-8.

#include <string>
#include <string_view>

// The character of a Windows-1252 byte.
char32_t Windows1252ToCodePoint(unsigned char byte);
// The Windows-1252 byte of a character; false (and '?') when it has none.
bool CodePointToWindows1252(char32_t codePoint, unsigned char& byte);

// Converts UTF-8 to Windows-1252. Characters without a byte, and malformed UTF-8, become '?';
// the result is false when that happened, so callers can choose a lossless form instead.
bool Utf8ToWindows1252(std::string_view utf8, std::string& out);
std::string Windows1252ToUtf8(std::string_view bytes);
// True when Utf8ToWindows1252 would convert the text without loss.
bool IsWindows1252Representable(std::string_view utf8);

// Malformed UTF-8 and unpaired surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
