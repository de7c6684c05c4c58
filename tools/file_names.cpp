// SPDX-License-Identifier: Apache-2.0
#include "tools/file_names.hpp"

#include "tools/text_conversion.hpp"

namespace tools {

#ifdef _WIN32

std::string EngineFileName(const std::string& name) { return ToStored(name, "file name"); }

std::filesystem::path NativePath(const std::string& name) {
  // The path constructor takes char8_t text as UTF-8, whereas on Windows it would read a plain
  // std::string in the system's narrow code page and garble non-ASCII names.
  const std::u8string utf8(name.begin(), name.end());
  return std::filesystem::path(utf8);
}

std::string ShownFileName(const std::string& name) { return ToShown(name, false); }

#else

std::string EngineFileName(const std::string& name) { return name; }

std::filesystem::path NativePath(const std::string& name) { return std::filesystem::path(name); }

std::string ShownFileName(const std::string& name) { return name; }

#endif

std::string FailedCallText(const std::string& call, const std::string& path) {
  // The result brings its own leading space, so callers append it straight after the cause: call
  // "open" with path "a.db" gives " (open a.db)", and an empty path gives " (open)".
  if (call.empty()) return "";
  return " (" + call + (path.empty() ? "" : " " + ShownFileName(path)) + ")";
}

}  // namespace tools
