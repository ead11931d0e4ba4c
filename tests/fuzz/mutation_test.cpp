// The deterministic half of fuzzing, run by CI: every reader gets its valid input cut at every byte
// (or at a spread of them for large inputs), single bits flipped and counts replaced by hostile values,
// from a fixed seed. Each case must load or be refused by the program's own exception, allocate no more
// than the input could describe, and when refused leave the live objects exactly as they were.

#include "platform/base/exceptions.h"
#include "tests/fuzz/allocation_counter.h"
#include "tests/fuzz/readers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>

namespace {

// Tables and caches a load may build whatever the input: wavetables and their scratch.
constexpr std::size_t kFixedAllowance = 1 << 20;
// What one input byte may cost at most: an event, a reference or a character with its bookkeeping.
constexpr std::size_t kBytesPerInputByte = 32;

enum class EOutcome { kLoaded, kRefused, kForeignException };

struct tagRun {
    EOutcome m_Outcome = EOutcome::kRefused;
    std::size_t m_nPeak = 0;
};

tagRun LoadCounted(CReader& reader, const Bytes& bytes) {
    tagRun run;
    StartCountingAllocations();
    try {
        run.m_Outcome = reader.Load(bytes) ? EOutcome::kLoaded : EOutcome::kRefused;
    } catch (const CException&) {
        run.m_Outcome = EOutcome::kRefused;
    } catch (const std::bad_alloc&) {
        run.m_Outcome = EOutcome::kRefused;
    } catch (...) {
        run.m_Outcome = EOutcome::kForeignException;
    }
    run.m_nPeak = StopCountingAllocations();
    return run;
}

struct tagCase {
    std::string m_strWhat;
    Bytes m_Bytes;
};

// The cases of one input: truncations, bit flips and hostile counts. A large input (a project or a
// whole bank, every case of which reads and compares hundreds of kilobytes) gets fewer of each.
std::vector<tagCase> MakeCases(const Bytes& seed, std::uint32_t nSeed) {
    std::mt19937 random(nSeed);
    std::vector<tagCase> cases;
    const std::size_t n = seed.size();
    const bool bLarge = n > 20000;

    // Every length of a small input; of a large one the first and last bytes and a spread between.
    const std::size_t nEdge = bLarge ? 200 : 1000;
    const std::size_t nSpread = 300;
    const std::size_t nStride = n > 2 * nEdge ? (n - 2 * nEdge) / nSpread + 1 : 1;
    for (std::size_t length = 0; length < n; ++length) {
        const bool bEdge = length < nEdge || length + nEdge >= n;
        if (!bEdge && length % nStride != 0)
            continue;
        cases.push_back({"cut at " + std::to_string(length),
                         Bytes(seed.begin(), seed.begin() + static_cast<long>(length))});
    }
    if (n == 0)
        return cases;

    const int nFlips = bLarge ? 300 : 1200;
    for (int i = 0; i < nFlips; ++i) {
        Bytes bytes = seed;
        const std::size_t at = random() % n;
        const int bit = static_cast<int>(random() % 8);
        bytes[at] ^= static_cast<BYTE>(1u << bit);
        cases.push_back({"bit " + std::to_string(bit) + " of byte " + std::to_string(at), std::move(bytes)});
    }

    // Counts live where the input holds small 32-bit numbers; half the cases aim there.
    std::vector<std::size_t> counts;
    for (std::size_t at = 0; at + 4 <= n; ++at) {
        const std::uint32_t v = seed[at] | (seed[at + 1] << 8) | (seed[at + 2] << 16) |
                                (static_cast<std::uint32_t>(seed[at + 3]) << 24);
        if (v >= 1 && v <= 4096)
            counts.push_back(at);
    }
    const std::uint32_t kHostile[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x00FFFFFF, 0x01000000,
                                      0x0000FFFF, 0x00100000, 0,          1,          0xFFFE};
    const int nCounts = bLarge ? 300 : 1200;
    for (int i = 0; i < nCounts && n >= 4; ++i) {
        Bytes bytes = seed;
        const std::size_t at =
            (i % 2 == 0 && !counts.empty()) ? counts[random() % counts.size()] : random() % (n - 3);
        const std::uint32_t v = (i % 3 == 0) ? static_cast<std::uint32_t>(random()) : kHostile[random() % 10];
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = static_cast<BYTE>(v >> (8 * k));
        cases.push_back({"count " + std::to_string(v) + " at " + std::to_string(at), std::move(bytes)});
    }
    return cases;
}

class MutationTest : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(MutationTest, EveryDamagedInputLoadsOrIsRefusedCleanly) {
    const std::unique_ptr<CReader> pReader = MakeReader(GetParam());
    ASSERT_NE(pReader, nullptr);
    const Bytes seed = pReader->MakeSeed();
    ASSERT_FALSE(seed.empty());
    const tagRun valid = LoadCounted(*pReader, seed);
    ASSERT_EQ(valid.m_Outcome, EOutcome::kLoaded) << "the seed itself must load";
    const std::size_t nBaseline = std::max(valid.m_nPeak, kFixedAllowance);

    std::uint32_t nSeed = 20;
    for (const char c : GetParam())
        nSeed = nSeed * 31 + static_cast<std::uint32_t>(c);
    int nLoaded = 0;
    int nRefused = 0;
    // A refused load leaves the live objects alone, so their bytes change only after a load.
    Bytes live = pReader->Snapshot();
    for (const tagCase& c : MakeCases(seed, nSeed)) {
        const tagRun run = LoadCounted(*pReader, c.m_Bytes);
        ASSERT_NE(run.m_Outcome, EOutcome::kForeignException) << c.m_strWhat;
        EXPECT_LE(run.m_nPeak, nBaseline + kBytesPerInputByte * c.m_Bytes.size()) << c.m_strWhat;
        if (run.m_Outcome == EOutcome::kLoaded) {
            ++nLoaded;
            live = pReader->Snapshot();
            continue;
        }
        ++nRefused;
        ASSERT_EQ(pReader->Snapshot(), live) << c.m_strWhat << ": a refused load changed the live objects";
    }
    EXPECT_GT(nRefused, 0);
    // The live objects end as the seed left them, for the readers after this one.
    LoadCounted(*pReader, seed);
    RecordProperty("loaded", nLoaded);
    RecordProperty("refused", nRefused);
}

INSTANTIATE_TEST_SUITE_P(Readers, MutationTest, testing::ValuesIn(GetReaderNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });
