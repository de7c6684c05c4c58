#include "recorddb/line_reader.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace recorddb {

LineReader::LineReader(int fd, size_t bufferSize) : fd_(fd), buffer_(bufferSize > 0 ? bufferSize : 1) {}

bool LineReader::Fill() {
  if (begin_ < end_) return true;
  while (!exhausted_) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      begin_ = 0;
      end_ = static_cast<size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    exhausted_ = true;
  }
  return false;
}

bool LineReader::AtEnd() { return !Fill(); }

void LineReader::ReadLine(std::string& line) {
  line.clear();
  while (Fill()) {
    const char* start = buffer_.data() + begin_;
    const size_t available = end_ - begin_;
    size_t n = 0;
    while (n < available && start[n] != '\n' && start[n] != '\r' && start[n] != '\0') ++n;
    line.append(start, n);
    begin_ += n;
    if (n == available) continue;
    const char terminator = buffer_[begin_++];
    if (terminator == '\r' && Fill() && buffer_[begin_] == '\n') ++begin_;
    return;
  }
}

}  // namespace recorddb
