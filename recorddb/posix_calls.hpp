// SPDX-License-Identifier: Apache-2.0
// The system calls through which the POSIX file layer creates, writes, syncs,
// links, renames and removes files.
//
// They are the system's own unless a test installs others: one that records
// each write and sync to play a power cut, or one that fails a call the disk
// or the file system would rarely fail. Only the file layer and its tests
// use this header.
#pragma once

#include <sys/types.h>

namespace recorddb::fs {

struct PosixCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*fchmod)(int fd, mode_t mode);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The calls in force; a test may replace any of them and must put the
// system's back (SystemPosixCalls) when it ends.
PosixCalls& ActivePosixCalls();

// The system's own calls.
PosixCalls SystemPosixCalls();

// errno after a failed call, never 0: the cause the file layer reports.
int LastError();

}  // namespace recorddb::fs
