/*
 * Moves one kind of project data between the open project and an archive. GetExchangeObjects
 * gathers the pointers once; StoreExchange writes the header and the objects behind them, and
 * LoadExchange hands over to one helper per type. A helper first parses into local records, then
 * takes the state lock and applies them, so every read lies before the first change. The order of
 * records in StoreExchange and in the matching helper must stay the same. The two file functions
 * at the end turn exceptions into a result with a message.
 */
#include "model/exchange_file.h"

#include "framework/base/object_ex.h"
#include "model/engine_link.h"
#include "model/project.h"
#include "platform/base/archive.h"

#include <memory>

// Rows must stand in the order of EExchangeType, because the lookup uses the enum value as the
// index: kDrumkit is 3 and finds the fourth row. The extension also goes into the file header, so
// changing it changes the file format as well as the dialog.
const tagExchangeTypeInfo g_ExchangeTypes[kExchangeTypeCount] = {
    {EExchangeType::kTimbre, "Timbre", "qvt", "&Timbre...", 40040,
     "Import a timbre to the current storage location.", 40070, "Export the current timbre."},
    {EExchangeType::kTimbreBank, "Timbre Bank", "qvb", "Timbre &Bank...", 40041,
     "Import a complete timbre bank.", 40071, "Export the actual timbre bank."},
    {EExchangeType::kWaveBank, "Wave Bank", "qvw", "&Wave Bank...", 40042, "Import a complete wave bank.",
     40072, "Export the actual wave bank."},
    {EExchangeType::kDrumkit, "Drumkit", "qvd", "&Drumkit...", 40043, "Import a drumkit.", 40073,
     "Export the actual drumkit."},
    {EExchangeType::kTrack, "Track", "qvk", "Tr&ack...", 40044,
     "Import a track to the current storage location.", 40074, "Export the current track."},
    {EExchangeType::kPattern, "Pattern", "qvp", "&Pattern...", 40045,
     "Import a pattern to the current storage location.", 40075, "Export the current pattern."},
    {EExchangeType::kSong, "Song", "qvs", "&Song...", 40046, "Import a complete song.", 40076,
     "Export the current song."},
};

const tagExchangeTypeInfo& GetExchangeTypeInfo(EExchangeType type) {
    // The index is not checked, so the type must be one of the seven enumerators.
    return g_ExchangeTypes[static_cast<int>(type)];
}

CString FormatExchangeFilter(EExchangeType type) {
    const tagExchangeTypeInfo& info = GetExchangeTypeInfo(type);
    CString filter;
    // Text and pattern alternate between bars, and the double bar ends the list. The extension is
    // passed twice, once for the visible text and once for the pattern.
    filter.Format("Veltrani QV-7 %ss (*.%s)|*.%s|All Files (*.*)|*.*||", info.m_pszName, info.m_pszExtension,
                  info.m_pszExtension);
    return filter;
}

CString FormatImportTitle(EExchangeType type) {
    CString title;
    title.Format("Import %s", GetExchangeTypeInfo(type).m_pszName);
    return title;
}

CString FormatExportTitle(EExchangeType type) {
    CString title;
    title.Format("Export %s", GetExchangeTypeInfo(type).m_pszName);
    return title;
}

CDocumentHeader MakeExchangeHeader(EExchangeType type) {
    // Storing and loading both build their header here, so the two directions use the same
    // signatures and version.
    return CDocumentHeader(g_pszDocumentFamily, g_pszDocumentProduct,
                           GetExchangeTypeInfo(type).m_pszExtension, kDocumentFormatVersion);
}

tagExchangeObjects GetExchangeObjects(CProject& project, EExchangeType type) {
    tagExchangeObjects objects;
    objects.m_Type = type;
    // Every pointer is filled whatever the type, so a current performance, part and pattern must
    // exist even when only the drumkit is wanted.
    const CPart* pPart = project.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart();
    const int nTimbre = pPart->GetTimbreIndex();
    objects.m_nTimbreIndex = nTimbre;
    objects.m_pTimbre = project.GetTimbreBank().GetTimbre(nTimbre);
    // Waves lie in pairs by timbre: timbre 5 owns waves 10 and 11.
    objects.m_pWaveA = project.GetWaveBank().GetWave(2 * nTimbre);
    objects.m_pWaveB = project.GetWaveBank().GetWave(2 * nTimbre + 1);
    objects.m_pTimbres = &project.GetTimbreBank();
    objects.m_pWaves = &project.GetWaveBank();
    objects.m_pDrumkit = &project.GetDrumkit();
    objects.m_pPatterns = &project.GetPatternBank();
    objects.m_pPattern = project.GetPatternBank().GetCurrentPattern();
    objects.m_pTrack = objects.m_pPattern->GetCurrentTrack();
    objects.m_pSong = &project.GetSong();
    return objects;
}

void StoreExchange(CArchive& ar, const tagExchangeObjects& o) {
    // The header goes first because LoadExchange reads it before it picks a helper.
    MakeExchangeHeader(o.m_Type).Serialize(ar);
    switch (o.m_Type) {
    case EExchangeType::kTimbre:
        // LoadTimbre reads in this same order: timbre, wave A, wave B.
        o.m_pTimbre->Serialize(ar);
        o.m_pWaveA->Serialize(ar);
        o.m_pWaveB->Serialize(ar);
        break;
    case EExchangeType::kTimbreBank:
        // Timbres come before waves; LoadTimbreBank can then serve the wave bank file too by
        // leaving out its first read.
        o.m_pTimbres->Serialize(ar);
        o.m_pWaves->Serialize(ar);
        break;
    case EExchangeType::kWaveBank:
        o.m_pWaves->Serialize(ar);
        break;
    case EExchangeType::kDrumkit:
        o.m_pDrumkit->Serialize(ar);
        break;
    case EExchangeType::kTrack:
        o.m_pTrack->Serialize(ar);
        break;
    case EExchangeType::kPattern:
        o.m_pPattern->Serialize(ar);
        break;
    case EExchangeType::kSong:
        o.m_pPatterns->Serialize(ar);
        o.m_pSong->Serialize(ar);
        break;
    }
}

namespace {

void LoadTimbre(CArchive& ar, const tagExchangeObjects& o) {
    // The timbre is read into a scratch object, so an exception in this or either wave read leaves
    // the project's timbre alone.
    auto pTimbre = std::make_unique<CTimbre>();
    pTimbre->Serialize(ar);
    tagWaveRecord waveA;
    tagWaveRecord waveB;
    CWave::LoadRecord(ar, waveA);
    CWave::LoadRecord(ar, waveB);
    // The timbre plays the waves it came with, which now sit at its own two places.
    pTimbre->SetWaveA(2 * o.m_nTimbreIndex);
    pTimbre->SetWaveB(2 * o.m_nTimbreIndex + 1);

    // Staging sits after the last read and before the lock: a broken file never gets this far, and
    // the render callback does not wait for this work.
    o.m_pWaveA->StageRecord(waveA);
    o.m_pWaveB->StageRecord(waveB);
    CModelStateGuard guard;
    // The guard lives to the end of the function, so the timbre and both waves change as one step
    // for the audio thread.
    o.m_pTimbre->AssignStored(*pTimbre);
    o.m_pWaveA->ApplyRecord(waveA);
    o.m_pWaveB->ApplyRecord(waveB);
}

// With bTimbres false the archive holds waves only, and the timbres are neither read nor replaced.
void LoadTimbreBank(CArchive& ar, const tagExchangeObjects& o, bool bTimbres) {
    tagTimbreBankRecord timbres;
    tagWaveBankRecord waves;
    if (bTimbres)
        CTimbreBank::LoadRecord(ar, timbres);
    CWaveBank::LoadRecord(ar, waves);

    o.m_pWaves->StageRecord(waves);
    CModelStateGuard guard;
    if (bTimbres)
        o.m_pTimbres->ApplyRecord(timbres);
    o.m_pWaves->ApplyRecord(waves);
}

void LoadDrumkit(CArchive& ar, const tagExchangeObjects& o) {
    auto pDrumkit = std::make_unique<tagDrumkitRecord>();
    CDrumkit::LoadRecord(ar, *pDrumkit);
    // Being declared after the record, the guard is destroyed first, so the lock is released
    // before the record is freed.
    CModelStateGuard guard;
    o.m_pDrumkit->ApplyRecord(*pDrumkit);
}

void LoadTrack(CArchive& ar, const tagExchangeObjects& o) {
    tagTrackRecord track;
    CTrack::LoadRecord(ar, track);
    CModelStateGuard guard;
    o.m_pTrack->ApplyRecord(track);
}

void LoadPattern(CArchive& ar, const tagExchangeObjects& o) {
    auto pPattern = std::make_unique<tagPatternRecord>();
    CPattern::LoadRecord(ar, *pPattern);
    CModelStateGuard guard;
    o.m_pPattern->ApplyRecord(*pPattern);
}

void LoadSong(CArchive& ar, const tagExchangeObjects& o) {
    tagPatternBankRecord patterns;
    tagSongRecord song;
    // Both records are read before either is applied; otherwise a fault in the song part would
    // leave new patterns under the old song.
    CPatternBank::LoadRecord(ar, patterns);
    CSong::LoadRecord(ar, song);
    CModelStateGuard guard;
    o.m_pPatterns->ApplyRecord(patterns);
    o.m_pSong->ApplyRecord(song);
}

} // namespace

void LoadExchange(CArchive& ar, const tagExchangeObjects& o) {
    MakeExchangeHeader(o.m_Type).Serialize(ar);
    // Pushes the loads ask for reach the engine once the state lock is let go again.
    CEnginePushBatch pushes;
    // The state guard exists only inside the helpers, so it has ended before the push batch does,
    // also when a helper throws.
    switch (o.m_Type) {
    case EExchangeType::kTimbre:
        LoadTimbre(ar, o);
        break;
    case EExchangeType::kTimbreBank:
        LoadTimbreBank(ar, o, true);
        break;
    case EExchangeType::kWaveBank:
        LoadTimbreBank(ar, o, false);
        break;
    case EExchangeType::kDrumkit:
        LoadDrumkit(ar, o);
        break;
    case EExchangeType::kTrack:
        LoadTrack(ar, o);
        break;
    case EExchangeType::kPattern:
        LoadPattern(ar, o);
        break;
    case EExchangeType::kSong:
        LoadSong(ar, o);
        break;
    }
}

tagDocumentResult ExportExchangeFile(CProject& project, EExchangeType type, const CString& path) {
    // The objects are resolved before the try block, so only failures of the writing itself become
    // the message.
    const tagExchangeObjects objects = GetExchangeObjects(project, type);
    try {
        WriteDocumentFile(path, [&objects](CArchive& ar) { StoreExchange(ar, objects); });
    } catch (...) {
        return {g_pszFailedToSaveDocument};
    }
    // An empty result means success; ImportExchangeFile starts from the same default.
    return {};
}

tagDocumentResult ImportExchangeFile(CProject& project, EExchangeType type, const CString& path) {
    const tagExchangeObjects objects = GetExchangeObjects(project, type);
    tagDocumentResult result;
    try {
        ReadDocumentFile(path, [&objects](CArchive& ar) { LoadExchange(ar, objects); });
    } catch (...) {
        // The exception must be fetched inside the handler, since current_exception is null
        // outside one.
        result.m_pszMessage = GetLoadErrorMessage(std::current_exception());
    }
    if (result.Succeeded()) {
        CObjectNotify::SetDocumentModified();
        // Without a document there are no views to refresh, and the import still counts as done.
        if (IDocumentLink* pDocument = CObjectNotify::GetDocument())
            pDocument->UpdateAllViews(0, nullptr);
    }
    project.GetSong().Reschedule();
    return result;
}
