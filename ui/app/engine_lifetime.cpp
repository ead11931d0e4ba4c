#include "ui/app/engine_lifetime.h"

#include "engine/midi/midi_input_target.h"
#include "engine/midi/midi_ports.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"

#include <atomic>

namespace {

// Read by the threads that reach the engine or the player outside the render callback.
std::atomic<CSynthEngine*> g_pRunningEngine{nullptr};
std::atomic<CSequencerPlayer*> g_pRunningPlayer{nullptr};

// Clears the running pointer when it still names this object.
template <class T> void Unpublish(std::atomic<T*>& running, T* pObject) {
    T* pExpected = pObject;
    running.compare_exchange_strong(pExpected, nullptr);
}

} // namespace

CEngineLifetime::CEngineLifetime(CMidiPorts& ports, CEngineMidiTarget& target)
    : m_Ports(ports), m_Target(target) {}

CEngineLifetime::~CEngineLifetime() {
    Shutdown();
}

void CEngineLifetime::SetShutdownHooks(tagEngineShutdownHooks hooks) {
    m_Hooks = std::move(hooks);
}

CSequencerPlayer* CEngineLifetime::StartPlayer(std::unique_ptr<CSequencerPlayer> pPlayer) {
    return Start(m_pPlayer, std::move(pPlayer), g_pRunningPlayer);
}

CSynthEngine* CEngineLifetime::StartEngine(std::unique_ptr<CSynthEngine> pEngine) {
    return Start(m_pEngine, std::move(pEngine), g_pRunningEngine);
}

template <class T>
T* CEngineLifetime::Start(std::unique_ptr<T>& owned, std::unique_ptr<T> pObject, std::atomic<T*>& running) {
    if (!pObject || owned)
        return nullptr;
    owned = std::move(pObject);
    m_bShutDown = false;
    running.store(owned.get());
    m_Target.Attach(m_pEngine.get(), m_pPlayer.get());
    return owned.get();
}

void CEngineLifetime::Shutdown() {
    // What has ended stays ended; the hooks store nothing twice.
    if (m_bShutDown)
        return;
    m_bShutDown = true;

    // 1. Nothing from the MIDI input reaches the engine or the player any more.
    m_Ports.Close();
    m_Target.Detach();

    // 2. The render callback has ended before the engine stops being the running one.
    if (m_pEngine) {
        if (m_Hooks.storeAudioConfig)
            m_Hooks.storeAudioConfig(*m_pEngine);
        m_pEngine->StopAudio();
        Unpublish(g_pRunningEngine, m_pEngine.get());
        m_pEngine.reset();
    }

    // 3. The player, which the engine's due events and the display timer reached.
    if (m_pPlayer) {
        Unpublish(g_pRunningPlayer, m_pPlayer.get());
        m_pPlayer.reset();
    }
}

CEngineLifetime& GetEngineLifetime() {
    // Never destroyed: the application ends it through the document, before the objects it plays go;
    // nothing may end it again after them at exit.
    static CEngineLifetime* s_pLifetime = new CEngineLifetime(g_MidiDevices, GetEngineMidiTarget());
    return *s_pLifetime;
}

CSynthEngine* GetRunningEngine() {
    return g_pRunningEngine.load();
}

CSequencerPlayer* GetRunningPlayer() {
    return g_pRunningPlayer.load();
}
