// SPDX-License-Identifier: Apache-2.0
// The stored pixels are copied into a 32-bit DIB section once per dots per
// inch; above 96 the 2x picture is drawn into one of the scaled size with
// halftone stretching, which averages the pixels it shrinks.
#include "banner.hpp"

#include <cstring>

#include "app/window_layout.hpp"

namespace dictionary {

namespace {

// Turns a BMP file held as a program resource into a bitmap for a given dots per inch. LoadBanner
// has Decode check the file's headers and convert its pixels, then passes the result to Stretch if
// its size is not the layout's. Both make their bitmap through NewBitmap, which keeps the sign of
// the height, so a negative one gives rows stored top down. Failure travels up as nullptr.
HBITMAP NewBitmap(HDC screen, LONG width, LONG height, void** pixels) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(screen, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

// The stored BMP file as a 32-bit bitmap of its own size.
HBITMAP Decode(HINSTANCE instance, int resourceNumber, HDC screen, LONG* width, LONG* height) {
  const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(resourceNumber), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (resource == nullptr) return nullptr;
  const HGLOBAL loaded = LoadResource(instance, resource);
  const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
  const DWORD size = SizeofResource(instance, resource);
  // The resource must cover both headers, 14 + 40 = 54 bytes, before either is copied out.
  if (bytes == nullptr || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return nullptr;

  BITMAPFILEHEADER file;
  BITMAPINFOHEADER stored;
  std::memcpy(&file, bytes, sizeof file);
  std::memcpy(&stored, bytes + sizeof file, sizeof stored);
  *width = stored.biWidth;
  *height = stored.biHeight < 0 ? -stored.biHeight : stored.biHeight;
  // BMP rows are padded to a multiple of 4 bytes: 350 pixels take 1050 bytes and are stored as
  // 1052, while 700 pixels take 2100 and need no padding.
  const DWORD rowBytes = ((static_cast<DWORD>(stored.biWidth) * 3 + 3) / 4) * 4;
  if (file.bfType != 0x4D42 || stored.biBitCount != 24 || stored.biCompression != BI_RGB || stored.biWidth <= 0 ||
      *height == 0 || file.bfOffBits > size || size - file.bfOffBits < rowBytes * static_cast<DWORD>(*height)) {
    return nullptr;
  }
  void* pixels = nullptr;
  const HBITMAP bitmap = NewBitmap(screen, *width, stored.biHeight, &pixels);
  if (bitmap != nullptr) {
    BITMAPINFO source = {};
    source.bmiHeader = stored;
    // Converts 24 bits a pixel to 32. SetDIBits needs the bitmap to be selected into no device
    // context, which holds here as it was just made.
    SetDIBits(screen, bitmap, 0, static_cast<UINT>(*height), bytes + file.bfOffBits, &source, DIB_RGB_COLORS);
  }
  return bitmap;
}

// A new bitmap of width x height with picture stretched into it.
HBITMAP Stretch(HDC screen, HBITMAP picture, LONG pictureWidth, LONG pictureHeight, LONG width, LONG height) {
  void* pixels = nullptr;
  const HBITMAP scaled = NewBitmap(screen, width, height, &pixels);
  if (scaled == nullptr) return nullptr;
  const HDC from = CreateCompatibleDC(screen);
  const HDC to = CreateCompatibleDC(screen);
  const HGDIOBJ oldFrom = SelectObject(from, picture);
  const HGDIOBJ oldTo = SelectObject(to, scaled);
  SetStretchBltMode(to, HALFTONE);
  SetBrushOrgEx(to, 0, 0, nullptr);
  StretchBlt(to, 0, 0, width, height, from, 0, 0, pictureWidth, pictureHeight, SRCCOPY);
  // A bitmap still selected into a device context cannot be deleted, and LoadBanner deletes
  // picture as soon as this returns.
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  return scaled;
}

}  // namespace

HBITMAP LoadBanner(HINSTANCE instance, int32_t dotsPerInch) {
  const bool scaled = dotsPerInch != kLayoutDotsPerInch;
  const HDC screen = GetDC(nullptr);
  LONG width = 0;
  LONG height = 0;
  HBITMAP bitmap = Decode(instance, scaled ? kBanner2xResource : kBannerResource, screen, &width, &height);
  const LayoutRect target = ScaleToDpi(PlaceOf(kBanner), dotsPerInch);
  // At 192 the target is 700 x 74, the 2x picture's own size, so it is returned as decoded; at 144
  // the target is 525 wide and the picture is shrunk.
  if (bitmap != nullptr && scaled && (width != target.width || height != target.height)) {
    const HBITMAP picture = bitmap;
    bitmap = Stretch(screen, picture, width, height, target.width, target.height);
    DeleteObject(picture);
  }
  ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace dictionary
