// SPDX-License-Identifier: Apache-2.0
// The system's own calls behind WindowsCalls, in force until a test replaces them.
#include "recorddb/windows_calls.hpp"

namespace recorddb::fs {

WindowsCalls SystemWindowsCalls() {
  return WindowsCalls{CreateFileW, WriteFile, FlushFileBuffers, SetFileTime, MoveFileExW, DeleteFileW};
}

WindowsCalls& ActiveWindowsCalls() {
  static WindowsCalls calls = SystemWindowsCalls();
  return calls;
}

}  // namespace recorddb::fs
