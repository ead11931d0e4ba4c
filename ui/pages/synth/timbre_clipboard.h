#pragma once
// Copy and paste of a whole timbre with its two waves, as the class "CWaveTimbre" on the clipboard.

class CClipboard;
class CTimbre;
class CWaveBank;

// The timbre's sound and copies of the bank's waves it plays; false when the clipboard refused it.
bool CopyTimbre(CClipboard& clipboard, const CTimbre& timbre, const CWaveBank& waves);

// Reads the clipboard's timbre into a temporary object, checked as a file load checks it; only a whole,
// valid one replaces the current timbre's sound and its own two waves (2 x slot and 2 x slot + 1, which
// its wave selectors then name), under the model state lock. The wave A selector's wave becomes the current
// wave and the document is marked modified. False, and nothing changed, when the clipboard holds no timbre or
// a damaged one.
bool PasteTimbre(CClipboard& clipboard, CTimbre& timbre, CWaveBank& waves);

// Whether Paste can be offered.
bool IsTimbreOnClipboard(const CClipboard& clipboard);
