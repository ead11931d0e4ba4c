#include "platform/audio/jack_backend.h"

#include <algorithm>

#include "platform/audio/audio_names.h"
#include "platform/audio/jack_connection.h"
#include "platform/audio/jack_sink.h"

bool JackServerAnswers() {
    jack_client_t* client = OpenJackClient();
    if (!client)
        return false;
    jack_client_close(client);
    return true;
}

// The playback clients in the order the server lists their ports; the first is the default. A server
// without playback ports still gets one output, which a patchbay connects.
std::vector<AudioOutputInfo> CJackBackend::EnumerateOutputs() {
    m_playbackClients.clear();
    jack_client_t* client = OpenJackClient();
    if (!client)
        return {};
    for (const std::string& port : GetJackPlaybackPorts(client)) {
        const std::string owner = GetJackPortClient(port);
        if (std::find(m_playbackClients.begin(), m_playbackClients.end(), owner) == m_playbackClients.end())
            m_playbackClients.push_back(owner);
    }
    jack_client_close(client);
    std::vector<AudioOutputInfo> outputs;
    for (const std::string& owner : m_playbackClients)
        outputs.push_back({CString(kJackOutputPrefix + owner), outputs.empty()});
    if (outputs.empty()) {
        m_playbackClients.emplace_back();
        outputs.push_back({CString(kJackUnconnectedOutputName), true});
    }
    return outputs;
}

std::unique_ptr<AudioSink> CJackBackend::CreateSink(size_t output) {
    if (output >= m_playbackClients.size())
        return nullptr;
    return std::make_unique<CJackSink>(m_playbackClients[output]);
}
