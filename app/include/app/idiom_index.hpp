// SPDX-License-Identifier: Apache-2.0
// Finds the record of an idiom by its text in the open dictionary, for the
// user's lists, which keep idioms by text so that they outlive a rebuilt
// data file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dictionary {

class IdiomIndex {
 public:
  // Returns the record whose idiom is idiom (the first, when several are),
  // 0 when the dictionary holds none. The first call reads every record's
  // idiom once; later calls cost a lookup. Leaves the current record as
  // DbSelectRecord left it.
  int32_t RecordOf(std::string_view idiom);

 private:
  bool built_ = false;
  std::unordered_map<std::string, int32_t> records_;
};

}  // namespace dictionary
