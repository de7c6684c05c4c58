// SPDX-License-Identifier: Apache-2.0
// The engine's file calls on POSIX systems (Linux: O_TMPFILE, flock).
//
// A save writes an unnamed temporary file (O_TMPFILE) in the folder of the
// final target, gives it the old file's owner, group, extended attributes and
// mode, syncs it, links it under ".NAME.PID.recorddb-save" (NAME shortened
// when the whole would pass the longest name a folder takes) and renames
// that over the target, then syncs the folder. Only a kill between the link
// and the rename leaves a named temporary; every later save of the same file
// removes those whose process no longer runs. Where O_TMPFILE is missing the
// temporary is named from the start, with the same clean-up. The umask is
// never changed: new files get 0666 through open(), which applies it.
//
// Symbolic links are followed by hand, to save the file a link leads to and
// keep the link, and only where the kernel itself would follow them: in a
// sticky folder that everyone may write, a link is followed only when it
// belongs to this user or to the folder's owner (as fs.protected_symlinks
// does), so that nobody can point root's save at another file. Every call
// that creates, writes, syncs or renames goes through ActivePosixCalls.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>
#include <vector>

#include "recorddb/file_attributes_posix.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/posix_calls.hpp"

namespace recorddb::fs {

namespace {

constexpr const char* kTemporarySuffix = ".recorddb-save";
// The longest file name a Linux folder takes, and the most digits of a pid.
constexpr size_t kLongestName = NAME_MAX;
constexpr size_t kPidDigits = 10;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // Closes the file; returns 0 or the cause of a failed close.
  int Reset(int fd = -1) {
    const int failed = fd_ >= 0 && ::close(fd_) != 0 ? errno : 0;
    fd_ = fd;
    return failed;
  }

 private:
  int fd_;
};

// errno after a failed call, never 0.
int LastError() { return errno != 0 ? errno : EIO; }

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when the kernel would refuse this user to follow link (described by
// info) in folder: a sticky folder that everyone may write, and a link that
// belongs neither to this user nor to the folder's owner.
bool ProtectedLink(const std::string& folder, const struct stat& info) {
  struct stat parent {};
  if (::stat(folder.c_str(), &parent) != 0) return false;
  const bool sticky = (parent.st_mode & S_ISVTX) != 0 && (parent.st_mode & S_IWOTH) != 0;
  return sticky && info.st_uid != ::geteuid() && info.st_uid != parent.st_uid;
}

// The path that path leads to through any symbolic links; 0 or the cause
// (EACCES for a link the kernel would not follow, ELOOP for a loop).
int FinalTarget(const std::string& path, std::string& target) {
  target = path;
  std::vector<char> buffer(PATH_MAX);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (ProtectedLink(DirectoryOf(target), info)) return EACCES;
    const ssize_t length = ::readlink(target.c_str(), buffer.data(), buffer.size());
    if (length < 0) return LastError();
    const std::string next(buffer.data(), static_cast<size_t>(length));
    target = next.front() == '/' ? next : DirectoryOf(target) + "/" + next;
  }
  return ELOOP;
}

// ".NAME.", with NAME cut short when the temporary's whole name would not fit.
std::string TemporaryPrefix(const std::string& base) {
  const size_t room = kLongestName - 2 - kPidDigits - std::char_traits<char>::length(kTemporarySuffix);
  return "." + base.substr(0, room) + ".";
}

std::string TemporaryName(const std::string& directory, const std::string& base) {
  return directory + "/" + TemporaryPrefix(base) + std::to_string(::getpid()) + kTemporarySuffix;
}

// Removes the temporaries of saves of base whose process has ended.
void RemoveStaleTemporaries(const std::string& directory, const std::string& base) {
  DIR* folder = ::opendir(directory.c_str());
  if (folder == nullptr) return;
  const std::string prefix = TemporaryPrefix(base);
  const std::string suffix = kTemporarySuffix;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(digits));
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
      ActivePosixCalls().unlink((directory + "/" + name).c_str());
    }
  }
  ::closedir(folder);
}

int WriteAll(int fd, std::string_view contents) {
  int64_t offset = 0;
  while (!contents.empty()) {
    int error = 0;
    const size_t allowed = WriteBudget(offset, contents.size(), error);
    if (allowed == 0) return error;
    const ssize_t wrote = ActivePosixCalls().write(fd, contents.data(), allowed);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return LastError();
    if (wrote == 0) return EIO;
    contents.remove_prefix(static_cast<size_t>(wrote));
    offset += wrote;
  }
  return 0;
}

int SyncDirectory(const std::string& directory) {
  const Descriptor folder(ActivePosixCalls().open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (folder.get() < 0) return LastError();
  // Some file systems cannot sync a folder at all and say so with EINVAL.
  if (ActivePosixCalls().fsync(folder.get()) != 0 && errno != EINVAL) return LastError();
  return 0;
}

// Links the complete unnamed file fd under name.
int LinkUnnamed(int fd, const std::string& name) {
  ActivePosixCalls().unlink(name.c_str());
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ActivePosixCalls().linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
             ? 0
             : LastError();
}

class FileSource : public ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}

  std::ptrdiff_t Read(char* buffer, size_t size, int& error) override {
    const size_t allowed = ReadBudget(offset_, size, error);
    if (allowed == 0) return -1;
    for (;;) {
      const ssize_t got = ::read(fd_.get(), buffer, allowed);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = LastError();
        return -1;
      }
      offset_ += got;
      return got;
    }
  }

 private:
  Descriptor fd_;
  int64_t offset_ = 0;
};

}  // namespace

PathKind KindOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) {
    return path.empty() || errno == ENOENT || errno == ENOTDIR ? PathKind::kMissing : PathKind::kOther;
  }
  if (S_ISREG(info.st_mode)) return PathKind::kRegularFile;
  return S_ISDIR(info.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

std::unique_ptr<ByteSource> OpenForReading(const std::string& path, FileAttributes& attributes, int& error) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
    error = LastError();
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  attributes = FileAttributes{true, static_cast<uint32_t>(info.st_mode & 07777)};
  return std::make_unique<FileSource>(fd.release());
}

int ReplaceContents(const std::string& path, std::string_view contents, const FileAttributes& vanished) {
  if (path.empty()) return ENOENT;
  std::string target;
  if (const int error = FinalTarget(path, target)) return error;
  const std::string directory = DirectoryOf(target);
  const std::string base = BaseName(target);
  const PosixCalls& calls = ActivePosixCalls();

  // target is no link now; should one take its place, opening it fails
  // (O_NOFOLLOW) and the rename below replaces the link, not what it names.
  struct stat old {};
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return LastError();
  Descriptor oldFile;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return EINVAL;
    // The user must be able to write the file itself, not only its folder.
    oldFile.Reset(calls.open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0));
    if (oldFile.get() < 0) return LastError();
  }
  RemoveStaleTemporaries(directory, base);

  std::string named;
  Descriptor file(calls.open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (file.get() < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    named = TemporaryName(directory, base);
    calls.unlink(named.c_str());
    file.Reset(calls.open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  }
  if (file.get() < 0) return LastError();

  int error = WriteAll(file.get(), contents);
  if (error == 0) error = KeepAttributes(file.get(), oldFile.get(), exists ? &old : nullptr, vanished);
  if (error == 0 && calls.fsync(file.get()) != 0) error = LastError();
  if (error == 0 && named.empty()) {
    named = TemporaryName(directory, base);
    error = LinkUnnamed(file.get(), named);
    if (error != 0) named.clear();
  }
  const int closeError = file.Reset();
  if (error == 0) error = closeError;
  if (error == 0 && calls.rename(named.c_str(), target.c_str()) != 0) error = LastError();
  if (error != 0) {
    if (!named.empty()) calls.unlink(named.c_str());
    return error;
  }
  // The new contents are in place now, whatever the folder's sync says.
  return SyncDirectory(directory) == 0 ? 0 : kReplacedUnconfirmed;
}

FileLock::~FileLock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

int FileLock::Acquire(const std::string& path, const std::function<void()>& stillWaiting) {
  std::string target;
  if (const int error = FinalTarget(path, target)) return error;
  bool told = false;
  // The second counts from the first try, across files that saves replace.
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    Descriptor fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return LastError();
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return LastError();
      if (!told && std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      if (!told && stillWaiting) stillWaiting();
      told = true;
      while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return LastError();
      }
      break;
    }
    // A lock on a file that a save has replaced meanwhile guards nothing:
    // take it again on the file now in place.
    struct stat held {};
    struct stat now {};
    if (::fstat(fd.get(), &held) == 0 && ::stat(target.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino) {
      if (handle_ >= 0) ::close(static_cast<int>(handle_));
      handle_ = fd.release();
      return 0;
    }
  }
}

}  // namespace recorddb::fs
