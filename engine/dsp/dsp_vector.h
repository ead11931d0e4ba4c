#pragma once
// Four floats or four integers, one per voice, for the loops that render four voices side by side. GCC's
// vector extension, so the same source serves every instruction set; comparisons give -1 or 0 per lane.

#include <bit>
#include <cstdint>

typedef float tDspFloat4 __attribute__((vector_size(16)));
typedef std::int32_t tDspInt4 __attribute__((vector_size(16)));

constexpr int kDspLanes = 4;

// The same value in every lane (a float for a float).
template <class T> T DspSplat(float v) {
    return T{} + v;
}

// Bit l set where lane l of a comparison's mask is.
inline int DspLaneBits(tDspInt4 mask) {
#if defined(__SSE__)
    return __builtin_ia32_movmskps(std::bit_cast<tDspFloat4>(mask));
#else
    return (mask[0] != 0 ? 1 : 0) | (mask[1] != 0 ? 2 : 0) | (mask[2] != 0 ? 4 : 0) | (mask[3] != 0 ? 8 : 0);
#endif
}

inline bool DspAnyLane(tDspInt4 mask) {
    return DspLaneBits(mask) != 0;
}

inline bool DspEveryLane(tDspInt4 mask) {
    return DspLaneBits(mask) == (1 << kDspLanes) - 1;
}
