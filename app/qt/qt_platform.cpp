// The main window is shown in its normal state as soon as it is built; it
// counts as created once Qt has given it a native window.
#include "app/qt/qt_platform.hpp"

#include <QWindow>

#include "app/qt/banner.hpp"
#include "app/qt/interface_font.hpp"
#include "app/qt/message_box.hpp"
#include "app/qt/window_opening.hpp"

namespace dictionary {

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
  return window_.get();
}

}  // namespace dictionary
