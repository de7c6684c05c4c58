// SPDX-License-Identifier: Apache-2.0
// Windows calls put to a fault plan before they are made.
#include <utility>

#include "recorddb/fault_injection_env.hpp"
#include "system_env.hpp"
#include "system_error_win32.hpp"

namespace recorddb {

namespace fs {

namespace {

// call, failing with failed and the plan's error as the last error, and
// stopping after it.
template <typename Result, typename... Args>
std::function<Result(Args...)> Guarded(FaultPlan& plan, const char* name, std::function<Result(Args...)> call,
                                       Result failed) {
  // Windows calls don't share one failure value, so each wrapper carries its own in failed. The
  // plan is held by reference and must outlive the wrapper.
  return [&plan, name, call = std::move(call), failed](Args... args) -> Result {
    // A planned failure returns before the real call, so nothing on the system changes.
    if (const int error = plan.Before(name)) {
      // The plan holds errno values, while callers of Windows calls look at the last error, hence
      // the conversion.
      SetLastError(WindowsErrorOfErrno(error));
      return failed;
    }
    const Result result = call(args...);
    // Checked after the real call, so that a stop finds the call's effect already in place.
    if (plan.StopsHere()) plan.Stop();
    return result;
  };
}

// Turns the handle's own value into the integer the plan's maps are keyed by; nothing is read
// through the handle.
intptr_t Key(HANDLE handle) { return reinterpret_cast<intptr_t>(handle); }

}  // namespace

// Puts a guard around each call and gives it the value that call returns on failure:
// INVALID_HANDLE_VALUE for createFile, FALSE for those returning BOOL, and so on. Creating,
// reading and writing also pass through an inner function that keeps the byte counts by handle.
WindowsCalls WithFaults(WindowsCalls calls, FaultPlan& plan) {
  using CreateFile = std::function<HANDLE(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE)>;
  using ReadFile = std::function<BOOL(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED)>;
  using WriteFile = std::function<BOOL(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED)>;
  // The initializers go by position, so their order must follow the members of WindowsCalls.
  WindowsCalls guarded{
      Guarded(plan, "createFile",
              CreateFile([&plan, create = calls.createFile, close = calls.closeHandle](
                             LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                             DWORD flags, HANDLE model) {
                // Both create and close are the unguarded calls. A guarded close would go through
                // Before, which clears the pending stop, and the guard around this function would
                // then not stop.
                const HANDLE file = create(name, access, share, security, disposition, flags, model);
                // CreateFile reports failure with INVALID_HANDLE_VALUE and not with null; there is
                // no file whose counts need a reset.
                if (file == INVALID_HANDLE_VALUE) return file;
                // Windows may give a closed handle's value to a new file, which must start with
                // fresh budgets.
                plan.Opened(Key(file));
                // A stop here ends the caller as a kill would, which closes the file.
                if (plan.StopsHere()) close(file);
                return file;
              }),
              INVALID_HANDLE_VALUE),
      Guarded(plan, "closeHandle", calls.closeHandle, FALSE),
      Guarded(plan, "readFile",
              ReadFile([&plan, read = calls.readFile](HANDLE file, LPVOID buffer, DWORD size, LPDWORD got,
                                                      LPOVERLAPPED overlapped) {
                int error = 0;
                // The budget is never more than size, itself a DWORD, so the cast loses nothing.
                const auto allowed = static_cast<DWORD>(plan.ReadBudget(Key(file), size, error));
                if (error != 0) {
                  SetLastError(WindowsErrorOfErrno(error));
                  return FALSE;
                }
                const BOOL done = read(file, buffer, allowed, got, overlapped);
                // The count is taken only after success, and got may be null, as ReadFile permits
                // for overlapped reads. At the end of a file *got is 0 and the total stays as it
                // was.
                if (done && got != nullptr) plan.Read(Key(file), *got);
                return done;
              }),
              FALSE),
      Guarded(plan, "writeFile",
              WriteFile([&plan, write = calls.writeFile](HANDLE file, LPCVOID data, DWORD size, LPDWORD wrote,
                                                         LPOVERLAPPED overlapped) {
                int error = 0;
                // With a limit of 100 and 96 bytes written, a write of 10 is cut to 4; the next
                // write finds the budget used up and fails.
                const auto allowed = static_cast<DWORD>(plan.WriteBudget(Key(file), size, error));
                if (error != 0) {
                  SetLastError(WindowsErrorOfErrno(error));
                  return FALSE;
                }
                const BOOL done = write(file, data, allowed, wrote, overlapped);
                // Adds the bytes the call reports, not those allowed, so that a short write uses
                // up only its own part of the budget.
                if (done && wrote != nullptr) plan.Wrote(Key(file), *wrote);
                return done;
              }),
              FALSE),
      Guarded(plan, "flushFileBuffers", calls.flushFileBuffers, FALSE),
      Guarded(plan, "setFileTime", calls.setFileTime, FALSE),
      Guarded(plan, "moveFileEx", calls.moveFileEx, FALSE),
      Guarded(plan, "deleteFile", calls.deleteFile, FALSE),
      Guarded(plan, "createDirectory", calls.createDirectory, FALSE),
      Guarded(plan, "getFileAttributes", calls.getFileAttributes, INVALID_FILE_ATTRIBUTES),
      Guarded(plan, "getFileAttributesEx", calls.getFileAttributesEx, FALSE),
      Guarded(plan, "getFileSecurity", calls.getFileSecurity, FALSE),
      Guarded(plan, "getFinalPathNameByHandle", calls.getFinalPathNameByHandle, DWORD{0}),
      Guarded(plan, "getFileInformationByHandle", calls.getFileInformationByHandle, FALSE),
      Guarded(plan, "getFileType", calls.getFileType, DWORD{FILE_TYPE_UNKNOWN}),
      Guarded(plan, "findFiles", calls.findFiles, FALSE),
      Guarded(plan, "lockFileEx", calls.lockFileEx, FALSE),
  };
  return guarded;
}

}  // namespace fs

// The wrapped calls refer to plan, so it must outlive the returned Env.
std::unique_ptr<Env> NewFaultInjectionEnv(fs::FaultPlan& plan) {
  return std::make_unique<SystemEnv>(fs::WithFaults(fs::SystemWindowsCalls(), plan));
}

}  // namespace recorddb
