// SPDX-License-Identifier: Apache-2.0
// The Win32 main window in the test's own process (under Wine in the test
// command): its layout at several dots per inch, with every label inside its
// control; the result list's horizontal extent; a selection sent from
// another thread waking the event loop; and its place on the monitor.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "app/win32/banner.hpp"
#include "app/win32/interface_font.hpp"
#include "app/win32/main_window.hpp"
#include "app/window_layout.hpp"
#include "app/window_placement.hpp"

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
  std::atomic<bool> returned = false;
  std::atomic<bool> rescued = false;
  std::thread tool([&] {
    Sleep(200);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(kResultList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    for (int i = 0; i < 50 && !returned; ++i) Sleep(100);
    if (!returned) {
      rescued = true;
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
  });
  const Event event = window_->WaitEvent();
  returned = true;
  tool.join();
  EXPECT_EQ(event, ControlEvent(kResultList, kClicked));
  EXPECT_FALSE(rescued) << "the loop went on waiting after the notification";
  EXPECT_EQ(window_->SelectedIndex(), 1);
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

}  // namespace
