#pragma once
// The seven exchange files: one timbre with its two waves, the timbre bank with the wave bank, the wave
// bank, the drumkit, a track, a pattern, or the song with all patterns. Each is the document header
// (third signature: the extension) followed by the records of the project objects it wraps. An import
// reads the whole file into records and swaps them in under the engine's state lock only when all of
// it has read and checked, so a failed import changes nothing.

#include "framework/base/document_file.h"
#include "framework/base/document_header.h"
#include "platform/base/cstring.h"

class CArchive;
class CDrumkit;
class CPattern;
class CPatternBank;
class CProject;
class CSong;
class CTimbre;
class CTimbreBank;
class CTrack;
class CWave;
class CWaveBank;

enum class EExchangeType { kTimbre, kTimbreBank, kWaveBank, kDrumkit, kTrack, kPattern, kSong };
constexpr int kExchangeTypeCount = 7;

// What the File menu shows and sends for a type.
struct tagExchangeTypeInfo {
    EExchangeType m_Type;
    const char* m_pszName;      // "Timbre"
    const char* m_pszExtension; // "qvt", also the third signature
    const char* m_pszMenuText;  // "&Timbre...", in both submenus
    int m_nImportCommand;
    const char* m_pszImportPrompt;
    int m_nExportCommand;
    const char* m_pszExportPrompt;
};
extern const tagExchangeTypeInfo g_ExchangeTypes[kExchangeTypeCount];
const tagExchangeTypeInfo& GetExchangeTypeInfo(EExchangeType type);

// "Veltrani QV-7 Timbres (*.qvt)|*.qvt|All Files (*.*)|*.*||".
CString FormatExchangeFilter(EExchangeType type);
// "Import Timbre" and "Export Timbre".
CString FormatImportTitle(EExchangeType type);
CString FormatExportTitle(EExchangeType type);

// "VDV", "QV7", the extension, version 0x00010000.
CDocumentHeader MakeExchangeHeader(EExchangeType type);

// The project objects a file of the type wraps, as pointers into the project. The timbre is the one the
// current part of the current performance plays, timbre n, with waves 2n and 2n+1; the track and the
// pattern are the current ones.
struct tagExchangeObjects {
    EExchangeType m_Type = EExchangeType::kTimbre;
    int m_nTimbreIndex = 0;
    CTimbre* m_pTimbre = nullptr;
    CWave* m_pWaveA = nullptr;
    CWave* m_pWaveB = nullptr;
    CTimbreBank* m_pTimbres = nullptr;
    CWaveBank* m_pWaves = nullptr;
    CDrumkit* m_pDrumkit = nullptr;
    CTrack* m_pTrack = nullptr;
    CPattern* m_pPattern = nullptr;
    CPatternBank* m_pPatterns = nullptr;
    CSong* m_pSong = nullptr;
};
tagExchangeObjects GetExchangeObjects(CProject& project, EExchangeType type);

// The header and the records.
void StoreExchange(CArchive& ar, const tagExchangeObjects& objects);
// Reads the header and every record, then swaps them in; throws the archive's error and changes nothing
// when any of it fails. An imported timbre plays its own two waves (2n, 2n+1), whatever the file said.
// The engine takes the drum voices of an imported drumkit afterwards.
void LoadExchange(CArchive& ar, const tagExchangeObjects& objects);

// Writes the file atomically; "Failed to save document." when it cannot.
tagDocumentResult ExportExchangeFile(CProject& project, EExchangeType type, const CString& path);
// LoadExchange from the file. A success marks the project modified and updates its views without a
// hint; after every attempt the player is retimed and rescheduled.
tagDocumentResult ImportExchangeFile(CProject& project, EExchangeType type, const CString& path);
