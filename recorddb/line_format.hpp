// The record line encoding: fields joined by the field separator, and CR LF
// inside a value held as the line-break marker.
#pragma once

#include <string>
#include <string_view>

namespace recorddb {

inline constexpr char kFieldSeparator = '\x01';
inline constexpr char kLineBreakMarker = '\x02';
inline constexpr std::string_view kCrLf = "\r\n";

// Returns a stored value with every marker turned back into CR LF.
std::string DecodeValue(std::string_view stored);

// Returns value with every CR LF pair held as the marker; lone CR or LF stay.
std::string EncodeValue(std::string_view value);

}  // namespace recorddb
