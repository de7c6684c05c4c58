// SPDX-License-Identifier: Apache-2.0
// The interface font and the banner are made for the system's dots per
// inch (the main window makes its own for a monitor of another); the
// working directory is read in UTF-16 and handed to the engine in
// its own code page, so a folder with Chinese characters works on any
// Windows.
#include "win32_platform.hpp"

#include <optional>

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

std::string Win32Platform::WorkingDirectory() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  std::wstring directory(length, L'\0');
  directory.resize(length == 0 ? 0 : GetCurrentDirectoryW(length, directory.data()));
  const std::optional<std::string> named = codec::WideToGb18030(directory);
  return directory.empty() || !named ? std::string(".") : *named;
}

// The installer and the ZIP put data.vrn beside chengyu.exe, so a program
// started from Run, from a console elsewhere or from a shortcut without a
// working folder finds it there.
std::string Win32Platform::InstalledDataDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t separator = path.find_last_of(L"\\/");
  path.resize(separator == std::wstring::npos ? 0 : separator);
  return codec::WideToGb18030(path).value_or("");
}

std::string Win32Platform::FileNameText(std::string_view fileName) { return std::string(fileName); }

}  // namespace dictionary
