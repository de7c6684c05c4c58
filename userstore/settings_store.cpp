// SPDX-License-Identifier: Apache-2.0
// The file has two fields, name and value, one record a setting. A save
// writes every setting again; two programs that save at once keep the last
// save whole.
#include "userstore/settings_store.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "recorddb/engine.hpp"
#include "recorddb/file_system.hpp"

namespace userstore {

namespace {

namespace fs = recorddb::fs;

constexpr std::string_view kFieldNames = "name,value";

using Settings = std::vector<std::pair<std::string, std::string>>;

// Reads the settings of fileName, through env, into settings; false when it
// holds none that can be read. attributes receives what the load saw of the file.
bool Read(recorddb::Env& env, const std::string& fileName, Settings& settings, fs::FileAttributes& attributes) {
  settings.clear();
  int error = 0;
  const std::unique_ptr<recorddb::ByteSource> source =
      env.OpenForReading(fileName, attributes, error, fs::Links::kRefuse);
  if (!source) return false;
  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  if (engine.Load(*source, fileName, "", attributes) == 0) return false;
  if (engine.FieldCount() != 2 || engine.FieldName(1) != "name" || engine.FieldName(2) != "value") return false;
  for (int32_t record = 1; record <= engine.RecordCount(); ++record) {
    engine.SelectRecord(record);
    settings.emplace_back(engine.GetField(1), engine.GetField(2));
  }
  return true;
}

}  // namespace

std::string SettingsStore::Get(std::string_view name) const {
  Settings settings;
  fs::FileAttributes attributes;
  Read(env_, fileName_, settings, attributes);
  for (const auto& [setting, value] : settings) {
    if (setting == name) return value;
  }
  return std::string();
}

int SettingsStore::Set(std::string_view name, std::string_view value) {
  Settings settings;
  fs::FileAttributes attributes;
  Read(env_, fileName_, settings, attributes);
  bool found = false;
  for (auto& [setting, old] : settings) {
    if (setting == name) {
      old = value;
      found = true;
    }
  }
  if (!found) settings.emplace_back(name, value);
  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  engine.Create(fileName_, kFieldNames, "");
  for (const auto& [setting, kept] : settings) {
    engine.AppendRecord();
    engine.SetField(1, setting);
    engine.SetField(2, kept);
  }
  std::string contents;
  if (!engine.StoredContents(contents)) return kDbUnstorableValue;
  const int error = env_.ReplaceContents(fileName_, contents, attributes, fs::Links::kRefuse);
  return error == fs::kReplacedUnconfirmed ? 0 : error;
}

}  // namespace userstore
