// SPDX-License-Identifier: Apache-2.0
// Why a file named on the command line could not be read, worded for the
// sentence "Cannot read the ... file NAME: CAUSE."
#pragma once

#include <string>

namespace tools {

// Returns the cause in English: "no such file", "it is a folder", or the
// engine's wording of any other errno value or engine cause.
std::string InputFileCause(int cause);

}  // namespace tools
