// SPDX-License-Identifier: Apache-2.0
// Traditional Chinese characters turned into simplified ones, so that a
// reader from Taiwan or Hong Kong finds the dictionary's simplified idioms.
// The conversion is OpenCC's "t2s": the library itself on Linux, a table
// generated at build time from OpenCC's character dictionary on Windows.
#pragma once

#include <string>
#include <string_view>

namespace dictionary {

// Returns gbk (GBK/GB18030 bytes) with its traditional characters made
// simplified, as GB18030 bytes; text with none, or that is not valid
// GB18030, comes back unchanged.
std::string SimplifiedText(std::string_view gbk);

}  // namespace dictionary
