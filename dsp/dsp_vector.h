#pragma once
// One float or one integer per voice, for the loops that render voices side by side: eight lanes, GCC's
// vector extension, so the same source serves every instruction set (one AVX register, or two SSE
// registers worked in turn). Comparisons give -1 or 0 per lane.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

constexpr int kDspLanes = 8;

// Lane vectors pass only between inline and file-local functions, built for one instruction set each,
// so the calling convention of a 32-byte vector on processors without AVX never matters.
#pragma GCC diagnostic ignored "-Wpsabi"
// A template taking a lane vector drops its alignment attribute; its members are laid out at their
// natural 32-byte offsets anyway, and the objects around them take the alignment from direct members.
#pragma GCC diagnostic ignored "-Wignored-attributes"

// Aligned to their size in every translation unit: built for any x86-64 processor a 32-byte vector would
// otherwise be aligned to 16 only, while the AVX copies of the hot loops move it with aligned loads.
typedef float tDspFloatLanes __attribute__((vector_size(4 * kDspLanes), aligned(4 * kDspLanes)));
typedef std::int32_t tDspIntLanes __attribute__((vector_size(4 * kDspLanes), aligned(4 * kDspLanes)));
typedef std::uint32_t tDspUintLanes __attribute__((vector_size(4 * kDspLanes), aligned(4 * kDspLanes)));
static_assert(alignof(tDspFloatLanes) == sizeof(tDspFloatLanes));

// The same value in every lane (a float for a float).
template <class T> [[gnu::always_inline]] inline T DspSplat(float v) {
    return T{} + v;
}

// A vector whose lane l is lane(l).
template <class V, class Lane, std::size_t... L>
[[gnu::always_inline]] inline V DspLaneVectorOf(Lane&& lane, std::index_sequence<L...>) {
    return V{lane(static_cast<int>(L))...};
}
template <class V, class Lane> [[gnu::always_inline]] inline V DspLaneVector(Lane&& lane) {
    return DspLaneVectorOf<V>(lane, std::make_index_sequence<kDspLanes>());
}

// store(l, lane l of v) for every lane.
template <class V, class Store> void DspStoreLanes(const V& v, Store&& store) {
    typedef std::remove_cvref_t<decltype(v[0])> tLane;
    alignas(sizeof(V)) tLane lanes[kDspLanes];
    std::memcpy(lanes, &v, sizeof(V));
    for (int l = 0; l < kDspLanes; ++l)
        store(l, lanes[l]);
}

// Bit l set where lane l of a comparison's mask is.
inline int DspLaneBits(tDspIntLanes mask) {
    static_assert(kDspLanes == 8);
#if defined(__SSE__)
    typedef float tHalf __attribute__((vector_size(16)));
    const tHalf low = std::bit_cast<tHalf>(__builtin_shufflevector(mask, mask, 0, 1, 2, 3));
    const tHalf high = std::bit_cast<tHalf>(__builtin_shufflevector(mask, mask, 4, 5, 6, 7));
    return __builtin_ia32_movmskps(low) | (__builtin_ia32_movmskps(high) << 4);
#else
    int bits = 0;
    for (int l = 0; l < kDspLanes; ++l)
        bits |= mask[l] != 0 ? 1 << l : 0;
    return bits;
#endif
}

inline bool DspAnyLane(tDspIntLanes mask) {
    return DspLaneBits(mask) != 0;
}

// The mask of a comparison whose lanes are the set bits of bits (0..255).
[[gnu::always_inline]] inline tDspIntLanes DspLaneMask(unsigned bits) {
    const tDspIntLanes bit{1, 2, 4, 8, 16, 32, 64, 128};
    return ((tDspIntLanes{} + static_cast<std::int32_t>(bits)) & bit) != 0;
}
