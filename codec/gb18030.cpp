// SPDX-License-Identifier: Apache-2.0
// iconv-based conversion. One converter per direction is opened on first use
// and kept; the program is single-threaded.
#include "codec/gb18030.hpp"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace codec {

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts input; on an invalid or incomplete sequence, replaces one byte
  // with replacement when given, else fails.
  std::optional<std::string> Convert(std::string_view input, std::string_view replacement, bool lenient) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
      char* o = buffer;
      size_t oLeft = sizeof buffer;
      const size_t rc = iconv(cd_, &in, &inLeft, &o, &oLeft);
      const int error = errno;  // read before the append, which may change errno
      out.append(buffer, static_cast<size_t>(o - buffer));
      if (rc != static_cast<size_t>(-1) || error == E2BIG) continue;
      if (!lenient) return std::nullopt;
      out.append(replacement);
      ++in;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

Converter& ToGb18030() {
  static Converter converter("GB18030", "UTF-8");
  return converter;
}

Converter& ToUtf8() {
  static Converter converter("UTF-8", "GB18030");
  return converter;
}

}  // namespace

std::optional<std::string> Utf8ToGb18030(std::string_view utf8) { return ToGb18030().Convert(utf8, {}, false); }

std::optional<std::string> Gb18030ToUtf8(std::string_view gb) { return ToUtf8().Convert(gb, {}, false); }

std::string Gb18030ToUtf8Lossy(std::string_view gb) { return *ToUtf8().Convert(gb, "\xEF\xBF\xBD", true); }

}  // namespace codec
