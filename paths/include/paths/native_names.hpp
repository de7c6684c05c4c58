// SPDX-License-Identifier: Apache-2.0
// A file name between the engine's spelling and the system's. The engine
// spells every name as bytes: on POSIX systems the system's own bytes, on
// Windows GB18030, which reaches the wide API as UTF-16, so that Chinese
// names work on a system of any ANSI code page. This is the one place that
// knows the rule.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace paths {

// Returns name, spelt as the engine spells file names, in the system's own
// form (bytes, or UTF-16 on Windows); nullopt when it has none (on Windows,
// bytes that are no text of the code page).
std::optional<std::filesystem::path::string_type> NativeName(std::string_view name);

// Returns name, spelt as the engine spells file names, as a path for the
// C++ library's file functions; the empty path when it has no native form.
std::filesystem::path NativePath(std::string_view name);

// Returns path spelt as the engine spells file names; nullopt when it has
// no such spelling (on Windows, a character that the code page lacks, or a
// lone surrogate).
std::optional<std::string> EngineName(const std::filesystem::path& path);

}  // namespace paths
