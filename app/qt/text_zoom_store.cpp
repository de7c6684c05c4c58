// SPDX-License-Identifier: Apache-2.0
// The zoom in QSettings' native file for the user: chengyu/chengyu.conf in
// the XDG configuration folder ($XDG_CONFIG_HOME, else ~/.config).
#include "app/text_zoom_store.hpp"

#include <QSettings>

namespace dictionary {

namespace {

constexpr const char* kZoomKey = "view/zoom";

QSettings UserSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "chengyu", "chengyu"); }

}  // namespace

int32_t LoadTextZoom() {
  bool number = false;
  const int zoom = UserSettings().value(kZoomKey).toInt(&number);
  return number ? zoom : 0;
}

void SaveTextZoom(int32_t percent) { UserSettings().setValue(kZoomKey, percent); }

}  // namespace dictionary
