/*
 * Takes over or releases a float array, setting the count to 0 when the array is null or freed.
 */
#include "dsp/dsp_buffer.h"

#include <utility>

void CDspBuffer::Attach(std::unique_ptr<float[]> data, std::int32_t count) {
    m_pData = std::move(data);
    m_nCount = m_pData != nullptr ? count : 0;
}

void CDspBuffer::Free() {
    m_pData.reset();
    m_nCount = 0;
}
