// SPDX-License-Identifier: Apache-2.0
// The engine's file calls on Windows. Names are GBK/GB18030 bytes opened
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
// those whose process has ended. Every call that creates, writes, flushes,
// dates, moves or deletes goes through ActiveWindowsCalls.
#include <windows.h>

#include <cerrno>
#include <vector>

#include "codec/gb18030_wide.hpp"
#include "recorddb/file_name_win32.hpp"
#include "recorddb/file_names.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/system_error_win32.hpp"
#include "recorddb/windows_calls.hpp"

namespace recorddb::fs {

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
  return codec::WideToGb18030(shown).value_or("");
}

class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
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
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok ? 0 : LastError();
  }

 private:
  HANDLE handle_;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(HANDLE handle) : file_(handle) {}

  std::ptrdiff_t Read(char* buffer, size_t size, int& error) override {
    size_t allowed = ReadBudget(offset_, size, error);
    if (allowed == 0) return -1;
    if (allowed > (1u << 30)) allowed = 1u << 30;
    DWORD got = 0;
    if (!ReadFile(file_.get(), buffer, static_cast<DWORD>(allowed), &got, nullptr)) {
      error = LastError();
      return -1;
    }
    offset_ += got;
    return static_cast<std::ptrdiff_t>(got);
  }

 private:
  Handle file_;
  int64_t offset_ = 0;
};

// The name that the wide file calls take for path; nullopt when path has no
// UTF-16 form.
std::optional<std::wstring> SystemName(const std::string& path) {
  const std::optional<std::wstring> wide = WideFileName(path);
  if (!wide) return std::nullopt;
  return ExtendedPath(*wide);
}

// Writes contents at offset of file, the one named name, and moves offset
// on; 0 or the cause.
int WriteAll(HANDLE file, std::string_view contents, int64_t& offset, const std::wstring& name) {
  while (!contents.empty()) {
    int error = 0;
    size_t allowed = WriteBudget(offset, contents.size(), error);
    if (allowed == 0) return Failed(error, "WriteFile", EngineName(name));
    if (allowed > (1u << 30)) allowed = 1u << 30;
    DWORD wrote = 0;
    if (!ActiveWindowsCalls().writeFile(file, contents.data(), static_cast<DWORD>(allowed), &wrote, nullptr)) {
      return Failed(LastError(), "WriteFile", EngineName(name));
    }
    if (wrote == 0) return Failed(EIO, "WriteFile", EngineName(name));
    contents.remove_prefix(wrote);
    offset += wrote;
  }
  return 0;
}

// What a temporary is filled with: bytes held, or a source read a piece at
// a time.
struct Contents {
  std::string_view bytes;
  ByteSource* source = nullptr;
};

// Writes contents into file, the one named name: 0 or the cause.
int WriteContents(HANDLE file, const Contents& contents, const std::wstring& name) {
  int64_t offset = 0;
  if (contents.source == nullptr) return WriteAll(file, contents.bytes, offset, name);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    int error = 0;
    const std::ptrdiff_t got = contents.source->Read(buffer.data(), buffer.size(), error);
    if (got < 0) return Failed(error != 0 ? error : EIO, "read", "");
    if (got == 0) return 0;
    if (const int failed = WriteAll(file, std::string_view(buffer.data(), static_cast<size_t>(got)), offset, name)) {
      return failed;
    }
  }
}

// Whether attributes (INVALID_FILE_ATTRIBUTES for nothing there) are those
// of a reparse point: a symbolic link, a junction, a mount point.
bool IsReparsePoint(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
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
void RemoveStaleTemporaries(const std::wstring& directory, const std::wstring& base) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((directory + L"\\.*" + names_detail::Widen<wchar_t>(kTemporarySuffix)).c_str(),
                                       &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    TemporaryOwner owner;
    const std::wstring name = found.cFileName;
    if (IsTemporaryOf(name, base, kLongestName, owner) && !StillRuns(owner)) {
      ActiveWindowsCalls().deleteFile((directory + L"\\" + name).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The final path of the file that name opens, through every symbolic link;
// name itself when nothing is there yet, or when the system cannot name the
// final path (volumes without a drive letter, some network redirectors).
std::wstring FinalPath(const std::wstring& name, int& error) {
  const Handle file(CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) error = Failed(ErrnoOfWindowsError(code), "CreateFileW", EngineName(name));
    return name;
  }
  // Asked with no room, the call gives the length with the final NUL.
  const DWORD room = GetFinalPathNameByHandleW(file.get(), nullptr, 0, 0);
  std::wstring path(room, L'\0');
  const DWORD length = room == 0 ? 0 : GetFinalPathNameByHandleW(file.get(), path.data(), room, 0);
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
DWORD WaitUntilFree(const std::wstring& target) {
  DWORD code = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (attempt > 0) Sleep(100);
    const HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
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

Identity IdentityOf(const std::wstring& target) {
  Identity identity;
  WIN32_FILE_ATTRIBUTE_DATA old = {};
  if (!GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &old)) return identity;
  identity.known = true;
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  identity.attributes = (old.dwFileAttributes & kKept) != 0 ? old.dwFileAttributes & kKept : FILE_ATTRIBUTE_NORMAL;
  identity.created = old.ftCreationTime;
  DWORD size = 0;
  GetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  if (size > 0) {
    identity.security.resize(size);
    if (!GetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, identity.security.data(), size, &size)) {
      identity.security.clear();
    }
  }
  return identity;
}

// Writes contents into a new temporary in directory for the file named
// base, created with identity's security and attributes; sets temporary to
// its path. Returns 0 or the cause, leaving no file after a failure.
int WriteTemporary(const std::wstring& directory, const std::wstring& base, const Contents& contents,
                   const Identity& identity, std::wstring& temporary) {
  const WindowsCalls& calls = ActiveWindowsCalls();
  temporary = directory + L"\\" + TemporaryName(base, ThisProcess(), kLongestName);
  calls.deleteFile(temporary.c_str());
  SECURITY_ATTRIBUTES security = {static_cast<DWORD>(sizeof security), nullptr, FALSE};
  if (!identity.security.empty()) security.lpSecurityDescriptor = const_cast<char*>(identity.security.data());
  Handle file(calls.createFile(temporary.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, identity.attributes,
                               nullptr));
  if (!file.valid()) return Failed(LastError(), "CreateFileW", EngineName(temporary));
  // Kept where the system allows (Wine on Linux cannot set it).
  if (identity.known) calls.setFileTime(file.get(), &identity.created, nullptr, nullptr);
  int error = WriteContents(file.get(), contents, temporary);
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
DWORD MoveInPlace(const std::wstring& temporary, const std::wstring& target, bool replace) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  DWORD code = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (replace) {
      if (const DWORD held = WaitUntilFree(target)) return held;
    }
    if (ActiveWindowsCalls().moveFileEx(temporary.c_str(), target.c_str(), flags)) return 0;
    code = GetLastError();
    if (!replace || !Held(code)) return code;
    Sleep(100);
  }
  return code;
}

// Puts contents in target's place through a temporary; a missing target is
// created, and an existing one replaced only when replace is true.
int Publish(const std::wstring& target, const Contents& contents, const Identity& identity, bool replace,
            bool existed) {
  const std::wstring directory = DirectoryOf(target);
  const std::wstring base = BaseName(target);
  // A temporary may be the only copy left while its file is missing.
  if (existed) RemoveStaleTemporaries(directory, base);
  std::wstring temporary;
  if (const int error = WriteTemporary(directory, base, contents, identity, temporary)) return error;
  const DWORD code = MoveInPlace(temporary, target, replace);
  if (code == 0) return 0;
  if (!existed || GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    ActiveWindowsCalls().deleteFile(temporary.c_str());
  }
  return Failed(ErrnoOfWindowsError(code), "MoveFileExW", EngineName(target));
}

}  // namespace

PathKind KindOf(const std::string& path) {
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return PathKind::kMissing;
  const DWORD attributes = GetFileAttributesW(name->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError() == ENOENT ? PathKind::kMissing : PathKind::kOther;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::kDirectory;
  return attributes & FILE_ATTRIBUTE_DEVICE ? PathKind::kOther : PathKind::kRegularFile;
}

std::unique_ptr<ByteSource> OpenForReading(const std::string& path, FileAttributes& attributes, int& error,
                                           Links links) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) {
    error = Failed(ENOENT, "open", path);
    return nullptr;
  }
  const DWORD kind = GetFileAttributesW(name->c_str());
  const bool refuse = links == Links::kRefuse;
  if (refuse && IsReparsePoint(kind)) {
    error = Failed(ELOOP, "open", path);
    return nullptr;
  }
  if (kind != INVALID_FILE_ATTRIBUTES && (kind & FILE_ATTRIBUTE_DIRECTORY)) {
    error = Failed(EISDIR, "open", path);
    return nullptr;
  }
  // A reparse point put at the name meanwhile is opened itself, and refused.
  Handle file(CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | (refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
                          nullptr));
  if (!file.valid()) {
    error = Failed(LastError(), "CreateFileW", path);
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION opened = {};
  if (refuse && (!GetFileInformationByHandle(file.get(), &opened) || IsReparsePoint(opened.dwFileAttributes))) {
    error = Failed(IsReparsePoint(opened.dwFileAttributes) ? ELOOP : LastError(), "GetFileInformationByHandle", path);
    return nullptr;
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    error = Failed(EINVAL, "open", path);
    return nullptr;
  }
  attributes = FileAttributes{true, (kind & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u, 0};
  return std::make_unique<FileSource>(file.release());
}

int ReplaceContents(const std::string& path, std::string_view contents, const FileAttributes& loaded, Links links) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  int error = 0;
  // Moving a file over a reparse point replaces the point, not its target.
  const std::wstring target = links == Links::kFollow ? FinalPath(*name, error) : *name;
  if (error != 0) return error;
  const DWORD attributes = GetFileAttributesW(target.c_str());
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
  const Identity identity = exists && loaded.known ? IdentityOf(target) : Identity{};
  return Publish(target, Contents{contents}, identity, true, exists);
}

int CreateWithContents(const std::string& path, std::string_view contents) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  if (GetFileAttributesW(name->c_str()) != INVALID_FILE_ATTRIBUTES) return Failed(EEXIST, "GetFileAttributesW", path);
  return Publish(*name, Contents{contents}, Identity{}, false, false);
}

int CreateEmptyFile(const std::string& path) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  if (GetFileAttributesW(name->c_str()) != INVALID_FILE_ATTRIBUTES) return Failed(EEXIST, "GetFileAttributesW", path);
  // CREATE_NEW fails when the name is taken by then.
  Handle file(ActiveWindowsCalls().createFile(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return Failed(LastError(), "CreateFileW", path);
  const int closed = file.Close();
  return closed == 0 ? 0 : Failed(closed, "CloseHandle", path);
}

int CreatePrivateCopy(const std::string& path, ByteSource& source) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  if (GetFileAttributesW(name->c_str()) != INVALID_FILE_ATTRIBUTES) return Failed(EEXIST, "GetFileAttributesW", path);
  // The folder's inheritable security decides who may read it, as for the
  // file it copies.
  return Publish(*name, Contents{{}, &source}, Identity{}, false, false);
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  const std::optional<std::wstring> fromName = SystemName(from);
  const std::optional<std::wstring> toName = SystemName(to);
  ClearFailedCall();
  if (!fromName || !toName) return Failed(ENOENT, "open", fromName ? to : from);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when to is taken.
  if (!ActiveWindowsCalls().moveFileEx(fromName->c_str(), toName->c_str(), MOVEFILE_WRITE_THROUGH)) {
    return Failed(LastError(), "MoveFileExW", to);
  }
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
FileLock::~FileLock() {
  if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

int FileLock::Acquire(const std::string& path, const std::function<void()>& stillWaiting, Links links) {
  ClearFailedCall();
  const std::optional<std::wstring> name = SystemName(path);
  if (!name) return Failed(ENOENT, "open", path);
  const DWORD attributes = GetFileAttributesW(name->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Failed(LastError(), "GetFileAttributesW", path);
  if (links == Links::kRefuse && IsReparsePoint(attributes)) return Failed(ELOOP, "open", path);
  int error = 0;
  const std::wstring target = links == Links::kFollow ? FinalPath(*name, error) : *name;
  if (error != 0) return error;
  const std::wstring lockName = DirectoryOf(target) + L"\\." + BaseName(target) + L".recorddb-lock";
  constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE opened = CreateFileW(lockName.c_str(), GENERIC_READ | GENERIC_WRITE, kShared, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (opened == INVALID_HANDLE_VALUE && (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT)) {
    opened = CreateFileW(target.c_str(), GENERIC_READ, kShared, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  Handle file(opened);
  if (!file.valid()) return Failed(LastError(), "CreateFileW", EngineName(lockName));
  OVERLAPPED range = {};
  const DWORD start = GetTickCount();
  while (!LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
      return Failed(LastError(), "LockFileEx", EngineName(lockName));
    }
    if (GetTickCount() - start < 1000) {
      Sleep(20);
      continue;
    }
    if (stillWaiting) stillWaiting();
    range = OVERLAPPED{};
    if (!LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range)) {
      return Failed(LastError(), "LockFileEx", EngineName(lockName));
    }
    break;
  }
  if (handle_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = reinterpret_cast<intptr_t>(file.release());
  return 0;
}

}  // namespace recorddb::fs
