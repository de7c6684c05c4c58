// SPDX-License-Identifier: Apache-2.0
// The counting and budgets of a fault plan.
#include "recorddb/fault_plan.hpp"

#include <utility>

namespace recorddb::fs {

namespace {

// A negative limit means none. With limit 10, done 7 and wanted 5 the result is 3; once done
// reaches 10, error is set. Otherwise error is left alone, so callers must start it at 0.
size_t Budget(int64_t limit, int fault, int64_t done, size_t wanted, int& error) {
  if (limit < 0) return wanted;
  if (done >= limit) {
    error = fault;
    return 0;
  }
  // Positive here, so the cast keeps its value; comparing in 64 bits keeps a large remainder from
  // being cut where size_t is narrower.
  const auto left = static_cast<uint64_t>(limit - done);
  return left < wanted ? static_cast<size_t>(left) : wanted;
}

int64_t DoneOn(const std::map<intptr_t, int64_t>& done, intptr_t handle) {
  const auto found = done.find(handle);
  return found == done.end() ? 0 : found->second;
}

}  // namespace

FaultPlan& FaultPlan::FailReadsAfter(int64_t bytes, int error) {
  readFailsAfter_ = bytes;
  readError_ = error;
  return *this;
}

FaultPlan& FaultPlan::FailWritesAfter(int64_t bytes, int error) {
  writeFailsAfter_ = bytes;
  writeError_ = error;
  return *this;
}

// An empty set counts calls of every name.
FaultPlan& FaultPlan::Counting(std::set<std::string> names) {
  counting_ = std::move(names);
  return *this;
}

FaultPlan& FaultPlan::FailCall(int call, int error) {
  failAt_ = call;
  failError_ = error;
  return *this;
}

FaultPlan& FaultPlan::StopAfter(int call, std::function<void()> stop) {
  stopAt_ = call;
  stop_ = std::move(stop);
  return *this;
}

int FaultPlan::Before(const char* name) {
  // Cleared first, so that a call left uncounted or made to fail never inherits an earlier call's
  // stop.
  stopping_ = false;
  if (!counting_.empty() && counting_.count(name) == 0) return 0;
  const int call = counted_++;
  // When one call is set both to fail and to stop, the failure wins.
  if (call == failAt_) return failError_;
  // Without a stop function this stays false, so Stop is not asked to call an empty one.
  stopping_ = call == stopAt_ && stop_;
  return 0;
}

void FaultPlan::Stop() {
  stopping_ = false;
  stop_();
}

void FaultPlan::Opened(intptr_t handle) {
  read_.erase(handle);
  written_.erase(handle);
}

size_t FaultPlan::ReadBudget(intptr_t handle, size_t wanted, int& error) const {
  return Budget(readFailsAfter_, readError_, DoneOn(read_, handle), wanted, error);
}

size_t FaultPlan::WriteBudget(intptr_t handle, size_t wanted, int& error) const {
  return Budget(writeFailsAfter_, writeError_, DoneOn(written_, handle), wanted, error);
}

}  // namespace recorddb::fs
