// SPDX-License-Identifier: Apache-2.0
// The environment on POSIX systems (Linux: O_TMPFILE, flock).
//
// A save writes an unnamed temporary file (O_TMPFILE) in the folder of the
// final target, created readable by its owner alone and given the old
// file's owner, group, extended attributes and mode before its first byte;
// syncs it, links it under its temporary name (file_names.hpp) and renames
// that over the target, then syncs the folder. A new file is linked under its
// own name instead, which fails when the name is taken. Where O_TMPFILE is
// missing, or the link through /proc/self/fd cannot be made (no /proc
// mounted), the temporary is named from the start. Only a kill between the
// naming and the rename leaves a named temporary; every later save of the
// same file, while the file exists, removes those whose process has ended.
// The umask is never changed: a file with the system's defaults gets 0666
// through open(), which applies it.
//
// Symbolic links are followed by hand, to save the file a link leads to and
// keep the link, and only where the kernel itself would follow them: in a
// sticky folder that everyone may write, a link is followed only when it
// belongs to this user or to the folder's owner (as fs.protected_symlinks
// does), so that nobody can point root's save at another file. A caller may
// refuse a link at the name itself (Links::kRefuse): then no call follows
// one (O_NOFOLLOW, lstat) and a save's rename replaces a link put there
// meanwhile, never what it names. Every system call goes through the
// environment's PosixCalls.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "file_attributes_posix.hpp"
#include "file_names.hpp"
#include "recorddb/file_system.hpp"
#include "system_env.hpp"
#include "temporary_contents.hpp"

namespace recorddb {

using namespace fs;

namespace {

class Descriptor {
 public:
  explicit Descriptor(const PosixCalls& sys, int fd = -1) : sys_(sys), fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // Closes the file; returns 0 or the cause of a failed close.
  int Reset(int fd = -1) {
    const int failed = fd_ >= 0 && sys_.close(fd_) != 0 ? errno : 0;
    fd_ = fd;
    return failed;
  }

 private:
  const PosixCalls& sys_;
  int fd_;
};

// True when the kernel would refuse this user to follow link (described by
// info) in folder: a sticky folder that everyone may write, and a link that
// belongs neither to this user nor to the folder's owner.
bool ProtectedLink(const PosixCalls& sys, const std::string& folder, const struct stat& info) {
  struct stat parent {};
  if (sys.stat(folder.c_str(), &parent) != 0) return false;
  const bool sticky = (parent.st_mode & S_ISVTX) != 0 && (parent.st_mode & S_IWOTH) != 0;
  return sticky && info.st_uid != ::geteuid() && info.st_uid != parent.st_uid;
}

// The path that path leads to through any symbolic links; 0 or the cause
// (EACCES for a link the kernel would not follow, ELOOP for a loop).
int FinalTarget(const PosixCalls& sys, const std::string& path, std::string& target) {
  target = path;
  std::vector<char> buffer(PATH_MAX);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (sys.lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (ProtectedLink(sys, DirectoryOf(target), info)) return Failed(EACCES, "follow link", target);
    const ssize_t length = sys.readlink(target.c_str(), buffer.data(), buffer.size());
    if (length < 0) return Failed(LastError(), "readlink", target);
    const std::string next(buffer.data(), static_cast<size_t>(length));
    target = next.front() == '/' ? next : DirectoryOf(target) + "/" + next;
  }
  return Failed(ELOOP, "follow link", path);
}

// The longest file name that directory takes.
size_t LongestName(const PosixCalls& sys, const std::string& directory) {
  const long longest = sys.pathconf(directory.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

// When process pid started, in clock ticks since the system's start, from
// field 22 of /proc/PID/stat; 0 when it cannot be read.
uint64_t StartTime(const PosixCalls& sys, pid_t pid) {
  const Descriptor file(sys, sys.open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC, 0));
  char text[1024];
  const ssize_t got = file.get() < 0 ? -1 : sys.read(file.get(), text, sizeof text - 1);
  if (got <= 0) return 0;
  const std::string stat(text, static_cast<size_t>(got));
  // The command name, field 2, is in parentheses and may hold spaces.
  size_t at = stat.rfind(')');
  for (int field = 2; field < 22 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
  return at == std::string::npos ? 0 : std::strtoull(stat.c_str() + at + 1, nullptr, 10);
}

TemporaryOwner OwnerOf(const PosixCalls& sys, pid_t pid) {
  return TemporaryOwner{static_cast<uint64_t>(pid), StartTime(sys, pid)};
}

// This process: read once, by whichever thread comes first (the threads
// that save at once share it), and read afresh in a child after fork().
TemporaryOwner ThisProcess(const PosixCalls& sys) {
  static const TemporaryOwner first = OwnerOf(sys, ::getpid());
  const pid_t pid = ::getpid();
  return first.pid == static_cast<uint64_t>(pid) ? first : OwnerOf(sys, pid);
}

// Whether the process that owner names has ended (its ID unused, or used
// by a process that started at another time).
bool Ended(const PosixCalls& sys, const TemporaryOwner& owner) {
  const auto pid = static_cast<pid_t>(owner.pid);
  if (static_cast<uint64_t>(pid) != owner.pid || pid <= 0) return false;
  if (::kill(pid, 0) != 0) return errno == ESRCH;
  const uint64_t start = StartTime(sys, pid);
  return owner.start != 0 && start != 0 && start != owner.start;
}

std::string TemporaryPath(const PosixCalls& sys, const std::string& directory, const std::string& base) {
  return directory + "/" + TemporaryName(base, ThisProcess(sys), LongestName(sys, directory));
}

// Removes the temporaries of saves of base whose process has ended.
void RemoveStaleTemporaries(const PosixCalls& sys, const std::string& directory, const std::string& base) {
  std::vector<std::string> names;
  if (sys.listFolder(directory.c_str(), names) != 0) return;
  const size_t longest = LongestName(sys, directory);
  for (const std::string& name : names) {
    TemporaryOwner owner;
    if (IsTemporaryOf(name, base, longest, owner) && owner.pid != ThisProcess(sys).pid && Ended(sys, owner)) {
      sys.unlink((directory + "/" + name).c_str());
    }
  }
}

// Writes the whole of contents into fd, the file at path; 0 or the cause.
int WriteAll(const PosixCalls& sys, int fd, std::string_view contents, const std::string& path) {
  while (!contents.empty()) {
    const ssize_t wrote = sys.write(fd, contents.data(), contents.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return Failed(LastError(), "write", path);
    if (wrote == 0) return Failed(EIO, "write", path);
    contents.remove_prefix(static_cast<size_t>(wrote));
  }
  return 0;
}

int SyncDirectory(const PosixCalls& sys, const std::string& directory) {
  const Descriptor folder(sys, sys.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (folder.get() < 0) return Failed(LastError(), "open", directory);
  // Some file systems cannot sync a folder at all and say so with EINVAL.
  if (sys.fsync(folder.get()) != 0 && errno != EINVAL) return Failed(LastError(), "fsync", directory);
  return 0;
}

// Links the complete unnamed file fd under name: 0, or the cause.
int LinkUnnamed(const PosixCalls& sys, int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return sys.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
             ? 0
             : Failed(LastError(), "linkat", name);
}

// The old file a save replaces, and what it keeps of it.
struct Replaced {
  int fd = -1;                         // the old file open for writing, or -1
  const struct stat* old = nullptr;    // the old file when its attributes are kept
  const FileAttributes* loaded = nullptr;  // the loaded file's, when it has vanished
  bool ownerOnly = false;              // a new file readable by its owner alone
  bool Private() const { return old != nullptr || (loaded != nullptr && loaded->known); }
};

// Writes contents into fd, a new temporary named path (or to be named so),
// after giving it what it keeps of the replaced file, and syncs it: 0 or the
// cause.
int Fill(const PosixCalls& sys, int fd, const Contents& contents, const Replaced& replaced, const std::string& path) {
  if (replaced.Private()) {
    const FileAttributes none;
    const FileAttributes& vanished = replaced.loaded ? *replaced.loaded : none;
    if (const int error = KeepAttributes(sys, fd, replaced.fd, replaced.old, vanished)) {
      return Failed(error, "keep attributes", path);
    }
  }
  bool writeFailed = false;
  const auto write = [&sys, fd, &path, &writeFailed](std::string_view piece) {
    const int error = WriteAll(sys, fd, piece, path);
    writeFailed = error != 0;
    return error;
  };
  // A failure that is not the write's is the source's read.
  if (const int error = WriteContents(contents, write)) return writeFailed ? error : Failed(error, "read", "");
  return sys.fsync(fd) == 0 ? 0 : Failed(LastError(), "fsync", path);
}

// Makes the complete temporary for a save into directory: an unnamed file
// linked under its temporary name where the system allows, else a named
// one. Sets named to its path; returns 0 or the cause, leaving no file.
int WriteTemporary(const PosixCalls& calls, const std::string& directory, const std::string& base,
                   const Contents& contents, const Replaced& replaced, std::string& named) {
  // Readable by its owner alone until it has the old file's attributes.
  const mode_t mode = replaced.Private() || replaced.ownerOnly ? 0600 : 0666;
  named = TemporaryPath(calls, directory, base);
  Descriptor file(calls, calls.open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (file.get() >= 0) {
    int error = Fill(calls, file.get(), contents, replaced, named);
    if (error == 0) {
      calls.unlink(named.c_str());
      error = LinkUnnamed(calls, file.get(), named);
      // ENOENT: no /proc to link through; the named way below does without.
      if (error == 0) {
        const int closed = file.Reset();
        return closed == 0 ? 0 : Failed(closed, "close", named);
      }
      if (error != ENOENT) return error;
    } else {
      return error;
    }
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return Failed(LastError(), "open", directory);
  }
  calls.unlink(named.c_str());
  file.Reset(calls.open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (file.get() < 0) return Failed(LastError(), "open", named);
  int error = Fill(calls, file.get(), contents, replaced, named);
  const int closeError = file.Reset();
  if (error == 0 && closeError != 0) error = Failed(closeError, "close", named);
  if (error != 0) calls.unlink(named.c_str());
  return error;
}

class FileSource : public ByteSource {
 public:
  FileSource(const PosixCalls& sys, int fd) : sys_(sys), fd_(sys, fd) {}

  std::ptrdiff_t Read(char* buffer, size_t size, int& error) override {
    for (;;) {
      const ssize_t got = sys_.read(fd_.get(), buffer, size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = LastError();
        return -1;
      }
      return got;
    }
  }

 private:
  const PosixCalls& sys_;
  Descriptor fd_;
};

}  // namespace

SystemEnv::SystemEnv(PosixCalls calls) : calls_(std::move(calls)) {}

PathKind SystemEnv::KindOf(const std::string& path, int& error) {
  ClearFailedCall();
  error = 0;
  struct stat info {};
  if (path.empty()) return PathKind::kMissing;
  if (calls_.stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return PathKind::kMissing;
    error = Failed(LastError(), "stat", path);
    return PathKind::kOther;
  }
  if (S_ISREG(info.st_mode)) return PathKind::kRegularFile;
  return S_ISDIR(info.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

std::unique_ptr<ByteSource> SystemEnv::OpenForReading(const std::string& path, FileAttributes& attributes,
                                                     int& error, Links links) {
  ClearFailedCall();
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int noFollow = links == Links::kRefuse ? O_NOFOLLOW : 0;
  Descriptor fd(calls_, calls_.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | noFollow, 0));
  struct stat info {};
  if (fd.get() < 0 || calls_.fstat(fd.get(), &info) != 0) {
    error = Failed(LastError(), fd.get() < 0 ? "open" : "fstat", path);
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    error = Failed(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, "open", path);
    return nullptr;
  }
  attributes = FileAttributes{true, static_cast<uint32_t>(info.st_mode & 07777), static_cast<uint32_t>(info.st_gid),
                              static_cast<uint32_t>(info.st_uid)};
  return std::make_unique<FileSource>(calls_, fd.release());
}

std::unique_ptr<ByteSource> SystemEnv::OpenStream(const std::string& path, int& error) {
  ClearFailedCall();
  // Blocking: a pipe's open waits for its writer, as a reader of one expects.
  Descriptor fd(calls_, calls_.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0));
  struct stat info {};
  if (fd.get() < 0 || calls_.fstat(fd.get(), &info) != 0) {
    error = Failed(LastError(), fd.get() < 0 ? "open" : "fstat", path);
    return nullptr;
  }
  if (S_ISDIR(info.st_mode)) {
    error = Failed(EISDIR, "open", path);
    return nullptr;
  }
  return std::make_unique<FileSource>(calls_, fd.release());
}

int SystemEnv::ReplaceContents(const std::string& path, std::string_view contents, const FileAttributes& loaded,
                              Links links) {
  ClearFailedCall();
  if (path.empty()) return Failed(ENOENT, "open", path);
  std::string target = path;
  const PosixCalls& calls = calls_;
  if (links == Links::kFollow) {
    if (const int error = FinalTarget(calls, path, target)) return error;
  }
  const std::string directory = DirectoryOf(target);
  const std::string base = BaseName(target);

  // target is no link now; should one take its place, opening it fails
  // (O_NOFOLLOW) and the rename below replaces the link, not what it names.
  struct stat old {};
  const bool exists = calls.lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Failed(LastError(), "lstat", target);
  Descriptor oldFile(calls);
  Replaced replaced;
  if (exists) {
    if (S_ISLNK(old.st_mode)) return Failed(ELOOP, "lstat", target);
    if (S_ISDIR(old.st_mode)) return Failed(EISDIR, "open", target);
    if (!S_ISREG(old.st_mode)) return Failed(EINVAL, "open", target);
    // The user must be able to write the file itself, not only its folder.
    oldFile.Reset(calls.open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0));
    if (oldFile.get() < 0) return Failed(LastError(), "open", target);
    // A temporary may be the only copy left while the file is missing.
    RemoveStaleTemporaries(calls, directory, base);
    if (loaded.known) replaced = Replaced{oldFile.get(), &old, nullptr};
  } else {
    replaced.loaded = &loaded;
  }

  std::string named;
  int error = WriteTemporary(calls, directory, base, Contents{contents}, replaced, named);
  if (error != 0) return error;
  if (calls.rename(named.c_str(), target.c_str()) != 0) {
    error = Failed(LastError(), "rename", target);
    calls.unlink(named.c_str());
    return error;
  }
  // The new contents are in place now, whatever the folder's sync says.
  return SyncDirectory(calls, directory) == 0 ? 0 : kReplacedUnconfirmed;
}

namespace {

// Makes the new file path from contents, given what replaced says of a new
// file; as CreateWithContents.
int CreateNew(const PosixCalls& calls, const std::string& path, const Contents& contents, const Replaced& replaced) {
  ClearFailedCall();
  if (path.empty()) return Failed(ENOENT, "open", path);
  const std::string directory = DirectoryOf(path);
  struct stat taken {};
  if (calls.lstat(path.c_str(), &taken) == 0) return Failed(EEXIST, "lstat", path);
  std::string named;
  if (const int error = WriteTemporary(calls, directory, BaseName(path), contents, replaced, named)) return error;
  // A hard link fails when the name is taken; the temporary's name goes after.
  const int error = calls.linkat(AT_FDCWD, named.c_str(), AT_FDCWD, path.c_str(), 0) == 0
                        ? 0
                        : Failed(LastError(), "linkat", path);
  calls.unlink(named.c_str());
  if (error != 0) return error;
  return SyncDirectory(calls, directory) == 0 ? 0 : kReplacedUnconfirmed;
}

}  // namespace

int SystemEnv::CreateWithContents(const std::string& path, std::string_view contents) {
  return CreateNew(calls_, path, Contents{contents}, Replaced{});
}

int SystemEnv::CreateEmptyFile(const std::string& path) {
  ClearFailedCall();
  if (path.empty()) return Failed(ENOENT, "open", path);
  // O_EXCL fails on any name taken, a symbolic link's included.
  Descriptor file(calls_, calls_.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (file.get() < 0) return Failed(LastError(), "open", path);
  const int closed = file.Reset();
  return closed == 0 ? 0 : Failed(closed, "close", path);
}

int SystemEnv::CreatePrivateCopy(const std::string& path, ByteSource& source) {
  Replaced ownerOnly;
  ownerOnly.ownerOnly = true;
  return CreateNew(calls_, path, Contents{{}, &source}, ownerOnly);
}

int SystemEnv::RenameWithoutReplacing(const std::string& from, const std::string& to) {
  ClearFailedCall();
  const PosixCalls& calls = calls_;
  // A hard link fails when to is taken; linkat without flags links a
  // symbolic link itself.
  if (calls.linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) return Failed(LastError(), "linkat", to);
  if (calls.unlink(from.c_str()) != 0) {
    const int error = Failed(LastError(), "unlink", from);
    calls.unlink(to.c_str());
    return error;
  }
  return SyncDirectory(calls, DirectoryOf(to)) == 0 ? 0 : kReplacedUnconfirmed;
}

int SystemEnv::MakeFolders(const std::string& path) {
  ClearFailedCall();
  struct stat info {};
  if (calls_.stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return 0;
  const std::string parent = DirectoryOf(path);
  if (parent != path && parent != ".") {
    if (const int error = MakeFolders(parent)) return error;
  }
  if (calls_.mkdir(path.c_str(), 0700) != 0) {
    // Made meanwhile by another process: a folder is all that is asked.
    const int error = LastError();
    return error == EEXIST && calls_.stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)
               ? 0
               : Failed(error, "mkdir", path);
  }
  // The umask may have narrowed what mkdir gave.
  return calls_.chmod(path.c_str(), 0700) == 0 ? 0 : Failed(LastError(), "chmod", path);
}

std::vector<std::string> SystemEnv::FilesNamedAfter(const std::string& path, std::string_view suffix) {
  std::vector<std::string> found;
  const std::string directory = DirectoryOf(path);
  const std::string prefix = BaseName(path) + std::string(suffix);
  std::vector<std::string> names;
  if (path.empty() || calls_.listFolder(directory.c_str(), names) != 0) return found;
  for (const std::string& name : names) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string file = directory.back() == '/' ? directory + name : directory + "/" + name;
    struct stat info {};
    if (calls_.stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) found.push_back(file);
  }
  return found;
}

int SystemEnv::StampOf(const std::string& path, FileStamp& stamp) {
  ClearFailedCall();
  struct stat info {};
  if (path.empty() || calls_.stat(path.c_str(), &info) != 0) {
    return Failed(path.empty() ? ENOENT : LastError(), "stat", path);
  }
  stamp = FileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                    static_cast<uint64_t>(info.st_size)};
  return 0;
}

void SystemEnv::UnlockFile(intptr_t handle) { calls_.close(static_cast<int>(handle)); }

int SystemEnv::LockFile(const std::string& path, const std::function<void()>& stillWaiting, Links links,
                       intptr_t& handle) {
  ClearFailedCall();
  std::string target = path;
  if (links == Links::kFollow) {
    if (const int error = FinalTarget(calls_, path, target)) return error;
  }
  const int noFollow = links == Links::kRefuse ? O_NOFOLLOW : 0;
  const auto& statOf = links == Links::kRefuse ? calls_.lstat : calls_.stat;
  bool told = false;
  // The second counts from the first try, across files that saves replace.
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    Descriptor fd(calls_, calls_.open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | noFollow, 0));
    if (fd.get() < 0) return Failed(LastError(), "open", target);
    while (calls_.flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return Failed(LastError(), "flock", target);
      if (!told && std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      if (!told && stillWaiting) stillWaiting();
      told = true;
      while (calls_.flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return Failed(LastError(), "flock", target);
      }
      break;
    }
    // A lock on a file that a save has replaced meanwhile guards nothing:
    // take it again on the file now in place.
    struct stat held {};
    struct stat now {};
    if (calls_.fstat(fd.get(), &held) == 0 && statOf(target.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino) {
      handle = fd.release();
      return 0;
    }
  }
}

}  // namespace recorddb
