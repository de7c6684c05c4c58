// SPDX-License-Identifier: Apache-2.0
// Wrapping walks each line character by character, keeping the column and
// the last space seen; a wrap at a space drops that space.
#include "terminal_text.hpp"

#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace dictionary {

namespace {

// The code point that starts at text[at] and its length in bytes.
char32_t Decode(std::string_view text, size_t at, size_t& length) {
  // Read bytes as unsigned, since a plain char may be signed and would then compare below 0x80 for
  // every byte beyond ASCII.
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the text counts as one byte, so the loop below reads nothing
  // past the end.
  if (at + length > text.size()) length = 1;
  if (length == 1) return lead;
  // The mask keeps the lead byte's payload bits: E6 88 90 has length 3, so 0xE6 & 0x0F gives 6,
  // and the two following bytes make it 0x188, then 0x6210.
  char32_t code = lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (byte(at + i) & 0x3F);
  return code;
}

int Columns(char32_t code) {
  const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                    (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                    (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                    (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
  return wide ? 2 : 1;
}

// With width 5, "ab cdef" breaks when e comes at column 5: "ab" goes out, start moves to c, and
// column becomes 5 - 3 = 2, the width of the "cd" carried over.
void WrapLine(std::string_view line, int width, std::string& out) {
  size_t start = 0;       // where the current output line starts
  size_t lastSpace = std::string_view::npos;
  int column = 0;
  int columnAfterSpace = 0;
  for (size_t at = 0; at < line.size();) {
    size_t length = 0;
    const char32_t code = Decode(line, at, length);
    const int columns = Columns(code);
    // Requiring at > start puts at least one character on each line broken here, even one wider
    // than width.
    if (column + columns > width && at > start) {
      if (code == U' ') {
        out.append(line.substr(start, at - start)).push_back('\n');
        start = at + 1;
        column = 0;
        lastSpace = std::string_view::npos;
        at += 1;
        continue;
      }
      if (lastSpace != std::string_view::npos) {
        out.append(line.substr(start, lastSpace - start)).push_back('\n');
        start = lastSpace + 1;
        column -= columnAfterSpace;
      } else {
        out.append(line.substr(start, at - start)).push_back('\n');
        start = at;
        column = 0;
      }
      lastSpace = std::string_view::npos;
    }
    if (code == U' ') {
      lastSpace = at;
      columnAfterSpace = column + 1;
    }
    column += columns;
    at += length;
  }
  out.append(line.substr(start)).push_back('\n');
}

}  // namespace

int TerminalWidth() {
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) {
    // Both edges of srWindow are inclusive: Left 0 and Right 79 make 80 columns.
    return info.srWindow.Right - info.srWindow.Left + 1;
  }
#else
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
#endif
  if (const char* columns = std::getenv("COLUMNS")) {
    // atoi gives 0 for text that is no number, which falls through to 80.
    const int width = std::atoi(columns);
    if (width > 0) return width;
  }
  return 80;
}

std::string WrapLines(std::string_view utf8, int width) {
  // A wide character needs two columns, so no narrower width could hold one.
  if (width < 2) width = 2;
  std::string out;
  size_t start = 0;
  for (;;) {
    const size_t end = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Drop the CR of a CR LF ending, which would otherwise take up a column.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    WrapLine(line, width, out);
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

}  // namespace dictionary
