// SPDX-License-Identifier: Apache-2.0
// The error that a user can cause: a wrong argument, a missing file, a wrong
// password. Its text is one sentence; the program prints it on stderr and
// ends with exit status 1.
#pragma once

#include <stdexcept>

namespace tools {

class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tools
