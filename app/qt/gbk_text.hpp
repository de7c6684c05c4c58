// SPDX-License-Identifier: Apache-2.0
// The one crossing between the dictionary's GBK/GB18030 byte strings and
// Qt's Unicode strings. CR LF, the engine's line break, is Qt's "\n".
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace dictionary {

// Returns gbk as a QString with each CR LF made "\n"; bytes that begin no
// valid character show as U+FFFD.
QString FromGbk(std::string_view gbk);

// Returns text as GB18030 bytes; "" when text has no GB18030 form.
std::string ToGbk(const QString& text);

}  // namespace dictionary
