// SPDX-License-Identifier: Apache-2.0
// The Win32 main window in the test's own process (under Wine in the test
// command): its layout at several dots per inch, with every label inside its
// control; the result list's horizontal extent; a selection sent from
// another thread waking the event loop, and the lists' wake-up; its place
// on the monitor; the names screen readers read through MSAA; the search
// box's keys, Ctrl+C in the list and the text size; the empty list's hint;
// the notes of actions, the entry pane's favourite description, F6 and the
// hits' spoken pinyin; and the interface font drawing every pinyin vowel and
// the Chinese characters.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/event_loop.hpp"
#include "app/text_zoom_store.hpp"
#include "app/window_layout.hpp"
#include "app/window_placement.hpp"
#include "banner.hpp"
#include "interface_font.hpp"
#include "lists_window.hpp"
#include "main_window.hpp"
#include "recorddb/recorddb.hpp"

namespace {

using namespace dictionary;

std::string Gbk(const wchar_t* text) {
  const int size = WideCharToMultiByte(936, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(936, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

RECT ClientPlace(HWND window, HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The width of a control's text in the control's own font.
int TextWidth(HWND control) {
  wchar_t text[64] = {};
  const int length = GetWindowTextW(control, text, 64);
  const HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent = {};
  GetTextExtentPoint32W(dc, text, length, &extent);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return extent.cx;
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    SaveTextZoom(100);
    font_ = CreateInterfaceFont(dpi_);
    banner_ = LoadBanner(GetModuleHandleW(nullptr), dpi_);
    window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), font_, banner_, dpi_);
    ASSERT_NE(window_->Handle(), nullptr);
  }
  void TearDown() override {
    window_.reset();
    DeleteObject(font_);
    if (banner_ != nullptr) DeleteObject(banner_);
  }
  HWND Window() const { return window_->Handle(); }
  HWND Control(int32_t id) const { return GetDlgItem(Window(), id); }

  // Returns the event the loop waits for while act runs on another thread,
  // 200 ms in; rescued tells whether act failed to wake the loop, which a
  // close request then ended after 5 s.
  Event WaitEventWhile(const std::function<void()>& act, bool& rescued) {
    std::atomic<bool> returned = false;
    std::atomic<bool> closed = false;
    const HWND window = Window();
    std::thread other([&] {
      Sleep(200);
      act();
      for (int i = 0; i < 50 && !returned; ++i) Sleep(100);
      if (!returned) {
        closed = true;
        PostMessageW(window, WM_CLOSE, 0, 0);
      }
    });
    const Event event = window_->WaitEvent();
    returned = true;
    other.join();
    rescued = closed;
    return event;
  }

  int dpi_ = 96;
  HFONT font_ = nullptr;
  HBITMAP banner_ = nullptr;
  std::unique_ptr<MainWindow> window_;
};

// WM_DPICHANGED, as Windows sends it when the window moves to a monitor of
// another scale, lays everything out anew: the client area, each control and
// the font scaled by dpi / 96, and every label still whole.
TEST_F(Win32WindowTest, LaysOutAtEachMonitorsDpi) {
  for (const int dpi : {96, 120, 144, 192, 96}) {
    SCOPED_TRACE(dpi);
    RECT suggested;
    GetWindowRect(Window(), &suggested);
    RECT outer = {0, 0, ScaleToDpi(kClientWidth, dpi), ScaleToDpi(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&outer, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0, static_cast<UINT>(dpi));
    suggested.right = suggested.left + outer.right - outer.left;
    suggested.bottom = suggested.top + outer.bottom - outer.top;
    SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window_->Dpi(), dpi);

    RECT client;
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.right, ::MulDiv(350, dpi, 96));
    EXPECT_EQ(client.bottom, ::MulDiv(263, dpi, 96));
    for (const ControlPlace& place : kControlPlaces) {
      const LayoutRect want = ScaleToDpi(place.rect, dpi);
      const RECT got = ClientPlace(Window(), Control(place.control));
      EXPECT_EQ(got.left, want.x) << "control " << place.control;
      EXPECT_EQ(got.top, want.y) << "control " << place.control;
      EXPECT_EQ(got.right - got.left, want.width) << "control " << place.control;
      EXPECT_EQ(got.bottom - got.top, want.height) << "control " << place.control;
      if (place.control == kBanner) continue;
      LOGFONTW font = {};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(place.control), WM_GETFONT, 0, 0)), sizeof font, &font);
      EXPECT_EQ(font.lfHeight, -::MulDiv(8, dpi, 72)) << "control " << place.control;
    }
    // A radio button's text starts after its check mark and a gap.
    const int mark = GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi)) + ::MulDiv(4, dpi, 96);
    for (const int32_t id : {kExitButton, kSearchLabel, kInitialsOption, kMeaningOption, kSiteLink}) {
      const RECT place = ClientPlace(Window(), Control(id));
      const int room = place.right - place.left - (id == kInitialsOption || id == kMeaningOption ? mark : 0);
      EXPECT_LE(TextWidth(Control(id)), room) << "the label of control " << id;
    }
    BITMAP picture = {};
    GetObjectW(reinterpret_cast<HBITMAP>(SendMessageW(Control(kBanner), STM_GETIMAGE, IMAGE_BITMAP, 0)), sizeof picture,
               &picture);
    EXPECT_EQ(picture.bmWidth, ::MulDiv(350, dpi, 96));
    EXPECT_EQ(picture.bmHeight, ::MulDiv(37, dpi, 96));
  }
}

TEST_F(Win32WindowTest, ListScrollsSidewaysToItsWidestItem) {
  const HWND list = Control(kResultList);
  RECT area;
  GetClientRect(list, &area);
  // 各人自扫门前雪，莫管他人瓦上霜, twice: wider than the list in any font.
  const std::string saying = Gbk(L"\u5404\u4EBA\u81EA\u626B\u95E8\u524D\u96EA\uFF0C\u83AB\u7BA1\u4ED6\u4EBA\u74E6\u4E0A\u971C");
  const std::string longIdiom = saying + Gbk(L"\uFF0C") + saying;
  const struct {
    std::vector<std::string> items;
    bool wider;
  } kSearches[] = {{{Gbk(L"\u74E6\u91DC\u96F7\u9E23"), longIdiom}, true}, {{Gbk(L"\u74E6\u91DC\u96F7\u9E23")}, false}, {{}, false}};
  for (const auto& search : kSearches) {
    window_->RemoveAllItems();
    for (const std::string& item : search.items) window_->AppendItem(item);
    PostMessageW(Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window_->WaitEvent(), CloseRequest());
    const auto extent = static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
    int widest = 0;
    for (int i = 0; i < static_cast<int>(search.items.size()); ++i) {
      wchar_t text[128] = {};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      const HDC dc = GetDC(list);
      const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
      SIZE size = {};
      GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
      SelectObject(dc, previous);
      ReleaseDC(list, dc);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
    EXPECT_GE(extent, widest) << search.items.size() << " items";
    EXPECT_EQ(extent > area.right, search.wider) << search.items.size() << " items, extent " << extent << " in "
                                                 << area.right << ", widest " << widest;
  }
}

// An automation tool selects an item and tells the window so from its own
// thread; the loop must return that event without waiting for input.
TEST_F(Win32WindowTest, SelectionSentFromAnotherThreadWakesTheLoop) {
  window_->RemoveAllItems();
  window_->AppendItem("a");
  window_->AppendItem("b");
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  ASSERT_EQ(window_->WaitEvent(), CloseRequest());
  const HWND window = Window();
  const HWND list = Control(kResultList);
  // The selection is made and painted first, so that no repainting wakes
  // the loop: only the notification arrives while it waits.
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  bool rescued = false;
  const Event event = WaitEventWhile(
      [&] {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(kResultList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      },
      rescued);
  EXPECT_EQ(event, ControlEvent(kResultList, kClicked));
  EXPECT_FALSE(rescued) << "the loop went on waiting after the notification";
  EXPECT_EQ(window_->SelectedIndex(), 1);
}

// The lists' thread says that outcomes wait: the loop returns kListsDone
// without waiting for input.
TEST_F(Win32WindowTest, ListsDoneFromAnotherThreadWakesTheLoop) {
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  ASSERT_EQ(window_->WaitEvent(), CloseRequest());
  RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  bool rescued = false;
  const Event event = WaitEventWhile([this] { window_->PostListsDone(); }, rescued);
  EXPECT_EQ(event, CompanionEvent(kListsDone));
  EXPECT_FALSE(rescued) << "the loop went on waiting after the wake-up";
}

TEST_F(Win32WindowTest, OpensAtTheFixedCornerInsideItsMonitorsWorkArea) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{608, 360}, MONITOR_DEFAULTTONEAREST), &info);
  RECT outer;
  GetWindowRect(Window(), &outer);
  const ScreenPoint want = WindowCorner(outer.right - outer.left, outer.bottom - outer.top,
                                        ScreenArea{info.rcWork.left, info.rcWork.top, info.rcWork.right - info.rcWork.left,
                                                   info.rcWork.bottom - info.rcWork.top});
  EXPECT_EQ(outer.left, want.x);
  EXPECT_EQ(outer.top, want.y);
  EXPECT_TRUE(IsWindowVisible(Window()));
}

// Holds Ctrl down in the thread's keyboard state, as GetKeyState reads it,
// while it lives.
class CtrlHeld {
 public:
  CtrlHeld() {
    GetKeyboardState(saved_);
    BYTE held[256];
    CopyMemory(held, saved_, sizeof held);
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
  }
  ~CtrlHeld() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256] = {};
};

// Posts key to control and returns the first event the window raises that
// is no edit notification of the search box (focus, update, change).
Event KeyEvent(MainWindow& window, HWND control, WPARAM key) {
  PostMessageW(control, WM_KEYDOWN, key, 1);
  PostMessageW(control, WM_KEYUP, key, 0xC0000001);
  for (;;) {
    const Event event = window.WaitEvent();
    if (event.control != kSearchBox || event.type < 0x100) return event;
  }
}

std::wstring AccessibleText(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*)) {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (FAILED((object->*read)(self, &text)) || text == nullptr) return L"";
  std::wstring copy(text, SysStringLen(text));
  SysFreeString(text);
  return copy;
}

// What read answers of control's own accessible object, "(no accessible
// object)" when it has none.
std::wstring ControlText(HWND control, HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*)) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object)))) {
    return L"(no accessible object)";
  }
  const std::wstring text = AccessibleText(object, read);
  object->Release();
  return text;
}

TEST_F(Win32WindowTest, ScreenReadersReadANameForEveryControl) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const struct {
    int32_t control;
    const wchar_t* name;
  } kNames[] = {
      {kBanner, L"\u9701\u5DDD\u6210\u8BED\u5C0F\u8BCD\u5178"},  // 霁川成语小词典
      {kEntryPane, L"\u8BCD\u6761"},                            // 词条
      {kExitButton, L"\u9000\u51FA\u7A0B\u5E8F"},               // 退出程序
      {kSearchBox, L"\u641C\u7D22"},                            // 搜索
      {kSearchLabel, L"\u641C\u7D22"},                          // 搜索
      {kInitialsOption, L"\u9996\u62FC\u67E5\u627E"},           // 首拼查找
      {kMeaningOption, L"\u8BCD\u4E49\u67E5\u627E"},            // 词义查找
      {kResultList, L"\u67E5\u627E\u7ED3\u679C"},               // 查找结果
      {kSiteLink, L"TARNHOLME \u5B98\u65B9\u7F51\u5740"},       // TARNHOLME 官方网址
  };
  for (const auto& c : kNames) {
    IAccessible* object = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(Control(c.control), static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    EXPECT_TRUE(SUCCEEDED(found)) << "control " << c.control << ": " << std::hex << found;
    if (FAILED(found)) continue;
    EXPECT_EQ(AccessibleText(object, &IAccessible::get_accName), c.name) << "control " << c.control;
    if (c.control == kSearchBox) {
      const std::wstring description = AccessibleText(object, &IAccessible::get_accDescription);
      EXPECT_NE(description.find(L"\u9996\u62FC\u67E5\u627E"), std::wstring::npos);  // 首拼查找
      EXPECT_NE(description.find(L"\u8BCD\u4E49\u67E5\u627E"), std::wstring::npos);  // 词义查找
    }
    if (c.control == kSiteLink) {
      VARIANT self;
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      VARIANT role;
      VariantInit(&role);
      ASSERT_TRUE(SUCCEEDED(object->get_accRole(self, &role)));
      EXPECT_EQ(role.lVal, ROLE_SYSTEM_LINK);
      const std::string address(SiteAddress());
      EXPECT_EQ(AccessibleText(object, &IAccessible::get_accValue), std::wstring(address.begin(), address.end()));
    }
    object->Release();
  }
  CoUninitialize();
}

TEST_F(Win32WindowTest, ScreenReadersReadEachListOfTheListsWindowByItsTab) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const ListsWindow lists(GetModuleHandleW(nullptr), Window(), [](const Event&) {});
  ASSERT_NE(lists.Handle(), nullptr);
  std::vector<std::wstring> names;
  for (HWND list = FindWindowExW(lists.Handle(), nullptr, L"ListBox", nullptr); list != nullptr;
       list = FindWindowExW(lists.Handle(), list, L"ListBox", nullptr)) {
    names.push_back(ControlText(list, &IAccessible::get_accName));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"\u5386\u53F2", L"\u751F\u8BCD\u672C"}));  // 历史, 生词本
  CoUninitialize();
}

TEST_F(Win32WindowTest, SearchBoxKeysAndCtrlCBecomeEventsAndEscInAnEmptyBoxEnds) {
  const HWND box = Control(kSearchBox);
  SetFocus(box);
  const struct {
    WPARAM key;
    int32_t type;
  } kKeys[] = {{VK_DOWN, kNextHit}, {VK_UP, kPreviousHit}, {VK_NEXT, kNextPage}, {VK_PRIOR, kPreviousPage},
               {VK_RETURN, kShowHit}};
  for (const auto& k : kKeys) EXPECT_EQ(KeyEvent(*window_, box, k.key), ControlEvent(kSearchBox, k.type)) << k.key;
  SetWindowTextW(box, L"ab");
  EXPECT_EQ(KeyEvent(*window_, box, VK_ESCAPE), ControlEvent(kSearchBox, kClearSearch));
  window_->SetSearchText("");
  EXPECT_EQ(GetWindowTextLengthW(box), 0);
  // In an empty box Esc is the dialog's cancel key, as before: the exit button.
  EXPECT_EQ(KeyEvent(*window_, box, VK_ESCAPE), ControlEvent(kExitButton, kClicked));

  const HWND list = Control(kResultList);
  SetFocus(list);
  EXPECT_EQ(KeyEvent(*window_, list, VK_RETURN), CompanionEvent(kEntryChosen));
  {
    const CtrlHeld ctrl;
    EXPECT_EQ(KeyEvent(*window_, list, 'C'), ControlEvent(kResultList, kCopyItem));
    EXPECT_EQ(KeyEvent(*window_, list, VK_INSERT), ControlEvent(kResultList, kCopyItem));
    EXPECT_EQ(KeyEvent(*window_, box, VK_OEM_PLUS), ControlEvent(kTextSize, kZoomIn));
    EXPECT_EQ(KeyEvent(*window_, list, VK_OEM_MINUS), ControlEvent(kTextSize, kZoomOut));
    EXPECT_EQ(KeyEvent(*window_, box, '0'), ControlEvent(kTextSize, kZoomReset));
  }
  window_->CopyText(Gbk(L"\u753B\u86C7\u6DFB\u8DB3"));  // 画蛇添足
  ASSERT_TRUE(OpenClipboard(Window()));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* copied = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
  EXPECT_EQ(std::wstring(copied ? copied : L""), L"\u753B\u86C7\u6DFB\u8DB3");
  if (copied != nullptr) GlobalUnlock(data);
  CloseClipboard();
}

TEST_F(Win32WindowTest, TextSizeFollowsTheWheelAndIsKeptForTheUser) {
  const HWND pane = Control(kEntryPane);
  PostMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA / 2), 0);
  PostMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(window_->WaitEvent(), ControlEvent(kTextSize, kZoomIn));
  window_->SetTextZoom(200);
  // The whole window doubles: every control's font and place, and the client area.
  for (const int32_t id : {kEntryPane, kResultList, kSearchBox, kExitButton}) {
    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -::MulDiv(8, 2 * dpi_, 72)) << "control " << id;
  }
  RECT client;
  GetClientRect(Window(), &client);
  EXPECT_EQ(client.right, ScaleToDpi(kClientWidth, 2 * dpi_));
  EXPECT_EQ(client.bottom, ScaleToDpi(kClientHeight, 2 * dpi_));
  RECT list;
  GetWindowRect(Control(kResultList), &list);
  EXPECT_EQ(list.right - list.left, ScaleToDpi(PlaceOf(kResultList), 2 * dpi_).width);
  EXPECT_EQ(LoadTextZoom(), 200);
  window_.reset();
  window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), font_, banner_, dpi_);
  EXPECT_EQ(window_->TextZoom(), 200);
  SaveTextZoom(100);
}

// The hint is drawn for the eye and given to screen readers as the list's
// description, as the Qt list gives it.
TEST_F(Win32WindowTest, AnEmptyListAfterASearchShowsAndDescribesAHint) {
  const HWND list = Control(kResultList);
  const auto greyPixels = [&] {
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT area;
    GetClientRect(list, &area);
    const HDC dc = GetDC(list);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    int count = 0;
    for (int y = 0; y < area.bottom; ++y) {
      for (int x = 0; x < area.right; ++x) count += GetPixel(dc, x, y) == grey ? 1 : 0;
    }
    ReleaseDC(list, dc);
    return count;
  };
  const auto description = [&] { return ControlText(list, &IAccessible::get_accDescription); };
  const auto search = [&](const wchar_t* text) {
    SetWindowTextW(Control(kSearchBox), text);
    window_->RemoveAllItems();
    PostMessageW(Window(), WM_CLOSE, 0, 0);
    while (window_->WaitEvent() != CloseRequest()) {
    }
  };
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const std::wstring noHits = L"\u6CA1\u6709\u627E\u5230";  // 没有找到
  EXPECT_EQ(greyPixels(), 0) << "no hint before a search";
  EXPECT_NE(description(), noHits) << "no hint before a search";
  search(L"zzz");
  EXPECT_GT(greyPixels(), 0) << "the hint after a search that found nothing";
  EXPECT_EQ(description(), noHits) << "the hint after a search that found nothing";
  search(L"");
  EXPECT_EQ(greyPixels(), 0) << "no hint for an empty box";
  EXPECT_NE(description(), noHits) << "no hint for an empty box";
  CoUninitialize();
}

// Returns the role of control's own accessible object, 0 for none.
LONG ControlRole(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object)))) {
    return 0;
  }
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VariantInit(&role);
  const LONG answer = SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4 ? role.lVal : 0;
  object->Release();
  return answer;
}

// Handles every message posted so far, as the program's loop does.
void Pump(MainWindow& window) {
  PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
  while (window.WaitEvent() != CloseRequest()) {
  }
}

// A note tells what an action did: a small window over the entry pane's
// lower edge that screen readers hear as an alert, gone at the next key; a
// search is noted when it first finds nothing, not at each key after.
TEST_F(Win32WindowTest, ANoteOverTheEntryPaneIsAnAlertThatTheNextKeyTakesAway) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const HWND box = Control(kSearchBox);
  SetFocus(box);
  window_->ShowNote(Gbk(L"已加入生词本"));  // 已加入生词本
  const HWND note = window_->ShownNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(GetFocus(), box) << "the note takes no focus";
  EXPECT_EQ(ControlText(note, &IAccessible::get_accName), L"已加入生词本");
  EXPECT_EQ(ControlRole(note), ROLE_SYSTEM_ALERT);
  RECT pane;
  RECT shown;
  GetWindowRect(Control(kEntryPane), &pane);
  GetWindowRect(note, &shown);
  EXPECT_TRUE(shown.left >= pane.left && shown.right <= pane.right && shown.top >= pane.top &&
              shown.bottom == pane.bottom);
  PostMessageW(box, WM_KEYDOWN, VK_SHIFT, 1);
  Pump(*window_);
  EXPECT_EQ(window_->ShownNote(), nullptr);

  const auto search = [&](const wchar_t* text) {
    SetWindowTextW(box, text);
    window_->RemoveAllItems();
    Pump(*window_);
  };
  search(L"zzz");
  ASSERT_NE(window_->ShownNote(), nullptr);
  EXPECT_EQ(ControlText(window_->ShownNote(), &IAccessible::get_accName), L"没有找到");  // 没有找到
  ShowWindow(window_->ShownNote(), SW_HIDE);
  search(L"zzzz");
  EXPECT_EQ(window_->ShownNote(), nullptr) << "still nothing found: said once";
  CoUninitialize();
}

TEST_F(Win32WindowTest, TheEntryPaneSaysWhileItsIdiomIsAFavourite) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const HWND pane = Control(kEntryPane);
  EXPECT_EQ(ControlText(pane, &IAccessible::get_accDescription), L"");
  window_->SetShownFavourite(true);
  EXPECT_EQ(ControlText(pane, &IAccessible::get_accDescription), L"已在生词本");  // 已在生词本
  EXPECT_EQ(ControlText(pane, &IAccessible::get_accName), L"词条");  // 词条, as before
  window_->SetShownFavourite(false);
  EXPECT_EQ(ControlText(pane, &IAccessible::get_accDescription), L"");
  CoUninitialize();
}

TEST_F(Win32WindowTest, F6GoesToTheEntryPaneAtItsStartAndBackToWhereItCameFrom) {
  const HWND pane = Control(kEntryPane);
  window_->SetEntryText(Gbk(L"第一行\r\n第二行"));
  for (const int32_t from : {kSearchBox, kResultList}) {
    for (const WPARAM back : {static_cast<WPARAM>(VK_F6), static_cast<WPARAM>(VK_ESCAPE)}) {
      SetFocus(Control(from));
      SendMessageW(pane, EM_SETSEL, 3, 3);
      PostMessageW(Control(from), WM_KEYDOWN, VK_F6, 1);
      Pump(*window_);
      EXPECT_EQ(GetFocus(), pane) << from;
      DWORD start = 1;
      DWORD end = 1;
      SendMessageW(pane, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(start, 0u) << from;
      EXPECT_EQ(end, 0u) << from;
      PostMessageW(pane, WM_KEYDOWN, back, 1);
      Pump(*window_);
      EXPECT_EQ(GetFocus(), Control(from)) << from << " " << back;
      EXPECT_NE(window_->Handle(), nullptr) << "Esc in the pane reached by F6 goes back, and ends nothing";
    }
  }
}

// From the pane reached by Tab, Esc goes to the search box, as in the Qt
// window, instead of closing the window.
TEST_F(Win32WindowTest, EscInTheEntryPaneReachedByTabGoesToTheSearchBox) {
  const HWND pane = Control(kEntryPane);
  SetFocus(pane);
  PostMessageW(pane, WM_KEYDOWN, VK_ESCAPE, 1);
  Pump(*window_);
  EXPECT_EQ(GetFocus(), Control(kSearchBox));
  EXPECT_NE(window_->Handle(), nullptr);
}

// The pane's editing keys are the menu's (entry_pane_edit.hpp), Ctrl+A
// among them, which a multi-line edit control does not know itself.
TEST_F(Win32WindowTest, CtrlAInTheEntryPaneSelectsItsWholeText) {
  const HWND pane = Control(kEntryPane);
  window_->SetEntryText(Gbk(L"第一行\r\n第二行"));
  SetFocus(pane);
  SendMessageW(pane, EM_SETSEL, 2, 2);
  EXPECT_FALSE(window_->EntryPaneEditState().hasSelection);
  {
    const CtrlHeld ctrl;
    PostMessageW(pane, WM_KEYDOWN, 'A', 1);
    Pump(*window_);
  }
  DWORD start = 1;
  DWORD end = 1;
  SendMessageW(pane, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(pane)));
  const EditState state = window_->EntryPaneEditState();
  EXPECT_TRUE(state.hasSelection);
  EXPECT_TRUE(state.hasText);
  EXPECT_EQ(GetWindowTextLengthW(pane), 8) << "the key typed no character";
}

// Each item of the result list is heard with its pinyin, from its record.
TEST_F(Win32WindowTest, ScreenReadersHearEachHitWithItsPinyin) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  DbCreate("", "id,idiom,pinyin", "");
  DbAppendRecord();
  DbSetField(2, Gbk(L"画蛇添足"));  // 画蛇添足
  DbSetField(3, Gbk(L"huà shé tiān zú"));
  window_->RemoveAllItems();
  window_->AppendItem(Gbk(L"画蛇添足"));
  window_->SetItemData(0, 1);
  window_->AppendItem(Gbk(L"无字"));  // 无字, of no record
  window_->SetItemData(1, 9);
  Pump(*window_);
  IAccessible* list = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(Control(kResultList), static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible), reinterpret_cast<void**>(&list))));
  const auto childName = [list](LONG child) {
    VARIANT item;
    item.vt = VT_I4;
    item.lVal = child;
    BSTR text = nullptr;
    if (FAILED(list->get_accName(item, &text)) || text == nullptr) return std::wstring();
    std::wstring copy(text, SysStringLen(text));
    SysFreeString(text);
    return copy;
  };
  EXPECT_EQ(childName(1), L"画蛇添足 huà shé tiān zú");
  EXPECT_EQ(childName(2), L"无字") << "the item's own text";
  EXPECT_EQ(ControlText(Control(kResultList), &IAccessible::get_accName), L"查找结果");  // 查找结果
  list->Release();
  DbClose();
  CoUninitialize();
}

// Each character is drawn by an edit control, as the entry pane draws it:
// under Wine an edit shapes its text with Uniscribe, which font links made
// for plain GDI output do not reach.
TEST(InterfaceFontTest, EditControlsDrawEveryPinyinVowelAndTheChineseCharacters) {
  const HFONT font = CreateInterfaceFont(96);
  const HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP | ES_MULTILINE, 0, 0, 32, 32, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP canvas = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ previousBitmap = SelectObject(dc, canvas);
  // The vowels of the four tones and ü, then 成语.
  const wchar_t* kTexts[] = {L"\u0101", L"\u00E1", L"\u01CE", L"\u00E0", L"\u0113", L"\u00E9", L"\u011B", L"\u00E8",
                             L"\u012B", L"\u00ED", L"\u01D0", L"\u00EC", L"\u014D", L"\u00F3", L"\u01D2", L"\u00F2",
                             L"\u016B", L"\u00FA", L"\u01D4", L"\u00F9", L"\u01D6", L"\u01D8", L"\u01DA", L"\u01DC",
                             L"\u00FC", L"\u6210", L"\u8BED"};
  // The pixels of text as the edit draws it.
  const auto draw = [&](const wchar_t* text) {
    SetWindowTextW(edit, text);
    RECT all = {0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    return pixels;
  };
  const std::vector<COLORREF> missing = draw(L"\u0378");  // no character: the font's missing-glyph box
  for (const wchar_t* text : kTexts) {
    const std::vector<COLORREF> pixels = draw(text);
    // The edit's background is its own; ink is what differs from it.
    const auto ink = std::count_if(pixels.begin(), pixels.end(), [&](COLORREF p) { return p != pixels.back(); });
    EXPECT_GT(ink, 0) << "U+" << std::hex << static_cast<unsigned>(text[0]) << " draws nothing";
    EXPECT_NE(pixels, missing) << "U+" << std::hex << static_cast<unsigned>(text[0]) << " draws the missing-glyph box";
  }
  SelectObject(dc, previousBitmap);
  DeleteObject(canvas);
  DeleteDC(dc);
  DestroyWindow(edit);
  DeleteObject(font);
}

}  // namespace
