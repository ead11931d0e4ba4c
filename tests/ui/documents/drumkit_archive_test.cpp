// The program's document opens the drumkit wave archive of the settings: the drum voices read their
// samples from it and the drumkit's waves take its descriptions; without the file both are empty.

#include "tests/ui/documents/main_doc_fixture.h"

#include "devices/wave_archive.h"
#include "engine/drum_wave_source.h"
#include "model/model_context.h"
#include "platform/settings/app_profile.h"
#include "ui/documents/drumkit_archive.h"
#include "ui/settings/settings_keys.h"

#include <gtest/gtest.h>

namespace {

// The tests write the archive path into the settings, start a new document and then look at what
// the drum voices and the wave descriptions get. The path has to be stored before StartNew, since
// the document opens the archive as it starts. Results are read through the global drum wave
// source and GetWaveDescription, both looked up by wave id.
constexpr ULONGLONG kKickId = 0x5156374B00000001ull;

class DrumkitArchiveTest : public MainDocTest {
protected:
    void UseArchive(const std::string& path) {
        ASSERT_TRUE(
            GetAppProfile()->WriteProfileString(kSectionSettings, kKeyDrumkitWaveArchive, path.c_str()));
    }
};

} // namespace

TEST_F(DrumkitArchiveTest, TheDocumentOpensTheArchiveOfTheSettingForTheDrumVoices) {
    const std::string path = File("kit.vwa");
    {
        // The block destroys this writing object before the document opens the same file.
        CWaveArchive archive;
        ASSERT_TRUE(archive.Create(path.c_str()));
        tWAVEFORMATEX format;
        format.wFormatTag = 1;
        format.nChannels = 1;
        format.nSamplesPerSec = 44100;
        format.wBitsPerSample = 16;
        // One channel of 16 bits makes 2 bytes a frame, and 44100 frames of 2 bytes make 88200
        // bytes a second.
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = 88200;
        // Four little-endian samples: 0, 32767, -32768 and 0. Byte 3, the high byte of the second,
        // is the 0x7F checked below.
        const BYTE samples[8] = {0, 0, 0xFF, 0x7F, 0, 0x80, 0, 0};
        ASSERT_EQ(archive.AddWaveData(format, samples, sizeof(samples), "Kick 1", "Kicks", kKickId), 0);
    }
    UseArchive(path);
    StartNew();
    ASSERT_TRUE(g_DrumkitArchive.IsReady());
    IDrumWaveSource* source = GetDrumWaveSource();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetWaveIndex(kKickId), 0);
    EXPECT_EQ(source->GetDataSize(0), 8u);
    ASSERT_NE(source->GetWaveFormat(0), nullptr);
    EXPECT_EQ(source->GetWaveFormat(0)->nSamplesPerSec, 44100u);
    ASSERT_NE(source->LoadWave(0), nullptr);
    EXPECT_EQ(source->LoadWave(0)[3], 0x7F);
    EXPECT_TRUE(source->ReleaseWave(0));
    EXPECT_EQ(GetWaveDescription(kKickId), "Kick 1");
    EXPECT_EQ(GetWaveDescription(kKickId + 1), "");
}

TEST_F(DrumkitArchiveTest, WithoutTheFileTheDrumsAreSilentAndTheDocumentWorks) {
    UseArchive(File("missing.vwa"));
    StartNew();
    EXPECT_FALSE(g_DrumkitArchive.IsReady());
    // A source is installed even without the file; it just answers -1 for the id.
    ASSERT_NE(GetDrumWaveSource(), nullptr);
    EXPECT_EQ(GetDrumWaveSource()->GetWaveIndex(kKickId), -1);
    EXPECT_EQ(GetWaveDescription(kKickId), "");
    // The missing file neither prompts the user nor marks the new document as modified.
    EXPECT_TRUE(m_prompts.empty());
    EXPECT_FALSE(Doc().IsModified());
}
