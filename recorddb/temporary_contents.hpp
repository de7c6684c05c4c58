// SPDX-License-Identifier: Apache-2.0
// What a save's temporary file is filled with, the same on every system:
// bytes held whole, or a source read a piece at a time and written as it
// comes, never held whole.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <vector>

#include "recorddb/byte_source.hpp"

namespace recorddb::fs {

struct Contents {
  std::string_view bytes;
  ByteSource* source = nullptr;
};

// Writes contents through writeAll, which writes one piece whole and returns
// 0 or the cause; returns 0 or the cause, a failed read of the source giving
// its own.
template <typename WriteAll>
int WriteContents(const Contents& contents, WriteAll writeAll) {
  if (contents.source == nullptr) return writeAll(contents.bytes);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    int error = 0;
    const std::ptrdiff_t got = contents.source->Read(buffer.data(), buffer.size(), error);
    if (got < 0) return error != 0 ? error : EIO;
    if (got == 0) return 0;
    if (const int failed = writeAll(std::string_view(buffer.data(), static_cast<size_t>(got)))) return failed;
  }
}

}  // namespace recorddb::fs
