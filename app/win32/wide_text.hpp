// SPDX-License-Identifier: Apache-2.0
// Between the engine's GBK/GB18030 bytes and the UTF-16 of the wide Win32
// functions. Every text the window shows or reads crosses here, so Chinese
// shows correctly whatever the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace dictionary {

// Returns gbk in UTF-16; a byte that begins no character becomes U+FFFD.
std::wstring ToWide(std::string_view gbk);

// Returns wide in GBK/GB18030; "" when a character has no form there.
std::string FromWide(std::wstring_view wide);

}  // namespace dictionary
