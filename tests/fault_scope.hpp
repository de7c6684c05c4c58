// SPDX-License-Identifier: Apache-2.0
// Putting a system environment's calls to a fault plan for one test: the
// calls it had come back when the scope ends, whatever happens in the test.
#pragma once

#include "recorddb/fault_plan.hpp"
#include "test_support.hpp"

namespace testing_support {

class FaultScope {
 public:
  FaultScope(SystemEnv& env, const recorddb::fs::FaultPlan& plan) : plan_(plan), env_(env), before_(env.calls()) {
    env_.calls() = recorddb::fs::WithFaults(before_, plan_);
  }
  ~FaultScope() { env_.calls() = before_; }
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;

  const recorddb::fs::FaultPlan& plan() const { return plan_; }

 private:
  recorddb::fs::FaultPlan plan_;
  SystemEnv& env_;
  decltype(SystemCalls()) before_;
};

}  // namespace testing_support
