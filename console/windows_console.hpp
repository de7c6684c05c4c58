// SPDX-License-Identifier: Apache-2.0
// The Windows console: a program reads its arguments from the UTF-16 command
// line, and writes to a console in UTF-16 (WriteConsoleW), so Chinese text
// reads correctly in cmd.exe and PowerShell whatever the console's code
// page, which it leaves as it found it. Output redirected to a file or a
// pipe stays UTF-8 with LF line ends, byte for byte what Linux writes.
#pragma once

#include <string>
#include <vector>

namespace console {

// The console set up for the program, and its arguments in UTF-8.
class WindowsConsole {
 public:
  // Makes std::cout and std::cerr write through WriteConsoleW where they are a
  // console, and points argc and argv at the command line's arguments in
  // UTF-8 (kept by this object); leaves them when the line cannot be read.
  WindowsConsole(int& argc, char**& argv);
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
};

}  // namespace console
