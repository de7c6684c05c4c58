// SPDX-License-Identifier: Apache-2.0
// A stream buffer per console handle collects the program's UTF-8 bytes and
// hands whole characters to WriteConsoleW; bytes of a character cut by the
// buffer's end wait for the rest.
#include "windows_console.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

namespace console {

namespace {

std::string ToUtf8(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.pop_back();
  return text;
}

// How many of the size bytes at text end on a whole UTF-8 character.
size_t WholeCharacters(const char* text, size_t size) {
  for (size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + sizeof buffer_); }

 protected:
  int_type overflow(int_type c) override {
    if (!Flush()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return Flush() ? 0 : -1; }

 private:
  // Writes the whole characters held and keeps the rest; false when the
  // console refuses them.
  bool Flush() {
    const auto held = static_cast<size_t>(pptr() - pbase());
    const size_t whole = WholeCharacters(pbase(), held);
    bool ok = true;
    if (whole > 0) {
      std::wstring wide(whole, L'\0');
      wide.resize(static_cast<size_t>(
          MultiByteToWideChar(CP_UTF8, 0, pbase(), static_cast<int>(whole), wide.data(), static_cast<int>(wide.size()))));
      DWORD wrote = 0;
      ok = wide.empty() || WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &wrote, nullptr) != 0;
    }
    const size_t rest = held - whole;
    std::char_traits<char>::move(buffer_, pbase() + whole, rest);
    setp(buffer_, buffer_ + sizeof buffer_);
    pbump(static_cast<int>(rest));
    return ok;
  }

  HANDLE console_;
  char buffer_[4096];
};

// Makes stream write through WriteConsoleW when handle is a console. The
// buffer is never deleted: the streams flush through it at the very end.
void WriteToConsole(std::ostream& stream, DWORD handle) {
  const HANDLE console = GetStdHandle(handle);
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) return;
  stream.flush();
  stream.rdbuf(new ConsoleBuffer(console));
}

}  // namespace

WindowsConsole::WindowsConsole(int& argc, char**& argv) {
  // Output redirected to a file or a pipe holds the same bytes as on Linux:
  // LF line ends, not the C library's CR LF of text mode.
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) _setmode(_fileno(stdout), _O_BINARY);
  WriteToConsole(std::cout, STD_OUTPUT_HANDLE);
  WriteToConsole(std::cerr, STD_ERROR_HANDLE);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return;
  for (int i = 0; i < count; ++i) arguments_.push_back(ToUtf8(wide[i]));
  LocalFree(wide);
  if (arguments_.empty()) return;
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  argc = count;
  argv = argv_.data();
}

}  // namespace console
