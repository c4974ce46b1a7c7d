#pragma once

// Rows of pixels written whole or through a mask, the fills', lines' and
// captions' common work: with the processor's 64-byte stores where it has
// them (AVX-512 with byte masks), else with the library's memset, and the
// captions with their sixteen-pixel runs.

#include <cstddef>
#include <cstdint>

// Sixty-four pixels of a row from `offset`: those whose bit is set in
// `mask` (bit 0 the first) take the ink.
struct MaskedRun {
    int offset;
    uint64_t mask;
};

// Whether the wide stores are used: chosen once, from the processor.
bool WideStores();
// Turns them off, or back on where the processor has them, so that tests
// can see that both ways draw alike.
void UseWideStores(bool wanted);

// Sets `count` pixels from `pixel` to `ink`.
void FillPixelRow(uint8_t* pixel, int count, uint8_t ink);
// The same for `rows` rows from `corner`, each `stride` pixels below the
// one before.
void FillPixelRows(uint8_t* corner, int count, int rows, int stride, uint8_t ink);

// Only while WideStores(): the pixels of each run's mask, from `corner`
// plus its offset, take the ink; the others are neither read nor written.
void InkMaskedRuns(uint8_t* corner, const MaskedRun* runs, size_t count, uint8_t ink);
