// SPDX-License-Identifier: Apache-2.0
// Names the cause of a failed open or save in words a user can act on.
#pragma once

#include <cstdint>
#include <string>

namespace tools {

// Returns a short English phrase for error, a DbLastError value: a system
// error number or one of the engine's kDb causes.
std::string CauseOf(int32_t error);

}  // namespace tools
