#include "dsp/dsp_object.h"

#include <algorithm>

float g_fDspSampleRate = 44100.0f;

CDspList& DspRegistry() {
    static CDspList registry;
    return registry;
}

CDspObject::CDspObject(std::int32_t divisor) : m_fDivisor(static_cast<float>(std::max(divisor, 1))) {
    UpdateRate();
    // A block the registry cannot take still works; it just does not follow rate changes.
    DspRegistry().Add(this);
}

CDspObject::~CDspObject() {
    DspRegistry().Remove(this);
}

void CDspObject::OnSampleRate(float) {}

bool CDspObject::IsSampleRateSupported(float rate) {
    return rate >= kDspMinSampleRate && rate <= kDspMaxSampleRate;
}

bool CDspObject::SetSampleRate(float rate) {
    // A rate from a damaged setting must not turn every table into infinities nor size the delay lines
    // beyond memory.
    if (!IsSampleRateSupported(rate) || rate == g_fDspSampleRate)
        return false;
    g_fDspSampleRate = rate;
    NotifyAll();
    return true;
}

void CDspObject::NotifyAll() {
    CDspList& registry = DspRegistry();
    for (int i = 0; i < registry.GetCount(); ++i) {
        CDspObject* object = registry[i];
        object->UpdateRate();
        object->OnSampleRate(object->m_fRate);
    }
}

bool CDspObject::SetDivisor(std::int32_t divisor) {
    const float value = static_cast<float>(std::max(divisor, 1));
    if (value == m_fDivisor)
        return false;
    m_fDivisor = value;
    UpdateRate();
    OnSampleRate(m_fRate);
    return true;
}

void CDspObject::UpdateRate() {
    m_fRate = g_fDspSampleRate / m_fDivisor;
    m_fPeriod = m_fDivisor / g_fDspSampleRate;
}
