// SPDX-License-Identifier: Apache-2.0
// Keeping a replaced file's owner, group, extended attributes and mode.
//
// The access ACL is the extended attribute system.posix_acl_access, so
// copying every attribute copies it too, and the mode set last then leaves
// the ACL's mask where the old file had it. A new file may inherit an access
// ACL from its folder's default ACL: it is removed when the old file had
// none. Where the group cannot be kept the group's bits become no wider than
// those for others, which is what the new group's members had before; the
// same holds for a file that vanished after its load, made again with the
// group the load saw where this user may give it.
#include "file_attributes_posix.hpp"

#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <vector>

#include "posix_calls.hpp"

namespace recorddb::fs {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// The file system has no owners or modes, or this user may not give them.
bool CannotBeKept(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

// Attributes of the ACL and of users are kept or the save fails; the
// system's own (security., trusted.) are kept where this user may set them.
bool MustBeKept(const std::string& name) { return name.rfind("user.", 0) == 0 || name == kAccessAcl; }

// Fills bytes through get, which returns a length or -1 (ERANGE when bytes
// is too small); 0 or the cause.
template <typename Get>
int ReadSized(std::vector<char>& bytes, Get get) {
  for (int tries = 0; tries < 8; ++tries) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return LastError();
    bytes.resize(static_cast<size_t>(size));
    const ssize_t got = get(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return LastError();
  }
  return ERANGE;
}

int CopyExtendedAttributes(const PosixCalls& sys, int from, int to) {
  std::vector<char> names;
  int error = ReadSized(names, [&sys, from](char* out, size_t size) { return sys.flistxattr(from, out, size); });
  if (error == ENOTSUP) return 0;
  if (error != 0) return error;
  bool hadAcl = false;
  std::vector<char> value;
  for (size_t at = 0; at < names.size();) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    hadAcl = hadAcl || name == kAccessAcl;
    error = ReadSized(value, [&sys, from, &name](char* out, size_t size) {
      return sys.fgetxattr(from, name.c_str(), out, size);
    });
    if (error == ENODATA) continue;  // removed meanwhile
    if (error == 0 && sys.fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) error = LastError();
    if (error != 0 && (MustBeKept(name) || (error != EACCES && !CannotBeKept(error)))) return error;
  }
  if (!hadAcl && sys.fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) return LastError();
  return 0;
}

// Narrows mode's group bits to those for others unless fd's group is group:
// what the members of fd's group had before.
int NarrowUnlessGroup(const PosixCalls& sys, int fd, gid_t group, mode_t& mode) {
  struct stat now {};
  if (sys.fstat(fd, &now) != 0) return LastError();
  if (now.st_gid != group) mode = (mode & ~static_cast<mode_t>(070)) | (mode & (mode & 07) << 3);
  return 0;
}

// Gives fd the old owner and group as far as allowed; narrows mode's group
// bits when the group could not be kept.
int KeepOwner(const PosixCalls& calls, int fd, const struct stat& old, mode_t& mode) {
  if (calls.fchown(fd, old.st_uid, old.st_gid) == 0) return 0;
  if (!CannotBeKept(errno)) return LastError();
  if (calls.fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && !CannotBeKept(errno)) return LastError();
  return NarrowUnlessGroup(calls, fd, old.st_gid, mode);
}

}  // namespace

int KeepAttributes(const PosixCalls& calls, int fd, int oldFd, const struct stat* old,
                   const FileAttributes& vanished) {
  mode_t mode = static_cast<mode_t>(vanished.permissions & 07777);
  if (old != nullptr) {
    mode = old->st_mode & 07777;
    if (const int error = KeepOwner(calls, fd, *old, mode)) return error;
    if (const int error = CopyExtendedAttributes(calls, oldFd, fd)) return error;
  } else if (!vanished.known) {
    return 0;
  } else {
    // The loaded file's group where this user may give it; else no member of
    // the group this file gets may gain what the old group's members had.
    const auto group = static_cast<gid_t>(vanished.group);
    if (calls.fchown(fd, static_cast<uid_t>(-1), group) != 0 && !CannotBeKept(errno)) return LastError();
    if (const int error = NarrowUnlessGroup(calls, fd, group, mode)) return error;
  }
  if (calls.fchmod(fd, mode) != 0 && !(errno == ENOSYS || errno == EOPNOTSUPP)) return LastError();
  return 0;
}

}  // namespace recorddb::fs
