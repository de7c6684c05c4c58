// SPDX-License-Identifier: Apache-2.0
#include "input_file_cause.hpp"

#include <cerrno>

#include "recorddb/cause_words.hpp"

namespace tools {

// Words an errno value for a message, with ENOTDIR counted as a missing file and unlisted causes
// left to the engine.
std::string InputFileCause(int cause) {
  if (cause == ENOENT || cause == ENOTDIR) return "no such file";
  if (cause == EISDIR) return "it is a folder";
  return recorddb::CauseInEnglish(cause);
}

}  // namespace tools
