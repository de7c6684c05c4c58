// SPDX-License-Identifier: Apache-2.0
// Sorting records 1..N by one field. Each key is read once into an array of
// (key, record number) entries; the entries are sorted, stably, so that
// records with equal keys keep their order and sorting a sorted table changes
// nothing; then the lines take their new places. The header row never moves,
// and the cursor keeps its record number.
#include <algorithm>
#include <utility>

#include "recorddb/engine.hpp"
#include "runtime/bytes.hpp"

namespace recorddb {

namespace {

unsigned char LowerAsciiLetter(unsigned char b) { return b >= 'A' && b <= 'Z' ? b + 0x20 : b; }

bool TextLess(std::string_view a, std::string_view b, bool ignoreCase) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (ignoreCase) x = LowerAsciiLetter(x), y = LowerAsciiLetter(y);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

template <typename Key>
struct SortEntry {
  Key key;
  int32_t record;
};

// Sorts entries by key with less, reversed when descending; returns the
// record numbers in their new order.
template <typename Key, typename Less>
std::vector<int32_t> SortedRecords(std::vector<SortEntry<Key>>& entries, bool descending, Less less) {
  std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry<Key>& a, const SortEntry<Key>& b) {
    return descending ? less(b.key, a.key) : less(a.key, b.key);
  });
  std::vector<int32_t> order;
  order.reserve(entries.size());
  for (const auto& entry : entries) order.push_back(entry.record);
  return order;
}

// Reads each record's field once, turned into a key by parse; entry i - 1
// belongs to record i. Leaves record N current.
template <typename Parse>
auto ReadKeys(Engine& engine, int32_t field, Parse parse) {
  std::vector<SortEntry<decltype(parse(std::string()))>> entries;
  entries.reserve(static_cast<size_t>(engine.RecordCount()));
  for (int32_t i = 1; i <= engine.RecordCount(); ++i) {
    engine.SelectRecord(i);
    entries.push_back({parse(engine.GetField(field)), i});
  }
  return entries;
}

}  // namespace

int32_t Engine::SortText(int32_t field, int32_t flags) {
  if (RecordCount() < 2) return 0;
  const int32_t remembered = CurrentRecord();
  auto entries = ReadKeys(*this, field, [](std::string value) { return value; });
  const bool ignoreCase = (flags & kDbIgnoreCase) != 0;
  table_.Reorder(SortedRecords(entries, (flags & kDbDescending) != 0,
                        [ignoreCase](const std::string& a, const std::string& b) { return TextLess(a, b, ignoreCase); }));
  SelectRecord(remembered);
  return 0;
}

int32_t Engine::SortNumber(int32_t field, int32_t flags, int32_t kind) {
  if (RecordCount() < 2 || (kind != kDbInteger && kind != kDbFloat)) return 0;
  const int32_t remembered = CurrentRecord();
  const bool descending = (flags & kDbDescending) != 0;
  if (kind == kDbInteger) {
    auto entries = ReadKeys(*this, field, [](const std::string& value) { return runtime::ParseInteger(value); });
    table_.Reorder(SortedRecords(entries, descending, std::less<int64_t>()));
  } else {
    auto entries = ReadKeys(*this, field, [](const std::string& value) { return runtime::ParseFloat(value); });
    table_.Reorder(SortedRecords(entries, descending, std::less<double>()));
  }
  SelectRecord(remembered);
  return 0;
}

}  // namespace recorddb
