// SPDX-License-Identifier: Apache-2.0
// Line ends as database files may hold them, read through buffers of every
// size so that terminators fall on buffer boundaries, and counted in pieces;
// a held source hands out what it held, then its read error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "held_source.hpp"
#include "line_reader.hpp"
#include "test_support.hpp"

namespace {

// AtEnd is asked before each read, so empty input gives no lines at all, not one empty line. The
// same string goes into every ReadLine, which has to replace its contents, not append to them.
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
  // A terminator ends a line and does not start another, so "a\nb" and "a\r\nb\r\n" both give two
  // lines. CR LF is one terminator but LF CR is two: "\r\r\n\n" reads as CR, CR LF, LF, three
  // empty lines. NUL ends a line too; that case passes its length because a plain literal would
  // stop at the first NUL.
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
      // Counted in pieces of the same size, the lines are those read.
      recorddb::LineCounter counter;
      // At size 1 the CR and LF of a pair arrive in separate Add calls, so the counter must
      // remember a trailing CR between calls to count the pair once.
      for (size_t at = 0; at < c.bytes.size(); at += size) counter.Add(std::string_view(c.bytes).substr(at, size));
      EXPECT_EQ(counter.Lines(), c.want.size()) << testing::PrintToString(c.bytes) << " pieces of " << size;
    }
  }
}

TEST(LineReader, LongLinesAreReadWhole) {
  // 3 MiB and 7 bytes is 768 buffers of 4096 and 7 bytes more, so the line has to be pieced
  // together over many reads.
  const std::string longLine(3 * 1024 * 1024 + 7, 'x');
  EXPECT_EQ(ReadAll(longLine + "\r\nend", 4096), (std::vector<std::string>{longLine, "end"}));
}

// Delivers its bytes a few at a time, then fails with EIO.
class FailingAfter : public recorddb::ByteSource {
 public:
  explicit FailingAfter(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t Read(char* buffer, size_t size, int& error) override {
    if (at_ == bytes_.size()) {
      error = EIO;
      return -1;
    }
    // At most three bytes a call: "a\r\nb" comes as "a\r\n", then "b", and the third call fails.
    const size_t n = std::min({size, bytes_.size() - at_, size_t{3}});
    bytes_.copy(buffer, n, at_);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

TEST(HeldSource, HoldsEveryByteThenHandsThemOutInOrder) {
  // The held source starts with "x\r" and this begins with "\n", so one CR LF spans the seam and
  // must count as a single line end: four lines, not five.
  const std::string rest = "\nb\r\n" + std::string(200000, 'c') + "\rd";
  recorddb::MemorySource source(rest);
  recorddb::HeldSource held("x\r", source, SIZE_MAX);
  EXPECT_EQ(held.Bytes(), rest.size() + 2);
  EXPECT_EQ(held.Lines(), 4u);
  EXPECT_FALSE(held.TooBig());
  recorddb::LineReader reader(held);
  std::vector<std::string> lines;
  for (std::string line; !reader.AtEnd();) {
    reader.ReadLine(line);
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "b", std::string(200000, 'c'), "d"}));
  EXPECT_EQ(reader.error(), 0);
}

TEST(HeldSource, AReadErrorFollowsTheBytesBeforeIt) {
  FailingAfter source("a\r\nb");
  recorddb::HeldSource held("", source, SIZE_MAX);
  // The unfinished "b" counts as a line even though the read after it failed.
  EXPECT_EQ(held.Lines(), 2u);
  recorddb::LineReader reader(held);
  std::string line;
  reader.ReadLine(line);
  EXPECT_EQ(line, "a");
  reader.ReadLine(line);
  EXPECT_EQ(line, "b");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.error(), EIO);
}

TEST(HeldSource, StopsHoldingPastItsLimit) {
  const std::string endless(1 << 20, 'x');
  recorddb::MemorySource source(endless);
  recorddb::HeldSource held("", source, 1000);
  EXPECT_TRUE(held.TooBig());
  // Holding may run somewhat past the limit of 1000, so only stopping short of the full 1,048,576
  // bytes is required.
  EXPECT_LT(held.Bytes(), endless.size());
}

}  // namespace
