#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

/// A file that cannot be read or written; `code` is the system's error number (ENOSPC, ...).
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& what, int errorCode) : std::runtime_error(what), code(errorCode) {}
  int code;
};

/// Whole-file text access. Writes replace the file atomically: a temporary file in the same
/// folder is written, flushed to disk and renamed over the target, then the folder is
/// flushed, so a crash or a full disk never leaves a half-written file. A symbolic link is
/// written through (the file it leads to is replaced, in that file's folder); a FIFO or a
/// device is written directly and never replaced.
struct File {
  /// What a path names, symbolic links followed.
  enum class Kind { Missing, Regular, Directory, Other };
  static Kind KindOf(const std::string& path);
  /// True for a regular file (symbolic links followed).
  static bool Exists(const std::string& path);
  /// Deletes the file if it exists; false only when it exists and cannot be removed.
  static bool Delete(const std::string& path);
  /// The whole file; throws std::runtime_error when it cannot be read or holds more than
  /// `maxBytes` (checked while reading, so a huge file is never held whole).
  static std::string ReadAllText(const std::string& path, size_t maxBytes = SIZE_MAX);
  /// Writes `text` atomically; throws FileError (and leaves the old file) on failure.
  static void WriteAllText(const std::string& path, const std::string& text);
  /// Renames `path` aside as "<path>.<stamp>.bak" and returns the new name ("" on failure).
  /// A taken name is never replaced: "<path>.<stamp>-1.bak", "-2" and on are tried instead.
  static std::string MoveAside(const std::string& path, const std::string& stamp);
  /// Writes `text` (what was read from `path`) beside it under a new name, as MoveAside names
  /// it, leaving `path` in place; returns the name ("" on failure).
  static std::string CopyAside(const std::string& path, const std::string& text, const std::string& stamp);
  /// Makes `copy` hold what `path` holds now, replacing `copy` atomically (a second name for
  /// the file where the file system allows: WriteAllText never changes a file, it replaces
  /// it). False when `path` is no regular file or the copy fails.
  static bool KeepCopy(const std::string& path, const std::string& copy);
  /// The path with every symbolic link along its last part followed (the path itself when it
  /// is none or leads nowhere readable).
  static std::string FollowLinks(const std::string& path);
  /// Removes temporaries that writes of `path` left behind when their process died; returns
  /// how many. Those of other live processes running this program are kept: another copy may
  /// be writing (a live process of another program has only inherited the number). Call it
  /// when this process is not writing `path` (at start).
  static int RemoveStaleTemporaries(const std::string& path);
  /// Calls `listener` with the path after every completed replace by WriteAllText (the web
  /// build writes its browser storage back there); an empty function for none. Run state: a
  /// RunState::Reset drops it.
  static void SetReplaceListener(std::function<void(const std::string&)> listener);
  /// Creates a folder and its parents; true when it exists afterwards.
  static bool CreateDirectories(const std::string& path);
};

}  // namespace engine
