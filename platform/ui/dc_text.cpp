// Text output and measuring of CDC.

#include "platform/ui/dc.h"

#include "platform/ui/dc_impl.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/ui_runtime.h"

#include <QFontMetrics>

#include <cmath>
#include <cstring>

namespace {

// Returns a reference into the selected font's data, or into the stock system font when none is
// selected. It must not be kept beyond a change of font.
const QFont& FontOf(const CDC::CImpl& impl) {
    static const QFont* s_fallback = nullptr;
    if (impl.state.font)
        return impl.state.font->GetQFont();
    // The stock font is looked up on first need and its address kept for later calls, so that
    // font's data has to stay in place.
    if (!s_fallback) {
        auto* font = static_cast<CFont*>(GetStockGdiObject(SYSTEM_FONT));
        s_fallback = &font->GetData()->GetQFont();
    }
    return *s_fallback;
}

// In tenths of a degree; without a selected font the text is not rotated.
int EscapementOf(const CDC::CImpl& impl) {
    return impl.state.font ? impl.state.font->logFont.lfEscapement : 0;
}

// The line gap is not included. Measuring and drawing both use this height, so that their results
// agree.
int CellHeight(const QFontMetrics& metrics) {
    return metrics.ascent() + metrics.descent();
}

// One line of formatted text, with the index of the character a '&' prefix underlines (-1: none).
struct CTextLine {
    QString text;
    int underline = -1;
};

// A doubled '&' becomes a plain one, and the first single '&' marks the character after it. "Save
// && E&xit" gives "Save & Exit" with underline 8, the x.
CTextLine StripPrefixes(const QString& text, bool showUnderline) {
    CTextLine line;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            // The length before appending is the index the marked character is about to get. Later
            // prefixes are removed too, but do not move the mark.
            if (text[i] != QLatin1Char('&') && showUnderline && line.underline < 0)
                line.underline = static_cast<int>(line.text.size());
        } else if (text[i] == QLatin1Char('&')) {
            continue; // a trailing '&' shows nothing
        }
        line.text += text[i];
    }
    return line;
}

QString ExpandTabs(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\t')) {
            // At least one space is added, then more up to the next multiple of 8: after "ab" a
            // tab adds 6 spaces, after 8 characters it adds 8.
            do
                out += QLatin1Char(' ');
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Greedy word wrapping at spaces; a word wider than the line stays whole.
QStringList WrapWords(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString current;
    const QStringList words = text.split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        const QString candidate = current.isEmpty() ? words[i] : current + QLatin1Char(' ') + words[i];
        // The test for an empty line lets an overlong word through instead of producing a blank
        // line before it. If characters were 10 wide and the width 60, "ab cd ef" would break into
        // "ab cd" and "ef", losing the space at the break.
        if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines << current;
            current = words[i];
        } else {
            current = candidate;
        }
    }
    // The last line is added even when empty, so the result has at least one entry.
    lines << current;
    return lines;
}

QString EndEllipsis(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    // The dots are measured together with the rest of the text. If not even they fit, the result
    // is still "...", which can be wider than asked for.
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + dots) > width)
        cut.chop(1);
    return cut + dots;
}

} // namespace

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetTextExtent(const char* lpszString, int nCount) const {
    const QFontMetrics metrics(FontOf(*m_impl));
    // The count is in bytes of UTF-8, not characters; a negative one counts as 0. Null or empty
    // text has no width but keeps the height of the cell.
    const QString text = lpszString ? QString::fromUtf8(lpszString, std::max(nCount, 0)) : QString();
    return CSize(metrics.horizontalAdvance(text), CellHeight(metrics));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const {
    if (!lpMetrics)
        return FALSE;
    const QFont& font = FontOf(*m_impl);
    const QFontMetrics metrics(font);
    *lpMetrics = TEXTMETRIC();
    lpMetrics->tmAscent = metrics.ascent();
    lpMetrics->tmDescent = metrics.descent();
    lpMetrics->tmHeight = CellHeight(metrics);
    // The part of the cell above the nominal font size: a height of 16 with a pixel size of 13
    // gives 3.
    lpMetrics->tmInternalLeading = std::max(0, lpMetrics->tmHeight - font.pixelSize());
    lpMetrics->tmExternalLeading = std::max(0, metrics.leading());
    lpMetrics->tmAveCharWidth = metrics.averageCharWidth();
    lpMetrics->tmMaxCharWidth = metrics.maxWidth();
    lpMetrics->tmWeight = font.weight();
    lpMetrics->tmItalic = font.italic() ? 1 : 0;
    lpMetrics->tmUnderlined = font.underline() ? 1 : 0;
    lpMetrics->tmStruckOut = font.strikeOut() ? 1 : 0;
    lpMetrics->tmPitchAndFamily = font.fixedPitch() ? 0 : 1; // set bit: variable pitch, as classically
    lpMetrics->tmCharSet = DEFAULT_CHARSET;
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return ExtTextOut(x, y, 0, nullptr, str, nullptr);
}

BOOL CDC::TextOut(int x, int y, const char* lpszString, int nCount) {
    if (!lpszString)
        return FALSE;
    // A negative count gives an empty string here, whereas DrawText takes it as text up to the
    // terminating zero.
    return ExtTextOut(x, y, 0, nullptr, CString(lpszString, std::max(nCount, 0)), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const int* lpDxWidths) {
    CSurface* surface = m_impl->Surface();
    if (!surface)
        return TRUE;
    const QFont& font = FontOf(*m_impl);
    const QFontMetrics metrics(font);
    const QString text = QString::fromUtf8(str.GetString(), str.GetLength());
    const UINT align = m_impl->state.textAlign;
    const bool updateCp = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the passed x and y are ignored in favour of the current position.
    if (updateCp) {
        x = m_impl->state.position.x();
        y = m_impl->state.position.y();
    }

    // Character positions: the font's own advances or the caller's widths.
    std::vector<int> offsets;
    int width = 0;
    // The caller's widths are matched to whole code points, not to bytes or UTF-16 units, so
    // lpDxWidths must hold one entry per code point.
    const QList<uint> codePoints = text.toUcs4();
    if (lpDxWidths) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(codePoints.size()); ++i) {
            // The offset is stored before the width is added: widths 8, 8, 6 give the offsets 0,
            // 8, 16 and a total of 22.
            offsets.push_back(width);
            width += lpDxWidths[i];
        }
    } else {
        width = metrics.horizontalAdvance(text);
    }
    const int height = CellHeight(metrics);

    // The reference point relative to the text cell, in the text's own (possibly rotated) frame.
    int dx = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so the full mask has to be compared first; a plain
    // bit test would take centred text for right-aligned. TA_BASELINE and TA_BOTTOM below are
    // related in the same way.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (align & TA_RIGHT)
        dx = -width;
    int dy = 0;
    // With an ascent of 12 and a descent of 4, the cell starts 12 above the reference point for
    // TA_BASELINE and 16 above it for TA_BOTTOM.
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -metrics.ascent();
    else if (align & TA_BOTTOM)
        dy = -height;

    QRegion clip = m_impl->Drawable();
    if (lpRect && (nOptions & ETO_CLIPPED))
        clip &= m_impl->ToDevice(*lpRect);
    QPainter painter;
    if (!m_impl->Begin(painter, clip))
        return TRUE;
    // Filled before the translation and rotation below, so the caller's rectangle stays upright
    // even under rotated text.
    if (lpRect && (nOptions & ETO_OPAQUE)) {
        CRect r(*lpRect);
        r.NormalizeRect();
        painter.fillRect(ToQRect(r), ToQColor(m_impl->state.bkColor));
    }
    // Moving the origin to the reference point first makes the rotation turn around that point. Qt
    // counts angles clockwise, hence the minus sign: an escapement of 900 becomes -90 degrees and
    // the text runs upwards.
    painter.translate(x, y);
    const int escapement = EscapementOf(*m_impl);
    if (escapement != 0)
        painter.rotate(-escapement / 10.0); // counter-clockwise, in tenths of a degree
    const QRect cell(dx, dy, width, height);
    // The cell's own background is left out when the opaque rectangle has been painted already.
    if (m_impl->state.bkMode == OPAQUE && !(lpRect && (nOptions & ETO_OPAQUE)))
        painter.fillRect(cell, ToQColor(m_impl->state.bkColor));
    painter.setFont(font);
    painter.setPen(ToQColor(m_impl->state.textColor));
    // drawText expects the baseline, not the top of the cell; for TA_BASELINE this comes to 0.
    const int baseline = dy + metrics.ascent();
    if (lpDxWidths) {
        for (std::size_t i = 0; i < offsets.size(); ++i)
            painter.drawText(
                QPoint(dx + offsets[i], baseline),
                QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoints[static_cast<qsizetype>(i)]),
                                  1));
    } else {
        painter.drawText(QPoint(dx, baseline), text);
    }
    painter.end();
    m_impl->Changed(clip.boundingRect());
    // Left-aligned, unrotated text can thus be continued by the next call without working out its
    // position.
    if (updateCp)
        m_impl->state.position.rx() += width;
    return TRUE;
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

int CDC::DrawText(const char* lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    if (!lpszString || !lpRect)
        return 0;
    // A negative count requires text that ends in a zero byte.
    if (nCount < 0)
        nCount = static_cast<int>(std::strlen(lpszString));
    const QFont& font = FontOf(*m_impl);
    const QFontMetrics metrics(font);
    QString text = QString::fromUtf8(lpszString, nCount);
    // Tabs are replaced before anything is measured, so that wrapping and alignment count the
    // added spaces.
    if (nFormat & DT_EXPANDTABS)
        text = ExpandTabs(text);
    // A copy, because lpRect itself may be changed by DT_CALCRECT.
    const CRect box(*lpRect);
    const int boxWidth = box.Width();

    // Split into lines.
    QStringList rawLines;
    if (nFormat & DT_SINGLELINE) {
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        rawLines << text;
    } else {
        // The pair has to be replaced first; otherwise "\r\n" would turn into two line breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        rawLines = text.split(QLatin1Char('\n'));
    }
    std::vector<CTextLine> lines;
    const bool prefixes = (nFormat & DT_NOPREFIX) == 0;
    const bool showUnderline = (nFormat & DT_HIDEPREFIX) == 0;
    for (const QString& raw : rawLines) {
        CTextLine stripped = prefixes ? StripPrefixes(raw, showUnderline) : CTextLine{raw, -1};
        // Prefixes are gone by now, so the measured width is that of the visible text.
        // DT_SINGLELINE overrules word wrapping.
        if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE) &&
            metrics.horizontalAdvance(stripped.text) > boxWidth) {
            // The underline index refers to the unwrapped line and would not fit the pieces, so
            // they carry none.
            for (const QString& piece : WrapWords(stripped.text, metrics, boxWidth))
                lines.push_back(CTextLine{piece, -1});
        } else {
            lines.push_back(stripped);
        }
    }
    // The three flags are handled alike, by cutting at the end of the line.
    if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        for (CTextLine& line : lines) {
            const QString cut = EndEllipsis(line.text, metrics, boxWidth);
            if (cut != line.text) {
                line.text = cut;
                // Drops the mark if its character was cut off: "Sav..." has 6 characters, so an
                // index of 3 or more would fall on the dots.
                if (line.underline >= cut.size() - 3)
                    line.underline = -1;
            }
        }
    }

    int lineHeight = CellHeight(metrics);
    if (nFormat & DT_EXTERNALLEADING)
        lineHeight += std::max(0, metrics.leading());
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const CTextLine& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.text));

    // Measures without drawing, so no surface is needed. The left and top edges stay, while the
    // width may shrink or grow to the widest line; wrapping has already used the width passed in.
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + widest;
        lpRect->bottom = lpRect->top + totalHeight;
        return totalHeight;
    }

    int top = box.top;
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            top = (box.top + box.bottom - lineHeight) / 2;
        else if (nFormat & DT_BOTTOM)
            top = box.bottom - lineHeight;
    }

    // Without DT_NOCLIP, text that does not fit is cut off at the box.
    QRegion clip = m_impl->Drawable();
    if (!(nFormat & DT_NOCLIP))
        clip &= m_impl->ToDevice(box);
    QPainter painter;
    // The height is returned even if nothing can be drawn, so callers can still place what
    // follows.
    if (!m_impl->Begin(painter, clip))
        return totalHeight;
    painter.setFont(font);
    const QColor textColor = ToQColor(m_impl->state.textColor);
    const QColor bkColor = ToQColor(m_impl->state.bkColor);
    int y = top;
    for (const CTextLine& line : lines) {
        // Measured per line, as each one is centred or right-aligned by itself.
        const int width = metrics.horizontalAdvance(line.text);
        int x = box.left;
        if (nFormat & DT_CENTER)
            x = (box.left + box.right - width) / 2;
        else if (nFormat & DT_RIGHT)
            x = box.right - width;
        // The opaque background covers just the width of the line's text, not the whole box.
        if (m_impl->state.bkMode == OPAQUE)
            painter.fillRect(QRect(x, y, width, lineHeight), bkColor);
        painter.setPen(textColor);
        painter.drawText(QPoint(x, y + metrics.ascent()), line.text);
        // The underline is a bar one unit high, just below the baseline. It starts after the
        // measured width of the text before the marked character and is at least one unit wide.
        if (line.underline >= 0 && line.underline < line.text.size()) {
            const int ux = x + metrics.horizontalAdvance(line.text.left(line.underline));
            const int uw = metrics.horizontalAdvance(line.text.mid(line.underline, 1));
            const int uy = y + metrics.ascent() + 1;
            painter.fillRect(QRect(ux, uy, std::max(uw, 1), 1), textColor);
        }
        y += lineHeight;
    }
    painter.end();
    m_impl->Changed(clip.boundingRect());
    return totalHeight;
}
