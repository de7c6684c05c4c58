// SPDX-License-Identifier: Apache-2.0
// The engine's one door to the operating system's files.
//
// Every file call of the engine goes through these functions, so that a port
// to another system replaces one implementation file (file_system_posix.cpp
// here) and nothing else. Each failure returns its cause as an errno value
// from <cerrno> (ENOENT, EACCES, EISDIR, ENOSPC, EIO, ...), which a port maps
// from its own error codes, so that callers can name what went wrong.
//
// Tests can make reads and writes fail part way (InjectFaults), as a failing
// disk or a full one would; every implementation honours the injected faults
// through ReadBudget and WriteBudget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "recorddb/byte_source.hpp"

namespace recorddb::fs {

// What a path names; a symbolic link counts as what it leads to.
enum class PathKind { kMissing, kRegularFile, kDirectory, kOther };

// Returns what path names; kMissing for the empty path or a dangling link.
PathKind KindOf(const std::string& path);

// Whether a call goes through a symbolic link (on Windows, any reparse
// point) found at the path's own name; the folders above it are followed
// either way. A call that refuses one fails with ELOOP and changes nothing.
enum class Links { kFollow, kRefuse };

// What a load saw of its file: a save copies the owner and mode of the file
// in place only when it is the one loaded (known), and gives a file that has
// vanished by then the loaded one's permissions and group.
struct FileAttributes {
  bool known = false;
  // POSIX permission bits (07777); a port without them stores 0444 for a
  // read-only file and 0666 otherwise.
  uint32_t permissions = 0;
  // The POSIX group ID; 0 on a port without groups.
  uint32_t group = 0;
};

// Opens path, which must name a regular file, for reading from its start.
// Returns null and sets error (ENOENT, EACCES, EISDIR for a folder, EINVAL for
// a pipe or device, ...) otherwise. Never blocks on a pipe or device.
// attributes receives what a later ReplaceContents keeps when the file is gone.
std::unique_ptr<ByteSource> OpenForReading(const std::string& path, FileAttributes& attributes, int& error,
                                           Links links = Links::kFollow);

// Where the last failure that a function here returned on this thread
// happened: the system call that failed, or the rule that refused, and the
// path it was given. Each function here clears it when called and sets it
// when it fails; read it right after the failure.
struct FailedCall {
  std::string call;
  std::string path;
};
const FailedCall& LastFailedCall();

// For the implementations: makes call on path the last failed call of this
// thread and returns cause.
int Failed(int cause, const char* call, const std::string& path);
// For the implementations: forgets the last failed call of this thread.
void ClearFailedCall();

// ReplaceContents' result when the new contents are in place but the system
// could not confirm that they are on disk (the folder's sync failed). Apart
// from every errno value and from the engine's own causes.
inline constexpr int kReplacedUnconfirmed = -1000;

// Makes the file that path names (through any symbolic links that the system
// lets this user follow: the links stay) hold exactly contents, in one step
// that a crash, kill or power cut cannot tear: the old contents or the new,
// never a mix, and no temporary file that a later call does not remove. The
// temporary is never readable by more users than the file it replaces.
// loaded is what the load of the file saw (not known for a file that was not
// loaded): the file in place then keeps its owner, group, permissions and
// extended attributes where the system allows, never granting wider access;
// a loaded file that has vanished is made again with loaded's permissions,
// and its group where this user may give it (else the group's bits narrowed
// to the others'); any other file gets the system's defaults. Refuses
// (EACCES, EPERM, EROFS) a file that the calling user could not open for
// writing. Returns 0 when the contents are durably in place,
// kReplacedUnconfirmed when they are in place but not known to be durable,
// else the cause, with the old file untouched. With Links::kRefuse a link
// at path is refused, and one put there meanwhile is replaced, not followed.
int ReplaceContents(const std::string& path, std::string_view contents, const FileAttributes& loaded,
                    Links links = Links::kFollow);

// Makes a new file at path that holds exactly contents, with the system's
// default owner and permissions, in one step: it appears whole or not at
// all, and the call fails with EEXIST, changing nothing, when anything has
// that name by then (a symbolic link included). Returns as ReplaceContents.
int CreateWithContents(const std::string& path, std::string_view contents);

// Makes an empty file at path with the system's default owner and
// permissions unless anything (a link included) has that name: 0, EEXIST,
// or the cause. Threads and processes may race to make it: one makes it,
// every other gets EEXIST.
int CreateEmptyFile(const std::string& path);

// Makes a new file at path, readable and writable by its owner alone (on
// Windows, with the folder's inherited security), that holds the bytes of
// source, read and written a piece at a time, never held whole. Appears
// whole or not at all, and fails with EEXIST as CreateWithContents does.
// Returns as ReplaceContents; a failed read of source gives its cause.
int CreatePrivateCopy(const std::string& path, ByteSource& source);

// Gives the file at from (a link itself, not what it names) the name to in
// the same folder, failing with EEXIST when to is taken: from and to may
// both name the file for a moment, but it never goes missing. Returns 0,
// kReplacedUnconfirmed when the folder's sync failed, or the cause.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// An advisory lock held on a database file between processes that cooperate:
// one holder at a time, released by the destructor or when the process ends.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on the file that path names, waiting while another process
  // holds it; calls stillWaiting once when the wait has lasted a second.
  // Follows the file when a save replaces it meanwhile. Returns 0 when held,
  // else the cause (ENOENT when there is no such file yet; ELOOP for a link
  // at path with Links::kRefuse).
  int Acquire(const std::string& path, const std::function<void()>& stillWaiting, Links links = Links::kFollow);

  bool held() const { return handle_ >= 0; }

 private:
  intptr_t handle_ = -1;
};

// Faults for tests: the read of a file fails with readError once
// readFailsAfter bytes of it have been read, and the writing of a file fails
// with writeError once writeFailsAfter bytes have been written. -1 means never.
struct Faults {
  int64_t readFailsAfter = -1;
  int readError = 0;
  int64_t writeFailsAfter = -1;
  int writeError = 0;
};

// Installs faults for every later read and write of this process; Faults{}
// removes them.
void InjectFaults(const Faults& faults);

// How many of the wanted bytes a read at offset may return; 0 with error set
// when an injected fault is due. Implementations call it before each read.
size_t ReadBudget(int64_t offset, size_t wanted, int& error);

// The same for a write at offset.
size_t WriteBudget(int64_t offset, size_t wanted, int& error);

}  // namespace recorddb::fs
