#pragma once
// Where the drum and preview voices read their samples: the drumkit wave archive's operations, behind
// an interface so the program hands over the archive and tests hand over PCM of their own.
//
// Called on the UI thread only and never under the engine state lock (LoadWave reads a file).

#include "platform/base/types.h"
#include "platform/base/wave_format.h"

class IDrumWaveSource {
public:
    virtual ~IDrumWaveSource() = default;

    // The index of the wave with the id, or -1.
    virtual int GetWaveIndex(ULONGLONG id) const = 0;
    // Bytes of PCM data; 0 for a bad index.
    virtual DWORD GetDataSize(int index) const = 0;
    // Null for a bad index.
    virtual const tWAVEFORMATEX* GetWaveFormat(int index) const = 0;
    // The wave's PCM data, valid until ReleaseWave; null when it cannot be read.
    virtual const BYTE* LoadWave(int index) = 0;
    virtual bool ReleaseWave(int index) = 0;
};

// The source the engine loads drum waves from; null: none (every wave id but 0 then fails to load).
void SetDrumWaveSource(IDrumWaveSource* pSource);
IDrumWaveSource* GetDrumWaveSource();
