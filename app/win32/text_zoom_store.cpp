// SPDX-License-Identifier: Apache-2.0
// The zoom as the DWORD value Zoom under HKEY_CURRENT_USER\Software\Chengyu,
// where Windows programs keep a user's settings.
#include "app/text_zoom_store.hpp"

#include <windows.h>

namespace dictionary {

namespace {

constexpr const wchar_t* kKey = L"Software\\Chengyu";
constexpr const wchar_t* kZoomValue = L"Zoom";

}  // namespace

int32_t LoadTextZoom() {
  DWORD zoom = 0;
  DWORD size = sizeof zoom;
  if (RegGetValueW(HKEY_CURRENT_USER, kKey, kZoomValue, RRF_RT_REG_DWORD, nullptr, &zoom, &size) != ERROR_SUCCESS) {
    return 0;
  }
  return zoom > 1000 ? 0 : static_cast<int32_t>(zoom);
}

void SaveTextZoom(int32_t percent) {
  const DWORD zoom = static_cast<DWORD>(percent);
  RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kZoomValue, REG_DWORD, &zoom, sizeof zoom);
}

}  // namespace dictionary
