// SPDX-License-Identifier: Apache-2.0
// File names given on the command line. On POSIX systems they are bytes and
// pass through unchanged. On Windows a console program receives its
// arguments as UTF-8 (from the system's UTF-16 command line) and hands the
// engine, and the environment that it opens its own files through
// (recorddb/env.hpp), the GB18030 form they expect.
#pragma once

#include <string>

namespace console {

// Returns name as the engine's file operations take it. Throws UserError
// when name has no GB18030 form.
std::string EngineFileName(const std::string& name);

// Returns name, spelt as the engine spells file names, as the user reads it
// (UTF-8).
std::string ShownFileName(const std::string& name);

// Returns where a failure happened, for a message: " (CALL PATH)" for the
// system call that failed on path (spelt as the engine spells file names);
// "" when call is empty.
std::string FailedCallText(const std::string& call, const std::string& path);

}  // namespace console
