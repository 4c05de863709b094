#include "engine/io/File.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/state/RunState.h"

namespace fs = std::filesystem;

namespace engine {

File::Kind File::KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
  if (S_ISREG(st.st_mode)) return Kind::Regular;
  if (S_ISDIR(st.st_mode)) return Kind::Directory;
  return Kind::Other;
}

bool File::Exists(const std::string& path) {
  return KindOf(path) == Kind::Regular;
}

std::string File::FollowLinks(const std::string& path) {
  fs::path p(path);
  // As many hops as the system itself follows before it gives up with ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
    fs::path next = fs::read_symlink(p, ec);
    if (ec) return p.string();
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p.string();
}

namespace {
std::string TemporaryPrefix(const fs::path& target) {
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  return (dir / ("." + target.filename().string() + ".tmp-")).string();
}

// Set by the platform layer for the run (the web build flushes its storage after each write).
struct ReplaceListenerSlot {
  std::function<void(const std::string&)> listener;
};
std::function<void(const std::string&)>& ReplaceListener() {
  return RunState::Get<ReplaceListenerSlot>().listener;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int e) {
  throw FileError(what + " " + path + ": " + std::strerror(e), e);
}

void WriteAll(int fd, const std::string& text, const std::string& path, const std::string& tmp) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      if (!tmp.empty()) ::unlink(tmp.c_str());
      Fail("cannot write", path, e);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// A FIFO, a device or a socket: written in place. Opened without blocking, so a FIFO that
// nobody reads is an error rather than a hang.
void WriteInPlace(const std::string& target, const std::string& path, const std::string& text) {
  int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path, errno == ENXIO ? EPIPE : errno);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  WriteAll(fd, text, path, "");
  if (::close(fd) != 0) Fail("cannot close", path, errno);
}
}  // namespace

void File::SetReplaceListener(std::function<void(const std::string&)> listener) {
  ReplaceListener() = std::move(listener);
}

bool File::Delete(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  return fs::remove(path, ec);
}

std::string File::ReadAllText(const std::string& path, size_t maxBytes) {
  // C streams rather than iostreams: see the log's file in Debug.cpp.
  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> in(std::fopen(path.c_str(), "rb"));
  if (!in) throw std::runtime_error("cannot open " + path + " for reading");
  std::string text;
  char buf[65536];
  for (;;) {
    const size_t n = std::fread(buf, 1, sizeof buf, in.get());
    if (n > maxBytes - text.size())
      throw std::runtime_error(path + " is larger than " + std::to_string(maxBytes) + " bytes");
    text.append(buf, n);
    if (n < sizeof buf) break;
  }
  if (std::ferror(in.get())) throw std::runtime_error("cannot read " + path);
  return text;
}

namespace {
// Writes `text` into a new temporary beside `target`, flushed to disk; returns its name.
std::string WriteTemporary(const fs::path& target, const std::string& path, const std::string& text,
                           const struct stat* old) {
  std::string tmp = TemporaryPrefix(target) + std::to_string(getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", tmp, errno);
  // The new file keeps the old one's permissions (a save made private stays private).
  if (old) ::fchmod(fd, old->st_mode & 07777);
  WriteAll(fd, text, path, tmp);
  if (::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    Fail("cannot flush", path, e);
  }
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    Fail("cannot close", path, e);
  }
  return tmp;
}

void FlushFolder(const fs::path& target) {
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Gives the file `from` the name `to` only if no file has that name: a hard link refuses a
// taken name whatever another process does meanwhile. Where the file system has no hard links,
// the name is checked first (a race with another writer is then possible). False with errno
// EEXIST when the name is taken.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// "<path>.<stamp>.bak", then "<path>.<stamp>-1.bak", "-2" and on: the first free name `place`
// takes; "" when it fails for another reason than a taken name.
template <class F>
std::string PlaceAside(const std::string& path, const std::string& stamp, F&& place) {
  for (unsigned long long i = 0;; ++i) {
    std::string aside = path + "." + stamp + (i ? "-" + std::to_string(i) : std::string()) + ".bak";
    if (place(aside)) return aside;
    if (errno != EEXIST) return "";
  }
}
}  // namespace

void File::WriteAllText(const std::string& path, const std::string& text) {
  // Replacing a link would leave the file it leads to stale: write that file instead.
  fs::path target(FollowLinks(path));
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) Fail("cannot replace", path, EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target.string(), path, text);

  std::string tmp = WriteTemporary(target, path, text, exists ? &old : nullptr);
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    Fail("cannot replace", path, e);
  }
  FlushFolder(target);
  if (ReplaceListener()) ReplaceListener()(path);
}

bool File::KeepCopy(const std::string& path, const std::string& copy) {
  fs::path from(FollowLinks(path)), to(FollowLinks(copy));
  if (!Exists(from.string())) return false;
  // A second name for the file as it is: WriteAllText replaces the original by a new file, so
  // this one never changes, and nothing is copied.
  std::string tmp = TemporaryPrefix(to) + std::to_string(getpid());
  ::unlink(tmp.c_str());
  bool linked = ::link(from.c_str(), tmp.c_str()) == 0;
  if (!linked) {
    try {
      tmp = WriteTemporary(to, copy, ReadAllText(from.string()), nullptr);
    } catch (const std::exception&) {
      return false;
    }
  }
  if (::rename(tmp.c_str(), to.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (ReplaceListener()) ReplaceListener()(copy);
  return true;
}

namespace {
// The name of the program a process runs ("" when the system does not say). Every user may
// read it, unlike the program's path.
std::string ProgramOf(const std::string& pid) {
  std::FILE* f = std::fopen(("/proc/" + pid + "/comm").c_str(), "r");
  if (!f) return "";
  char name[64] = {};
  const size_t n = std::fread(name, 1, sizeof name - 1, f);
  std::fclose(f);
  std::string out(name, n);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Whether the process numbered `pid` may be writing one of this program's temporaries: alive,
// and (where the system tells) running this program, so a number taken again by another
// program after a crash does not keep the temporary for ever.
bool MayBeWriting(pid_t pid) {
  if (pid <= 0 || pid == getpid()) return false;
  if (::kill(pid, 0) != 0 && errno != EPERM) return false;
  const std::string self = ProgramOf("self");
  return self.empty() || ProgramOf(std::to_string(pid)) == self;
}
}  // namespace

int File::RemoveStaleTemporaries(const std::string& path) {
  int removed = 0;
  // Both the folder of the path and, for a link, that of the file it leads to.
  for (const std::string& p : {path, FollowLinks(path)}) {
    fs::path target(p);
    std::string prefix = TemporaryPrefix(target);
    std::string name = fs::path(prefix).filename().string();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(fs::path(prefix).parent_path(), ec)) {
      std::string f = e.path().filename().string();
      if (f.size() <= name.size() || f.compare(0, name.size(), name) != 0) continue;
      std::string digits = f.substr(name.size());
      if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      pid_t pid = static_cast<pid_t>(std::stol(digits));
      // This process is not writing while it asks, so a temporary with its own number is an
      // earlier process's that happened to have the same one.
      bool alive = MayBeWriting(pid);
      std::error_code rec;
      if (!alive && e.is_regular_file(rec) && fs::remove(e.path(), rec)) ++removed;
    }
    if (p == path && FollowLinks(path) == path) break;
  }
  return removed;
}

std::string File::MoveAside(const std::string& path, const std::string& stamp) {
  std::string aside =
      PlaceAside(path, stamp, [&](const std::string& name) { return RenameNoReplace(path, name); });
  if (!aside.empty() && ReplaceListener()) ReplaceListener()(aside);
  return aside;
}

std::string File::CopyAside(const std::string& path, const std::string& text, const std::string& stamp) {
  std::string tmp;
  try {
    tmp = WriteTemporary(fs::path(path), path, text, nullptr);
  } catch (const std::exception&) {
    return "";
  }
  std::string aside =
      PlaceAside(path, stamp, [&](const std::string& name) { return RenameNoReplace(tmp, name); });
  if (aside.empty()) {
    ::unlink(tmp.c_str());
    return "";
  }
  FlushFolder(fs::path(path));
  if (ReplaceListener()) ReplaceListener()(aside);
  return aside;
}

bool File::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

}  // namespace engine
