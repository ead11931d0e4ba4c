#pragma once
// How the list controls order and find their item texts. A sorted list box or combo box puts a new
// text before the first text that orders after it (so equal texts keep the order they came in).
// The order ignores case and accents first and tells them apart only on a tie; by kind of character,
// blanks come first, then the guillemet that opens the program's own entries ("«All Groups»",
// "«Not assigned»", so that those lead a sorted list), then other marks, then digits, then letters.
// Only platform/ui sources include this header.

#include <QString>

// Negative, zero or positive as a orders before, with or after b.
int CompareListText(const QString& a, const QString& b);
// Finding by what the user typed or asked for: the case-insensitive prefix and the case-insensitive
// whole text, as the classic find messages match.
bool ListTextStartsWith(const QString& text, const QString& prefix);
bool ListTextEquals(const QString& text, const QString& other);
