// SPDX-License-Identifier: Apache-2.0
// recorddb when things go wrong: files that are no database, wrong
// passwords, saves that fail for a named cause, password files and new
// passwords that are refused, and two commands on one file at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "recorddb/env.hpp"
#include "temp_files.hpp"
#include "tool_runner.hpp"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

using tool_testing::Outcome;
using tool_testing::ShellQuoted;

// Brings recorddb into failures from outside, with folder modes, a file-size limit, /dev/full, a
// FIFO, a held lock, pseudo-terminals and signals, and checks the message, the exit status and
// what became of the files. Run waits for the command to end, and ExpectError and Ok build on it.
// Tests that redirect output or act while the program is running take the shell line from Command
// or fork the program themselves. In those tests the order of steps matters: the test first waits
// for a prompt, a process state or a fixed time, and only then acts.
class RecorddbFailuresTest : public ::testing::Test {
 protected:
  std::string Command(const std::vector<std::string>& args) { return tool_testing::RecorddbCommand(dir, args); }

  // before is shell text put in front of the command, either a prefix such as "timeout 10 " or a
  // statement such as "ulimit -f 2; ", so it has to bring its own space or semicolon.
  Outcome Run(const std::vector<std::string>& args, const std::string& before = "") {
    return tool_testing::RunRecorddb(dir, args, before);
  }

  // Expects failure with exactly the one-line message "recorddb: " + err.
  void ExpectError(const std::vector<std::string>& args, const std::string& err, const std::string& before = "") {
    const Outcome outcome = Run(args, before);
    // args needs at least two items, since at(1) throws on fewer.
    EXPECT_EQ(outcome.status, 1) << args.front() << ' ' << args.at(1);
    // The whole of standard error is compared, so an extra warning fails the check too.
    EXPECT_EQ(outcome.err, "recorddb: " + err + "\n");
  }

  void Ok(const std::vector<std::string>& args) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 0) << args.front() << ": " << outcome.err;
  }

  testing_support::TempDir dir;
};

TEST_F(RecorddbFailuresTest, NotADatabaseIsToldFromAWrongPassword) {
  WriteFile(dir.File("README.md"), "# Words\n\nA file of text.\n");
  WriteFile(dir.File("idioms.csv"), "idiom,pinyin\n画蛇添足,huà shé tiān zú\n");
  WriteFile(dir.File("pw.txt"), "secret\n");
  WriteFile(dir.File("other.txt"), "other\n");
  Ok({"create", "db.vrn", "a", "--password-file", "pw.txt"});
  const std::string notDatabase = " is not a database file (its first line is no password fingerprint).";
  ExpectError({"info", "README.md"}, "README.md" + notDatabase);
  // A password file makes no difference here: the form of the first line is judged before the
  // password matters.
  ExpectError({"info", "idioms.csv", "--password-file", "pw.txt"}, "idioms.csv" + notDatabase);
  const std::string wrong =
      "Wrong password for db.vrn: type the right one on a terminal, or give a file that holds it with "
      "--password-file.";
  // Without a password file or a terminal the command has no password to try, and gives the same
  // message as for a wrong one.
  ExpectError({"info", "db.vrn"}, wrong);
  ExpectError({"info", "db.vrn", "--password-file", "other.txt"}, wrong);
}

TEST_F(RecorddbFailuresTest, AFailedCreateOrSaveNamesTheCause) {
  std::filesystem::create_directory(dir.File("adir"));
  std::filesystem::create_directory(dir.File("locked"));
  ExpectError({"create", "adir", "a"}, "adir is a folder; give the name of a file to create.");
  // --force replaces files, not folders, so the answer stays the same.
  ExpectError({"create", "adir", "a", "--force"}, "adir is a folder; give the name of a file to create.");
  ExpectError({"create", "nodir/x.vrn", "a"}, "Cannot save nodir/x.vrn: there is no such folder (open nodir).");
  // The folder adir exists but adir/x.vrn does not, and the message names the part that could not
  // be opened.
  ExpectError({"create", "adir/x.vrn/y.vrn", "a"}, "Cannot save adir/x.vrn/y.vrn: there is no such folder (open adir/x.vrn).");

  // A folder that the user may not write; root runs the tool as nobody.
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(dir.File("locked").c_str(), 0555);
  // Mode bits do not hold root back, so as root the create would succeed in the locked folder.
  // Mode 0755 on the temporary folder lets the other user get as far as that folder.
  const std::string asUser = ::getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  ExpectError({"create", "locked/x.vrn", "a"}, "Cannot save locked/x.vrn: permission denied (open locked).", asUser);

  // Past the file-size limit the write fails and is reported, not killed.
  Ok({"create", "db.vrn", "a"});
  const std::string before = ReadFile(dir.File("db.vrn"));
  // Shells count ulimit -f in blocks of 512 or 1024 bytes, so the limit is at most 2048 bytes and
  // a value of 4000 passes it. By default the system ends a process that writes past the limit
  // with SIGXFSZ, so exit status 1 shows that the tool handled the failure itself.
  const Outcome tooBig = Run({"append", "db.vrn", std::string(4000, 'x')}, "ulimit -f 2; ");
  EXPECT_EQ(tooBig.status, 1);
  // The temporary's write failed; its name holds the process.
  EXPECT_EQ(tooBig.err.rfind("recorddb: Cannot save db.vrn: the file would pass the size limit for files (write ./.db.vrn.", 0),
            0u) << tooBig.err;
  // The middle of the temporary's name changes from run to run, so only the start and the end of
  // the message are compared.
  EXPECT_TRUE(tooBig.err.ends_with(".recorddb-save).\n")) << tooBig.err;
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  // The temporary's name begins with a dot, so no such name may be left in the folder. The
  // iterator itself leaves out . and .. entries.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

TEST_F(RecorddbFailuresTest, PasswordFilesMustGiveABoundedPassword) {
  Ok({"create", "db.vrn", "a"});
  // This file and bom.txt hold the same password, pass, with a different line end and with or
  // without a byte-order mark.
  WriteFile(dir.File("pw.txt"), "pass\r\n");
  WriteFile(dir.File("bom.txt"), "\xEF\xBB\xBFpass\n");
  WriteFile(dir.File("empty.txt"), "");
  // One byte over the limit of 1024.
  WriteFile(dir.File("long.txt"), std::string(1025, 'p') + "\n");
  ExpectError({"info", "db.vrn", "--password-file", "empty.txt"},
              "The password file empty.txt gives no password; to open a file without a password, leave out "
              "--password-file.");
  // The same empty file gets other advice here, because passwd has an option for removing a
  // password.
  ExpectError({"passwd", "db.vrn", "--new-password-file", "empty.txt"},
              "The password file empty.txt gives no password; to remove the password, give --remove-password "
              "instead.");
  ExpectError({"passwd", "db.vrn"}, "Give the new password with --new-password-file, or --remove-password to remove it.");
  ExpectError({"info", "db.vrn", "--password-file", "long.txt"},
              "The first line of the password file long.txt is longer than 1024 bytes.");
  // /dev/zero has no end and no newline, so reading has to stop at the limit or the command would
  // not finish.
  ExpectError({"info", "db.vrn", "--password-file", "/dev/zero"},
              "The first line of the password file /dev/zero is longer than 1024 bytes.");

  // A byte-order mark is no part of the password.
  Ok({"passwd", "db.vrn", "--new-password-file", "bom.txt"});
  // The password was set from bom.txt and is given from pw.txt, so both the mark and the CR LF
  // must have been dropped.
  Ok({"info", "db.vrn", "--password-file", "pw.txt"});
  Ok({"passwd", "db.vrn", "--password-file", "bom.txt", "--remove-password"});
  Ok({"info", "db.vrn"});
}

TEST_F(RecorddbFailuresTest, NewPasswordsTheFingerprintCannotCheckWholeAreRefused) {
  Ok({"create", "db.vrn", "a"});
  const std::string refused =
      "A database password can have at most 8 characters, all of them ASCII: the file's fingerprint checks no "
      "more, so a longer or non-ASCII password could be mistaken for another one.";
  // Nine ASCII characters are one too many; the other two are short enough but not ASCII.
  for (const char* password : {"abcdefgh1", "密码", "pässe"}) {
    WriteFile(dir.File("new.txt"), password);
    ExpectError({"create", "new.vrn", "a", "--password-file", "new.txt"}, refused);
    ExpectError({"passwd", "db.vrn", "--new-password-file", "new.txt"}, refused);
  }
  // The refusal has to come before the database is made, or an unwanted file would stay behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.vrn")));
  // Eight characters are just within the limit, and the missing newline at the end of the file
  // does no harm.
  WriteFile(dir.File("new.txt"), "abcdefgh");
  Ok({"passwd", "db.vrn", "--new-password-file", "new.txt"});
}

TEST_F(RecorddbFailuresTest, OutputThatCannotBeWrittenFailsTheCommand) {
  Ok({"create", "db.vrn", "a", "b"});
  // Enough output to fill the C library's buffer more than once.
  for (int i = 0; i < 3; ++i) Ok({"append", "db.vrn", std::string(3000, 'x'), "y"});
  // Some of these outputs are short enough to stay in the buffer until the end, so a failure at
  // the last flush has to be noticed as well as one in the middle of the output.
  const std::vector<std::vector<std::string>> kCommands = {
      {"export", "db.vrn"}, {"export", "db.vrn", "--format", "json"}, {"info", "db.vrn"},
      {"find", "db.vrn", "a", "x"}, {"get", "db.vrn", "1"}, {"--help"}};
  for (const auto& args : kCommands) {
    // Each write to /dev/full fails as on a full disk. Standard error goes to a file so that the
    // message can still be read.
    const std::string command = Command(args) + " >/dev/full 2>" + ShellQuoted(dir.File("err.txt"));
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args.front();
    const std::string err = ReadFile(dir.File("err.txt"));
    const std::string wanted = "recorddb: Cannot write the output: the disk is full.\n";
    // Only the end is compared, because a command may write other text to standard error first,
    // such as find its count of matches.
    EXPECT_TRUE(err.size() >= wanted.size() && err.compare(err.size() - wanted.size(), wanted.size(), wanted) == 0)
        << args.front() << ": " << err;
  }
}

TEST_F(RecorddbFailuresTest, APasswordTheFingerprintCannotVerifyIsNeededToSave) {
  // Another program protected this file with abcdefgh1; the fingerprint
  // checks only abcdefgh, so abcdefgh2 opens it too, and the scrambled lines
  // come out wrong.
  WriteFile(dir.File("eight.txt"), "abcdefgh");
  WriteFile(dir.File("right.txt"), "abcdefgh1");
  WriteFile(dir.File("wrong.txt"), "abcdefgh2");
  // recorddb refuses to set a password of nine characters, so the file is made with abcdefgh,
  // whose fingerprint abcdefgh1 and abcdefgh2 match too.
  Ok({"create", "db.vrn", "name", "note", "--password-file", "eight.txt"});
  Ok({"append", "db.vrn", "a", "b", "--password-file", "eight.txt"});
  const std::string before = ReadFile(dir.File("db.vrn"));
  const std::string refused =
      "The password of db.vrn cannot be verified: the file's fingerprint checks only up to 8 ASCII characters, so "
      "a wrong password that agrees with it opens the file too, and saving under it would damage the file; give "
      "--unverifiable-password to save anyway.";
  // Four ways to a save: a change of fields, a new record, a new order and a removed password.
  // Each must be refused before the file is written.
  for (const auto& args : std::vector<std::vector<std::string>>{{"remove-field", "db.vrn", "2"},
                                                                 {"append", "db.vrn", "c", "d"},
                                                                 {"sort", "db.vrn", "1"},
                                                                 {"passwd", "db.vrn", "--remove-password"}}) {
    // The list holds constant vectors, so the password option goes onto a copy.
    std::vector<std::string> withPassword = args;
    withPassword.insert(withPassword.end(), {"--password-file", "wrong.txt"});
    ExpectError(withPassword, refused);
  }
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);

  // Reading only warns.
  const Outcome info = Run({"info", "db.vrn", "--password-file", "wrong.txt"});
  // A read leaves the file alone, so it succeeds and the doubt about the password is only a
  // warning.
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.err.rfind("recorddb: Warning: The password of db.vrn cannot be verified", 0), 0u) << info.err;
  Ok({"append", "db.vrn", "c", "d", "--password-file", "right.txt", "--unverifiable-password"});
  // With --unverifiable-password the same kind of append goes through, which the changed file
  // shows.
  EXPECT_NE(ReadFile(dir.File("db.vrn")), before);
}

TEST_F(RecorddbFailuresTest, ASaveThatCannotKeepTheOwnerSaysSo) {
  // Only root can make a file of its own and then run the tool as user 65534.
  if (::getuid() != 0) GTEST_SKIP() << "needs root, to save another user's file as a third user";
  // The tool runs from the test's folder, which the other user may enter.
  const std::string tool = dir.File("recorddb");
  // copy_file takes the permissions along, so the copy can be run. Mode 0777 below lets the other
  // user write to the folder, which a save through a temporary file needs.
  std::filesystem::copy_file(RECORDDB_TOOL_PATH, tool);
  ::chmod(dir.path().c_str(), 0777);
  Ok({"create", "db.vrn", "a"});
  ::chmod(dir.File("db.vrn").c_str(), 0676);
  const std::string command = "cd " + ShellQuoted(dir.File("")) +
                              " && setpriv --reuid=65534 --regid=65534 --clear-groups ./recorddb append db.vrn x "
                              "</dev/null >/dev/null 2>err.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir.File("err.txt")),
            "recorddb: db.vrn now belongs to you: the system did not allow keeping its owner.\n");
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("db.vrn").c_str(), &info), 0);
  // The saved file is a new one, made by user 65534, and so belongs to that user.
  EXPECT_EQ(info.st_uid, 65534u);
  // The old mode was 0676: 7 for the group and 6 for others. The group's bits are cut to what
  // others had, 7 & 6 = 6, which gives 0666.
  EXPECT_EQ(info.st_mode & 0777, 0666u) << "the group bits grant no more than others had";
}

// The name is free when create looks, and taken by another user while the
// password is read (the password file is a FIFO that the test writes late).
TEST_F(RecorddbFailuresTest, CreateFailsWhenTheNameIsTakenWhileThePasswordIsRead) {
  // Opening a FIFO for reading blocks until someone opens it for writing, which holds the command
  // at the password for as long as the test needs.
  ASSERT_EQ(::mkfifo(dir.File("pw.fifo").c_str(), 0600), 0);
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "--force" : "no --force");
    std::vector<std::string> args = {"create", "x.vrn", "a,b", "--password-file", "pw.fifo"};
    if (force) args.push_back("--force");
    // popen returns at once and leaves the command running. With umask 022 a new file cannot get
    // mode 0666, so that mode marks the other user's file further down.
    FILE* create = ::popen(("umask 022; " + Command(args) + " 2>&1").c_str(), "r");
    ASSERT_NE(create, nullptr);
    ::sleep(1);
    const std::string theirs = "another user's file\n";
    WriteFile(dir.File("x.vrn"), theirs);
    ::chmod(dir.File("x.vrn").c_str(), 0666);
    // The unnamed stream opens the FIFO, writes and closes it at the end of this statement, so the
    // waiting command gets its line and then the end of the file.
    std::ofstream(dir.File("pw.fifo")) << "pw\n";
    std::string output;
    char buffer[256];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, create)) output.append(buffer, n);
    const int status = ::pclose(create);
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("x.vrn").c_str(), &info), 0);
    // With --force the new database replaces the file that appeared, but must not take over its
    // mode. Without it the other file keeps both its content and its mode.
    if (force) {
      EXPECT_EQ(status, 0) << output;
      EXPECT_NE(ReadFile(dir.File("x.vrn")), theirs);
      EXPECT_NE(info.st_mode & 0777, 0666u) << "the new database took the other file's mode";
    } else {
      EXPECT_NE(status, 0);
      EXPECT_EQ(output, "recorddb: x.vrn already exists (it was made meanwhile); give --force to replace it.\n");
      EXPECT_EQ(ReadFile(dir.File("x.vrn")), theirs);
      EXPECT_EQ(info.st_mode & 0777, 0666u);
    }
    // The next round needs the name free again.
    std::filesystem::remove(dir.File("x.vrn"));
  }
}

TEST_F(RecorddbFailuresTest, CommandsOnOneFileTakeTurns) {
  Ok({"create", "db.vrn", "a"});
  // Many appends at once: each must see the records of those before it.
  std::string all = "cd " + ShellQuoted(dir.File("")) + " && (";
  constexpr int kWriters = 12;
  // The & puts each append in the background, so they run at the same time; wait, in the same
  // subshell, holds the line until they have ended.
  for (int i = 0; i < kWriters; ++i) all += ShellQuoted(RECORDDB_TOOL_PATH) + " append db.vrn r" + std::to_string(i) + " </dev/null >/dev/null & ";
  all += "wait)";
  ASSERT_EQ(std::system(all.c_str()), 0);
  const Outcome info = Run({"info", "db.vrn"});
  // The status above is that of wait, so this count is what shows a lost append: two commands that
  // read the same state and saved in turn would leave fewer than 12 records.
  EXPECT_NE(info.out.find("Records: " + std::to_string(kWriters) + "\n"), std::string::npos) << info.out;

  // A command that has to wait says so after a second, and goes on once the
  // holder is done.
  const std::string before = ReadFile(dir.File("db.vrn"));
  // The lock is held by the test itself, and in an optional, so that reset() can let it go at a
  // chosen moment.
  std::optional<recorddb::fs::FileLock> holder(std::in_place);
  ASSERT_EQ(holder->Acquire(dir.File("db.vrn"), nullptr), 0);
  // The order of the redirections matters: standard error goes to the pipe first, and only then is
  // standard output sent to /dev/null.
  FILE* waiting = ::popen((Command({"append", "db.vrn", "late"}) + " 2>&1 >/dev/null").c_str(), "r");
  ASSERT_NE(waiting, nullptr);
  ::sleep(2);
  // Two seconds is past the point where the message comes, and the file must still be untouched
  // while the lock is held.
  EXPECT_EQ(ReadFile(dir.File("db.vrn")), before);
  holder.reset();
  std::string output;
  char buffer[256];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, waiting)) output.append(buffer, n);
  EXPECT_EQ(::pclose(waiting), 0);
  // The whole output is compared, so the message may come only once.
  EXPECT_EQ(output, "recorddb: Waiting for another command to finish with db.vrn...\n");
  EXPECT_NE(Run({"info", "db.vrn"}).out.find("Records: " + std::to_string(kWriters + 1) + "\n"), std::string::npos);
}

// Reads from fd until text has appeared or a few seconds have passed.
std::string ReadUntil(int fd, const std::string& text) {
  std::string got;
  char buffer[256];
  // Up to 50 waits of 100 ms, about five seconds when nothing comes. The text is looked for in all
  // that was read, since it can arrive in pieces.
  for (int waits = 0; waits < 50 && got.find(text) == std::string::npos; ++waits) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // The end of the output or an error, such as the one Linux gives when the program has closed
    // its side of the terminal, ends the reading.
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  // Returns what was read even if the text did not come, so the callers have to look for it again.
  return got;
}

// The soft core-file-size limit of process pid, as /proc shows it.
std::string CoreLimit(pid_t pid) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  std::string line;
  while (std::getline(limits, line)) {
    // The name is padded to 26 columns and the soft limit begins there, running up to the next
    // space.
    if (line.rfind("Max core file size", 0) == 0) return line.substr(26, line.find(' ', 26) - 26);
  }
  // No limit reads as ?, so a missing line or process fails the comparison with 0.
  return "?";
}

TEST_F(RecorddbFailuresTest, APasswordPromptEndedBySignalRestoresTheTerminal) {
  WriteFile(dir.File("pw.txt"), "pw\n");
  Ok({"create", "db.vrn", "a", "--password-file", "pw.txt"});
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT}) {
    int terminal = -1;
    // The child gets the new terminal as its standard streams and controlling terminal, while the
    // test keeps the other end in terminal, to read the prompt and ask for the settings.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    // The child either becomes the tool or leaves by _exit, so it does not go on to run the rest
    // of the tests.
    if (child == 0) {
      ::chdir(dir.path().c_str());
      ::execl(RECORDDB_TOOL_PATH, "recorddb", "info", "db.vrn", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The prompt has to be there before the settings are read; earlier, echo could still be on.
    EXPECT_NE(ReadUntil(terminal, "Password for db.vrn: ").find("Password for db.vrn: "), std::string::npos);
    termios during{};
    ::tcgetattr(terminal, &during);
    EXPECT_EQ(during.c_lflag & ECHO, 0u);
    EXPECT_EQ(CoreLimit(child), "0") << "core dumps stay on while a password is typed";
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The command must end by the signal itself, not by an exit status of its own, so that a
    // parent sees why it ended.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    termios after{};
    ::tcgetattr(terminal, &after);
    EXPECT_NE(after.c_lflag & ECHO, 0u) << "echo stays off after signal " << signal;
    ::close(terminal);
  }
}

// A Ctrl-Z that falls while the prompt sets up its terminal settings, or
// while it puts them back: neither may leave the terminal without line
// editing (settings not yet filled in) or without echo after the command.
TEST_F(RecorddbFailuresTest, ASuspensionAtAnyStepOfThePromptLeavesTheTerminalWhole) {
#ifndef SUSPENSION_SHIM_PATH
  GTEST_SKIP() << "no preloaded library in a sanitizer's build";
#else
  WriteFile(dir.File("pw.txt"), "pw\n");
  Ok({"create", "db.vrn", "a", "--password-file", "pw.txt"});
  // One run for each point at which the preloaded library is told to act.
  for (const char* point : {"install", "restore"}) {
    SCOPED_TRACE(point);
    const std::string log = dir.File(std::string("terminal-") + point + ".log");
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The tool leads its session, so a stop is dropped: only the handler's
      // work on the terminal remains to be seen.
      ::setenv("LD_PRELOAD", SUSPENSION_SHIM_PATH, 1);
      ::setenv("SUSPEND_AT", point, 1);
      ::setenv("SUSPEND_LOG", log.c_str(), 1);
      ::chdir(dir.path().c_str());
      ::execl(RECORDDB_TOOL_PATH, "recorddb", "info", "db.vrn", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Fatal, because typing the password makes sense only once the prompt is there.
    ASSERT_NE(ReadUntil(terminal, "Password for db.vrn: ").find("Password for db.vrn: "), std::string::npos);
    ASSERT_EQ(::write(terminal, "pw\n", 3), 3);
    EXPECT_NE(ReadUntil(terminal, "Records: 0").find("Records: 0"), std::string::npos);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    termios after{};
    ::tcgetattr(terminal, &after);
    EXPECT_NE(after.c_lflag & ECHO, 0u) << "echo stays off after the command";
    // A log file counts as a failure, and its text becomes the message.
    EXPECT_FALSE(std::filesystem::exists(log)) << ReadFile(log);
    ::close(terminal);
  }
#endif
}

// The state letter of process pid, as /proc shows it ('T' when stopped).
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The process name stands in parentheses and may hold spaces or a parenthesis itself, so the
  // last one is taken. In "12 (recorddb) T 1" the state comes two characters after it.
  const size_t end = line.rfind(')');
  return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

TEST_F(RecorddbFailuresTest, APasswordPromptHoldsNoLockAndKeepsEchoOffAcrossASuspension) {
  WriteFile(dir.File("pw.txt"), "pw\n");
  Ok({"create", "db.vrn", "a", "--password-file", "pw.txt"});
  // The tool runs in a job of its own under the terminal's session leader,
  // as under a shell, so that a suspension stops it.
  int pids[2];
  // The test knows only the leader's number; this pipe brings it the number of the tool, which the
  // leader starts.
  ASSERT_EQ(::pipe(pids), 0);
  int terminal = -1;
  const pid_t leader = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(leader, 0);
  if (leader == 0) {
    // Holds the tool back until its group is in the foreground. From a background group, reading
    // the terminal would stop it before it could ask for the password.
    int go[2];
    if (::pipe(go) != 0) ::_exit(125);
    // Both sides call setpgid, so the group exists whichever of them runs first. The exit codes
    // from 124 to 127 keep apart where a run went wrong.
    const pid_t tool = ::fork();
    if (tool == 0) {
      char byte = 0;
      ::setpgid(0, 0);
      if (::read(go[0], &byte, 1) != 1 || ::chdir(dir.path().c_str()) != 0) ::_exit(126);
      ::execl(RECORDDB_TOOL_PATH, "recorddb", "append", "db.vrn", "typed", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(tool, tool);
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, tool);
    // By now the tool's group has the terminal, so the test can be given its number and the tool
    // let go.
    if (::write(pids[1], &tool, sizeof tool) != sizeof tool || ::write(go[1], "g", 1) != 1) ::_exit(125);
    int status = 0;
    // Without WUNTRACED waitpid does not return when the tool is merely stopped, so the leader
    // stays through the suspension and then passes on the tool's status.
    while (::waitpid(tool, &status, 0) != tool) {
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 124);
  }
  pid_t tool = 0;
  // Blocks until the leader has sent the number.
  ASSERT_EQ(::read(pids[0], &tool, sizeof tool), static_cast<ssize_t>(sizeof tool));
  ASSERT_NE(ReadUntil(terminal, "Password for db.vrn: ").find("Password for db.vrn: "), std::string::npos);
  // Another command on the file goes ahead while the prompt waits.
  EXPECT_EQ(Run({"append", "db.vrn", "other", "--password-file", "pw.txt"}, "timeout 10 ").status, 0);

  const auto echo = [terminal] {
    termios now{};
    ::tcgetattr(terminal, &now);
    return (now.c_lflag & ECHO) != 0;
  };
  const auto waitFor = [](const std::function<bool()>& done) {
    // Checks every 20 ms up to 100 times, about two seconds, and lets one last check decide.
    for (int waits = 0; waits < 100 && !done(); ++waits) ::usleep(20000);
    return done();
  };
  ::kill(tool, SIGTSTP);
  // Fatal, since the echo checks below mean nothing unless the command is really stopped.
  ASSERT_TRUE(waitFor([tool] { return ProcessState(tool) == 'T'; })) << "the command was not suspended";
  // While the command is stopped the terminal is back with the user, who has to see what is typed.
  EXPECT_TRUE(echo()) << "echo stays off while the command is suspended";
  ::kill(tool, SIGCONT);
  EXPECT_TRUE(waitFor([&echo] { return !echo(); })) << "echo is on at the prompt after the command goes on";
  ASSERT_EQ(::write(terminal, "pw\n", 3), 3);
  // The other append made record 1 during the prompt. Record 2 here shows that the database was
  // read after the password was typed, so that record was not lost.
  EXPECT_NE(ReadUntil(terminal, "Appended record 2.").find("Appended record 2."), std::string::npos);
  int status = 0;
  ASSERT_EQ(::waitpid(leader, &status, 0), leader);
  // The leader hands on the tool's status, so 0 means that the tool itself ended well.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(terminal);
  ::close(pids[0]);
  ::close(pids[1]);
}

}  // namespace
