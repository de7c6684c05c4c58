// SPDX-License-Identifier: Apache-2.0
// File names on Windows: the engine's names are GBK/GB18030 bytes, and every
// file is opened through the name's UTF-16 form with the wide API, so that
// Chinese names work on a system of any ANSI code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace recorddb {

// Returns name in UTF-16 (codec::Gb18030ToWide); nullopt for an empty name,
// a name holding a NUL byte, or bytes that are no valid text.
std::optional<std::wstring> WideFileName(std::string_view name);

}  // namespace recorddb
