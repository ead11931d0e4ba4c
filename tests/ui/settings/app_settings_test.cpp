/*
 * Runs the application's settings against a real profile in a scratch folder, comparing what the
 * getters return with what the profile holds. Tests either plant raw values behind the setters'
 * backs and read them through CAppSettings, or call a setter and inspect the stored value. The
 * open profile and the registered actions are shared by the whole process, so the fixture opens
 * the profile before each test and clears both afterwards. The audio configuration is stored as
 * one binary record of 24 bytes, and configurations are compared in that encoded form.
 */
#include "ui/settings/app_settings.h"

#include "platform/settings/app_profile.h"
#include "platform/shell/program_paths.h"
#include "tests/devices/test_files.h"
#include "ui/settings/audio_config_setting.h"
#include "ui/settings/int_settings.h"
#include "ui/settings/settings_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The application's profile on a scratch folder, closed again after the test.
class AppSettingsTest : public ::testing::Test {
protected:
    // The profile is opened inside the initializer of m_profile, with the path taken from
    // m_folder, which therefore has to exist by then.
    AppSettingsTest() : m_profile(OpenAppProfile("Veltrani", "Veltrani QV-7", m_folder.File("").c_str())) {}
    ~AppSettingsTest() override {
        // The recording actions write to a global log; clearing them keeps later tests from
        // calling into it.
        CAppSettings::SetActions({});
        CloseAppProfile();
    }

    // Writes past the setters and so past their clamping, which lets a test plant values out of
    // range. A failed ASSERT here ends only this helper, not the calling test.
    void StoreInt(const char* pszKey, int nValue) {
        ASSERT_TRUE(m_profile.WriteProfileInt(kSectionSettings, pszKey, nValue));
    }
    int StoredInt(const char* pszKey) const {
        // INT_MIN as the default makes a missing key differ from every value the tests expect.
        return m_profile.GetProfileInt(kSectionSettings, pszKey, INT_MIN);
    }
    void StoreBytes(const std::vector<BYTE>& bytes) {
        ASSERT_TRUE(m_profile.WriteProfileBinary(kSectionSettings, kKeyAudioStreamerConfig, bytes.data(),
                                                 static_cast<UINT>(bytes.size())));
    }

    // Must stay declared before m_profile: members are initialized in order of declaration, and
    // opening the profile uses this folder.
    CScratchFolder m_folder;
    // A reference cannot be bound again, so a test that closes and reopens the profile has to go
    // through GetAppProfile() afterwards.
    CProfileStore& m_profile;
};

// Copies the encoded record into a vector, so that cases of any length can share one type.
std::vector<BYTE> Bytes(const tagAudioStreamerConfig& config) {
    const auto bytes = EncodeAudioStreamerConfig(config);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

TEST_F(AppSettingsTest, EmptyProfileGivesEveryDefault) {
    EXPECT_EQ(CAppSettings::GetMaxVoiceCount(), 32);
    EXPECT_EQ(CAppSettings::GetModulationRatio(), 4);
    // The divisor is two to the power of the modulation ratio: the default ratio 4 gives 16.
    EXPECT_EQ(CAppSettings::GetControlRateDivisor(), 16);
    EXPECT_EQ(CAppSettings::GetGlobalMidiChannel(), 15);
    EXPECT_EQ(CAppSettings::GetDrumkitMidiChannel(), 9);
    EXPECT_EQ(CAppSettings::GetKeyboardNote(), 36);
    EXPECT_EQ(CAppSettings::GetKeyboardVelocity(), 80);
    EXPECT_EQ(CAppSettings::GetStepCaptureWindow(), 100);
    EXPECT_EQ(CAppSettings::GetStepNoteDuration(), 0);
    EXPECT_EQ(CAppSettings::GetFlags(), 25u);
    EXPECT_EQ(CAppSettings::GetMidiInput(), -1);
    EXPECT_EQ(CAppSettings::GetMidiOutput(), -1);
    EXPECT_TRUE(CAppSettings::GetShowToolBar());
    EXPECT_EQ(std::string(CAppSettings::GetDefaultProjectPath()),
              std::string(FindProgramDataFile("default.qv7")));
    EXPECT_EQ(std::string(CAppSettings::GetDrumkitArchivePath()),
              std::string(FindProgramDataFile("drumkit.vwa")));
    // Comparing the encoded bytes checks all six fields at once.
    EXPECT_EQ(EncodeAudioStreamerConfig(CAppSettings::GetAudioStreamerConfig()),
              EncodeAudioStreamerConfig({2, 0, 44100, 16, 2, 8820}));
}

TEST_F(AppSettingsTest, WithoutAProfileGettersGiveDefaultsAndSettersFail) {
    // The destructor will call CloseAppProfile a second time, then with no profile open.
    CloseAppProfile();
    EXPECT_EQ(CAppSettings::GetMaxVoiceCount(), 32);
    EXPECT_FALSE(CAppSettings::SetMaxVoiceCount(8));
    EXPECT_FALSE(CAppSettings::SetDefaultProjectPath("/p/a.qv7"));
    EXPECT_FALSE(CAppSettings::SetAudioStreamerConfig(kDefaultAudioStreamerConfig));
}

// Each row plants a raw value and expects the nearest limit on reading, or the value itself when
// it is in range. The global channel goes down to -1 while the drum kit channel stops at 0, so -7
// reads as -1 for the one and -1 reads as 0 for the other.
TEST_F(AppSettingsTest, StoredValuesAreClampedOnRead) {
    const struct {
        const tagIntSetting& setting;
        int nStored;
        int nRead;
    } cases[] = {
        {kMaxVoiceCountSetting, 0, 1},
        {kMaxVoiceCountSetting, 40, 32},
        {kMaxVoiceCountSetting, 12, 12},
        {kModulationRatioSetting, 11, 10},
        {kModulationRatioSetting, -3, 0},
        {kGlobalMidiChannelSetting, 20, 15},
        {kGlobalMidiChannelSetting, -7, -1},
        {kDrumkitMidiChannelSetting, -1, 0},
        {kDrumkitMidiChannelSetting, 16, 15},
        {kKeyboardNoteSetting, 100, 66},
        {kKeyboardNoteSetting, -5, 0},
        {kKeyboardVelocitySetting, 0, 1},
        {kKeyboardVelocitySetting, 200, 127},
        {kStepCaptureWindowSetting, 301, 300},
        {kStepCaptureWindowSetting, -1, 0},
        {kStepNoteDurationSetting, 5, 4},
        {kMidiInputSetting, -9, -1},
        {kMidiOutputSetting, 3, 3},
        {kFlagsSetting, -1, -1},
        {kToolBarSetting, 0, 0},
    };
    for (const auto& c : cases) {
        // Uses the section from the setting itself, since the tool bar's key lies in another
        // section than the one StoreInt writes to.
        ASSERT_TRUE(m_profile.WriteProfileInt(c.setting.pszSection, c.setting.pszKey, c.nStored));
        EXPECT_EQ(ReadIntSetting(c.setting), c.nRead) << c.setting.pszKey << " stored as " << c.nStored;
    }
    // The ratio is clamped before the divisor is formed: 11 becomes 10 and gives 2^10 = 1024, and
    // -3 becomes 0 and gives 2^0 = 1.
    StoreInt(kKeyModulationRatio, 11);
    EXPECT_EQ(CAppSettings::GetControlRateDivisor(), 1024);
    StoreInt(kKeyModulationRatio, -3);
    EXPECT_EQ(CAppSettings::GetControlRateDivisor(), 1);
}

TEST_F(AppSettingsTest, SettersClampBeforeTheyWrite) {
    EXPECT_TRUE(CAppSettings::SetMaxVoiceCount(40));
    EXPECT_EQ(StoredInt(kKeyMaxVoiceCount), 32);
    EXPECT_TRUE(CAppSettings::SetMaxVoiceCount(0));
    EXPECT_EQ(StoredInt(kKeyMaxVoiceCount), 1);
    EXPECT_TRUE(CAppSettings::SetGlobalMidiChannel(20));
    EXPECT_EQ(StoredInt(kKeyGlobalMidiChannel), 15);
    EXPECT_TRUE(CAppSettings::SetGlobalMidiChannel(-7));
    EXPECT_EQ(StoredInt(kKeyGlobalMidiChannel), -1);
    EXPECT_TRUE(CAppSettings::SetDrumkitMidiChannel(99));
    EXPECT_EQ(StoredInt(kKeyDrumkitMidiChannel), 15);
    EXPECT_TRUE(CAppSettings::SetStepCaptureWindow(1000));
    EXPECT_EQ(StoredInt(kKeyStepCaptureWindow), 300);
    EXPECT_TRUE(CAppSettings::SetStepNoteDuration(-2));
    EXPECT_EQ(StoredInt(kKeyStepNoteDuration), 0);
    // All 32 bits must survive storage as a signed integer, where this value is -1; a lower limit
    // of 0 on the flags would lose them.
    EXPECT_TRUE(CAppSettings::SetFlags(0xFFFFFFFFu));
    EXPECT_EQ(CAppSettings::GetFlags(), 0xFFFFFFFFu);
    EXPECT_TRUE(CAppSettings::SetMidiOutput(-5));
    EXPECT_EQ(StoredInt(kKeyMidiOutput), -1);
    EXPECT_TRUE(CAppSettings::SetShowToolBar(false));
    // The default 7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(m_profile.GetProfileInt(kSectionFrame, kKeyToolBar, 7), 0);
    EXPECT_TRUE(CAppSettings::SetDefaultProjectPath("/home/anna/Lieder/Grüße.qv7"));
    EXPECT_EQ(std::string(CAppSettings::GetDefaultProjectPath()), "/home/anna/Lieder/Grüße.qv7");
}

// What the setters handed to the application's actions.
struct tagActionLog {
    std::vector<int> polyphony;
    std::vector<int> divisors;
    std::vector<std::pair<int, int>> keyboard;
    std::vector<int> globalChannels;
    std::vector<int> drumkitChannels;
};
// The recording lambdas capture nothing, so they need a global to write to.
tagActionLog g_Log;

tagSettingsActions RecordingActions() {
    // Empties the log, so each test that registers the actions sees only its own calls.
    g_Log = {};
    tagSettingsActions actions;
    actions.pfnSetPolyphony = [](int n) { g_Log.polyphony.push_back(n); };
    actions.pfnSetControlRate = [](int n) { g_Log.divisors.push_back(n); };
    actions.pfnKeyboardSettingsChanged = [](int note, int velocity) {
        g_Log.keyboard.emplace_back(note, velocity);
    };
    actions.pfnGlobalMidiChannelChanged = [](int n) { g_Log.globalChannels.push_back(n); };
    actions.pfnDrumkitMidiChannelChanged = [](int n) { g_Log.drumkitChannels.push_back(n); };
    return actions;
}

// The actions must receive the value after clamping, not the argument: 40 voices arrive as 32 and
// channel -3 as -1. The modulation ratio arrives as its divisor, so 6 gives 2^6 = 64. Comparing
// whole vectors also proves that each setter calls its action exactly once.
TEST_F(AppSettingsTest, SettersHandTheStoredValueToTheApplication) {
    CAppSettings::SetActions(RecordingActions());
    CAppSettings::SetMaxVoiceCount(40);
    CAppSettings::SetModulationRatio(6);
    CAppSettings::SetGlobalMidiChannel(-3);
    CAppSettings::SetDrumkitMidiChannel(10);
    // A keyboard setter reports note and velocity together and reads the other one from the
    // profile. The planted 500 therefore arrives clamped with the first call, giving {66, 127};
    // the second call pairs the stored note 66 with the new velocity 64.
    StoreInt(kKeyKeyboardVelocity, 500);
    CAppSettings::SetKeyboardNote(100);
    CAppSettings::SetKeyboardVelocity(64);
    EXPECT_EQ(g_Log.polyphony, (std::vector<int>{32}));
    EXPECT_EQ(g_Log.divisors, (std::vector<int>{64}));
    EXPECT_EQ(g_Log.globalChannels, (std::vector<int>{-1}));
    EXPECT_EQ(g_Log.drumkitChannels, (std::vector<int>{10}));
    EXPECT_EQ(g_Log.keyboard, (std::vector<std::pair<int, int>>{{66, 127}, {66, 64}}));
}

TEST_F(AppSettingsTest, ModulationRatioOutsideItsRangeChangesNeitherProfileNorEngine) {
    CAppSettings::SetActions(RecordingActions());
    StoreInt(kKeyModulationRatio, 5);
    // Unlike the other integer setters, this one refuses a value out of range instead of clamping
    // it, so the stored 5 stays and no action is called.
    EXPECT_FALSE(CAppSettings::SetModulationRatio(11));
    EXPECT_FALSE(CAppSettings::SetModulationRatio(-1));
    EXPECT_EQ(StoredInt(kKeyModulationRatio), 5);
    EXPECT_TRUE(g_Log.divisors.empty());
    // Zero is the lowest ratio accepted and gives the divisor 1.
    EXPECT_TRUE(CAppSettings::SetModulationRatio(0));
    EXPECT_EQ(g_Log.divisors, (std::vector<int>{1}));
}

TEST_F(AppSettingsTest, StoredAudioConfigurationIsUsedOnlyWhenWholeAndValid) {
    const tagAudioStreamerConfig asked{3, 1, 48000, 16, 2, 1764};
    const std::vector<BYTE> good = Bytes(asked);
    std::vector<BYTE> shorter(good.begin(), good.end() - 1);
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    // The numbers in a row are kind, a second word, sample rate, bits, channels and buffer size in
    // bytes. A frame of 16 bits and 2 channels takes 4 bytes, so a buffer of 3 is less than one
    // frame and 32768 frames are 131072 bytes. With 8 bits and 1 channel a frame is one byte,
    // which is why a buffer of 1 passes. One bad field discards the whole record in favour of the
    // default configuration; nothing is clamped.
    const struct {
        const char* pszName;
        std::vector<BYTE> stored;
        bool bUsed;
    } cases[] = {
        {"24 bytes", good, true},
        {"23 bytes", shorter, false},
        {"25 bytes", longer, false},
        {"24 zero bytes", std::vector<BYTE>(24, 0), false},
        {"empty", {}, false},
        {"record streamer", Bytes({0, 0, 44100, 16, 2, 8820}), false},
        {"kind 4", Bytes({4, 0, 44100, 16, 2, 8820}), false},
        {"wave streamer", Bytes({1, 0, 22050, 8, 1, 1}), true},
        {"rate 0", Bytes({2, 0, 0, 16, 2, 8820}), false},
        {"rate 8000", Bytes({2, 0, 8000, 16, 2, 8820}), false},
        {"rate 192000", Bytes({2, 0, 192000, 16, 2, 8820}), true},
        {"rate 192001", Bytes({2, 0, 192001, 16, 2, 8820}), false},
        {"24 bits", Bytes({2, 0, 44100, 24, 2, 8820}), false},
        {"6 channels", Bytes({2, 0, 44100, 16, 6, 8820}), false},
        {"buffer below a frame", Bytes({2, 0, 44100, 16, 2, 3}), false},
        {"buffer of 32768 frames", Bytes({2, 0, 44100, 16, 2, 131072}), true},
        {"buffer above 32768 frames", Bytes({2, 0, 44100, 16, 2, 131076}), false},
        {"buffer of 4 GB", Bytes({2, 0, 44100, 16, 2, 0xFFFFFFFF}), false},
    };
    for (const auto& c : cases) {
        StoreBytes(c.stored);
        // The record is decoded only for rows that are used; a record of the wrong length decodes
        // to an empty optional, which must not be dereferenced.
        const tagAudioStreamerConfig expected =
            c.bUsed ? *DecodeAudioStreamerConfig(c.stored) : kDefaultAudioStreamerConfig;
        EXPECT_EQ(EncodeAudioStreamerConfig(CAppSettings::GetAudioStreamerConfig()),
                  EncodeAudioStreamerConfig(expected))
            << c.pszName;
    }
}

TEST_F(AppSettingsTest, RateTheDeviceListsIsAcceptedOutsideTheUsualRange) {
    StoreBytes(Bytes({2, 0, 8000, 16, 2, 1600}));
    const DWORD deviceRates[] = {8000, 44100};
    // A rate of 8000 is refused by the usual range, as the table above shows, and passes here only
    // because the caller hands over a list that contains it. Without the list the same stored
    // record falls back to the default and its 44100.
    EXPECT_EQ(CAppSettings::GetAudioStreamerConfig(deviceRates).dwSampleRate, 8000u);
    EXPECT_EQ(CAppSettings::GetAudioStreamerConfig().dwSampleRate, 44100u);
}

TEST_F(AppSettingsTest, AskedConfigurationPersistsAcrossARestart) {
    const tagAudioStreamerConfig asked{3, 1, 48000, 16, 2, 1764};
    ASSERT_TRUE(CAppSettings::SetAudioStreamerConfig(asked));
    // Closing and reopening on the same folder stands for a restart: what is read next has to come
    // from the file and not from memory.
    CloseAppProfile();
    OpenAppProfile("Veltrani", "Veltrani QV-7", m_folder.File("").c_str());
    EXPECT_EQ(EncodeAudioStreamerConfig(CAppSettings::GetAudioStreamerConfig()),
              EncodeAudioStreamerConfig(asked));
    std::vector<BYTE> stored;
    ASSERT_TRUE(GetAppProfile()->GetProfileBinary(kSectionSettings, kKeyAudioStreamerConfig, stored));
    // Each word has its lowest byte first: 48000 is 0xBB80 and becomes 80 BB 00 00, and 1764 is
    // 0x06E4 and becomes E4 06 00 00.
    EXPECT_EQ(stored, (std::vector<BYTE>{3,  0, 0, 0, 1, 0, 0, 0, 0x80, 0xBB, 0, 0,
                                         16, 0, 0, 0, 2, 0, 0, 0, 0xE4, 6,    0, 0}));
}

TEST_F(AppSettingsTest, ZerosOfAFailedStartAreNeverStored) {
    ASSERT_TRUE(CAppSettings::SetAudioStreamerConfig({3, 1, 48000, 16, 2, 1764}));
    // An empty initializer sets every field to zero. The setter must refuse such a configuration
    // and leave the one stored before it in place.
    EXPECT_FALSE(CAppSettings::SetAudioStreamerConfig(tagAudioStreamerConfig{}));
    EXPECT_EQ(CAppSettings::GetAudioStreamerConfig().dwSampleRate, 48000u);
}

// Needs no profile, as it tests only the conversion. Word n starts at byte 4n, so bytes 4 to 7
// hold 0x01020304 from 04 up to 01. Decoding does not judge the values: this rate is far above the
// limit of 192000 that the getter applies, yet it comes back unchanged.
TEST(AudioConfigRecord, RoundTripsAsSixLittleEndianWords) {
    const tagAudioStreamerConfig config{1, 0x01020304, 0xA0B0C0D0, 8, 1, 0xFFFFFFFF};
    const auto bytes = EncodeAudioStreamerConfig(config);
    EXPECT_EQ(bytes[4], 0x04);
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(bytes[8], 0xD0);
    const std::optional<tagAudioStreamerConfig> decoded = DecodeAudioStreamerConfig(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(EncodeAudioStreamerConfig(*decoded), bytes);
    EXPECT_FALSE(DecodeAudioStreamerConfig(std::span<const BYTE>(bytes.data(), 23)));
}

} // namespace
