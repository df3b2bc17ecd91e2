// SPDX-License-Identifier: MIT
// Times decoding and encoding a 1,000,000-line document in every encoding.
#include "common/documentfile.h"

#include <QElapsedTimer>
#include <cstdio>

int main() {
  QStringList lines;
  lines.reserve(1'000'000);
  for (int i = 0; i < 1'000'000; ++i)
    lines << QStringLiteral("line %1 with some text, caf\u00e9 and a tab\tend").arg(i);
  const TTextEncoding encodings[] = {TTextEncoding::Utf8, TTextEncoding::Utf8Bom,
                                     TTextEncoding::Utf16LE, TTextEncoding::Utf16BE,
                                     TTextEncoding::Windows1252};
  for (TTextEncoding encoding : encodings) {
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = EncodeDocument(lines, encoding, QStringLiteral("\r\n"));
    const qint64 encodeMs = timer.restart();
    const TDocumentText doc = DecodeDocument(bytes);
    const qint64 decodeMs = timer.elapsed();
    std::printf("%-13s %9lld bytes  encode %5lld ms  decode %5lld ms  (%lld lines)\n",
                qPrintable(EncodingName(encoding)), static_cast<long long>(bytes.size()),
                static_cast<long long>(encodeMs), static_cast<long long>(decodeMs),
                static_cast<long long>(doc.lines.size()));
  }
  return 0;
}
