// SPDX-License-Identifier: Apache-2.0
// Record and field numbers as the user gives them, checked against the open
// database before any engine operation sees them: the engine ignores numbers
// out of range, the tool reports them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// Returns the record number that text gives, 1..last. Throws UserError for
// text that is no decimal number or a number outside the range.
int32_t RecordArgument(std::string_view text, int32_t last);

// Returns the number that text gives for a new record: 1..count + 1, where
// count + 1 appends. Throws UserError as RecordArgument does.
int32_t NewRecordArgument(std::string_view text, int32_t count);

// Returns the field of the open database that text names: a field number
// 1..field count, or else a field name (UTF-8) as shown by `info`. Throws
// UserError when there is no such field.
int32_t FieldArgument(std::string_view text);

// Returns the name of field `field` of the open database as UTF-8.
std::string ShownFieldName(int32_t field);

}  // namespace tools
