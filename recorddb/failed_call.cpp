// SPDX-License-Identifier: Apache-2.0
// The context of the file layer's last failure, one for each thread, so
// that the history's thread and the window's never mix theirs.
#include "recorddb/file_system.hpp"

namespace recorddb::fs {

namespace {

FailedCall& Current() {
  thread_local FailedCall failed;
  return failed;
}

}  // namespace

const FailedCall& LastFailedCall() { return Current(); }

int Failed(int cause, const char* call, const std::string& path) {
  Current() = FailedCall{call, path};
  return cause;
}

void ClearFailedCall() { Current() = FailedCall{}; }

}  // namespace recorddb::fs
