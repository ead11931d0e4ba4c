#pragma once
// Fields that the UI thread writes while the audio thread reads them: each is one aligned value, moved
// with relaxed atomic loads and stores so the race is defined without any lock.

#include <atomic>

template <typename T> T LoadRelaxed(const T& field) {
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}

template <typename T> void StoreRelaxed(T& field, T value) {
    std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}
