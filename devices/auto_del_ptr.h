#pragma once
// An owning block of elements with its size in bytes. Giving it a new block frees the one it held;
// Release frees the block and sets pointer and size to 0.

#include <cstddef>
#include <memory>

template <class T> class CAutoDelPtr {
public:
    CAutoDelPtr() = default;
    CAutoDelPtr(const CAutoDelPtr&) = delete;
    CAutoDelPtr& operator=(const CAutoDelPtr&) = delete;

    // A new block of bytes / sizeof(T) elements (zeroed) in place of the old one.
    T* Allocate(std::size_t bytes) {
        m_pData = std::make_unique<T[]>(bytes / sizeof(T));
        m_nBytes = bytes;
        return m_pData.get();
    }
    // Takes ownership of a block made by new T[].
    void Attach(std::unique_ptr<T[]> block, std::size_t bytes) {
        m_pData = std::move(block);
        m_nBytes = m_pData ? bytes : 0;
    }
    void Release() {
        m_pData.reset();
        m_nBytes = 0;
    }

    T* Get() const { return m_pData.get(); }
    std::size_t GetSize() const { return m_nBytes; }
    operator T*() const { return m_pData.get(); }

private:
    std::unique_ptr<T[]> m_pData;
    std::size_t m_nBytes = 0;
};
