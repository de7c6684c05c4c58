// SPDX-License-Identifier: Apache-2.0
// File names given on the command line. On POSIX systems they are bytes and
// pass through unchanged. On Windows the tool receives its arguments as
// UTF-8 (from the system's UTF-16 command line), opens files itself through
// the UTF-16 form, and hands the engine the GB18030 form it expects.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

// Returns name as the engine's file operations take it. Throws UserError
// when name has no GB18030 form.
std::string EngineFileName(const std::string& name);

// Returns name as a path for the C++ library's file functions.
std::filesystem::path NativePath(const std::string& name);

}  // namespace tools
