// SPDX-License-Identifier: Apache-2.0
// The engine's file calls on Windows. Names are GBK/GB18030 bytes opened
// through their UTF-16 form with the wide API. A save writes a temporary
// file in the target's folder, flushes it to the disk with FlushFileBuffers
// and moves it over the target with MoveFileExW, replacing it and writing the
// move through; a read-only target is refused. Windows error codes become
// the errno values the engine's callers name.
#include <windows.h>

#include <cerrno>

#include "recorddb/file_name_win32.hpp"
#include "recorddb/file_system.hpp"

namespace recorddb::fs {

namespace {

int ErrnoOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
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
    default:
      return EIO;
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

// Creates a new, empty temporary file in directory.
HANDLE CreateTemporary(const std::wstring& directory, std::wstring& name) {
  const std::wstring stem = directory + L"\\.recorddb-save-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt) + L".tmp";
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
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
  const std::optional<std::wstring> target = WideFileName(path);
  if (!target) return ENOENT;
  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EINVAL;
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
  }
  std::wstring temporary;
  Handle file(CreateTemporary(DirectoryOf(*target), temporary));
  if (!file.valid()) return LastError();
  int error = WriteAll(file.get(), contents);
  if (error == 0 && !FlushFileBuffers(file.get())) error = LastError();
  const int closeError = file.Close();
  if (error == 0) error = closeError;
  if (error == 0 &&
      !MoveFileExW(temporary.c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = LastError();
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
  const Handle file(CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    error = LastError();
    return {};
  }
  // Asked with no room, the call gives the length with the final NUL.
  const DWORD room = GetFinalPathNameByHandleW(file.get(), nullptr, 0, 0);
  std::wstring path(room, L'\0');
  const DWORD length = room == 0 ? 0 : GetFinalPathNameByHandleW(file.get(), path.data(), room, 0);
  if (length == 0 || length >= room) {
    error = length == 0 ? LastError() : EIO;
    return {};
  }
  path.resize(length);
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
