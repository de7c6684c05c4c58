// SPDX-License-Identifier: Apache-2.0
// A failure with its context, after LevelDB's Status: the cause, as
// DbLastError gives it, the system call that failed and the path it was
// given, so that a message can tell a protected link from a folder that may
// not be written.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace recorddb {

class Status {
 public:
  // No failure.
  Status() = default;
  Status(int32_t cause, std::string call, std::string path)
      : cause_(cause), call_(std::move(call)), path_(std::move(path)) {}

  bool ok() const { return cause_ == 0; }
  // A system error number, a Windows error past kWindowsErrorBase, or one of
  // the engine's kDb causes; 0 for none.
  int32_t cause() const { return cause_; }
  // The system call that failed ("open", "rename", ...) or the rule that
  // refused ("follow link"); "" where the cause is the engine's own.
  const std::string& call() const { return call_; }
  // The path the call was given, as the engine spells file names.
  const std::string& path() const { return path_; }

 private:
  int32_t cause_ = 0;
  std::string call_;
  std::string path_;
};

}  // namespace recorddb
