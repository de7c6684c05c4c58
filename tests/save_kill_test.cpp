// SPDX-License-Identifier: Apache-2.0
// Saves killed with SIGKILL at random moments, from the first write to the
// folder's sync, on a database of several megabytes: every kill must leave
// the old file or the new one, whole, and nothing in the folder that the next
// save does not remove; and a forked child's save names its own process.
// What the next save removes on every system is tested in
// file_layer_save_test.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "file_names.hpp"
#include "recorddb/byte_source.hpp"
#include "system_env.hpp"
#include "test_support.hpp"

namespace {

using testing_support::FingerprintLine;

// A table of about 3 MB whose every line carries the version's mark.
std::string DatabaseBytes(char mark) {
  std::string bytes = FingerprintLine() + "idiom\x01" "explanation\r\n";
  for (int i = 0; i < 30000; ++i) {
    bytes += std::to_string(i) + '\x01' + std::string(90, mark) + "\r\n";
  }
  return bytes;
}

pid_t SaveInChild(recorddb::Engine& engine) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(engine.Save() == 1 ? 0 : 1);
  return child;
}

// Saves engine in a child process and kills it after delay.
void SaveAndKill(recorddb::Engine& engine, std::chrono::microseconds delay) {
  const pid_t child = SaveInChild(engine);
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

std::string WholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Memory-backed when the system has such a folder: a kill does not lose the
// page cache, so syncing to a disk would only slow the rounds down.
std::filesystem::path FastFolder() {
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
}

TEST(SaveKill, EveryKillLeavesOldOrNewAndTheNextSaveLeavesNoLitter) {
  testing_support::TempDir dir(FastFolder());
  const std::string path = dir.File("big.vrn");
  const std::string versions[2] = {DatabaseBytes('a'), DatabaseBytes('b')};
  recorddb::Engine engines[2];
  for (int v = 0; v < 2; ++v) {
    recorddb::MemorySource source(versions[v]);
    ASSERT_EQ(engines[v].Load(source, path, ""), 1);
  }
  ASSERT_EQ(engines[0].Save(), 1);

  // The span of one whole save in a child, so that kills fall across it.
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(SaveInChild(engines[0]), &status, 0);
  ASSERT_EQ(status, 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

  std::mt19937 random(20261215);
  std::uniform_int_distribution<int64_t> delay(0, span.count() * 3 / 2);
  int old = 0;
  int fresh = 0;
  size_t litter = 0;
  int current = 0;
  for (int round = 0; round < 100; ++round) {
    const int next = 1 - current;
    SaveAndKill(engines[next], std::chrono::microseconds(delay(random)));
    const std::string bytes = WholeFile(path);
    ASSERT_TRUE(bytes == versions[current] || bytes == versions[next]) << "round " << round << ": a torn file";
    if (bytes == versions[next]) {
      ++fresh;
      current = next;
    } else {
      ++old;
    }
    for (const std::string& name : Entries(dir.path())) {
      if (name == "big.vrn") continue;
      EXPECT_EQ(name.rfind(".big.vrn.", 0), 0u) << name;
      ++litter;
    }
  }
  std::cout << "save span " << span.count() << " us; kills leaving the old file " << old << ", the new one " << fresh
            << "; temporaries seen " << litter << '\n';
  RecordProperty("kills_leaving_old", old);
  RecordProperty("kills_leaving_new", fresh);
  RecordProperty("temporaries_seen", static_cast<int>(litter));
  EXPECT_GT(old, 0) << "no kill fell inside a save";
  EXPECT_GT(fresh, 0) << "no save finished";
  ASSERT_EQ(engines[current].Save(), 1);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"big.vrn"});
}

// A save killed between naming its temporary and the rename, in a child
// forked after this process had saved: the temporary bears the child's ID,
// not the parent's (two such children would write one temporary), and the
// parent's next save removes it.
TEST(SaveKill, AForkedChildsTemporaryBearsItsOwnProcess) {
  testing_support::TempDir dir;
  recorddb::SystemEnv env;
  recorddb::Engine engine(env);
  engine.Create(dir.File("db.vrn"), "h", "");
  ASSERT_EQ(engine.Save(), 1);
  const pid_t child = ::fork();
  if (child == 0) {
    env.calls().rename = [](const char*, const char*) -> int { ::_exit(0); };
    engine.Save();
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> entries = Entries(dir.path());
  std::sort(entries.begin(), entries.end());
  ASSERT_EQ(entries.size(), 2u) << "the killed save left no temporary";
  recorddb::fs::TemporaryOwner owner;
  ASSERT_TRUE(recorddb::fs::IsTemporaryOf<char>(entries[0], "db.vrn", 255, owner)) << entries[0];
  EXPECT_EQ(owner.pid, static_cast<uint64_t>(child));
  ASSERT_EQ(engine.Save(), 1);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"db.vrn"});
}

}  // namespace
