// SPDX-License-Identifier: Apache-2.0
// The body that every command which changes a database shares: open the
// file, make the change, save, report. The file is written only after the
// whole change has succeeded, so a change that fails leaves it as it was.
#pragma once

#include <functional>
#include <string>

#include "commands.hpp"

namespace tools {

// Opens the database that `database` names, runs change with the password it
// opened under (GB18030), saves the database and prints the sentence that
// change returns as one line on stdout. Throws UserError from any step.
void ChangeDatabase(const DatabaseOptions& database,
                    const std::function<std::string(const std::string& password)>& change);

}  // namespace tools
