// SPDX-License-Identifier: Apache-2.0
// The system's folders and file names: a Chinese name goes to the system's
// form and back unchanged, the working folder follows the process into such
// a folder in the engine's spelling, and the program's folder holds the
// running program. The same cases on Linux and, under Wine, on Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "codec/gb18030.hpp"
#include "paths/folders.hpp"
#include "paths/native_names.hpp"
#include "temp_files.hpp"

namespace {

// 成语: the engine's spelling of a name, GB18030 on Windows, UTF-8 elsewhere.
std::string EngineSpelling(const char* utf8) {
#ifdef _WIN32
  return codec::Utf8ToGb18030(utf8).value();
#else
  return utf8;
#endif
}

// Goes into folder for its lifetime.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path old_;
};

TEST(NativeNamesTest, AChineseNameGoesToTheSystemAndBackUnchanged) {
  const testing_support::TempDir dir;
  const std::string folder = paths::EngineName(dir.path()).value();
  const std::string name = folder + "/" + EngineSpelling("成语.txt");
  std::ofstream(paths::NativePath(name), std::ios::binary) << "x";
  EXPECT_EQ(std::filesystem::file_size(dir.path() / std::filesystem::path(u8"成语.txt")), 1u);
  EXPECT_EQ(paths::EngineName(paths::NativePath(name)), name);
  EXPECT_EQ(paths::NativeName(name), paths::NativePath(name).native());
}

TEST(NativeNamesTest, BytesThatAreNoNameOfTheSystemHaveNoNativeForm) {
#ifdef _WIN32
  // A lead byte with no second one is no GB18030 text.
  EXPECT_EQ(paths::NativeName("a\x81"), std::nullopt);
  EXPECT_TRUE(paths::NativePath("a\x81").empty());
#else
  // Any bytes but NUL and '/' are a name on POSIX systems.
  EXPECT_EQ(paths::NativeName("a\x81"), std::string("a\x81"));
#endif
}

TEST(FoldersTest, TheWorkingFolderFollowsTheProcessInTheEnginesSpelling) {
  const testing_support::TempDir dir;
  const std::filesystem::path chinese = dir.path() / std::filesystem::path(u8"成语");
  std::filesystem::create_directory(chinese);
  const InFolder in(chinese);
  const std::string working = paths::WorkingFolder();
  EXPECT_TRUE(working.ends_with(EngineSpelling("成语"))) << working;
  EXPECT_TRUE(std::filesystem::equivalent(paths::NativePath(working), chinese)) << working;
}

TEST(FoldersTest, TheProgramsFolderHoldsTheRunningProgram) {
  const std::string folder = paths::ProgramFolder();
  ASSERT_FALSE(folder.empty());
#ifdef _WIN32
  EXPECT_TRUE(std::filesystem::exists(paths::NativePath(folder) / "engine_tests.exe"));
  EXPECT_EQ(paths::InstalledDataFolder(), folder);
#else
  EXPECT_TRUE(std::filesystem::exists(paths::NativePath(folder) / "engine_tests"));
  // In the build folder as in an install, the data lie in share/chengyu beside the programs' folder.
  EXPECT_EQ(paths::InstalledDataFolder(), (std::filesystem::path(folder).parent_path() / "share" / "chengyu").string());
#endif
}

}  // namespace
