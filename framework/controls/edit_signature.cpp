/*
 * Splits a tick count into four fields and puts them together again, on top of the value, range
 * and commit handling of CEditValue. Derive turns the signature into ticks per bar, beat and step,
 * which FormatText divides by, ReadText multiplies by and SelectField uses as the small step; it
 * has to run after a change of m_signature and before the text is made again. SelectField finds a
 * field by counting blanks, so the five blanks that FormatText writes must stay where they are.
 */
#include "framework/controls/edit_signature.h"

#include "framework/controls/number_text.h"
#include "platform/base/codepage.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CEditSignature, CEditValue)

tagSignature g_sigDefault{4, 4, 16, 32};

namespace {

// The en dash that stands for a minus sign in the fields.
constexpr const char* kEnDash = "\xE2\x80\x93";

// Built on first use, which is inside the first edit's constructor; the list therefore also
// outlives an edit that is itself a static object.
CArrayEx<CEditSignature*>& SignatureList() {
    static CArrayEx<CEditSignature*> s_list;
    return s_list;
}

} // namespace

CEditSignature::CEditSignature(int nValue, int nMin, int nMax, unsigned nFlags)
    : CEditValue(kEditDecimal, nValue, nMin, nMax, nFlags) {
    m_nFieldCount = 4;
    if (m_nFlags & kEditDefaultSignature)
        m_signature = g_sigDefault;
    // Replaces the page step of 10 that the base constructor chose for decimal edits with one bar.
    Derive();
    SignatureList().Add(this);
}

CEditSignature::~CEditSignature() {
    SignatureList().Remove(this);
}

const CArrayEx<CEditSignature*>& CEditSignature::GetInstances() {
    return SignatureList();
}

void CEditSignature::Derive() {
    // Never below 1, whatever the default signature was given, so the fields can always be divided.
    const std::int64_t nWhole = std::max(m_signature.nTicksPerWhole, 1);
    const std::int64_t nUnit = std::max(m_signature.nBeatUnit, 1);
    // Multiplying before dividing keeps odd bars exact: 32 ticks per whole in 6/8 give 32 * 6 / 8
    // = 24. In 4/4 with 16 steps the same 32 give a bar of 32, a beat of 8 and a step of 2.
    m_nTicksPerBar =
        static_cast<unsigned>(std::max<std::int64_t>(nWhole * m_signature.nBeatsPerBar / nUnit, 1));
    m_nTicksPerBeat = static_cast<int>(std::max<std::int64_t>(nWhole / nUnit, 1));
    m_nTicksPerStep =
        static_cast<int>(std::max<std::int64_t>(nWhole / std::max(m_signature.nStepsPerWhole, 1), 1));
    // A page is a bar, so each call here also overwrites a page step set through SetStep.
    m_nPageStep = static_cast<int>(std::min<unsigned>(m_nTicksPerBar, 0x7FFFFFFFu));
}

bool CEditSignature::SetSignature(int nBeatsPerBar, int nBeatUnit, int nStepsPerWhole, int nTicksPerWhole) {
    const int nCurrentWhole = m_signature.nTicksPerWhole;
    tagSignature signature;
    signature.nBeatsPerBar = std::max(nBeatsPerBar, 1);
    // The limit is the ticks per whole in force before this call, not the new one. From 32 ticks,
    // asking for 64 steps and 128 ticks gives 32 steps and 128 ticks; repeating the call then
    // gives the 64.
    signature.nBeatUnit = std::max(std::min(nBeatUnit, nCurrentWhole), 1);
    signature.nStepsPerWhole = std::max(std::min(nStepsPerWhole, nCurrentWhole), 1);
    signature.nTicksPerWhole =
        std::max(nTicksPerWhole, std::max(signature.nBeatUnit, signature.nStepsPerWhole));
    if (signature == m_signature)
        return false;
    m_signature = signature;
    Derive();
    UpdateText();
    return true;
}

bool CEditSignature::SetFlags(unsigned nMask, unsigned nBits) {
    // Flags that stay the same end here, so setting kEditDefaultSignature again does not fetch a
    // g_sigDefault changed since. Clearing the flag keeps the signature it brought.
    if (!CEditValue::SetFlags(nMask, nBits))
        return false;
    if (nBits & kEditDefaultSignature) {
        m_signature = g_sigDefault;
        Derive();
        UpdateText();
    }
    return true;
}

void CEditSignature::Initialize() {
    CEditValue::Initialize();
    // ES_NUMBER restricts what is typed, not SetWindowText, so the blanks and dashes of the
    // formatted text still get in.
    ModifyStyle(0, ES_NUMBER);
}

CString CEditSignature::FormatText() const {
    const std::int64_t v = m_range.GetValue();
    const std::int64_t nBar = static_cast<std::int64_t>(m_nTicksPerBar);
    // With a bar of 32, a beat of 8 and a step of 2, the value 45 is 1 bar, 1 beat, 2 steps and 1
    // tick, shown as " 0002 02 03 002 ".
    std::int64_t bar = v / nBar;
    const std::int64_t r = v % nBar;
    std::int64_t beat = r / m_nTicksPerBeat;
    const std::int64_t r2 = r % m_nTicksPerBeat;
    std::int64_t step = r2 / m_nTicksPerStep;
    std::int64_t tick = r2 % m_nTicksPerStep;
    // Negative parts borrow from the field to their left.
    if (tick < 0) {
        --step;
        tick += m_nTicksPerStep;
    }
    if (step < 0) {
        --beat;
        step += std::max(m_signature.nStepsPerWhole, 1) / std::max(m_signature.nBeatUnit, 1);
    }
    if (beat < 0) {
        --bar;
        beat += m_signature.nBeatsPerBar;
    }
    const std::int64_t nOne = (m_nFlags & kEditZeroBased) ? 0 : 1;
    CString text;
    text.Format(" %04lld %02lld %02lld %03lld ", static_cast<long long>(bar + nOne),
                static_cast<long long>(beat + nOne), static_cast<long long>(step + nOne),
                static_cast<long long>(tick + nOne));
    text.Replace("-", kEnDash);
    return text;
}

bool CEditSignature::ReadsEmptyText(int&) const {
    return false; // an emptied position keeps its last value
}

int CEditSignature::ReadText(const CString& original) const {
    CString text = original;
    text.Replace(kEnDash, "-");
    std::int64_t fields[4] = {0, 0, 0, 0};
    const char* p = text.GetString();
    for (std::int64_t& field : fields) {
        const tagNumberRead read = ReadDecimal(p);
        if (!read.bFound)
            break; // the missing ones are 0
        field = read.nValue;
        p = read.pEnd;
    }
    if (!(m_nFlags & kEditZeroBased)) {
        for (std::int64_t& field : fields)
            --field;
    }
    // Fields are not held to their usual size: with a bar of 32 and a beat of 8, "0001 09 01 001"
    // is 8 beats, or 64 ticks, and comes back as bar 3, beat 1.
    const std::int64_t nTicks = fields[0] * static_cast<std::int64_t>(m_nTicksPerBar) +
                                fields[1] * m_nTicksPerBeat + fields[2] * m_nTicksPerStep + fields[3];
    return SaturateToInt(nTicks);
}

void CEditSignature::SelectField() {
    static constexpr int kFieldSteps = 4;
    const int nField = std::clamp(m_nField, 0, kFieldSteps - 1);
    switch (nField) {
    case 0:
        m_nSmallStep = static_cast<int>(std::min<unsigned>(m_nTicksPerBar, 0x7FFFFFFFu));
        break;
    case 1:
        m_nSmallStep = m_nTicksPerBeat;
        break;
    case 2:
        m_nSmallStep = m_nTicksPerStep;
        break;
    default:
        m_nSmallStep = 1;
        break;
    }
    // Just after the (field + 1)-th blank to the (field + 2)-th: exactly the field's digits.
    CString text;
    if (m_hWnd != kNoWindow)
        GetWindowText(text);
    else
        text = FormatText();
    // The selection counts characters, and an en dash is three bytes in UTF-8 but one unit in
    // UTF-16.
    const std::u16string chars = Utf8ToUtf16(text.ToStringView());
    const int nLength = static_cast<int>(chars.size());
    int nStart = nLength;
    int nEnd = nLength;
    int nBlanks = 0;
    // In " 0001 01 01 001 " the blanks are at 0, 5, 8, 11 and 15, so field 1 selects from 6 to 8.
    // A text with too few blanks leaves the start, the end or both at its length.
    for (int i = 0; i < nLength; ++i) {
        if (chars[static_cast<std::size_t>(i)] != u' ')
            continue;
        ++nBlanks;
        if (nBlanks == nField + 1)
            nStart = i + 1;
        if (nBlanks == nField + 2) {
            nEnd = i;
            break;
        }
    }
    m_nSelStart = static_cast<std::int16_t>(std::min(nStart, 0x7FFF));
    m_nSelEnd = static_cast<std::int16_t>(std::min(std::max(nEnd, nStart), 0x7FFF));
}

void CEditSignature::BeginDrag(UINT nFlags, CPoint point) {
    if (nFlags == MK_LBUTTON) {
        // The edit places the caret (and takes the focus); the field is the number of blanks between
        // the second character and the caret.
        Default();
        if (m_hWnd == kNoWindow)
            return;
        int nStart = 0;
        int nCaret = 0;
        GetSel(nStart, nCaret);
        CString text;
        GetWindowText(text);
        const std::u16string chars = Utf8ToUtf16(text.ToStringView());
        int nBlanks = 0;
        // Starting at 1 skips the leading blank. A caret at 7 has passed only the blank at 5,
        // which means field 1; one at the very end counts four and is clamped to field 3.
        for (int i = 1; i < nCaret && i < static_cast<int>(chars.size()); ++i)
            nBlanks += chars[static_cast<std::size_t>(i)] == u' ' ? 1 : 0;
        // The press put a caret where the field's selection was: select the field again.
        m_nField = std::clamp(nBlanks, 0, m_nFieldCount - 1);
        SelectField();
        ApplySelection();
    }
    CEditValue::BeginDrag(nFlags, point);
}
