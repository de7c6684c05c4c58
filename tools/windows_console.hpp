// SPDX-License-Identifier: Apache-2.0
// The Windows console: the tool reads its arguments from the UTF-16 command
// line, and writes to a console in UTF-16 (WriteConsoleW), so Chinese text
// reads correctly in cmd.exe and PowerShell whatever the console's code
// page, which it leaves as it found it. Output redirected to a file or a
// pipe stays UTF-8 with LF line ends, byte for byte what Linux writes.
#pragma once

#include <string>
#include <vector>

namespace tools {

// Makes std::cout and std::cerr write through WriteConsoleW where they are a
// console, and returns the command line's arguments, the program name
// first, in UTF-8.
std::vector<std::string> PrepareWindowsConsole();

}  // namespace tools
