// Buffered reading of database file lines.
//
// LF, CR LF, a lone CR and a NUL byte each end one line; the end of the file
// ends the last line. Lines have no length limit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace recorddb {

class LineReader {
 public:
  // Reads from the open descriptor fd, which stays owned by the caller.
  explicit LineReader(int fd, size_t bufferSize = 64 * 1024);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when no further byte can be read (end of file or a read error).
  bool AtEnd();

  // Replaces line with the next line, without its terminator; "" at the end.
  void ReadLine(std::string& line);

 private:
  bool Fill();

  int fd_;
  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool exhausted_ = false;
};

}  // namespace recorddb
