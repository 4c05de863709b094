#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Writes RGBA pictures as small PNG files for the packed game data: an indexed image (with
/// the fewest bits a pixel) when the picture has at most 256 colours, the row filters that give
/// the smallest file, and deflate with Huffman codes made for each block. Integer work only and
/// no library underneath, so the drawer writes the same bytes natively and under node.
class PngWriter {
 public:
  /// The PNG file of `width` x `height` straight-alpha RGBA pixels, top row first.
  static std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height);
  /// The zlib stream (RFC 1950) of `size` bytes: lazy LZ77 matching over the whole window and
  /// dynamic Huffman blocks, the block length chosen to give the shortest stream.
  static std::vector<uint8_t> Deflate(const uint8_t* data, size_t size);
  /// Writes Encode's bytes to `file`; false when it cannot.
  static bool Save(const std::string& file, const uint8_t* rgba, int width, int height);
};
