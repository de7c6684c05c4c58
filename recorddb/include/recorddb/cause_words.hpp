// SPDX-License-Identifier: Apache-2.0
// The words for each cause of a failed open or save, as DbLastError gives it
// (a system error number, a Windows error past kWindowsErrorBase, or a kDb
// cause): one table, in English for the tools and in Chinese for the windows.
#pragma once

#include <cstdint>
#include <string>

namespace recorddb {

// Returns a short English phrase for cause, in words a user can act on; for a
// cause the table lacks, the system's own text.
std::string CauseInEnglish(int32_t cause);

// Returns a short Chinese phrase for cause, as GBK bytes; for a cause the
// table lacks, 错误代码 and its number.
std::string CauseInChinese(int32_t cause);

}  // namespace recorddb
