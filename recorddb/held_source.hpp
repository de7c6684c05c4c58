// SPDX-License-Identifier: Apache-2.0
// A byte source read whole into memory before any of it is used, so that a
// load can count the lines and size the table once; it then hands the bytes
// out in order, freeing each chunk as soon as it has been handed out, so
// that no byte is held twice for long.
//
// A read error ends the holding: the bytes before it are handed out, then
// every read fails with the error.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "line_reader.hpp"
#include "recorddb/byte_source.hpp"

namespace recorddb {

class HeldSource : public ByteSource {
 public:
  // Holds start, then the bytes of rest up to its end or up to more than
  // limit bytes in all.
  HeldSource(std::string_view start, ByteSource& rest, size_t limit);
  HeldSource(const HeldSource&) = delete;
  HeldSource& operator=(const HeldSource&) = delete;

  // The bytes held, and the lines a LineReader reads from them.
  size_t Bytes() const { return bytes_; }
  size_t Lines() const { return counter_.Lines(); }
  // True when the source held more than limit bytes: not all are held then.
  bool TooBig() const { return bytes_ > limit_; }

  std::ptrdiff_t Read(char* buffer, size_t size, int& error) override;

 private:
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    size_t size;
  };

  // Appends size bytes as the next chunk and counts their lines.
  void Hold(std::unique_ptr<char[]> bytes, size_t size);

  std::vector<Chunk> chunks_;
  size_t bytes_ = 0;
  size_t limit_;
  LineCounter counter_;
  int error_ = 0;
  size_t chunk_ = 0;  // the chunk being handed out
  size_t offset_ = 0;  // in that chunk
};

}  // namespace recorddb
