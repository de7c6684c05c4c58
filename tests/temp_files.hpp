// SPDX-License-Identifier: Apache-2.0
// A temporary folder that removes itself, and whole-file reads and writes:
// what every file-touching test needs.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace testing_support {

// Creates a new folder named prefix and a random suffix in base, by default
// the system's temporary folder, and returns its path.
inline std::filesystem::path MakeTempDirectory(
    const std::string& prefix, const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
#ifdef _WIN32
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    const std::filesystem::path path = base / (prefix + std::to_string(random() % 1000000000));
    if (std::filesystem::create_directory(path)) return path;
  }
#else
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  return ::mkdtemp(pattern.data());
#endif
}

class TempDir {
 public:
  // Makes the folder in base, by default the system's temporary folder.
  explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path())
      : path_(MakeTempDirectory("chengyu-test-", base)) {}
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
