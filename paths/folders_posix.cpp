// SPDX-License-Identifier: Apache-2.0
// The program's folder on Linux is that of /proc/self/exe, the link to the
// running program's file; the installed data lie at a fixed place relative
// to it (config/install_paths.hpp), so an installed tree works wherever it
// is put.
#include <filesystem>
#include <system_error>

#include "config/install_paths.hpp"
#include "paths/folders.hpp"

namespace paths {

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return program.parent_path().string();
}

std::string InstalledDataFolder() {
  const std::string program = ProgramFolder();
  if (program.empty()) return "";
  return (std::filesystem::path(program) / CHENGYU_DATA_DIR_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace paths
