#pragma once
// An owned float buffer with its entry count.

#include <cstdint>
#include <memory>

class CDspBuffer {
public:
    // Takes the buffer (allocated with new[]) and frees the previous one.
    void Attach(std::unique_ptr<float[]> data, std::int32_t count);
    void Free();

    float* GetData() { return m_pData.get(); }
    const float* GetData() const { return m_pData.get(); }
    std::int32_t GetCount() const { return m_nCount; }

private:
    std::unique_ptr<float[]> m_pData;
    std::int32_t m_nCount = 0;
};
