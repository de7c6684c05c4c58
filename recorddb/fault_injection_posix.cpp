// SPDX-License-Identifier: Apache-2.0
// POSIX calls put to a fault plan before they are made.
#include <cerrno>
#include <utility>

#include "recorddb/fault_injection_env.hpp"
#include "system_env.hpp"

namespace recorddb {

namespace fs {

namespace {

// call, failing with -1 and errno as plan says, and stopping after it.
template <typename Result, typename... Args>
std::function<Result(Args...)> Guarded(FaultPlan& plan, const char* name, std::function<Result(Args...)> call) {
  // The wrapper keeps a reference to plan, so the plan must outlive the returned function, while
  // call is moved in and owned by it.
  return [&plan, name, call = std::move(call)](Args... args) -> Result {
    // Before does the counting and picks the outcome; on a nonzero error the real call is never
    // made, so the failure leaves nothing behind on disk.
    if (const int error = plan.Before(name)) {
      errno = error;
      return static_cast<Result>(-1);
    }
    // The real call finishes before Stop runs, so its effect is in place when the caller is ended.
    const Result result = call(args...);
    if (plan.StopsHere()) plan.Stop();
    return result;
  };
}

}  // namespace

// Wraps each call in Guarded under its own name. Open, read and write get an inner function as
// well, which keeps the plan's byte counts by descriptor; it runs between the guard's Before and
// its Stop.
PosixCalls WithFaults(PosixCalls calls, FaultPlan& plan) {
  // The initializers go by position, so their order must be that of PosixCalls' members.
  PosixCalls guarded{
      Guarded(plan, "open",
              std::function<int(const char*, int, mode_t)>([&plan, open = calls.open, close = calls.close](
                                                                const char* path, int flags, mode_t mode) {
                // This open and the close held with it are the unguarded ones. Closing through the
                // guarded close would run Before again, which clears the stop that is still due.
                const int fd = open(path, flags, mode);
                if (fd < 0) return fd;
                // Descriptor numbers are reused after a close, so the counts of an earlier file
                // under this number must go first.
                plan.Opened(fd);
                // A stop here ends the caller as a kill would, which closes the file.
                if (plan.StopsHere()) close(fd);
                return fd;
              })),
      Guarded(plan, "close", calls.close),
      Guarded(plan, "read",
              std::function<ssize_t(int, void*, size_t)>([&plan, read = calls.read](int fd, void* buffer, size_t size) {
                int error = 0;
                // The budget may shorten the request: with a limit of 10 and 8 bytes read so far,
                // a read of 4 is allowed 2, and the next one fails.
                const size_t allowed = plan.ReadBudget(fd, size, error);
                if (error != 0) {
                  errno = error;
                  return ssize_t{-1};
                }
                const ssize_t got = read(fd, buffer, allowed);
                // End of file (0) and failure (-1) add nothing; -1 cast to size_t would be a huge
                // count.
                if (got > 0) plan.Read(fd, static_cast<size_t>(got));
                return got;
              })),
      Guarded(plan, "write", std::function<ssize_t(int, const void*, size_t)>(
                                 [&plan, write = calls.write](int fd, const void* data, size_t size) {
                                   int error = 0;
                                   // A write that crosses the limit becomes a short write and not
                                   // a failure, so the bytes up to the limit do reach the file.
                                   const size_t allowed = plan.WriteBudget(fd, size, error);
                                   if (error != 0) {
                                     errno = error;
                                     return ssize_t{-1};
                                   }
                                   const ssize_t wrote = write(fd, data, allowed);
                                   // Counts what was written, which may be less than what was
                                   // allowed.
                                   if (wrote > 0) plan.Wrote(fd, static_cast<size_t>(wrote));
                                   return wrote;
                                 })),
      Guarded(plan, "fsync", calls.fsync),
      Guarded(plan, "fstat", calls.fstat),
      Guarded(plan, "stat", calls.stat),
      Guarded(plan, "lstat", calls.lstat),
      Guarded(plan, "readlink", calls.readlink),
      Guarded(plan, "pathconf", calls.pathconf),
      Guarded(plan, "listFolder", calls.listFolder),
      Guarded(plan, "fchown", calls.fchown),
      Guarded(plan, "fchmod", calls.fchmod),
      Guarded(plan, "mkdir", calls.mkdir),
      Guarded(plan, "chmod", calls.chmod),
      Guarded(plan, "flistxattr", calls.flistxattr),
      Guarded(plan, "fgetxattr", calls.fgetxattr),
      Guarded(plan, "fsetxattr", calls.fsetxattr),
      Guarded(plan, "fremovexattr", calls.fremovexattr),
      Guarded(plan, "linkat", calls.linkat),
      Guarded(plan, "rename", calls.rename),
      Guarded(plan, "unlink", calls.unlink),
      Guarded(plan, "flock", calls.flock),
  };
  return guarded;
}

}  // namespace fs

// The wrapped calls refer to plan, so it must outlive the returned Env.
std::unique_ptr<Env> NewFaultInjectionEnv(fs::FaultPlan& plan) {
  return std::make_unique<SystemEnv>(fs::WithFaults(fs::SystemPosixCalls(), plan));
}

}  // namespace recorddb
