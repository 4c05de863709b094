#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Whole-file text access. Writes replace the file atomically: a temporary file in the same
/// folder is written, flushed to disk and renamed over the target, then the folder is
/// flushed, so a crash or a full disk never leaves a half-written file.
struct File {
  static bool Exists(const std::string& path);
  /// Deletes the file if it exists; false only when it exists and cannot be removed.
  static bool Delete(const std::string& path);
  /// The whole file; throws std::runtime_error when it cannot be read or holds more than
  /// `maxBytes` (checked while reading, so a huge file is never held whole).
  static std::string ReadAllText(const std::string& path, size_t maxBytes = SIZE_MAX);
  /// Writes `text` atomically; throws std::runtime_error (and leaves the old file) on failure.
  static void WriteAllText(const std::string& path, const std::string& text);
  /// Renames `path` aside as "<path>.<stamp>.bak" and returns the new name ("" on failure).
  static std::string MoveAside(const std::string& path, const std::string& stamp);
  /// Creates a folder and its parents; true when it exists afterwards.
  static bool CreateDirectories(const std::string& path);
};

}  // namespace engine
