// SPDX-License-Identifier: Apache-2.0
// A suite over the full idiom data set of $CHENGYU_DATA, imported once for
// the suite as recorddb import-idioms imports it; each of its tests is
// skipped when no data set is named.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "recorddb/recorddb.hpp"
#include "tools/idiom_import.hpp"

namespace dictionary_testing {

class FullDataTest : public ::testing::Test {
 protected:
  // Imports file of the data folder into the engine, with the English of
  // CC-CEDICT's cedict_ts.u8 there when english; returns how many idioms got
  // English (0 without). Leaves the suite skipped when nothing was imported.
  static size_t ImportFullData(const char* file, bool english = false) {
    loaded_ = false;
    const char* data = std::getenv("CHENGYU_DATA");
    if (data == nullptr || *data == '\0') return 0;
    tools::IdiomRows rows = tools::ReadIdiomFile(std::string(data) + "/" + file, std::nullopt);
    const size_t given = english ? tools::AddCedictEnglish(std::string(data) + "/cedict_ts.u8", rows.entries).given : 0;
    tools::BuildIdiomDatabase(rows.entries, "");
    loaded_ = DbRecordCount() > 0;
    return given;
  }

  void SetUp() override {
    if (!loaded_) GTEST_SKIP() << "CHENGYU_DATA is not set; the full idiom data set is not searched.";
  }

 private:
  static inline bool loaded_ = false;
};

}  // namespace dictionary_testing
