// SPDX-License-Identifier: Apache-2.0
// File names on Windows: the engine's names are GBK/GB18030 bytes, and every
// file is opened through the name's UTF-16 form with the wide API, so that
// Chinese names work on a system of any ANSI code page, and as a full path
// with the \\?\ prefix, so that names of any length work.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace recorddb {

// Returns name in UTF-16 (paths::NativeName); nullopt for an empty name,
// a name holding a NUL byte, or bytes that are no valid text.
std::optional<std::wstring> WideFileName(std::string_view name);

// Returns name as a full path with the \\?\ prefix (\\?\UNC\ for a share), which
// lifts the limit of MAX_PATH characters from every wide file call; name
// itself when it has a prefix already or the system cannot make it full.
std::wstring ExtendedPath(const std::wstring& name);

}  // namespace recorddb
