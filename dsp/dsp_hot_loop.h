#pragma once
// DSP_HOT_LOOP marks the few functions whose loops render every sample of every voice. On x86-64 each is
// built three times: for the AVX-512 generation (32 vector registers and mask registers: the voices'
// lanes keep their states and controls in registers and select without blends), for the AVX2 generation
// (three-operand instructions: far fewer register copies in the long all-pass chains) and for any x86-64
// processor; the loader picks the best the processor can run. Flattening pulls the blocks' inline
// arithmetic into every copy. All copies do the same IEEE operations in the same order (no contraction,
// no reassociation), so they give the same bits.

// ThreadSanitizer instruments the loader's chooser, which runs before its runtime is up, so a
// ThreadSanitizer build keeps one copy. So does a build without optimisation: it inlines little, and a
// lane vector passed between an AVX copy and a helper built for any processor would cross calling
// conventions.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__has_attribute) &&           \
    !defined(__SANITIZE_THREAD__) && defined(__OPTIMIZE__)
#if __has_attribute(target_clones)
#define DSP_HOT_LOOP [[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), gnu::flatten]]
#endif
#endif

#ifndef DSP_HOT_LOOP
#define DSP_HOT_LOOP [[gnu::flatten]]
#endif
