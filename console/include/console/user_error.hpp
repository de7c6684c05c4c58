// SPDX-License-Identifier: Apache-2.0
// The error that a user can cause: a wrong argument, a missing file, a wrong
// password. Its text is one sentence. Thrown out of a console program's body
// (console_main.hpp), it is printed on stderr as "PROGRAM: SENTENCE" and the
// program ends with its error status: 1 for recorddb, 2 for chengyu-cli,
// whose 1 says that nothing was found, as grep's does.
#pragma once

#include <stdexcept>

namespace console {

class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace console
