// SPDX-License-Identifier: Apache-2.0
// The record line encoding: fields joined by the field separator, and CR LF
// inside a value held as the line-break marker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recorddb {

inline constexpr char kFieldSeparator = '\x01';
inline constexpr char kLineBreakMarker = '\x02';
inline constexpr std::string_view kCrLf = "\r\n";

// Returns a stored value with every marker turned back into CR LF.
std::string DecodeValue(std::string_view stored);

// Returns value with every CR LF pair held as the marker; lone CR or LF stay.
std::string EncodeValue(std::string_view value);

// True when value can be stored as a field: it holds no separator and no
// marker byte of its own.
bool StorableValue(std::string_view value);

// Returns fields 1..count of line as stored, missing ones empty and extra ones
// dropped, in one pass over the line.
std::vector<std::string_view> SplitFields(std::string_view line, int32_t count);

// Returns fields joined by the separator.
std::string JoinFields(const std::vector<std::string_view>& fields);

}  // namespace recorddb
