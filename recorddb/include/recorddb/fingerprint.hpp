// SPDX-License-Identifier: Apache-2.0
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

// Returns true when line has the form of a fingerprint of some password: the
// two salt characters, then 11 characters of the crypt alphabet.
bool LooksLikeFingerprint(std::string_view line);

// Returns true when the fingerprint tells password from every other one: at
// most 8 bytes, each below 0x80.
bool FingerprintCoversWhole(std::string_view password);

}  // namespace recorddb
