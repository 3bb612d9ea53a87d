#include "platform/render/picture_memory.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it and pages fault in as usual
#endif

namespace {
constexpr size_t kPage = 4096;
// Address space set aside once for large blocks, handed out in order. A
// block given back is kept for the next one that fits (pictures come and go
// at the same few sizes), or mapped over with nothing, its addresses left set
// aside so that nothing else is ever mapped there. Past the end, blocks come
// from SDL's own allocator again.
constexpr size_t kReserve = size_t(16) << 30;
constexpr size_t kKeep = size_t(64) << 20;  // bytes of given-back blocks kept mapped
constexpr size_t kHeader = 64;              // before the block given out, which stays aligned for SIMD

struct BlockHeader {
  size_t mapped;  // bytes mapped from the header on, whole pages
  size_t size;    // bytes asked for
};

SDL_malloc_func systemMalloc = nullptr;
SDL_calloc_func systemCalloc = nullptr;
SDL_realloc_func systemRealloc = nullptr;
SDL_free_func systemFree = nullptr;
std::atomic<std::uintptr_t> reserveStart{0}, reserveEnd{0}, nextFree{0};
std::atomic<bool> installedHere{false};

// Given back, still mapped; plain arrays, as blocks may be given back while
// the program's statics are being destroyed.
std::mutex keptMutex;
constexpr int kKeptMost = 32;
BlockHeader* kept[kKeptMost];
int keptCount = 0;
size_t keptBytes = 0;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

bool OursLarge(const void* p) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  return at >= reserveStart.load(std::memory_order_relaxed) && at < reserveEnd.load(std::memory_order_relaxed);
}

BlockHeader* HeaderOf(void* block) { return reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - kHeader); }

// A kept block that holds `mapped` bytes without wasting more than as much again, or null.
BlockHeader* TakeKept(size_t mapped) {
  std::lock_guard lock(keptMutex);
  int best = -1;
  for (int i = 0; i < keptCount; ++i)
    if (kept[i]->mapped >= mapped && kept[i]->mapped <= 2 * mapped && (best < 0 || kept[i]->mapped < kept[best]->mapped))
      best = i;
  if (best < 0) return nullptr;
  BlockHeader* h = kept[best];
  kept[best] = kept[--keptCount];
  keptBytes -= h->mapped;
  return h;
}

// A large block; `zeroed` when its bytes must read as zeros.
void* MapLarge(size_t size, bool zeroed) {
  if (size > kReserve) return nullptr;
  const size_t mapped = RoundUp(size + kHeader, kPage);
  if (BlockHeader* h = TakeKept(mapped)) {
    h->size = size;
    if (zeroed) std::memset(reinterpret_cast<char*>(h) + kHeader, 0, size);
    return reinterpret_cast<char*>(h) + kHeader;
  }
  const std::uintptr_t at = nextFree.fetch_add(mapped);
  if (at + mapped > reserveEnd.load(std::memory_order_relaxed)) return nullptr;
  // Every page faulted in by one call rather than one fault each at first touch.
  void* p = mmap(reinterpret_cast<void*>(at), mapped, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_POPULATE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* h = static_cast<BlockHeader*>(p);
  h->mapped = mapped;
  h->size = size;
  return static_cast<char*>(p) + kHeader;
}

void UnmapLarge(void* block) {
  BlockHeader* h = HeaderOf(block);
  {
    std::lock_guard lock(keptMutex);
    if (keptCount < kKeptMost && keptBytes + h->mapped <= kKeep) {
      kept[keptCount++] = h;
      keptBytes += h->mapped;
      return;
    }
  }
  // Mapped over with nothing rather than unmapped: the pages go back, the addresses stay set aside.
  mmap(h, h->mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
}

void* SDLCALL LargeMalloc(size_t size) {
  if (size >= PictureMemory::kLarge)
    if (void* p = MapLarge(size, false)) return p;
  return systemMalloc(size);
}

void* SDLCALL LargeCalloc(size_t count, size_t each) {
  if (each && count <= SIZE_MAX / each && count * each >= PictureMemory::kLarge)
    if (void* p = MapLarge(count * each, true)) return p;
  return systemCalloc(count, each);
}

void SDLCALL LargeFree(void* block) {
  if (!block) return;
  if (OursLarge(block)) UnmapLarge(block);
  else systemFree(block);
}

void* SDLCALL LargeRealloc(void* block, size_t size) {
  if (!block) return LargeMalloc(size);
  if (!OursLarge(block)) return systemRealloc(block, size);
  if (size == 0) {
    LargeFree(block);
    return nullptr;
  }
  BlockHeader* h = HeaderOf(block);
  if (size + kHeader <= h->mapped) {
    h->size = size;
    return block;
  }
  void* moved = LargeMalloc(size);
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(h->size, size));
  UnmapLarge(block);
  return moved;
}
}  // namespace

void PictureMemory::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    void* r = mmap(nullptr, kReserve, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (r == MAP_FAILED) return;
    const auto start = reinterpret_cast<std::uintptr_t>(r);
    reserveStart = start;
    reserveEnd = start + kReserve;
    nextFree = start;
    SDL_GetMemoryFunctions(&systemMalloc, &systemCalloc, &systemRealloc, &systemFree);
    // The freeing first: from then on every block, SDL's own or ours, is
    // freed the way it was made, before the first of ours exists.
    if (SDL_SetMemoryFunctions(systemMalloc, systemCalloc, systemRealloc, LargeFree) != 0) return;
    if (SDL_SetMemoryFunctions(LargeMalloc, LargeCalloc, LargeRealloc, LargeFree) != 0) return;
    installedHere = true;
  });
}

bool PictureMemory::Installed() { return installedHere.load(); }

void PictureMemory::FaultIn(void* block, size_t size) {
  const auto from = RoundUp(reinterpret_cast<std::uintptr_t>(block), kPage);
  const auto to = (reinterpret_cast<std::uintptr_t>(block) + size) / kPage * kPage;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}
