// SPDX-License-Identifier: Apache-2.0
// Preloaded into recorddb by a test, to put a Ctrl-Z where a user's could
// fall but a test cannot aim one: SUSPEND_AT=install raises SIGTSTP right
// after the first handler for it is installed, SUSPEND_AT=restore right after
// the first TCSAFLUSH that turns echo back on. Every tcsetattr that would
// leave the terminal without line editing (settings never filled in) is
// noted in the file SUSPEND_LOG.
#include <dlfcn.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Wanted(const char* point) {
  const char* at = std::getenv("SUSPEND_AT");
  return at != nullptr && std::strcmp(at, point) == 0;
}

}  // namespace

extern "C" int sigaction(int signal, const struct sigaction* action, struct sigaction* old) {
  static auto real = reinterpret_cast<int (*)(int, const struct sigaction*, struct sigaction*)>(
      dlsym(RTLD_NEXT, "sigaction"));
  static bool raised = false;
  const int result = real(signal, action, old);
  if (signal == SIGTSTP && action != nullptr && action->sa_handler != SIG_DFL && action->sa_handler != SIG_IGN &&
      !raised && Wanted("install")) {
    raised = true;
    raise(SIGTSTP);
  }
  return result;
}

extern "C" int tcsetattr(int fd, int when, const struct termios* settings) {
  static auto real = reinterpret_cast<int (*)(int, int, const struct termios*)>(dlsym(RTLD_NEXT, "tcsetattr"));
  static bool raised = false;
  if ((settings->c_lflag & ICANON) == 0) {
    if (const char* log = std::getenv("SUSPEND_LOG")) {
      if (FILE* file = std::fopen(log, "a")) {
        std::fputs("settings without line editing\n", file);
        std::fclose(file);
      }
    }
  }
  const int result = real(fd, when, settings);
  if (when == TCSAFLUSH && (settings->c_lflag & ECHO) != 0 && !raised && Wanted("restore")) {
    raised = true;
    raise(SIGTSTP);
  }
  return result;
}
