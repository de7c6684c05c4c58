// SPDX-License-Identifier: Apache-2.0
// On Windows the engine spells a name in GB18030 and the system in UTF-16;
// the codec converts between the two, refusing what has no form in the
// other instead of guessing.
#include "paths/native_names.hpp"

#include "codec/gb18030_wide.hpp"

namespace paths {

std::optional<std::filesystem::path::string_type> NativeName(std::string_view name) {
  return codec::Gb18030ToWide(name);
}

std::filesystem::path NativePath(std::string_view name) {
  return std::filesystem::path(NativeName(name).value_or(std::wstring()));
}

std::optional<std::string> EngineName(const std::filesystem::path& path) { return codec::WideToGb18030(path.native()); }

}  // namespace paths
