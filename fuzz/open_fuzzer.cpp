// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary bytes to the engine as a database file, in memory: the
// first input byte picks a password, whether a valid fingerprint line comes
// first, and the query flags; the rest is the file. Whatever the file holds,
// the engine must neither crash nor read out of bounds, and a loaded table
// must store, load and store again to the very same bytes.
#include <cstdint>
#include <string>

#include "recorddb/byte_source.hpp"
#include "recorddb/engine.hpp"
#include "recorddb/fingerprint.hpp"

namespace {

const char* const kPasswords[] = {"", "k", "pass word", "\xC3\xDC\xC2\xEB"};

void Quiet(recorddb::Engine& engine) {
  engine.SetMessageHandler([](const DbMessage&) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string password = kPasswords[data[0] % 4];
  // Half the inputs get a valid fingerprint line so that the loader runs.
  std::string file = data[0] & 4 ? recorddb::PasswordFingerprint(password) + "\r\n" : "";
  file.append(reinterpret_cast<const char*>(data + 1), size - 1);

  recorddb::Engine engine;
  Quiet(engine);
  recorddb::MemorySource source(file);
  if (engine.Load(source, "fuzz.vrn", password) != 1) return 0;
  engine.Query(2, "a", data[0] >> 4);
  while (engine.FindNext() != 0) {}

  std::string first;
  if (!engine.StoredContents(first)) return 0;
  recorddb::Engine again;
  Quiet(again);
  recorddb::MemorySource stored(first);
  std::string second;
  if (again.Load(stored, "fuzz.vrn", password) != 1 || again.RecordCount() != engine.RecordCount() ||
      !again.StoredContents(second) || second != first) {
    __builtin_trap();
  }
  return 0;
}
