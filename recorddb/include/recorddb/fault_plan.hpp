// SPDX-License-Identifier: Apache-2.0
// Faults for tests, the same on every system: what a fault-injecting
// environment (fault_injection_env.hpp) makes of the system calls it
// passes on.
//
// A plan can make the reads of a file fail part way, and its writes, as a
// failing disk or a full one would; fail any one call; or stop right after
// any one call, where a test plays a kill or a power cut (it throws, or
// ends the process). Calls are counted from 0 in the order made, among the
// calls that the plan counts (all of them unless Counting names some).
// Errors are errno values (<cerrno>); the Windows environment gives each as
// the Windows error code that stands for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace recorddb::fs {

class FaultPlan {
 public:
  // The reads of each file opened from now on fail with error once bytes of
  // it have been read; bytes -1 means never.
  FaultPlan& FailReadsAfter(int64_t bytes, int error);
  // The writing of each file opened from now on fails with error once bytes
  // have been written to it; bytes -1 means never.
  FaultPlan& FailWritesAfter(int64_t bytes, int error);
  // Counts only the calls with these names (the fields of PosixCalls or
  // WindowsCalls); every call when names is empty.
  FaultPlan& Counting(std::set<std::string> names);
  // The counted call numbered call fails with error and is not made.
  FaultPlan& FailCall(int call, int error);
  // Runs stop right after the counted call numbered call has been made.
  FaultPlan& StopAfter(int call, std::function<void()> stop);

  // The calls counted so far.
  int counted() const { return counted_; }

  // For the environments. Before a call named name: 0 to make it, or the
  // error to fail it with.
  int Before(const char* name);
  // After a call that Before let through: whether the plan stops here (the
  // caller releases what the call gave, then calls Stop).
  bool StopsHere() const { return stopping_; }
  void Stop();
  // A file was opened as handle: its reads and writes count from 0.
  void Opened(intptr_t handle);
  // How many of the wanted bytes a read of handle may move; 0 with error set
  // when a fault is due. Moved reports the bytes the call moved.
  size_t ReadBudget(intptr_t handle, size_t wanted, int& error) const;
  size_t WriteBudget(intptr_t handle, size_t wanted, int& error) const;
  void Read(intptr_t handle, size_t moved) { read_[handle] += static_cast<int64_t>(moved); }
  void Wrote(intptr_t handle, size_t moved) { written_[handle] += static_cast<int64_t>(moved); }

 private:
  int64_t readFailsAfter_ = -1;
  int readError_ = 0;
  int64_t writeFailsAfter_ = -1;
  int writeError_ = 0;
  std::set<std::string> counting_;
  int failAt_ = -1;
  int failError_ = 0;
  int stopAt_ = -1;
  std::function<void()> stop_;
  int counted_ = 0;
  bool stopping_ = false;
  std::map<intptr_t, int64_t> read_;
  std::map<intptr_t, int64_t> written_;
};

}  // namespace recorddb::fs
