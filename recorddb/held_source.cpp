// SPDX-License-Identifier: Apache-2.0
#include "held_source.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace recorddb {

namespace {

// Chunks start small, so that a small file costs little, and grow to this.
constexpr size_t kFirstChunk = 64 * 1024;
constexpr size_t kLargestChunk = 1024 * 1024;

}  // namespace

HeldSource::HeldSource(std::string_view start, ByteSource& rest, size_t limit) : limit_(limit) {
  if (!start.empty()) {
    auto copy = std::make_unique<char[]>(start.size());
    std::memcpy(copy.get(), start.data(), start.size());
    Hold(std::move(copy), start.size());
  }
  size_t capacity = kFirstChunk;
  // The limit is checked between chunks only, so the bytes held may pass it by up to one chunk; a
  // start already over it leaves rest unread.
  while (!TooBig()) {
    auto chunk = std::unique_ptr<char[]>(new char[capacity]);
    size_t filled = 0;
    std::ptrdiff_t got = 1;
    // A read may return less than asked, so reads repeat until the chunk is full, the source ends
    // or it fails.
    while (filled < capacity && (got = rest.Read(chunk.get() + filled, capacity - filled, error_)) > 0) {
      filled += static_cast<size_t>(got);
    }
    if (filled > 0) Hold(std::move(chunk), filled);
    // Read takes an error_ of 0 for a normal end, so a failure that set no cause needs a nonzero
    // one.
    if (got < 0 && error_ == 0) error_ = EIO;
    if (got <= 0) break;
    capacity = std::min(capacity * 2, kLargestChunk);
  }
}

void HeldSource::Hold(std::unique_ptr<char[]> bytes, size_t size) {
  // Count before the move below, which leaves bytes null.
  counter_.Add(std::string_view(bytes.get(), size));
  bytes_ += size;
  chunks_.push_back(Chunk{std::move(bytes), size});
}

std::ptrdiff_t HeldSource::Read(char* buffer, size_t size, int& error) {
  size_t given = 0;
  while (given < size && chunk_ < chunks_.size()) {
    Chunk& chunk = chunks_[chunk_];
    const size_t n = std::min(size - given, chunk.size - offset_);
    std::memcpy(buffer + given, chunk.bytes.get() + offset_, n);
    given += n;
    offset_ += n;
    if (offset_ == chunk.size) {
      chunk.bytes.reset();
      ++chunk_;
      offset_ = 0;
    }
  }
  // Bytes already copied go out first; the next call finds no chunks left and reports the end or
  // the stored error, as does every later one.
  if (given > 0) return static_cast<std::ptrdiff_t>(given);
  if (error_ == 0) return 0;
  error = error_;
  return -1;
}

}  // namespace recorddb
