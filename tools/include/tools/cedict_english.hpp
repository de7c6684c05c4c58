// SPDX-License-Identifier: Apache-2.0
// The English of CC-CEDICT, read from its own file in the line format in
// which it is published: "Traditional Simplified [pin1 yin1] /sense/sense/",
// comment lines beginning with '#'. The dictionary keeps, for an idiom held
// by its simplified form, the senses of its entries, with classifiers left
// out and "variant of" pointers followed to their target's senses.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "recorddb/env.hpp"

namespace tools {

class CedictEnglish {
 public:
  // Reads the regular file fileName (UTF-8) through env, keeping the entries
  // whose simplified form is in wanted and those that their variant pointers
  // name. Throws UserError when it cannot be read or holds no entry in
  // CC-CEDICT's line format; malformed lines are counted and passed over.
  CedictEnglish(const std::string& fileName, const std::unordered_set<std::string_view>& wanted,
                recorddb::Env& env = recorddb::Env::Default());

  // Returns the English senses of the entries whose simplified form is
  // simplified (UTF-8, one of wanted), in the file's order, each once; a
  // sense that only points to a variant is replaced by that variant's
  // senses. Empty when the file holds no such entry.
  std::vector<std::string> SensesOf(std::string_view simplified) const;

  // The number of the file's entries, kept or not, and of its malformed lines.
  size_t EntryCount() const { return entryCount_; }
  size_t MalformedLines() const { return malformed_; }

 private:
  struct Entry {
    std::string_view pinyin;
    std::vector<std::string_view> senses;
  };

  // Reads the lines of the file, keeping the entries whose simplified form
  // keep accepts.
  template <class Keep>
  void ReadEntries(Keep keep);

  // Adds the senses of simplified's entries (of pinyin, when it is not
  // empty) to senses; follows variant pointers when followVariants.
  void AddSenses(std::string_view simplified, std::string_view pinyin, bool followVariants,
                 std::vector<std::string>& senses) const;

  std::string text_;  // the file; the entries point into it
  std::unordered_map<std::string_view, std::vector<Entry>> entries_;
  size_t entryCount_ = 0;
  size_t malformed_ = 0;
};

}  // namespace tools
