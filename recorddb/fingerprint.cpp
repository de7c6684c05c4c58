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
