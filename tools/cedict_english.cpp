// SPDX-License-Identifier: Apache-2.0
// The file is read whole and only the entries wanted are indexed by their
// simplified form, each a view into it, so reading costs a pass over the
// lines and no copy of a sense; a second pass keeps the targets of the
// variant pointers that the first found. A variant pointer names its target
// as "Traditional|Simplified[pinyin]" or, where both forms are one,
// "Simplified[pinyin]"; it is followed one step, so two entries that point
// at each other cannot loop.
#include "tools/cedict_english.hpp"

#include <algorithm>

#include "console/file_names.hpp"
#include "console/user_error.hpp"
#include "input_file_cause.hpp"

namespace tools {

namespace {

constexpr std::string_view kVariantOf = "variant of ";
constexpr std::string_view kClassifiers = "CL:";

// The target that a sense points to as "... variant of T|S[pinyin]".
struct Pointer {
  std::string_view simplified;
  std::string_view pinyin;
};

bool PointsToVariant(std::string_view sense, Pointer& pointer) {
  const size_t at = sense.find(kVariantOf);
  if (at == std::string_view::npos) return false;
  std::string_view target = sense.substr(at + kVariantOf.size());
  const size_t open = target.find('[');
  const size_t close = target.find(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
  // Only a sense that is nothing but the pointer is replaced by its target.
  if (close + 1 != target.size()) return false;
  std::string_view forms = target.substr(0, open);
  if (const size_t bar = forms.find('|'); bar != std::string_view::npos) forms = forms.substr(bar + 1);
  if (forms.empty()) return false;
  pointer = {forms, target.substr(open + 1, close - open - 1)};
  return true;
}

}  // namespace

CedictEnglish::CedictEnglish(const std::string& fileName, const std::unordered_set<std::string_view>& wanted,
                             recorddb::Env& env) {
  if (const int error = recorddb::ReadWholeFile(env, console::EngineFileName(fileName), text_)) {
    throw console::UserError("Cannot read the CC-CEDICT file " + fileName + ": " + InputFileCause(error) + ".");
  }
  ReadEntries([&wanted](std::string_view simplified) { return wanted.contains(simplified); });
  if (entryCount_ == 0) {
    throw console::UserError(fileName +
                             " holds no entry of CC-CEDICT (lines \"Traditional Simplified [pin1 yin1] /sense/\").");
  }
  std::unordered_set<std::string_view> targets;
  for (const auto& [simplified, entries] : entries_) {
    for (const Entry& entry : entries) {
      for (const std::string_view sense : entry.senses) {
        Pointer pointer;
        if (PointsToVariant(sense, pointer) && !entries_.contains(pointer.simplified)) targets.insert(pointer.simplified);
      }
    }
  }
  if (targets.empty()) return;
  const size_t entries = entryCount_;
  const size_t malformed = malformed_;
  ReadEntries([&targets](std::string_view simplified) { return targets.contains(simplified); });
  entryCount_ = entries;
  malformed_ = malformed;
}

template <class Keep>
void CedictEnglish::ReadEntries(Keep keep) {
  const std::string_view text = text_;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.starts_with('#')) continue;
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    const size_t open = line.find(" [");
    const size_t close = line.find("] /");
    if (second == std::string_view::npos || open != second || close == std::string_view::npos ||
        !line.ends_with('/')) {
      ++malformed_;
      continue;
    }
    ++entryCount_;
    const std::string_view simplified = line.substr(first + 1, second - first - 1);
    if (!keep(simplified)) continue;
    Entry entry{line.substr(open + 2, close - open - 2), {}};
    std::string_view senses = line.substr(close + 3, line.size() - close - 4);
    while (!senses.empty()) {
      const size_t slash = std::min(senses.find('/'), senses.size());
      const std::string_view sense = senses.substr(0, slash);
      if (!sense.empty() && !sense.starts_with(kClassifiers)) entry.senses.push_back(sense);
      senses.remove_prefix(std::min(slash + 1, senses.size()));
    }
    entries_[simplified].push_back(std::move(entry));
  }
}

void CedictEnglish::AddSenses(std::string_view simplified, std::string_view pinyin, bool followVariants,
                              std::vector<std::string>& senses) const {
  const auto found = entries_.find(simplified);
  if (found == entries_.end()) return;
  for (const Entry& entry : found->second) {
    if (!pinyin.empty() && entry.pinyin != pinyin) continue;
    for (const std::string_view sense : entry.senses) {
      const size_t before = senses.size();
      Pointer pointer;
      if (PointsToVariant(sense, pointer)) {
        if (!followVariants) continue;  // a pointer of the target says nothing of its own
        AddSenses(pointer.simplified, pointer.pinyin, false, senses);
        if (senses.size() > before) continue;
      }
      if (std::find(senses.begin(), senses.end(), sense) == senses.end()) senses.emplace_back(sense);
    }
  }
}

std::vector<std::string> CedictEnglish::SensesOf(std::string_view simplified) const {
  std::vector<std::string> senses;
  AddSenses(simplified, {}, true, senses);
  return senses;
}

}  // namespace tools
