// SPDX-License-Identifier: Apache-2.0
// Text laid out for a terminal: its width, and lines wrapped to it counting
// a Chinese character as two columns.
#pragma once

#include <string>
#include <string_view>

namespace dictionary {

// Returns the width of the terminal that standard output is, else the
// number in $COLUMNS, else 80.
int TerminalWidth();

// Returns utf8 with every line longer than width columns broken: at the last
// space that fits when the line has one, else after the last character that
// fits. East Asian wide characters take two columns. Lines end with LF.
std::string WrapLines(std::string_view utf8, int width);

}  // namespace dictionary
