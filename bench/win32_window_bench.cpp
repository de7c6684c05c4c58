// SPDX-License-Identifier: Apache-2.0
// The Win32 result list box filled by one keystroke's search, under Wine in
// the test session: the search with every item added to the list box, then
// the list shown again and painted, as the window does before it waits for
// the next event. Beside it, in the same runs, the engine's queries for the
// same text alone (the search into a view that drops its items). Run over
// the full idiom data set and over it copied ten times; prints the medians
// of the thread's CPU time and of the wall time, and the keystroke's ratio
// to the engine's queries alone.
//
//   win32_window_bench.exe FOLDER   (the folder of chinese-idioms-12976.txt)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/events.hpp"
#include "app/search.hpp"
#include "dropping_view.hpp"
#include "interface_font.hpp"
#include "main_window.hpp"
#include "tools/idiom_import.hpp"

namespace {

using dictionary::MainWindow;

struct Keystroke {
  const char* label;
  bool initials;
  const wchar_t* text;
};

const Keystroke kKeystrokes[] = {
    {"initials h", true, L"h"},
    {"initials hs", true, L"hs"},
    {"meaning \xE4\xB8\x80 (yi)", false, L"\x4E00"},
    {"meaning \xE5\xA4\xA9\xE4\xB8\x8B (tianxia)", false, L"\x5929\x4E0B"},
    {"pattern ?\xE5\xBF\x83?\xE6\x84\x8F", false, L"?\x5FC3?\x610F"},  // ?心?意
    {"pattern \xE4\xB8\x80*", false, L"\x4E00*"},                       // 一*
    {"pattern *\xE8\xB6\xB3", false, L"*\x8DB3"},                       // *足
    {"structure ABAC", false, L"ABAC"},
};

// The thread's CPU time and the wall time, in milliseconds.
double ThreadMs() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto ticks = [](FILETIME t) { return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;
}

double WallMs() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

// Handles whatever messages are waiting, as the window's loop would.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: win32_window_bench FOLDER (the folder of chinese-idioms-12976.txt)\n", stderr);
    return 2;
  }
  char folder[MAX_PATH * 3] = {};
  WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, folder, sizeof folder, nullptr, nullptr);
  const tools::IdiomRows rows = tools::ReadIdiomFile(std::string(folder) + "/chinese-idioms-12976.txt", std::nullopt);
  if (rows.entries.empty()) {
    std::fprintf(stderr, "win32_window_bench: no idioms in %s\n", folder);
    return 1;
  }
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  MainWindow window(GetModuleHandleW(nullptr), dictionary::CreateInterfaceFont(dpi), nullptr, dpi);
  if (window.Handle() == nullptr) return 1;
  Pump();
  const HWND list = GetDlgItem(window.Handle(), dictionary::kResultList);
  const HWND box = GetDlgItem(window.Handle(), dictionary::kSearchBox);
  std::printf("| keystroke | copies | items | thread CPU ms | wall ms | engine alone, wall ms | ratio (wall) |\n"
              "|---|---|---|---|---|---|---|\n");
  for (const int copies : {1, 10}) {
    std::vector<tools::IdiomEntry> entries;
    for (int i = 0; i < copies; ++i) entries.insert(entries.end(), rows.entries.begin(), rows.entries.end());
    tools::BuildIdiomDatabase(entries, "");
    for (const Keystroke& k : kKeystrokes) {
      SendMessageW(GetDlgItem(window.Handle(), k.initials ? dictionary::kInitialsOption : dictionary::kMeaningOption), BM_CLICK, 0, 0);
      SetWindowTextW(box, k.text);
      Pump();
      bench::DroppingView engineOnly;
      engineOnly.initials = k.initials;
      engineOnly.text = window.SearchText();
      std::vector<double> cpu, wall, engine;
      for (int run = 0; run < (copies == 1 ? 21 : 7); ++run) {
        const double cpu0 = ThreadMs(), wall0 = WallMs();
        dictionary::RunSearch(window);
        // What the window does before it waits for the next event.
        window.PublishItems();
        UpdateWindow(list);
        cpu.push_back(ThreadMs() - cpu0);
        wall.push_back(WallMs() - wall0);
        Pump();
        const double engine0 = WallMs();
        dictionary::RunSearch(engineOnly);
        engine.push_back(WallMs() - engine0);
      }
      const auto items = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
      std::printf("| %s | %d | %d | %.1f | %.1f | %.2f | %.0f |\n", k.label, copies, items, Median(cpu), Median(wall),
                  Median(engine), Median(wall) / Median(engine));
      std::fflush(stdout);
    }
  }
  return 0;
}
