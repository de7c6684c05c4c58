// SPDX-License-Identifier: Apache-2.0
// The user's settings (the window's zoom): named values kept in a database
// file of the user's own beside the lists, saved through the engine's file
// layer as the lists are, so a save replaces the file in one step that a
// crash cannot tear, and no call goes through a link at the file's name.
// Names and values are GBK byte strings.
#pragma once

#include <string>
#include <string_view>

#include "recorddb/env.hpp"

namespace userstore {

class SettingsStore {
 public:
  // The settings kept in fileName, whose folder must exist; every file call
  // goes through env.
  explicit SettingsStore(std::string fileName, recorddb::Env& env = recorddb::Env::Default())
      : fileName_(std::move(fileName)), env_(env) {}

  // Returns the value of name; "" when it is not set or the file cannot be
  // read (missing, a link, not a settings file).
  std::string Get(std::string_view name) const;
  // Sets name to value, keeping the other settings (an unreadable file's
  // are lost). Returns 0, or the cause (an errno value or one of the
  // engine's kDb causes) with the file as it was.
  int Set(std::string_view name, std::string_view value);

 private:
  std::string fileName_;
  recorddb::Env& env_;
};

}  // namespace userstore
