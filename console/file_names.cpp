// SPDX-License-Identifier: Apache-2.0
// A name from the command line becomes the engine's spelling here (the
// stored form of its text on Windows, its bytes elsewhere); the system's
// form of that spelling is the native names' rule (paths/native_names.hpp).
#include "console/file_names.hpp"

#include "console/text_conversion.hpp"
#include "paths/native_names.hpp"

namespace console {

#ifdef _WIN32

std::string EngineFileName(const std::string& name) { return ToStored(name, "file name"); }

std::string ShownFileName(const std::string& name) { return ToShown(name, false); }

#else

std::string EngineFileName(const std::string& name) { return name; }

std::string ShownFileName(const std::string& name) { return name; }

#endif

std::filesystem::path NativePath(const std::string& name) { return paths::NativePath(EngineFileName(name)); }

std::string FailedCallText(const std::string& call, const std::string& path) {
  if (call.empty()) return "";
  return " (" + call + (path.empty() ? "" : " " + ShownFileName(path)) + ")";
}

}  // namespace console
