// SPDX-License-Identifier: Apache-2.0
// The system's environment: the one implementation of Env on this system
// (env_posix.cpp on POSIX systems, env_win32.cpp on Windows), which makes
// every file call through a table of the system's calls of its own
// (posix_calls.hpp, windows_calls.hpp). Env::Default() is one of these; a
// test builds its own, with calls of its choosing. Only the environment and
// its tests use this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "recorddb/env.hpp"
#ifdef _WIN32
#include "windows_calls.hpp"
#else
#include "posix_calls.hpp"
#endif

namespace recorddb {

namespace fs {

// This system's table of calls, and its own calls.
#ifdef _WIN32
using SystemCallTable = WindowsCalls;
inline WindowsCalls SystemCalls() { return SystemWindowsCalls(); }
#else
using SystemCallTable = PosixCalls;
inline PosixCalls SystemCalls() { return SystemPosixCalls(); }
#endif

}  // namespace fs

class SystemEnv : public Env {
 public:
  explicit SystemEnv(fs::SystemCallTable calls = fs::SystemCalls());

  // The calls in force; a test may replace any of them between operations.
  fs::SystemCallTable& calls() { return calls_; }

  fs::PathKind KindOf(const std::string& path, int& error) override;
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path, fs::FileAttributes& attributes, int& error,
                                             fs::Links links) override;
  std::unique_ptr<ByteSource> OpenStream(const std::string& path, int& error) override;
  int ReplaceContents(const std::string& path, std::string_view contents, const fs::FileAttributes& loaded,
                      fs::Links links) override;
  int CreateWithContents(const std::string& path, std::string_view contents) override;
  int CreateEmptyFile(const std::string& path) override;
  int CreatePrivateCopy(const std::string& path, ByteSource& source) override;
  int RenameWithoutReplacing(const std::string& from, const std::string& to) override;
  int MakeFolders(const std::string& path) override;
  std::vector<std::string> FilesNamedAfter(const std::string& path, std::string_view suffix) override;
  int StampOf(const std::string& path, fs::FileStamp& stamp) override;
  int LockFile(const std::string& path, const std::function<void()>& stillWaiting, fs::Links links,
               intptr_t& handle) override;
  void UnlockFile(intptr_t handle) override;

 private:
  fs::SystemCallTable calls_;
};

}  // namespace recorddb
