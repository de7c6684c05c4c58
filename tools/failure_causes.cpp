// SPDX-License-Identifier: Apache-2.0
// The causes a user meets most are named plainly; any other system error
// falls back to the system's own text.
#include "tools/failure_causes.hpp"

#include <cerrno>
#include <cstring>

#include "recorddb/recorddb.hpp"
#ifdef _WIN32
#include "recorddb/system_error_win32.hpp"
#endif

namespace tools {

std::string CauseOf(int32_t error) {
  switch (error) {
    case kDbNotADatabase: return "it is not a database file (its first line is no password fingerprint)";
    case kDbWrongPassword: return "the password does not fit";
    case kDbEmptyFile: return "the file is empty, not a database file";
    case kDbUnstorableValue:
      return "a value holds a lone line break or separator, or scrambles to an escape token, and cannot be stored";
    case kDbSaveBlocked: return "the file was not loaded whole, so saving it would lose data";
    case kDbNotOpen: return "no database is open";
    case ENOENT: return "there is no such folder";
    case ENOTDIR: return "a part of the path is not a folder";
    case EACCES:
    case EPERM: return "permission denied";
    case EISDIR: return "a folder is in the way";
#ifdef EDQUOT  // Windows has no disk quota error of its own
    case EDQUOT:
#endif
    case ENOSPC: return "the disk is full";
    case EFBIG: return "the file would pass the size limit for files";
    case EROFS: return "the file system is read-only";
    case EIO: return "the disk reported a read or write error";
    case EINVAL: return "it is not a regular file";
    case ELOOP: return "too many levels of symbolic links";
    default:
#ifdef _WIN32
      if (recorddb::IsWindowsError(error)) {
        const std::string text = recorddb::WindowsErrorText(error);
        if (!text.empty()) return text;
      }
#endif
      return std::strerror(error);
  }
}

}  // namespace tools
