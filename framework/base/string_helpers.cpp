#include "framework/base/string_helpers.h"

namespace {

constexpr const char* kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

} // namespace

CString ExtractField(const CString& text, int n, char chSeparator) {
    int nStart = 0;
    for (int i = 0; i < n; ++i) {
        const int nSeparator = text.Find(chSeparator, nStart);
        if (nSeparator < 0)
            return CString();
        nStart = nSeparator + 1;
    }
    if (nStart >= text.GetLength())
        return CString();
    const int nEnd = text.Find(chSeparator, nStart);
    if (nEnd < 0)
        return text.Mid(nStart);
    return text.Mid(nStart, nEnd - nStart);
}

int SplitString(const CString& text, CStringArrayEx& array, char chSeparator) {
    array.RemoveAll();
    int nPos = 0;
    const int nLength = text.GetLength();
    while (nPos < nLength) {
        const int nSeparator = text.Find(chSeparator, nPos);
        const int nEnd = nSeparator < 0 ? nLength : nSeparator;
        // A piece the array has no room for is dropped; the rest still gets split.
        array.Add(text.Mid(nPos, nEnd - nPos));
        nPos = nSeparator < 0 ? nLength : nSeparator + 1;
    }
    return array.GetCount();
}

CString GetNoteName(int nNote) {
    // Notes are 0..127; the floor arithmetic keeps the name index inside the table for any other value.
    int nOctave = nNote / 12;
    int nName = nNote % 12;
    if (nName < 0) {
        nName += 12;
        --nOctave;
    }
    CString name;
    name.Format("%s%d", kNoteNames[nName], nOctave - 2);
    return name;
}

CString FormatNumber(int nNumber, bool bBlankZero) {
    if (bBlankZero && nNumber == 0)
        return CString();
    CString text;
    text.Format("%d", nNumber);
    return text;
}
