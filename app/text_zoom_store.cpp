// SPDX-License-Identifier: Apache-2.0
// The zoom as the decimal value of the setting "zoom"; a value that is no
// number, or beyond any zoom, reads as none.
#include "app/text_zoom_store.hpp"

#include <charconv>
#include <string>

#include "userstore/settings_store.hpp"
#include "userstore/user_folder.hpp"

namespace dictionary {

namespace {

constexpr const char* kZoomSetting = "zoom";
// Larger values are no zoom that was ever saved.
constexpr int32_t kLargestStored = 1000;

// The settings file, "" when the user's data folder cannot be made.
std::string SettingsFile() {
  int error = 0;
  const std::string folder = userstore::UserDataFolder(error);
  return folder.empty() ? std::string() : userstore::InFolder(folder, kSettingsFile);
}

}  // namespace

int32_t LoadTextZoom() {
  const std::string file = SettingsFile();
  if (file.empty()) return 0;
  const std::string text = userstore::SettingsStore(file).Get(kZoomSetting);
  int32_t zoom = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zoom);
  if (error != std::errc() || end != text.data() + text.size() || zoom < 0 || zoom > kLargestStored) return 0;
  return zoom;
}

void SaveTextZoom(int32_t percent) {
  const std::string file = SettingsFile();
  if (!file.empty()) userstore::SettingsStore(file).Set(kZoomSetting, std::to_string(percent));
}

}  // namespace dictionary
