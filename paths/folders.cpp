// SPDX-License-Identifier: Apache-2.0
// The working folder, the same on every system: the C++ library reads it,
// and the engine's spelling of it is the native names' rule.
#include "paths/folders.hpp"

#include <filesystem>
#include <system_error>

#include "paths/native_names.hpp"

namespace paths {

std::string WorkingFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error || folder.empty()) return ".";
  return EngineName(folder).value_or(".");
}

}  // namespace paths
