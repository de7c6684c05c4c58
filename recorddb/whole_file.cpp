// SPDX-License-Identifier: Apache-2.0
// A whole file in memory, for the tools that parse theirs at once (idiom
// data, CC-CEDICT): the environment's regular-file open, then reads in
// pieces that grow with what has come, so that a file of any size takes a
// few reads.
#include <algorithm>
#include <memory>

#include "recorddb/env.hpp"

namespace recorddb {

int ReadWholeFile(Env& env, const std::string& path, std::string& contents) {
  constexpr size_t kFirstPiece = 64 * 1024;
  contents.clear();
  fs::FileAttributes attributes;
  int error = 0;
  const std::unique_ptr<ByteSource> source = env.OpenForReading(path, attributes, error, fs::Links::kFollow);
  if (!source) return error;
  for (;;) {
    const size_t have = contents.size();
    contents.resize(have + std::max(kFirstPiece, have));
    const std::ptrdiff_t got = source->Read(contents.data() + have, contents.size() - have, error);
    if (got < 0) {
      contents.clear();
      return fs::Failed(error, "read", path);
    }
    contents.resize(have + static_cast<size_t>(got));
    if (got == 0) {
      contents.shrink_to_fit();
      return 0;
    }
  }
}

}  // namespace recorddb
