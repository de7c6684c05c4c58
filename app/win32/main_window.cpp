// SPDX-License-Identifier: Apache-2.0
// The controls are created in the fixed order banner, entry pane, search
// frame, exit button, search box, search label, initials option, meaning
// option, result list, site link; that order is also the stacking order,
// the radio grouping and the Tab order, which IsDialogMessageW walks in the
// message loop. WM_COMMAND from a control becomes a control event with the
// control's identifier and the notification code; the result list's own
// notifications become the event types of the dictionary's vocabulary.
#include "app/win32/main_window.hpp"

#include <commctrl.h>
#include <shellapi.h>

#include "app/win32/site_link.hpp"
#include "app/window_texts.hpp"
#include "codec/gb18030_wide.hpp"

namespace dictionary {

namespace {

constexpr const wchar_t* kWindowClass = L"ChengyuMainWindow";
using namespace window_texts;

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 350;
constexpr int kClientHeight = 263;
constexpr int kWindowX = 608;
constexpr int kWindowY = 360;

struct ControlSpec {
  int32_t id;
  const wchar_t* windowClass;
  const char* text;
  int x, y, width, height;
  DWORD style;
  DWORD extendedStyle;
};

// The entry pane wraps its lines at its right edge (no ES_AUTOHSCROLL); the
// banner is a bitmap STATIC, which sizes itself to the image given to it.
const ControlSpec kControls[] = {
    {kBanner, L"STATIC", nullptr, 0, 0, 350, 37, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP, 0},
    {kEntryPane, L"Edit", "", 151, 39, 198, 197,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_CENTER | ES_RIGHT,
     WS_EX_CLIENTEDGE},
    {kSearchFrame, L"Button", "", 2, 33, 147, 203, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, 0},
    {kExitButton, L"Button", kExitText, 269, 240, 80, 20, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_FLAT, 0},
    {kSearchBox, L"Edit", "", 35, 62, 111, 18, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE},
    {kSearchLabel, L"Static", kSearchText, 4, 64, 27, 18, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT, 0},
    {kInitialsOption, L"Button", kInitialsText, 4, 43, 66, 18,
     WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {kMeaningOption, L"Button", kMeaningText, 76, 43, 66, 18, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON,
     0},
    {kResultList, L"ListBox", nullptr, 5, 86, 141, 147,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS |
         LBS_NOINTEGRALHEIGHT,
     WS_EX_CLIENTEDGE},
};

bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(instance, kWindowClass, &windowClass)) return true;
  windowClass.style = CS_DBLCLKS;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpfnWndProc = procedure;
  return RegisterClassExW(&windowClass) != 0;
}

HMENU ControlId(int32_t id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, HFONT font, HBITMAP banner) {
  if (!RegisterWindowClass(instance, &MainWindow::WindowProc)) return;
  RECT outer = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&outer, kWindowStyle, FALSE);
  window_ = CreateWindowExW(0, kWindowClass, codec::Gb18030ToWideLossy(kTitle).c_str(), kWindowStyle, kWindowX,
                            kWindowY, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance,
                            nullptr);
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ShowWindow(window_, SW_SHOWNORMAL);
  CreateControls(instance, font, banner);
  UpdateWindow(window_);
}

MainWindow::~MainWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void MainWindow::CreateControls(HINSTANCE instance, HFONT font, HBITMAP banner) {
  const auto defaultFont = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  for (const ControlSpec& spec : kControls) {
    const std::wstring text = spec.text ? codec::Gb18030ToWideLossy(spec.text) : std::wstring();
    const HWND control = CreateWindowExW(spec.extendedStyle, spec.windowClass, spec.text ? text.c_str() : nullptr,
                                         spec.style, spec.x, spec.y, spec.width, spec.height, window_,
                                         ControlId(spec.id), instance, nullptr);
    if (control == nullptr) continue;
    SendMessageW(control, WM_SETFONT, defaultFont, FALSE);
    if (spec.id == kBanner && banner != nullptr) {
      SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(banner));
    }
    if (spec.id == kInitialsOption) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    if (spec.id == kEntryPane) SetWindowSubclass(control, &MainWindow::EntryPaneProc, 1, 0);
    if (spec.id == kResultList) {
      resultList_ = control;
      SetWindowSubclass(control, &MainWindow::ResultListProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
  }
  const std::wstring linkText = codec::Gb18030ToWideLossy(kSiteLinkText);
  if (const HWND link = CreateSiteLink(window_, kSiteLink, 40, 242, 140, 20, linkText.c_str())) {
    SendMessageW(link, WM_SETFONT, defaultFont, FALSE);
  }
  for (int32_t control = kEntryPane; control <= kSiteLink; ++control) {
    if (const HWND handle = Control(control)) SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

HWND MainWindow::Control(int32_t control) const { return window_ ? GetDlgItem(window_, control) : nullptr; }

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    switch (message) {
      case WM_COMMAND: {
        const auto control = static_cast<int32_t>(LOWORD(wParam));
        const auto type = static_cast<int32_t>(HIWORD(wParam));
        if (lParam == 0) return 0;  // menus and accelerators: the window has none
        if (control == kResultList) {
          if (type == LBN_SELCHANGE) self->Queue(ControlEvent(kResultList, kClicked));
          if (type == LBN_DBLCLK) self->Queue(ControlEvent(kResultList, kDoubleClicked));
        } else {
          self->Queue(ControlEvent(control, type));
        }
        return 0;
      }
      case WM_CLOSE:
        self->Queue(CloseRequest());
        return 0;
      case WM_DESTROY:
        self->window_ = nullptr;
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A multi-line edit asks for every key, Tab included; the entry pane leaves
// Tab and Shift+Tab to the message loop, which moves the focus on.
LRESULT CALLBACK MainWindow::EntryPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR) {
  LRESULT result = DefSubclassProc(pane, message, wParam, lParam);
  if (message == WM_GETDLGCODE && lParam != 0) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if ((key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB) {
      result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
  }
  return result;
}

// A left-button release after a press on an item is reported as an event of
// its own, so that a click on the selected item shows its entry again.
LRESULT CALLBACK MainWindow::ResultListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
  auto* self = reinterpret_cast<MainWindow*>(data);
  if (message == WM_LBUTTONDOWN) {
    const auto hit = static_cast<DWORD>(SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam));
    self->pressedOnItem_ = HIWORD(hit) == 0;
  } else if (message == WM_LBUTTONUP && self->pressedOnItem_) {
    self->pressedOnItem_ = false;
    self->Queue(ControlEvent(kResultList, kClicked));
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

void MainWindow::RemoveAllItems() {
  if (resultList_ == nullptr) return;
  if (!listFrozen_) SendMessageW(resultList_, WM_SETREDRAW, FALSE, 0);
  listFrozen_ = true;
  SendMessageW(resultList_, LB_RESETCONTENT, 0, 0);
}

void MainWindow::AppendItem(std::string_view text) {
  if (resultList_ == nullptr) return;
  const std::wstring wide = codec::Gb18030ToWideLossy(text);
  SendMessageW(resultList_, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
}

void MainWindow::SetItemData(int32_t index, int32_t data) {
  if (resultList_ == nullptr) return;
  SendMessageW(resultList_, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
}

int32_t MainWindow::SelectedIndex() {
  if (resultList_ == nullptr) return -1;
  return static_cast<int32_t>(SendMessageW(resultList_, LB_GETCURSEL, 0, 0));
}

int32_t MainWindow::ItemData(int32_t index) {
  if (resultList_ == nullptr) return -1;
  const LRESULT data = SendMessageW(resultList_, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  return data == LB_ERR ? -1 : static_cast<int32_t>(data);
}

std::string MainWindow::SearchText() {
  const HWND box = Control(kSearchBox);
  if (box == nullptr) return std::string();
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return codec::WideToGb18030(text).value_or("");
}

void MainWindow::SetEntryText(std::string_view text) {
  if (const HWND pane = Control(kEntryPane)) {
    SetWindowTextW(pane, codec::Gb18030ToWideLossy(text).c_str());
  }
}

bool MainWindow::InitialsChecked() {
  const HWND option = Control(kInitialsOption);
  return option != nullptr && (SendMessageW(option, BM_GETCHECK, 0, 0) & 1) != 0;
}

void MainWindow::PublishItems() {
  if (!listFrozen_ || resultList_ == nullptr) return;
  listFrozen_ = false;
  SendMessageW(resultList_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(resultList_, nullptr, TRUE);
}

Event MainWindow::WaitEvent() {
  PublishItems();
  MSG message;
  while (events_.empty()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) return CloseRequest();  // WM_QUIT or a broken queue: end as the close box does
    if (window_ != nullptr && IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  const Event event = events_.front();
  events_.pop_front();
  return event;
}

void MainWindow::OpenUrl(std::string_view url) {
  ShellExecuteW(nullptr, L"open", codec::Gb18030ToWideLossy(url).c_str(), L"", L"", SW_SHOWMAXIMIZED);
}

void MainWindow::CloseWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace dictionary
