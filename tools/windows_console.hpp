// SPDX-License-Identifier: Apache-2.0
// The Windows console: the tool reads its arguments from the UTF-16 command
// line and writes UTF-8, so Chinese text reads correctly in cmd.exe and
// PowerShell whatever the system's ANSI code page.
#pragma once

#include <string>
#include <vector>

namespace tools {

// Switches the console's input and output code pages to UTF-8 (when the
// tool runs in a console) and returns the command line's arguments, the
// program name first, in UTF-8.
std::vector<std::string> PrepareWindowsConsole();

}  // namespace tools
