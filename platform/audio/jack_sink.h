#pragma once
// Our own JACK client as an audio output: two ports, connected to a playback client's physical ports
// when opened. It plays at the server's rate and pulls exactly the frames of each cycle, whatever buffer
// size the server runs at or changes to; a server that goes away leaves the sink lost.

#include <memory>
#include <string>

#include "platform/audio/audio_sink.h"

class CJackSink final : public AudioSink {
public:
    // Our ports, as patchbays show them after the client's name.
    static constexpr const char* kLeftPortName = "out_left";
    static constexpr const char* kRightPortName = "out_right";

    // playbackClient: the JACK client whose physical playback ports the sink connects to ("system");
    // empty connects to none, for a patchbay to do.
    explicit CJackSink(std::string playbackClient);
    ~CJackSink() override;
    CJackSink(const CJackSink&) = delete;
    CJackSink& operator=(const CJackSink&) = delete;

    // The server decides the period; periodFrames is not used.
    bool Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) override;
    bool Start() override;
    bool Stop() override;
    bool Close() override;
    bool IsOpen() const override;
    DWORD GetOpenedRate() const override;
    // Every xrun the server reported while the sink was open, ours or another client's.
    DWORD GetUnderrunCount() const override;
    bool IsLost() const override;
    // Our client's name on the server while open ("qv-7", or "qv-7-01" beside another of ours).
    std::string GetClientName() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_pImpl;
};
