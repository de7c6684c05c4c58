// SPDX-License-Identifier: Apache-2.0
// The stored pixels are copied into a 32-bit DIB section once, at start-up;
// the banner control paints that bitmap.
#include "app/win32/banner.hpp"

#include <cstring>

namespace dictionary {

HBITMAP LoadBanner(HINSTANCE instance) {
  const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(kBannerResource), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (resource == nullptr) return nullptr;
  const HGLOBAL loaded = LoadResource(instance, resource);
  const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
  const DWORD size = SizeofResource(instance, resource);
  if (bytes == nullptr || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return nullptr;

  BITMAPFILEHEADER file;
  BITMAPINFOHEADER stored;
  std::memcpy(&file, bytes, sizeof file);
  std::memcpy(&stored, bytes + sizeof file, sizeof stored);
  const LONG height = stored.biHeight < 0 ? -stored.biHeight : stored.biHeight;
  const DWORD rowBytes = ((static_cast<DWORD>(stored.biWidth) * 3 + 3) / 4) * 4;
  if (file.bfType != 0x4D42 || stored.biBitCount != 24 || stored.biCompression != BI_RGB || stored.biWidth <= 0 ||
      height == 0 || file.bfOffBits > size || size - file.bfOffBits < rowBytes * static_cast<DWORD>(height)) {
    return nullptr;
  }

  BITMAPINFO target = {};
  target.bmiHeader = stored;
  target.bmiHeader.biBitCount = 32;
  target.bmiHeader.biSizeImage = 0;
  const HDC screen = GetDC(nullptr);
  void* pixels = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &target, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap != nullptr) {
    BITMAPINFO source = {};
    source.bmiHeader = stored;
    SetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bytes + file.bfOffBits, &source, DIB_RGB_COLORS);
  }
  ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace dictionary
