// SPDX-License-Identifier: Apache-2.0
// The engine's file calls on Windows. Names are GBK/GB18030 bytes opened
// through their UTF-16 form with the wide API. A save writes a temporary
// file in the folder of the target's final path (through any symbolic
// links), flushes it to the disk with FlushFileBuffers and puts it in the
// target's place with ReplaceFileW, which keeps the old file's security
// descriptor, attributes and creation time (MoveFileExW only where the
// target has vanished). A read-only or system file is refused. A target
// that another program holds for a moment (a virus scanner) is tried again
// for a while. Temporary files are named after their process and its start
// time, and a later save removes those whose process has ended. Windows
// error codes become the errno values the engine's callers name; the rest
// travel as kWindowsErrorBase plus the code.
#include <windows.h>

#include <cerrno>
#include <cwchar>

#include "recorddb/file_name_win32.hpp"
#include "recorddb/file_system.hpp"
#include "recorddb/system_error_win32.hpp"

namespace recorddb::fs {

namespace {

int ErrnoOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
      return EIO;
    default:
      return kWindowsErrorBase + static_cast<int>(code);
  }
}

int LastError() { return ErrnoOf(GetLastError()); }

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

std::wstring DirectoryOf(const std::wstring& path) {
  const auto separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return L".";
  return path.substr(0, separator == 0 ? 1 : separator);
}

int WriteAll(HANDLE file, std::string_view contents) {
  int64_t offset = 0;
  while (!contents.empty()) {
    int error = 0;
    size_t allowed = WriteBudget(offset, contents.size(), error);
    if (allowed == 0) return error;
    if (allowed > (1u << 30)) allowed = 1u << 30;
    DWORD wrote = 0;
    if (!WriteFile(file, contents.data(), static_cast<DWORD>(allowed), &wrote, nullptr)) return LastError();
    if (wrote == 0) return EIO;
    contents.remove_prefix(wrote);
    offset += wrote;
  }
  return 0;
}

constexpr const wchar_t* kTemporaryPrefix = L".recorddb-save-";
constexpr const wchar_t* kTemporarySuffix = L".tmp";

// When process started, in 100-nanosecond units; 0 when it cannot be read.
unsigned long long StartTime(HANDLE process) {
  FILETIME created;
  FILETIME ended;
  FILETIME kernel;
  FILETIME user;
  if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return 0;
  return static_cast<unsigned long long>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

// Whether the process pid that started at start still runs.
bool StillRuns(DWORD pid, unsigned long long start) {
  if (pid == GetCurrentProcessId()) return true;
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // another user's: leave it be
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT && StartTime(process) == start;
  CloseHandle(process);
  return runs;
}

// Removes the temporary files of saves in directory whose process has ended
// (killed mid-way): .recorddb-save-PID-START-N.tmp.
void RemoveStaleTemporaries(const std::wstring& directory) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((directory + L"\\" + kTemporaryPrefix + L"*" + kTemporarySuffix).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  const std::wstring prefix = kTemporaryPrefix;
  const std::wstring suffix = kTemporarySuffix;
  do {
    const std::wstring file = found.cFileName;
    if (file.size() <= prefix.size() + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    wchar_t* end = nullptr;
    const unsigned long pid = std::wcstoul(file.c_str() + prefix.size(), &end, 10);
    if (*end != L'-') continue;
    const unsigned long long start = std::wcstoull(end + 1, &end, 10);
    if (*end != L'-') continue;
    if (!StillRuns(static_cast<DWORD>(pid), start)) DeleteFileW((directory + L"\\" + file).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Creates a new, empty temporary file in directory.
HANDLE CreateTemporary(const std::wstring& directory, std::wstring& name) {
  const std::wstring stem = directory + L"\\" + kTemporaryPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(StartTime(GetCurrentProcess())) + L"-";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_wstring(attempt) + kTemporarySuffix;
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// The final path of the file that name opens, through every symbolic link;
// name itself when nothing is there yet.
std::wstring FinalPath(const std::wstring& name, int& error) {
  const Handle file(CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) error = ErrnoOf(code);
    return name;
  }
  // Asked with no room, the call gives the length with the final NUL.
  const DWORD room = GetFinalPathNameByHandleW(file.get(), nullptr, 0, 0);
  std::wstring path(room, L'\0');
  const DWORD length = room == 0 ? 0 : GetFinalPathNameByHandleW(file.get(), path.data(), room, 0);
  if (length == 0 || length >= room) {
    error = length == 0 ? LastError() : EIO;
    return name;
  }
  path.resize(length);
  return path;
}

// Whether code is another program holding the file for a moment.
bool Held(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_UNABLE_TO_REMOVE_REPLACED;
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
    if (!Held(code)) return 0;
  }
  return code;
}

// Gives temporary the attributes and creation time of target, which
// ReplaceFileW keeps too; set here first, they hold wherever the system's
// ReplaceFileW keeps less (Wine's keeps neither).
void TakeIdentity(const std::wstring& temporary, const std::wstring& target) {
  WIN32_FILE_ATTRIBUTE_DATA old = {};
  if (!GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &old)) return;
  const Handle file(CreateFileW(temporary.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (file.valid()) SetFileTime(file.get(), &old.ftCreationTime, nullptr, nullptr);
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  SetFileAttributesW(temporary.c_str(), (old.dwFileAttributes & kKept) | FILE_ATTRIBUTE_NORMAL);
}

// Puts temporary in target's place, keeping target's identity; returns the
// Windows error code, 0 when done. A held target is waited for, and the
// replacement tried again, for a while.
DWORD PutInPlace(const std::wstring& temporary, const std::wstring& target) {
  TakeIdentity(temporary, target);
  DWORD code = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (const DWORD held = WaitUntilFree(target)) return held;
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      return 0;
    }
    code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) {
      if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
      code = GetLastError();
    }
    if (!Held(code)) return code;
  }
  return code;
}

}  // namespace

PathKind KindOf(const std::string& path) {
  const std::optional<std::wstring> name = WideFileName(path);
  if (!name) return PathKind::kMissing;
  const DWORD attributes = GetFileAttributesW(name->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError() == ENOENT ? PathKind::kMissing : PathKind::kOther;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::kDirectory;
  return attributes & FILE_ATTRIBUTE_DEVICE ? PathKind::kOther : PathKind::kRegularFile;
}

std::unique_ptr<ByteSource> OpenForReading(const std::string& path, FileAttributes& attributes, int& error) {
  const std::optional<std::wstring> name = WideFileName(path);
  if (!name) {
    error = ENOENT;
    return nullptr;
  }
  const DWORD kind = GetFileAttributesW(name->c_str());
  if (kind != INVALID_FILE_ATTRIBUTES && (kind & FILE_ATTRIBUTE_DIRECTORY)) {
    error = EISDIR;
    return nullptr;
  }
  Handle file(CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    error = LastError();
    return nullptr;
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    error = EINVAL;
    return nullptr;
  }
  attributes = FileAttributes{true, (kind & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u};
  return std::make_unique<FileSource>(file.release());
}

int ReplaceContents(const std::string& path, std::string_view contents, const FileAttributes&) {
  const std::optional<std::wstring> name = WideFileName(path);
  if (!name) return ENOENT;
  int error = 0;
  const std::wstring target = FinalPath(*name, error);
  if (error != 0) return error;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EINVAL;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) return EACCES;
  }
  const std::wstring directory = DirectoryOf(target);
  RemoveStaleTemporaries(directory);
  std::wstring temporary;
  Handle file(CreateTemporary(directory, temporary));
  if (!file.valid()) return LastError();
  error = WriteAll(file.get(), contents);
  if (error == 0 && !FlushFileBuffers(file.get())) error = LastError();
  const int closeError = file.Close();
  if (error == 0) error = closeError;
  if (error == 0) {
    const DWORD code = PutInPlace(temporary, target);
    if (code != 0) error = ErrnoOf(code);
  }
  if (error != 0) DeleteFileW(temporary.c_str());
  return error;
}

// The lock is a named mutex, not a lock on the file: Windows moves no file
// over one that a handle holds open, so a lock on the database file itself
// would stop the holder's own save. The mutex is named after the file's
// final path in upper case, so every name of one file (links, letter case)
// meets the same mutex, and the system releases it when its holder ends.
namespace {

// The mutex name for the file that name opens; empty when it cannot be opened.
std::wstring LockName(const std::wstring& name, int& error) {
  if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) {
    error = LastError();
    return {};
  }
  std::wstring path = FinalPath(name, error);
  if (error != 0) return {};
  CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
  // FNV-1a over the UTF-16 units: mutex names may not hold backslashes.
  unsigned long long hash = 14695981039346656037ULL;
  for (const wchar_t unit : path) {
    hash = (hash ^ static_cast<unsigned long long>(unit)) * 1099511628211ULL;
  }
  std::wstring mutexName = L"Global\\recorddb-lock-";
  for (int shift = 60; shift >= 0; shift -= 4) mutexName += L"0123456789abcdef"[(hash >> shift) & 0xF];
  return mutexName;
}

}  // namespace

FileLock::~FileLock() {
  if (handle_ < 0) return;
  ReleaseMutex(reinterpret_cast<HANDLE>(handle_));
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

int FileLock::Acquire(const std::string& path, const std::function<void()>& stillWaiting) {
  const std::optional<std::wstring> name = WideFileName(path);
  if (!name) return ENOENT;
  int error = 0;
  const std::wstring mutexName = LockName(*name, error);
  if (mutexName.empty()) return error;
  const HANDLE created = CreateMutexW(nullptr, FALSE, mutexName.c_str());
  if (created == nullptr) return LastError();
  Handle mutex(created);
  // WAIT_ABANDONED: a holder ended without releasing it; the lock is ours.
  DWORD waited = WaitForSingleObject(mutex.get(), 1000);
  if (waited == WAIT_TIMEOUT) {
    if (stillWaiting) stillWaiting();
    waited = WaitForSingleObject(mutex.get(), INFINITE);
  }
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return LastError();
  if (handle_ >= 0) {
    ReleaseMutex(reinterpret_cast<HANDLE>(handle_));
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
  }
  handle_ = reinterpret_cast<intptr_t>(mutex.release());
  return 0;
}

}  // namespace recorddb::fs
