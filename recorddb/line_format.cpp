// SPDX-License-Identifier: Apache-2.0
#include "line_format.hpp"

#include <algorithm>

#include "runtime/bytes.hpp"

namespace recorddb {

// Most of the work is skipped when no marker is present, since the stored text is then already the
// value.
std::string DecodeValue(std::string_view stored) {
  if (stored.find(kLineBreakMarker) == std::string_view::npos) return std::string(stored);
  return runtime::ReplaceAll(stored, std::string_view(&kLineBreakMarker, 1), kCrLf);
}

// Does not refuse a marker byte already in the value: DecodeValue would later turn it into CR LF,
// so StorableValue has to be asked first.
std::string EncodeValue(std::string_view value) {
  return runtime::ReplaceAll(value, kCrLf, std::string_view(&kLineBreakMarker, 1));
}

bool StorableValue(std::string_view value) {
  return value.find_first_of(std::string_view("\x01\x02", 2)) == std::string_view::npos;
}

std::vector<std::string_view> SplitFields(std::string_view line, int32_t count) {
  std::vector<std::string_view> fields;
  fields.reserve(static_cast<size_t>(std::max(count, 0)));
  size_t begin = 0;
  bool more = true;
  while (static_cast<int32_t>(fields.size()) < count) {
    // The line ran out before count fields were found. For "a", separator, "b" and a count of 3,
    // the result is "a", "b" and an empty view.
    if (!more) {
      fields.emplace_back();
      continue;
    }
    const size_t end = line.find(kFieldSeparator, begin);
    more = end != std::string_view::npos;
    fields.push_back(line.substr(begin, more ? end - begin : std::string_view::npos));
    // After the last field end is npos and this wraps to 0, but more is then false and begin is
    // not used again.
    begin = end + 1;
  }
  return fields;
}

std::string JoinFields(const std::vector<std::string_view>& fields) {
  size_t size = fields.empty() ? 0 : fields.size() - 1;
  for (std::string_view field : fields) size += field.size();
  std::string line;
  line.reserve(size);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += kFieldSeparator;
    line += fields[i];
  }
  return line;
}

}  // namespace recorddb
