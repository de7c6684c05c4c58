// SPDX-License-Identifier: Apache-2.0
// Line ends as database files may hold them, read through buffers of every
// size so that terminators fall on buffer boundaries.
#include <gtest/gtest.h>

#include "recorddb/line_reader.hpp"
#include "test_support.hpp"

namespace {

std::vector<std::string> ReadAll(const std::string& bytes, size_t bufferSize) {
  recorddb::MemorySource source(bytes);
  recorddb::LineReader reader(source, bufferSize);
  std::vector<std::string> lines;
  std::string line;
  while (!reader.AtEnd()) {
    reader.ReadLine(line);
    lines.push_back(line);
  }
  return lines;
}

TEST(LineReader, EveryTerminatorAtEveryBufferSize) {
  const struct { std::string bytes; std::vector<std::string> want; } kCases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {std::string("a\0b\0", 4), {"a", "b"}},
      {"\r\r\n\n", {"", "", ""}},
      {"", {}},
      {"\r", {""}},
      {"no end", {"no end"}},
  };
  for (const auto& c : kCases) {
    for (size_t size : {1, 2, 3, 5, 4096}) {
      EXPECT_EQ(ReadAll(c.bytes, size), c.want) << testing::PrintToString(c.bytes) << " buffer " << size;
    }
  }
}

TEST(LineReader, LongLinesAreReadWhole) {
  const std::string longLine(3 * 1024 * 1024 + 7, 'x');
  EXPECT_EQ(ReadAll(longLine + "\r\nend", 4096), (std::vector<std::string>{longLine, "end"}));
}

}  // namespace
