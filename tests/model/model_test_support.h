#pragma once
// Shared by the model tests: archive round trips through memory, byte fixtures written by hand, and
// stand-ins for the document and the engine that record what the model asked of them.

#include "framework/base/document_link.h"
#include "model/engine_link.h"
#include "model/song.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// What a storing archive gets from the writer, and a loading archive over the bytes for the reader.
inline Bytes StoreWith(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Detach();
}

inline void LoadWith(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
    ar.Close();
}

inline Bytes Store(CObject& object) {
    return StoreWith([&object](CArchive& ar) { object.Serialize(ar); });
}

inline void Load(CObject& object, const Bytes& bytes) {
    LoadWith(bytes, [&object](CArchive& ar) { object.Serialize(ar); });
}

// A player that records what the song told it.
class CRecordingPlayer : public ISongPlayer {
public:
    void UpdateTiming(const CSong&) override { m_calls.push_back("timing"); }
    void UpdateEndPosition(const CSong&) override { m_calls.push_back("end"); }
    void ScheduleSong(const CSong&) override { m_calls.push_back("schedule"); }
    std::vector<std::string> m_calls;
};

// Fixture builder: appends little-endian fields exactly as a record lays them out.
class CBytes {
public:
    CBytes& Raw(std::initializer_list<BYTE> bytes) {
        // Byte by byte: GCC 12 at -O3 warns falsely about inserting an initializer list.
        for (BYTE byte : bytes)
            m_bytes.push_back(byte);
        return *this;
    }
    CBytes& U8(unsigned v) { return Raw({static_cast<BYTE>(v)}); }
    CBytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
        return *this;
    }
    CBytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    CBytes& U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
        return *this;
    }
    // A float given by its IEEE bit pattern, so the fixture does not depend on our own conversion.
    CBytes& F32Bits(std::uint32_t bits) { return U32(bits); }
    // A short name in the one-byte-length form.
    CBytes& Name(const std::string& text) {
        U8(static_cast<unsigned>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    CBytes& Zeros(std::size_t n) {
        m_bytes.insert(m_bytes.end(), n, 0);
        return *this;
    }
    CBytes& Append(const Bytes& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }
    operator const Bytes&() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// IEEE bit patterns of the values the defaults use.
constexpr std::uint32_t kF0 = 0x00000000;
constexpr std::uint32_t kF1 = 0x3F800000;
constexpr std::uint32_t kF0_5 = 0x3F000000;
constexpr std::uint32_t kF0_75 = 0x3F400000;
constexpr std::uint32_t kF0_2 = 0x3E4CCCCD;
constexpr std::uint32_t kF0_25 = 0x3E800000;
constexpr std::uint32_t kFNaN = 0x7FC00000;
constexpr std::uint32_t kFInf = 0x7F800000;

class CFakeDocument : public IDocumentLink {
public:
    void SetModifiedFlag(bool bModified) override { m_nModified += bModified ? 1 : 0; }
    void UpdateAllViews(LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
    int m_nModified = 0;
    std::vector<LPARAM> m_hints;
};

class CFakeEngine : public IEngineLink {
public:
    struct DrumUpdate {
        int drum;
        bool reload;
        bool operator==(const DrumUpdate&) const = default;
    };
    void UpdateDrumVoice(int nDrum, bool bReload) override { m_drums.push_back({nDrum, bReload}); }
    void UpdateDelayA() override { ++m_nDelayA; }
    void UpdateDelayB() override { ++m_nDelayB; }
    void Clear() {
        m_drums.clear();
        m_nDelayA = m_nDelayB = 0;
    }
    std::vector<DrumUpdate> m_drums;
    int m_nDelayA = 0;
    int m_nDelayB = 0;
};

// Registers a fake document (and, when asked, a fake engine) for the length of one test.
class ModelTest : public testing::Test {
protected:
    void SetUp() override { SetDocumentLink(&m_document); }
    void TearDown() override {
        SetDocumentLink(nullptr);
        SetEngineLink(nullptr);
    }
    void AttachEngine() { SetEngineLink(&m_engine); }

    CFakeDocument m_document;
    CFakeEngine m_engine;
};
