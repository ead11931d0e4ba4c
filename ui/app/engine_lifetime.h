#pragma once
// The program's real-time side and the order in which it ends. The sequencer player and the
// synthesizer engine play the document's objects on the audio thread, and the MIDI input thread hands
// both what it receives; before the document's objects go, every thread that reads them has stopped.
// Shutdown runs, in this order:
//
// 1. the MIDI ports close (the input thread has been joined when that returns), and the input target
//    lets go of the engine and the player;
// 2. the audio configuration is stored, the engine stops its audio streamer (the render callback has
//    ended when that returns), stops being the running engine and is deleted;
// 3. the player stops being the running player and is deleted (its display timer has stopped then).
//
// The player is started first and the engine second, so both go in reverse order of their start, and
// the document deletes its own objects only after this (the document's destructor calls Shutdown).
// Everything here belongs to the user-interface thread, except GetRunningEngine and GetRunningPlayer,
// which any thread may call.

#include <atomic>
#include <functional>
#include <memory>

class CEngineMidiTarget;
class CMidiPorts;
class CSequencerPlayer;
class CSynthEngine;

// What shutdown stores before the objects go; the application supplies the settings it keeps. (The
// document stores the MIDI ports' numbers itself, before it calls Shutdown.)
struct tagEngineShutdownHooks {
    // After the MIDI input has closed, before the engine's audio stops: the audio configuration that
    // was asked for.
    std::function<void(CSynthEngine& engine)> storeAudioConfig;
};

class CEngineLifetime {
public:
    // The MIDI ports whose input feeds the target, and the target the engine and player attach to.
    CEngineLifetime(CMidiPorts& ports, CEngineMidiTarget& target);
    // Shutdown.
    ~CEngineLifetime();
    CEngineLifetime(const CEngineLifetime&) = delete;
    CEngineLifetime& operator=(const CEngineLifetime&) = delete;

    void SetShutdownHooks(tagEngineShutdownHooks hooks);

    // Takes the player made over the document's song and pattern bank; it becomes the running player
    // and the MIDI input reaches it. Returns it (null when given none). A second call ends nothing: it
    // is refused and the object given is deleted at once.
    CSequencerPlayer* StartPlayer(std::unique_ptr<CSequencerPlayer> pPlayer);
    // Takes the engine made over the document's objects (its audio started or not); it becomes the
    // running engine and the MIDI input reaches it. As for StartPlayer.
    CSynthEngine* StartEngine(std::unique_ptr<CSynthEngine> pEngine);

    CSynthEngine* GetEngine() const { return m_pEngine.get(); }
    CSequencerPlayer* GetPlayer() const { return m_pPlayer.get(); }

    // The steps above, once: a second call does nothing until something is started again.
    void Shutdown();
    bool IsShutDown() const { return m_bShutDown; }

private:
    template <class T>
    T* Start(std::unique_ptr<T>& owned, std::unique_ptr<T> pObject, std::atomic<T*>& running);

    CMidiPorts& m_Ports;
    CEngineMidiTarget& m_Target;
    tagEngineShutdownHooks m_Hooks;
    std::unique_ptr<CSequencerPlayer> m_pPlayer;
    std::unique_ptr<CSynthEngine> m_pEngine;
    bool m_bShutDown = false;
};

// The program's one lifetime, over g_MidiDevices and GetEngineMidiTarget(); made on first use.
CEngineLifetime& GetEngineLifetime();

// The engine and the player that a lifetime runs; null before they start and once shutdown has begun
// to end them (each is cleared before its object is deleted).
CSynthEngine* GetRunningEngine();
CSequencerPlayer* GetRunningPlayer();
