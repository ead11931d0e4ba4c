#pragma once
// The entries of the lists that offer numbered objects (timbres, waves, performances, parts, tracks,
// patterns, drums): a blank, the number right-aligned with every padding blank doubled (a blank is about
// half as wide as a digit in the dialog font, so the names line up), three blanks and the name.

#include "platform/base/cstring.h"

class CComboBox;

// Entry nIndex (counted from 0), its number nIndex + 1 right-aligned in nDigits places (3 for lists of
// 128 or 256 entries, 2 for 16): in three places index 4 reads "     5   Name", index 9 "   10   Name"
// and index 99 " 100   Name".
CString FormatSelectionEntry(int nIndex, int nDigits, const CString& name);
// The number part alone, for entries with a tail of their own.
CString FormatSelectionNumber(int nIndex, int nDigits);
// The tail of a drum without a wave, in place of the blanks and the name.
extern const char* const g_pszEmptyDrumEntry; // "   «empty»"

// Replaces entry nIndex of the list by the text and selects it again.
void ReplaceSelectionEntry(CComboBox& list, int nIndex, const CString& text);
