// SPDX-License-Identifier: Apache-2.0
// The names the file layers work with, the same on every system: the folder
// and the last part of a path, and the temporary file that a save writes
// beside its target, ".NAME.PID-START.recorddb-save". The temporary names
// the file it belongs to and the process that writes it (its ID and its
// start time, so that a reused process ID is told apart); NAME is cut short,
// between two characters, where the whole would pass the longest name the
// folder takes. Char is char (POSIX bytes, UTF-8 by convention) or wchar_t
// (Windows UTF-16).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace recorddb::fs {

// The process that writes a temporary; start 0 when it cannot be read.
struct TemporaryOwner {
  uint64_t pid = 0;
  uint64_t start = 0;
};

namespace names_detail {

template <typename Char>
bool IsSeparator(Char c) {
#ifdef _WIN32
  return c == Char('/') || c == Char('\\');
#else
  return c == Char('/');
#endif
}

template <typename Char>
size_t LastSeparator(std::basic_string_view<Char> path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::basic_string_view<Char>::npos;
}

// Whether a name may not be cut before unit c: c continues a character (a
// UTF-8 continuation byte, or the low half of a UTF-16 surrogate pair).
inline bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
inline bool ContinuesCharacter(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

template <typename Char>
std::basic_string<Char> Widen(std::string_view ascii) {
  return std::basic_string<Char>(ascii.begin(), ascii.end());
}

// ".NAME.", NAME cut so that the longest temporary name fits in longest units.
template <typename Char>
std::basic_string<Char> TemporaryPrefix(std::basic_string_view<Char> base, size_t longest) {
  // Two dots, a dash, the most digits of a process ID and of a start time, the suffix.
  constexpr size_t kFixed = 3 + 10 + 20 + 13;
  size_t room = longest > kFixed ? longest - kFixed : 1;
  if (room < base.size()) {
    while (room > 1 && ContinuesCharacter(base[room])) --room;
  }
  return Char('.') + std::basic_string<Char>(base.substr(0, room)) + Char('.');
}

}  // namespace names_detail

inline constexpr std::string_view kTemporarySuffix = ".recorddb-save";

// The folder of path ("." when it names none) and its last part.
template <typename Char>
std::basic_string<Char> DirectoryOf(const std::basic_string<Char>& path) {
  const size_t separator = names_detail::LastSeparator<Char>(path);
  if (separator == std::basic_string<Char>::npos) return names_detail::Widen<Char>(".");
  return path.substr(0, separator == 0 ? 1 : separator);
}

template <typename Char>
std::basic_string<Char> BaseName(const std::basic_string<Char>& path) {
  const size_t separator = names_detail::LastSeparator<Char>(path);
  return separator == std::basic_string<Char>::npos ? path : path.substr(separator + 1);
}

// The name (no folder) of owner's temporary for the file named base, in a
// folder whose names take at most longest units.
template <typename Char>
std::basic_string<Char> TemporaryName(const std::basic_string<Char>& base, const TemporaryOwner& owner,
                                      size_t longest) {
  return names_detail::TemporaryPrefix<Char>(base, longest) + names_detail::Widen<Char>(std::to_string(owner.pid)) +
         Char('-') + names_detail::Widen<Char>(std::to_string(owner.start)) +
         names_detail::Widen<Char>(kTemporarySuffix);
}

// Whether name is a temporary for the file named base; fills owner when it is.
template <typename Char>
bool IsTemporaryOf(const std::basic_string<Char>& name, const std::basic_string<Char>& base, size_t longest,
                   TemporaryOwner& owner) {
  const std::basic_string<Char> prefix = names_detail::TemporaryPrefix<Char>(base, longest);
  const std::basic_string<Char> suffix = names_detail::Widen<Char>(kTemporarySuffix);
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  uint64_t numbers[2] = {0, 0};
  size_t digits[2] = {0, 0};
  size_t part = 0;
  for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i) {
    const Char c = name[i];
    if (c == Char('-') && part == 0) {
      part = 1;
    } else if (c >= Char('0') && c <= Char('9') && digits[part] < 19) {
      numbers[part] = numbers[part] * 10 + static_cast<uint64_t>(c - Char('0'));
      ++digits[part];
    } else {
      return false;
    }
  }
  if (part != 1 || digits[0] == 0 || digits[1] == 0) return false;
  owner = TemporaryOwner{numbers[0], numbers[1]};
  return true;
}

}  // namespace recorddb::fs
