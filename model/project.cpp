/*
 * Owns the banks, drumkit, song and slider tracks of a project and creates, resets, loads and
 * stores them as a whole. The order of creation matters, because some parts find others through
 * pointers or a global registration, and destruction reverses it. Loading reads everything into a
 * record first; ApplyRecord then replaces the contents under an engine push batch and a model
 * state guard.
 */
#include "model/project.h"

#include "model/archive_checks.h"
#include "model/engine_link.h"
#include "model/model_context.h"
#include "platform/base/archive.h"

#include <algorithm>

const char* const g_pszDocumentFamily = "VDV";
const char* const g_pszDocumentProduct = "QV7";
const char* const g_pszProjectExtension = "qv7";

CProject::CProject() : m_nGlobalChannel(GetGlobalMidiChannel()) {
    m_pWaves = std::make_unique<CWaveBank>();
    // Only a project created while no timbre bank is registered becomes the document project. A
    // second one made alongside it leaves the global timbre bank, song and MIDI channel alone.
    m_pTimbres = std::make_unique<CTimbreBank>();
    // Parts find their timbres through the registered bank, so it is registered before they are made.
    m_bDocumentProject = ::GetTimbreBank() == nullptr;
    if (m_bDocumentProject)
        SetTimbreBank(m_pTimbres.get());
    m_pPerformances = std::make_unique<CPerformanceBank>();
    m_pDrumkit = std::make_unique<CDrumkit>();
    m_pPatterns = std::make_unique<CPatternBank>();
    // The song gets a plain pointer to the pattern bank, so the patterns are created before it and
    // freed after it.
    m_pSong = std::make_unique<CSong>(m_pPatterns.get());
    if (m_bDocumentProject)
        SetDocumentSong(m_pSong.get());
    m_pSliderTracks = std::make_unique<CSliderTracks>();
}

CProject::~CProject() {
    // In reverse order of creation.
    m_pSliderTracks.reset();
    // Unregistered before the song is freed, so the global pointer does not outlive it; the timbre
    // bank is handled likewise once the performances are gone.
    if (m_bDocumentProject)
        SetDocumentSong(nullptr);
    m_pSong.reset();
    m_pPatterns.reset();
    m_pDrumkit.reset();
    m_pPerformances.reset();
    if (m_bDocumentProject)
        SetTimbreBank(nullptr);
    m_pTimbres.reset();
    m_pWaves.reset();
}

CDocumentHeader CProject::MakeHeader() {
    CString type(g_pszProjectExtension);
    type.MakeUpper();
    return CDocumentHeader(g_pszDocumentFamily, g_pszDocumentProduct, type, kDocumentFormatVersion);
}

// Callers pass a channel already limited to -1..15. Existing performances are not changed here.
void CProject::StoreGlobalChannel(int nChannel) {
    m_nGlobalChannel = nChannel;
    // New performances take the document's channel as their master channel.
    if (m_bDocumentProject)
        SetGlobalMidiChannel(nChannel);
}

bool CProject::SetGlobalChannel(int nChannel) {
    if (nChannel < -1 || nChannel > 15 || nChannel == m_nGlobalChannel)
        return false;
    StoreGlobalChannel(nChannel);
    CObjectNotify::SetDocumentModified();
    return true;
}

void CProject::Reset(int nGlobalChannel) {
    {
        CEnginePushBatch pushes;
        // Staging comes before the guard is taken, and the waves' own Reset follows under the
        // guard.
        m_pWaves->StageReset();
        CModelStateGuard guard;
        // Out-of-range channels are clamped, not refused: 20 becomes 15. It must precede the
        // performance reset, which reads the global channel.
        StoreGlobalChannel(std::clamp(nGlobalChannel, -1, 15));
        m_pWaves->Reset(false);
        m_pTimbres->Reset(false);
        m_pPerformances->Reset(false);
        m_pDrumkit->Reset(false);
        m_pPatterns->Reset(false);
        m_pSong->Reset(false);
        m_pSliderTracks->Reset(false);
    }
    // Outside the block, so the guard and then the push batch have been destroyed before the song
    // is rescheduled.
    m_pSong->Reschedule();
}

// This order is the file format; a change here needs the same change in LoadRecord.
void CProject::Store(CArchive& ar) {
    MakeHeader().Serialize(ar);
    ar << m_nGlobalChannel;
    m_pWaves->Serialize(ar);
    m_pTimbres->Serialize(ar);
    m_pPerformances->Serialize(ar);
    m_pDrumkit->Serialize(ar);
    m_pPatterns->Serialize(ar);
    m_pSong->Serialize(ar);
    m_pSliderTracks->Serialize(ar);
}

// Leaves the project's own data alone, so an exception while reading does not leave it half
// loaded.
void CProject::LoadRecord(CArchive& ar, tagProjectRecord& record) {
    CDocumentHeader header = MakeHeader();
    header.Serialize(ar);
    ar >> record.m_nGlobalChannel;
    CheckLoadedRange(record.m_nGlobalChannel, -1, 15);
    CWaveBank::LoadRecord(ar, record.m_Waves);
    CTimbreBank::LoadRecord(ar, record.m_Timbres);
    CPerformanceBank::LoadRecord(ar, record.m_Performances);
    CDrumkit::LoadRecord(ar, record.m_Drumkit);
    CPatternBank::LoadRecord(ar, record.m_Patterns);
    CSong::LoadRecord(ar, record.m_Song);
    CSliderTracks::LoadRecord(ar, record.m_SliderTracks);
}

void CProject::ApplyRecord(tagProjectRecord& record) {
    {
        CEnginePushBatch pushes;
        m_pWaves->StageRecord(record.m_Waves);
        CModelStateGuard guard;
        StoreGlobalChannel(record.m_nGlobalChannel);
        m_pWaves->ApplyRecord(record.m_Waves);
        m_pTimbres->ApplyRecord(record.m_Timbres);
        m_pPerformances->ApplyRecord(record.m_Performances);
        m_pDrumkit->ApplyRecord(record.m_Drumkit);
        m_pPatterns->ApplyRecord(record.m_Patterns);
        m_pSong->ApplyRecord(record.m_Song);
        m_pSliderTracks->ApplyRecord(record.m_SliderTracks);
    }
    m_pSong->Reschedule();
}
