// SPDX-License-Identifier: Apache-2.0
// std::cout writes through the C library's stdout, which keeps the bytes a
// failed write could not place; flushing once more gives the cause afresh.
#include "tools/standard_output.hpp"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "tools/failure_causes.hpp"
#include "tools/user_error.hpp"

namespace tools {

void FinishOutput() {
  errno = 0;
  const bool flushed = static_cast<bool>(std::cout.flush());
  if (flushed && std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  if (errno == 0) std::fflush(stdout);
  const int cause = errno != 0 ? errno : EIO;
  throw UserError("Cannot write the output: " + CauseOf(cause) + ".");
}

}  // namespace tools
