// SPDX-License-Identifier: Apache-2.0
// window_driver: drives chengyu.exe as a user does, through the system's
// input (keys and mouse clicks) and reads back what its window shows. It
// starts the program in a folder, checks one scenario and exits 0 when every
// check held (saying so on stderr), 1 otherwise, naming each failed check
// on stderr.
//
//   window_driver CHENGYU.EXE FOLDER search   window, Tab order, searches (full pinyin and traditional
//                                             characters too), entry, exit button
//   window_driver CHENGYU.EXE FOLDER close    the close box ends the program with status 0
//   window_driver CHENGYU.EXE FOLDER missing  no data.vrn: the message box comes first
//   window_driver CHENGYU.EXE FOLDER layout DPI  the window laid out at DPI, every label whole,
//                                                 inside the monitor's work area
//   window_driver CHENGYU.EXE FOLDER companion DPI  Ctrl+D, the right-click menu and the lists window
//                                                    (laid out at DPI), the history of entries read,
//                                                    清空历史, and the chain (成语接龙) from the menu
//                                                    and Ctrl+J, with APPDATA in FOLDER\appdata
//   window_driver CHENGYU.EXE FOLDER zoom DPI  Ctrl+plus grows the whole window at DPI, inside the work
//                                              area, as far as it fits; Ctrl+0 brings it back
//   window_driver CHENGYU.EXE FOLDER locked   Ctrl+D and Ctrl+B while the driver holds the favourites'
//                                             lock, with APPDATA in FOLDER\appdata
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kWindowClass = L"ChengyuMainWindow";
const std::wstring kTitle = L"\u9701\u5DDD\u6210\u8BED\u5C0F\u8BCD\u5178" L"1.1(1.27\u4E07\u6761)    vendrake  2009";
const std::wstring kHuaSheTianZu = L"\u753B\u86C7\u6DFB\u8DB3";  // 画蛇添足
const std::wstring kZuZhiDuoMou = L"\u8DB3\u667A\u591A\u8C0B";   // 足智多谋
constexpr wchar_t kShan = L'\u5C71';                             // 山

int failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  ++failures;
  std::fprintf(stderr, "window_driver: failed: %s\n", what);
}

bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 15000) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (!condition()) {
    if (GetTickCount64() > end) return false;
    Sleep(50);
  }
  return true;
}

std::wstring Text(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::vector<std::wstring> Items(HWND list) {
  std::vector<std::wstring> items;
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // A search in the window may empty the list between two of these
    // messages; what was read so far is then returned.
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == LB_ERR) break;
    std::wstring item(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    if (got == LB_ERR) break;
    item.resize(static_cast<size_t>(got));
    items.push_back(item);
  }
  return items;
}

void SendKey(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void PressKey(WORD key, bool shift = false) {
  if (shift) SendKey(VK_SHIFT, false);
  SendKey(key, false);
  SendKey(key, true);
  if (shift) SendKey(VK_SHIFT, true);
  Sleep(150);
}

void TypeCharacter(wchar_t character) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = character;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof inputs[0]);
  Sleep(150);
}

// Presses and releases a mouse button (down and up: its MOUSEEVENTF_ flags)
// at x, y in control's client area, then gives the program settleMs.
void PressButton(HWND control, int x, int y, DWORD down, DWORD up, DWORD settleMs) {
  POINT point = {x, y};
  ClientToScreen(control, &point);
  SetCursorPos(point.x, point.y);
  Sleep(100);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = down;
  inputs[1].mi.dwFlags = up;
  SendInput(2, inputs, sizeof inputs[0]);
  Sleep(settleMs);
}

void Click(HWND control, int x, int y) { PressButton(control, x, y, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 200); }

// A right click waits longer: its menu opens after it.
void RightClick(HWND control, int x, int y) { PressButton(control, x, y, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 300); }

void ClickCentre(HWND control) {
  RECT area;
  GetClientRect(control, &area);
  Click(control, area.right / 2, area.bottom / 2);
}

// The identifier of the control that has the keyboard focus in the program's
// thread; -1 when none has it.
int FocusedControl(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return -1;
  if (info.hwndFocus == nullptr || info.hwndFocus == window) return -1;
  return GetDlgCtrlID(info.hwndFocus);
}

class Program {
 public:
  Program(const std::wstring& exe, const std::wstring& folder) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process_)) {
      std::fprintf(stderr, "window_driver: cannot start the program (error %lu)\n", GetLastError());
    }
  }
  ~Program() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return process_.hProcess != nullptr; }

  // The program's top-level window of windowClass (and title, when given).
  HWND FindWindowOf(const wchar_t* windowClass, const wchar_t* title = nullptr) {
    struct Search {
      DWORD process;
      const wchar_t* windowClass;
      const wchar_t* title;
      HWND found;
    } search = {process_.dwProcessId, windowClass, title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          if (process != s->process || !IsWindowVisible(window) || ClassOf(window) != s->windowClass) return TRUE;
          if (s->title != nullptr && Text(window) != s->title) return TRUE;
          s->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  HWND WaitForWindow(const wchar_t* windowClass) {
    HWND window = nullptr;
    WaitFor([&] { return (window = FindWindowOf(windowClass)) != nullptr; }, 60000);
    return window;
  }

  // The exit status, or -1 when the program has not ended within the time.
  int WaitForExit() {
    if (WaitForSingleObject(process_.hProcess, 15000) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return static_cast<int>(status);
  }

 private:
  PROCESS_INFORMATION process_ = {};
};

// The edges of a rectangle of the layout at 96 dpi, scaled to dpi.
RECT Scaled(RECT place, int dpi) {
  return RECT{MulDiv(place.left, dpi, 96), MulDiv(place.top, dpi, 96), MulDiv(place.right, dpi, 96),
              MulDiv(place.bottom, dpi, 96)};
}

// The width of a control's text in the font the control uses.
int TextWidth(HWND control) {
  const std::wstring text = Text(control);
  const HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return extent.cx;
}

// The window at dpi: its client area, every control's place, every label
// inside its control, and the whole frame inside the work area of the
// monitor that holds (608, 360), at (608, 360) when it fits there.
void CheckWindow(HWND window, int dpi) {
  Check(Text(window) == kTitle, "the window title");
  RECT client;
  GetClientRect(window, &client);
  Check(client.right == MulDiv(350, dpi, 96) && client.bottom == MulDiv(263, dpi, 96), "a client area of 350 x 263 scaled");
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  Check((style & WS_THICKFRAME) == 0 && (style & WS_MAXIMIZEBOX) == 0 && (style & WS_MINIMIZEBOX) != 0,
        "a fixed frame with a minimise box only");
  const struct {
    int id;
    const wchar_t* windowClass;
    RECT place;
  } kControls[] = {
      {9, L"Static", {0, 0, 350, 37}},     {0, L"Edit", {151, 39, 349, 236}},   {1, L"Button", {2, 33, 149, 236}},
      {2, L"Button", {269, 240, 349, 260}}, {3, L"Edit", {35, 62, 146, 80}},      {4, L"Static", {4, 64, 31, 82}},
      {5, L"Button", {4, 43, 70, 61}},     {6, L"Button", {76, 43, 142, 61}},  {7, L"ListBox", {5, 86, 146, 233}},
      {8, L"Static", {40, 242, 180, 262}},
  };
  HWND previous = nullptr;
  for (const auto& c : kControls) {
    const HWND control = GetDlgItem(window, c.id);
    char what[96];
    std::snprintf(what, sizeof what, "control %d: its class, place and stacking order", c.id);
    RECT place = {};
    if (control != nullptr) {
      GetWindowRect(control, &place);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    }
    const RECT want = Scaled(c.place, dpi);
    Check(control != nullptr && lstrcmpiW(ClassOf(control).c_str(), c.windowClass) == 0 && EqualRect(&place, &want) &&
              GetWindow(control, GW_HWNDPREV) == previous,
          what);
    previous = control;
  }
  // A radio button's text starts after its check mark and a gap.
  const int mark = GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi)) + MulDiv(4, dpi, 96);
  for (const int id : {2, 4, 5, 6, 8}) {
    const HWND control = GetDlgItem(window, id);
    RECT area;
    GetClientRect(control, &area);
    char what[64];
    std::snprintf(what, sizeof what, "the label of control %d is whole", id);
    Check(TextWidth(control) <= area.right - (id == 5 || id == 6 ? mark : 0), what);
  }
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(POINT{608, 360}, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT outer;
  GetWindowRect(window, &outer);
  const RECT& work = monitor.rcWork;
  const bool fits = outer.right - outer.left + 608 <= work.right && outer.bottom - outer.top + 360 <= work.bottom;
  Check(outer.left >= work.left && outer.top >= work.top && outer.right <= work.right && outer.bottom <= work.bottom,
        "the whole window inside the monitor's work area");
  Check(!fits || (outer.left == 608 && outer.top == 360), "the window at (608, 360) where it fits there");
  std::fprintf(stderr, "window_driver: work area %ldx%ld, window at (%ld, %ld), %ldx%ld, client %ldx%ld\n",
               work.right - work.left, work.bottom - work.top, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, client.right, client.bottom);
  const LONG pane = GetWindowLongW(GetDlgItem(window, 0), GWL_STYLE);
  Check((pane & ES_AUTOHSCROLL) == 0 && (pane & (ES_CENTER | ES_RIGHT)) == (ES_CENTER | ES_RIGHT) && (pane & ES_MULTILINE),
        "the entry pane wraps, with both alignment bits");
  Check(SendMessageW(GetDlgItem(window, 5), BM_GETCHECK, 0, 0) == BST_CHECKED &&
            SendMessageW(GetDlgItem(window, 6), BM_GETCHECK, 0, 0) == BST_UNCHECKED,
        "the initials option checked at start");
}

void CheckTabOrder(HWND window) {
  SetForegroundWindow(window);
  WaitFor([&] { return GetForegroundWindow() == window; }, 5000);
  Check(FocusedControl(window) == -1, "no control has the focus at start");
  const int forward[] = {0, 2, 3, 5, 6, 7, 0};
  for (int id : forward) {
    PressKey(VK_TAB);
    WaitFor([&] { return FocusedControl(window) == id; }, 3000);
    char what[64];
    std::snprintf(what, sizeof what, "Tab moves the focus to control %d", id);
    Check(FocusedControl(window) == id, what);
  }
  const int backward[] = {7, 6, 5, 3, 2, 0};
  for (int id : backward) {
    PressKey(VK_TAB, true);
    WaitFor([&] { return FocusedControl(window) == id; }, 3000);
    char what[64];
    std::snprintf(what, sizeof what, "Shift+Tab moves the focus to control %d", id);
    Check(FocusedControl(window) == id, what);
  }
}

// Waits until the list has stopped changing and returns its items.
std::vector<std::wstring> SettledItems(HWND list) {
  std::vector<std::wstring> items = Items(list);
  for (int i = 0; i < 10; ++i) {
    Sleep(200);
    std::vector<std::wstring> again = Items(list);
    if (again == items && !items.empty()) break;
    items = std::move(again);
  }
  return items;
}

// Clicks item index of the list, scrolling only when it is out of sight so
// that two clicks in a row never land on one spot as a double click, and
// returns the entry pane's text after it; empty when the click did not
// select the item and show its entry.
std::wstring ChooseItem(HWND window, HWND list, int index) {
  RECT area;
  GetClientRect(list, &area);
  const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const int rows = area.bottom / height;
  if (const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); index < top || index >= top + rows) {
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  }
  const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  const HWND pane = GetDlgItem(window, 0);
  const std::wstring before = Text(pane);
  Click(list, 10, (index - top) * height + height / 2);
  const bool shown =
      WaitFor([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == index && Text(pane) != before; }, 5000);
  return shown ? Text(pane) : std::wstring();
}

void CheckSearches(HWND window) {
  const HWND box = GetDlgItem(window, 3);
  const HWND list = GetDlgItem(window, 7);
  ClickCentre(box);
  for (WORD key : {'H', 'S', 'T', 'Z'}) PressKey(key);
  // The window may lag behind the keys on a busy machine.
  Check(WaitFor([&] { return Text(box) == L"hstz"; }, 5000), "typing hstz fills the search box");
  const std::vector<std::wstring> items = SettledItems(list);
  int found = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == kHuaSheTianZu) found = static_cast<int>(i);
  }
  Check(found >= 0, "hstz lists \u753B\u86C7\u6DFB\u8DB3");
  if (found >= 0) {
    const std::wstring entry = ChooseItem(window, list, found);
    const std::wstring head = L"\u300E\u6210\u8BED\u300F:\r\n" + kHuaSheTianZu + L"\r\n\r\n\u300E\u62FC\u97F3\u300F:\r\n";
    const wchar_t* labels[] = {L"\u300E\u6210\u8BED\u300F:\r\n", L"\r\n\r\n\u300E\u62FC\u97F3\u300F:\r\n",
                               L"\r\n\r\n\u300E\u89E3\u91CA\u300F:\r\n", L"\r\n\r\n\u300E\u51FA\u81EA\u300F:\r\n",
                               L"\r\n\r\n\u300E\u8303\u4F8B\u300F:\r\n"};
    size_t at = 0;
    bool ordered = true;
    for (const wchar_t* label : labels) {
      const size_t next = entry.find(label, at);
      ordered = ordered && next != std::wstring::npos;
      at = next == std::wstring::npos ? at : next + 1;
    }
    Check(entry.rfind(head, 0) == 0 && ordered, "choosing it shows the entry with its five labelled sections");
  }

  ClickCentre(GetDlgItem(window, 6));
  Check(SendMessageW(GetDlgItem(window, 6), BM_GETCHECK, 0, 0) == BST_CHECKED &&
            SendMessageW(GetDlgItem(window, 5), BM_GETCHECK, 0, 0) == BST_UNCHECKED,
        "clicking the meaning option checks it and unchecks the initials option");
  ClickCentre(box);
  for (int i = 0; i < 4; ++i) PressKey(VK_BACK);
  Check(Text(box).empty() && WaitFor([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 0; }, 5000),
        "an empty search box lists nothing");
  TypeCharacter(kShan);
  Check(Text(box) == std::wstring(1, kShan), "typing the character fills the search box");
  const std::vector<std::wstring> hits = SettledItems(list);
  Check(!hits.empty() && hits.front().find(kShan) != std::wstring::npos, "the meaning search lists idioms with it");
  bool all = true;
  for (size_t i = 0; i < hits.size() && i < 40; ++i) {
    const std::wstring entry = ChooseItem(window, list, static_cast<int>(i));
    all = all && entry.find(kShan) != std::wstring::npos;
  }
  Check(all, "every idiom listed holds the character in the idiom or its explanation");
}

// Empties the search box with Backspace from its end and types text into it,
// a key or a character at a time; returns the list's items once they have
// settled.
std::vector<std::wstring> TypeSearch(HWND window, const std::wstring& text) {
  const HWND box = GetDlgItem(window, 3);
  ClickCentre(box);
  PressKey(VK_END);
  for (size_t typed = Text(box).size(); typed > 0; --typed) PressKey(VK_BACK);
  for (const wchar_t c : text) {
    if (c >= L'a' && c <= L'z') {
      PressKey(static_cast<WORD>(c - L'a' + 'A'));
    } else if (c == L' ') {
      PressKey(VK_SPACE);
    } else {
      TypeCharacter(c);
    }
  }
  // The window may lag behind the keys on a busy machine.
  if (!WaitFor([&] { return Text(box) == text; }, 5000)) {
    std::fwprintf(stderr, L"window_driver: the search box holds \"%ls\" for \"%ls\"\n", Text(box).c_str(), text.c_str());
    Check(false, "the search box holds the typed text");
  }
  return SettledItems(GetDlgItem(window, 7));
}

// Presses key with Ctrl held.
void PressControlKey(WORD key) {
  SendKey(VK_CONTROL, false);
  SendKey(key, false);
  SendKey(key, true);
  SendKey(VK_CONTROL, true);
  Sleep(300);
}

// The visible child of parent of windowClass, nullptr for none.
HWND VisibleChild(HWND parent, const wchar_t* windowClass) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child) && lstrcmpiW(ClassOf(child).c_str(), windowClass) == 0) return child;
  }
  return nullptr;
}

// Whether a popup menu of the program is up.
bool MenuIsUp() {
  const HWND popup = FindWindowW(L"#32768", nullptr);
  return popup != nullptr && IsWindowVisible(popup);
}

// Chooses the item at position (0-based, separators not counted) of the
// popup menu that is up, with the keyboard.
void ChooseMenuItem(int position) {
  for (int i = 0; i <= position; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
}

// The text on the clipboard.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Whether the favourites file holds 画蛇添足 (its GBK bytes: the file is
// not scrambled).
bool FavouritesHoldHuaShe(const std::wstring& file) {
  FILE* in = _wfopen(file.c_str(), L"rb");
  if (in == nullptr) return false;
  std::string bytes;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
  std::fclose(in);
  return bytes.find("\xBB\xAD\xC9\xDF\xCC\xED\xD7\xE3") != std::string::npos;
}

// The rectangle of tab control tabs' item, read through the program's own
// memory, where the control writes it.
bool ItemRect(HWND tabs, int item, RECT& rect) {
  DWORD id = 0;
  GetWindowThreadProcessId(tabs, &id);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
  if (process == nullptr) return false;
  void* remote = VirtualAllocEx(process, nullptr, sizeof rect, MEM_COMMIT, PAGE_READWRITE);
  const bool got = remote != nullptr &&
                   SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote)) &&
                   ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr);
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return got;
}

const std::wstring kLists = L"\u751F\u8BCD\u672C";                          // 生词本

void CheckHistoryReadAndCleared(HWND window, HWND lists);
// The note of the last action, shown over the entry pane: a popup of the
// window's own; nullptr while none is shown.
HWND ShownNote(HWND window) {
  for (HWND note = FindWindowExW(nullptr, nullptr, L"Static", nullptr); note != nullptr;
       note = FindWindowExW(nullptr, note, L"Static", nullptr)) {
    if (GetWindow(note, GW_OWNER) == window && IsWindowVisible(note)) return note;
  }
  return nullptr;
}

// Checks that the note says text, lies over the entry pane's lower edge and
// goes at the next key.
void CheckNote(HWND window, const std::wstring& text, const char* what) {
  HWND note = nullptr;
  Check(WaitFor([&] { return (note = ShownNote(window)) != nullptr && Text(note) == text; }, 5000), what);
  if (note == nullptr) return;
  RECT shown;
  RECT pane;
  GetWindowRect(note, &shown);
  GetWindowRect(GetDlgItem(window, 0), &pane);
  Check(shown.left == pane.left && shown.bottom == pane.bottom && shown.right <= pane.right && shown.top > pane.top,
        "the note lies over the entry pane's lower edge");
  PressKey(VK_SHIFT);
  Check(WaitFor([&] { return ShownNote(window) == nullptr; }, 5000), "the next key takes the note away");
}

// Ctrl+D on the idiom shown, the result list's menu, and the lists window
// at dpi: its tabs, rows, buttons, Delete and Esc.
void CheckCompanion(HWND window, int dpi, const std::wstring& folder) {
  const HWND list = GetDlgItem(window, 7);
  const std::vector<std::wstring> items = TypeSearch(window, L"hstz");
  const auto found = std::find(items.begin(), items.end(), kHuaSheTianZu);
  Check(found != items.end(), "hstz lists \u753B\u86C7\u6DFB\u8DB3");
  if (found == items.end()) return;
  const int index = static_cast<int>(found - items.begin());
  Check(!ChooseItem(window, list, index).empty(), "choosing it shows its entry");
  PressControlKey('D');
  const std::wstring file = folder + L"\\appdata\\Chengyu\\favourites.vrn";
  Check(WaitFor([&] { return std::filesystem::exists(file); }, 5000), "Ctrl+D saves the favourites in APPDATA\\Chengyu");

  Check(FavouritesHoldHuaShe(file), "the file holds the idiom added");
  CheckNote(window, L"\u5DF2\u52A0\u5165\u751F\u8BCD\u672C", "Ctrl+D leaves the note \u5DF2\u52A0\u5165\u751F\u8BCD\u672C");

  // The result list's menu: its first command now takes the idiom out, its
  // second copies the idiom.
  const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  const int itemY = (index - top) * height + height / 2;
  RightClick(list, 10, itemY);
  Check(WaitFor(MenuIsUp, 5000), "a right click on the result list brings its menu up");
  ChooseMenuItem(0);
  Check(WaitFor([&] { return !FavouritesHoldHuaShe(file); }, 5000), "its first command takes the idiom out");
  CheckNote(window, L"\u5DF2\u79FB\u51FA\u751F\u8BCD\u672C", "taking it out leaves the note \u5DF2\u79FB\u51FA\u751F\u8BCD\u672C");
  RightClick(list, 10, itemY);
  Check(WaitFor(MenuIsUp, 5000), "the menu comes up again");
  ChooseMenuItem(1);
  Check(WaitFor([&] { return ClipboardText() == kHuaSheTianZu; }, 5000), "its second command copies the idiom");

  // The entry pane's menu: its six editing commands, then ours, whose first
  // adds the idiom again.
  RightClick(GetDlgItem(window, 0), 20, 20);
  Check(WaitFor(MenuIsUp, 5000), "a right click on the entry pane brings its menu up");
  ChooseMenuItem(6);
  Check(WaitFor([&] { return FavouritesHoldHuaShe(file); }, 5000), "the entry pane's seventh command adds the idiom");

  PressControlKey('B');
  HWND lists = nullptr;
  Check(WaitFor([&] { return (lists = FindWindowW(L"ChengyuListsWindow", nullptr)) != nullptr && IsWindowVisible(lists); },
                5000),
        "Ctrl+B opens the lists window");
  if (lists == nullptr) return;
  Check(Text(lists) == kLists, "the lists window's title");
  RECT client;
  GetClientRect(lists, &client);
  Check(client.right == MulDiv(280, dpi, 96) && client.bottom == MulDiv(340, dpi, 96), "its client area of 280 x 340 scaled");
  const HWND tabs = VisibleChild(lists, L"SysTabControl32");
  Check(tabs != nullptr && SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) == 2, "two tabs");
  int buttons = 0;
  for (HWND child = GetWindow(lists, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (lstrcmpiW(ClassOf(child).c_str(), L"Button") != 0) continue;
    ++buttons;
    RECT area;
    GetClientRect(child, &area);
    Check(TextWidth(child) < area.right, "a button's label is whole");
  }
  Check(buttons == 2, "two buttons");
  HWND rows = nullptr;
  Check(WaitFor([&] {
          rows = VisibleChild(lists, L"ListBox");
          return rows != nullptr && Items(rows).size() == 1 && Items(rows)[0].rfind(kHuaSheTianZu, 0) == 0;
        }, 5000),
        "the favourites tab lists \u753B\u86C7\u6DFB\u8DB3 with its pinyin");

  // The history tab holds the idiom shown; Delete takes it off.
  if (tabs != nullptr) {
    RECT tab = {};
    Check(ItemRect(tabs, 1, tab), "the history tab's place can be read");
    Click(tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  }
  Check(WaitFor([&] { return tabs != nullptr && SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 1 &&
                             (rows = VisibleChild(lists, L"ListBox")) != nullptr && !Items(rows).empty(); }, 5000),
        "a click on the history tab shows it");
  Check(rows != nullptr && !Items(rows).empty() && Items(rows)[0].rfind(kHuaSheTianZu, 0) == 0,
        "the history lists the idiom shown first");
  if (rows != nullptr && !Items(rows).empty()) {
    const size_t before = Items(rows).size();
    Click(rows, 10, static_cast<int>(SendMessageW(rows, LB_GETITEMHEIGHT, 0, 0)) / 2);
    PressKey(VK_DELETE);
    Check(WaitFor([&] { return Items(rows).size() == before - 1; }, 5000), "Delete takes the row off");
  }
  PressKey(VK_ESCAPE);
  Check(WaitFor([&] { return !IsWindowVisible(lists); }, 5000), "Esc closes the lists window");

  CheckHistoryReadAndCleared(window, lists);

  // The entry pane shows an idiom chosen in the lists window while the
  // result list keeps its selection: a right click on the selected row
  // shows that row, and its menu copies that row's idiom.
  const std::vector<std::wstring> hits = TypeSearch(window, L"hs");
  Check(hits.size() > 1 && !ChooseItem(window, list, 1).empty(), "hs lists hits, and choosing the second shows it");
  if (hits.size() < 2) return;
  PressControlKey('B');
  Check(WaitFor([&] { return IsWindowVisible(lists) != FALSE; }, 5000), "Ctrl+B opens the lists window again");
  RECT favouritesTab = {};
  if (tabs != nullptr && ItemRect(tabs, 0, favouritesTab)) {
    Click(tabs, (favouritesTab.left + favouritesTab.right) / 2, (favouritesTab.top + favouritesTab.bottom) / 2);
  }
  rows = nullptr;
  Check(WaitFor([&] { return (rows = VisibleChild(lists, L"ListBox")) != nullptr && Items(rows).size() == 1; }, 5000),
        "the favourites tab shows its one row");
  const HWND pane = GetDlgItem(window, 0);
  if (rows != nullptr) Click(rows, 10, static_cast<int>(SendMessageW(rows, LB_GETITEMHEIGHT, 0, 0)) / 2);
  Check(WaitFor([&] { return Text(pane).find(kHuaSheTianZu) != std::wstring::npos; }, 5000),
        "a click on the favourite shows its entry");
  PressKey(VK_ESCAPE);
  Check(WaitFor([&] { return !IsWindowVisible(lists); }, 5000), "Esc closes the lists window again");
  const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const int firstShown = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  Check(SendMessageW(list, LB_GETCURSEL, 0, 0) == 1, "the result list keeps its selection");
  RightClick(list, 10, (1 - firstShown) * rowHeight + rowHeight / 2);
  Check(WaitFor(MenuIsUp, 5000), "a right click on the selected row brings the menu up");
  ChooseMenuItem(1);
  Check(WaitFor([&] { return ClipboardText() == hits[1]; }, 5000),
        "the menu copies the row right-clicked, not the favourite shown before");
  Check(Text(pane).find(hits[1]) != std::wstring::npos, "the entry pane shows the row right-clicked");
}

// The rows passed by with Down are not read; the one that stays shown is.
// 清空历史 stands on the history's tab only and asks first: Esc keeps the
// history, OK empties it.
void CheckHistoryReadAndCleared(HWND window, HWND lists) {
  const std::vector<std::wstring> hits = TypeSearch(window, L"ab");
  Check(hits.size() >= 3, "ab lists three idioms or more");
  if (hits.size() < 3) return;
  for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
  Sleep(2500);
  PressControlKey('B');
  Check(WaitFor([&] { return IsWindowVisible(lists) != FALSE; }, 5000), "Ctrl+B opens the lists window again");
  const HWND tabs = VisibleChild(lists, L"SysTabControl32");
  HWND clear = nullptr;
  for (HWND child = GetWindow(lists, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (Text(child) == L"\u6E05\u7A7A\u5386\u53F2") clear = child;  // 清空历史
  }
  Check(clear != nullptr, "the lists window has 清空历史");
  if (tabs == nullptr || clear == nullptr) return;
  const auto chooseTab = [&](int tab) {
    RECT place = {};
    if (ItemRect(tabs, tab, place)) Click(tabs, (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    return WaitFor([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == tab; }, 5000);
  };
  Check(chooseTab(0) && !IsWindowVisible(clear), "清空历史 is hidden on the 生词本 tab");
  Check(chooseTab(1) && IsWindowVisible(clear), "清空历史 shows on the 历史 tab");
  // The tab's rows come once the lists' thread has read them.
  HWND rows = nullptr;
  std::vector<std::wstring> read;
  Check(WaitFor([&] {
          rows = VisibleChild(lists, L"ListBox");
          read = rows != nullptr ? Items(rows) : std::vector<std::wstring>();
          return read.size() == 1 && read[0].rfind(hits[2], 0) == 0;
        }, 5000),
        "the history holds the row that stayed shown, not those passed by");
  if (rows == nullptr || read.empty()) return;
  const auto question = [&] {
    HWND box = nullptr;
    WaitFor([&] { return (box = FindWindowW(L"#32770", nullptr)) != nullptr && IsWindowVisible(box); }, 5000);
    return box;
  };
  ClickCentre(clear);
  Check(question() != nullptr, "清空历史 asks first");
  PressKey(VK_ESCAPE);
  Check(WaitFor([&] { return FindWindowW(L"#32770", nullptr) == nullptr; }, 5000) && Items(rows).size() == read.size(),
        "cancelled, the history stays");
  ClickCentre(clear);
  const HWND box = question();
  if (box != nullptr) SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  Check(WaitFor([&] { return Items(rows).empty(); }, 5000), "confirmed, the history is empty");
  PressKey(VK_ESCAPE);
}

// Ctrl+plus from 100% steps through 110, 125 and 150%: the whole window at
// 1.5 times dpi; on to 300% it grows as far as its frame fits the work area,
// and Ctrl+0 brings back 100%.
void CheckZoom(HWND window, int dpi) {
  SetForegroundWindow(window);
  ClickCentre(GetDlgItem(window, 3));
  for (int i = 0; i < 3; ++i) PressControlKey(VK_OEM_PLUS);
  const int zoomed = MulDiv(dpi, 150, 100);
  const auto clientIs = [&](int atDpi) {
    RECT client;
    GetClientRect(window, &client);
    return client.right == MulDiv(350, atDpi, 96) && client.bottom == MulDiv(263, atDpi, 96);
  };
  Check(WaitFor([&] { return clientIs(zoomed); }, 5000), "at 150% the client area is 350 x 263 at 1.5 times the dpi");
  CheckWindow(window, zoomed);
  for (int i = 0; i < 5; ++i) PressControlKey(VK_OEM_PLUS);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0, static_cast<UINT>(dpi));
  int largest = 100;
  for (const int zoom : {300, 250, 200, 175, 150}) {
    const int atDpi = MulDiv(dpi, zoom, 100);
    if (MulDiv(350, atDpi, 96) + frame.right - frame.left <= work.right - work.left &&
        MulDiv(263, atDpi, 96) + frame.bottom - frame.top <= work.bottom - work.top) {
      largest = zoom;
      break;
    }
  }
  Check(WaitFor([&] { return clientIs(MulDiv(dpi, largest, 100)); }, 5000), "up to 300% the window grows as far as it fits");
  std::fprintf(stderr, "window_driver: the largest zoom at %d dpi is %d%%\n", dpi, largest);
  CheckWindow(window, MulDiv(dpi, largest, 100));
  PressControlKey('0');
  Check(WaitFor([&] { return clientIs(dpi); }, 5000), "Ctrl+0 brings back 100%");
}

// 成语接龙 from the result list's menu, then Ctrl+J: each searches by
// meaning for the idioms that begin with the last character of the idiom
// shown. In the starter data 足智多谋 alone begins with 足, and none with 谋.
void CheckChain(HWND window) {
  const HWND list = GetDlgItem(window, 7);
  const HWND box = GetDlgItem(window, 3);
  ClickCentre(GetDlgItem(window, 5));
  // Another entry first, so that choosing 画蛇添足 shows a new one.
  Check(!TypeSearch(window, L"zzdm").empty() && !ChooseItem(window, list, 0).empty(), "zzdm shows an entry");
  const std::vector<std::wstring> items = TypeSearch(window, L"hstz");
  const auto found = std::find(items.begin(), items.end(), kHuaSheTianZu);
  Check(found != items.end(), "hstz lists \u753B\u86C7\u6DFB\u8DB3 again");
  if (found == items.end()) return;
  const int index = static_cast<int>(found - items.begin());
  Check(!ChooseItem(window, list, index).empty(), "choosing it shows its entry");
  const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  RightClick(list, 10, (index - top) * height + height / 2);
  Check(WaitFor(MenuIsUp, 5000), "the result list's menu comes up for the chain");
  ChooseMenuItem(3);
  Check(WaitFor([&] { return Text(box) == L"\u8DB3*"; }, 5000), "its fourth command, the chain, writes \u8DB3* into the search box");
  Check(SendMessageW(GetDlgItem(window, 6), BM_GETCHECK, 0, 0) == BST_CHECKED, "the chain checks the meaning option");
  Check(SettledItems(list) == std::vector<std::wstring>{kZuZhiDuoMou}, "the chain lists \u8DB3\u667A\u591A\u8C0B");
  Check(!ChooseItem(window, list, 0).empty(), "choosing the next link shows its entry");
  PressControlKey('J');
  Check(WaitFor([&] { return Text(box) == L"\u8C0B*"; }, 5000), "Ctrl+J goes on from it with \u8C0B*");
  Check(WaitFor([&] { return Items(list).empty(); }, 5000), "and lists nothing, as no idiom begins with \u8C0B");
}

// Holds the lock of the list in file as another program's save does: an
// exclusive lock on the first byte of the hidden lock file beside it.
class HeldLock {
 public:
  explicit HeldLock(const std::wstring& file) {
    const size_t slash = file.find_last_of(L'\\');
    const std::wstring lockName = file.substr(0, slash + 1) + L"." + file.substr(slash + 1) + L".recorddb-lock";
    handle_ = CreateFileW(lockName.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN, nullptr);
    OVERLAPPED range = {};
    held_ = handle_ != INVALID_HANDLE_VALUE &&
            LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range);
  }
  ~HeldLock() { Release(); }
  bool Held() const { return held_; }
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    held_ = false;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool held_ = false;
};

// Whether the program's window thread answers a message within a second.
bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
}

// Ctrl+D and Ctrl+B while this process holds the favourites' lock: the
// window goes on answering, the lists window opens, and the idiom added and
// its row come once the lock is let go.
void CheckCompanionUnderLock(HWND window, const std::wstring& folder) {
  const HWND list = GetDlgItem(window, 7);
  const std::vector<std::wstring> items = TypeSearch(window, L"hstz");
  const auto found = std::find(items.begin(), items.end(), kHuaSheTianZu);
  Check(found != items.end(), "hstz lists \u753B\u86C7\u6DFB\u8DB3");
  if (found == items.end()) return;
  Check(!ChooseItem(window, list, static_cast<int>(found - items.begin())).empty(), "choosing it shows its entry");
  // Added and taken out again, so that the list's file is there to lock.
  const std::wstring file = folder + L"\\appdata\\Chengyu\\favourites.vrn";
  PressControlKey('D');
  Check(WaitFor([&] { return FavouritesHoldHuaShe(file); }, 5000), "Ctrl+D adds the idiom");
  PressControlKey('D');
  Check(WaitFor([&] { return !FavouritesHoldHuaShe(file); }, 5000), "Ctrl+D again takes it out");

  HeldLock lock(file);
  Check(lock.Held(), "the driver holds the favourites' lock");
  PressControlKey('D');
  Check(Answers(window), "the window answers while Ctrl+D waits for the lock");
  PressControlKey('B');
  HWND lists = nullptr;
  Check(WaitFor([&] { return (lists = FindWindowW(L"ChengyuListsWindow", nullptr)) != nullptr && IsWindowVisible(lists); },
                5000),
        "Ctrl+B opens the lists window while the lock is held");
  Check(!FavouritesHoldHuaShe(file), "nothing is saved while the lock is held");
  Check(Answers(window), "the window still answers");
  lock.Release();
  Check(WaitFor([&] { return FavouritesHoldHuaShe(file); }, 5000), "once the lock is free, the idiom is added");
  if (lists == nullptr) return;
  HWND rows = nullptr;
  Check(WaitFor([&] {
          rows = VisibleChild(lists, L"ListBox");
          return rows != nullptr && Items(rows).size() == 1 && Items(rows)[0].rfind(kHuaSheTianZu, 0) == 0;
        }, 5000),
        "and the favourites tab lists it");
  PressKey(VK_ESCAPE);
}

bool Lists(const std::vector<std::wstring>& items, const std::wstring& idiom) {
  return std::find(items.begin(), items.end(), idiom) != items.end();
}

void CheckForgivingSearches(HWND window) {
  ClickCentre(GetDlgItem(window, 5));
  for (const wchar_t* pinyin : {L"huashe", L"hua she tian zu"}) {
    const std::vector<std::wstring> items = TypeSearch(window, pinyin);
    Check(Lists(items, kHuaSheTianZu), "full pinyin in the initials search lists \u753B\u86C7\u6DFB\u8DB3");
  }
  ClickCentre(GetDlgItem(window, 6));
  const std::vector<std::wstring> items = TypeSearch(window, L"\u756B\u86C7\u6DFB\u8DB3");  // 畫蛇添足
  Check(Lists(items, kHuaSheTianZu), "traditional characters in the meaning search list \u753B\u86C7\u6DFB\u8DB3");
}

// The keys as a user presses them: the best hit of huashe first, Enter and
// Down showing hits with the focus staying in the search box, Ctrl+C in the
// list, Esc emptying the box.
void CheckKeys(HWND window) {
  const HWND box = GetDlgItem(window, 3);
  const HWND list = GetDlgItem(window, 7);
  const HWND pane = GetDlgItem(window, 0);
  ClickCentre(GetDlgItem(window, 5));
  const std::vector<std::wstring> items = TypeSearch(window, L"huashe");
  Check(!items.empty() && items.front() == kHuaSheTianZu, "huashe lists \u753B\u86C7\u6DFB\u8DB3 first");
  if (items.size() < 2) return;
  const auto showing = [&](int index) {
    return WaitFor([&] {
      return SendMessageW(list, LB_GETCURSEL, 0, 0) == index && Text(pane).find(items[static_cast<size_t>(index)]) != std::wstring::npos;
    }, 5000);
  };
  PressKey(VK_RETURN);
  Check(showing(0) && FocusedControl(window) == 3, "Enter in the search box shows the first hit and keeps the focus");
  PressKey(VK_DOWN);
  Check(showing(1) && FocusedControl(window) == 3, "Down in the search box shows the next hit and keeps the focus");
  for (int i = 0; i < 3; ++i) PressKey(VK_TAB);
  Check(FocusedControl(window) == 7, "three Tabs from the search box reach the list");
  SendKey(VK_CONTROL, false);
  PressKey('C');
  SendKey(VK_CONTROL, true);
  Check(WaitFor([&] { return ClipboardText() == items[1]; }, 5000), "Ctrl+C in the list copies the selected idiom");
  ClickCentre(box);
  PressKey(VK_ESCAPE);
  Check(WaitFor([&] { return Text(box).empty() && SendMessageW(list, LB_GETCOUNT, 0, 0) == 0; }, 5000),
        "Esc empties the search box and the list");
  Check(IsWindow(window) != FALSE, "the window stays open after Esc in a box with text");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4 && argc != 5) {
    std::fputs("Usage: window_driver CHENGYU.EXE FOLDER search|close|missing|layout|companion|zoom|locked [DPI]\n",
               stderr);
    return 2;
  }
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const int dpi = argc == 5 ? _wtoi(argv[4]) : 96;
  const std::wstring scenario = argv[3];
  // The program inherits the user's data folder from here.
  if (scenario == L"companion" || scenario == L"locked") {
    SetEnvironmentVariableW(L"APPDATA", (std::wstring(argv[2]) + L"\\appdata").c_str());
  }
  Program program(argv[1], argv[2]);
  if (!program.Started()) return 1;
  if (scenario == L"missing") {
    const HWND box = program.WaitForWindow(L"#32770");
    Check(box != nullptr && Text(box) == L"\u51FA\u9519!", "the message box titled \u51FA\u9519! comes up");
    Check(program.FindWindowOf(kWindowClass) == nullptr, "the main window is not there before the box is closed");
    if (box != nullptr) {
      std::wstring message;
      for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiW(ClassOf(child).c_str(), L"Static") == 0) message += Text(child);
      }
      Check(message.find(L"\u6CA1\u6709\u6570\u636E\u5E93\u6587\u4EF6") != std::wstring::npos, "it says the database file is missing");
      Check(message.find(L"\u5DF2\u67E5\u627E\u7684\u6587\u4EF6\u5939: ") != std::wstring::npos,
            "it names the folders looked in");
      Check(message.find(L"recorddb import-idioms ") != std::wstring::npos, "it names the command that makes the data");
      ClickCentre(GetDlgItem(box, IDOK));
    }
    const HWND window = program.WaitForWindow(kWindowClass);
    Check(window != nullptr, "the main window opens after the box");
    if (window != nullptr) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Check(program.WaitForExit() == 0, "the program ends with status 0");
  } else {
    const HWND window = program.WaitForWindow(kWindowClass);
    Check(window != nullptr, "the main window opens");
    if (window == nullptr) return 1;
    if (scenario == L"layout") {
      CheckWindow(window, dpi);
      PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (scenario == L"zoom") {
      CheckZoom(window, dpi);
      PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (scenario == L"companion") {
      CheckCompanion(window, dpi, argv[2]);
      CheckChain(window);
      ClickCentre(GetDlgItem(window, 2));
    } else if (scenario == L"locked") {
      CheckCompanionUnderLock(window, argv[2]);
      ClickCentre(GetDlgItem(window, 2));
    } else if (scenario == L"search") {
      CheckWindow(window, dpi);
      CheckTabOrder(window);
      CheckSearches(window);
      CheckForgivingSearches(window);
      CheckKeys(window);
      ClickCentre(GetDlgItem(window, 2));
    } else {
      PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    Check(program.WaitForExit() == 0, "the program ends with status 0");
  }
  if (failures == 0) std::fprintf(stderr, "window_driver: every check held\n");
  return failures == 0 ? 0 : 1;
}
