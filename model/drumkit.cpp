/*
 * Holds the drum definitions, the channel and the current drum, and passes edits on to the
 * document and the engine. Most setters refuse a value that is out of range or unchanged, store
 * it, then call Report, which marks the document and, for changes the engine must hear, pushes
 * that voice. Loading runs in two steps: LoadRecord fills and checks a separate record, then
 * ApplyRecord copies it into the live kit and reloads every voice. Numbers that other threads may
 * read move through relaxed loads and stores.
 */
#include "model/drumkit.h"

#include "model/archive_checks.h"
#include "model/model_context.h"
#include "model/relaxed.h"
#include "platform/base/archive.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

IMPLEMENT_DYNCREATE(CDrumkit, CObjectRecord)

namespace {

// NaN fails both comparisons, so it counts as out of range.
bool InRange(float v, float fMin, float fMax) {
    return v >= fMin && v <= fMax;
}

// The label as the record holds it: Windows-1252, at most 31 bytes, zero-filled.
void EncodePadLabel(const CString& label, char (&szLabel)[kPadLabelSize]) {
    std::string bytes;
    Utf8ToWindows1252(label.ToStringView(), bytes);
    // Zeroing the whole field first gives equal labels equal bytes to the end, which the memcmp
    // tests in SetPadLabel and SetDrum depend on. It also supplies the terminator: a label of 40
    // bytes is cut to 31 and the last byte stays zero.
    std::memset(szLabel, 0, sizeof(szLabel));
    std::memcpy(szLabel, bytes.data(), std::min<std::size_t>(bytes.size(), kPadLabelSize - 1));
}

// Fields are read in the order WriteDrum writes them, 64 bytes in all; a change to one must be
// made in the other. A failed check throws and leaves the rest of d unread.
void ReadDrum(CArchive& ar, tagDrumDefinition& d) {
    d.m_fLevel = ReadFiniteFloat(ar);
    d.m_fPan = ReadFiniteFloat(ar);
    ar >> d.m_nNote;
    CheckLoadedRange(d.m_nNote, 0, 127);
    d.m_fVelocityRange = ReadFiniteFloat(ar);
    ar >> d.m_nWave;
    ar.ReadExact(d.m_szPadLabel, sizeof(d.m_szPadLabel));
    // A label without its terminator would run into the next field.
    d.m_szPadLabel[kPadLabelSize - 1] = '\0';
    ar >> d.m_nPadVelocity >> d.m_nReserved;
    CheckLoadedRange(d.m_nPadVelocity, 1, 127);
}

void WriteDrum(CArchive& ar, const tagDrumDefinition& d) {
    ar << d.m_fLevel << d.m_fPan << d.m_nNote << d.m_fVelocityRange << d.m_nWave;
    ar.Write(d.m_szPadLabel, sizeof(d.m_szPadLabel));
    ar << d.m_nPadVelocity << d.m_nReserved;
}

} // namespace

// Fields not set here keep their zero defaults: centre pan, note 0, no wave and an empty label.
// After a reset every drum is therefore on note 0, and FindDrum(0) returns the first.
tagDrumDefinition DefaultDrumDefinition() {
    tagDrumDefinition d;
    d.m_fLevel = 0.75f;
    d.m_fVelocityRange = 0.75f;
    d.m_nPadVelocity = 80;
    return d;
}

CDrumkit::CDrumkit() {
    Reset(false);
}

// The selection member points at this object's own drums, so only the index is copied into it.
// Unlike Reset, this body pushes nothing to the engine.
CDrumkit::CDrumkit(const CDrumkit& other) : CObjectRecord(other), m_nChannel(other.GetChannel()) {
    for (int i = 0; i < kDrumCount; ++i)
        m_Drums[i] = other.GetDrum(i);
    m_Selection.SetLoadedIndex(other.GetCurrentDrumIndex());
}

int CDrumkit::GetChannel() const {
    return LoadRelaxed(m_nChannel);
}

tagDrumDefinition CDrumkit::GetDrum(int nIndex) const {
    const tagDrumDefinition& s = m_Drums[nIndex];
    // Each number is loaded on its own, so the copy is not a single atomic snapshot of the drum.
    tagDrumDefinition d;
    d.m_fLevel = LoadRelaxed(s.m_fLevel);
    d.m_fPan = LoadRelaxed(s.m_fPan);
    d.m_nNote = LoadRelaxed(s.m_nNote);
    d.m_fVelocityRange = LoadRelaxed(s.m_fVelocityRange);
    d.m_nWave = LoadRelaxed(s.m_nWave);
    std::memcpy(d.m_szPadLabel, s.m_szPadLabel, sizeof(d.m_szPadLabel));
    d.m_nPadVelocity = LoadRelaxed(s.m_nPadVelocity);
    d.m_nReserved = s.m_nReserved;
    return d;
}

float CDrumkit::GetDrumLevel(int nIndex) const {
    return LoadRelaxed(m_Drums[nIndex].m_fLevel);
}
float CDrumkit::GetDrumPan(int nIndex) const {
    return LoadRelaxed(m_Drums[nIndex].m_fPan);
}
int CDrumkit::GetDrumNote(int nIndex) const {
    return LoadRelaxed(m_Drums[nIndex].m_nNote);
}
float CDrumkit::GetDrumVelocityRange(int nIndex) const {
    return LoadRelaxed(m_Drums[nIndex].m_fVelocityRange);
}
std::uint64_t CDrumkit::GetDrumWave(int nIndex) const {
    return LoadRelaxed(m_Drums[nIndex].m_nWave);
}
int CDrumkit::GetPadVelocity(int nIndex) const {
    return LoadRelaxed(m_Drums[nIndex].m_nPadVelocity);
}

CString CDrumkit::GetPadLabel(int nIndex) const {
    // The view ends at the first zero byte, so the stored label must keep its terminator;
    // StoreDrum and EncodePadLabel both see to that.
    return CString(Windows1252ToUtf8(std::string_view(m_Drums[nIndex].m_szPadLabel)));
}

CString CDrumkit::GetDrumDescription(int nIndex) const {
    return GetWaveDescription(GetDrumWave(nIndex));
}

int CDrumkit::FindDrum(int nNote) const {
    for (int i = 0; i < kDrumCount; ++i) {
        if (GetDrumNote(i) == nNote)
            return i;
    }
    return -1;
}

CString CDrumkit::FindDrumDescription(int nNote) const {
    const int nIndex = FindDrum(nNote);
    return nIndex < 0 ? CString() : GetDrumDescription(nIndex);
}

// Without bNotify neither the document nor the engine hears of the change. Callers ask for a
// reload when the wave may differ, for a refresh after level, pan or velocity range, and leave the
// engine out for note, label and pad velocity.
void CDrumkit::Report(int nIndex, bool bEngine, bool bReload, bool bNotify) {
    if (!bNotify)
        return;
    SetDocumentModified();
    if (bEngine)
        PushDrumVoiceToEngine(nIndex, bReload);
}

bool CDrumkit::SetChannel(int nChannel, bool bNotify) {
    if (nChannel < 0 || nChannel > 15 || nChannel == GetChannel())
        return false;
    StoreRelaxed(m_nChannel, std::int32_t{nChannel});
    if (bNotify)
        SetDocumentModified();
    return true;
}

// There is no bNotify here: a real move marks the document, since the current drum is saved with
// the kit. The engine is not told.
bool CDrumkit::SelectDrum(int nIndex) {
    if (!m_Selection.Select(nIndex))
        return false;
    SetDocumentModified();
    return true;
}

// Stops at the ends: with twenty drums, a step of 5 from drum 18 lands on 19 and returns true, and
// a further step up returns false.
bool CDrumkit::StepDrum(int nDelta) {
    if (!m_Selection.Step(nDelta))
        return false;
    SetDocumentModified();
    return true;
}

// Stores without range checks and tells nobody; callers do the reporting or the push afterwards.
void CDrumkit::StoreDrum(int nIndex, const tagDrumDefinition& d) {
    tagDrumDefinition& s = m_Drums[nIndex];
    StoreRelaxed(s.m_fLevel, d.m_fLevel);
    StoreRelaxed(s.m_fPan, d.m_fPan);
    StoreRelaxed(s.m_nNote, d.m_nNote);
    StoreRelaxed(s.m_fVelocityRange, d.m_fVelocityRange);
    StoreRelaxed(s.m_nWave, d.m_nWave);
    std::memcpy(s.m_szPadLabel, d.m_szPadLabel, sizeof(s.m_szPadLabel));
    // A definition handed to SetDrum may fill all 32 bytes, so the last one is forced to zero.
    s.m_szPadLabel[kPadLabelSize - 1] = '\0';
    StoreRelaxed(s.m_nPadVelocity, d.m_nPadVelocity);
    s.m_nReserved = d.m_nReserved;
}

bool CDrumkit::SetDrum(int nIndex, const tagDrumDefinition& drum, bool bNotify) {
    const tagDrumDefinition current = GetDrum(nIndex);
    // Comparing raw bytes works because the fields fill the 64 bytes without padding. It is
    // stricter than ==: 0.0f and -0.0f count as different here.
    if (std::memcmp(&current, &drum, sizeof(drum)) == 0)
        return false;
    StoreDrum(nIndex, drum);
    Report(nIndex, true, true, bNotify);
    return true;
}

// pField picks the member to change, so three setters share one path. The upper limit is 1 for all
// of them and only the lower differs, -1 for pan and 0 for the others. A value outside is refused,
// not clamped: a level of 1.2 returns false and changes nothing.
bool CDrumkit::SetDrumFloat(int nIndex, float tagDrumDefinition::*pField, float fValue, float fMin,
                            bool bNotify) {
    float& field = m_Drums[nIndex].*pField;
    if (!InRange(fValue, fMin, 1.0f) || fValue == LoadRelaxed(field))
        return false;
    StoreRelaxed(field, fValue);
    Report(nIndex, true, false, bNotify);
    return true;
}

bool CDrumkit::SetDrumLevel(int nIndex, float fLevel, bool bNotify) {
    return SetDrumFloat(nIndex, &tagDrumDefinition::m_fLevel, fLevel, 0.0f, bNotify);
}

bool CDrumkit::SetDrumPan(int nIndex, float fPan, bool bNotify) {
    return SetDrumFloat(nIndex, &tagDrumDefinition::m_fPan, fPan, -1.0f, bNotify);
}

bool CDrumkit::SetDrumVelocityRange(int nIndex, float fRange, bool bNotify) {
    return SetDrumFloat(nIndex, &tagDrumDefinition::m_fVelocityRange, fRange, 0.0f, bNotify);
}

bool CDrumkit::SetDrumNote(int nIndex, int nNote, bool bNotify) {
    if (nNote < 0 || nNote > 127 || nNote == GetDrumNote(nIndex))
        return false;
    StoreRelaxed(m_Drums[nIndex].m_nNote, std::int32_t{nNote});
    Report(nIndex, false, false, bNotify);
    return true;
}

bool CDrumkit::SetDrumWave(int nIndex, std::uint64_t nWave, bool bNotify) {
    if (nWave == GetDrumWave(nIndex))
        return false;
    StoreRelaxed(m_Drums[nIndex].m_nWave, nWave);
    Report(nIndex, true, true, bNotify);
    return true;
}

bool CDrumkit::SetPadLabel(int nIndex, const CString& label, bool bNotify) {
    char szLabel[kPadLabelSize];
    EncodePadLabel(label, szLabel);
    if (std::memcmp(szLabel, m_Drums[nIndex].m_szPadLabel, sizeof(szLabel)) == 0)
        return false;
    std::memcpy(m_Drums[nIndex].m_szPadLabel, szLabel, sizeof(szLabel));
    Report(nIndex, false, false, bNotify);
    return true;
}

bool CDrumkit::SetPadVelocity(int nIndex, int nVelocity, bool bNotify) {
    if (nVelocity < 1 || nVelocity > 127 || nVelocity == GetPadVelocity(nIndex))
        return false;
    StoreRelaxed(m_Drums[nIndex].m_nPadVelocity, std::int32_t{nVelocity});
    Report(nIndex, false, false, bNotify);
    return true;
}

void CDrumkit::Reset(bool bNotify) {
    StoreRelaxed(m_nChannel, std::int32_t{GetDrumkitMidiChannel()});
    m_Selection.Reset();
    const tagDrumDefinition drum = DefaultDrumDefinition();
    for (int i = 0; i < kDrumCount; ++i)
        StoreDrum(i, drum);
    if (bNotify)
        SetDocumentModified();
    // The push follows the stores, so an engine that reads the kit in response finds the new
    // definitions.
    PushDrumVoicesToEngine(true);
}

void CDrumkit::LoadRecord(CArchive& ar, tagDrumkitRecord& record) {
    // A throwaway object takes the flag word, so a later check that throws has touched only the
    // record.
    CObjectRecord header;
    header.Serialize(ar);
    ar >> record.m_nChannel >> record.m_nCurrentDrum;
    CheckLoadedRange(record.m_nChannel, 0, 15);
    CheckLoadedRange(record.m_nCurrentDrum, 0, kDrumCount - 1);
    for (tagDrumDefinition& drum : record.m_Drums)
        ReadDrum(ar, drum);
    record.m_dwFlags = header.GetFlagWord();
}

// Expects a record that LoadRecord has filled and checked; the values are not tested again, apart
// from an assertion on the drum index.
void CDrumkit::ApplyRecord(const tagDrumkitRecord& record) {
    m_dwFlags = record.m_dwFlags;
    StoreRelaxed(m_nChannel, record.m_nChannel);
    m_Selection.SetLoadedIndex(record.m_nCurrentDrum);
    for (int i = 0; i < kDrumCount; ++i)
        StoreDrum(i, record.m_Drums[i]);
    PushDrumVoicesToEngine(true);
}

void CDrumkit::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CObjectRecord::Serialize(ar);
        // The casts fix both values at 32 bits, the width LoadRecord reads back.
        ar << static_cast<std::int32_t>(GetChannel()) << static_cast<std::int32_t>(GetCurrentDrumIndex());
        for (int i = 0; i < kDrumCount; ++i)
            WriteDrum(ar, GetDrum(i));
        return;
    }
    // Everything is read and checked before the live drumkit changes.
    const auto pRecord = std::make_unique<tagDrumkitRecord>();
    // If this throws, ApplyRecord is never reached and the live kit keeps its values.
    LoadRecord(ar, *pRecord);
    ApplyRecord(*pRecord);
}
