// SPDX-License-Identifier: Apache-2.0
// The interface font and the banner are made for the system's dots per
// inch (the main window makes its own for a monitor of another). The
// folders come from paths/ (folders.hpp), as for every program: the working
// directory read in UTF-16 and handed to the engine in its own code page,
// and the installed data.vrn beside the program.
#include "win32_platform.hpp"

#include "banner.hpp"
#include "codec/gb18030_wide.hpp"
#include "interface_font.hpp"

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
  dotsPerInch_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  font_ = CreateInterfaceFont(dotsPerInch_);
}

void Win32Platform::MakeBanner() { banner_ = LoadBanner(instance_, dotsPerInch_); }

View* Win32Platform::OpenMainWindow() {
  window_ = std::make_unique<MainWindow>(instance_, font_, banner_, dotsPerInch_);
  if (window_->Handle() == nullptr) {
    window_.reset();
    return nullptr;
  }
  return window_.get();
}

std::string Win32Platform::FileNameText(std::string_view fileName) { return std::string(fileName); }

}  // namespace dictionary
