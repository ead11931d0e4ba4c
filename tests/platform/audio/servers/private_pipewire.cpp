/*
 * Builds a sound session in a temporary folder, points this process's environment at it, and
 * starts its daemons in order of dependence. It counts as up once pactl names the null sink as the
 * default. The daemons' logs live in that folder and Stop deletes it, so each failure puts what it
 * needs into m_problem first. The two free functions run tools that inherit the environment, and
 * so reach this session only after Start has set it.
 */
#include "tests/platform/audio/servers/private_pipewire.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The null sink, added to PipeWire's own configuration through a fragment in our private folder.
constexpr const char* kNullSinkFragment = R"(context.objects = [
    { factory = adapter
        args = {
            factory.name     = support.null-audio-sink
            node.name        = "qv7-null"
            node.description = "Null Output"
            media.class      = "Audio/Sink"
            audio.position   = "FL,FR"
        }
    }
]
)";

// The daemons and the tools are all looked for first, so a missing one is reported before a folder
// is made or the environment changes.
constexpr const char* kPrograms[] = {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse",
                                     "pactl",       "parec",    "pw-metadata"};

} // namespace

CPrivatePipeWire::~CPrivatePipeWire() {
    Stop();
}

bool CPrivatePipeWire::Start() {
    for (const char* program : kPrograms) {
        if (!HasProgram(program)) {
            m_problem = std::string(program) +
                        " is not installed (Debian's pipewire, pipewire-pulse, wireplumber, dbus and "
                        "pulseaudio-utils); the PipeWire test did not run.";
            return false;
        }
    }
    m_folder = MakePrivateFolder("qv7-pipewire");
    if (m_folder.empty()) {
        m_problem = "no private folder for PipeWire could be made.";
        return false;
    }
    const std::string runtime = m_folder + "/run";
    const std::string config = m_folder + "/config";
    // Open to its owner alone, as a runtime folder has to be.
    mkdir(runtime.c_str(), 0700);
    std::filesystem::create_directories(config + "/pipewire/pipewire.conf.d");
    // PipeWire merges the fragments in this folder into its configuration when it starts, so the
    // file must be there by then. The temporary stream closes at the end of the statement, which
    // writes it out in full.
    std::ofstream(config + "/pipewire/pipewire.conf.d/qv7-null-sink.conf") << kNullSinkFragment;
    const std::string bus = "unix:path=" + runtime + "/bus";
    // Set before the first StartProgram, because a child gets the environment as it is when
    // spawned.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    // Either variable could name another server and would take precedence over the sockets in the
    // private runtime folder.
    unsetenv("PIPEWIRE_REMOTE");
    unsetenv("PULSE_SERVER");
    // Each waits for the socket of the one before: WirePlumber and pipewire-pulse give up when PipeWire
    // does not answer yet.
    if (!StartProgram(m_bus, {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus}) ||
        !WaitForSocket(runtime + "/bus", "dbus-daemon") || !StartProgram(m_pipewire, {"pipewire"}) ||
        !WaitForSocket(runtime + "/pipewire-0", "pipewire") ||
        !StartProgram(m_wireplumber, {"wireplumber"}) || !StartProgram(m_pulse, {"pipewire-pulse"}))
        return false;
    return WaitUntilReady();
}

// Its output goes to a log named after it in the private folder.
bool CPrivatePipeWire::StartProgram(CChildProcess& program, const std::vector<std::string>& argv) {
    // WaitForSocket and WaitUntilReady build the same log name from the program's name, so the
    // three must agree.
    if (program.Start(argv, m_folder + "/" + argv[0] + ".log"))
        return true;
    m_problem = std::string(argv[0]) + " could not be started.";
    Stop();
    return false;
}

bool CPrivatePipeWire::WaitForSocket(const std::string& path, const char* program) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat status {};
        // Looks for a socket at the path, not just for a file of that name.
        if (stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The log is read before Stop, which removes it along with the folder.
    m_problem = std::string(program) + " did not open its socket; it said:\n" +
                ReadWholeFile(m_folder + "/" + program + ".log");
    Stop();
    return false;
}

// Ready once WirePlumber has made the null sink the default, which pipewire-pulse then reports.
bool CPrivatePipeWire::WaitUntilReady() {
    const std::string info = m_folder + "/pactl-info.txt";
    const std::string wanted = std::string("Default Sink: ") + kSinkName;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        // pactl fails as long as pipewire-pulse does not answer, which only means not yet. Each
        // try empties the file first, so an old answer is not read again.
        if (RunProgram({"pactl", "info"}, std::chrono::seconds(5), info) == 0 &&
            ReadWholeFile(info).find(wanted) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_problem = "PipeWire did not come up with its null sink. pactl said:\n" + ReadWholeFile(info);
    for (const char* program : {"pipewire", "wireplumber", "pipewire-pulse"})
        m_problem +=
            std::string("\n") + program + " said:\n" + ReadWholeFile(m_folder + "/" + program + ".log");
    Stop();
    return false;
}

void CPrivatePipeWire::Stop() {
    // The reverse of the starting order, so that clients go before what they depend on, and the
    // folder with their sockets and logs goes last. Children that never started and an empty
    // folder name are passed over, so this works after a failure at any step and can be repeated
    // by the destructor.
    m_pulse.Stop();
    m_wireplumber.Stop();
    m_pipewire.Stop();
    m_bus.Stop();
    RemoveFolder(m_folder);
    m_folder.clear();
}

bool ForcePipeWireQuantum(DWORD frames) {
    // True says that pw-metadata exited with 0 within five seconds, not that the graph already
    // runs at the new size.
    return RunProgram({"pw-metadata", "-n", "settings", "0", "clock.force-quantum", std::to_string(frames)},
                      std::chrono::seconds(5), "/dev/null") == 0;
}

int RecordNullSinkPeak(std::chrono::milliseconds time) {
    const std::string folder = MakePrivateFolder("qv7-parec");
    if (folder.empty())
        return -1;
    const std::string raw = folder + "/monitor.raw";
    CChildProcess parec;
    // PulseAudio's name for the source that carries what a sink plays.
    const std::string monitor = std::string(CPrivatePipeWire::kSinkName) + ".monitor";
    // Stays -1 unless parec starts; from then on 0 stands for silence or an empty recording.
    int peak = -1;
    if (parec.Start({"parec", "--raw", "--latency-msec=20", "--format=s16le", "--channels=2", "--rate=48000",
                     "--device=" + monitor, raw})) {
        std::this_thread::sleep_for(time);
        // parec records until it is told to end. Stop also waits for it, so the file is no longer
        // growing when it is read.
        parec.Stop();
        const std::string data = ReadWholeFile(raw);
        peak = 0;
        // Steps by one 16-bit sample and leaves out an odd byte at the end: of 5 bytes, two pairs
        // are read.
        for (size_t i = 0; i + 1 < data.size(); i += 2) {
            // Low byte first: 0x00 0xC0 gives 0xC000, which is -16384 as a signed sample and 16384
            // as a magnitude. The casts to unsigned char keep a byte of 0x80 or more from being
            // sign-extended into the other half.
            const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(data[i]) |
                                                          (static_cast<unsigned char>(data[i + 1]) << 8));
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
    }
    RemoveFolder(folder);
    return peak;
}
