// SPDX-License-Identifier: Apache-2.0
// Replacing the POSIX file layer's system calls for one test: the system's
// own come back when the scope ends, whatever happens in the test.
#pragma once

#include "recorddb/posix_calls.hpp"

namespace testing_support {

class PosixCallsScope {
 public:
  PosixCallsScope() = default;
  ~PosixCallsScope() { recorddb::fs::ActivePosixCalls() = recorddb::fs::SystemPosixCalls(); }
  PosixCallsScope(const PosixCallsScope&) = delete;
  PosixCallsScope& operator=(const PosixCallsScope&) = delete;

  recorddb::fs::PosixCalls& calls() { return recorddb::fs::ActivePosixCalls(); }
};

}  // namespace testing_support
