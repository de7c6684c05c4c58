// SPDX-License-Identifier: Apache-2.0
// Saves under a simulated power cut, on every system: a typed suite run on
// the POSIX environment on Linux and on the Win32 one under Wine, as the
// system's calls are and through a fault plan that injects nothing.
//
// A recording wraps the environment's calls for one save and notes every
// creation, write, sync, link, move and removal it makes, passing each on.
// A model of the folder then plays the save up to each step and cuts the
// power there: of every file only what its last sync held survives, and of
// each folder only the names its last sync held (a page cache that a power
// cut empties, as LevelDB's fault-injection environment and SQLite's crash
// test model it). On Windows a move made with MOVEFILE_WRITE_THROUGH is on
// the disk when it returns, as a rename followed by the folder's sync is on
// POSIX. After a cut at any step the database must hold its old contents
// or the new, whole; after a save that reported success, the new. A save
// without either of its syncs fails this.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "file_layer.hpp"
#include "recorddb/byte_source.hpp"
#include "test_support.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using testing_support::FingerprintLine;
using testing_support::ReadFile;
using testing_support::SystemEnv;
using testing_support::WriteFile;

// What tells one file from another on its volume: an inode, a file index.
using FileId = uint64_t;

// A name in a folder: the folder, spelt one way for each place, and the name.
struct Entry {
  std::string folder;
  std::string name;
};

#ifdef _WIN32
// Windows has no file without a name, so a save has one way to make its temporary.
constexpr bool kHasUnnamedFiles = false;

Entry EntryOf(const std::wstring& path) {
  std::wstring plain = path;
  if (plain.rfind(L"\\\\?\\", 0) == 0) plain.erase(0, 4);
  const std::filesystem::path p(plain);
  std::error_code error;
  std::wstring folder = std::filesystem::weakly_canonical(p.parent_path(), error).wstring();
  for (wchar_t& c : folder) c = static_cast<wchar_t>(towlower(c));
  return {std::filesystem::path(folder).string(), p.filename().string()};
}
Entry EntryOf(const std::string& path) { return EntryOf(std::filesystem::path(path).wstring()); }

FileId IdOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info = {};
  GetFileInformationByHandle(file, &info);
  return static_cast<FileId>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
}

// The file at path; false when there is none.
bool IdOfPath(const std::string& path, FileId& id) {
  const HANDLE file = CreateFileW(std::filesystem::path(path).wstring().c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  id = IdOf(file);
  CloseHandle(file);
  return true;
}
#else
// Linux makes a temporary without a name (O_TMPFILE) where the file system can.
constexpr bool kHasUnnamedFiles = true;

Entry EntryOf(const std::string& path) {
  const std::filesystem::path p(path);
  return {std::filesystem::canonical(p.parent_path()).string(), p.filename().string()};
}

FileId IdOf(int fd) {
  struct stat info {};
  ::fstat(fd, &info);
  return info.st_ino;
}

bool IdOfPath(const std::string& path, FileId& id) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  id = info.st_ino;
  return true;
}
#endif

// One change a save made, in the order made.
struct Step {
  enum Kind { kCreate, kWrite, kSyncFile, kSyncFolder, kLink, kRename, kUnlink } kind;
  FileId file = 0;             // kCreate, kWrite, kSyncFile, kLink
  Entry entry;                 // kCreate (none for an unnamed file), kLink, kRename (from), kUnlink;
                               // kSyncFolder: the folder
  std::string to;              // kRename: the new name in the same folder
  int64_t offset = 0;          // kWrite
  std::string bytes;           // kWrite
};

std::string Describe(const Step& step) {
  static const char* const kNames[] = {"create", "write", "sync file", "sync folder", "link", "rename", "unlink"};
  return std::string(kNames[step.kind]) + " " + step.entry.name + (step.to.empty() ? "" : " -> " + step.to);
}

// Records what an environment's calls change while it lives, and gives the
// environment its calls back at the end.
class Recording {
 public:
#ifdef _WIN32
  Recording(SystemEnv& env, bool) : env_(env), before_(env.calls()) {
    auto& calls = env.calls();
    const auto before = before_;
    calls.createFile = [this, before](LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                      DWORD disposition, DWORD flags, HANDLE model) {
      const HANDLE file = before.createFile(name, access, share, security, disposition, flags, model);
      const DWORD code = GetLastError();
      const bool made = disposition == CREATE_NEW || disposition == CREATE_ALWAYS ||
                        disposition == TRUNCATE_EXISTING || (disposition == OPEN_ALWAYS && code != ERROR_ALREADY_EXISTS);
      if (file != INVALID_HANDLE_VALUE && made) steps.push_back({Step::kCreate, IdOf(file), EntryOf(name), {}, 0, {}});
      SetLastError(code);
      return file;
    };
    calls.writeFile = [this, before](HANDLE file, LPCVOID data, DWORD size, LPDWORD wrote, LPOVERLAPPED overlapped) {
      LARGE_INTEGER offset = {};
      if (overlapped != nullptr) {
        offset.QuadPart = static_cast<LONGLONG>(overlapped->OffsetHigh) << 32 | overlapped->Offset;
      } else {
        SetFilePointerEx(file, LARGE_INTEGER{}, &offset, FILE_CURRENT);
      }
      const BOOL done = before.writeFile(file, data, size, wrote, overlapped);
      const DWORD code = GetLastError();
      if (done && wrote != nullptr && *wrote > 0) {
        steps.push_back({Step::kWrite, IdOf(file), {}, {}, offset.QuadPart,
                         std::string(static_cast<const char*>(data), *wrote)});
      }
      SetLastError(code);
      return done;
    };
    calls.flushFileBuffers = [this, before](HANDLE file) {
      const BOOL done = before.flushFileBuffers(file);
      const DWORD code = GetLastError();
      if (done) steps.push_back({Step::kSyncFile, IdOf(file), {}, {}, 0, {}});
      SetLastError(code);
      return done;
    };
    calls.moveFileEx = [this, before](LPCWSTR from, LPCWSTR to, DWORD flags) {
      const Entry entry = EntryOf(from);
      const BOOL done = before.moveFileEx(from, to, flags);
      const DWORD code = GetLastError();
      if (done) {
        steps.push_back({Step::kRename, 0, entry, EntryOf(to).name, 0, {}});
        if (flags & MOVEFILE_WRITE_THROUGH) steps.push_back({Step::kSyncFolder, 0, {entry.folder, ""}, {}, 0, {}});
      }
      SetLastError(code);
      return done;
    };
    calls.deleteFile = [this, before](LPCWSTR name) {
      const Entry entry = EntryOf(name);
      const BOOL done = before.deleteFile(name);
      const DWORD code = GetLastError();
      if (done) steps.push_back({Step::kUnlink, 0, entry, {}, 0, {}});
      SetLastError(code);
      return done;
    };
  }
#else
  // unnamedFilesMissing plays a file system without O_TMPFILE.
  Recording(SystemEnv& env, bool unnamedFilesMissing) : env_(env), before_(env.calls()) {
    auto& calls = env.calls();
    const auto before = before_;
    calls.open = [this, before, unnamedFilesMissing](const char* path, int flags, mode_t mode) {
      const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
      if (unnamed && unnamedFilesMissing) {
        errno = EOPNOTSUPP;
        return -1;
      }
      const int fd = before.open(path, flags, mode);
      if (fd >= 0 && unnamed) steps.push_back({Step::kCreate, IdOf(fd), {}, {}, 0, {}});
      if (fd >= 0 && !unnamed && (flags & O_CREAT) != 0) {
        steps.push_back({Step::kCreate, IdOf(fd), EntryOf(path), {}, 0, {}});
      }
      return fd;
    };
    calls.write = [this, before](int fd, const void* data, size_t size) {
      const off_t offset = ::lseek(fd, 0, SEEK_CUR);
      const ssize_t wrote = before.write(fd, data, size);
      if (wrote > 0) {
        steps.push_back({Step::kWrite, IdOf(fd), {}, {}, offset,
                         std::string(static_cast<const char*>(data), static_cast<size_t>(wrote))});
      }
      return wrote;
    };
    calls.fsync = [this, before](int fd) {
      const int result = before.fsync(fd);
      struct stat info {};
      if (result != 0 || ::fstat(fd, &info) != 0) return result;
      if (S_ISDIR(info.st_mode)) {
        const std::string folder = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
        steps.push_back({Step::kSyncFolder, 0, {folder, ""}, {}, 0, {}});
      } else {
        steps.push_back({Step::kSyncFile, info.st_ino, {}, {}, 0, {}});
      }
      return result;
    };
    calls.linkat = [this, before](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
      // The layer links a file it has open, named through /proc/self/fd.
      struct stat info {};
      ::stat(from, &info);
      const int result = before.linkat(fromFolder, from, toFolder, to, flags);
      if (result == 0) steps.push_back({Step::kLink, info.st_ino, EntryOf(to), {}, 0, {}});
      return result;
    };
    calls.rename = [this, before](const char* from, const char* to) {
      const Entry entry = EntryOf(from);
      const int result = before.rename(from, to);
      if (result == 0) steps.push_back({Step::kRename, 0, entry, EntryOf(to).name, 0, {}});
      return result;
    };
    calls.unlink = [this, before](const char* path) {
      const Entry entry = EntryOf(path);
      const int result = before.unlink(path);
      if (result == 0) steps.push_back({Step::kUnlink, 0, entry, {}, 0, {}});
      return result;
    };
  }
#endif
  ~Recording() { env_.calls() = before_; }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  std::vector<Step> steps;

 private:
  SystemEnv& env_;
  recorddb::fs::SystemCallTable before_;
};

// What a folder and its files hold in the page cache and on the disk.
class FolderModel {
 public:
  // The folder of path as it is now, all on disk, path holding its current
  // contents if it exists.
  explicit FolderModel(const std::string& path) {
    const Entry entry = EntryOf(path);
    FileId id = 0;
    if (!IdOfPath(path, id)) return;
    const std::string bytes = ReadFile(path);
    files_[id] = {bytes, bytes};
    names_[entry.folder][entry.name] = id;
    syncedNames_ = names_;
  }

  void Apply(const Step& step) {
    switch (step.kind) {
      case Step::kCreate:
        files_[step.file] = {};
        if (!step.entry.name.empty()) names_[step.entry.folder][step.entry.name] = step.file;
        break;
      case Step::kWrite: {
        std::string& bytes = files_.at(step.file).cached;
        const size_t end = static_cast<size_t>(step.offset) + step.bytes.size();
        if (bytes.size() < end) bytes.resize(end);
        bytes.replace(static_cast<size_t>(step.offset), step.bytes.size(), step.bytes);
        break;
      }
      case Step::kSyncFile: files_.at(step.file).onDisk = files_.at(step.file).cached; break;
      case Step::kSyncFolder: syncedNames_[step.entry.folder] = names_[step.entry.folder]; break;
      case Step::kLink: names_[step.entry.folder][step.entry.name] = step.file; break;
      case Step::kRename: {
        auto& names = names_[step.entry.folder];
        names[step.to] = names.at(step.entry.name);
        names.erase(step.entry.name);
        break;
      }
      case Step::kUnlink: names_[step.entry.folder].erase(step.entry.name); break;
    }
  }

  // What path holds: in the page cache, or on the disk after a power cut.
  std::optional<std::string> Contents(const std::string& path, bool afterPowerCut) const {
    const Entry entry = EntryOf(path);
    const auto& names = afterPowerCut ? syncedNames_ : names_;
    const auto folder = names.find(entry.folder);
    if (folder == names.end() || folder->second.count(entry.name) == 0) return std::nullopt;
    const File& file = files_.at(folder->second.at(entry.name));
    return afterPowerCut ? file.onDisk : file.cached;
  }

 private:
  struct File {
    std::string cached;
    std::string onDisk;
  };
  std::map<FileId, File> files_;
  std::map<std::string, std::map<std::string, FileId>> names_;
  std::map<std::string, std::map<std::string, FileId>> syncedNames_;
};

// Text of n records, each carrying mark.
std::string Table(int n, char mark) {
  std::string bytes = FingerprintLine() + "idiom\x01" "explanation\r\n";
  for (int i = 0; i < n; ++i) bytes += std::to_string(i) + '\x01' + std::string(40, mark) + "\r\n";
  return bytes;
}

template <typename Calls>
class PowerCutTest : public testing_support::FileLayerFixture<Calls> {};
TYPED_TEST_SUITE(PowerCutTest, testing_support::CallVariants);

TYPED_TEST(PowerCutTest, ACutAtAnyStepOfASaveLeavesTheOldFileOrTheNewWhole) {
  const struct {
    bool exists;
    bool unnamedFilesMissing;
  } kCases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const auto& c : kCases) {
    if (c.unnamedFilesMissing && !kHasUnnamedFiles) continue;
    SCOPED_TRACE(std::string(c.exists ? "replacing a file" : "creating a file") +
                 (c.unnamedFilesMissing ? ", through a named temporary" : ", through the system's own temporary"));
    const std::string path = this->dir.File("db.vrn");
    std::filesystem::remove(path);
    const std::string oldBytes = Table(3, 'o');
    if (c.exists) WriteFile(path, oldBytes);
    const std::string newBytes = Table(2000, 'n');
    recorddb::MemorySource source(newBytes);
    ASSERT_EQ(this->engine.Load(source, path, ""), 1);
    const std::optional<std::string> old = c.exists ? std::optional<std::string>(oldBytes) : std::nullopt;

    const FolderModel before(path);
    std::vector<Step> steps;
    {
      Recording recording(this->env, c.unnamedFilesMissing);
      ASSERT_EQ(this->engine.Save(), 1);
      steps = recording.steps;
    }
    ASSERT_FALSE(steps.empty());

    FolderModel model = before;
    for (size_t step = 0; step <= steps.size(); ++step) {
      if (step > 0) model.Apply(steps[step - 1]);
      const std::optional<std::string> survived = model.Contents(path, true);
      EXPECT_TRUE(survived == old || survived == newBytes)
          << "a cut after step " << step << (step > 0 ? " (" + Describe(steps[step - 1]) + ")" : "") << " leaves "
          << (survived ? std::to_string(survived->size()) + " bytes" : "no file");
    }
    // The model played the whole save as the system did it, and a save that
    // reported success survives a cut right after it.
    EXPECT_EQ(model.Contents(path, false), ReadFile(path));
    EXPECT_EQ(model.Contents(path, true), newBytes) << "a save reported as done is lost by a cut";
  }
}

}  // namespace
