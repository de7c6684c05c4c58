// SPDX-License-Identifier: Apache-2.0
// The window's layout is a few rectangles at 96 dots per inch, scaled to the
// window's dpi as the main window's are; the process is aware of each
// monitor's dpi, so WM_DPICHANGED lays it out again.
#include "lists_window.hpp"

#include <commctrl.h>

#include "accessible_name.hpp"
#include "app/companion_texts.hpp"
#include "app/companion_view.hpp"
#include "app/window_layout.hpp"
#include "codec/gb18030_wide.hpp"
#include "interface_font.hpp"
#include "key_press.hpp"

namespace dictionary {

namespace {

using namespace companion_texts;

// Shows two lists behind one tab control and reports what the user does as events. The constructor
// creates the controls without a size, then Layout gives them place and font and ShowTab picks the
// visible list. Input comes back through WindowProc and, for keys on a list, ListProc; both reach
// the object by a pointer stored with the window and pass events to queue_. The tab number indexes
// the names, lists_ and kListIds alike, so the code relies on the tabs being 0 and 1.
constexpr const wchar_t* kWindowClass = L"ChengyuListsWindow";
constexpr int32_t kExportId = 101;
constexpr int32_t kClearId = 102;
constexpr int32_t kListIds[2] = {111, 112};
// The layout at 96 dots per inch.
constexpr int32_t kWidth = 280;
constexpr int32_t kHeight = 340;
// The margins are 8 at each side (8 + 264 + 8 = 280), and the clear button ends flush with the
// tabs: 182 + 90 = 8 + 264 = 272.
constexpr LayoutRect kTabsPlace = {8, 8, 264, 286};
constexpr LayoutRect kExportPlace = {8, 304, 110, 26};
constexpr LayoutRect kClearPlace = {182, 304, 90, 26};

HMENU Id(int32_t id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  // The class outlives a ListsWindow, so a later one finds it registered; registering it again
  // would fail.
  if (GetClassInfoExW(instance, kWindowClass, &windowClass)) return true;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // A class background may be a system colour's index plus one, which keeps index 0 apart from no
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpfnWndProc = procedure;
  return RegisterClassExW(&windowClass) != 0;
}

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

}  // namespace

ListsWindow::ListsWindow(HINSTANCE instance, HWND owner, std::function<void(const Event&)> queue)
    : queue_(std::move(queue)) {
  if (!RegisterWindowClass(instance, &ListsWindow::WindowProc)) return;
  window_ = CreateWindowExW(0, kWindowClass, codec::Gb18030ToWideLossy(kListsTitle).c_str(), kStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, kWidth, kHeight, owner, nullptr, instance, nullptr);
  if (window_ == nullptr) return;
  // Messages sent during CreateWindowExW find no object yet and go to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_FOCUSONBUTTONDOWN, 0, 0, 0, 0,
                          window_, nullptr, instance, nullptr);
  const char* names[2] = {kFavouritesTabText, kHistoryTabText};
  for (int32_t tab : {kFavouritesTab, kHistoryTab}) {
    std::wstring name = codec::Gb18030ToWideLossy(names[tab]);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = name.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    // Both lists start without WS_VISIBLE, as ShowTab shows one of them. They are siblings of the
    // tab control, whose WS_CLIPSIBLINGS keeps it from painting over them.
    lists_[tab] = CreateWindowExW(WS_EX_CLIENTEDGE, L"ListBox", nullptr,
                                  WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                                  0, 0, 0, 0, window_, Id(kListIds[tab]), instance, nullptr);
    SetWindowSubclass(lists_[tab], &ListsWindow::ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
    GiveAccessibleText(lists_[tab], {name, L"", L"", 0, {}});
  }
  exportButton_ = CreateWindowExW(0, L"Button", codec::Gb18030ToWideLossy(kExportButton).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, window_, Id(kExportId), instance, nullptr);
  clearButton_ = CreateWindowExW(0, L"Button", codec::Gb18030ToWideLossy(kClearHistoryButton).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, window_, Id(kClearId), instance, nullptr);
  // Runs once all controls exist, since it sends each its font and place.
  Layout(static_cast<int32_t>(GetDpiForWindow(window_)));
  ShowTab();
}

// Destroying the owner destroys this window too; WM_DESTROY has then cleared window_, so it is not
// destroyed twice. The font goes last, when no control uses it.
ListsWindow::~ListsWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

void ListsWindow::Show() {
  if (window_ == nullptr) return;
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetFocus(lists_[Tab()]);
}

int32_t ListsWindow::Tab() const {
  // Without a tab control, or with no tab selected (-1), the answer is the favourites' tab.
  return tabs_ != nullptr && SendMessageW(tabs_, TCM_GETCURSEL, 0, 0) == 1 ? kHistoryTab : kFavouritesTab;
}

void ListsWindow::SetRows(int32_t tab, const std::vector<std::string>& rows) {
  if (tab != kFavouritesTab && tab != kHistoryTab) return;
  const HWND list = lists_[tab];
  if (list == nullptr) return;
  // Drawing is off while the rows are replaced, so the list does not repaint for each one; the
  // InvalidateRect at the end paints the result once.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : rows) {
    const std::wstring wide = codec::Gb18030ToWideLossy(row);
    // The list box has no LBS_SORT, so a row's number in it is its index in rows, which is what
    // SelectedRow returns.
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

int32_t ListsWindow::SelectedRow() const {
  const HWND list = lists_[Tab()];
  // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected.
  return list == nullptr ? -1 : static_cast<int32_t>(SendMessageW(list, LB_GETCURSEL, 0, 0));
}

void ListsWindow::Layout(int32_t dpi) {
  dpi_ = dpi;
  const HFONT font = CreateInterfaceFont(dpi);
  RECT outer = {0, 0, ScaleToDpi(kWidth, dpi), ScaleToDpi(kHeight, dpi)};
  // Grows the client size by the frame: at 144 the client area is 420 x 510. The left and top
  // edges turn negative, so the outer size is taken as differences.
  AdjustWindowRectExForDpi(&outer, kStyle, FALSE, 0, static_cast<UINT>(dpi));
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const auto place = [dpi](HWND control, const LayoutRect& rect) {
    const LayoutRect scaled = ScaleToDpi(rect, dpi);
    SetWindowPos(control, nullptr, scaled.x, scaled.y, scaled.width, scaled.height, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  for (HWND control : {tabs_, lists_[0], lists_[1], exportButton_, clearButton_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  place(tabs_, kTabsPlace);
  place(exportButton_, kExportPlace);
  place(clearButton_, kClearPlace);
  // The lists fill the tab control's display area.
  const LayoutRect tabs = ScaleToDpi(kTabsPlace, dpi);
  RECT area = {tabs.x, tabs.y, tabs.x + tabs.width, tabs.y + tabs.height};
  // Cuts the tab strip and borders off the rectangle. The strip's height depends on the font, so
  // this comes after WM_SETFONT.
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (HWND list : lists_) {
    SetWindowPos(list, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_NOACTIVATE);
  }
  // The old font is deleted only now that every control has been given the new one.
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
}

void ListsWindow::ShowTab() {
  const int32_t tab = Tab();
  ShowWindow(lists_[tab], SW_SHOWNA);
  // With tabs 0 and 1, 1 - tab is the other one.
  ShowWindow(lists_[1 - tab], SW_HIDE);
  // The history's button stands on the history's tab only.
  if (clearButton_ != nullptr) ShowWindow(clearButton_, tab == kHistoryTab ? SW_SHOWNA : SW_HIDE);
}

LRESULT CALLBACK ListsWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ListsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    switch (message) {
      case WM_COMMAND: {
        const auto id = static_cast<int32_t>(LOWORD(wParam));
        const auto code = HIWORD(wParam);
        // IsDialogMessageW, called for this window in MainWindow::WaitEvent, turns Esc into this
        // command.
        if (id == IDCANCEL) {
          ShowWindow(window, SW_HIDE);
        } else if (id == kExportId && code == BN_CLICKED) {
          self->queue_(CompanionEvent(kExportToAnki));
        } else if (id == kClearId && code == BN_CLICKED) {
          self->queue_(CompanionEvent(kClearHistory));
        } else if ((id == kListIds[0] || id == kListIds[1]) && code == LBN_SELCHANGE) {
          self->queue_(CompanionEvent(kListRowChosen));
        }
        return 0;
      }
      case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == self->tabs_ &&
            reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE) {
          self->ShowTab();
          self->queue_(CompanionEvent(kListTabChanged));
        }
        return 0;
      case WM_CLOSE:
        // Hidden, not destroyed: the rows stay, and MainWindow::OpenListsWindow shows the same
        // object again.
        ShowWindow(window, SW_HIDE);
        return 0;
      case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        // Only the suggested position is used; Layout works out the size for the new dpi itself.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        self->Layout(static_cast<int32_t>(HIWORD(wParam)));
        return 0;
      }
      case WM_DESTROY:
        self->window_ = nullptr;
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A key that ListsRowKeyEvent knows is queued and kept from the list box; other messages go on to
// it. The data argument is the object given to SetWindowSubclass.
LRESULT CALLBACK ListsWindow::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) {
  if (message == WM_KEYDOWN) {
    if (const std::optional<Event> key = ListsRowKeyEvent(PressOf(wParam))) {
      reinterpret_cast<ListsWindow*>(data)->queue_(*key);
      return 0;
    }
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace dictionary
