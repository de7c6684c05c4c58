// SPDX-License-Identifier: Apache-2.0
// A name from the command line becomes the engine's spelling here (the
// stored form of its text on Windows, its bytes elsewhere); the environment
// turns that spelling into the system's (paths/native_names.hpp).
#include "console/file_names.hpp"

#include "console/text_conversion.hpp"

namespace console {

#ifdef _WIN32

std::string EngineFileName(const std::string& name) { return ToStored(name, "file name"); }

std::string ShownFileName(const std::string& name) { return ToShown(name, false); }

#else

std::string EngineFileName(const std::string& name) { return name; }

std::string ShownFileName(const std::string& name) { return name; }

#endif

std::string FailedCallText(const std::string& call, const std::string& path) {
  if (call.empty()) return "";
  return " (" + call + (path.empty() ? "" : " " + ShownFileName(path)) + ")";
}

}  // namespace console
