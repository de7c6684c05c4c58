// SPDX-License-Identifier: Apache-2.0
// Replacing a POSIX environment's system calls for one test: the system's
// own come back when the scope ends, whatever happens in the test.
#pragma once

#include "system_env.hpp"

namespace testing_support {

class PosixCallsScope {
 public:
  explicit PosixCallsScope(recorddb::SystemEnv& env) : env_(env) {}
  ~PosixCallsScope() { env_.calls() = recorddb::fs::SystemPosixCalls(); }
  PosixCallsScope(const PosixCallsScope&) = delete;
  PosixCallsScope& operator=(const PosixCallsScope&) = delete;

  recorddb::fs::PosixCalls& calls() { return env_.calls(); }

 private:
  recorddb::SystemEnv& env_;
};

}  // namespace testing_support
