// SPDX-License-Identifier: Apache-2.0
// Shared pieces of the engine tests: fingerprint lines, and an engine whose
// messages are recorded instead of shown, with a folder for its files and a
// system environment of its own, whose calls a test may replace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/gb18030.hpp"
#include "recorddb/engine.hpp"
#include "recorddb/fingerprint.hpp"
#include "system_env.hpp"
#include "temp_files.hpp"

namespace testing_support {

// This system's environment, and its own calls.
using recorddb::SystemEnv;
using recorddb::fs::SystemCalls;

// Returns utf8 as GBK bytes: expected texts are written in UTF-8 and
// converted, so that a test does not share a wrong byte with the code.
inline std::string Gbk(std::string_view utf8) { return codec::Utf8ToGb18030(utf8).value(); }

inline const std::string kErrorTitle = Gbk("出错!");

// The fingerprint line of password, with its CR LF.
inline std::string FingerprintLine(const std::string& password = "") {
  return recorddb::PasswordFingerprint(password) + "\r\n";
}

// An engine with a message recorder, and a folder for its files.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine.SetMessageHandler([this](const DbMessage& m) { messages.push_back(m); });
  }

  // Writes a plain database file of lines (header row first) and opens it.
  int32_t OpenLines(const std::vector<std::string>& lines, const std::string& name = "db.vrn") {
    std::string bytes = FingerprintLine();
    for (const auto& line : lines) bytes += line + "\r\n";
    WriteFile(dir.File(name), bytes);
    return engine.Open(dir.File(name), "");
  }

  // The whole table, header row first, read through the public operations.
  std::vector<std::string> Records(int32_t field) {
    std::vector<std::string> values;
    const int32_t remembered = engine.CurrentRecord();
    for (int32_t i = 1; i <= engine.RecordCount(); ++i) {
      engine.SelectRecord(i);
      values.push_back(engine.GetField(field));
    }
    engine.SelectRecord(remembered);
    return values;
  }

  TempDir dir;
  SystemEnv env;
  recorddb::Engine engine{env};
  std::vector<DbMessage> messages;
};

}  // namespace testing_support
