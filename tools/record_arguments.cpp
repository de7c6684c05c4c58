// SPDX-License-Identifier: Apache-2.0
// Numbers are decimal only and must fill the whole argument: "3x" and "+3"
// are mistakes to report, not numbers to guess at.
#include "record_arguments.hpp"

#include <charconv>
#include <optional>

#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "recorddb/recorddb.hpp"

namespace tools {

namespace {

// Turns argument text into checked record and field numbers, or throws a UserError that names the
// valid range. Numbers are parsed in 64 bits and narrowed to int32_t only after the range check.
// Empty text, trailing characters and 64-bit overflow all give nullopt, which is an error for a
// record but makes a field argument be looked up as a name.
std::optional<int64_t> DecimalNumber(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  // A leading minus is parsed, so "-3" comes back as a number and the callers' range checks refuse
  // it.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// How the numbers of `last` records or fields run, for a message.
std::string NumberRange(const std::string& noun, int64_t last) {
  if (last == 1) return "the only " + noun + " is " + noun + " 1";
  return "the " + noun + "s are numbered 1 to " + std::to_string(last);
}

int64_t RecordNumber(std::string_view text) {
  const std::optional<int64_t> number = DecimalNumber(text);
  if (!number) throw console::UserError(Quoted(text) + " is not a record number.");
  return *number;
}

}  // namespace

int32_t RecordArgument(std::string_view text, int32_t last) {
  const int64_t number = RecordNumber(text);
  if (number < 1 || number > last) {
    // With last 0 every number ends up here, and NumberRange would say "1 to 0".
    if (last == 0) {
      throw console::UserError("There is no record " + std::to_string(number) + "; the database holds no records.");
    }
    throw console::UserError("There is no record " + std::to_string(number) + "; " + NumberRange("record", last) + ".");
  }
  return static_cast<int32_t>(number);
}

int32_t NewRecordArgument(std::string_view text, int32_t count) {
  const int64_t number = RecordNumber(text);
  // One past the end is accepted: with count 5, 1 to 6 pass. The 64-bit sum cannot overflow at the
  // largest count.
  if (number < 1 || number > int64_t{count} + 1) {
    const std::string numbers =
        count == 0 ? "only the number 1" : "the numbers 1 to " + std::to_string(int64_t{count} + 1);
    throw console::UserError("A new record can take " + numbers + ", not " + std::to_string(number) + ".");
  }
  return static_cast<int32_t>(number);
}

int32_t FieldArgument(std::string_view text) {
  const int32_t count = DbFieldCount();
  // Numbers win over names: a field named "7" cannot be reached by that name, even when 7 is out
  // of range.
  if (const std::optional<int64_t> number = DecimalNumber(text)) {
    if (*number < 1 || *number > count) {
      throw console::UserError("There is no field " + std::to_string(*number) + "; " + NumberRange("field", count) +
                               ".");
    }
    return static_cast<int32_t>(*number);
  }
  // The match is exact, and among equal names the lowest field number wins.
  for (int32_t field = 1; field <= count; ++field) {
    if (ShownFieldName(field) == text) return field;
  }
  throw console::UserError("There is no field named " + Quoted(text) + ".");
}

std::string ShownFieldName(int32_t field) { return console::ToShown(DbFieldName(field), false); }

}  // namespace tools
