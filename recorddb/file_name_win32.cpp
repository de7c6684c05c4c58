// SPDX-License-Identifier: Apache-2.0
#include "recorddb/file_name_win32.hpp"

#include "codec/gb18030_wide.hpp"

namespace recorddb {

std::optional<std::wstring> WideFileName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  return codec::Gb18030ToWide(name);
}

}  // namespace recorddb
