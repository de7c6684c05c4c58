// SPDX-License-Identifier: Apache-2.0
#include "recorddb/record_table.hpp"

#include <algorithm>
#include <cstring>

#include "line_format.hpp"

namespace recorddb {

namespace {

// Columns kept at once: the dictionary's searches query or read six fields
// (idiom, pinyin, explanation, toneless pinyin, initials, English), and a
// keystroke that found one of them dropped would build it again.
constexpr size_t kKeptColumns = 6;
// Below this many bytes a buffer is never compacted.
constexpr size_t kCompactionFloor = 64 * 1024;

// strcspn takes a C string, so the separator needs a NUL after it.
const char kSeparatorSet[2] = {kFieldSeparator, '\0'};

// The offset of the first separator or NUL at or after from in line. Most
// fields are short, so the first bytes are looked at one by one before
// strcspn takes over.
uint32_t FieldEnd(const char* line, uint32_t from) {
  // Stopping at NUL as well as at the separator keeps this loop inside the line when fewer than 16
  // bytes remain.
  for (int k = 0; k < 16; ++k, ++from) {
    if (line[from] == kFieldSeparator || line[from] == '\0') return from;
  }
  return static_cast<uint32_t>(from + std::strcspn(line + from, kSeparatorSet));
}

}  // namespace

// strlen finds the end because Store and RewriteEach refuse lines that hold a NUL. The view points
// into bytes_, so a change to the table may leave it dangling.
std::string_view RecordTable::Line(size_t i) const {
  const char* line = bytes_.data() + offsets_[i];
  return std::string_view(line, std::strlen(line));
}

std::string_view RecordTable::Field(size_t i, int32_t field) const {
  if (i > 0) {
    if (const FieldColumn* column = KeptColumn(field)) return column->Value(static_cast<int32_t>(i));
  }
  return LineField(i, field);
}

std::string RecordTable::DecodedField(size_t i, int32_t field) const {
  if (i > 0) {
    if (const FieldColumn* column = KeptColumn(field)) {
      const std::string_view value = column->Value(static_cast<int32_t>(i));
      // The count covers the whole column, so one test on it spares DecodeValue's search in each
      // value of a column without markers.
      const bool holdsMarkers = column->ByteCounts()[static_cast<unsigned char>(kLineBreakMarker)] > 0;
      return holdsMarkers ? DecodeValue(value) : std::string(value);
    }
  }
  return DecodeValue(LineField(i, field));
}

// Splits only as far as the wanted field and keeps the bounds in split_, so reading the fields of
// one line in turn scans it once. For "ab", separator, "c", field 2 gives starts {0, 3} and ends
// {2, 4}; field 3 then finds the line complete with two ends and returns an empty view.
std::string_view RecordTable::LineField(size_t i, int32_t field) const {
  const size_t wanted = static_cast<size_t>(field < 1 ? 1 : field);
  Split& s = split_;
  if (s.line != i) {
    s.line = i;
    s.starts.assign(1, 0);
    s.ends.clear();
    s.complete = false;
  }
  const char* line = bytes_.data() + offsets_[i];
  while (s.ends.size() < wanted && !s.complete) {
    const uint32_t from = s.starts.back();
    const uint32_t end = FieldEnd(line, from);
    s.ends.push_back(end);
    if (line[end] == '\0') s.complete = true;
    else s.starts.push_back(end + 1);
  }
  if (s.ends.size() < wanted) return {};
  return std::string_view(line + s.starts[wanted - 1], s.ends[wanted - 1] - s.starts[wanted - 1]);
}

const FieldColumn* RecordTable::KeptColumn(int32_t field) const {
  const int32_t f = field < 1 ? 1 : field;
  for (const auto& column : columns_) {
    if (column->Field() == f) return column.get();
  }
  return nullptr;
}

// Builds the column on first use and keeps it until the table changes or newer columns push it
// out. The reference returned is good only until then.
const FieldColumn& RecordTable::Column(int32_t field) const {
  if (const FieldColumn* kept = KeptColumn(field)) return *kept;
  const int32_t f = field < 1 ? 1 : field;
  // The front is the column built first, not the one used least recently, since a lookup does not
  // reorder them.
  if (columns_.size() == kKeptColumns) columns_.erase(columns_.begin());
  columns_.push_back(std::make_unique<FieldColumn>(*this, f));
  return *columns_.back();
}

// Only adds the bytes; the caller must enter at into offsets_, or the line stays unreachable and
// uncounted in garbage_.
bool RecordTable::Store(std::string_view line, uint32_t& at) {
  if (line.find('\0') != std::string_view::npos) return false;
  // A line read from this very buffer would move when the buffer grows.
  const bool inside = !bytes_.empty() && line.data() >= bytes_.data() && line.data() < bytes_.data() + bytes_.size();
  // The copy is made before Compact as well, which replaces the buffer that line would point into.
  const std::string copy = inside ? std::string(line) : std::string();
  if (inside) line = copy;
  if (bytes_.size() + line.size() + 1 > kMaxBytes) {
    Compact();
    if (bytes_.size() + line.size() + 1 > kMaxBytes) return false;
  }
  // Taken after any compaction, because that shortens the buffer and would make an earlier
  // position wrong.
  at = static_cast<uint32_t>(bytes_.size());
  bytes_.append(line).push_back('\0');
  return true;
}

// Copies the lines in table order and points each offset at its new place. With "aa", "b" and "cc"
// stored, offsets {5, 0} and 2 bytes of garbage, the buffer becomes "cc", "aa" and the offsets {0,
// 3}.
void RecordTable::Compact() {
  std::string live;
  live.reserve(bytes_.size() - garbage_);
  for (uint32_t& offset : offsets_) {
    const std::string_view line(bytes_.data() + offset);
    offset = static_cast<uint32_t>(live.size());
    live.append(line).push_back('\0');
  }
  bytes_ = std::move(live);
  garbage_ = 0;
}

// Must run after offsets_ and garbage_ are up to date, since Compact relies on both. The cached
// split and the columns describe the old lines, so both are dropped; SIZE_MAX matches no line
// index.
void RecordTable::Changed() {
  split_.line = SIZE_MAX;
  columns_.clear();
  // Both limits must be passed: 70,000 dead bytes of 140,000 are left alone, one more starts a
  // compaction.
  if (garbage_ > kCompactionFloor && garbage_ > bytes_.size() / 2) Compact();
}

bool RecordTable::Append(std::string_view line) { return Insert(offsets_.size(), line); }

bool RecordTable::Insert(size_t i, std::string_view line) {
  uint32_t at = 0;
  // The line count is tested first, so a refused insert adds no bytes to the buffer.
  if (offsets_.size() >= kMaxLines || !Store(line, at)) return false;
  offsets_.insert(offsets_.begin() + static_cast<std::ptrdiff_t>(i), at);
  Changed();
  return true;
}

bool RecordTable::Replace(size_t i, std::string_view line) {
  // Measured while offsets_[i] still leads to the old line; the extra 1 is its NUL.
  const size_t old = Line(i).size() + 1;
  uint32_t at = 0;
  // The old line is still live here, so old and new must both fit under kMaxBytes even after a
  // compaction.
  if (!Store(line, at)) return false;
  offsets_[i] = at;
  garbage_ += old;
  Changed();
  return true;
}

void RecordTable::Erase(size_t i) {
  garbage_ += Line(i).size() + 1;
  offsets_.erase(offsets_.begin() + static_cast<std::ptrdiff_t>(i));
  Changed();
}

void RecordTable::Reserve(size_t lines, size_t bytes) {
  offsets_.reserve(std::min(lines, kMaxLines));
  bytes_.reserve(std::min(bytes, kMaxBytes));
}

void RecordTable::Clear() {
  // Swapping with an empty string gives the memory back, which clear() need not do.
  std::string().swap(bytes_);
  std::vector<uint32_t>().swap(offsets_);
  garbage_ = 0;
  Changed();
}

void RecordTable::Reorder(const std::vector<int32_t>& records) {
  std::vector<uint32_t> offsets;
  offsets.reserve(offsets_.size());
  offsets.push_back(offsets_[0]);
  for (int32_t record : records) offsets.push_back(offsets_[static_cast<size_t>(record)]);
  offsets_ = std::move(offsets);
  Changed();
}

// Builds the new buffer aside, so a refusal halfway leaves the table as it was. The callback reads
// from the old buffer and must not change the table.
bool RecordTable::RewriteEach(const std::function<void(std::string_view, std::string&)>& rewrite) {
  std::string bytes;
  std::vector<uint32_t> offsets;
  offsets.reserve(offsets_.size());
  std::string out;
  for (uint32_t offset : offsets_) {
    out.clear();
    rewrite(std::string_view(bytes_.data() + offset), out);
    if (out.find('\0') != std::string::npos || bytes.size() + out.size() + 1 > kMaxBytes) return false;
    offsets.push_back(static_cast<uint32_t>(bytes.size()));
    bytes.append(out).push_back('\0');
  }
  bytes_ = std::move(bytes);
  offsets_ = std::move(offsets);
  garbage_ = 0;
  Changed();
  return true;
}

}  // namespace recorddb
