// SPDX-License-Identifier: Apache-2.0
// The interface font is Verdana 8 pt at the display's vertical dots per
// inch; the working directory is read in UTF-16 and handed to the engine in
// its own code page, so a folder with Chinese characters works on any
// Windows.
#include "app/win32/win32_platform.hpp"

#include "app/mul_div.hpp"
#include "app/win32/banner.hpp"
#include "codec/gb18030_wide.hpp"

namespace dictionary {

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {}

Win32Platform::~Win32Platform() {
  window_.reset();
  if (banner_ != nullptr) DeleteObject(banner_);
  if (font_ != nullptr) DeleteObject(font_);
}

void Win32Platform::ShowMessage(const DbMessage& message) {
  const std::wstring text = codec::Gb18030ToWideLossy(message.text);
  const std::wstring title = codec::Gb18030ToWideLossy(message.title);
  MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | (message.errorIcon ? MB_ICONERROR : 0u));
}

void Win32Platform::MakeInterfaceFont() {
  const HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  font_ = CreateFontW(-PointsToPixels(8, dotsPerInch), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      L"Verdana");
}

void Win32Platform::MakeBanner() { banner_ = LoadBanner(instance_); }

View* Win32Platform::OpenMainWindow() {
  window_ = std::make_unique<MainWindow>(instance_, font_, banner_);
  if (window_->Handle() == nullptr) {
    window_.reset();
    return nullptr;
  }
  return window_.get();
}

std::string Win32Platform::WorkingDirectory() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  std::wstring directory(length, L'\0');
  directory.resize(GetCurrentDirectoryW(length, directory.data()));
  return codec::WideToGb18030(directory).value_or("");
}

// The installer's shortcut starts the program in the folder that holds its
// data.vrn, so the working directory is the one place to look.
std::string Win32Platform::InstalledDataDirectory() { return ""; }

std::string Win32Platform::FileNameText(std::string_view fileName) { return std::string(fileName); }

}  // namespace dictionary
