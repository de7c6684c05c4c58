// SPDX-License-Identifier: Apache-2.0
// Screen readers ask for a row's name between the dictionary's own steps,
// and those rely on the current record: it is put back as it was.
#include "app/hit_name.hpp"

#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

std::string HitSpokenName(int32_t record) {
  if (record < 1 || record > DbRecordCount()) return {};
  const int32_t current = DbCurrentRecord();
  DbSelectRecord(record);
  std::string name = DbGetField(idiom_fields::kIdiom);
  const std::string pinyin = DbGetField(idiom_fields::kPinyin);
  if (!pinyin.empty()) name += " " + pinyin;
  DbSelectRecord(current);
  return name;
}

}  // namespace dictionary
