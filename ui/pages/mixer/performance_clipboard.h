#pragma once
// Copy and paste of whole performances on the mixer page. The audio thread reads the live performance
// as it renders, so a paste never loads into it: the clipboard's data go into a temporary performance
// first (read and checked as a file load reads), every value is checked against what the setters
// accept, and only then does the live performance take the values, through its setters, which also
// recompute the gains and tell the engine.

class CClipboard;
class CPerformance;

// Whether every value of the performance lies where the setters would take it.
bool IsPerformanceAcceptable(const CPerformance& performance);

// Gives the live performance every setting of the source through the setters: name, effect switches,
// master section, both delays, the current part and all 16 parts. False, and nothing changed, when the
// source is not acceptable.
bool AssignPerformance(const CPerformance& source, CPerformance& live);

bool CopyPerformance(CClipboard& clipboard, CPerformance& performance);
// False, and the live performance untouched, when the clipboard holds no performance, its data do not
// read whole, or a value lies outside the setters' ranges.
bool PastePerformance(CClipboard& clipboard, CPerformance& live);
// Whether the clipboard holds a performance (the Paste command's update).
bool CanPastePerformance(const CClipboard& clipboard);
