// SPDX-License-Identifier: Apache-2.0
// The environment on Windows. Names are GBK/GB18030 bytes opened
// through their UTF-16 form as full paths with the \\?\ prefix, so that no
// name is bound by MAX_PATH.
//
// A save writes a temporary file (file_names.hpp) in the folder of the
// target's final path (through any symbolic links), created with the loaded
// file's security descriptor and attributes and given its creation time
// before the first byte; flushes it with FlushFileBuffers and moves it over
// the target in one step (MoveFileExW with MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH), so that the target is at every moment the old
// file or the new one. A new file is moved in without replacing, which fails
// when the name is taken. A read-only or system file is refused. A target
// that another program holds for a moment (a virus scanner) is tried again
// for a while. A temporary is removed after a failed save only while the
// file it was to replace is in place, and a later save of that file removes
// those whose process has ended. Every file call goes through the
// environment's WindowsCalls.
#include <windows.h>

#include <cerrno>
#include <vector>

#include "file_name_win32.hpp"
#include "file_names.hpp"
#include "paths/native_names.hpp"
#include "recorddb/file_system.hpp"
#include "system_env.hpp"
#include "system_error_win32.hpp"
#include "temporary_contents.hpp"

namespace recorddb {

using namespace fs;

namespace {

// The longest file name (in UTF-16 units) that NTFS, FAT and ReFS take.
constexpr size_t kLongestName = 255;

int LastError() { return LastWindowsError(); }

// A name that the wide file calls take, as the engine spells file names,
// without the \\?\ prefix: the path of a failed call.
std::string EngineName(const std::wstring& name) {
  std::wstring shown = name;
  if (shown.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    shown = L"\\\\" + shown.substr(8);
  } else if (shown.rfind(L"\\\\?\\", 0) == 0) {
    shown = shown.substr(4);
  }
  return paths::EngineName(shown).value_or("");
}

class Handle {
 public:
  explicit Handle(const WindowsCalls& sys, HANDLE handle = INVALID_HANDLE_VALUE) : sys_(sys), handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes the handle; returns 0 or the cause.
  int Close() {
    if (!valid()) return 0;
    const bool ok = sys_.closeHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok ? 0 : LastError();
  }

 private:
  const WindowsCalls& sys_;
  HANDLE handle_;
};

class FileSource : public ByteSource {
 public:
  FileSource(const WindowsCalls& sys, HANDLE handle) : sys_(sys), file_(sys, handle) {}

  std::ptrdiff_t Read(char* buffer, size_t size, int& error) override {
    const size_t allowed = size < (1u << 30) ? size : 1u << 30;
    DWORD got = 0;
    if (!sys_.readFile(file_.get(), buffer, static_cast<DWORD>(allowed), &got, nullptr)) {
      // A pipe (OpenStream) whose writer has closed it is at its end.
      if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
      error = LastError();
      return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
  }

 private:
  const WindowsCalls& sys_;
  Handle file_;
};

// The name that the wide file calls take for path; nullopt when path has no
// UTF-16 form.
std::optional<std::wstring> SystemName(const std::string& path) {
  const std::optional<std::wstring> wide = WideFileName(path);
  if (!wide) return std::nullopt;
  return ExtendedPath(*wide);
}

// Writes the whole of contents into file, the one named name; 0 or the
// cause.
int WriteAll(const WindowsCalls& sys, HANDLE file, std::string_view contents, const std::wstring& name) {
  while (!contents.empty()) {
    const size_t allowed = contents.size() < (1u << 30) ? contents.size() : 1u << 30;
    DWORD wrote = 0;
    if (!sys.writeFile(file, contents.data(), static_cast<DWORD>(allowed), &wrote, nullptr)) {
      return Failed(LastError(), "WriteFile", EngineName(name));
    }
    if (wrote == 0) return Failed(EIO, "WriteFile", EngineName(name));
    contents.remove_prefix(wrote);
  }
  return 0;
}

// Whether attributes (INVALID_FILE_ATTRIBUTES for nothing there) are those
// of a reparse point: a symbolic link, a junction, a mount point.
bool IsReparsePoint(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The name that a read of path opens, with what is at it in kind; nullopt,
// with the cause in error, when path has no system name (ENOENT), is a
// reparse point that links refuses (ELOOP) or is a folder (EISDIR).
std::optional<std::wstring> NameToRead(const WindowsCalls& sys, const std::string& path, Links links, DWORD& kind,
                                       int& error) {
  std::optional<std::wstring> name = SystemName(path);
  if (!name) {
    error = Failed(ENOENT, "open", path);
    return std::nullopt;
  }
  kind = sys.getFileAttributes(name->c_str());
  if (links == Links::kRefuse && IsReparsePoint(kind)) {
    error = Failed(ELOOP, "open", path);
    return std::nullopt;
  }
  if (kind != INVALID_FILE_ATTRIBUTES && (kind & FILE_ATTRIBUTE_DIRECTORY)) {
    error = Failed(EISDIR, "open", path);
    return std::nullopt;
  }
  return name;
}

// When process started, in 100-nanosecond units; 0 when it cannot be read.
uint64_t StartTime(HANDLE process) {
  FILETIME created;
  FILETIME ended;
  FILETIME kernel;
  FILETIME user;
  if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return 0;
  return static_cast<uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

TemporaryOwner ThisProcess() {
  static const TemporaryOwner self{GetCurrentProcessId(), StartTime(GetCurrentProcess())};
  return self;
}

// Whether the process that owner names still runs.
bool StillRuns(const TemporaryOwner& owner) {
  if (owner.pid == ThisProcess().pid || owner.pid > MAXDWORD) return true;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(owner.pid));
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // another user's: leave it be
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT && StartTime(process) == owner.start;
  CloseHandle(process);
  return runs;
}

// Removes the temporaries of saves of base in directory whose process has ended.
void RemoveStaleTemporaries(const WindowsCalls& sys, const std::wstring& directory, const std::wstring& base) {
  std::vector<std::wstring> names;
  if (!sys.findFiles((directory + L"\\.*" + names_detail::Widen<wchar_t>(kTemporarySuffix)).c_str(), names)) return;
  for (const std::wstring& name : names) {
    TemporaryOwner owner;
    if (IsTemporaryOf(name, base, kLongestName, owner) && !StillRuns(owner)) {
      sys.deleteFile((directory + L"\\" + name).c_str());
    }
  }
}

// The final path of the file that name opens, through every symbolic link;
// name itself when nothing is there yet, or when the system cannot name the
// final path (volumes without a drive letter, some network redirectors).
std::wstring FinalPath(const WindowsCalls& sys, const std::wstring& name, int& error) {
  const Handle file(sys, sys.createFile(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) error = Failed(ErrnoOfWindowsError(code), "CreateFileW", EngineName(name));
    return name;
  }
  // Asked with no room, the call gives the length with the final NUL.
  const DWORD room = sys.getFinalPathNameByHandle(file.get(), nullptr, 0, 0);
  std::wstring path(room, L'\0');
  const DWORD length = room == 0 ? 0 : sys.getFinalPathNameByHandle(file.get(), path.data(), room, 0);
  if (length == 0 || length >= room) return name;
  path.resize(length);
  return ExtendedPath(path);
}

// Whether code is another program holding the file for a moment.
bool Held(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED;
}

// Waits while another program holds target open without letting it be
// replaced, for about two seconds; returns the last such error, 0 when free.
DWORD WaitUntilFree(const WindowsCalls& sys, const std::wstring& target) {
  DWORD code = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (attempt > 0) Sleep(100);
    const HANDLE probe = sys.createFile(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      sys.closeHandle(probe);
      return 0;
    }
    code = GetLastError();
    if (code != ERROR_SHARING_VIOLATION && code != ERROR_LOCK_VIOLATION) return 0;
  }
  return code;
}

// What a temporary takes over from the loaded file it replaces.
struct Identity {
  bool known = false;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  FILETIME created{};
  std::vector<char> security;  // a self-relative security descriptor with the DACL; empty when none
};

Identity IdentityOf(const WindowsCalls& sys, const std::wstring& target) {
  Identity identity;
  WIN32_FILE_ATTRIBUTE_DATA old = {};
  if (!sys.getFileAttributesEx(target.c_str(), GetFileExInfoStandard, &old)) return identity;
  identity.known = true;
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  identity.attributes = (old.dwFileAttributes & kKept) != 0 ? old.dwFileAttributes & kKept : FILE_ATTRIBUTE_NORMAL;
  identity.created = old.ftCreationTime;
  DWORD size = 0;
  sys.getFileSecurity(target.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  if (size > 0) {
    identity.security.resize(size);
    if (!sys.getFileSecurity(target.c_str(), DACL_SECURITY_INFORMATION, identity.security.data(), size, &size)) {
      identity.security.clear();
    }
  }
  return identity;
}

// Writes contents into a new temporary in directory for the file named
// base, created with identity's security and attributes; sets temporary to
// its path. Returns 0 or the cause, leaving no file after a failure.
int WriteTemporary(const WindowsCalls& calls, const std::wstring& directory, const std::wstring& base,
                   const Contents& contents, const Identity& identity, std::wstring& temporary) {
  temporary = directory + L"\\" + TemporaryName(base, ThisProcess(), kLongestName);
  calls.deleteFile(temporary.c_str());
  SECURITY_ATTRIBUTES security = {static_cast<DWORD>(sizeof security), nullptr, FALSE};
  if (!identity.security.empty()) security.lpSecurityDescriptor = const_cast<char*>(identity.security.data());
  Handle file(calls, calls.createFile(temporary.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW,
                                      identity.attributes, nullptr));
  if (!file.valid()) return Failed(LastError(), "CreateFileW", EngineName(temporary));
  // Kept where the system allows (Wine on Linux cannot set it).
  if (identity.known) calls.setFileTime(file.get(), &identity.created, nullptr, nullptr);
  bool writeFailed = false;
  const auto write = [&calls, &file, &temporary, &writeFailed](std::string_view piece) {
    const int failed = WriteAll(calls, file.get(), piece, temporary);
    writeFailed = failed != 0;
    return failed;
  };
  int error = WriteContents(contents, write);
  // A failure that is not the write's is the source's read.
  if (error != 0 && !writeFailed) error = Failed(error, "read", "");
  if (error == 0 && !calls.flushFileBuffers(file.get())) {
    error = Failed(LastError(), "FlushFileBuffers", EngineName(temporary));
  }
  const int closeError = file.Close();
  if (error == 0 && closeError != 0) error = Failed(closeError, "CloseHandle", EngineName(temporary));
  if (error != 0) calls.deleteFile(temporary.c_str());
  return error;
}

// Moves temporary to target in one step, replacing what is there when
// replace is true; waits a while for a target that another program holds.
// Returns 0 or the Windows error code.
DWORD MoveInPlace(const WindowsCalls& sys, const std::wstring& temporary, const std::wstring& target, bool replace) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  DWORD code = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (replace) {
      if (const DWORD held = WaitUntilFree(sys, target)) return held;
    }
    if (sys.moveFileEx(temporary.c_str(), target.c_str(), flags)) return 0;
    code = GetLastError();
    if (!replace || !Held(code)) return code;
    Sleep(100);
  }
  return code;
}

// Puts contents in target's place through a temporary; a missing target is
// created, and an existing one replaced only when replace is true.
int Publish(const WindowsCalls& sys, const std::wstring& target, const Contents& contents, const Identity& identity,
            bool replace, bool existed) {
  const std::wstring directory = DirectoryOf(target);
  const std::wstring base = BaseName(target);
  // A temporary may be the only copy left while its file is missing.
  if (existed) RemoveStaleTemporaries(sys, directory, base);
  std::wstring temporary;
  if (const int error = WriteTemporary(sys, directory, base, contents, identity, temporary)) return error;
  const DWORD code = MoveInPlace(sys, temporary, target, replace);
  if (code == 0) return 0;
  if (!existed || sys.getFileAttributes(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    sys.deleteFile(temporary.c_str());
  }
  return Failed(ErrnoOfWindowsError(code), "MoveFileExW", EngineName(target));
}

}  // namespace

SystemEnv::SystemEnv(WindowsCalls calls) : calls_(std::move(calls)) {}

PathKind SystemEnv::KindOf(const std::string& path, int& error) {
  ClearFailedCall();
  error = 0;
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return PathKind::kMissing;
  const DWORD attributes = calls_.getFileAttributes(name->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int cause = LastError();
    if (cause == ENOENT || cause == ENOTDIR) return PathKind::kMissing;
    error = Failed(cause, "GetFileAttributesW", path);
    return PathKind::kOther;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::kDirectory;
  return attributes & FILE_ATTRIBUTE_DEVICE ? PathKind::kOther : PathKind::kRegularFile;
}

std::unique_ptr<ByteSource> SystemEnv::OpenForReading(const std::string& path, FileAttributes& attributes,
                                                       int& error, Links links) {
  ClearFailedCall();
  DWORD kind = 0;
  const std::optional<std::wstring> name = NameToRead(calls_, path, links, kind, error);
  if (!name) return nullptr;
  const bool refuse = links == Links::kRefuse;
  // A reparse point put at the name meanwhile is opened itself, and refused.
  Handle file(calls_, calls_.createFile(name->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN |
                                            (refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
                                        nullptr));
  if (!file.valid()) {
    error = Failed(LastError(), "CreateFileW", path);
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION opened = {};
  if (refuse && (!calls_.getFileInformationByHandle(file.get(), &opened) || IsReparsePoint(opened.dwFileAttributes))) {
    error = Failed(IsReparsePoint(opened.dwFileAttributes) ? ELOOP : LastError(), "GetFileInformationByHandle", path);
    return nullptr;
  }
  if (calls_.getFileType(file.get()) != FILE_TYPE_DISK) {
    error = Failed(EINVAL, "open", path);
    return nullptr;
  }
  attributes = FileAttributes{true, (kind & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u, 0, 0};
  return std::make_unique<FileSource>(calls_, file.release());
}

std::unique_ptr<ByteSource> SystemEnv::OpenStream(const std::string& path, int& error) {
  ClearFailedCall();
  DWORD kind = 0;
  const std::optional<std::wstring> name = NameToRead(calls_, path, Links::kFollow, kind, error);
  if (!name) return nullptr;
  // Shared for writing too, as a text editor that holds the file open asks.
  Handle file(calls_, calls_.createFile(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    error = Failed(LastError(), "CreateFileW", path);
    return nullptr;
  }
  return std::make_unique<FileSource>(calls_, file.release());
}

int SystemEnv::ReplaceContents(const std::string& path, std::string_view contents, const FileAttributes& loaded,
                                Links links) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  int error = 0;
  // Moving a file over a reparse point replaces the point, not its target.
  const std::wstring target = links == Links::kFollow ? FinalPath(calls_, *name, error) : *name;
  if (error != 0) return error;
  const DWORD attributes = calls_.getFileAttributes(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (links == Links::kRefuse && IsReparsePoint(attributes)) return Failed(ELOOP, "open", EngineName(target));
  if (exists) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Failed(EISDIR, "open", EngineName(target));
    if (attributes & FILE_ATTRIBUTE_DEVICE) return Failed(EINVAL, "open", EngineName(target));
    // A read-only or system file is refused.
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) {
      return Failed(EACCES, "open", EngineName(target));
    }
  }
  // Only the file that was loaded lends the new one its identity.
  const Identity identity = exists && loaded.known ? IdentityOf(calls_, target) : Identity{};
  return Publish(calls_, target, Contents{contents}, identity, true, exists);
}

int SystemEnv::CreateWithContents(const std::string& path, std::string_view contents) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  if (calls_.getFileAttributes(name->c_str()) != INVALID_FILE_ATTRIBUTES) {
    return Failed(EEXIST, "GetFileAttributesW", path);
  }
  return Publish(calls_, *name, Contents{contents}, Identity{}, false, false);
}

int SystemEnv::CreateEmptyFile(const std::string& path) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  if (calls_.getFileAttributes(name->c_str()) != INVALID_FILE_ATTRIBUTES) {
    return Failed(EEXIST, "GetFileAttributesW", path);
  }
  // CREATE_NEW fails when the name is taken by then.
  Handle file(calls_,
              calls_.createFile(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return Failed(LastError(), "CreateFileW", path);
  const int closed = file.Close();
  return closed == 0 ? 0 : Failed(closed, "CloseHandle", path);
}

int SystemEnv::CreatePrivateCopy(const std::string& path, ByteSource& source) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  if (calls_.getFileAttributes(name->c_str()) != INVALID_FILE_ATTRIBUTES) {
    return Failed(EEXIST, "GetFileAttributesW", path);
  }
  // The folder's inheritable security decides who may read it, as for the
  // file it copies.
  return Publish(calls_, *name, Contents{{}, &source}, Identity{}, false, false);
}

int SystemEnv::RenameWithoutReplacing(const std::string& from, const std::string& to) {
  const std::optional<std::wstring> fromName = SystemName(from);
  const std::optional<std::wstring> toName = SystemName(to);
  ClearFailedCall();
  if (!fromName || !toName) return Failed(ENOENT, "open", fromName ? to : from);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when to is taken.
  if (!calls_.moveFileEx(fromName->c_str(), toName->c_str(), MOVEFILE_WRITE_THROUGH)) {
    return Failed(LastError(), "MoveFileExW", to);
  }
  return 0;
}

namespace {

// Makes the folder name and its missing parents; 0 or the cause.
int MakeFolder(const WindowsCalls& sys, const std::wstring& name) {
  const auto isFolder = [&sys, &name] {
    const DWORD attributes = sys.getFileAttributes(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  if (isFolder()) return 0;
  if (sys.createDirectory(name.c_str(), nullptr)) return 0;
  DWORD code = GetLastError();
  const std::wstring parent = DirectoryOf(name);
  if (code == ERROR_PATH_NOT_FOUND && parent != name) {
    if (const int error = MakeFolder(sys, parent)) return error;
    if (sys.createDirectory(name.c_str(), nullptr)) return 0;
    code = GetLastError();
  }
  // Made meanwhile by another process: a folder is all that is asked.
  if (code == ERROR_ALREADY_EXISTS && isFolder()) return 0;
  return Failed(ErrnoOfWindowsError(code), "CreateDirectoryW", EngineName(name));
}

}  // namespace

int SystemEnv::MakeFolders(const std::string& path) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  return name ? MakeFolder(calls_, *name) : Failed(ENOENT, "open", path);
}

std::vector<std::string> SystemEnv::FilesNamedAfter(const std::string& path, std::string_view suffix) {
  std::vector<std::string> found;
  const std::optional<std::wstring> wide = WideFileName(path);
  if (!wide) return found;
  // The names come back spelt as path is: its folder as given, then the name.
  const size_t separator = wide->find_last_of(L"\\/");
  const std::wstring folder = separator == std::wstring::npos ? L"." : wide->substr(0, separator);
  const std::wstring base = separator == std::wstring::npos ? *wide : wide->substr(separator + 1);
  const std::wstring directory = ExtendedPath(folder);
  std::vector<std::wstring> names;
  const std::wstring pattern = directory + L"\\" + base + std::wstring(suffix.begin(), suffix.end()) + L"*";
  if (!calls_.findFiles(pattern.c_str(), names)) return found;
  for (const std::wstring& name : names) {
    const DWORD attributes = calls_.getFileAttributes((directory + L"\\" + name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
      continue;
    }
    if (const std::optional<std::string> file = paths::EngineName(folder + L"\\" + name)) found.push_back(*file);
  }
  return found;
}

int SystemEnv::StampOf(const std::string& path, FileStamp& stamp) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!calls_.getFileAttributesEx(name->c_str(), GetFileExInfoStandard, &data)) {
    return Failed(LastError(), "GetFileAttributesExW", path);
  }
  stamp = FileStamp{static_cast<int64_t>(static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                                         data.ftLastWriteTime.dwLowDateTime),
                    static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow};
  return 0;
}

// The lock is a byte-range lock (LockFileEx) on a hidden file beside the
// database, ".NAME.recorddb-lock", not on the database itself: Windows
// moves no file over one that a handle holds open, so a lock on the file
// would stop its holder's own save. It is named after the database's final
// path, so every name of one file (links, letter case) meets the same lock
// file; it stays, as a lock file must (a removed one could be locked twice),
// and the system releases the lock when its holder ends. Where the folder
// takes no new file, no save can happen there, and the database itself is
// locked instead.
void SystemEnv::UnlockFile(intptr_t handle) { calls_.closeHandle(reinterpret_cast<HANDLE>(handle)); }

int SystemEnv::LockFile(const std::string& path, const std::function<void()>& stillWaiting, Links links,
                         intptr_t& handle) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  const DWORD attributes = calls_.getFileAttributes(name->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Failed(LastError(), "GetFileAttributesW", path);
  if (links == Links::kRefuse && IsReparsePoint(attributes)) return Failed(ELOOP, "open", path);
  int error = 0;
  const std::wstring target = links == Links::kFollow ? FinalPath(calls_, *name, error) : *name;
  if (error != 0) return error;
  const std::wstring lockName = DirectoryOf(target) + L"\\." + BaseName(target) + L".recorddb-lock";
  constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE opened = calls_.createFile(lockName.c_str(), GENERIC_READ | GENERIC_WRITE, kShared, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (opened == INVALID_HANDLE_VALUE && (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT)) {
    opened = calls_.createFile(target.c_str(), GENERIC_READ, kShared, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  Handle file(calls_, opened);
  if (!file.valid()) return Failed(LastError(), "CreateFileW", EngineName(lockName));
  OVERLAPPED range = {};
  const DWORD start = GetTickCount();
  while (!calls_.lockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
      return Failed(LastError(), "LockFileEx", EngineName(lockName));
    }
    if (GetTickCount() - start < 1000) {
      Sleep(20);
      continue;
    }
    if (stillWaiting) stillWaiting();
    range = OVERLAPPED{};
    if (!calls_.lockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range)) {
      return Failed(LastError(), "LockFileEx", EngineName(lockName));
    }
    break;
  }
  handle = reinterpret_cast<intptr_t>(file.release());
  return 0;
}

}  // namespace recorddb
