/*
 * Fills pixel rows with one ink, through 64-byte AVX-512 stores or std::fill, and inks scattered
 * pixels by mask. One shared flag, set from the processor on first use, picks the path for the
 * fills; rows narrower than a block take std::fill even when it is on. InkMaskedRuns does not look
 * at the flag, so its caller must.
 */
#include "display/pixel_rows.h"

#include <immintrin.h>

#include <algorithm>

namespace {

bool ProcessorHasWideStores() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

bool& WideStoresOn() {
    static bool on = ProcessorHasWideStores();
    return on;
}

using Block = uint64_t __attribute__((vector_size(64)));
constexpr size_t blockWidth = sizeof(Block);

// Aligned stores between the first and the last, which may overlap them:
// the library's memset, whose stores straddle cache lines, took about twice
// as long for the rows of the item area, 533 pixels each at a stride of 640.
__attribute__((target("avx512f,avx512bw"))) inline void FillInBlocks(uint8_t* pixel, int count,
                                                                     uint8_t ink) {
    // The multiplication copies the ink into all eight bytes: 5 becomes 0x0505050505050505.
    const uint64_t eight = ink * uint64_t{0x0101010101010101};
    const Block inks = Block{} + eight;
    uint8_t* end = pixel + count;
    __builtin_memcpy(pixel, &inks, blockWidth);
    // The first 64-byte boundary past the start. For 533 pixels from an address 10 past a
    // boundary, the first store covers bytes 10 to 73, the aligned ones 64 to 511 and the last 479
    // to 542. With fewer than 64 pixels the end stores would reach outside the row.
    auto first = (reinterpret_cast<uintptr_t>(pixel) + blockWidth) & ~uintptr_t{blockWidth - 1};
    for (auto* at = reinterpret_cast<uint8_t*>(first); at + blockWidth <= end; at += blockWidth) {
        __builtin_memcpy(__builtin_assume_aligned(at, blockWidth), &inks, blockWidth);
    }
    __builtin_memcpy(end - blockWidth, &inks, blockWidth);
}

__attribute__((target("avx512f,avx512bw"))) void FillRowsInBlocks(uint8_t* corner, int count,
                                                                  int rows, int stride,
                                                                  uint8_t ink) {
    for (int row = 0; row < rows; ++row) FillInBlocks(corner + row * stride, count, ink);
}

}  // namespace

bool WideStores() { return WideStoresOn(); }

void UseWideStores(bool wanted) { WideStoresOn() = wanted && ProcessorHasWideStores(); }

void FillPixelRow(uint8_t* pixel, int count, uint8_t ink) {
    FillPixelRows(pixel, count, 1, 0, ink);
}

void FillPixelRows(uint8_t* corner, int count, int rows, int stride, uint8_t ink) {
    // The block width is cast to int so that a negative count stays negative in the comparison and
    // goes to the loop below, which then draws nothing.
    if (WideStoresOn() && count >= static_cast<int>(blockWidth)) {
        FillRowsInBlocks(corner, count, rows, stride, ink);
        return;
    }
    for (int row = 0; row < rows && count > 0; ++row) {
        std::fill(corner + row * stride, corner + row * stride + count, ink);
    }
}

__attribute__((target("avx512f,avx512bw"))) void InkMaskedRuns(uint8_t* corner,
                                                               const MaskedRun* runs, size_t count,
                                                               uint8_t ink) {
    const __m512i inks = _mm512_set1_epi8(static_cast<char>(ink));
    for (size_t k = 0; k < count; ++k) {
        _mm512_mask_storeu_epi8(corner + runs[k].offset, runs[k].mask, inks);
    }
}
