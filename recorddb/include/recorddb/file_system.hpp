// SPDX-License-Identifier: Apache-2.0
// The words of the environment's file operations (env.hpp): what a path
// names, whether links are followed, what a load saw of its file, and where
// the last one that failed failed.
#pragma once

#include <cstdint>
#include <string>

namespace recorddb::fs {

// What a path names; a symbolic link counts as what it leads to.
enum class PathKind { kMissing, kRegularFile, kDirectory, kOther };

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
  // The POSIX owner's user ID; 0 on a port without owners.
  uint32_t owner = 0;
};

// What tells one version of a file from the next: its last change (in the
// system's own units) and its size.
struct FileStamp {
  int64_t changed = 0;
  uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// Where the last failure that an environment's operation (env.hpp) returned
// on this thread happened: the system call that failed, or the rule that
// refused, and the path it was given. Each operation of the system's
// environment clears it when called and sets it when it fails; read it
// right after the failure.
struct FailedCall {
  std::string call;
  std::string path;
};
const FailedCall& LastFailedCall();

// For the environments: makes call on path the last failed call of this
// thread and returns cause.
int Failed(int cause, const char* call, const std::string& path);
// For the environments: forgets the last failed call of this thread.
void ClearFailedCall();

// ReplaceContents' result when the new contents are in place but the system
// could not confirm that they are on disk (the folder's sync failed). Apart
// from every errno value and from the engine's own causes.
inline constexpr int kReplacedUnconfirmed = -1000;

}  // namespace recorddb::fs
