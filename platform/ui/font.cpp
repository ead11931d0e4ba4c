/*
 * Turns classic font descriptions into QFonts. The creating methods of CFont all end in
 * CreateFontIndirect, which stores the LOGFONT in a new CFontData; the QFont is built from it at
 * the first GetQFont and kept. The face name is looked up in a table of substitutes that all fonts
 * share, guarded by a lock. A substitute therefore has to be set before a font is first used, as a
 * QFont already built does not change.
 */
#include "platform/ui/font.h"

#include "platform/base/mul_div.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/ui_runtime.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct CSubstitute {
    std::string face; // lower case
    std::string family;
    bool condensed = false;
};

// tolower is undefined for negative values, hence the unsigned char for bytes above 127.
std::string Lower(const char* text) {
    std::string s = text ? text : "";
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Hold SubstituteLock for as long as the reference is in use; SetFontSubstitute may change or grow
// the table.
std::vector<CSubstitute>& Substitutes() {
    static std::vector<CSubstitute> s_table = {
        {"tahoma", "DejaVu Sans", true},
        {"ms sans serif", "DejaVu Sans", false},
        {"ms shell dlg", "DejaVu Sans", false},
        {"ms shell dlg 2", "DejaVu Sans", false},
        {"microsoft sans serif", "DejaVu Sans", false},
        {"arial", "DejaVu Sans", false},
        {"verdana", "DejaVu Sans", false},
        {"system", "DejaVu Sans", false},
        {"courier", "DejaVu Sans Mono", false},
        {"courier new", "DejaVu Sans Mono", false},
        {"lucida console", "DejaVu Sans Mono", false},
        {"fixedsys", "DejaVu Sans Mono", false},
        {"terminal", "DejaVu Sans Mono", false},
        {"times new roman", "DejaVu Serif", false},
        {"ms serif", "DejaVu Serif", false},
    };
    return s_table;
}

std::mutex& SubstituteLock() {
    static std::mutex s_lock;
    return s_lock;
}

// Returns a copy, as a reference into the table could not be used once the lock is released. The
// table comes first: "Arial" stays "DejaVu Sans" even when the description asks for a fixed pitch.
CSubstitute FindSubstitute(const char* face, BYTE pitchAndFamily) {
    const std::string key = Lower(face);
    {
        std::lock_guard<std::mutex> lock(SubstituteLock());
        for (const CSubstitute& s : Substitutes()) {
            if (s.face == key)
                return s;
        }
    }
    // The low two bits hold the pitch and the high four the family. They matter only for faces the
    // table does not know, an empty name included.
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return {key, "DejaVu Sans Mono", false};
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return {key, "DejaVu Serif", false};
    return {key, "DejaVu Sans", false};
}

// A description's face as the record stores it, cut to fit.
void CopyFace(LOGFONT& lf, const char* face) {
    // strncpy writes no terminator when it cuts a long name; the zeroed last byte provides it.
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

// The default size when a description asks for none: 8 points.
constexpr int kDefaultPixelSize = 11;

} // namespace

// Replaces the entry of a known face, whatever its case, or adds a new one. A null argument
// changes nothing.
void SetFontSubstitute(const char* faceName, const char* family, bool condensed) {
    if (!faceName || !family)
        return;
    std::lock_guard<std::mutex> lock(SubstituteLock());
    const std::string key = Lower(faceName);
    for (CSubstitute& s : Substitutes()) {
        if (s.face == key) {
            s.family = family;
            s.condensed = condensed;
            return;
        }
    }
    Substitutes().push_back({key, family, condensed});
}

// The minus sign marks a character height rather than a cell height: 8 points at 96 pixels per
// inch are 10.67, so -11.
int PointsToLogicalHeight(int nPoints, int nPixelsPerInch) {
    return -MulDiv(nPoints, nPixelsPerInch, 72);
}

// The first call builds the font and later ones return the same object, so changes to logFont
// after that have no effect. The reference is good while this CFontData lives.
const QFont& CFontData::GetQFont() const {
    if (m_font)
        return *m_font;
    EnsureUiRuntime();
    const CSubstitute sub = FindSubstitute(logFont.lfFaceName, logFont.lfPitchAndFamily);
    QFont font(QString::fromStdString(sub.family));
    if (sub.condensed)
        font.setStretch(QFont::Condensed);
    font.setStyleHint(sub.family.find("Mono") != std::string::npos ? QFont::TypeWriter : QFont::SansSerif);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    const BYTE quality = logFont.lfQuality;
    // Unhinted-looking aliased text at 8 pt turns 0 into D: only an explicit request gets aliased glyphs.
    const bool smooth = quality != NONANTIALIASED_QUALITY;
    font.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    // FW_DONTCARE is 0 and would otherwise be clamped to 100, the thinnest weight.
    const LONG weight =
        logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(logFont.lfWeight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);

    int pixelSize = kDefaultPixelSize;
    // A negative height is already the character size: -11 gives 11 pixels. Zero keeps the
    // default.
    if (logFont.lfHeight < 0) {
        pixelSize = -logFont.lfHeight;
    } else if (logFont.lfHeight > 0) {
        // A positive height is the cell (ascent + descent): scale from a reference size.
        QFont probe(font);
        probe.setPixelSize(100);
        const QFontMetrics metrics(probe);
        // Adding half the divisor rounds to nearest. If the cell measures 117 at 100 pixels, a
        // height of 20 gives (2000 + 58) / 117 = 17. The max guards the division.
        const int cell = std::max(metrics.ascent() + metrics.descent(), 1);
        pixelSize = std::max(1, (logFont.lfHeight * 100 + cell / 2) / cell);
    }
    font.setPixelSize(pixelSize);
    // Has to follow setPixelSize, because the natural width is measured at the final size. The
    // stretch is a percentage: a width of 9 against a natural 6 gives 150.
    if (logFont.lfWidth > 0) {
        const QFontMetrics metrics(font);
        const int natural = std::max(metrics.averageCharWidth(), 1);
        font.setStretch(std::clamp((logFont.lfWidth * 100 + natural / 2) / natural, 1, 4000));
    }
    m_font = font;
    return *m_font;
}

CFont::~CFont() = default;

// Fills a new CFontData instead of changing the old one, so whoever still shares the old
// description keeps it intact. On null the present font stays.
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
    if (!lpLogFont)
        return FALSE;
    auto data = std::make_shared<CFontData>();
    data->logFont = *lpLogFont;
    // The caller's array may be full; Lower reads the name up to its terminator.
    data->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_data = std::move(data);
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename) {
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    CopyFace(lf, lpszFacename);
    return CreateFontIndirect(&lf);
}

// nPointSize is in tenths of a point and only passes through lfHeight; CreatePointFontIndirect
// turns it into pixels.
BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC) {
    LOGFONT lf;
    lf.lfHeight = nPointSize;
    CopyFace(lf, lpszFaceName);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
    if (!lpLogFont)
        return FALSE;
    // Works on a copy, so the caller's description keeps its height. The sign is dropped, and 720
    // is 72 points times ten: at 96 dots per inch 80 becomes -11.
    LOGFONT lf = *lpLogFont;
    // Tenths of a point at the logical resolution, rounded to nearest.
    lf.lfHeight = -MulDiv(std::abs(lf.lfHeight), kLogicalDpi, 720);
    return CreateFontIndirect(&lf);
}

// The faces named here go through the substitute table like any other. An unknown index returns
// FALSE and leaves the font as it was.
BOOL CFont::CreateStockObject(int nIndex) {
    switch (nIndex) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                          "Courier New");
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT:
        return CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    default:
        return FALSE;
    }
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    if (!m_data || !pLogFont)
        return 0;
    *pLogFont = m_data->logFont;
    return static_cast<int>(sizeof(LOGFONT));
}

// Gives up this object's share only; the description lives on while others hold it. A second call
// returns FALSE.
BOOL CFont::DeleteObject() {
    const bool had = m_data != nullptr;
    m_data.reset();
    return had;
}
