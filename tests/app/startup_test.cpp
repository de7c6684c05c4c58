// SPDX-License-Identifier: Apache-2.0
// Start-up's order and outcome over a fake platform: which database file it
// opens, the messages shown before the window when none can be read, and the
// window that cannot be created.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/mul_div.hpp"
#include "app/startup.hpp"
#include "dictionary_data.hpp"
#include "temp_files.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::FakeView;

// Records the calls RunDictionary makes, in order, in steps, and keeps the messages themselves.
// The view is a member, so a test can fill in its text and events before the run and read its
// items after it.
class FakePlatform : public Platform {
 public:
  std::vector<std::string> steps;
  std::vector<DbMessage> messages;
  FakeView view;
  // Makes both window calls return null; otherwise both hand out the same view.
  bool windowFails = false;
  std::string installedDirectory;

  void ShowMessage(const DbMessage& message) override {
    steps.push_back("message");
    messages.push_back(message);
  }
  void MakeInterfaceFont() override { steps.push_back("font"); }
  void MakeBanner() override { steps.push_back("banner"); }
  View* OpenMainWindow() override {
    steps.push_back("window");
    return windowFails ? nullptr : &view;
  }
  CompanionView* CompanionWindow() override { return windowFails ? nullptr : &view; }
  std::string InstalledDataDirectory() override { return installedDirectory; }
  // The angle brackets mark file names that went through this call, so the expected messages below
  // show which parts must be converted by the platform.
  std::string FileNameText(std::string_view fileName) override { return "<" + std::string(fileName) + ">"; }
};

// Runs each case in a fresh working directory of its own.
class StartupTest : public ::testing::Test {
 protected:
  // The old working directory is read before it is changed, as TearDown has to go back to it.
  void SetUp() override {
    directory_ = testing_support::MakeTempDirectory("chengyu-startup-");
    // The user's lists go to the test's folder, not the real user's.
#ifdef _WIN32
    _putenv_s("APPDATA", (directory_ / "appdata").string().c_str());
#else
    setenv("XDG_DATA_HOME", (directory_ / "data").c_str(), 1);
#endif
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
  }
  // Leaves the temporary directory before deleting it, since Windows refuses to remove a process's
  // working directory. Clearing the handler keeps a later test's database messages from reaching a
  // platform that was local to this test's body.
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
    DbSetMessageHandler(nullptr);
  }

  std::filesystem::path directory_;
  std::filesystem::path previous_;
};

// A separator is added only where the directory does not already end in one: "/home/user" gains a
// slash, while "/home/user/" and "/" do not get a second.
TEST(DatabasePathTest, JoinsTheDirectoryAndTheFileName) {
  const struct {
    const char* directory;
    const char* path;
  } kCases[] = {
#ifdef _WIN32
      {"C:\\Users\\user", "C:\\Users\\user\\data.vrn"}, {"C:\\", "C:\\data.vrn"},
      {"C:/Users/", "C:/Users/data.vrn"}, {".", ".\\data.vrn"},
#else
      {"/home/user", "/home/user/data.vrn"}, {"/home/user/", "/home/user/data.vrn"}, {"/", "/data.vrn"},
      {".", "./data.vrn"},
#endif
  };
  for (const auto& c : kCases) EXPECT_EQ(DatabasePath(c.directory), c.path);
}

// Writes the tiny dictionary to file.
void SaveDictionary(const std::filesystem::path& file) {
  // The dictionary is built in memory, saved and then closed, so that a later run has to read it
  // back from the disk.
  dictionary_testing::BuildDictionary(file.string());
  ASSERT_EQ(DbSave(), 1);
  DbClose();
}

// The working directory wins whenever it holds something by the database's name, even a folder, as
// the last case shows. The installed folder is chosen only when the working directory has nothing
// by that name and it has the file itself. With neither, the answer is the working directory's
// path.
TEST_F(StartupTest, ChoosesTheWorkingDirectoryFirstThenTheInstalledFolder) {
  const std::filesystem::path working = directory_ / "working";
  const std::filesystem::path installed = directory_ / "installed";
  const std::string inWorking = DatabasePath(working.string());
  const std::string inInstalled = DatabasePath(installed.string());
  const struct {
    bool workingHolds, installedHolds, workingHoldsAFolder;
    // Refers to one of the two strings above, which outlive the table.
    const std::string& chosen;
  } kCases[] = {
      {true, true, false, inWorking},     {true, false, false, inWorking}, {false, true, false, inInstalled},
      {false, false, false, inWorking},   {false, true, true, inWorking},
  };
  for (const auto& c : kCases) {
    std::filesystem::remove_all(working);
    std::filesystem::remove_all(installed);
    std::filesystem::create_directories(working);
    std::filesystem::create_directories(installed);
    if (c.workingHolds) std::ofstream(inWorking) << "x";
    if (c.installedHolds) std::ofstream(inInstalled) << "x";
    if (c.workingHoldsAFolder) std::filesystem::create_directory(inWorking);
    EXPECT_EQ(ChooseDatabase(working.string(), installed.string()), c.chosen)
        << c.workingHolds << c.installedHolds << c.workingHoldsAFolder;
  }
  // With no installed folder at all, the working directory's path is given though the file may not
  // exist.
  EXPECT_EQ(ChooseDatabase(working.string(), ""), inWorking);
}

TEST_F(StartupTest, OpensTheInstalledDatabaseWhenTheWorkingDirectoryHasNone) {
  std::filesystem::create_directory(directory_ / "installed");
  SaveDictionary(directory_ / "installed" / "data.vrn");
  FakePlatform platform;
  platform.installedDirectory = (directory_ / "installed").string();
  platform.view.searchText = "ab";
  // The events are queued before the run: the first makes it search for the text already in the
  // view, the exit click ends it. Without an ending event the run would have nothing to stop it.
  platform.view.events = {ControlEvent(kSearchBox, kTextChanged), ControlEvent(kExitButton, kClicked)};
  EXPECT_EQ(RunDictionary(platform), 0);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.view.Records(), (std::vector<int32_t>{2, 4, 5}));
}

TEST_F(StartupTest, TextOnTheCommandLineIsSearchedFirstInTheModeItCallsFor) {
  SaveDictionary(directory_ / "data.vrn");
  const struct {
    std::string text;
    bool initials;
    std::vector<int32_t> records;
  } kCases[] = {
      {"ab", true, {2, 4, 5}},
      {dictionary_testing::Gbk("心"), false, {1, 3, 3}},
  };
  for (const auto& c : kCases) {
    FakePlatform platform;
    // The view starts in the opposite mode, so the mode checked after the run must have been set
    // by RunDictionary.
    platform.view.initials = !c.initials;
    // No text change is queued, so the records found can only come from the command line's text.
    platform.view.events = {ControlEvent(kExitButton, kClicked)};
    EXPECT_EQ(RunDictionary(platform, c.text), 0);
    EXPECT_EQ(platform.view.searchText, c.text);
    EXPECT_EQ(platform.view.initials, c.initials);
    EXPECT_EQ(platform.view.Records(), c.records);
  }
}

TEST_F(StartupTest, DatabaseThatCannotBeReadIsNamedInAMessageWithItsCause) {
  const std::filesystem::path file = directory_ / "data.vrn";
  const struct {
    std::function<void()> make;
    // The temporary stream creates the file and closes it at once, leaving it empty.
    const char* cause;
  } kCases[] = {
      {[&] { std::ofstream{file}; }, "文件是空的，不是数据库文件"},
      {[&] { std::filesystem::create_directory(file); }, "这是一个文件夹"},
#ifndef _WIN32
      {[&] { std::filesystem::create_symlink("/dev/null", file); }, "不是普通文件"},
#endif
  };
  for (const auto& c : kCases) {
    // Clears the previous case's file, folder or link. A symbolic link is removed itself, and its
    // target is left alone; on the first round there is nothing to remove, which is no error.
    std::filesystem::remove_all(file);
    c.make();
    FakePlatform platform;
    platform.view.events = {ControlEvent(kExitButton, kClicked)};
    EXPECT_EQ(RunDictionary(platform), 0);
    // An unreadable database does not stop start-up: the message comes after the font and before
    // the banner, the window still opens, and the run ends with 0.
    EXPECT_EQ(platform.steps, (std::vector<std::string>{"font", "message", "banner", "window"}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, dictionary_testing::Gbk("出错!"));
    EXPECT_EQ(platform.messages[0].text, dictionary_testing::Gbk("无法读取数据库文件:") + "\r\n<" + file.string() + ">\r\n" +
                                             dictionary_testing::Gbk(c.cause));
    EXPECT_FALSE(platform.messages[0].errorIcon);
  }
}

TEST_F(StartupTest, FileOfAnotherPasswordOrNoDatabaseShowsOnlyTheEnginesMessage) {
  dictionary_testing::BuildDictionary((directory_ / "data.vrn").string());
  // The password is changed before saving, so the file on disk carries one that start-up does not
  // give.
  DbChangePassword("", "secret");
  ASSERT_EQ(DbSave(), 1);
  DbClose();
  for (int round = 0; round < 2; ++round) {
    // Opening the stream truncates the first round's file, so the second round meets plain text.
    // It is neither empty nor a folder, so the engine gets to read it, and its answer is the same
    // as for a wrong password.
    if (round == 1) std::ofstream(directory_ / "data.vrn") << "# A README, not a database\n";
    FakePlatform platform;
    platform.view.events = {ControlEvent(kExitButton, kClicked)};
    EXPECT_EQ(RunDictionary(platform), 0);
    // Exactly one message, with the error icon: start-up adds none of its own to the engine's.
    ASSERT_EQ(platform.messages.size(), 1u) << round;
    EXPECT_EQ(platform.messages[0].text, dictionary_testing::Gbk("数据库密码不匹配!")) << round;
    EXPECT_TRUE(platform.messages[0].errorIcon) << round;
  }
}

TEST_F(StartupTest, MissingDatabaseShowsItsMessageBeforeTheWindow) {
  std::filesystem::create_directory(directory_ / "installed");
  FakePlatform platform;
  platform.installedDirectory = (directory_ / "installed").string();
  platform.view.searchText = "a";
  // The search is still asked for with no database open; it must leave the list empty and let the
  // run go on to the exit click.
  platform.view.events = {ControlEvent(kSearchBox, kTextChanged), ControlEvent(kExitButton, kClicked)};
  EXPECT_EQ(RunDictionary(platform), 0);
  EXPECT_EQ(platform.steps, (std::vector<std::string>{"font", "message", "banner", "window"}));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, dictionary_testing::Gbk("出错!"));
  // Both searched folders are listed, working directory first, joined by "; ". The command that
  // makes a database names the path in the installed folder, not the one in the working directory.
  EXPECT_EQ(platform.messages[0].text, dictionary_testing::Gbk("没有数据库文件\r\n请先新建一个数据库文件\r\n已查找的文件夹: ") +
                                           "<" + std::filesystem::current_path().string() + ">; <" +
                                           platform.installedDirectory + ">\r\n" +
                                           dictionary_testing::Gbk("用此命令生成: recorddb import-idioms 成语文件 ") + "<" +
                                           DatabasePath(platform.installedDirectory) + ">");
  EXPECT_FALSE(platform.messages[0].errorIcon);
  EXPECT_TRUE(platform.view.items.empty());
  // A failed search for the database must not leave a new file behind, which a later start would
  // find first.
  EXPECT_FALSE(std::filesystem::exists(directory_ / "data.vrn"));
}

TEST_F(StartupTest, MissingDatabaseNamesTheWorkingDirectoryOnceWhenItIsTheDataFolder) {
  FakePlatform platform;
  // Both places are now the same folder, so the list of searched folders must hold it once, with
  // no "; ".
  platform.installedDirectory = std::filesystem::current_path().string();
  platform.view.events = {ControlEvent(kExitButton, kClicked)};
  EXPECT_EQ(RunDictionary(platform), 0);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, dictionary_testing::Gbk("没有数据库文件\r\n请先新建一个数据库文件\r\n已查找的文件夹: ") +
                                           "<" + platform.installedDirectory + ">\r\n" +
                                           dictionary_testing::Gbk("用此命令生成: recorddb import-idioms 成语文件 ") + "<" +
                                           DatabasePath(platform.installedDirectory) + ">");
}

TEST_F(StartupTest, OpensTheDatabaseInTheWorkingDirectory) {
  SaveDictionary(directory_ / "data.vrn");
  // Taken before the run, so that the same time afterwards shows that opening and searching did
  // not write the file.
  const auto written = std::filesystem::last_write_time(directory_ / "data.vrn");
  FakePlatform platform;
  platform.view.searchText = "ab";
  // Ends the run by a close request instead of the exit button; the view must then be closed too.
  platform.view.events = {ControlEvent(kSearchBox, kTextChanged), CloseRequest()};
  EXPECT_EQ(RunDictionary(platform), 0);
  EXPECT_EQ(platform.steps, (std::vector<std::string>{"font", "banner", "window"}));
  EXPECT_EQ(platform.view.Records(), (std::vector<int32_t>{2, 4, 5}));
  EXPECT_TRUE(platform.view.closed);
  EXPECT_EQ(std::filesystem::last_write_time(directory_ / "data.vrn"), written);
}

TEST_F(StartupTest, WindowThatCannotBeCreatedEndsWithStatusOne) {
  FakePlatform platform;
  // No events are queued, as without a view there is nothing to read them from; the run must
  // return 1 and say why on the standard error stream.
  platform.windowFails = true;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunDictionary(platform), 1);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, "chengyu: the main window cannot be created.\n");
}

// 8 * 96 / 72 is 10.67 and gives 11; 36 / 72 is exactly a half and gives 1, or -1 when one factor
// is negative; 35 / 72 gives 0. A zero denominator gives -1, and so does a result that does not
// fit: 65536 * 65536 / 2 is 2^31, one above the largest int32_t. Divided by 4 it is 2^30, which
// fits, though the product itself needs more than 32 bits.
TEST(MulDivTest, RoundsHalvesAwayFromZero) {
  const struct {
    int32_t number, numerator, denominator, result;
  } kCases[] = {
      {8, 96, 72, 11},   {8, 72, 72, 8},   {8, 120, 72, 13},  {8, 144, 72, 16},  {8, 99, 72, 11},
      {1, 36, 72, 1},    {-1, 36, 72, -1}, {1, -36, 72, -1},  {1, 35, 72, 0},    {-8, 96, -72, 11},
      {1, 1, 0, -1},     {65536, 65536, 2, -1}, {65536, 65536, 4, 1 << 30},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
  }
}

}  // namespace
