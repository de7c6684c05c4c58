// The terminal's echo is switched off with termios for the one line typed and
// restored afterwards, also when reading fails.
#include "tools/password_input.hpp"

#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "tools/user_error.hpp"

namespace tools {

namespace {

// Turns echo off on a terminal for its lifetime.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd), active_(::tcgetattr(fd, &saved_) == 0) {
    if (!active_) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(fd_, TCSAFLUSH, &quiet);
  }
  ~EchoOff() {
    if (active_) ::tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_;
};

void StripLineEnd(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

std::string ReadPasswordFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw UserError("Cannot read the password file " + fileName + ".");
  std::string line;
  std::getline(in, line);
  if (in.bad()) throw UserError("Cannot read the password file " + fileName + ".");
  StripLineEnd(line);
  return line;
}

bool CanPromptForPassword() { return ::isatty(STDIN_FILENO) == 1; }

std::string PromptForPassword(const std::string& prompt) {
  std::cerr << prompt << std::flush;
  std::string line;
  {
    EchoOff echoOff(STDIN_FILENO);
    if (!std::getline(std::cin, line)) throw UserError("No password was typed.");
  }
  StripLineEnd(line);
  return line;
}

}  // namespace tools
