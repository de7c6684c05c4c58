// SPDX-License-Identifier: Apache-2.0
// What a save carries over from the file it replaces to the new file: owner,
// group, access ACL, extended attributes and mode, never wider access than
// the old file gave.
#pragma once

#include <sys/stat.h>

#include "posix_calls.hpp"
#include "recorddb/file_system.hpp"

namespace recorddb::fs {

// Gives, through sys, the new file fd what the old file (open as oldFd, described by old)
// had: owner and group where this user and the file system allow, every
// extended attribute (the access ACL among them) and the mode. With no old
// file (old null) it gives the vanished file's mode and group when known,
// narrowing the group's bits when the group cannot be given. Returns 0 or
// the cause.
int KeepAttributes(const PosixCalls& sys, int fd, int oldFd, const struct stat* old, const FileAttributes& vanished);

}  // namespace recorddb::fs
