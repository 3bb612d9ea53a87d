#include "platform/render/frame_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/render/rgb_row.h"

namespace {
constexpr int kLitLenCodes = 286, kDistCodes = 30, kLengthCodes = 19;
constexpr int kMinMatch = 4, kMaxMatch = 258, kWindow = 32768;
constexpr size_t kBlockSymbols = 1 << 16;
constexpr size_t kStoredMax = 65535;
constexpr int kHashBits = 14;
constexpr size_t kHashSize = size_t(1) << kHashBits;
constexpr std::uint32_t kNowhere = 0xFFFFFFFFu;
constexpr size_t kGoodEnough = 16;  // a repeat nearby this long is not looked past

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                         193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint8_t kLengthOrder[kLengthCodes] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The length code (0..28) of every match length.
constexpr std::array<std::uint8_t, kMaxMatch + 1> kLengthCode = [] {
  std::array<std::uint8_t, kMaxMatch + 1> t{};
  for (int code = 0; code < 29; ++code)
    for (int len = kLengthBase[code]; len < (code == 28 ? 259 : kLengthBase[code + 1]); ++len) t[len] = static_cast<std::uint8_t>(code);
  t[258] = 28;
  return t;
}();

// The distance code (0..29) of distances 1..256, and of the larger ones by 128s.
constexpr std::array<std::uint8_t, 512> kDistCodeTable = [] {
  std::array<std::uint8_t, 512> t{};
  auto code = [](size_t d) {
    int c = 0;
    while (c + 1 < kDistCodes && kDistBase[c + 1] <= d) ++c;
    return static_cast<std::uint8_t>(c);
  };
  for (size_t d = 1; d <= 256; ++d) t[d - 1] = code(d);
  for (size_t k = 2; k < 256; ++k) t[256 + k] = code(k * 128 + 1);
  return t;
}();

int DistCode(size_t distance) {
  return distance <= 256 ? kDistCodeTable[distance - 1] : kDistCodeTable[256 + ((distance - 1) >> 7)];
}

std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// How many bytes from `at` repeat those from `from`, up to `most`.
size_t MatchLength(const std::uint8_t* from, const std::uint8_t* at, size_t most) {
  size_t n = 0;
  while (n + 8 <= most) {
    const std::uint64_t diff = Load64(from + n) ^ Load64(at + n);
    if (diff) return n + static_cast<size_t>(__builtin_ctzll(diff) >> 3);
    n += 8;
  }
  while (n < most && from[n] == at[n]) ++n;
  return n;
}

// Canonical codes for the lengths, bit-reversed for writing low bit first.
void Codes(const std::uint8_t* lengths, int n, std::uint16_t* codes) {
  int count[16] = {};
  for (int s = 0; s < n; ++s) ++count[lengths[s]];
  count[0] = 0;
  int next[16] = {};
  for (int len = 1, code = 0; len < 16; ++len) {
    code = (code + count[len - 1]) << 1;
    next[len] = code;
  }
  for (int s = 0; s < n; ++s) {
    const int len = lengths[s];
    if (!len) {
      codes[s] = 0;
      continue;
    }
    int code = next[len]++, reversed = 0;
    for (int b = 0; b < len; ++b, code >>= 1) reversed = (reversed << 1) | (code & 1);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
}

// Bits written low first, whole bytes at a time.
struct BitWriter {
  std::uint8_t* out;
  std::uint64_t bits = 0;
  int count = 0;
  void Put(std::uint32_t value, int length) {
    bits |= static_cast<std::uint64_t>(value) << count;
    count += length;
    // All eight bytes stored, only the whole ones kept: no branch.
    std::memcpy(out, &bits, 8);
    out += count >> 3;
    bits >>= count & ~7;
    count &= 7;
  }
  void Align() {  // to the next whole byte, the bits before written out
    while (count > 0) {
      *out++ = static_cast<std::uint8_t>(bits);
      bits >>= 8;
      count = std::max(0, count - 8);
    }
    bits = 0;
    count = 0;
  }
};

// A symbol of the parse: a literal byte, or a match (bit 31 set, the length
// in bits 0-8, the distance less one in bits 9-23).
constexpr std::uint32_t kMatch = 1u << 31;

struct Block {
  std::uint32_t litCounts[kLitLenCodes];
  std::uint32_t distCounts[kDistCodes];
  std::uint8_t litLengths[kLitLenCodes], distLengths[kDistCodes];
  std::uint16_t litCodes[kLitLenCodes], distCodes[kDistCodes];
};

// Stored blocks of the input's bytes [from, from + size).
template <class Input>
void PutStored(BitWriter& w, const Input& in, size_t from, size_t size, bool last) {
  do {
    const size_t n = std::min(size, kStoredMax);
    w.Put(last && n == size ? 1 : 0, 1);
    w.Put(0, 2);
    w.Align();
    const std::uint16_t len = static_cast<std::uint16_t>(n), nlen = static_cast<std::uint16_t>(~n);
    std::memcpy(w.out, &len, 2);
    std::memcpy(w.out + 2, &nlen, 2);
    in.Copy(from, n, w.out + 4);
    w.out += 4 + n;
    from += n;
    size -= n;
  } while (size > 0);
}

// One block of symbols covering `size` bytes, Huffman-coded; false, with
// nothing written, when stored bytes would be smaller.
bool PutBlock(BitWriter& w, Block& b, const std::uint32_t* symbols, size_t count, size_t size, bool last) {
  // At least two codes in each table, so that every code is complete.
  b.litCounts[256] = 1;
  if (std::count_if(b.distCounts, b.distCounts + kDistCodes, [](std::uint32_t c) { return c != 0; }) < 2)
    b.distCounts[0] += 1, b.distCounts[1] += 1;
  if (std::count_if(b.litCounts, b.litCounts + kLitLenCodes, [](std::uint32_t c) { return c != 0; }) < 2) b.litCounts[0] += 1;
  FrameDeflate::CodeLengths(b.litCounts, kLitLenCodes, 15, b.litLengths);
  FrameDeflate::CodeLengths(b.distCounts, kDistCodes, 15, b.distLengths);
  int nlit = kLitLenCodes, ndist = kDistCodes;
  while (nlit > 257 && !b.litLengths[nlit - 1]) --nlit;
  while (ndist > 1 && !b.distLengths[ndist - 1]) --ndist;

  // The code lengths of both tables in a row, runs shortened with codes 16-18.
  std::uint8_t lengths[kLitLenCodes + kDistCodes];
  std::copy(b.litLengths, b.litLengths + nlit, lengths);
  std::copy(b.distLengths, b.distLengths + ndist, lengths + nlit);
  const int total = nlit + ndist;
  std::uint8_t runSymbol[kLitLenCodes + kDistCodes], runExtra[kLitLenCodes + kDistCodes];
  int runs = 0;
  std::uint32_t lengthCounts[kLengthCodes] = {};
  for (int i = 0; i < total;) {
    const std::uint8_t len = lengths[i];
    int same = 1;
    while (i + same < total && lengths[i + same] == len) ++same;
    int left = same;
    if (len == 0) {
      while (left >= 11) {
        const int n = std::min(left, 138);
        runSymbol[runs] = 18, runExtra[runs++] = static_cast<std::uint8_t>(n - 11), left -= n;
      }
      if (left >= 3) runSymbol[runs] = 17, runExtra[runs++] = static_cast<std::uint8_t>(left - 3), left = 0;
    } else {
      runSymbol[runs] = len, runExtra[runs++] = 0, --left;
      while (left >= 3) {
        const int n = std::min(left, 6);
        runSymbol[runs] = 16, runExtra[runs++] = static_cast<std::uint8_t>(n - 3), left -= n;
      }
    }
    while (left-- > 0) runSymbol[runs] = len, runExtra[runs++] = 0;
    i += same;
  }
  for (int r = 0; r < runs; ++r) ++lengthCounts[runSymbol[r]];
  if (std::count_if(lengthCounts, lengthCounts + kLengthCodes, [](std::uint32_t c) { return c != 0; }) < 2)
    lengthCounts[lengthCounts[0] ? 1 : 0] += 1;
  std::uint8_t lengthLengths[kLengthCodes];
  std::uint16_t lengthCodes[kLengthCodes];
  FrameDeflate::CodeLengths(lengthCounts, kLengthCodes, 7, lengthLengths);
  Codes(lengthLengths, kLengthCodes, lengthCodes);
  int nlen = kLengthCodes;
  while (nlen > 4 && !lengthLengths[kLengthOrder[nlen - 1]]) --nlen;

  // The block's size either way, in bits.
  constexpr int kRunExtraBits[kLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
  size_t bits = 3 + 5 + 5 + 4 + 3 * static_cast<size_t>(nlen);
  for (int r = 0; r < runs; ++r) bits += lengthLengths[runSymbol[r]] + kRunExtraBits[runSymbol[r]];
  for (int s = 0; s < kLitLenCodes; ++s)
    bits += static_cast<size_t>(b.litCounts[s]) * (b.litLengths[s] + (s > 256 ? kLengthExtra[s - 257] : 0));
  for (int s = 0; s < kDistCodes; ++s) bits += static_cast<size_t>(b.distCounts[s]) * (b.distLengths[s] + kDistExtra[s]);
  const size_t storedBits = 8 * (size + 5 * (size / kStoredMax + 1)) + 7;
  if (bits >= storedBits) return false;

  Codes(b.litLengths, kLitLenCodes, b.litCodes);
  Codes(b.distLengths, kDistCodes, b.distCodes);
  w.Put(last ? 1 : 0, 1);
  w.Put(2, 2);  // Huffman tables of the block's own
  w.Put(static_cast<std::uint32_t>(nlit - 257), 5);
  w.Put(static_cast<std::uint32_t>(ndist - 1), 5);
  w.Put(static_cast<std::uint32_t>(nlen - 4), 4);
  for (int i = 0; i < nlen; ++i) w.Put(lengthLengths[kLengthOrder[i]], 3);
  for (int r = 0; r < runs; ++r) {
    w.Put(lengthCodes[runSymbol[r]], lengthLengths[runSymbol[r]]);
    if (kRunExtraBits[runSymbol[r]]) w.Put(runExtra[r], kRunExtraBits[runSymbol[r]]);
  }
  for (size_t k = 0; k < count; ++k) {
    const std::uint32_t s = symbols[k];
    if (!(s & kMatch)) {
      w.Put(b.litCodes[s], b.litLengths[s]);
      continue;
    }
    const int len = static_cast<int>(s & 0x1FF);
    const int lc = kLengthCode[len];
    w.Put(b.litCodes[257 + lc], b.litLengths[257 + lc]);
    if (kLengthExtra[lc]) w.Put(static_cast<std::uint32_t>(len - kLengthBase[lc]), kLengthExtra[lc]);
    const size_t distance = ((s >> 9) & 0x7FFF) + 1;
    const int dc = DistCode(distance);
    w.Put(b.distCodes[dc], b.distLengths[dc]);
    if (kDistExtra[dc]) w.Put(static_cast<std::uint32_t>(distance - kDistBase[dc]), kDistExtra[dc]);
  }
  w.Put(b.litCodes[256], b.litLengths[256]);
  return true;
}
}  // namespace


// Counts are halved until the tree is shallow enough.
void FrameDeflate::CodeLengths(const std::uint32_t* counts, int n, int limit, std::uint8_t* lengths) {
  std::uint32_t weight[2 * kMaxCodes];
  std::uint16_t symbol[kMaxCodes], parent[2 * kMaxCodes];
  std::uint8_t depth[2 * kMaxCodes];
  std::uint32_t scaled[kMaxCodes];
  std::copy(counts, counts + n, scaled);
  std::fill(lengths, lengths + n, 0);
  for (;;) {
    int leaves = 0;
    for (int s = 0; s < n; ++s)
      if (scaled[s]) symbol[leaves++] = static_cast<std::uint16_t>(s);
    if (leaves == 0) return;
    if (leaves == 1) {
      lengths[symbol[0]] = 1;
      return;
    }
    std::sort(symbol, symbol + leaves, [&](std::uint16_t a, std::uint16_t b) {
      return scaled[a] != scaled[b] ? scaled[a] < scaled[b] : a < b;
    });
    for (int i = 0; i < leaves; ++i) weight[i] = scaled[symbol[i]];
    // Two queues: the sorted leaves, and the joined nodes (made in order of weight).
    int leaf = 0, joined = leaves, made = leaves;
    auto take = [&]() {
      if (leaf < leaves && (joined >= made || weight[leaf] <= weight[joined])) return leaf++;
      return joined++;
    };
    while (made < 2 * leaves - 1) {
      const int a = take(), b = take();
      weight[made] = weight[a] + weight[b];
      parent[a] = parent[b] = static_cast<std::uint16_t>(made);
      ++made;
    }
    depth[made - 1] = 0;
    int deepest = 0;
    for (int i = made - 2; i >= 0; --i) {
      depth[i] = static_cast<std::uint8_t>(depth[parent[i]] + 1);
      deepest = std::max<int>(deepest, depth[i]);
    }
    if (deepest <= limit) {
      for (int i = 0; i < leaves; ++i) lengths[symbol[i]] = depth[i];
      return;
    }
    for (int s = 0; s < n; ++s)
      if (scaled[s]) scaled[s] = (scaled[s] >> 1) | 1;
  }
}

// Never larger than stored blocks, plus the headers and room for whole words.
size_t FrameDeflate::Bound(size_t size) {
  return 2 + size + 5 * (size / kStoredMax + 1) + 6 * (size / kBlockSymbols + 1) + 64;
}

namespace {
// Bytes all at hand.
class WholeInput {
 public:
  WholeInput(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t size() const { return size_; }
  const std::uint8_t* At(size_t i) const { return data_ + i; }
  size_t Reach(size_t, size_t) const { return size_; }
  void Copy(size_t from, size_t n, std::uint8_t* to) const { std::memcpy(to, data_ + from, n); }
  std::uint32_t Adler() const { return libdeflate_adler32(1, data_, size_); }

 private:
  const std::uint8_t* data_;
  size_t size_;
};

// The PNG rows of an opaque frame, made whole rows at a time into a window
// small enough to stay in the cache while they are packed, and dropped once
// they are further back than a repeat can reach. Packing a frame this way
// never writes its megabytes of rows out to memory and reads them back.
class FrameRows {
 public:
  FrameRows(const std::uint8_t* pixels, size_t width, size_t height, size_t pitch, std::vector<std::uint8_t>& window)
      : pixels_(pixels), width_(width), pitch_(pitch), rowBytes_(width * 3 + 1), size_(rowBytes_ * height), window_(window) {
    window_.resize(std::max<size_t>(size_t(256) << 10, kWindow + kMaxMatch + 2 * rowBytes_));
  }
  size_t size() const { return size_; }
  const std::uint8_t* At(size_t i) const { return window_.data() + (i - base_); }
  // Makes the bytes up to at least `end` (or all), keeping those from `keep`
  // on; gives how far they are made.
  size_t Reach(size_t end, size_t keep) {
    if (made_ >= std::min(end, size_)) return made_;
    if (made_ + rowBytes_ > base_ + window_.size()) {
      std::memmove(window_.data(), At(keep), made_ - keep);
      base_ = keep;
    }
    std::uint8_t* first = window_.data() + (made_ - base_);
    while (made_ < size_ && made_ + rowBytes_ <= base_ + window_.size()) {
      MakeRow(made_ / rowBytes_, window_.data() + (made_ - base_));
      made_ += rowBytes_;
    }
    adler_ = libdeflate_adler32(adler_, first, static_cast<size_t>(window_.data() + (made_ - base_) - first));
    return made_;
  }
  // The bytes [from, from + n), made again from the pixels (rarely needed:
  // for a stored block).
  void Copy(size_t from, size_t n, std::uint8_t* to) const {
    std::vector<std::uint8_t> row(rowBytes_);
    while (n > 0) {
      const size_t y = from / rowBytes_, offset = from % rowBytes_, take = std::min(n, rowBytes_ - offset);
      MakeRow(y, row.data());
      std::memcpy(to, row.data() + offset, take);
      to += take, from += take, n -= take;
    }
  }
  std::uint32_t Adler() const { return adler_; }

 private:
  void MakeRow(size_t y, std::uint8_t* out) const {
    std::uint8_t alpha = 0xff;  // ignored: the frame is opaque
    *out = 0;
    RgbRow(pixels_ + pitch_ * y, out + 1, width_, alpha);
  }

  const std::uint8_t* pixels_;
  size_t width_, pitch_, rowBytes_, size_;
  std::vector<std::uint8_t>& window_;
  size_t base_ = 0, made_ = 0;  // the window holds the bytes [base_, made_)
  std::uint32_t adler_ = 1;
};

// The packing of the input's bytes, whether they are all at hand or made a
// piece at a time: the same stream either way.
template <class Input>
size_t Pack(Input& in, size_t rowBytes, size_t pixelBytes, FrameDeflate::Bytes& out) {
  const size_t size = in.size();
  const size_t bound = FrameDeflate::Bound(size);
  if (out.size() < bound) out.resize(bound);
  BitWriter w{out.data()};
  w.Put(0x78, 8);  // deflate, 32 KB window
  w.Put(0x01, 8);  // fastest; the header is a multiple of 31
  if (size == 0) {
    w.Put(1, 1);
    w.Put(1, 2);  // the fixed tables; their end of block is seven zero bits
    w.Put(0, 7);
  }

  // Repeats are looked for first at the pixel before and the three pixels
  // above (flat colours, straight and slanted edges), then at the last place
  // the same four bytes were seen (a colour met again further along).
  const size_t pixel = std::max<size_t>(pixelBytes, 1);
  size_t near[4] = {pixel, rowBytes, rowBytes - pixel, rowBytes + pixel};
  const int nearCount = rowBytes > pixel && rowBytes + pixel <= kWindow ? 4 : 1;
  thread_local std::vector<std::uint32_t> symbols(kBlockSymbols);
  thread_local std::vector<std::uint32_t> seen(kHashSize);
  std::fill(seen.begin(), seen.end(), kNowhere);
  Block block;
  size_t i = 0, ready = 0;
  while (i < size) {
    const size_t blockStart = i;
    size_t count = 0;
    std::memset(block.litCounts, 0, sizeof block.litCounts);
    std::memset(block.distCounts, 0, sizeof block.distCounts);
    while (i < size && count < kBlockSymbols) {
      if (i + kMaxMatch > ready) ready = in.Reach(i + kMaxMatch, i - std::min<size_t>(i, kWindow));
      const std::uint8_t* at = in.At(i);
      const size_t most = std::min<size_t>(kMaxMatch, size - i);
      size_t best = 0, distance = 0;
      if (most >= kMinMatch) {
        const std::uint32_t here = Load32(at);
        for (int c = 0; c < nearCount && best < most; ++c) {
          const size_t d = near[c];
          if (i < d || Load32(at - d) != here) continue;
          const size_t len = MatchLength(at - d, at, most);
          if (len > best) best = len, distance = d;
        }
        std::uint32_t& last = seen[(here * 2654435761u) >> (32 - kHashBits)];
        const size_t before = last;
        last = static_cast<std::uint32_t>(i);
        if (best < kGoodEnough && before < i && i - before <= kWindow && Load32(in.At(before)) == here) {
          const size_t len = MatchLength(in.At(before), at, most);
          // A far repeat costs more bits to name: it must be longer to win.
          if (len > best + 1) best = len, distance = i - before;
        }
      }
      if (best >= kMinMatch) {
        symbols[count++] = kMatch | static_cast<std::uint32_t>((distance - 1) << 9) | static_cast<std::uint32_t>(best);
        ++block.litCounts[257 + kLengthCode[best]];
        ++block.distCounts[DistCode(distance)];
        i += best;
      } else {
        symbols[count++] = *at;
        ++block.litCounts[*at];
        ++i;
      }
    }
    if (!PutBlock(w, block, symbols.data(), count, i - blockStart, i == size)) PutStored(w, in, blockStart, i - blockStart, i == size);
  }
  w.Align();
  const std::uint32_t adler = in.Adler();
  for (int shift = 24; shift >= 0; shift -= 8) *w.out++ = static_cast<std::uint8_t>(adler >> shift);
  return static_cast<size_t>(w.out - out.data());
}
}  // namespace

size_t FrameDeflate::Compress(const std::uint8_t* data, size_t size, size_t rowBytes, size_t pixelBytes, Bytes& out) {
  WholeInput in(data, size);
  return Pack(in, rowBytes, pixelBytes, out);
}

size_t FrameDeflate::CompressFrame(const std::uint8_t* pixels, size_t width, size_t height, size_t pitch, Bytes& out) {
  thread_local std::vector<std::uint8_t> window;  // kept by the encoding thread
  FrameRows in(pixels, width, height, pitch, window);
  return Pack(in, width * 3 + 1, 3, out);
}
