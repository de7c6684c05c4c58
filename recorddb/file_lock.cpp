// SPDX-License-Identifier: Apache-2.0
// A lock held through the environment that took it.
#include "recorddb/env.hpp"

namespace recorddb::fs {

FileLock::~FileLock() {
  if (env_ != nullptr) env_->UnlockFile(handle_);
}

int FileLock::Acquire(const std::string& path, const std::function<void()>& stillWaiting, Links links, Env& env) {
  intptr_t handle = -1;
  if (const int error = env.LockFile(path, stillWaiting, links, handle)) return error;
  if (env_ != nullptr) env_->UnlockFile(handle_);
  env_ = &env;
  handle_ = handle;
  return 0;
}

}  // namespace recorddb::fs
