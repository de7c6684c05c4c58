// SPDX-License-Identifier: Apache-2.0
// The controls are created in the fixed order banner, entry pane, search
// frame, exit button, search box, search label, initials option, meaning
// option, result list, site link; that order is also the stacking order,
// the radio grouping and the Tab order, which IsDialogMessageW walks in the
// message loop. WM_COMMAND from a control becomes a control event with the
// control's identifier and the notification code; the result list's own
// notifications become the event types of the dictionary's vocabulary.
// Every rectangle comes from the shared layout (app/window_layout.hpp),
// scaled to the window's dots per inch; the process declares itself aware
// of each monitor's dpi in its manifest, so Windows does not stretch it.
#include "main_window.hpp"

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>
#include <windowsx.h>
#include <shellapi.h>

#include <algorithm>
#include <optional>

#include "accessible_name.hpp"
#include "app/companion_texts.hpp"
#include "app/entry_pane_edit.hpp"
#include "app/event_loop.hpp"
#include "app/hit_name.hpp"
#include "app/key_map.hpp"
#include "app/text_zoom.hpp"
#include "app/text_zoom_store.hpp"
#include "app/window_layout.hpp"
#include "app/window_placement.hpp"
#include "app/window_texts.hpp"
#include "banner.hpp"
#include "codec/gb18030_wide.hpp"
#include "interface_font.hpp"
#include "key_press.hpp"
#include "lists_window.hpp"
#include "paths/native_names.hpp"
#include "site_link.hpp"

namespace dictionary {

namespace {

// Runs the main window and feeds the dictionary one event at a time. The window procedures turn
// messages into events in events_; WaitEvent pumps messages until one is there and returns it, and
// its handler then calls back into the methods here. List changes are gathered: RemoveAllItems
// freezes drawing, AppendItem tracks the widest text, and PublishItems shows the result at the
// next WaitEvent or SelectItem. Dpi and zoom both end in ApplyZoom, which replaces the text font
// and measures the items again.
constexpr const wchar_t* kWindowClass = L"ChengyuMainWindow";
using namespace window_texts;

// OuterSize computes the frame from this same style, so creation and sizing must share it. There
// is no sizing border, since the layout has a fixed size.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Room the list box leaves left and right of an item's text.
constexpr int32_t kItemMargin = 4;

// One row of the table from which CreateControls builds the window. The text is GB18030; nullptr
// creates the control without a text. Position and size come from PlaceOf by the identifier.
struct ControlSpec {
  int32_t id;
  const wchar_t* windowClass;
  const char* text;
  DWORD style;
  DWORD extendedStyle;
};

// The entry pane wraps its lines at its right edge (no ES_AUTOHSCROLL); the
// banner is a bitmap STATIC, which sizes itself to the image given to it.
const ControlSpec kControls[] = {
    {kBanner, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP, 0},
    {kEntryPane, L"Edit", "",
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_CENTER | ES_RIGHT,
     WS_EX_CLIENTEDGE},
    {kSearchFrame, L"Button", "", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, 0},
    {kExitButton, L"Button", kExitText, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_FLAT, 0},
    {kSearchBox, L"Edit", "", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE},
    {kSearchLabel, L"Static", kSearchText, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT, 0},
    {kInitialsOption, L"Button", kInitialsText, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {kMeaningOption, L"Button", kMeaningText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {kResultList, L"ListBox", nullptr,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS |
         LBS_NOINTEGRALHEIGHT,
     WS_EX_CLIENTEDGE},
};

bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  // A class left by an earlier window of this process is used as it is.
  if (GetClassInfoExW(instance, kWindowClass, &windowClass)) return true;
  windowClass.style = CS_DBLCLKS;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // Windows expects a system colour used as a class brush to be given as its index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpfnWndProc = procedure;
  return RegisterClassExW(&windowClass) != 0;
}

// For a child window the menu parameter of CreateWindowExW carries the identifier, which later
// comes back in WM_COMMAND and finds the control through GetDlgItem.
HMENU ControlId(int32_t id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// The window's timers: the read timer (StartReadTimer) and the note's
// (ShowNote).
constexpr UINT_PTR kReadTimer = 1;
constexpr UINT_PTR kNoteTimer = 2;

// What a screen reader says for the result list's items: each hit with its
// pinyin, from the record that is the item's data; an item of no record is
// its own text.
std::function<std::wstring(LONG)> HitNames(HWND list) {
  return [list](LONG child) {
    const auto item = static_cast<WPARAM>(child - 1);
    const LRESULT record = IsWindow(list) ? SendMessageW(list, LB_GETITEMDATA, item, 0) : LB_ERR;
    if (record == LB_ERR) return std::wstring();
    const std::string spoken = HitSpokenName(static_cast<int32_t>(record));
    if (!spoken.empty()) return codec::Gb18030ToWideLossy(spoken);
    std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, item, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
    return text;
  };
}


// The event of a key pressed in the search box, nullopt for a key the box
// keeps. Esc in an empty box stays what the dialog manager makes of it, the
// cancel key, which clicks the exit button (identifier IDCANCEL) and ends
// the program; the box raises that click itself, as the dialog manager does
// not see every Esc that reaches the box.
std::optional<Event> SearchBoxKey(WPARAM key, HWND box) {
  const std::optional<Event> event = SearchBoxKeyEvent(PressOf(key));
  if (event && event->type == kClearSearch && GetWindowTextLengthW(box) == 0) return ControlEvent(kExitButton, kClicked);
  return event;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, HFONT font, HBITMAP banner, int32_t resourcesDpi)
    : instance_(instance), font_(font), banner_(banner), resourcesDpi_(resourcesDpi) {
  if (!RegisterWindowClass(instance, &MainWindow::WindowProc)) return;
  // Made hidden at the fixed corner, so that it lands on that monitor and
  // takes its dpi; laid out and placed before it is shown.
  window_ = CreateWindowExW(0, kWindowClass, codec::Gb18030ToWideLossy(kTitle).c_str(), kWindowStyle, kWindowCorner.x,
                            kWindowCorner.y, kClientWidth, kClientHeight, nullptr, nullptr, instance, nullptr);
  if (window_ == nullptr) return;
  listsDoneTarget_ = window_;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  CreateControls(instance);
  NameControls();
  dpi_ = static_cast<int32_t>(GetDpiForWindow(window_));
  zoom_ = FitZoom(LoadTextZoom());
  Place(ApplyDpi(dpi_));
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

MainWindow::~MainWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (measuring_ != nullptr) ReleaseDC(resultList_, measuring_);
  if (ownBanner_ != nullptr) DeleteObject(ownBanner_);
  if (ownFont_ != nullptr) DeleteObject(ownFont_);
}

// Builds the controls at their unscaled places with a stock font; ApplyDpi replaces both before
// the window is shown. A control that cannot be created is left out, and later code finds nullptr
// for it.
void MainWindow::CreateControls(HINSTANCE instance) {
  const auto defaultFont = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  for (const ControlSpec& spec : kControls) {
    const std::wstring text = spec.text ? codec::Gb18030ToWideLossy(spec.text) : std::wstring();
    const LayoutRect place = PlaceOf(spec.id);
    const HWND control =
        CreateWindowExW(spec.extendedStyle, spec.windowClass, spec.text ? text.c_str() : nullptr, spec.style, place.x,
                        place.y, place.width, place.height, window_, ControlId(spec.id), instance, nullptr);
    if (control == nullptr) continue;
    SendMessageW(control, WM_SETFONT, defaultFont, FALSE);
    // Setting a check by message raises no click, so no event comes from this initial choice.
    if (spec.id == kInitialsOption) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
    if (spec.id == kEntryPane) SetWindowSubclass(control, &MainWindow::EntryPaneProc, 1, 0);
    if (spec.id == kSearchBox) SetWindowSubclass(control, &MainWindow::SearchBoxProc, 1, reinterpret_cast<DWORD_PTR>(this));
    if (spec.id == kResultList) {
      resultList_ = control;
      // The object travels as the subclass data, which ResultListProc needs for its event queue
      // and click state.
      SetWindowSubclass(control, &MainWindow::ResultListProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
  }
  const std::wstring linkText = codec::Gb18030ToWideLossy(kSiteLinkText);
  const LayoutRect link = PlaceOf(kSiteLink);
  if (const HWND control = CreateSiteLink(window_, kSiteLink, link.x, link.y, link.width, link.height, linkText.c_str())) {
    SendMessageW(control, WM_SETFONT, defaultFont, FALSE);
  }
}

void MainWindow::NameControls() {
  const auto wide = [](const char* gbk) { return codec::Gb18030ToWideLossy(gbk); };
  const struct {
    int32_t control;
    AccessibleText text;
  } kNames[] = {
      {kBanner, {wide(kBannerName), L"", L"", 0, {}}},
      {kEntryPane, {wide(kEntryPaneName), L"", L"", 0, {}}},
      {kSearchBox, {wide(kSearchText), wide(kSearchBoxDescription), L"", 0, {}}},
      {kResultList, {wide(kResultListName), L"", L"", 0, HitNames(Control(kResultList))}},
      {kSiteLink, {wide(kSiteLinkText), L"", codec::Gb18030ToWideLossy(SiteAddress()), ROLE_SYSTEM_LINK, {}}},
  };
  for (const auto& name : kNames) {
    if (const HWND control = Control(name.control)) GiveAccessibleText(control, name.text);
  }
}

SIZE MainWindow::ApplyDpi(int32_t dpi) {
  dpi_ = dpi;
  const int32_t layoutDpi = LayoutDpi();
  const bool own = layoutDpi != resourcesDpi_;
  const HFONT font = own ? CreateInterfaceFont(layoutDpi) : font_;
  const HBITMAP banner = own ? LoadBanner(instance_, layoutDpi) : banner_;
  for (const ControlPlace& place : kControlPlaces) {
    const LayoutRect rect = ScaleToDpi(place.rect, layoutDpi);
    if (const HWND handle = Control(place.control)) {
      SetWindowPos(handle, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (const HWND picture = Control(kBanner)) {
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(banner));
  }
  for (int32_t control = kEntryPane; control <= kSiteLink; ++control) {
    if (const HWND handle = Control(control)) SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // The controls hold the new font and picture now; the old ones can go.
  if (ownFont_ != nullptr) DeleteObject(ownFont_);
  if (ownBanner_ != nullptr) DeleteObject(ownBanner_);
  ownFont_ = own ? font : nullptr;
  ownBanner_ = own ? banner : nullptr;
  MeasureItems();
  const SIZE outer = OuterSize(dpi);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return FitClientArea();
}

// The frame of the window's dpi may differ from the one the system draws
// (a system that scales only the client area, or a rounding of its own):
// the outer size is corrected by what the client area lacks or exceeds.
SIZE MainWindow::FitClientArea() {
  RECT client;
  RECT outer;
  GetClientRect(window_, &client);
  GetWindowRect(window_, &outer);
  const SIZE size = {outer.right - outer.left + ScaleToDpi(kClientWidth, LayoutDpi()) - client.right,
                     outer.bottom - outer.top + ScaleToDpi(kClientHeight, LayoutDpi()) - client.bottom};
  if (size.cx != outer.right - outer.left || size.cy != outer.bottom - outer.top) {
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return size;
}

SIZE MainWindow::OuterSize(int32_t dpi) const {
  const int32_t layoutDpi = ZoomedDpi(dpi, zoom_);
  RECT outer = {0, 0, ScaleToDpi(kClientWidth, layoutDpi), ScaleToDpi(kClientHeight, layoutDpi)};
  AdjustWindowRectExForDpi(&outer, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi));
  return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

int32_t MainWindow::LayoutDpi() const { return ZoomedDpi(dpi_, zoom_); }

std::optional<ScreenArea> MainWindow::WorkArea(bool ofWindow) const {
  const HMONITOR monitor = ofWindow ? MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromPoint(POINT{kWindowCorner.x, kWindowCorner.y}, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return std::nullopt;
  const RECT& work = info.rcWork;
  return ScreenArea{work.left, work.top, work.right - work.left, work.bottom - work.top};
}

int32_t MainWindow::FitZoom(int32_t percent) const {
  const std::optional<ScreenArea> area = WorkArea(true);
  if (!area) return BoundedZoom(percent);
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi_));
  return FittingZoom(percent, dpi_, frame.right - frame.left, frame.bottom - frame.top, *area);
}

void MainWindow::Place(SIZE outer) {
  if (const std::optional<ScreenArea> area = WorkArea(false)) {
    const ScreenPoint corner = WindowCorner(outer.cx, outer.cy, *area);
    SetWindowPos(window_, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
        if (control == kSearchBox && self->settingSearchText_) return 0;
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
      case WM_TIMER:
        if (wParam == kNoteTimer) {
          self->HideNote();
          return 0;
        }
        if (wParam != kReadTimer) break;
        KillTimer(window, kReadTimer);
        self->Queue(CompanionEvent(kEntryStayed, self->readTimerNumber_));
        return 0;
      case WM_CONTEXTMENU:
        // The result list has no menu of its own and passes the click on.
        if (reinterpret_cast<HWND>(wParam) == self->resultList_) {
          self->menuPosition_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
          self->Queue(CompanionEvent(kContextMenu, kResultList));
        }
        return 0;
      case WM_GETDPISCALEDSIZE: {
        // The client area scales exactly; the frame by the system's metrics.
        *reinterpret_cast<SIZE*>(lParam) = self->OuterSize(static_cast<int32_t>(wParam));
        return TRUE;
      }
      case WM_DPICHANGED: {
        self->ApplyDpi(static_cast<int32_t>(HIWORD(wParam)));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        self->FitClientArea();
        return 0;
      }
      case kListsDoneMessage:
        self->Queue(CompanionEvent(kListsDone));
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
  // The pane's menu is the window's: its editing commands and the companion's.
  if (message == WM_CONTEXTMENU) {
    // This subclass is installed without data, so the object is taken from the parent window.
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(GetParent(pane), GWLP_USERDATA));
    if (self != nullptr) {
      self->menuPosition_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The menu key and Shift+F10 give -1, -1 instead of a position; the menu then opens at the
      // pane's top left corner.
      if (self->menuPosition_.x == -1 && self->menuPosition_.y == -1) {
        RECT place;
        GetWindowRect(pane, &place);
        self->menuPosition_ = POINT{place.left, place.top};
      }
      self->Queue(CompanionEvent(kContextMenu, kEntryPane));
    }
    return 0;
  }
  // The edit control answers first, then its WM_GETDLGCODE answer is narrowed. For keys other than
  // Tab it stands unchanged.
  LRESULT result = DefSubclassProc(pane, message, wParam, lParam);
  if (message == WM_GETDLGCODE && lParam != 0) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if ((key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB) {
      result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
  }
  return result;
}

// The keys that move through the hits reach the box (WM_GETDLGCODE asks
// the dialog manager for them) and become events; their characters are
// dropped, so that Enter and Esc do not beep.
LRESULT CALLBACK MainWindow::SearchBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
  auto* self = reinterpret_cast<MainWindow*>(data);
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = DefSubclassProc(box, message, wParam, lParam);
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      // lParam is 0 when the dialog manager asks in general and not about one key. SearchBoxKey
      // decides here and in WM_KEYDOWN, so the keys claimed are the ones handled.
      if (key != nullptr && key->message == WM_KEYDOWN && SearchBoxKey(key->wParam, box)) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      if (const std::optional<Event> event = SearchBoxKey(wParam, box)) {
        self->Queue(*event);
        return 0;
      }
      break;
    case WM_CHAR:
      // The character is a message of its own, so swallowing WM_KEYDOWN does not stop it.
      if (wParam == L'\r' || wParam == 0x1B) return 0;
      break;
    default:
      break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

// A left-button release after a press on an item is reported as an event of
// its own, so that a click on the selected item shows its entry again. An
// empty list shows the hint over its background.
LRESULT CALLBACK MainWindow::ResultListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
  auto* self = reinterpret_cast<MainWindow*>(data);
  if (message == WM_PAINT && self->noHitsHint_.Shown() && SendMessageW(list, LB_GETCOUNT, 0, 0) == 0) {
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    self->DrawEmptyHint(list);
    return result;
  }
  if (message == WM_LBUTTONDOWN) {
    const auto hit = static_cast<DWORD>(SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam));
    self->pressedOnItem_ = HIWORD(hit) == 0;
  } else if (message == WM_RBUTTONDOWN) {
    // A right click selects the item under it first and shows it, so that
    // its menu acts on it; the selected item too, as the entry pane may show
    // an idiom chosen elsewhere.
    const auto hit = static_cast<DWORD>(SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam));
    if (HIWORD(hit) == 0) {
      if (SendMessageW(list, LB_GETCURSEL, 0, 0) != static_cast<LRESULT>(LOWORD(hit))) {
        SendMessageW(list, LB_SETCURSEL, LOWORD(hit), 0);
      }
      self->Queue(ControlEvent(kResultList, kClicked));
    }
  } else if (message == WM_LBUTTONUP && self->pressedOnItem_) {
    self->pressedOnItem_ = false;
    self->Queue(ControlEvent(kResultList, kClicked));
    self->Queue(CompanionEvent(kEntryChosen));  // a click chooses the entry shown
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

void MainWindow::DrawEmptyHint(HWND list) {
  const HDC dc = GetDC(list);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT area;
  GetClientRect(list, &area);
  const int margin = ScaleToDpi(kItemMargin / 2, LayoutDpi());
  InflateRect(&area, -margin, -margin);
  const std::wstring hint = codec::Gb18030ToWideLossy(kNoHitsText);
  DrawTextW(dc, hint.c_str(), static_cast<int>(hint.size()), &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(list, dc);
}

bool MainWindow::ZoomByWheel(const MSG& message) {
  if (message.message != WM_MOUSEWHEEL || !(GET_KEYSTATE_WPARAM(message.wParam) & MK_CONTROL)) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  for (const Event& step : wheelZoom_.Turn(GET_WHEEL_DELTA_WPARAM(message.wParam))) Queue(step);
  return true;
}

void MainWindow::Queue(const Event& event) {
  events_.push_back(event);
  // A message sent from another thread is handled inside GetMessageW, which then goes on waiting.
  // The posted WM_NULL makes it return, so that WaitEvent sees the new event.
  if (InSendMessage()) PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void MainWindow::FreezeList() {
  if (!listFrozen_) SendMessageW(resultList_, WM_SETREDRAW, FALSE, 0);
  listFrozen_ = true;
}

void MainWindow::RemoveAllItems() {
  if (resultList_ == nullptr) return;
  const HWND box = Control(kSearchBox);
  noHitsHint_.ListEmptied(box == nullptr || GetWindowTextLengthW(box) == 0);
  FreezeList();
  SendMessageW(resultList_, LB_RESETCONTENT, 0, 0);
  listed_ = 0;
  pending_.clear();
  pendingBytes_ = 0;
  widestItem_ = 0;
}

void MainWindow::AppendItem(std::string_view text) {
  if (resultList_ == nullptr) return;
  FreezeList();
  std::wstring wide = codec::Gb18030ToWideLossy(text);
  MeasureIfWide(wide);
  pendingBytes_ += (wide.size() + 1) * sizeof(wchar_t);
  pending_.push_back(PendingItem{std::move(wide), 0});
}

void MainWindow::MeasureIfWide(const std::wstring& text) {
  if (measuring_ == nullptr) {
    measuring_ = GetDC(resultList_);
    SelectObject(measuring_, reinterpret_cast<HFONT>(SendMessageW(resultList_, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(measuring_, &metrics);
    // Chinese comes from a linked font, whose characters the list font's
    // metrics do not count.
    widestCharacter_ = std::max<int>(metrics.tmMaxCharWidth, TextWidth(L"\x6210"));  // 成
    RECT area;
    GetClientRect(resultList_, &area);
    textRoom_ = area.right - GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi_)) -
                ScaleToDpi(2 * kItemMargin, dpi_);
  }
  // Text that fits at its widest needs no measuring: that bound stands in
  // for its width.
  const int64_t bound = static_cast<int64_t>(text.size()) * widestCharacter_;
  const bool fits = bound <= std::max(textRoom_, widestItem_);
  widestItem_ = std::max(widestItem_, fits ? static_cast<int>(bound) : TextWidth(text));
}

int MainWindow::TextWidth(const std::wstring& text) {
  SIZE extent = {};
  GetTextExtentPoint32W(measuring_, text.c_str(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

void MainWindow::MeasureItems() {
  if (resultList_ == nullptr) return;
  if (measuring_ != nullptr) ReleaseDC(resultList_, measuring_);
  measuring_ = nullptr;
  widestItem_ = 0;
  const int32_t count = ListedCount();
  for (int32_t i = 0; i < count; ++i) {
    std::wstring item(static_cast<size_t>(SendMessageW(resultList_, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
    item.resize(static_cast<size_t>(
        SendMessageW(resultList_, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()))));
    MeasureIfWide(item);
  }
  for (const PendingItem& item : pending_) MeasureIfWide(item.text);
  SetExtent();
}

int32_t MainWindow::ListedCount() const { return listed_; }

void MainWindow::SetItemData(int32_t index, int32_t data) {
  if (resultList_ == nullptr || index < 0) return;
  const int32_t listed = ListedCount();
  if (index < listed) {
    SendMessageW(resultList_, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  } else if (static_cast<size_t>(index - listed) < pending_.size()) {
    pending_[static_cast<size_t>(index - listed)].data = data;
  }
}

int32_t MainWindow::SelectedIndex() {
  if (resultList_ == nullptr) return -1;
  // LB_ERR, the answer for no selection, is -1 as the interface wants it.
  return static_cast<int32_t>(SendMessageW(resultList_, LB_GETCURSEL, 0, 0));
}

int32_t MainWindow::ItemData(int32_t index) {
  if (resultList_ == nullptr || index < 0) return -1;
  const int32_t listed = ListedCount();
  if (index >= listed) {
    const auto pending = static_cast<size_t>(index - listed);
    return pending < pending_.size() ? pending_[pending].data : -1;
  }
  const LRESULT data = SendMessageW(resultList_, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  return data == LB_ERR ? -1 : static_cast<int32_t>(data);
}

std::string MainWindow::SearchText() {
  const HWND box = Control(kSearchBox);
  if (box == nullptr) return std::string();
  // Room for the terminating null is added, and the text is then cut to the count actually copied,
  // which can be smaller than the length announced.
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

int32_t MainWindow::ItemCount() { return ListedCount() + static_cast<int32_t>(pending_.size()); }

int32_t MainWindow::ItemsPerPage() {
  if (resultList_ == nullptr) return 1;
  RECT area;
  GetClientRect(resultList_, &area);
  const auto height = static_cast<int32_t>(SendMessageW(resultList_, LB_GETITEMHEIGHT, 0, 0));
  // Whole rows are counted: a height of 200 with items of 13 gives 15. The lower bound of 1 keeps
  // paging moving in a very low list.
  return height > 0 ? std::max<int32_t>(1, area.bottom / height) : 1;
}

void MainWindow::SelectItem(int32_t index) {
  if (resultList_ == nullptr || index < 0 || index >= ItemCount()) return;
  // A list still frozen is shown first, so that the selection is made with drawing on.
  // LB_SETCURSEL scrolls the item into view and sends no notification.
  PublishItems();
  SendMessageW(resultList_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void MainWindow::SetSearchText(std::string_view text) {
  const HWND box = Control(kSearchBox);
  if (box == nullptr) return;
  // The edit control reports the change before SetWindowTextW returns, so the flag needs to cover
  // just this call.
  settingSearchText_ = true;
  SetWindowTextW(box, codec::Gb18030ToWideLossy(text).c_str());
  settingSearchText_ = false;
}

void MainWindow::CopyText(std::string_view text) {
  const std::wstring wide = codec::Gb18030ToWideLossy(text);
  if (window_ == nullptr || !OpenClipboard(window_)) return;
  EmptyClipboard();
  // The clipboard text must end with a null, so one character is added to the length.
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* copy = GlobalLock(memory)) {
      std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, static_cast<wchar_t*>(copy));
      GlobalUnlock(memory);
      // Once SetClipboardData succeeds the memory belongs to the system; it is freed here only if
      // the call fails.
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

int32_t MainWindow::TextZoom() { return zoom_; }

void MainWindow::SetTextZoom(int32_t percent) {
  if (window_ == nullptr) return;
  zoom_ = FitZoom(percent);
  SaveTextZoom(zoom_);
  const SIZE outer = ApplyDpi(dpi_);
  // The window grows or shrinks from its top-left corner, kept inside its
  // monitor's work area.
  RECT place;
  GetWindowRect(window_, &place);
  if (const std::optional<ScreenArea> area = WorkArea(true)) {
    const ScreenPoint corner = KeptInside(ScreenPoint{place.left, place.top}, outer.cx, outer.cy, *area);
    SetWindowPos(window_, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::SetExtent() {
  if (measuring_ != nullptr) ReleaseDC(resultList_, measuring_);
  measuring_ = nullptr;
  const int extent = widestItem_ == 0 ? 0 : widestItem_ + ScaleToDpi(2 * kItemMargin, LayoutDpi());
  SendMessageW(resultList_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

void MainWindow::PublishItems() {
  if (!listFrozen_ || resultList_ == nullptr) return;
  listFrozen_ = false;
  if (!pending_.empty()) {
    // The list box takes room for the whole batch at once instead of
    // growing item by item.
    SendMessageW(resultList_, LB_INITSTORAGE, pending_.size(), static_cast<LPARAM>(pendingBytes_));
    for (const PendingItem& item : pending_) {
      const LRESULT at = SendMessageW(resultList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
      if (at >= 0) SendMessageW(resultList_, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(item.data));
    }
    listed_ = static_cast<int32_t>(SendMessageW(resultList_, LB_GETCOUNT, 0, 0));
    pending_.clear();
    pendingBytes_ = 0;
  }
  if (noHitsHint_.ListShown(ItemCount())) ShowNote(kNoHitsText);
  SetAccessibleDescription(resultList_, noHitsHint_.Shown() ? codec::Gb18030ToWideLossy(kNoHitsText) : std::wstring());
  SetExtent();
  SendMessageW(resultList_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(resultList_, nullptr, TRUE);
}

Event MainWindow::WaitEvent() {
  PublishItems();
  MSG message;
  while (events_.empty()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) return CloseRequest();  // WM_QUIT or a broken queue: end as the close box does
    if (note_ != nullptr && (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN ||
                             message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN)) {
      HideNote();
    }
    if (TakeWindowKey(message)) continue;
    if (TakeControlKey(message)) continue;
    if (TakePaneKey(message)) continue;
    if (window_ != nullptr && ZoomByWheel(message)) continue;
    if (window_ != nullptr && IsDialogMessageW(window_, &message)) continue;
    if (lists_ != nullptr && lists_->Handle() != nullptr && IsDialogMessageW(lists_->Handle(), &message)) continue;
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

bool MainWindow::TakeWindowKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || window_ == nullptr) return false;
  const HWND top = GetAncestor(message.hwnd, GA_ROOT);
  const bool inLists = lists_ != nullptr && top == lists_->Handle();
  if (top != window_ && !inLists) return false;
  const KeyPress press = PressOf(message.wParam);
  const std::optional<Event> event = inLists ? ListsWindowKeyEvent(press) : WindowKeyEvent(press);
  if (event) Queue(*event);
  return event.has_value();
}

// Both options are set because BM_SETCHECK, unlike a click, does not clear the other button of the
// group.
void MainWindow::SetSearchMode(bool initials) {
  if (const HWND option = Control(kInitialsOption)) SendMessageW(option, BM_SETCHECK, initials ? BST_CHECKED : 0, 0);
  if (const HWND option = Control(kMeaningOption)) SendMessageW(option, BM_SETCHECK, initials ? 0 : BST_CHECKED, 0);
}

void MainWindow::SetShownFavourite(bool favourite) {
  if (const HWND pane = Control(kEntryPane)) {
    SetAccessibleDescription(
        pane, favourite ? codec::Gb18030ToWideLossy(companion_texts::kFavouriteDescription) : std::wstring());
  }
}

bool MainWindow::TakeControlKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || window_ == nullptr || message.hwnd == nullptr) return false;
  if (message.hwnd == resultList_) {
    const std::optional<Event> event = ResultListKeyEvent(PressOf(message.wParam));
    if (event) Queue(*event);
    return event.has_value();
  }
  if (message.hwnd != Control(kEntryPane)) return false;
  const std::optional<int32_t> command = EntryPaneKeyCommand(PressOf(message.wParam));
  if (command) EditEntryPane(*command);
  return command.has_value();
}

bool MainWindow::TakePaneKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || window_ == nullptr || GetAncestor(message.hwnd, GA_ROOT) != window_) return false;
  const HWND pane = Control(kEntryPane);
  const HWND focus = GetFocus();
  if (pane == nullptr) return false;
  const std::optional<PaneMove> move = PaneKeyMove(PressOf(message.wParam), focus == pane);
  if (!move) return false;
  if (focus == pane) {
    const HWND origin = paneOrigin_ != nullptr && IsChild(window_, paneOrigin_) ? paneOrigin_ : Control(kSearchBox);
    paneOrigin_ = nullptr;
    SetFocus(origin);
    return true;
  }
  paneOrigin_ = focus;
  SendMessageW(pane, EM_SETSEL, 0, 0);
  SendMessageW(pane, EM_SCROLLCARET, 0, 0);
  SetFocus(pane);
  return true;
}

void MainWindow::ShowNote(std::string_view text) {
  if (window_ == nullptr) return;
  HideNote();
  const HWND pane = Control(kEntryPane);
  if (note_ == nullptr) {
    // A small window of its own over the pane, as a tooltip is, which the
    // pane's painting cannot cover; it never takes the activation.
    note_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, L"STATIC", L"",
                            WS_POPUP | WS_BORDER | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0, window_, nullptr, instance_,
                            nullptr);
    if (note_ == nullptr) return;
    GiveAccessibleText(note_, AccessibleText{L"", L"", L"", ROLE_SYSTEM_ALERT, {}});
  }
  const std::wstring wide = codec::Gb18030ToWideLossy(text);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(pane != nullptr ? pane : window_, WM_GETFONT, 0, 0));
  SendMessageW(note_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowTextW(note_, wide.c_str());
  const HDC dc = GetDC(note_);
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE extent = {};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(dc, previous);
  ReleaseDC(note_, dc);
  RECT place = {};
  if (pane != nullptr) GetWindowRect(pane, &place);
  const int border = GetSystemMetricsForDpi(SM_CXBORDER, static_cast<UINT>(dpi_));
  const int width = std::min<int>(extent.cx + 2 * (border + ScaleToDpi(kItemMargin, dpi_)), place.right - place.left);
  const int height = extent.cy + 2 * (border + ScaleToDpi(1, dpi_));
  SetWindowPos(note_, HWND_TOPMOST, place.left, place.bottom - height, width, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Screen readers say an alert as it comes, wherever the focus is.
  NotifyWinEvent(EVENT_SYSTEM_ALERT, note_, OBJID_CLIENT, CHILDID_SELF);
  SetTimer(window_, kNoteTimer, static_cast<UINT>(kNoteMilliseconds), nullptr);
}

void MainWindow::HideNote() {
  if (note_ == nullptr || !IsWindowVisible(note_)) return;
  ShowWindow(note_, SW_HIDE);
  if (window_ != nullptr) KillTimer(window_, kNoteTimer);
}

// Each item's identifier is its kind; a command's key stands at its right,
// after a tab.
void MainWindow::ShowContextMenu(int32_t, const std::vector<MenuItem>& items) {
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr || window_ == nullptr) return;
  for (const MenuItem& item : items) {
    if (item.kind == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string text(item.text);
    if (!item.shortcut.empty()) text.append("\t").append(item.shortcut);
    AppendMenuW(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), static_cast<UINT>(item.kind),
                codec::Gb18030ToWideLossy(text).c_str());
  }
  const auto chosen = static_cast<int32_t>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, menuPosition_.x,
                                                          menuPosition_.y, 0, window_, nullptr));
  DestroyMenu(menu);
  if (IsEditCommand(chosen)) {
    EditEntryPane(chosen);
  } else if (chosen != 0) {
    Queue(CompanionEvent(chosen));
  }
}

EditState MainWindow::EntryPaneEditState() {
  const HWND pane = Control(kEntryPane);
  if (pane == nullptr) return EditState{};
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(pane, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return EditState{SendMessageW(pane, EM_CANUNDO, 0, 0) != 0, start != end,
                   IsClipboardFormatAvailable(CF_UNICODETEXT) != 0, GetWindowTextLengthW(pane) > 0};
}

void MainWindow::EditEntryPane(int32_t command) {
  const HWND pane = Control(kEntryPane);
  if (pane == nullptr) return;
  switch (command) {
    case kUndoEdit: SendMessageW(pane, WM_UNDO, 0, 0); break;
    case kCutEdit: SendMessageW(pane, WM_CUT, 0, 0); break;
    case kCopyEdit: SendMessageW(pane, WM_COPY, 0, 0); break;
    case kPasteEdit: SendMessageW(pane, WM_PASTE, 0, 0); break;
    case kDeleteEdit: SendMessageW(pane, WM_CLEAR, 0, 0); break;
    case kSelectAllEdit: SendMessageW(pane, EM_SETSEL, 0, -1); break;
    default: break;
  }
}

// The lists window is made on first use and kept when hidden, so a later call shows the same one.
void MainWindow::OpenListsWindow() {
  if (lists_ == nullptr) {
    lists_ = std::make_unique<ListsWindow>(instance_, window_, [this](const Event& event) { Queue(event); });
  }
  lists_->Show();
}

int32_t MainWindow::ListTab() { return lists_ == nullptr ? kFavouritesTab : lists_->Tab(); }

void MainWindow::SetListRows(int32_t tab, const std::vector<std::string>& rows) {
  // Rows for a lists window that has not been made yet are dropped, so they have to be set after
  // OpenListsWindow.
  if (lists_ != nullptr) lists_->SetRows(tab, rows);
}

int32_t MainWindow::SelectedListRow() { return lists_ == nullptr ? -1 : lists_->SelectedRow(); }

ExportChoice MainWindow::AskExportFile(std::string_view suggested) {
  std::wstring file = paths::NativeName(suggested).value_or(std::wstring());
  file.resize(MAX_PATH * 4, L'\0');
  const std::wstring title = codec::Gb18030ToWideLossy(companion_texts::kExportButton);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = lists_ != nullptr && lists_->Handle() != nullptr ? lists_->Handle() : window_;
  // The kind of card is the file type chosen: the first for Basic, the second for Cloze.
  const std::wstring filter = codec::Gb18030ToWideLossy(companion_texts::kBasicCardText) + L" (*.txt)" +
                              std::wstring(1, L'\0') + L"*.txt" + std::wstring(1, L'\0') +
                              codec::Gb18030ToWideLossy(companion_texts::kClozeCardText) + L" (*.txt)" +
                              std::wstring(1, L'\0') + L"*.txt" + std::wstring(2, L'\0');
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"txt";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return ExportChoice{};
  file.resize(file.find(L'\0'));
  return ExportChoice{paths::EngineName(file).value_or(""), dialog.nFilterIndex == 2 ? AnkiCard::kCloze : AnkiCard::kBasic};
}

void MainWindow::ShowNotice(std::string_view title, std::string_view text) {
  // Blocks until the notice is dismissed; events raised in the meantime wait in events_.
  MessageBoxW(window_, codec::Gb18030ToWideLossy(text).c_str(), codec::Gb18030ToWideLossy(title).c_str(), MB_OK);
}

// The system's box labels its buttons itself (确定 and 取消 on a Chinese
// system); yes goes unused.
bool MainWindow::Confirm(std::string_view title, std::string_view text, std::string_view) {
  const HWND owner = lists_ != nullptr && lists_->Handle() != nullptr && IsWindowVisible(lists_->Handle())
                         ? lists_->Handle()
                         : window_;
  return MessageBoxW(owner, codec::Gb18030ToWideLossy(text).c_str(), codec::Gb18030ToWideLossy(title).c_str(),
                     MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
}

void MainWindow::StartReadTimer(int32_t milliseconds, int32_t number) {
  readTimerNumber_ = number;
  if (window_ != nullptr) SetTimer(window_, kReadTimer, static_cast<UINT>(milliseconds), nullptr);
}

// A message posted to a destroyed window is dropped, as a closed window's
// wake-up should be.
void MainWindow::PostListsDone() { PostMessageW(listsDoneTarget_, kListsDoneMessage, 0, 0); }

}  // namespace dictionary
