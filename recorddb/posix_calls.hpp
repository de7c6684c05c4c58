// SPDX-License-Identifier: Apache-2.0
// The table of system calls through which the environment on POSIX systems
// (system_env.hpp) makes every file call: opening, reading, writing, syncing,
// describing, linking, renaming, removing, making and listing folders,
// carrying owners, modes and extended attributes over, and locking.
//
// A SystemEnv's calls are the system's own unless a test gives it others: one
// that records each write and sync to play a power cut, or one that fails a
// call the disk or the file system would rarely fail. Each environment has
// its own table; no other environment sees a test's calls. Only the
// environment and its tests use this header.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>


namespace recorddb::fs {

// Each call has the system call's contract: -1 (or null) with errno set on
// failure.
struct PosixCalls {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<int(int fd)> close;
  std::function<ssize_t(int fd, void* buffer, size_t size)> read;
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(int fd, struct stat* info)> fstat;
  std::function<int(const char* path, struct stat* info)> stat;
  std::function<int(const char* path, struct stat* info)> lstat;
  std::function<ssize_t(const char* path, char* buffer, size_t size)> readlink;
  std::function<long(const char* path, int name)> pathconf;
  // Sets names to the names in folder (without "." and ".."): 0, or -1.
  std::function<int(const char* folder, std::vector<std::string>& names)> listFolder;
  std::function<int(int fd, uid_t owner, gid_t group)> fchown;
  std::function<int(int fd, mode_t mode)> fchmod;
  std::function<int(const char* path, mode_t mode)> mkdir;
  std::function<int(const char* path, mode_t mode)> chmod;
  std::function<ssize_t(int fd, char* names, size_t size)> flistxattr;
  std::function<ssize_t(int fd, const char* name, void* value, size_t size)> fgetxattr;
  std::function<int(int fd, const char* name, const void* value, size_t size, int flags)> fsetxattr;
  std::function<int(int fd, const char* name)> fremovexattr;
  std::function<int(int fromFolder, const char* from, int toFolder, const char* to, int flags)> linkat;
  std::function<int(const char* from, const char* to)> rename;
  std::function<int(const char* path)> unlink;
  std::function<int(int fd, int operation)> flock;
};

// The system's own calls.
PosixCalls SystemPosixCalls();

class FaultPlan;

// calls, each first put to plan (fault_plan.hpp), which must outlive them.
PosixCalls WithFaults(PosixCalls calls, FaultPlan& plan);

// errno after a failed call, never 0: the cause the file layer reports.
int LastError();

}  // namespace recorddb::fs
