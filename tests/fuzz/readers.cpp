/*
 * Wraps the program's readers of stored data as CReader objects that make a valid seed, load
 * arbitrary bytes and store the live objects again as a snapshot. Registry pairs each name with a
 * factory, and the two public functions list the names or make a reader from one. The project,
 * exchange and most record readers share the one project made by LiveProject, so what one of them
 * loads is seen by the others. The two readers that need a path go through a scratch file.
 * Exceptions from a load are passed on to the caller.
 */
#include "tests/fuzz/readers.h"

#include "devices/wave_archive.h"
#include "devices/wave_file.h"
#include "model/exchange_file.h"
#include "model/project.h"
#include "model/wave_timbre.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tools/make_default_project/default_project.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// The clipboard hands over a memory block that grows in steps of 4096 bytes; readers read what they need.
constexpr std::size_t kClipboardGrowBytes = 4096;

// Runs store on an archive over a memory file and returns the bytes. The archive is closed before
// Detach, since it may hold buffered output until then.
Bytes StoreWith(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
    return file.Detach();
}

// An exception from load skips Close and reaches the caller. Bytes that load leaves unread are not
// checked here, so padding after a record does no harm.
void LoadWith(const Bytes& bytes, const std::function<void(CArchive&)>& load) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    load(ar);
    ar.Close();
}

// The factory project, made once: the live objects of every project and record reader.
CProject& LiveProject() {
    // Built on first use and never deleted, so it outlives every reader and takes no part in
    // destruction at program exit.
    static CProject* const s_pProject = [] {
        auto* pProject = new CProject();
        pProject->Reset(pProject->GetGlobalChannel());
        BuildDefaultProject(*pProject);
        return pProject;
    }();
    return *s_pProject;
}

class CProjectReader : public CReader {
public:
    CProjectReader() : CReader("project") {}
    Bytes MakeSeed() override {
        return StoreWith([](CArchive& ar) { LiveProject().Store(ar); });
    }
    bool Load(const Bytes& bytes) override {
        // The input is read into a separate record first and applied only once LoadRecord has
        // returned, so an exception while reading leaves the live project as it was.
        auto pRecord = std::make_unique<tagProjectRecord>();
        LoadWith(bytes, [&](CArchive& ar) { CProject::LoadRecord(ar, *pRecord); });
        LiveProject().ApplyRecord(*pRecord);
        return true;
    }
    // Both store the project as it is now, so a seed made after a successful load holds the loaded
    // content rather than the factory's.
    Bytes Snapshot() override { return MakeSeed(); }
    // A snapshot stores the whole project, so the fuzz target leaves out its comparison before and
    // after each input.
    bool IsSnapshotCheap() const override { return false; }
};

class CExchangeReader : public CReader {
public:
    // The extension becomes part of the name, as in the file type it stands for, and MakeReader
    // later finds the reader by that name.
    explicit CExchangeReader(EExchangeType type)
        : CReader(std::string("exchange-") + GetExchangeTypeInfo(type).m_pszExtension), m_Type(type) {}
    Bytes MakeSeed() override {
        return StoreWith([this](CArchive& ar) { StoreExchange(ar, Objects()); });
    }
    bool Load(const Bytes& bytes) override {
        LoadWith(bytes, [this](CArchive& ar) { LoadExchange(ar, Objects()); });
        return true;
    }
    Bytes Snapshot() override { return MakeSeed(); }
    bool IsSnapshotCheap() const override {
        // The two banks and the song are the types whose snapshot is too costly to take around
        // every fuzz input.
        return m_Type != EExchangeType::kTimbreBank && m_Type != EExchangeType::kWaveBank &&
               m_Type != EExchangeType::kSong;
    }

private:
    // Looked up again for each store or load, so the reader keeps no references into the project
    // between calls.
    tagExchangeObjects Objects() const { return GetExchangeObjects(LiveProject(), m_Type); }
    EExchangeType m_Type;
};

// One object's own record, read by its Serialize as the clipboard and the files do.
class CRecordReader : public CReader {
public:
    // The object is passed as a function and fetched only when used, so making a reader does not
    // yet build the live project.
    CRecordReader(std::string name, std::function<CObject&()> object, bool bClipboard)
        : CReader(std::move(name)), m_Object(std::move(object)), m_bClipboard(bClipboard) {}
    Bytes MakeSeed() override {
        Bytes bytes = Snapshot();
        // Imitates the clipboard block by padding with zeros to the next step: 100 bytes become
        // 4096, and exactly 4096 become 8192, so at least one byte is always added.
        if (m_bClipboard)
            bytes.resize((bytes.size() / kClipboardGrowBytes + 1) * kClipboardGrowBytes, 0);
        return bytes;
    }
    bool Load(const Bytes& bytes) override {
        // Reads straight into the live object with no record in between, so whether a refused load
        // leaves it unchanged rests on its Serialize.
        LoadWith(bytes, [this](CArchive& ar) { m_Object().Serialize(ar); });
        return true;
    }
    // Returns the record without the clipboard padding, so comparisons cover only the object's own
    // content.
    Bytes Snapshot() override {
        return StoreWith([this](CArchive& ar) { m_Object().Serialize(ar); });
    }

private:
    std::function<CObject&()> m_Object;
    bool m_bClipboard;
};

// Readers that take a path: the bytes go to a scratch file first.
class CFileReader : public CReader {
protected:
    // The reader's name and the process id keep parallel runs apart. Two readers of one name in
    // the same process share the file, so they must not be used in turn between a write and its
    // read.
    explicit CFileReader(std::string name) : CReader(std::move(name)) {
        m_strPath = (std::filesystem::temp_directory_path() /
                     ("qv7-fuzz-" + GetName() + "-" + std::to_string(::getpid())))
                        .string();
    }
    ~CFileReader() override { std::remove(m_strPath.c_str()); }
    const std::string& Path() const { return m_strPath; }
    void WriteScratch(const Bytes& bytes) const {
        std::ofstream out(m_strPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadScratch() const {
        std::ifstream in(m_strPath, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // These readers change no lasting object; the empty result makes every comparison equal.
    Bytes Snapshot() override { return {}; }

private:
    std::string m_strPath;
};

class CWaveFileReader : public CFileReader {
public:
    CWaveFileReader() : CFileReader("wav") {}
    Bytes MakeSeed() override {
        CWaveFile wave;
        wave.Create(Path().c_str(), 22050, 16, 2);
        std::vector<std::int16_t> pcm(2 * 64);
        // Gives a repeatable pattern between -10000 and 9999, which fits 16 bits: i = 0 gives
        // -10000 and i = 21 gives 20517 % 20000 - 10000 = -9483.
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<std::int16_t>((i * 977) % 20000 - 10000);
        // The length is in bytes: 128 samples of two bytes make 256.
        wave.Write(pcm.data(), static_cast<LONG>(pcm.size() * 2));
        // The file is finished by Close, so it is read back only afterwards.
        wave.Close();
        return ReadScratch();
    }
    bool Load(const Bytes& bytes) override {
        WriteScratch(bytes);
        CWaveFile wave;
        if (!wave.Open(Path().c_str()))
            return false;
        // A read that reaches the end of the data goes back to its start, so the data is read by count.
        BYTE buffer[1024];
        for (DWORD dwRead = 0; dwRead < wave.GetDataSize();) {
            const LONG nGot = wave.Read(buffer, sizeof(buffer), false);
            // Without this stop, a header that claims more data than can be read would keep the
            // loop going for ever.
            if (nGot <= 0)
                break;
            dwRead += static_cast<DWORD>(nGot);
        }
        // Seeks and reads once more through the longer form of Read. The results are ignored; the
        // calls are there to be run on damaged input.
        wave.Goto(1.0f);
        wave.Read(buffer, sizeof(buffer), 16, 8, true);
        return wave.Close();
    }
};

class CWaveArchiveReader : public CFileReader {
public:
    CWaveArchiveReader() : CFileReader("wave-archive") {}
    Bytes MakeSeed() override {
        CWaveArchive archive;
        archive.Create(Path().c_str());
        const BYTE pcm[] = {1, 2, 3, 4, 5, 6, 7, 8};
        // The three entries vary the shape of the data: four 16-bit mono samples, three 8-bit
        // stereo frames, and an entry with no data at all.
        archive.AddWaveData(MakePcmFormat(44100, 16, 1), pcm, 8, "Kick", "Drums", 0x5156374B00000001ull);
        archive.AddWaveData(MakePcmFormat(22050, 8, 2), pcm, 6, "Pad", "", 0x5156374B00000002ull);
        archive.AddWaveData(MakePcmFormat(44100, 16, 2), nullptr, 0, "Silence", "Drums", 3);
        archive.Close();
        return ReadScratch();
    }
    bool Load(const Bytes& bytes) override {
        WriteScratch(bytes);
        CWaveArchive archive;
        if (!archive.Open(Path().c_str()))
            return false;
        // Only a failed Open returns false. The calls from here on run over the opened archive,
        // and their results are not looked at.
        archive.LoadAllWaves();
        archive.GetGroupNames('\t');
        // GetNextWaveIndex carries on from the group given to GetFirstWaveIndex, and a negative
        // index ends the walk.
        for (int i = archive.GetFirstWaveIndex(archive.GetGroup(0)); i >= 0; i = archive.GetNextWaveIndex())
            archive.GetData(i);
        return true;
    }
};

using Factory = std::function<std::unique_ptr<CReader>()>;

template <typename T>
Factory Record(const char* pszName, std::function<T&()> object, bool bClipboard = false) {
    // The copies held by the factory include only the pointer to the name, so the name must be a
    // string literal or live as long.
    return [=] {
        return std::make_unique<CRecordReader>(
            pszName, [object]() -> CObject& { return object(); }, bClipboard);
    };
}

// Standalone live records, each holding a copy of the factory content.
template <typename T> T& Standalone(const std::function<void(T&)>& fill) {
    // There is one object for each type T, not for each call: a second use with the same type
    // would get the first object and its fill would not run.
    static T* const s_pObject = [&] {
        auto* pObject = new T();
        fill(*pObject);
        return pObject;
    }();
    return *s_pObject;
}

// Copies through the stored form, so the target receives what Serialize writes and reads, and
// nothing else.
template <typename T> void CopyFrom(T& target, CObject& source) {
    const Bytes bytes = StoreWith([&](CArchive& ar) { source.Serialize(ar); });
    LoadWith(bytes, [&](CArchive& ar) { target.Serialize(ar); });
}

// Refers to the live project's own object, not a copy, so an earlier load may already have changed
// it.
CPerformance& FactoryPerformance() {
    return *LiveProject().GetPerformanceBank().GetPerformance(0);
}
CPattern& FactoryPattern() {
    return *LiveProject().GetPatternBank().GetPattern(1);
}

const std::vector<std::pair<std::string, Factory>>& Registry() {
    static const std::vector<std::pair<std::string, Factory>> s_Registry = [] {
        std::vector<std::pair<std::string, Factory>> r;
        // Makes one reader just to learn its name. std::move is only a cast, so the factory can
        // still be called within the same statement.
        auto add = [&r](Factory factory) { r.emplace_back(factory()->GetName(), std::move(factory)); };
        add([] { return std::make_unique<CProjectReader>(); });
        // The type is captured by value, so the stored factory does not depend on the loop
        // variable.
        for (const tagExchangeTypeInfo& info : g_ExchangeTypes)
            add([type = info.m_Type] { return std::make_unique<CExchangeReader>(type); });
        add(Record<CWaveTimbre>(
            "clipboard-timbre",
            []() -> CWaveTimbre& {
                // Built directly rather than through Standalone, which needs a default
                // constructor; this one takes the timbre and the wave bank.
                static CWaveTimbre s_Timbre(*LiveProject().GetTimbreBank().GetTimbre(0),
                                            LiveProject().GetWaveBank());
                return s_Timbre;
            },
            true));
        add(Record<CPerformance>(
            "clipboard-performance",
            []() -> CPerformance& {
                return Standalone<CPerformance>([](CPerformance& p) { CopyFrom(p, FactoryPerformance()); });
            },
            true));
        add(Record<CTrack>(
            "clipboard-track",
            []() -> CTrack& {
                return Standalone<CTrack>([](CTrack& t) { CopyFrom(t, *FactoryPattern().GetTrack(1)); });
            },
            true));
        add(Record<CName>("record-name", []() -> CName& {
            // The first letter is outside ASCII, so the seed also covers text that is not plain
            // ASCII.
            return Standalone<CName>([](CName& n) { n.SetName("Ωmega"); });
        }));
        // The record readers from here on, the file readers aside, work on the live project's own
        // objects, where the clipboard readers above work on separate ones.
        add(Record<CWave>("record-wave", []() -> CWave& { return *LiveProject().GetWaveBank().GetWave(8); }));
        add(Record<CTimbre>("record-timbre",
                            []() -> CTimbre& { return *LiveProject().GetTimbreBank().GetTimbre(4); }));
        add(Record<CPart>("record-part", []() -> CPart& { return *FactoryPerformance().GetPart(2); }));
        add(Record<CPerformance>("record-performance", []() -> CPerformance& {
            return *LiveProject().GetPerformanceBank().GetPerformance(1);
        }));
        add(Record<CPerformanceBank>("record-performance-bank", []() -> CPerformanceBank& {
            return LiveProject().GetPerformanceBank();
        }));
        add(Record<CDrumkit>("record-drumkit", []() -> CDrumkit& { return LiveProject().GetDrumkit(); }));
        add(Record<CTrack>("record-track", []() -> CTrack& { return *FactoryPattern().GetTrack(0); }));
        add(Record<CPattern>("record-pattern", []() -> CPattern& { return FactoryPattern(); }));
        add(Record<CReference>("record-reference",
                               []() -> CReference& { return *LiveProject().GetSong().GetReference(1); }));
        add(Record<CSong>("record-song", []() -> CSong& { return LiveProject().GetSong(); }));
        add(Record<CSliderTrack>("record-slider-track", []() -> CSliderTrack& {
            return *LiveProject().GetSliderTracks().GetSliderTrack(1);
        }));
        add(Record<CSliderTracks>("record-slider-tracks",
                                  []() -> CSliderTracks& { return LiveProject().GetSliderTracks(); }));
        add([] { return std::make_unique<CWaveFileReader>(); });
        add([] { return std::make_unique<CWaveArchiveReader>(); });
        return r;
    }();
    return s_Registry;
}

} // namespace

// Returns the names in the order of registration. This calls no object function, so listing them
// does not build the live project.
std::vector<std::string> GetReaderNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Registry())
        names.push_back(name);
    return names;
}

// Makes a new reader on every call, though readers of one name may share live objects. An unknown
// name gives null, which the caller has to check.
std::unique_ptr<CReader> MakeReader(const std::string& name) {
    for (const auto& [entry, factory] : Registry())
        if (entry == name)
            return factory();
    return nullptr;
}
