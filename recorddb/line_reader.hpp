// SPDX-License-Identifier: Apache-2.0
// Buffered reading of database file lines from any byte source.
//
// LF, CR LF, a lone CR and a NUL byte each end one line; the end of the
// source ends the last line. Lines have no length limit unless the caller
// gives one. A read error ends the reading for good and is kept, so that a
// failing disk is never taken for the end of the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "recorddb/byte_source.hpp"

namespace recorddb {

class LineReader {
 public:
  // Reads from source, which must outlive the reader.
  explicit LineReader(ByteSource& source, size_t bufferSize = 4096);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when no further byte can be read: the end, or a read error.
  bool AtEnd();

  // Replaces line with the next line, without its terminator; "" at the end.
  void ReadLine(std::string& line);

  // As ReadLine, but collects at most limit + 1 bytes: returns false, with
  // the rest of the line unread, when the line is longer than limit.
  bool ReadLine(std::string& line, size_t limit);

  // The cause of the read error that ended the reading; 0 when there was none.
  int error() const { return error_; }

  // The bytes taken from the source but not yet read as lines; valid until
  // the next call.
  std::string_view Unread() const { return std::string_view(buffer_.data() + begin_, end_ - begin_); }

 private:
  bool Fill();

  ByteSource& source_;
  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool exhausted_ = false;
  int error_ = 0;
};

// Counts the lines that a LineReader reads from bytes given in pieces, in
// the order of the source.
class LineCounter {
 public:
  void Add(std::string_view bytes);
  size_t Lines() const { return ends_ + (open_ ? 1 : 0); }

 private:
  size_t ends_ = 0;      // terminators, CR LF counted once
  bool afterCr_ = false;  // the last byte added was a CR
  bool open_ = false;     // bytes follow the last terminator
};

}  // namespace recorddb
