// SPDX-License-Identifier: Apache-2.0
// The environment: every file operation that a load, a save, a lock, the
// user's store or a tool's own read makes, behind one interface.
//
// An Engine and an IdiomStore each work through the Env they are given; the
// process-wide Db* functions use Env::Default(), the system's own. Each
// system has one implementation, SystemEnv (system_env.hpp), that makes
// every one of its system calls through a table of its own (posix_calls.hpp,
// windows_calls.hpp), so that a test can fail any call or stop after any step
// in one environment without touching the rest of the process. Failures are
// errno values from <cerrno> (ENOENT, EACCES, EISDIR, ENOSPC, EIO, ...),
// which a port maps from its own codes; the system's environment notes each
// one's call and path in fs::LastFailedCall() (file_system.hpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "recorddb/byte_source.hpp"
#include "recorddb/file_system.hpp"

namespace recorddb {

class Env {
 public:
  Env() = default;
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;
  virtual ~Env() = default;

  // The system's own environment, shared by the whole process.
  static Env& Default();

  // Returns what path names; kMissing for the empty path, a dangling link or
  // a path through a missing folder. Sets error to 0, or to the cause when
  // path cannot be looked at (ELOOP, EACCES for a folder that may not be
  // searched, ...): kOther is returned then.
  virtual fs::PathKind KindOf(const std::string& path, int& error) = 0;

  // Opens path, which must name a regular file, for reading from its start.
  // Returns null and sets error (ENOENT, EACCES, EISDIR for a folder, EINVAL
  // for a pipe or device, ...) otherwise. Never blocks on a pipe or device.
  // attributes receives what a later ReplaceContents keeps when the file is
  // gone. The source reads through this environment, which must outlive it.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& path, fs::FileAttributes& attributes,
                                                     int& error, fs::Links links) = 0;

  // Opens whatever path names that can be read as a stream of bytes from
  // its start: a regular file, a pipe (the open and each read may wait for
  // its writer) or a device. Returns null and sets error (ENOENT, EACCES,
  // EISDIR for a folder, ...) otherwise. The source reads through this
  // environment, which must outlive it.
  virtual std::unique_ptr<ByteSource> OpenStream(const std::string& path, int& error) = 0;

  // Makes the file that path names (through any symbolic links that the
  // system lets this user follow: the links stay) hold exactly contents, in
  // one step that a crash, kill or power cut cannot tear: the old contents
  // or the new, never a mix, and no temporary file that a later call does
  // not remove. The temporary is never readable by more users than the file
  // it replaces. loaded is what the load of the file saw (not known for a
  // file that was not loaded): the file in place then keeps its owner,
  // group, permissions and extended attributes where the system allows,
  // never granting wider access; a loaded file that has vanished is made
  // again with loaded's permissions, and its group where this user may give
  // it (else the group's bits narrowed to the others'); any other file gets
  // the system's defaults. Refuses (EACCES, EPERM, EROFS) a file that the
  // calling user could not open for writing. Returns 0 when the contents
  // are durably in place, fs::kReplacedUnconfirmed when they are in place
  // but not known to be durable, else the cause, with the old file
  // untouched. With Links::kRefuse a link at path is refused, and one put
  // there meanwhile is replaced, not followed.
  virtual int ReplaceContents(const std::string& path, std::string_view contents,
                              const fs::FileAttributes& loaded, fs::Links links) = 0;

  // Makes a new file at path that holds exactly contents, with the system's
  // default owner and permissions, in one step: it appears whole or not at
  // all, and the call fails with EEXIST, changing nothing, when anything has
  // that name by then (a symbolic link included). Returns as ReplaceContents.
  virtual int CreateWithContents(const std::string& path, std::string_view contents) = 0;

  // Makes an empty file at path with the system's default owner and
  // permissions unless anything (a link included) has that name: 0, EEXIST,
  // or the cause. Threads and processes may race to make it: one makes it,
  // every other gets EEXIST.
  virtual int CreateEmptyFile(const std::string& path) = 0;

  // Makes a new file at path, readable and writable by its owner alone (on
  // Windows, with the folder's inherited security), that holds the bytes of
  // source, read and written a piece at a time, never held whole. Appears
  // whole or not at all, and fails with EEXIST as CreateWithContents does.
  // Returns as ReplaceContents; a failed read of source gives its cause.
  virtual int CreatePrivateCopy(const std::string& path, ByteSource& source) = 0;

  // Gives the file at from (a link itself, not what it names) the name to in
  // the same folder, failing with EEXIST when to is taken: from and to may
  // both name the file for a moment, but it never goes missing. Returns 0,
  // fs::kReplacedUnconfirmed when the folder's sync failed, or the cause.
  virtual int RenameWithoutReplacing(const std::string& from, const std::string& to) = 0;

  // Makes the folder path and its missing parents, each one readable by
  // this user alone (on Windows, with the security it inherits); a folder
  // there already keeps its permissions. 0 when path is a folder by then,
  // else the cause.
  virtual int MakeFolders(const std::string& path) = 0;

  // Returns the regular files in path's folder whose names are path's own
  // followed by suffix and anything after it, spelt as path is; none when
  // the folder cannot be read.
  virtual std::vector<std::string> FilesNamedAfter(const std::string& path, std::string_view suffix) = 0;

  // Sets stamp to what the file path names (through links) has now; 0, or
  // the cause.
  virtual int StampOf(const std::string& path, fs::FileStamp& stamp) = 0;

  // Takes the lock of FileLock::Acquire on path and sets handle to what
  // UnlockFile releases; 0, or the cause with handle untouched.
  virtual int LockFile(const std::string& path, const std::function<void()>& stillWaiting, fs::Links links,
                       intptr_t& handle) = 0;

  // Releases a lock that LockFile took.
  virtual void UnlockFile(intptr_t handle) = 0;
};

// Reads the whole of the regular file path through env into contents.
// Returns 0, or the cause (as OpenForReading's, or a read's), with its call
// and path in fs::LastFailedCall(); contents is then empty.
int ReadWholeFile(Env& env, const std::string& path, std::string& contents);

namespace fs {

// An advisory lock held on a database file between processes that cooperate:
// one holder at a time, released by the destructor or when the process ends.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on the file that path names through env, waiting while
  // another process holds it; calls stillWaiting once when the wait has
  // lasted a second. Follows the file when a save replaces it meanwhile.
  // Returns 0 when held, else the cause (ENOENT when there is no such file
  // yet; ELOOP for a link at path with Links::kRefuse). env must outlive
  // the lock.
  int Acquire(const std::string& path, const std::function<void()>& stillWaiting, Links links = Links::kFollow,
              Env& env = Env::Default());

  bool held() const { return env_ != nullptr; }

 private:
  Env* env_ = nullptr;
  intptr_t handle_ = -1;
};

}  // namespace fs

}  // namespace recorddb
