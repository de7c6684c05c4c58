// SPDX-License-Identifier: Apache-2.0
// The system's own calls behind PosixCalls, in force until a test replaces them.
#include "recorddb/posix_calls.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace recorddb::fs {

PosixCalls SystemPosixCalls() {
  return PosixCalls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      ::write,
      ::fsync,
      ::fchown,
      ::fchmod,
      ::linkat,
      ::rename,
      ::unlink,
  };
}

int LastError() { return errno != 0 ? errno : EIO; }

PosixCalls& ActivePosixCalls() {
  static PosixCalls calls = SystemPosixCalls();
  return calls;
}

}  // namespace recorddb::fs
