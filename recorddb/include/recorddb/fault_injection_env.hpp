// SPDX-License-Identifier: Apache-2.0
// The fault-injecting environment for tests: the system's environment with
// each of its system calls first put to a FaultPlan, which may fail it,
// shorten or fail a read or a write, or stop right after it.
#pragma once

#include <memory>

#include "recorddb/env.hpp"
#include "recorddb/fault_plan.hpp"

namespace recorddb {

// A new environment of this system whose calls follow plan, which must
// outlive it.
std::unique_ptr<Env> NewFaultInjectionEnv(fs::FaultPlan& plan);

}  // namespace recorddb
