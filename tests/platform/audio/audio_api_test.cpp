/*
 * Checks how the audio system is chosen and which outputs the system backend then lists. A fake
 * probe stands in for the real servers: the chooser asks it in the order JACK, PulseAudio, ALSA,
 * and the probe's record of questions shows where it stopped. The backend test uses the same probe
 * with no server answering and steers the result through environment variables, which are put back
 * after each block.
 */
#include "platform/audio/audio_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/null_sink.h"
#include "platform/audio/system_audio_backend.h"

namespace {

// Answers as the case says and notes which servers were asked, in order: J(ACK), P(ulse), A(LSA).
class CFakeProbe final : public AudioSystemProbe {
public:
    CFakeProbe(bool jack, bool pulse, bool alsa) : m_jack(jack), m_pulse(pulse), m_alsa(alsa) {}
    bool JackAnswers() override { return Ask('J', m_jack); }
    bool PulseAnswers() override { return Ask('P', m_pulse); }
    bool AlsaHasOutputs() override { return Ask('A', m_alsa); }
    std::string m_asked;

private:
    // Notes the question before giving the answer, so a server that says no is recorded too.
    bool Ask(char server, bool answer) {
        m_asked += server;
        return answer;
    }
    bool m_jack, m_pulse, m_alsa;
};

struct ChoiceCase {
    const char* forced; // QV7_AUDIO_API, null when not set
    bool jack, pulse, alsa;
    AudioApi expected;
    const char* asked;
};

TEST(AudioApiChooser, TakesTheFirstServerThatAnswersUnlessOneIsForced) {
    // A forced name is taken without asking, even when its server would not answer, and its case
    // does not matter. An unknown name such as "oss" or "jack2" falls back to asking in order.
    const ChoiceCase cases[] = {
        {nullptr, true, true, true, AudioApi::Jack, "J"},
        {nullptr, false, true, true, AudioApi::Pulse, "JP"},
        {nullptr, false, false, true, AudioApi::Alsa, "JPA"},
        {nullptr, false, false, false, AudioApi::None, "JPA"},
        {nullptr, true, false, false, AudioApi::Jack, "J"},
        {"", false, true, false, AudioApi::Pulse, "JP"},
        {"jack", false, false, false, AudioApi::Jack, ""},
        {"JACK", false, true, true, AudioApi::Jack, ""},
        {"pulse", true, false, true, AudioApi::Pulse, ""},
        {"alsa", true, true, false, AudioApi::Alsa, ""},
        {"null", true, true, true, AudioApi::Null, ""},
        {"Null", false, false, false, AudioApi::Null, ""},
        {"oss", false, true, true, AudioApi::Pulse, "JP"},
        {"jack2", true, true, true, AudioApi::Jack, "J"},
    };
    for (const ChoiceCase& c : cases) {
        // m_asked only grows, so each case needs a probe of its own.
        CFakeProbe probe(c.jack, c.pulse, c.alsa);
        const std::string label = std::string("forced ") + (c.forced ? c.forced : "(unset)") + ", jack " +
                                  std::to_string(c.jack) + ", pulse " + std::to_string(c.pulse) + ", alsa " +
                                  std::to_string(c.alsa);
        EXPECT_EQ(ChooseAudioApi(c.forced, probe), c.expected) << label;
        EXPECT_EQ(probe.m_asked, c.asked) << label;
    }
}

// Restores an environment variable when the test ends.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because a later setenv or unsetenv may invalidate the pointer
            // getenv returned.
            m_old = old;
            m_had = true;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~CScopedEnv() {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Not copied: the name must outlive this object, as the constants used here do.
    const char* m_name;
    std::string m_old;
    // Tells a variable that was set but empty from one that was not set.
    bool m_had = false;
};

TEST(SystemAudioBackend, ListsTheNullDeviceWhenForcedOrAskedFor) {
    CFakeProbe probe(false, false, false);
    CSystemAudioBackend backend(probe);
    {
        CScopedEnv api(kAudioApiVariable, "null");
        CScopedEnv null("QV7_NULL_AUDIO", nullptr);
        const std::vector<AudioOutputInfo> outputs = backend.EnumerateOutputs();
        EXPECT_EQ(backend.GetApi(), AudioApi::Null);
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ(outputs[0].name, CNullSink::kDeviceName);
        EXPECT_TRUE(outputs[0].isDefault);
        EXPECT_TRUE(backend.CreateSink(0));
        EXPECT_FALSE(backend.CreateSink(1));
    }
    {
        CScopedEnv api(kAudioApiVariable, nullptr);
        CScopedEnv null("QV7_NULL_AUDIO", nullptr);
        EXPECT_TRUE(backend.EnumerateOutputs().empty()) << "nothing answers and nothing is asked for";
        // The same backend now reports None instead of Null, so EnumerateOutputs has read the
        // environment again.
        EXPECT_EQ(backend.GetApi(), AudioApi::None);
        EXPECT_FALSE(backend.CreateSink(0));
    }
    {
        CScopedEnv api(kAudioApiVariable, nullptr);
        CScopedEnv null("QV7_NULL_AUDIO", "1");
        // QV7_NULL_AUDIO brings in the null device without forcing an API.
        const std::vector<AudioOutputInfo> outputs = backend.EnumerateOutputs();
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ(outputs[0].name, CNullSink::kDeviceName);
    }
}

} // namespace
