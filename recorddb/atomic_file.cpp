/*
 * Swaps a regular file's contents in one step, by rename, so a reader of the path sees either the
 * old bytes or the new. ReplaceFileContents settles mode and directory first, then chains the
 * steps so that the first failure skips the later ones and ends in the unlink. The directory sync
 * comes last and its outcome is not reported.
 */
#include "recorddb/atomic_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace recorddb {

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t ModeForNewFile() {
  // umask can only be read by setting it, so the old mask is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    // write may take only part of the bytes; the loop goes on with the rest.
    const ssize_t wrote = ::write(fd, contents.data(), contents.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    contents.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents) {
  if (path.empty()) return false;
  struct stat old {};
  mode_t mode = ModeForNewFile();
  if (::stat(path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return false;
    mode = old.st_mode & 07777;
  }
  const std::string directory = DirectoryOf(path);
  // The same directory keeps both names on one file system, which rename needs.
  std::string pattern = directory + "/.recorddb-save-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file with mode 0600, hence the fchmod.
  bool ok = WriteAll(fd, contents) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(name.data(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  SyncDirectory(directory);
  return true;
}

}  // namespace recorddb
