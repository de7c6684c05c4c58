// Feeds arbitrary bytes to the engine as a database file: the first input
// byte picks a password, the rest is the file. Whatever the file holds, the
// engine must neither crash nor read out of bounds, and a loaded table must
// save and load back to the same table.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "recorddb/engine.hpp"
#include "recorddb/fingerprint.hpp"

namespace {

const char* const kPasswords[] = {"", "k", "pass word", "\xC3\xDC\xC2\xEB"};

std::string TableOf(recorddb::Engine& engine) {
  std::string all;
  for (int32_t i = 0; i <= engine.RecordCount(); ++i) {
    engine.SelectRecord(i);
    all += i == 0 ? engine.FieldName(1) + engine.FieldName(2) : engine.GetField(1) + engine.GetField(3);
    all += '\n';
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string password = kPasswords[data[0] % 4];
  static const std::string path = "/tmp/recorddb-fuzz-" + std::to_string(::getpid()) + ".vrn";
  // Half the inputs get a valid fingerprint line so that the loader runs.
  std::string file = data[0] & 4 ? recorddb::PasswordFingerprint(password) + "\r\n" : "";
  file.append(reinterpret_cast<const char*>(data + 1), size - 1);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  recorddb::Engine engine;
  engine.SetMessageHandler([](const DbMessage&) {});
  if (engine.Open(path, password) == 1) {
    engine.Query(2, "a", data[0] >> 4);
    while (engine.FindNext() != 0) {}
    const std::string before = TableOf(engine);
    if (engine.Save() == 1) {
      recorddb::Engine again;
      if (again.Open(path, password) != 1 || TableOf(again) != before) __builtin_trap();
    }
  }
  return 0;
}
