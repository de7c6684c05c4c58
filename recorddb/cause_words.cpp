// SPDX-License-Identifier: Apache-2.0
// The causes a user meets most, each named once in both languages; any other
// system error falls back to the system's own text in English, and to its
// number in Chinese.
#include "recorddb/cause_words.hpp"

#include <cerrno>
#include <cstring>

#include "recorddb/recorddb.hpp"
#ifdef _WIN32
#include "system_error_win32.hpp"
#endif

namespace recorddb {

namespace {

// A cause with its words in both languages. Both are string literals, so a row owns nothing and
// stays valid for the whole run.
struct CauseWords {
  // Either one of the module's own kDb codes or an errno value. Both share this one number space,
  // so a code equal to a listed errno value would take the words of whichever row comes first.
  int32_t cause;
  const char* english;
  // Written as byte escapes, since the source itself is UTF-8; the comment above each row gives
  // the same text readably and has to be changed along with the bytes.
  const char* chinese;  // GBK
};

// The order matters only between rows with the same cause, where the first wins. Some errno values
// get narrower words than the system's own: ENOENT speaks of a folder and EINVAL of a file that is
// not regular, so they suit only failures of that kind. EACCES and EPERM share their words, as do
// ENOSPC and EDQUOT, because they tell the user the same thing.
constexpr CauseWords kCauses[] = {
    // 不是数据库文件（第一行不是密码指纹）
    {kDbNotADatabase, "it is not a database file (its first line is no password fingerprint)",
     "\xB2\xBB\xCA\xC7\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE\xA3\xA8\xB5\xDA\xD2\xBB\xD0\xD0\xB2\xBB"
     "\xCA\xC7\xC3\xDC\xC2\xEB\xD6\xB8\xCE\xC6\xA3\xA9"},
    // 密码不匹配
    {kDbWrongPassword, "the password does not fit",
     "\xC3\xDC\xC2\xEB\xB2\xBB\xC6\xA5\xC5\xE4"},
    // 文件是空的，不是数据库文件
    {kDbEmptyFile, "the file is empty, not a database file",
     "\xCE\xC4\xBC\xFE\xCA\xC7\xBF\xD5\xB5\xC4\xA3\xAC\xB2\xBB\xCA\xC7\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4"
     "\xBC\xFE"},
    // 有内容含单独的换行符或分隔符，无法按文件格式保存
    {kDbUnstorableValue, "a value holds a lone line break or separator, or scrambles to an escape token, and cannot "
     "be stored",
     "\xD3\xD0\xC4\xDA\xC8\xDD\xBA\xAC\xB5\xA5\xB6\xC0\xB5\xC4\xBB\xBB\xD0\xD0\xB7\xFB\xBB\xF2\xB7\xD6"
     "\xB8\xF4\xB7\xFB\xA3\xAC\xCE\xDE\xB7\xA8\xB0\xB4\xCE\xC4\xBC\xFE\xB8\xF1\xCA\xBD\xB1\xA3\xB4\xE6"},
    // 文件没有完整读入，保存会丢失内容
    {kDbSaveBlocked, "the file was not loaded whole, so saving it would lose data",
     "\xCE\xC4\xBC\xFE\xC3\xBB\xD3\xD0\xCD\xEA\xD5\xFB\xB6\xC1\xC8\xEB\xA3\xAC\xB1\xA3\xB4\xE6\xBB\xE1"
     "\xB6\xAA\xCA\xA7\xC4\xDA\xC8\xDD"},
    // 没有打开的数据库
    {kDbNotOpen, "no database is open",
     "\xC3\xBB\xD3\xD0\xB4\xF2\xBF\xAA\xB5\xC4\xCA\xFD\xBE\xDD\xBF\xE2"},
    // 新内容已写入，但未能确认已存到磁盘
    {kDbSaveUnconfirmed, "the new contents are in place but not confirmed to be on disk",
     "\xD0\xC2\xC4\xDA\xC8\xDD\xD2\xD1\xD0\xB4\xC8\xEB\xA3\xAC\xB5\xAB\xCE\xB4\xC4\xDC\xC8\xB7\xC8\xCF"
     "\xD2\xD1\xB4\xE6\xB5\xBD\xB4\xC5\xC5\xCC"},
    // 文件夹不存在
    {ENOENT, "there is no such folder",
     "\xCE\xC4\xBC\xFE\xBC\xD0\xB2\xBB\xB4\xE6\xD4\xDA"},
    // 路径中有一部分不是文件夹
    {ENOTDIR, "a part of the path is not a folder",
     "\xC2\xB7\xBE\xB6\xD6\xD0\xD3\xD0\xD2\xBB\xB2\xBF\xB7\xD6\xB2\xBB\xCA\xC7\xCE\xC4\xBC\xFE\xBC\xD0"},
    // 没有权限
    {EACCES, "permission denied",
     "\xC3\xBB\xD3\xD0\xC8\xA8\xCF\xDE"},
    // 没有权限
    {EPERM, "permission denied",
     "\xC3\xBB\xD3\xD0\xC8\xA8\xCF\xDE"},
    // 这是一个文件夹
    {EISDIR, "a folder is in the way",
     "\xD5\xE2\xCA\xC7\xD2\xBB\xB8\xF6\xCE\xC4\xBC\xFE\xBC\xD0"},
    // 磁盘已满
    {ENOSPC, "the disk is full",
     "\xB4\xC5\xC5\xCC\xD2\xD1\xC2\xFA"},
#ifdef EDQUOT  // Windows has no disk quota error of its own
    // 磁盘已满
    {EDQUOT, "the disk is full",
     "\xB4\xC5\xC5\xCC\xD2\xD1\xC2\xFA"},
#endif
    // 文件超过了文件大小的上限
    {EFBIG, "the file would pass the size limit for files",
     "\xCE\xC4\xBC\xFE\xB3\xAC\xB9\xFD\xC1\xCB\xCE\xC4\xBC\xFE\xB4\xF3\xD0\xA1\xB5\xC4\xC9\xCF\xCF\xDE"},
    // 文件系统只读
    {EROFS, "the file system is read-only",
     "\xCE\xC4\xBC\xFE\xCF\xB5\xCD\xB3\xD6\xBB\xB6\xC1"},
    // 读写出错
    {EIO, "the disk reported a read or write error",
     "\xB6\xC1\xD0\xB4\xB3\xF6\xB4\xED"},
    // 不是普通文件
    {EINVAL, "it is not a regular file",
     "\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE"},
    // 符号链接的层数过多
    {ELOOP, "too many levels of symbolic links",
     "\xB7\xFB\xBA\xC5\xC1\xB4\xBD\xD3\xB5\xC4\xB2\xE3\xCA\xFD\xB9\xFD\xB6\xE0"},
};

// Returns the row for cause, or nullptr, which sends both callers to their fallbacks. The pointer
// leads into the constant table, so nobody has to free it.
const CauseWords* Find(int32_t cause) {
  for (const CauseWords& words : kCauses) {
    if (words.cause == cause) return &words;
  }
  return nullptr;
}

}  // namespace

// Tries three sources in turn: the table, on Windows the system's text for its own error numbers,
// and last the C library's text. The table comes first so that its wording wins wherever a cause
// is listed.
std::string CauseInEnglish(int32_t cause) {
  if (const CauseWords* words = Find(cause)) return words->english;
#ifdef _WIN32
  // Has to come before strerror, which knows errno values and not the numbers of the Windows API.
  if (IsWindowsError(cause)) {
    const std::string text = WindowsErrorText(cause);
    // An empty text falls through to strerror, so that the user is not shown a blank cause.
    if (!text.empty()) return text;
  }
#endif
  // The text belongs to the C library and a later call may overwrite it; returning a std::string
  // copies it at once.
  return std::strerror(cause);
}

// The result is GBK in both branches, not UTF-8, so a caller that shows or joins it must treat it
// as such. The system's text is not asked for here: an unlisted cause 110 gives the fixed words
// followed by "110".
std::string CauseInChinese(int32_t cause) {
  if (const CauseWords* words = Find(cause)) return words->chinese;
  // The digits are ASCII, which GBK shares, so they can be appended as they are. The space also
  // ends the last hex escape, which would otherwise take in a hex digit written straight after it.
  return "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB " + std::to_string(cause);  // 错误代码 N
}

}  // namespace recorddb
