/*
 * Turns RGBA pixels into a PNG in memory by trying alternatives and keeping the shortest. Encode
 * stores the picture as palette indices or plain RGBA, filters the rows in six ways and passes
 * each result to Deflate. Deflate searches for matches once, then writes the same tokens with
 * several block lengths. The blocks share one BitWriter, because a deflate block starts at the
 * very bit where the one before it ended. Ties are settled by fixed rules, so equal pixels give
 * equal files.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// ---- deflate (RFC 1951) ----

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
// How many earlier places with the same three bytes a match search looks at: about what
// zlib's strongest level does.
constexpr int kMaxChain = 4096;
constexpr int kHashBits = 15;

// Entry k is the shortest length of symbol 257 + k, and kLengthExtra[k] extra bits say how far
// above it the length lies. Length 20 is entry 12: base 19, two extra bits holding 1. Length 258
// has an entry of its own without extra bits.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances: 100 is entry 13, base 97, with 3 in its five extra bits.
constexpr std::array<uint16_t, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the code-length code's own lengths are sent in.
constexpr std::array<uint8_t, 19> kClOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                              11, 4,  12, 3, 13, 2, 14, 1, 15};

// 256 literals, the end-of-block symbol 256 and 29 length symbols from 257 on.
constexpr int kLitCodes = 286;
constexpr int kDistCodes = 30;

// A literal byte (dist 0) or a match of `len` bytes `dist` back.
struct Token {
  // For a literal this holds the byte's value. A match has a dist of at least 1, so dist 0 is free
  // to mark literals.
  uint16_t len;
  uint16_t dist;
};

// Finds the last base not above len: for 20, upper_bound stops at 23 (entry 13), and one less is
// 12. A len under 3 would give -1.
int LengthCode(int len) {
  return static_cast<int>(std::upper_bound(kLengthBase.begin(), kLengthBase.end(), len) -
                          kLengthBase.begin()) -
         1;
}
int DistCode(int dist) {
  return static_cast<int>(std::upper_bound(kDistBase.begin(), kDistBase.end(), dist) - kDistBase.begin()) - 1;
}

// Lazy matching as zlib does it: a match found at one byte is kept only when the next byte
// does not start a longer one.
std::vector<Token> Match(const uint8_t* data, size_t size) {
  std::vector<Token> out;
  out.reserve(size / 2 + 16);
  // head has the newest position for each hash and prev the position before a given one, stored
  // modulo the window, so old links are overwritten and memory stays fixed. -1 ends a chain.
  // Positions are kept as int32_t, which limits the input to less than 2 GiB.
  std::vector<int32_t> head(size_t{1} << kHashBits, -1), prev(kWindow, -1);
  // Different triples can share a hash, so longest still compares the bytes themselves. Reads
  // three bytes from i, which the callers check for first.
  auto hash = [&](size_t i) {
    return ((static_cast<uint32_t>(data[i]) << 10) ^ (static_cast<uint32_t>(data[i + 1]) << 5) ^
            data[i + 2]) &
           ((1u << kHashBits) - 1);
  };
  auto insert = [&](size_t i) {
    if (i + kMinMatch > size) return;
    const uint32_t h = hash(i);
    prev[i % kWindow] = head[h];
    head[h] = static_cast<int32_t>(i);
  };
  // A good match already in hand needs a shorter search for a better one.
  auto longest = [&](size_t i, int& bestDist, int chainLimit) {
    int best = 0;
    if (i + kMinMatch > size) return 0;
    const int limit = static_cast<int>(std::min<size_t>(kMaxMatch, size - i));
    int32_t c = head[hash(i)];
    for (int chain = chainLimit; c >= 0 && chain > 0; --chain) {
      const size_t dist = i - static_cast<size_t>(c);
      // A chain runs from newer to older places, so everything after this one is too far back as
      // well.
      if (dist >= kWindow) break;
      const uint8_t* a = data + i;
      const uint8_t* b = data + c;
      // A longer match must also agree at offset best, so this one byte can spare the full
      // comparison. best stays below limit here, as reaching limit ends the search, so the read is
      // inside the data.
      if (b[best] == a[best]) {
        // The match may run past i into the bytes it describes: in a run of zeros, distance 1 can
        // give length 258. A decoder copies byte by byte and so rebuilds it.
        int n = 0;
        while (n < limit && a[n] == b[n]) ++n;
        if (n > best) {
          best = n;
          bestDist = static_cast<int>(dist);
          if (n == limit) break;
        }
      }
      const int32_t next = prev[static_cast<size_t>(c) % kWindow];
      if (next >= c) break;  // the slot was taken over by a newer place
      c = next;
    }
    return best >= kMinMatch ? best : 0;
  };

  bool havePrev = false;
  int prevLen = 0, prevDist = 0;
  size_t i = 0;
  while (i < size) {
    int dist = 0;
    // Nothing beats a match of 258, so the search is skipped and the 0 lets the waiting match win
    // below.
    const int len = havePrev && prevLen >= kMaxMatch
                        ? 0
                        : longest(i, dist, havePrev && prevLen >= 32 ? kMaxChain / 4 : kMaxChain);
    // Comes after the search, or position i would find itself at distance 0.
    insert(i);
    if (havePrev) {
      // The waiting match starts at i - 1 and wins ties. With i = 10 and prevLen = 5 it covers 9
      // to 13, so end is 14 and positions 11 to 13 are still to be inserted; 9 and 10 already are.
      // Covered positions go into the chains so that later matches can refer to them.
      if (prevLen >= kMinMatch && prevLen >= len) {
        out.push_back({static_cast<uint16_t>(prevLen), static_cast<uint16_t>(prevDist)});
        const size_t end = i - 1 + static_cast<size_t>(prevLen);
        for (size_t k = i + 1; k < end; ++k) insert(k);
        i = end;
        havePrev = false;
        continue;
      }
      // The byte before had no match, or a shorter one than starts here, so it goes out alone and
      // the match at i waits in its turn.
      out.push_back({data[i - 1], 0});
    }
    prevLen = len;
    prevDist = dist;
    havePrev = true;
    ++i;
  }
  // The waiting byte is the last of the input, where no three bytes are left for a match, so it
  // must be a literal.
  if (havePrev) out.push_back({data[size - 1], 0});
  return out;
}

// Huffman code lengths of at most `limit` bits for the frequencies. Too deep a tree is made
// again from halved frequencies (every used symbol kept), which costs little on real data. At
// least two symbols get a code, so every code sent is complete.
std::vector<uint8_t> CodeLengths(std::vector<uint32_t> freq, int limit) {
  const size_t n = freq.size();
  std::vector<uint8_t> lengths(n, 0);
  size_t used = 0;
  for (uint32_t f : freq) used += f > 0;
  // Unused symbols are given a count of 1, lowest first. If only symbol 5 occurs, symbol 0 joins
  // it and both get one bit; a block without matches gets codes for distances 0 and 1 that no
  // token uses.
  if (used < 2) {
    for (size_t s = 0; s < n && used < 2; ++s)
      if (freq[s] == 0) {
        freq[s] = 1;
        ++used;
      }
  }
  for (;;) {
    // Leaves by (frequency, symbol); inner nodes come out of the merging in order, so two
    // sorted queues stand in for a heap.
    struct Node {
      uint64_t weight;
      int parent;
    };
    std::vector<Node> nodes;
    std::vector<int> leafOf;
    for (size_t s = 0; s < n; ++s)
      if (freq[s] > 0) leafOf.push_back(static_cast<int>(s));
    // Equal frequencies stay in symbol order, which makes the lengths the same with any standard
    // library.
    std::stable_sort(leafOf.begin(), leafOf.end(), [&](int a, int b) { return freq[a] < freq[b]; });
    for (int s : leafOf) nodes.push_back({freq[static_cast<size_t>(s)], -1});
    const size_t leaves = nodes.size();
    size_t nextLeaf = 0, nextInner = leaves;
    auto take = [&]() {
      // Taking the leaf first on equal weights keeps the tree as shallow as an optimal one can be.
      if (nextLeaf < leaves &&
          (nextInner >= nodes.size() || nodes[nextLeaf].weight <= nodes[nextInner].weight))
        return nextLeaf++;
      return nextInner++;
    };
    // Weights 1, 1, 2, 4 merge to 2, then 4, then 8, which gives depths 3, 3, 2, 1. The last node
    // made is the root and keeps parent -1.
    for (size_t k = 1; k < leaves; ++k) {
      const size_t a = take(), b = take();
      nodes.push_back({nodes[a].weight + nodes[b].weight, -1});
      nodes[a].parent = nodes[b].parent = static_cast<int>(nodes.size() - 1);
    }
    std::vector<int> depth(nodes.size(), 0);
    int deepest = 0;
    // A parent always stands after its children, so going backwards from the node before the root
    // finds each parent's depth already set.
    for (size_t k = nodes.size() - 1; k-- > 0;) {
      depth[k] = depth[static_cast<size_t>(nodes[k].parent)] + 1;
      deepest = std::max(deepest, depth[k]);
    }
    if (deepest <= limit) {
      for (size_t k = 0; k < leaves; ++k)
        lengths[static_cast<size_t>(leafOf[k])] = static_cast<uint8_t>(depth[k]);
      return lengths;
    }
    // Halving brings the weights closer together, and the | 1 keeps a used symbol from dropping to
    // 0: 5 becomes 3 and 1 stays 1. At worst all weights reach 1 and the tree is balanced, 9 deep
    // for 286 symbols and 5 for 19, so the loop ends for the limits used here.
    for (uint32_t& f : freq)
      if (f > 0) f = (f >> 1) | 1;
  }
}

// Canonical codes for the lengths, bit-reversed as deflate sends them (first bit lowest).
std::vector<uint16_t> Codes(const std::vector<uint8_t>& lengths) {
  std::array<uint16_t, 16> count{}, next{};
  for (uint8_t l : lengths) ++count[l];
  // Symbols of length 0 have no code and must not take up code space.
  count[0] = 0;
  uint16_t code = 0;
  for (size_t bits = 1; bits < 16; ++bits) {
    // The first code of each length follows the last of the shorter one with a zero bit added.
    // Lengths 2, 1, 3, 3 give first codes 0, 10 and 110, so the symbols get 10, 0, 110 and 111.
    code = static_cast<uint16_t>((code + count[bits - 1]) << 1);
    next[bits] = code;
  }
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t s = 0; s < lengths.size(); ++s) {
    const int l = lengths[s];
    if (!l) continue;
    uint16_t c = next[static_cast<size_t>(l)]++, r = 0;
    // Put sends the lowest bit first but a decoder reads a Huffman code from its top bit, so 110
    // is stored as 011.
    for (int b = 0; b < l; ++b) r = static_cast<uint16_t>((r << 1) | ((c >> b) & 1));
    codes[s] = r;
  }
  return codes;
}

// Packs values into bytes from the lowest bit up: Put(1, 1) and then Put(2, 2) leave the bits 101.
// Fewer than 8 bits wait between calls, so the 64-bit store has room for any 32-bit value. A value
// must have no bits set above its count, as they would spill into the next one.
class BitWriter {
 public:
  void Put(uint32_t bits, int count) {
    _acc |= static_cast<uint64_t>(bits) << _count;
    _count += count;
    while (_count >= 8) {
      _out.push_back(static_cast<uint8_t>(_acc));
      _acc >>= 8;
      _count -= 8;
    }
  }
  // Fills the last byte up with zero bits and hands the buffer over, so this is the writer's final
  // call.
  std::vector<uint8_t> Finish() {
    if (_count > 0) _out.push_back(static_cast<uint8_t>(_acc));
    _acc = 0;
    _count = 0;
    return std::move(_out);
  }
  size_t bits() const { return _out.size() * 8 + static_cast<size_t>(_count); }

 private:
  std::vector<uint8_t> _out;
  uint64_t _acc = 0;
  int _count = 0;
};

// One code length (or run) of the code-length alphabet: symbol and its extra bits.
struct ClSymbol {
  uint8_t symbol, extra;
};

// Run-length codes for the concatenated literal/length and distance code lengths.
std::vector<ClSymbol> RunLengths(const std::vector<uint8_t>& all) {
  std::vector<ClSymbol> out;
  for (size_t i = 0; i < all.size();) {
    // A run may cross from the literal lengths into the distance lengths, which deflate allows
    // since it treats them as one list.
    const uint8_t v = all[i];
    size_t run = 1;
    while (i + run < all.size() && all[i + run] == v) ++run;
    size_t left = run;
    if (v == 0) {
      // Symbol 18 covers 11 to 138 zeros and 17 covers 3 to 10, with the extra bits counting from
      // the smallest. 150 zeros become 138 and 12, both as 18.
      while (left >= 11) {
        const size_t k = std::min<size_t>(left, 138);
        out.push_back({18, static_cast<uint8_t>(k - 11)});
        left -= k;
      }
      if (left >= 3) {
        out.push_back({17, static_cast<uint8_t>(left - 3)});
        left = 0;
      }
    } else {
      // Symbol 16 repeats the length before it 3 to 6 times, so the value itself has to go first.
      // Nine eights become an 8, a repeat of 6 and two plain 8s.
      out.push_back({v, 0});
      --left;
      while (left >= 3) {
        const size_t k = std::min<size_t>(left, 6);
        out.push_back({16, static_cast<uint8_t>(k - 3)});
        left -= k;
      }
    }
    for (; left > 0; --left) out.push_back({v, 0});
    i += run;
  }
  return out;
}

// Writes one block of tokens with codes made for them (or the fixed codes, when shorter).
void WriteBlock(BitWriter& w, const Token* tokens, size_t count, bool last) {
  std::vector<uint32_t> litFreq(kLitCodes, 0), distFreq(kDistCodes, 0);
  for (size_t k = 0; k < count; ++k) {
    const Token& t = tokens[k];
    if (t.dist == 0) {
      ++litFreq[t.len];
    } else {
      ++litFreq[static_cast<size_t>(257 + LengthCode(t.len))];
      ++distFreq[static_cast<size_t>(DistCode(t.dist))];
    }
  }
  // Every block, even an empty one, ends with this symbol once, so it needs a code and a share in
  // the size.
  litFreq[256] = 1;

  std::vector<uint8_t> litLen = CodeLengths(litFreq, 15), distLen = CodeLengths(distFreq, 15);
  // Unused lengths at the end are not sent. The floors of 257 and 1 are deflate's own, as the
  // header stores the counts less those numbers.
  size_t hlit = kLitCodes, hdist = kDistCodes;
  while (hlit > 257 && litLen[hlit - 1] == 0) --hlit;
  while (hdist > 1 && distLen[hdist - 1] == 0) --hdist;
  std::vector<uint8_t> all(litLen.begin(), litLen.begin() + static_cast<long>(hlit));
  all.insert(all.end(), distLen.begin(), distLen.begin() + static_cast<long>(hdist));
  const std::vector<ClSymbol> runs = RunLengths(all);
  std::vector<uint32_t> clFreq(19, 0);
  for (const ClSymbol& r : runs) ++clFreq[r.symbol];
  // The limit is 7 because these lengths are sent in three bits each.
  const std::vector<uint8_t> clLen = CodeLengths(clFreq, 7);
  size_t hclen = 19;
  while (hclen > 4 && clLen[kClOrder[hclen - 1]] == 0) --hclen;

  auto extraBits = [](uint8_t symbol) { return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0; };
  // Prices the tokens from the frequencies alone, code bits plus extra bits, without writing
  // anything. The three bits that open a block cost the same either way and are left out of both
  // sums.
  auto dataBits = [&](const std::vector<uint8_t>& lit, const std::vector<uint8_t>& dist) {
    size_t bits = 0;
    for (size_t s = 0; s < kLitCodes; ++s) bits += litFreq[s] * lit[s];
    for (size_t s = 0; s < 29; ++s) bits += litFreq[257 + s] * kLengthExtra[s];
    for (size_t s = 0; s < kDistCodes; ++s) bits += distFreq[s] * (dist[s] + kDistExtra[s]);
    return bits;
  };
  // The 14 are the three counts of 5, 5 and 4 bits.
  size_t dynamicBits = 14 + 3 * hclen + dataBits(litLen, distLen);
  for (const ClSymbol& r : runs) dynamicBits += clLen[r.symbol] + static_cast<size_t>(extraBits(r.symbol));
  // The fixed code counts all 288 symbols of its table, the two unused ones too: they shift
  // the 9-bit codes.
  std::vector<uint8_t> fixedLit(288), fixedDist(kDistCodes, 5);
  for (size_t s = 0; s < fixedLit.size(); ++s) fixedLit[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  const bool fixed = dataBits(fixedLit, fixedDist) <= dynamicBits;
  if (fixed) {
    litLen = fixedLit;
    distLen = fixedDist;
  }

  w.Put(last ? 1 : 0, 1);
  // Type 1 means the fixed codes, which need no tables; type 2 means the tables follow.
  w.Put(fixed ? 1 : 2, 2);
  if (!fixed) {
    w.Put(static_cast<uint32_t>(hlit - 257), 5);
    w.Put(static_cast<uint32_t>(hdist - 1), 5);
    w.Put(static_cast<uint32_t>(hclen - 4), 4);
    for (size_t k = 0; k < hclen; ++k) w.Put(clLen[kClOrder[k]], 3);
    const std::vector<uint16_t> clCodes = Codes(clLen);
    for (const ClSymbol& r : runs) {
      w.Put(clCodes[r.symbol], clLen[r.symbol]);
      if (int e = extraBits(r.symbol)) w.Put(r.extra, e);
    }
  }
  const std::vector<uint16_t> litCodes = Codes(litLen), distCodes = Codes(distLen);
  for (size_t k = 0; k < count; ++k) {
    const Token& t = tokens[k];
    if (t.dist == 0) {
      w.Put(litCodes[t.len], litLen[t.len]);
      continue;
    }
    // The decoder expects length code, its extra bits, distance code, its extra bits. Extra bits
    // are plain numbers and are not reversed. A match of 20 bytes 100 back sends symbol 269, 1 in
    // two bits, distance code 13 and 3 in five bits.
    const size_t lc = static_cast<size_t>(LengthCode(t.len)), dc = static_cast<size_t>(DistCode(t.dist));
    w.Put(litCodes[257 + lc], litLen[257 + lc]);
    if (kLengthExtra[lc]) w.Put(t.len - kLengthBase[lc], kLengthExtra[lc]);
    w.Put(distCodes[dc], distLen[dc]);
    if (kDistExtra[dc]) w.Put(t.dist - kDistBase[dc], kDistExtra[dc]);
  }
  w.Put(litCodes[256], litLen[256]);
}

// Cuts the tokens into blocks of blockTokens, which must be above 0 for the loop to advance. Empty
// input still yields one block, since a stream needs one marked as last.
std::vector<uint8_t> DeflateTokens(const std::vector<Token>& tokens, size_t blockTokens) {
  BitWriter w;
  if (tokens.empty()) {
    WriteBlock(w, nullptr, 0, true);
    return w.Finish();
  }
  for (size_t at = 0; at < tokens.size(); at += blockTokens) {
    const size_t count = std::min(blockTokens, tokens.size() - at);
    WriteBlock(w, tokens.data() + at, count, at + count == tokens.size());
  }
  return w.Finish();
}

// The sum a starts at 1, so zeros at the front still change b. Reducing at each byte keeps both
// sums within 32 bits. The single byte 97 gives 98 for both, 0x00620062.
uint32_t Adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// ---- PNG ----

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  // Built at the first call and then shared: entry n is what byte n does to the checksum in eight
  // single-bit steps.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverted here and again on return, so an earlier result can be passed as crc to continue over
  // more data.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 255] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, as PNG numbers and the zlib checksum both require.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the body alone, while the checksum covers type and body, hence start lies
// after the length. type must have at least four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutU32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutU32(out, Crc32(out.data() + start, out.size() - start));
}

// Picks the neighbour closest to a + b - c: left 10, above 20 and upper left 12 give 18, and 20 is
// nearest. Ties go to a, then b; the decoder uses the same order and would rebuild other pixels if
// it changed here.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Row `y` of `rows` (each `stride` bytes) under filter `f`, pixels `bpp` bytes apart.
void FilterRow(const std::vector<uint8_t>& rows, size_t stride, size_t y, size_t bpp, int f, uint8_t* out) {
  const uint8_t* line = rows.data() + y * stride;
  const uint8_t* up = y > 0 ? line - stride : nullptr;
  for (size_t i = 0; i < stride; ++i) {
    // Neighbours outside the picture count as 0. They are read from the unfiltered rows, because
    // the decoder has restored those bytes by the time it needs them.
    const int a = i >= bpp ? line[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
    int p = 0;
    switch (f) {
      case 1:
        p = a;
        break;
      case 2:
        p = b;
        break;
      case 3:
        p = (a + b) >> 1;
        break;
      case 4:
        p = Paeth(a, b, c);
        break;
      default:
        break;
    }
    // Wraps modulo 256: 5 - 10 is stored as 251, and the decoder's addition wraps back to 5.
    out[i] = static_cast<uint8_t>(line[i] - p);
  }
}

// The filtered image: every row with filter `fixed`, or, for -1, each row with the filter
// whose output has the smallest sum of magnitudes (the usual guess at what deflates best).
std::vector<uint8_t> Filter(const std::vector<uint8_t>& rows, size_t stride, size_t height, size_t bpp,
                            int fixed) {
  // Each row is one byte longer than its pixels, for the filter number in front.
  std::vector<uint8_t> out(height * (stride + 1));
  std::vector<uint8_t> trial(stride);
  for (size_t y = 0; y < height; ++y) {
    uint8_t* dst = out.data() + y * (stride + 1);
    int best = fixed;
    if (fixed < 0) {
      uint64_t bestScore = UINT64_MAX;
      for (int f = 0; f < 5; ++f) {
        FilterRow(rows, stride, y, bpp, f, trial.data());
        uint64_t score = 0;
        // Bytes count as signed differences, so 255 weighs 1 like a step of -1. On equal scores
        // the lower filter number stays.
        for (uint8_t v : trial) score += v < 128 ? v : 256u - v;
        if (score < bestScore) {
          bestScore = score;
          best = f;
        }
      }
    }
    dst[0] = static_cast<uint8_t>(best);
    FilterRow(rows, stride, y, bpp, best, dst + 1);
  }
  return out;
}

}  // namespace

std::vector<uint8_t> PngWriter::Deflate(const uint8_t* data, size_t size) {
  const std::vector<Token> tokens = Match(data, size);
  std::vector<uint8_t> best;
  // Smaller blocks follow the statistics of each part of a picture; larger ones send fewer
  // code tables. Trying a few lengths is cheap next to the matching.
  for (size_t block :
       {size_t{2048}, size_t{4096}, size_t{8192}, size_t{16384}, size_t{32768}, size_t{1} << 30}) {
    std::vector<uint8_t> body = DeflateTokens(tokens, block);
    if (best.empty() || body.size() < best.size()) best = std::move(body);
    // This block length already took in all tokens, so a larger one would only repeat the same
    // stream.
    if (block >= tokens.size()) break;
  }
  // The zlib header: deflate with a 32 KiB window. The two bytes read as one number must divide by
  // 31, and 0x78da is 31 * 998.
  std::vector<uint8_t> out = {0x78, 0xda};
  out.insert(out.end(), best.begin(), best.end());
  // The checksum is taken over the input, not the compressed bytes.
  PutU32(out, Adler32(data, size));
  return out;
}

std::vector<uint8_t> PngWriter::Encode(const uint8_t* rgba, int width, int height) {
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height), count = w * h;
  // The colours by how often they appear (then by value): index 0 is the commonest.
  std::map<uint32_t, size_t> uses;
  // Stops at the 257th colour, when a palette is ruled out and the counts no longer matter.
  for (size_t i = 0; i < count && uses.size() <= 256; ++i) {
    const uint8_t* p = rgba + i * 4;
    ++uses[(uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]];
  }
  const bool indexed = uses.size() <= 256;
  int depth = 8;
  std::vector<uint8_t> rows, palette, alpha;
  size_t stride = w * 4, bpp = 4;
  if (indexed) {
    std::vector<std::pair<uint32_t, size_t>> colours(uses.begin(), uses.end());
    // The map hands the colours over in value order, and the stable sort keeps that order among
    // equally common ones.
    std::stable_sort(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::map<uint32_t, uint8_t> index;
    for (size_t k = 0; k < colours.size(); ++k) {
      const uint32_t c = colours[k].first;
      index[c] = static_cast<uint8_t>(k);
      palette.insert(palette.end(), {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16),
                                     static_cast<uint8_t>(c >> 8)});
      alpha.push_back(static_cast<uint8_t>(c));
    }
    while (!alpha.empty() && alpha.back() == 255) alpha.pop_back();
    depth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
    const size_t perByte = static_cast<size_t>(8 / depth);
    // Rows start on a whole byte, so the width is rounded up: 17 pixels of one bit take 3 bytes.
    stride = (w + perByte - 1) / perByte;
    // Filters work on bytes, and PNG sets the distance to 1 when a pixel is a byte or smaller.
    bpp = 1;
    rows.assign(stride * h, 0);
    for (size_t y = 0; y < h; ++y)
      for (size_t x = 0; x < w; ++x) {
        const uint8_t* p = rgba + (y * w + x) * 4;
        const uint8_t k =
            index[(uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]];
        // The leftmost pixel sits in the highest bits. At depth 2, x = 5 is the second pixel of
        // byte 1 and is shifted by 4.
        const size_t shift = 8 - static_cast<size_t>(depth) * (x % perByte + 1);
        rows[y * stride + x / perByte] |= static_cast<uint8_t>(k << shift);
      }
  } else {
    rows.assign(rgba, rgba + count * 4);
  }

  std::vector<uint8_t> idat;
  // -1 lets each row choose its filter, 0 to 4 force one on the whole picture. The row score is
  // only an estimate, so all six are really compressed, and on a tie the earlier one stays.
  for (int f = -1; f < 5; ++f) {
    const std::vector<uint8_t> filtered = Filter(rows, stride, h, bpp, f);
    std::vector<uint8_t> z = Deflate(filtered.data(), filtered.size());
    if (idat.empty() || z.size() < idat.size()) idat = std::move(z);
  }

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, static_cast<uint32_t>(width));
  PutU32(ihdr, static_cast<uint32_t>(height));
  // The three zeros stand for deflate, the standard row filters and no interlacing.
  ihdr.insert(ihdr.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(indexed ? 3 : 6), 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  if (indexed) {
    // PNG wants the palette first, then its transparency, then the pixel data.
    Chunk(out, "PLTE", palette);
    // The alpha list may be shorter than the palette, as entries beyond its end count as opaque. A
    // fully opaque palette therefore needs no such chunk.
    if (!alpha.empty()) Chunk(out, "tRNS", alpha);
  }
  Chunk(out, "IDAT", idat);
  Chunk(out, "IEND", {});
  return out;
}

bool PngWriter::Save(const std::string& file, const uint8_t* rgba, int width, int height) {
  const std::vector<uint8_t> bytes = Encode(rgba, width, height);
  // Binary mode keeps line-feed bytes in the data from being translated. If the file cannot be
  // opened, the stream is already in a failed state, the write does nothing and the result is
  // false.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
