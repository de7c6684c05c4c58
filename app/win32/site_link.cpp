// SPDX-License-Identifier: Apache-2.0
// The link's state (its font and whether it is hovered) lives in window
// properties, so its subclass procedure needs nothing else. The STATIC's own
// procedure still serves creation, text and destruction.
#include "site_link.hpp"

#include <commctrl.h>

namespace dictionary {

namespace {

// Both properties are missing on a new link, and GetPropW answers null for them, so it starts with
// no font of its own and not hovered.
constexpr const wchar_t* kFont = L"chengyu.link.font";
constexpr const wchar_t* kHovered = L"chengyu.link.hover";

// Stores 1 or 0 as the property's handle, and a stored 0 reads back as null, which SiteLinkHovered
// takes as not hovered. Returning early on no change spares a repaint.
void SetHovered(HWND link, bool hovered) {
  if (SiteLinkHovered(link) == hovered) return;
  SetPropW(link, kHovered, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(hovered ? 1 : 0)));
  InvalidateRect(link, nullptr, TRUE);
}

void Paint(HWND link) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(link, &paint);
  RECT area;
  GetClientRect(link, &area);
  // Asks the parent for the background as a STATIC does. The parent may set colours in dc while
  // answering, so the link's own text colour is set after this call.
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(link), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(link)));
  FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  const auto font = static_cast<HFONT>(GetPropW(link, kFont));
  const HGDIOBJ previousFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, SiteLinkHovered(link) ? kSiteLinkHoverColor : RGB(0, 0, 0));
  wchar_t text[256] = {};
  const int length = GetWindowTextW(link, text, 256);
  DrawTextW(dc, text, length, &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (previousFont) SelectObject(dc, previousFont);
  EndPaint(link, &paint);
}

bool PointerInside(HWND link, LPARAM position) {
  RECT area;
  GetClientRect(link, &area);
  // The casts keep the sign: with the mouse captured, a pointer 3 pixels left of the link arrives
  // as 65533 and must become -3.
  const POINT point = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  return PtInRect(&area, point) != FALSE;
}

LRESULT CALLBACK LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_PAINT:
      Paint(link);
      return 0;
    case WM_SETFONT:
      SetPropW(link, kFont, reinterpret_cast<HANDLE>(wParam));
      if (LOWORD(lParam)) InvalidateRect(link, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(GetPropW(link, kFont));
    case WM_NCHITTEST:
      // A plain STATIC answers HTTRANSPARENT, which would send the mouse messages to the parent
      // instead.
      return HTCLIENT;
    case WM_SETCURSOR: {
      HCURSOR hand = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
      SetCursor(hand ? hand : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
      return TRUE;
    }
    case WM_MOUSEMOVE:
      // The first move takes the capture, so moves outside the link still arrive here. The one
      // that leaves it releases the capture, and the WM_CAPTURECHANGED this sends ends the hover,
      // as it does when another window takes the capture.
      if (!SiteLinkHovered(link)) {
        SetCapture(link);
        SetHovered(link, true);
      } else if (!PointerInside(link, lParam) || !IsWindowEnabled(GetParent(link))) {
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      SetHovered(link, false);
      return 0;
    case WM_LBUTTONUP:
      if (PointerInside(link, lParam)) {
        SendMessageW(GetParent(link), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), 0), reinterpret_cast<LPARAM>(link));
      }
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
      return 0;
    case WM_NCDESTROY:
      RemovePropW(link, kFont);
      RemovePropW(link, kHovered);
      // The procedure and the id 1 must match those given to SetWindowSubclass. The message then
      // goes on to the STATIC's own cleanup.
      RemoveWindowSubclass(link, &LinkProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(link, message, wParam, lParam);
}

}  // namespace

HWND CreateSiteLink(HWND parent, int id, int x, int y, int width, int height, const wchar_t* text) {
  const HWND link = CreateWindowExW(0, L"STATIC", text, WS_CHILD, x, y, width, height, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  if (link == nullptr) return nullptr;
  // The window is created without WS_VISIBLE so that LinkProc is in place before the first paint.
  SetWindowSubclass(link, &LinkProc, 1, 0);
  ShowWindow(link, SW_SHOW);
  return link;
}

bool SiteLinkHovered(HWND link) { return GetPropW(link, kHovered) != nullptr; }

}  // namespace dictionary
