/*
 * Orders item texts in up to three passes, each run only when the one before ties: keys without
 * accents and case, then case-folded texts, then the exact characters. Finding uses neither keys
 * nor kinds, just Qt's case-insensitive matching.
 */
#include "platform/ui/list_text_order.h"

#include <algorithm>

namespace {

constexpr char16_t kGuillemet = u'\u00AB';

// The order of the enumerators is the sort order, because CompareKeys compares them with <.
enum class ECharKind { Blank, Guillemet, Mark, Digit, Letter };

ECharKind KindOf(QChar ch) {
    if (ch.isSpace())
        return ECharKind::Blank;
    if (ch.unicode() == kGuillemet)
        return ECharKind::Guillemet;
    if (ch.isDigit())
        return ECharKind::Digit;
    if (ch.isLetter())
        return ECharKind::Letter;
    return ECharKind::Mark;
}

// The text without accents and case: what the first comparison looks at.
QString PrimaryKey(const QString& text) {
    // Decomposing splits "É" into "E" and a combining accent; the loop drops the accent and folds
    // the rest, leaving "e".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        if (ch.category() == QChar::Mark_NonSpacing)
            continue;
        key.append(ch.toCaseFolded());
    }
    return key;
}

// The first differing character decides, by kind and then by code, so "item10" comes before
// "item2". When one key begins the other, the shorter comes first.
int CompareKeys(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar ca = a.at(i);
        const QChar cb = b.at(i);
        if (ca == cb)
            continue;
        const ECharKind ka = KindOf(ca);
        const ECharKind kb = KindOf(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        return ca.unicode() < cb.unicode() ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

int CompareListText(const QString& a, const QString& b) {
    if (const int primary = CompareKeys(PrimaryKey(a), PrimaryKey(b)))
        return primary;
    // A tie of letters: lower case before upper case, then the accents, as the exact characters say.
    if (const int folded = QString::compare(a.toCaseFolded(), b.toCaseFolded()))
        return folded < 0 ? -1 : 1;
    // Only case is left to differ here. Capitals have the lower codes in "A" and "a", so the sign
    // is turned round to put "a" first.
    const int exact = QString::compare(a, b);
    return exact < 0 ? 1 : (exact > 0 ? -1 : 0);
}

// Accents count here, unlike in the first sorting pass: "e" does not find "école".
bool ListTextStartsWith(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool ListTextEquals(const QString& text, const QString& other) {
    return QString::compare(text, other, Qt::CaseInsensitive) == 0;
}
