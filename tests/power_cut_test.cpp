// SPDX-License-Identifier: Apache-2.0
// Saves under a simulated power cut.
//
// A file layer for tests records every creation, write, sync, link, rename
// and removal that a save makes, and passes each on to the system. A model of
// the folder then plays the save up to each step and cuts the power there:
// of every file only what its last sync held survives, and of each folder
// only the names its last sync held (a page cache that a power cut empties,
// as LevelDB's fault-injection environment and SQLite's crash test model
// it). After a cut at any step the database must hold its old contents or
// the new, whole; after a save that reported success, the new. A save
// without either of its syncs fails this.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "posix_calls_scope.hpp"
#include "recorddb/byte_source.hpp"
#include "test_support.hpp"

namespace {

using testing_support::FingerprintLine;
using testing_support::ReadFile;
using testing_support::WriteFile;

// A name in a folder: the folder's canonical path and the name.
struct Entry {
  std::string folder;
  std::string name;
};

Entry EntryOf(const std::string& path) {
  const std::filesystem::path p(path);
  return {std::filesystem::canonical(p.parent_path()).string(), p.filename().string()};
}

// One change a save made, in the order made.
struct Step {
  enum Kind { kCreate, kWrite, kSyncFile, kSyncFolder, kLink, kRename, kUnlink } kind;
  ino_t file = 0;              // kCreate, kWrite, kSyncFile, kLink
  Entry entry;                 // kCreate (none for an unnamed file), kLink, kRename (from), kUnlink;
                               // kSyncFolder: the folder
  std::string to;              // kRename: the new name in the same folder
  off_t offset = 0;            // kWrite
  std::string bytes;           // kWrite
};

std::string Describe(const Step& step) {
  static const char* const kNames[] = {"create", "write", "sync file", "sync folder", "link", "rename", "unlink"};
  return std::string(kNames[step.kind]) + " " + step.entry.name + (step.to.empty() ? "" : " -> " + step.to);
}

// The recording file layer. Its calls are plain functions, so what they
// record is kept here, for the one recording at a time.
std::vector<Step> recorded;
bool withoutUnnamedFiles = false;

ino_t InodeOf(int fd) {
  struct stat info {};
  ::fstat(fd, &info);
  return info.st_ino;
}

int RecordedOpen(const char* path, int flags, mode_t mode) {
  const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
  if (unnamed && withoutUnnamedFiles) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const int fd = recorddb::fs::SystemPosixCalls().open(path, flags, mode);
  if (fd >= 0 && unnamed) recorded.push_back({Step::kCreate, InodeOf(fd), {}, {}, 0, {}});
  if (fd >= 0 && !unnamed && (flags & O_CREAT) != 0) {
    recorded.push_back({Step::kCreate, InodeOf(fd), EntryOf(path), {}, 0, {}});
  }
  return fd;
}

ssize_t RecordedWrite(int fd, const void* data, size_t size) {
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  const ssize_t wrote = recorddb::fs::SystemPosixCalls().write(fd, data, size);
  if (wrote > 0) {
    recorded.push_back(
        {Step::kWrite, InodeOf(fd), {}, {}, offset, std::string(static_cast<const char*>(data), static_cast<size_t>(wrote))});
  }
  return wrote;
}

int RecordedFsync(int fd) {
  const int result = recorddb::fs::SystemPosixCalls().fsync(fd);
  struct stat info {};
  if (result != 0 || ::fstat(fd, &info) != 0) return result;
  if (S_ISDIR(info.st_mode)) {
    const std::string folder = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
    recorded.push_back({Step::kSyncFolder, 0, {folder, ""}, {}, 0, {}});
  } else {
    recorded.push_back({Step::kSyncFile, info.st_ino, {}, {}, 0, {}});
  }
  return result;
}

int RecordedLinkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  // The layer links a file it has open, named through /proc/self/fd.
  struct stat info {};
  ::stat(from, &info);
  const int result = recorddb::fs::SystemPosixCalls().linkat(fromFolder, from, toFolder, to, flags);
  if (result == 0) recorded.push_back({Step::kLink, info.st_ino, EntryOf(to), {}, 0, {}});
  return result;
}

int RecordedRename(const char* from, const char* to) {
  const Entry entry = EntryOf(from);
  const int result = recorddb::fs::SystemPosixCalls().rename(from, to);
  if (result == 0) recorded.push_back({Step::kRename, 0, entry, EntryOf(to).name, 0, {}});
  return result;
}

int RecordedUnlink(const char* path) {
  const Entry entry = EntryOf(path);
  const int result = recorddb::fs::SystemPosixCalls().unlink(path);
  if (result == 0) recorded.push_back({Step::kUnlink, 0, entry, {}, 0, {}});
  return result;
}

// Records what the file layer does while it lives.
class Recording : public testing_support::PosixCallsScope {
 public:
  Recording(recorddb::SystemEnv& env, bool unnamedFilesMissing) : PosixCallsScope(env) {
    recorded.clear();
    withoutUnnamedFiles = unnamedFilesMissing;
    calls().open = RecordedOpen;
    calls().write = RecordedWrite;
    calls().fsync = RecordedFsync;
    calls().linkat = RecordedLinkat;
    calls().rename = RecordedRename;
    calls().unlink = RecordedUnlink;
  }
};

// What a folder and its files hold in the page cache and on the disk.
class FolderModel {
 public:
  // The folder of path as it is now, all on disk, path holding its current
  // contents if it exists.
  explicit FolderModel(const std::string& path) {
    const Entry entry = EntryOf(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    const std::string bytes = ReadFile(path);
    files_[info.st_ino] = {bytes, bytes};
    names_[entry.folder][entry.name] = info.st_ino;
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
  std::map<ino_t, File> files_;
  std::map<std::string, std::map<std::string, ino_t>> names_;
  std::map<std::string, std::map<std::string, ino_t>> syncedNames_;
};

// Text of n records, each carrying mark.
std::string Table(int n, char mark) {
  std::string bytes = FingerprintLine() + "idiom\x01" "explanation\r\n";
  for (int i = 0; i < n; ++i) bytes += std::to_string(i) + '\x01' + std::string(40, mark) + "\r\n";
  return bytes;
}

TEST(PowerCutTest, ACutAtAnyStepOfASaveLeavesTheOldFileOrTheNewWhole) {
  const struct {
    bool exists;
    bool unnamedFilesMissing;
  } kCases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.exists ? "replacing a file" : "creating a file") +
                 (c.unnamedFilesMissing ? ", through a named temporary" : ", through an unnamed temporary"));
    testing_support::TempDir dir;
    const std::string path = dir.File("db.vrn");
    const std::string oldBytes = Table(3, 'o');
    if (c.exists) WriteFile(path, oldBytes);
    const std::string newBytes = Table(2000, 'n');
    recorddb::SystemEnv env;
    recorddb::Engine engine(env);
    recorddb::MemorySource source(newBytes);
    ASSERT_EQ(engine.Load(source, path, ""), 1);
    const std::optional<std::string> old = c.exists ? std::optional<std::string>(oldBytes) : std::nullopt;

    const FolderModel before(path);
    std::vector<Step> steps;
    {
      const Recording recording(env, c.unnamedFilesMissing);
      ASSERT_EQ(engine.Save(), 1);
      steps = recorded;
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
