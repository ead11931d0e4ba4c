// make_fuzz_corpus <folder>: writes the starting input of every reader, from the factory project and
// the tools' own writers, as <folder>/<reader>/seed.

#include "tests/fuzz/readers.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <folder>\n");
        return 2;
    }
    for (const std::string& name : GetReaderNames()) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name;
        std::filesystem::create_directories(folder);
        const Bytes seed = MakeReader(name)->MakeSeed();
        std::ofstream out(folder / "seed", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        if (!out) {
            std::fprintf(stderr, "make_fuzz_corpus: cannot write %s\n", (folder / "seed").c_str());
            return 1;
        }
    }
    return 0;
}
