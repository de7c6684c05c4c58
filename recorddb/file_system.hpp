// SPDX-License-Identifier: Apache-2.0
// The words of the environment's file operations (env.hpp): what a path
// names, whether links are followed, what a load saw of its file.
//
// Tests can make reads and writes fail part way (InjectFaults), as a failing
// disk or a full one would; every implementation honours the injected faults
// through ReadBudget and WriteBudget.
#pragma once

#include <cstddef>
#include <cstdint>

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
};

// ReplaceContents' result when the new contents are in place but the system
// could not confirm that they are on disk (the folder's sync failed). Apart
// from every errno value and from the engine's own causes.
inline constexpr int kReplacedUnconfirmed = -1000;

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
