#pragma once
// Memory for large pictures drawn in software (textures, the offscreen frame,
// a screenshot's pixels) taken from the system in huge pages. A 1920x1080
// frame is two thousand ordinary pages, each of which costs a fault the first
// time it is touched, or four huge ones; a headless screenshot touches tens
// of megabytes of new pictures.
#include <cstddef>

namespace PictureMemory {
// From now on SDL's allocations of large blocks come from huge pages. Safe
// while SDL is in use: blocks it got before are freed as they were made.
// Once per process; later calls do nothing.
void Install();
// Whether SDL's large blocks come from here (Install was called).
bool Installed();
// Asks for huge pages under a block not touched yet (where the system
// allows them); the block stays the caller's, freed as it was made.
void PreferHugePages(void* block, size_t size);
// The size from which a block is large.
constexpr size_t kLarge = size_t(2) << 20;
}  // namespace PictureMemory
