#pragma once
// The seven data objects of a project and its global MIDI channel, stored together as the project file.
// The main document owns one. A load reads the whole file into records first and replaces the live
// objects only once all of it has read and checked: tables are built aside, everything is swapped in
// under the engine's state lock, and the engine and the player hear of it after the lock is let go.

#include "framework/base/document_header.h"
#include "model/drumkit.h"
#include "model/pattern_bank.h"
#include "model/performance_bank.h"
#include "model/slider_track.h"
#include "model/song.h"
#include "model/timbre_bank.h"
#include "model/wave_bank.h"

#include <cstdint>
#include <memory>

// The format version of the project and exchange files.
constexpr DWORD kDocumentFormatVersion = 0x00010000;
// The first two signatures of every document file.
extern const char* const g_pszDocumentFamily;  // "VDV"
extern const char* const g_pszDocumentProduct; // "QV7"
// The project file's extension, also its third signature in capitals.
extern const char* const g_pszProjectExtension; // "qv7"

// A project file as read, checked but not yet applied.
struct tagProjectRecord {
    std::int32_t m_nGlobalChannel = 0;
    tagWaveBankRecord m_Waves;
    tagTimbreBankRecord m_Timbres;
    tagPerformanceBankRecord m_Performances;
    tagDrumkitRecord m_Drumkit;
    tagPatternBankRecord m_Patterns;
    tagSongRecord m_Song;
    tagSliderTracksRecord m_SliderTracks;
};

class CProject {
public:
    // Every object with its defaults. The first project made becomes the model's document project
    // (its timbre bank is the one parts point into, its song the one note lengths follow) until it is
    // destroyed; a second one made meanwhile shares the first one's timbre bank.
    CProject();
    ~CProject();
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    CWaveBank& GetWaveBank() { return *m_pWaves; }
    CTimbreBank& GetTimbreBank() { return *m_pTimbres; }
    CPerformanceBank& GetPerformanceBank() { return *m_pPerformances; }
    CDrumkit& GetDrumkit() { return *m_pDrumkit; }
    CPatternBank& GetPatternBank() { return *m_pPatterns; }
    CSong& GetSong() { return *m_pSong; }
    CSliderTracks& GetSliderTracks() { return *m_pSliderTracks; }

    // -1..15: the channel whose program changes select the performance; -1 none.
    int GetGlobalChannel() const { return m_nGlobalChannel; }
    // Range-checked setter; marks the document modified.
    bool SetGlobalChannel(int nChannel);

    // "VDV", "QV7", "QV7", version 0x00010000.
    static CDocumentHeader MakeHeader();

    // The emptied project of a new document: the global channel given (the setting's), then every
    // object's reset without notification, all under the state lock; the player is rescheduled after.
    void Reset(int nGlobalChannel);

    // The header, the global channel and the seven records.
    void Store(CArchive& ar);
    // Reads and checks a whole project file. Throws the archive's error; the live project is untouched.
    static void LoadRecord(CArchive& ar, tagProjectRecord& record);
    // Replaces every object by the record (which is left with the old event and reference lists); then
    // the engine takes the drum voices and delays and the player the new song.
    void ApplyRecord(tagProjectRecord& record);

private:
    void StoreGlobalChannel(int nChannel);

    std::int32_t m_nGlobalChannel = 0;
    bool m_bDocumentProject = false;
    std::unique_ptr<CWaveBank> m_pWaves;
    std::unique_ptr<CTimbreBank> m_pTimbres;
    std::unique_ptr<CPerformanceBank> m_pPerformances;
    std::unique_ptr<CDrumkit> m_pDrumkit;
    std::unique_ptr<CPatternBank> m_pPatterns;
    std::unique_ptr<CSong> m_pSong;
    std::unique_ptr<CSliderTracks> m_pSliderTracks;
};
