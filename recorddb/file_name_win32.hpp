// SPDX-License-Identifier: Apache-2.0
// File names on Windows: the engine's names are GBK/GB18030 bytes, and every
// file is opened through the name's UTF-16 form with the wide API, so that
// Chinese names work on a system of any ANSI code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace recorddb {

// Returns name in UTF-16 (from code page 54936, GB18030, or 936, GBK, where
// the system has no 54936); nullopt for an empty name or bytes that are no
// valid text in that code page.
std::optional<std::wstring> WideFileName(std::string_view name);

}  // namespace recorddb
