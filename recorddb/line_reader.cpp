// SPDX-License-Identifier: Apache-2.0
#include "line_reader.hpp"

#include <cerrno>
#include <cstring>

namespace recorddb {

namespace {

// Returns the position of the first LF, CR or NUL among the available bytes
// at start, or available when there is none; each byte is looked for with
// memchr up to the earliest terminator found so far.
size_t TerminatorAt(const char* start, size_t available) {
  size_t end = available;
  for (const char terminator : {'\n', '\r', '\0'}) {
    const void* hit = std::memchr(start, terminator, end);
    if (hit != nullptr) end = static_cast<size_t>(static_cast<const char*>(hit) - start);
  }
  return end;
}

}  // namespace

LineReader::LineReader(ByteSource& source, size_t bufferSize)
    : source_(source), buffer_(bufferSize > 0 ? bufferSize : 1) {}

bool LineReader::Fill() {
  if (begin_ < end_) return true;
  if (exhausted_) return false;
  const std::ptrdiff_t got = source_.Read(buffer_.data(), buffer_.size(), error_);
  if (got <= 0) {
    exhausted_ = true;
    if (got < 0 && error_ == 0) error_ = EIO;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<size_t>(got);
  return true;
}

bool LineReader::AtEnd() { return !Fill(); }

void LineReader::ReadLine(std::string& line) { ReadLine(line, std::string::npos - 1); }

bool LineReader::ReadLine(std::string& line, size_t limit) {
  line.clear();
  while (Fill()) {
    const char* start = buffer_.data() + begin_;
    const size_t available = end_ - begin_;
    const size_t n = TerminatorAt(start, available);
    if (line.size() + n > limit) {
      const size_t take = limit + 1 - line.size();
      line.append(start, take);
      begin_ += take;
      return false;
    }
    line.append(start, n);
    begin_ += n;
    if (n == available) continue;
    const char terminator = buffer_[begin_++];
    if (terminator == '\r' && Fill() && buffer_[begin_] == '\n') ++begin_;
    return true;
  }
  return true;
}

void LineCounter::Add(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = at + TerminatorAt(bytes.data() + at, bytes.size() - at);
    if (end == bytes.size()) {
      open_ = true;
      afterCr_ = false;
      return;
    }
    const char terminator = bytes[end];
    // An LF straight after a CR ends the line that the CR ended.
    if (terminator != '\n' || end != at || !afterCr_) ++ends_;
    open_ = false;
    afterCr_ = terminator == '\r';
    at = end + 1;
  }
}

}  // namespace recorddb
