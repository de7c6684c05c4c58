// SPDX-License-Identifier: Apache-2.0
// DES_fcrypt is deprecated in OpenSSL 3 but is exactly the crypt, with its
// own salt table, that the file format was defined with.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "recorddb/fingerprint.hpp"

#include <openssl/des.h>

namespace recorddb {

std::string PasswordFingerprint(std::string_view password) {
  const std::string key(password);
  char result[14] = {};
  DES_fcrypt(key.c_str(), kFingerprintKey, result);
  return std::string(result);
}

}  // namespace recorddb

namespace recorddb {

bool LooksLikeFingerprint(std::string_view line) {
  constexpr std::string_view kAlphabet = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return line.size() == 13 && line.substr(0, 2) == std::string_view(kFingerprintKey, 2) &&
         line.find_first_not_of(kAlphabet, 2) == std::string_view::npos;
}

bool FingerprintCoversWhole(std::string_view password) {
  if (password.size() > 8) return false;
  for (const char byte : password) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

}  // namespace recorddb
