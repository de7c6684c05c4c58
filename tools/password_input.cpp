// SPDX-License-Identifier: Apache-2.0
// The terminal's echo is switched off (termios, or the Windows console mode,
// where the line is read in UTF-16) for the one line typed and restored
// afterwards: also when reading fails,
// and when the program is ended meanwhile (from the handlers of the signals
// that end it, where tcsetattr is safe to call, or from the console's
// Ctrl+C handler on Windows). A suspension (Ctrl-Z) restores it while the
// command is stopped and switches it off again when it goes on.
#include "tools/password_input.hpp"

#include <openssl/crypto.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>

#include "console/file_names.hpp"
#include "console/user_error.hpp"
#include "input_file_cause.hpp"

namespace tools {

namespace {

#ifdef _WIN32

// The console mode to restore from the Ctrl+C handler.
HANDLE console = nullptr;
DWORD savedMode = 0;
volatile LONG modeSaved = 0;

// Restores the console mode and lets the next handler end the program.
BOOL WINAPI RestoreConsole(DWORD) {
  if (modeSaved) SetConsoleMode(console, savedMode);
  return FALSE;
}

// Turns echo off on the console for its lifetime; the line end the user
// types is shown as a new line when it is restored.
class EchoOff {
 public:
  EchoOff() {
    console = GetStdHandle(STD_INPUT_HANDLE);
    if (GetConsoleMode(console, &savedMode) == 0) return;
    modeSaved = 1;
    SetConsoleCtrlHandler(RestoreConsole, TRUE);
    SetConsoleMode(console, savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  }
  ~EchoOff() {
    if (!modeSaved) return;
    SetConsoleMode(console, savedMode);
    modeSaved = 0;
    SetConsoleCtrlHandler(RestoreConsole, FALSE);
    std::cerr << std::endl;
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
};

// _isatty also holds for the NUL device; only a console can be prompted.
bool StandardInputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// Reads one line typed at the console in UTF-16 (ReadConsoleW), whatever
// the console's code page, and gives it in UTF-8 without its line end;
// false when nothing more can be read.
bool ReadTypedLine(std::string& line) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring typed;
  typed.reserve(kMaxPasswordFileLine + 2);
  wchar_t unit = 0;
  DWORD got = 0;
  bool ended = false;
  while (!ended && ReadConsoleW(input, &unit, 1, &got, nullptr) && got == 1) {
    ended = unit == L'\n';
    if (!ended && typed.size() < typed.capacity()) typed += unit;
  }
  if (!typed.empty() && typed.back() == L'\r') typed.pop_back();
  const int size = WideCharToMultiByte(CP_UTF8, 0, typed.data(), static_cast<int>(typed.size()), nullptr, 0, nullptr, nullptr);
  line.assign(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, typed.data(), static_cast<int>(typed.size()), line.data(), size, nullptr, nullptr);
  SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
  return ended || !line.empty();
}

#else

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGQUIT};

// The terminal settings to restore from a signal handler, and those
// without echo to set again when a suspended command goes on.
termios savedTerminal{};
termios quietTerminal{};
volatile sig_atomic_t terminalSaved = 0;

void RestoreTerminalAndDie(int signal) {
  if (terminalSaved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void CatchSuspension();

// Ctrl-Z: gives the shell its terminal back with echo on, stops, and turns
// echo off again once the command goes on (SIGCONT).
void SuspendWithEchoRestored(int) {
  const int savedErrno = errno;
  if (terminalSaved) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t suspension;
  sigemptyset(&suspension);
  sigaddset(&suspension, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &suspension, nullptr);
  ::raise(SIGTSTP);
  CatchSuspension();
  if (terminalSaved) ::tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
  errno = savedErrno;
}

void CatchSuspension() {
  struct sigaction action {};
  action.sa_handler = SuspendWithEchoRestored;
  action.sa_flags = SA_RESTART;  // the read of the password goes on
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
}

// Holds SIGTSTP back for its lifetime, so that a suspension never falls
// between two steps that must go together; a held one comes after.
class SuspensionHeld {
 public:
  SuspensionHeld() {
    sigset_t suspension;
    sigemptyset(&suspension);
    sigaddset(&suspension, SIGTSTP);
    ::sigprocmask(SIG_BLOCK, &suspension, &previous_);
  }
  ~SuspensionHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SuspensionHeld(const SuspensionHeld&) = delete;
  SuspensionHeld& operator=(const SuspensionHeld&) = delete;

 private:
  sigset_t previous_{};
};

// Turns echo off on the terminal of standard input for its lifetime. The
// settings without echo are complete before the suspension handler can use
// them, and echo comes back together with the end of the saved state.
class EchoOff {
 public:
  EchoOff() {
    termios terminal{};
    if (::tcgetattr(STDIN_FILENO, &terminal) != 0) return;
    termios quiet = terminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    const SuspensionHeld held;
    savedTerminal = terminal;
    quietTerminal = quiet;
    terminalSaved = 1;
    struct sigaction action {};
    action.sa_handler = RestoreTerminalAndDie;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &action, &previous_[i]);
    ::sigaction(SIGTSTP, nullptr, &previousSuspension_);
    CatchSuspension();
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quietTerminal);
  }
  ~EchoOff() {
    if (!terminalSaved) return;
    const SuspensionHeld held;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    terminalSaved = 0;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
    ::sigaction(SIGTSTP, &previousSuspension_, nullptr);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  struct sigaction previous_[std::size(kEndingSignals)] {};
  struct sigaction previousSuspension_ {};
};

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

#endif

#ifndef _WIN32
// Reads one line from standard input into line, false at its end. The
// terminal is read a byte at a time into a buffer that never grows, so no
// copy of the password stays behind in a buffer of the C library or in a
// freed one; bytes past the longest password are read and dropped.
bool ReadTypedLine(std::string& line) {
  line.reserve(kMaxPasswordFileLine + 2);
  for (char c = 0;;) {
    const ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return !line.empty();
    if (c == '\n') return true;
    if (line.size() < line.capacity()) line += c;
  }
}
#endif

void StripLineEnd(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

void Wipe(std::string& text) {
  OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

#ifdef _WIN32
// A crash ends the program at once, with the crash's code as its status,
// instead of reaching Windows Error Reporting, which keeps a dump of the
// crashed program's memory.
void KeepPasswordsOutOfCoreDumps() {
  SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* crash) -> LONG {
    TerminateProcess(GetCurrentProcess(), crash->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
  });
}
#else
void KeepPasswordsOutOfCoreDumps() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}
#endif

std::string ReadPasswordFile(const std::string& fileName, const std::string& noneHint, recorddb::Env& env) {
  int error = 0;
  const std::unique_ptr<recorddb::ByteSource> source = env.OpenStream(console::EngineFileName(fileName), error);
  if (!source) {
    throw console::UserError("Cannot read the password file " + fileName + ": " + InputFileCause(error) + ".");
  }
  // One byte more than a line may hold, and its CR, tells an overlong line.
  // Neither buffer grows, so that no copy of the password is left unwiped.
  std::string buffer(kMaxPasswordFileLine + 2, '\0');
  size_t filled = 0;
  while (filled < buffer.size() && buffer.find('\n') == std::string::npos) {
    const std::ptrdiff_t got = source->Read(buffer.data() + filled, buffer.size() - filled, error);
    if (got < 0) {
      Wipe(buffer);
      throw console::UserError("Cannot read the password file " + fileName + ": " + InputFileCause(error) + ".");
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  std::string line;
  line.reserve(buffer.size());
  line.append(buffer, 0, std::min(buffer.find('\n'), filled));
  Wipe(buffer);
  StripLineEnd(line);
  if (line.size() > kMaxPasswordFileLine) {
    Wipe(line);
    throw console::UserError("The first line of the password file " + fileName + " is longer than " +
                             std::to_string(kMaxPasswordFileLine) + " bytes.");
  }
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  if (line.empty()) throw console::UserError("The password file " + fileName + " gives no password; " + noneHint + ".");
  return line;
}

bool CanPromptForPassword() { return StandardInputIsTerminal(); }

std::string PromptForPassword(const std::string& prompt) {
  std::string line;
  {
    // Echo goes off before the prompt shows, so nothing typed is ever echoed.
    EchoOff echoOff;
    std::cerr << prompt << std::flush;
    if (!ReadTypedLine(line)) throw console::UserError("No password was typed.");
  }
  StripLineEnd(line);
  if (line.size() > kMaxPasswordFileLine) {
    Wipe(line);
    throw console::UserError("A typed password can have at most " + std::to_string(kMaxPasswordFileLine) + " bytes.");
  }
  return line;
}

}  // namespace tools
