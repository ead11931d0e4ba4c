#pragma once
// The sound half of a document for offline renders: the banks and the drumkit an engine plays from.
// Parts point into the timbre bank, so it comes first and is the document's while the model lives.

#include "engine/synth_engine.h"
#include "model/drumkit.h"
#include "model/model_context.h"
#include "model/performance_bank.h"
#include "model/timbre_bank.h"
#include "model/wave_bank.h"

#include <memory>

struct CSoundModel {
    CSoundModel() {
        m_pTimbres = std::make_unique<CTimbreBank>();
        SetTimbreBank(m_pTimbres.get());
        m_pWaves = std::make_unique<CWaveBank>();
        m_pPerformances = std::make_unique<CPerformanceBank>();
        m_pDrumkit = std::make_unique<CDrumkit>();
    }
    ~CSoundModel() {
        m_pDrumkit.reset();
        m_pPerformances.reset();
        m_pWaves.reset();
        SetTimbreBank(nullptr);
        m_pTimbres.reset();
    }
    CSoundModel(const CSoundModel&) = delete;
    CSoundModel& operator=(const CSoundModel&) = delete;

    tagEngineModel EngineModel() const { return {m_pPerformances.get(), m_pWaves.get(), m_pDrumkit.get()}; }

    std::unique_ptr<CTimbreBank> m_pTimbres;
    std::unique_ptr<CWaveBank> m_pWaves;
    std::unique_ptr<CPerformanceBank> m_pPerformances;
    std::unique_ptr<CDrumkit> m_pDrumkit;
};
