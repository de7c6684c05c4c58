// SPDX-License-Identifier: Apache-2.0
// Conversion through codec/ (iconv), so that every text the window shows or
// reads passes one place.
#include "gbk_text.hpp"

#include "codec/gb18030.hpp"

namespace dictionary {

QString FromGbk(std::string_view gbk) {
  const std::string utf8 = codec::Gb18030ToUtf8Lossy(gbk);
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string ToGbk(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return codec::Utf8ToGb18030(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))).value_or("");
}

}  // namespace dictionary
