// SPDX-License-Identifier: Apache-2.0
// The system's own calls behind PosixCalls, and the process's default
// environment, which makes them.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

#include "system_env.hpp"

namespace recorddb {

namespace fs {

namespace {

int ListFolder(const char* path, std::vector<std::string>& names) {
  DIR* folder = ::opendir(path);
  if (folder == nullptr) return -1;
  names.clear();
  // readdir returns null both at the end of the folder and on failure, and only errno tells them
  // apart, so it must start at 0.
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // Kept aside because closedir may set errno itself, and LastError reads it after the call.
  const int error = errno;
  ::closedir(folder);
  errno = error;
  return error == 0 ? 0 : -1;
}

}  // namespace

PosixCalls SystemPosixCalls() {
  // The entries follow the member order of PosixCalls. Neighbours such as stat and lstat share a
  // signature, so swapping them would still compile.
  return PosixCalls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      ::close,
      ::read,
      ::write,
      ::fsync,
      ::fstat,
      [](const char* path, struct stat* info) { return ::stat(path, info); },
      ::lstat,
      ::readlink,
      ::pathconf,
      ListFolder,
      ::fchown,
      ::fchmod,
      ::mkdir,
      ::chmod,
      ::flistxattr,
      ::fgetxattr,
      ::fsetxattr,
      ::fremovexattr,
      ::linkat,
      ::rename,
      ::unlink,
      ::flock,
  };
}

// Falls back to EIO, because a failure reported as 0 would read as success.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace fs

Env& Env::Default() {
  static SystemEnv env;
  return env;
}

}  // namespace recorddb
