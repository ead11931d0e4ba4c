#pragma once
// A yardstick for the engine's figures on a shared machine: simple voices rendered the way the engine's
// lanes render, eight per vector, each sample a phase step, a table read of every lane's entry and a
// one-pole low-pass. When the host slows the core down (a busy sibling thread, another guest), this
// slows with it much as the engine does, so the engine's time over this one's, taken block by block in
// the same loop, moves far less than either time alone.

#include "dsp/dsp_vector.h"

#include <vector>

class CReferenceVoices {
public:
    // voices is rounded up to whole vectors.
    explicit CReferenceVoices(int voices);

    // frames samples of every voice, summed into a scratch buffer the caller need not read.
    void Render(int frames);

    int GetVoices() const { return m_nGroups * kDspLanes; }
    float GetLastSum() const { return m_fSum; }

private:
    struct tagGroup {
        tDspFloatLanes m_fPhase{};
        tDspFloatLanes m_fIncrement{};
        tDspFloatLanes m_fLowpass{};
    };

    int m_nGroups = 0;
    std::vector<float> m_Table;
    std::vector<tagGroup> m_Groups;
    float m_fSum = 0.0f;
};
