#pragma once
// Every reader of outside bytes, each with live objects to load into and a small valid input to start
// from: the project file, the seven exchange files, the clipboard payloads, each model record, WAV files
// and wave archives. The libFuzzer target and the mutation test drive the same readers.

#include "platform/base/types.h"

#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

class CReader {
public:
    virtual ~CReader() = default;
    const std::string& GetName() const { return m_strName; }

    // A valid input the tools write (the factory project, its records, a small WAV file and archive).
    virtual Bytes MakeSeed() = 0;
    // Reads the bytes into the live objects. False, or the program's exception (CException or
    // std::bad_alloc), when they are refused; anything else is a fault.
    virtual bool Load(const Bytes& bytes) = 0;
    // The live objects as bytes: a refused load must leave them exactly so.
    virtual Bytes Snapshot() = 0;
    // Whether a snapshot is cheap enough to take at every fuzzing run.
    virtual bool IsSnapshotCheap() const { return true; }

protected:
    explicit CReader(std::string name) : m_strName(std::move(name)) {}

private:
    std::string m_strName;
};

// The names of every reader, in a fixed order.
std::vector<std::string> GetReaderNames();
// The reader of that name; null for an unknown name. Readers share one live project.
std::unique_ptr<CReader> MakeReader(const std::string& name);
