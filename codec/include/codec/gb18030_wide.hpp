// SPDX-License-Identifier: Apache-2.0
// On Windows only: conversion between GB18030 bytes and the UTF-16 of the
// wide Win32 functions, through code page 54936 (GB18030) where the system
// has it, else 936 (GBK), which holds every character of the dictionary.
// Every text and file name that crosses to the Windows API goes this way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace codec {

// Returns gb in UTF-16; nullopt when gb is not valid text in that code page.
std::optional<std::wstring> Gb18030ToWide(std::string_view gb);

// Returns gb in UTF-16, a byte that begins no character becoming the
// system's replacement character. For display.
std::wstring Gb18030ToWideLossy(std::string_view gb);

// Returns wide in GB18030; nullopt when a character has no form there.
std::optional<std::string> WideToGb18030(std::wstring_view wide);

}  // namespace codec
