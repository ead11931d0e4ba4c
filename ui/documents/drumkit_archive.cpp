/*
 * Owns the program's drumkit archive and makes it available to other code through a wave source
 * and a description function, both of which forward to the one global archive.
 */
#include "ui/documents/drumkit_archive.h"

#include "devices/wave_archive.h"
#include "engine/drum_wave_source.h"
#include "model/model_context.h"

CWaveArchive g_DrumkitArchive;

namespace {

// The archive as the engine reads drum samples: on the user-interface thread, outside the state lock.
class CArchiveWaveSource final : public IDrumWaveSource {
public:
    int GetWaveIndex(ULONGLONG id) const override { return g_DrumkitArchive.GetWaveIndex(id); }
    DWORD GetDataSize(int index) const override { return g_DrumkitArchive.GetDataSize(index); }
    const tWAVEFORMATEX* GetWaveFormat(int index) const override {
        return g_DrumkitArchive.GetWaveFormat(index);
    }
    const BYTE* LoadWave(int index) override { return g_DrumkitArchive.LoadWave(index); }
    bool ReleaseWave(int index) override { return g_DrumkitArchive.ReleaseWave(index); }
};

CArchiveWaveSource g_ArchiveSource;

CString DescribeArchiveWave(std::uint64_t nWaveId) {
    // A null description becomes an empty string.
    const char* pszDescription = g_DrumkitArchive.GetDescription(static_cast<ULONGLONG>(nWaveId));
    return CString(pszDescription ? pszDescription : "");
}

} // namespace

// Closes the archive in use before trying the new path, so a failure leaves none open. A null or
// empty path returns false without an attempt.
bool OpenDrumkitArchive(const char* pszPath) {
    if (g_DrumkitArchive.IsReady())
        g_DrumkitArchive.Close();
    const bool bOpened = pszPath && *pszPath && g_DrumkitArchive.Open(pszPath);
    // Both hooks are set even when opening failed; they refer to the global archive, not to a
    // particular opened file.
    SetDrumWaveSource(&g_ArchiveSource);
    SetWaveDescriptionSource(&DescribeArchiveWave);
    return bOpened;
}
