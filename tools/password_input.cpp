// The terminal's echo is switched off (termios, or the Windows console mode)
// for the one line typed and restored afterwards, also when reading fails.
#include "tools/password_input.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/file_names.hpp"
#include "tools/user_error.hpp"

namespace tools {

namespace {

#ifdef _WIN32

// Turns echo off on the console for its lifetime; the line end the user
// types is shown as a new line when it is restored.
class EchoOff {
 public:
  EchoOff() : console_(GetStdHandle(STD_INPUT_HANDLE)), active_(GetConsoleMode(console_, &saved_) != 0) {
    if (active_) SetConsoleMode(console_, saved_ & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  }
  ~EchoOff() {
    if (!active_) return;
    SetConsoleMode(console_, saved_);
    std::cerr << std::endl;
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  HANDLE console_;
  DWORD saved_ = 0;
  bool active_;
};

// _isatty also holds for the NUL device; only a console can be prompted.
bool StandardInputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

#else

// Turns echo off on the terminal on standard input for its lifetime.
class EchoOff {
 public:
  EchoOff() : active_(::tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!active_) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  ~EchoOff() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  termios saved_{};
  bool active_;
};

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

#endif

void StripLineEnd(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

std::string ReadPasswordFile(const std::string& fileName) {
  std::ifstream in(NativePath(fileName), std::ios::binary);
  if (!in) throw UserError("Cannot read the password file " + fileName + ".");
  std::string line;
  std::getline(in, line);
  if (in.bad()) throw UserError("Cannot read the password file " + fileName + ".");
  StripLineEnd(line);
  return line;
}

bool CanPromptForPassword() { return StandardInputIsTerminal(); }

std::string PromptForPassword(const std::string& prompt) {
  std::cerr << prompt << std::flush;
  std::string line;
  {
    EchoOff echoOff;
    if (!std::getline(std::cin, line)) throw UserError("No password was typed.");
  }
  StripLineEnd(line);
  return line;
}

}  // namespace tools
