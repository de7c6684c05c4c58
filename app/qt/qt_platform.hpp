// SPDX-License-Identifier: Apache-2.0
// Start-up's window-system steps on Qt: message boxes, the interface font,
// the banner image and the main window, which it owns until the end; the
// installed data folder and file names for messages.
#pragma once

#include <QFont>
#include <QImage>
#include <memory>

#include "app/startup.hpp"
#include "main_window.hpp"

namespace dictionary {

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  void ShowMessage(const DbMessage& message) override;
  void MakeInterfaceFont() override;
  void MakeBanner() override;
  View* OpenMainWindow() override;
  CompanionView* CompanionWindow() override;
  std::string FileNameText(std::string_view fileName) override;

 private:
  QFont font_;
  QImage banner_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace dictionary
