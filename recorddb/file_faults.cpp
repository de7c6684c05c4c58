// SPDX-License-Identifier: Apache-2.0
// Injected read and write failures for tests, shared by every platform's
// file calls. Without injected faults every budget is the whole request.
#include "recorddb/file_system.hpp"

namespace recorddb::fs {

namespace {

Faults& Current() {
  static Faults faults;
  return faults;
}

size_t Budget(int64_t limit, int fault, int64_t offset, size_t wanted, int& error) {
  if (limit < 0) return wanted;
  if (offset >= limit) {
    error = fault;
    return 0;
  }
  const auto left = static_cast<uint64_t>(limit - offset);
  return left < wanted ? static_cast<size_t>(left) : wanted;
}

}  // namespace

void InjectFaults(const Faults& faults) { Current() = faults; }

size_t ReadBudget(int64_t offset, size_t wanted, int& error) {
  return Budget(Current().readFailsAfter, Current().readError, offset, wanted, error);
}

size_t WriteBudget(int64_t offset, size_t wanted, int& error) {
  return Budget(Current().writeFailsAfter, Current().writeError, offset, wanted, error);
}

}  // namespace recorddb::fs
