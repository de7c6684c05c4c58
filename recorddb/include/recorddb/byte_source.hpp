// SPDX-License-Identifier: Apache-2.0
// Where the bytes of a database file come from: an open file, or bytes held
// in memory (tests and fuzzers parse files without touching a disk).
//
// Invariant: a source delivers its bytes in order, each once; after the end
// or an error every further read returns the same.
#pragma once

#include <cstddef>
#include <string_view>

namespace recorddb {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Reads up to size (> 0) bytes into buffer. Returns the count read, 0 at
  // the end, or -1 with error set to the cause (an errno value).
  virtual std::ptrdiff_t Read(char* buffer, size_t size, int& error) = 0;
};

// The bytes of a string that outlives the source.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}

  std::ptrdiff_t Read(char* buffer, size_t size, int&) override {
    const size_t n = size < rest_.size() ? size : rest_.size();
    rest_.copy(buffer, n);
    rest_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view rest_;
};

}  // namespace recorddb
