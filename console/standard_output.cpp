// SPDX-License-Identifier: Apache-2.0
// The C library's stdout forgets why a write failed once its buffer has
// been dropped; on POSIX systems std::cout therefore writes to file
// descriptor 1 through a buffer of its own, which keeps the first failure's
// errno and drops everything after it.
#include "standard_output.hpp"

#include <cerrno>
#include <iostream>
#include <streambuf>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "console/user_error.hpp"
#include "recorddb/cause_words.hpp"

namespace console {

namespace {

#ifndef _WIN32
class DescriptorBuffer : public std::streambuf {
 public:
  DescriptorBuffer() { setp(bytes_, bytes_ + sizeof bytes_); }

  // The errno of the first failed write, 0 while none failed.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  // Writes what the buffer holds; false once a write has failed.
  bool Drain() {
    for (const char* next = pbase(); error_ == 0 && next < pptr();) {
      const ssize_t wrote = ::write(STDOUT_FILENO, next, static_cast<size_t>(pptr() - next));
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) error_ = wrote < 0 && errno != 0 ? errno : EIO;
      if (wrote > 0) next += wrote;
    }
    setp(bytes_, bytes_ + sizeof bytes_);
    return error_ == 0;
  }

  char bytes_[1 << 16];
  int error_ = 0;
};

// Never destroyed: std::cout is flushed once more as the program ends,
// after the destructors of statics such as this one would have run.
DescriptorBuffer& OutputBuffer() {
  static DescriptorBuffer& buffer = *new DescriptorBuffer;
  return buffer;
}
#endif

}  // namespace

void KeepOutputErrors() {
#ifndef _WIN32
  std::cout.rdbuf(&OutputBuffer());
#endif
}

void FinishOutput() {
  errno = 0;
  if (std::cout.flush()) return;
#ifndef _WIN32
  const int cause = OutputBuffer().error();
#else
  const int cause = errno;
#endif
  throw UserError("Cannot write the output: " + recorddb::CauseInEnglish(cause != 0 ? cause : EIO) + ".");
}

}  // namespace console
