// SPDX-License-Identifier: Apache-2.0
// The terminal's echo is switched off with termios for the one line typed and
// restored afterwards: also when reading fails, and from the handlers of the
// signals that end the program (tcsetattr is safe to call there).
#include "tools/password_input.hpp"

#include <openssl/crypto.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "tools/user_error.hpp"

namespace tools {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGQUIT};

// The terminal settings to restore from a signal handler.
termios savedTerminal{};
volatile sig_atomic_t terminalSaved = 0;

void RestoreTerminalAndDie(int signal) {
  if (terminalSaved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Turns echo off on the terminal of standard input for its lifetime.
class EchoOff {
 public:
  EchoOff() {
    if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    terminalSaved = 1;
    struct sigaction action {};
    action.sa_handler = RestoreTerminalAndDie;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &action, &previous_[i]);
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  ~EchoOff() {
    if (!terminalSaved) return;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    terminalSaved = 0;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  struct sigaction previous_[std::size(kEndingSignals)] {};
};

void StripLineEnd(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

void Wipe(std::string& text) {
  OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

void KeepPasswordsOutOfCoreDumps() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

std::string ReadPasswordFile(const std::string& fileName, const std::string& noneHint) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw UserError("Cannot read the password file " + fileName + ".");
  std::string line;
  char c = 0;
  // One byte more than a line may hold, and its CR, tells an overlong line.
  while (line.size() <= kMaxPasswordFileLine + 1 && in.get(c) && c != '\n') line += c;
  if (in.bad()) {
    Wipe(line);
    throw UserError("Cannot read the password file " + fileName + ".");
  }
  StripLineEnd(line);
  if (line.size() > kMaxPasswordFileLine) {
    Wipe(line);
    throw UserError("The first line of the password file " + fileName + " is longer than " +
                    std::to_string(kMaxPasswordFileLine) + " bytes.");
  }
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  if (line.empty()) throw UserError("The password file " + fileName + " gives no password; " + noneHint + ".");
  return line;
}

bool CanPromptForPassword() { return ::isatty(STDIN_FILENO) == 1; }

std::string PromptForPassword(const std::string& prompt) {
  std::string line;
  {
    // Echo goes off before the prompt shows, so nothing typed is ever echoed.
    EchoOff echoOff;
    std::cerr << prompt << std::flush;
    if (!std::getline(std::cin, line)) throw UserError("No password was typed.");
  }
  StripLineEnd(line);
  return line;
}

}  // namespace tools
