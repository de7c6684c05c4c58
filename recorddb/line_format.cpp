#include "recorddb/line_format.hpp"

#include "runtime/bytes.hpp"

namespace recorddb {

std::string DecodeValue(std::string_view stored) {
  return runtime::ReplaceAll(stored, std::string_view(&kLineBreakMarker, 1), kCrLf);
}

std::string EncodeValue(std::string_view value) {
  return runtime::ReplaceAll(value, kCrLf, std::string_view(&kLineBreakMarker, 1));
}

}  // namespace recorddb
