// The password fingerprint on the first line of a database file.
#pragma once

#include <string>
#include <string_view>

namespace recorddb {

// The salt text of the fingerprint; DES crypt uses its first two bytes.
inline constexpr const char* kFingerprintKey = "%4kQ=";

// Returns the 13-character traditional DES crypt of password under
// kFingerprintKey. Only the low 7 bits of the first 8 bytes count.
std::string PasswordFingerprint(std::string_view password);

}  // namespace recorddb
