#pragma once
// Small text helpers shared by the framework and the programs: fields of separated lines, note names and
// numbers that may show as blank. Each returns its own CString; no result is shared with another call.

#include "framework/base/array_ex.h"
#include "platform/base/cstring.h"

using CStringArrayEx = CArrayEx<CString>;

// The n-th field (from 0) of the text cut at every separator; empty when the text has no such field.
CString ExtractField(const CString& text, int n, char chSeparator);

// Replaces the array's contents with the pieces of the text; a separator at the very end adds no empty
// last piece. Returns the array's count.
int SplitString(const CString& text, CStringArrayEx& array, char chSeparator);

// "C-2" for note 0, "C3" for 60, "G8" for 127.
CString GetNoteName(int nNote);

// Empty for 0 when bBlankZero is set, else the number in decimal.
CString FormatNumber(int nNumber, bool bBlankZero);
