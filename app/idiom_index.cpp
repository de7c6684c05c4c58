// SPDX-License-Identifier: Apache-2.0
// One pass over the dictionary's idiom field, kept for the program's life:
// the dictionary never changes once it is open.
#include "app/idiom_index.hpp"

#include "idioms/fields.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

int32_t IdiomIndex::RecordOf(std::string_view idiom) {
  if (!built_) {
    const int32_t remembered = DbCurrentRecord();
    for (int32_t record = 1; record <= DbRecordCount(); ++record) {
      DbSelectRecord(record);
      records_.emplace(DbGetField(idiom_fields::kIdiom), record);
    }
    DbSelectRecord(remembered);
    built_ = true;
  }
  const auto found = records_.find(std::string(idiom));
  return found == records_.end() ? 0 : found->second;
}

}  // namespace dictionary
