// make_drumkit <output.vwa>: synthesises the drum samples and writes them as a wave archive with their
// fixed ids and group names.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/wave_archive.h"
#include "tools/make_drumkit/drum_synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_drumkit <output.vwa>\n");
        return 2;
    }
    // The archive grows under a second name and takes the real one last, so a failure halfway
    // leaves an existing output file as it was. For "a.vwa" the work file is "a.vwa.new".
    const std::string temporary = std::string(argv[1]) + ".new";
    CWaveArchive archive;
    if (!archive.Create(temporary.c_str())) {
        std::fprintf(stderr, "make_drumkit: cannot create %s\n", temporary.c_str());
        return 1;
    }
    const tWAVEFORMATEX format = MakePcmFormat(kDrumSampleRate, 16, 1);
    for (const DrumkitWave& wave : kDrumkitWaves) {
        const std::vector<std::int16_t> pcm = SynthesiseDrum(wave.sound);
        std::vector<BYTE> bytes(pcm.size() * 2);
        for (size_t i = 0; i < pcm.size(); ++i) {
            // Samples are stored low byte first whatever the host's byte order. The unsigned copy
            // keeps the bit pattern of negative values: -2 becomes 0xFFFE and is written as FE,
            // FF.
            const auto v = static_cast<std::uint16_t>(pcm[i]);
            bytes[2 * i] = static_cast<BYTE>(v & 0xFF);
            bytes[2 * i + 1] = static_cast<BYTE>(v >> 8);
        }
        // A negative result is a failure. The id is also read back from the wave just added,
        // because a wave stored under another id could not be found by the drumkit.
        if (archive.AddWaveData(format, bytes.data(), static_cast<DWORD>(bytes.size()), wave.description,
                                wave.group, wave.id) < 0 ||
            archive.GetID(archive.GetWaveCount() - 1) != wave.id) {
            std::fprintf(stderr, "make_drumkit: cannot add %s\n", wave.description);
            return 1;
        }
    }
    // The archive is closed before the rename, so the file is no longer held open when it changes
    // its name.
    archive.Close();
    if (std::rename(temporary.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "make_drumkit: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
