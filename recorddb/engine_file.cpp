// Loading the table from a database file and saving it back.
//
// Line 1 of a file is the password fingerprint; every further line is one
// table element, plain under the empty password and scrambled otherwise.
// Every line written ends with CR LF.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "recorddb/atomic_file.hpp"
#include "recorddb/engine.hpp"
#include "recorddb/fingerprint.hpp"
#include "recorddb/line_reader.hpp"
#include "recorddb/scrambler.hpp"

namespace recorddb {

namespace {

constexpr const char* kErrorTitle = "\xB3\xF6\xB4\xED!";  // 出错!
// 没有数据库文件\r\n请先新建一个数据库文件
constexpr const char* kNoDatabaseFile =
    "\xC3\xBB\xD3\xD0\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE\r\n"
    "\xC7\xEB\xCF\xC8\xD0\xC2\xBD\xA8\xD2\xBB\xB8\xF6\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE";
// 数据库密码不匹配!
constexpr const char* kPasswordMismatch = "\xCA\xFD\xBE\xDD\xBF\xE2\xC3\xDC\xC2\xEB\xB2\xBB\xC6\xA5\xC5\xE4!";

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The stored form of line, or false when the format cannot hold it: a plain
// line must not break, a scrambled one must read back to itself.
bool StoredForm(std::string_view password, const std::string& line, std::string& stored) {
  if (password.empty()) {
    stored = line;
    return line.find_first_of("\r\n") == std::string::npos;
  }
  stored = ScrambleLine(password, line);
  return ScrambleLine(password, stored) == line;
}

}  // namespace

int32_t Engine::Open(std::string_view fileName, std::string_view password) {
  Prepare();
  struct stat info {};
  if (fileName.empty() || ::stat(std::string(fileName).c_str(), &info) != 0) {
    Show(kErrorTitle, kNoDatabaseFile, false);
    return 0;
  }
  // Only regular files are read: a directory fails, and a pipe or device
  // must not block or feed the loader forever.
  FileDescriptor file(::open(std::string(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  LineReader reader(file.get());
  if (reader.AtEnd()) return 0;

  fileName_ = fileName;
  table_.clear();
  current_ = -1;
  std::string line;
  reader.ReadLine(line);
  if (line != PasswordFingerprint(password)) {
    saveBlocked_ = true;
    Show(kErrorTitle, kPasswordMismatch, true);
    return 0;
  }
  password_ = password;
  while (!reader.AtEnd()) {
    reader.ReadLine(line);
    table_.push_back(password_.empty() ? line : ScrambleLine(password_, line));
  }
  saveBlocked_ = false;
  FieldCount();
  SelectRecord(1);
  return 1;
}

int32_t Engine::Save() {
  if (!open_ || saveBlocked_) return 0;
  std::string contents = PasswordFingerprint(password_);
  contents += "\r\n";
  std::string stored;
  for (const std::string& line : table_) {
    if (!StoredForm(password_, line, stored)) return 0;
    contents.append(stored).append("\r\n");
  }
  return ReplaceFileContents(fileName_, contents) ? 1 : 0;
}

}  // namespace recorddb
