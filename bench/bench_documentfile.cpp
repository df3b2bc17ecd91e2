// SPDX-License-Identifier: MIT
// Times decoding and encoding a 1,000,000-line document in every encoding; given a file, also
// times each stage of the codec floor on it: read and decode, the read-back check, encode and
// save (into a temporary folder).
//
//   bench_documentfile [FILE]
#include "common/documentfile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

/// The peak resident memory of the process so far, in MB.
long PeakMb() {
  // getrusage fills ru_maxrss with the highest resident size the process has reached so far, in
  // kilobytes on Linux, so dividing by 1024 gives whole megabytes. The figure never drops, so a
  // later call also covers every earlier stage.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void TimeInMemory() {
  QStringList lines;
  // Reserving the million slots up front means the list is not regrown while it fills, so building
  // the list costs less before any timing starts.
  lines.reserve(1'000'000);
  for (int i = 0; i < 1'000'000; ++i)
    lines << QStringLiteral("line %1 with some text, caf\u00e9 and a tab\tend").arg(i);
  // Every line holds é and a tab, so each of these encodings, including the single-byte one, has
  // to map a non-ASCII character and a control character.
  const TTextEncoding encodings[] = {TTextEncoding::Utf8, TTextEncoding::Utf8Bom,
                                     TTextEncoding::Utf16LE, TTextEncoding::Utf16BE,
                                     TTextEncoding::Windows1252};
  for (TTextEncoding encoding : encodings) {
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = EncodeDocument(lines, encoding, QStringLiteral("\r\n"));
    // restart() returns the time since start() and starts the clock again, so encodeMs covers only
    // encoding and the decode time is measured from here.
    const qint64 encodeMs = timer.restart();
    // DecodeDocument is given only the bytes; the line count it yields is printed so a round trip
    // that lost or split lines shows up beside the times.
    const TDocumentText doc = DecodeDocument(bytes);
    const qint64 decodeMs = timer.elapsed();
    std::printf("%-13s %9lld bytes  encode %5lld ms  decode %5lld ms  (%lld lines)\n",
                qPrintable(EncodingName(encoding)), static_cast<long long>(bytes.size()),
                static_cast<long long>(encodeMs), static_cast<long long>(decodeMs),
                static_cast<long long>(doc.lines.size()));
  }
}

void TimeFile(const QString &aPath) {
  // The temporary folder, and the file saved into it, are removed when dir goes out of scope at
  // the end of this function.
  QTemporaryDir dir;
  QElapsedTimer timer;
  timer.start();
  const TDocumentText doc = ReadDocumentFile(aPath);
  std::printf("%s: %lld lines, %s\n", qPrintable(aPath), static_cast<long long>(doc.lines.size()),
              qPrintable(EncodingName(doc.encoding)));
  std::printf("read and decode %5lld ms  (peak %ld MB)\n", static_cast<long long>(timer.restart()),
              PeakMb());
  // The encoder takes the encoding and line break the file was read with, so the timed stages
  // write the document back in its own form.
  const TDocumentEncoder encoder(doc.lines, doc.encoding, doc.lineBreak);
  // An empty problem string is what counts as reading back.
  const bool readsBack = encoder.ReadBackProblem().isEmpty();
  std::printf("read-back check %5lld ms  (%s)\n", static_cast<long long>(timer.restart()),
              readsBack ? "reads back" : "does not read back");
  qint64 bytes = 0;
  // The callback only adds up chunk sizes, so this stage times encoding without any writing to
  // disk.
  encoder.WriteTo([&bytes](QByteArrayView aBytes) {
    bytes += aBytes.size();
    return true;
  });
  std::printf("encode          %5lld ms  (%lld bytes)\n", static_cast<long long>(timer.restart()),
              static_cast<long long>(bytes));
  // The output goes into the temporary folder, so FILE itself is never overwritten.
  SaveFile(dir.filePath(QStringLiteral("out.txt")), encoder.Source());
  std::printf("encode and save %5lld ms  (peak %ld MB)\n", static_cast<long long>(timer.restart()),
              PeakMb());
}

} // namespace

int main(int argc, char **argv) {
  // Any argument switches to timing that file; argv is in the local 8-bit encoding, hence
  // fromLocal8Bit.
  if (argc > 1)
    TimeFile(QString::fromLocal8Bit(argv[1]));
  else
    TimeInMemory();
  return 0;
}
