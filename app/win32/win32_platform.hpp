// SPDX-License-Identifier: Apache-2.0
// Start-up's window-system steps on Win32: modal message boxes, the
// interface font, the banner bitmap and the main window, all of which it
// owns until the program ends.
#pragma once

#include <windows.h>

#include <memory>

#include "app/startup.hpp"
#include "main_window.hpp"

namespace dictionary {

class Win32Platform : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  void ShowMessage(const DbMessage& message) override;
  void MakeInterfaceFont() override;
  void MakeBanner() override;
  View* OpenMainWindow() override;
  CompanionView* CompanionWindow() override { return window_.get(); }
  std::string FileNameText(std::string_view fileName) override;

 private:
  HINSTANCE instance_;
  int32_t dotsPerInch_ = 96;
  HFONT font_ = nullptr;
  HBITMAP banner_ = nullptr;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace dictionary
