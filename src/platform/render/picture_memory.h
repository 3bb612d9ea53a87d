#pragma once
// Memory for large pictures drawn in software (textures, the offscreen frame,
// a screenshot's pixels) faulted in all at once when it is taken. A 1920x1080
// frame is two thousand pages; left to fault in one by one at first touch,
// as fresh memory does, they cost more than drawing into them, and a
// headless screenshot touches tens of megabytes of new pictures.
#include <cstddef>

namespace PictureMemory {
// From now on SDL's allocations of large blocks come from here, and blocks
// given back are kept for the next ones of about their size. Safe while SDL
// is in use: blocks it got before are freed as they were made. Once per
// process; later calls do nothing.
void Install();
// Whether SDL's large blocks come from here (Install was called).
bool Installed();
// Faults in the pages under a block not touched yet, in one call (where the
// system can); the block stays the caller's, freed as it was made.
void FaultIn(void* block, size_t size);
// The size from which a block is large.
constexpr size_t kLarge = size_t(512) << 10;
}  // namespace PictureMemory
