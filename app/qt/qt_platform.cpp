// SPDX-License-Identifier: Apache-2.0
// The main window is shown in its normal state as soon as it is built, then
// kept on its screen; it counts as created once Qt has given it a native
// window. File names are the system's bytes, decoded as Qt decodes them.
#include "qt_platform.hpp"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>

#include "banner.hpp"
#include "gbk_text.hpp"
#include "interface_font.hpp"
#include "message_box.hpp"
#include "window_opening.hpp"

namespace dictionary {

namespace {

// How long start-up waits for the window to appear before placing it.
constexpr qint64 kExposeWaitMs = 1000;

}  // namespace

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() = default;

void QtPlatform::ShowMessage(const DbMessage& message) { ShowMessageBox(message); }

void QtPlatform::MakeInterfaceFont() { font_ = InterfaceFont(); }

void QtPlatform::MakeBanner() { banner_ = LoadBanner(); }

View* QtPlatform::OpenMainWindow() {
  {
    WindowOpening opening;
    window_ = std::make_unique<MainWindow>(font_, banner_);
    window_->show();
  }
  if (window_->windowHandle() == nullptr) {
    window_.reset();
    return nullptr;
  }
  // The window manager tells the frame's size only once the window is on
  // the screen; until then the frame counts as the bare client area.
  QElapsedTimer waited;
  waited.start();
  while (!window_->windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  window_->KeepOnScreen();
  return window_.get();
}

CompanionView* QtPlatform::CompanionWindow() { return window_.get(); }

std::string QtPlatform::FileNameText(std::string_view fileName) {
  return ToGbk(QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size()))));
}

}  // namespace dictionary
