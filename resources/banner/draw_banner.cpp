// SPDX-License-Identifier: Apache-2.0
// draw_banner: draws the dictionary's banner and writes it as the BMP file
// that the program carries. The build runs it for each scale the window
// shows, with the version and site address it is built with:
//
//   draw_banner OUTPUT.bmp SCALE VERSION SITE_URL
//
// The file is a (350 x SCALE) x (37 x SCALE) BMP: a 14-byte file header, a
// 40-byte info header, 24 bits per pixel, rows stored bottom-up and padded
// to four bytes, image size field 0 and 2834 pixels per metre at scale 1
// (times SCALE above it); two zero bytes after the pixels end the file,
// whose size the header states (38,980 bytes at scale 1). The picture shows
// the site address's host name.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 37;
constexpr int kHeaderBytes = 14 + 40;
constexpr int kTrailingBytes = 2;
constexpr int kPixelsPerMetre = 2834;

const char* const kName = "\xE9\x9C\x81\xE5\xB7\x9D\xE6\x88\x90\xE8\xAF\xAD\xE5\xB0\x8F\xE8\xAF\x8D\xE5\x85\xB8";  // 霁川成语小词典 (UTF-8)

// The host name of a site address: what lies between "//" and the next '/'.
std::string HostName(const std::string& url) {
  const size_t scheme = url.find("//");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 2;
  return url.substr(start, url.find('/', start) - start);
}

QImage Draw(int scale, const char* version, const std::string& address) {
  QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient gradient(0, 0, kWidth, kHeight);
  gradient.setColorAt(0.0, QColor(8, 46, 64));
  gradient.setColorAt(0.6, QColor(14, 78, 86));
  gradient.setColorAt(1.0, QColor(22, 96, 92));
  painter.fillRect(QRect(0, 0, kWidth, kHeight), gradient);
  painter.setPen(QColor(255, 255, 255, 28));
  painter.drawLine(0, kHeight - 1, kWidth, kHeight - 1);

  QFont large(QStringLiteral("WenQuanYi Micro Hei"));
  large.setPixelSize(21);
  painter.setFont(large);
  painter.setPen(QColor(232, 244, 240));
  const QString title = QString::fromUtf8(kName) + QLatin1Char(' ') + QLatin1String(version);
  painter.drawText(QRect(10, 0, 240, kHeight), Qt::AlignLeft | Qt::AlignVCenter, title);

  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(10);
  painter.setFont(small);
  painter.setPen(QColor(176, 214, 208));
  painter.drawText(QRect(0, 0, kWidth - 8, kHeight - 4), Qt::AlignRight | Qt::AlignBottom,
                   QString::fromStdString(address));
  return image;
}

void Put16(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, int value) {
  Put16(out, value & 0xFFFF);
  Put16(out, (value >> 16) & 0xFFFF);
}

QByteArray Encode(const QImage& image, int scale) {
  const int width = image.width();
  const int height = image.height();
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  QByteArray out;
  out.append("BM");
  Put32(out, kHeaderBytes + rowBytes * height + kTrailingBytes);
  Put32(out, 0);             // reserved
  Put32(out, kHeaderBytes);  // offset of the pixels
  Put32(out, 40);            // info header size
  Put32(out, width);
  Put32(out, height);  // positive: bottom-up
  Put16(out, 1);        // planes
  Put16(out, 24);       // bits per pixel
  Put32(out, 0);        // BI_RGB
  Put32(out, 0);        // image size
  Put32(out, kPixelsPerMetre * scale);
  Put32(out, kPixelsPerMetre * scale);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours
  for (int y = height - 1; y >= 0; --y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      out.append(static_cast<char>(qBlue(row[x])));
      out.append(static_cast<char>(qGreen(row[x])));
      out.append(static_cast<char>(qRed(row[x])));
    }
    out.append(QByteArray(rowBytes - width * 3, '\0'));
  }
  out.append(QByteArray(kTrailingBytes, '\0'));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs("Usage: draw_banner OUTPUT.bmp SCALE VERSION SITE_URL\n"
               "Draws the dictionary's banner at SCALE (1 or 2) into OUTPUT.bmp.\n",
               stdout);
    return 0;
  }
  const int scale = argc == 5 ? std::atoi(argv[2]) : 0;
  if (scale < 1 || scale > 4) {
    std::fputs("Usage: draw_banner OUTPUT.bmp SCALE VERSION SITE_URL (SCALE from 1 to 4)\n", stderr);
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QFile file(QString::fromLocal8Bit(argv[1]));
  const QByteArray bmp = Encode(Draw(scale, argv[3], HostName(argv[4])), scale);
  if (!file.open(QIODevice::WriteOnly) || file.write(bmp) != bmp.size() || !file.flush()) {
    std::fprintf(stderr, "draw_banner: cannot write %s.\n", argv[1]);
    return 1;
  }
  return 0;
}
