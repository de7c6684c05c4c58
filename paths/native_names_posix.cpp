// SPDX-License-Identifier: Apache-2.0
// On POSIX systems a file name is bytes, and the engine's spelling is the
// system's own: every name passes unchanged.
#include "paths/native_names.hpp"

namespace paths {

std::optional<std::filesystem::path::string_type> NativeName(std::string_view name) { return std::string(name); }

std::filesystem::path NativePath(std::string_view name) { return std::filesystem::path(std::string(name)); }

std::optional<std::string> EngineName(const std::filesystem::path& path) { return path.native(); }

}  // namespace paths
