// SPDX-License-Identifier: MIT
#include "common/documentfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Returns an empty array when the file cannot be opened, so a vanished file compares like an empty
// one.
QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

// Records a test failure when the file cannot be opened or fewer bytes than given are written.
void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

// Every line of the reader, from its pieces read last first; an empty piece ends the document.
// With aTexts, the lines may point into the pieces' texts, which it keeps.
QStringList ReadBackward(TDocumentBackwardReader &reader, std::vector<QString> *aTexts = nullptr) {
  // The reader returns pieces from the end of the document backwards. They are collected in that
  // order and joined in reverse, so the result is in document order; for example, pieces {c} then
  // {a, b} give a, b, c.
  std::vector<QStringList> pieces;
  const auto previous = [&] {
    if (!aTexts)
      return reader.Previous();
    // Each call gets a new text slot in aTexts, kept for as long as the caller keeps the vector,
    // so lines that point into it stay readable.
    QStringList lines = reader.Previous(aTexts->emplace_back());
    return lines;
  };
  for (QStringList lines = previous(); !lines.isEmpty(); lines = previous())
    pieces.push_back(std::move(lines));
  QStringList all;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
    all += *piece;
  return all;
}

// Every line is followed by LF, the last one included, so {"a", "b"} gives "a\nb\n", which is the
// layout EncodeDocument gives with LF.
QString LinesToTextWithLf(const QStringList &lines) {
  QString text;
  for (const QString &line : lines)
    text += line + u'\n';
  return text;
}

} // namespace

// Declaring the metatype is what lets TTextEncoding be a QTest data column and be fetched with
// QFETCH and QTEST.
Q_DECLARE_METATYPE(TTextEncoding)

class TstDocumentFile : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void decode_data();
  void decode();
  void roundTrip_data();
  void roundTrip();
  void roundTripAtEveryOffset_data();
  void roundTripAtEveryOffset();
  void windows1252EveryByteUnchanged();
  void encodeRefusesWhatWindows1252CannotHold();
  void utf8WritesLoneSurrogateAsReplacement();
  void lineBreakDefaultsToLf();
  void readReportsReasonAndName();
  void readProgressCanCancel();
  void atomicWriteReplacesAndKeepsPermissions();
  void failedSaveLeavesOldFileWhole();
  void streamRefusedOnceItPassesTheCap();
  void readBack_data();
  void readBack();
  void lineHoldingABreakNeverReadsBack();
  void readInPiecesDecodesAsWhole_data();
  void readInPiecesDecodesAsWhole();
  void readBackwardDecodesAsWhole_data();
  void readBackwardDecodesAsWhole();
  void readBackwardNoticesAChangedFile();
  void encodesLongLinesInPieces();
  void lineWriterWritesAsWhole_data();
  void lineWriterWritesAsWhole();
  void encodesLongDocumentsAsLineByLine_data();
  void encodesLongDocumentsAsLineByLine();
  void unrepresentableLineLeavesFileUntouched();
  void lineInPartsAsLineWhole_data();
  void lineInPartsAsLineWhole();
};

// Each row gives bytes, the lines they decode to, the encoding found and the first line break met,
// or an empty string when there is none. A final break never adds an empty line, so "\n\n" is two
// empty lines and not three.
void TstDocumentFile::decode_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<QString>("lineBreak");

  // Turns a char16_t literal into a QString, so the expected lines can be written with the
  // characters themselves.
  const auto u = [](const char16_t *s) { return QStringView(s).toString(); };
  QTest::newRow("empty") << QByteArray() << QStringList() << TTextEncoding::Utf8 << QString();
  QTest::newRow("no terminator") << QByteArray("abc") << QStringList{"abc"} << TTextEncoding::Utf8
                                 << QString();
  QTest::newRow("mixed terminators")
      << QByteArray("a\r\nb\rc\nd\n") << QStringList{"a", "b", "c", "d"} << TTextEncoding::Utf8
      << QStringLiteral("\r\n");
  QTest::newRow("first break is LF") << QByteArray("a\nb\r\n") << QStringList{"a", "b"}
                                     << TTextEncoding::Utf8 << QStringLiteral("\n");
  // The first CR ends "a" and the CR LF that follows ends an empty line, so the break recorded is
  // the first one found, a lone CR.
  QTest::newRow("CR then LF CR") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"}
                                 << TTextEncoding::Utf8 << QStringLiteral("\r");
  QTest::newRow("empty lines") << QByteArray("\n\n") << QStringList{"", ""} << TTextEncoding::Utf8
                               << QStringLiteral("\n");
  QTest::newRow("utf8") << QByteArray("gr\xC3\xBC\xC3\x9F\n\xF0\x9F\x98\x80")
                        << QStringList{u(u"grüß"), u(u"😀")} << TTextEncoding::Utf8
                        << QStringLiteral("\n");
  // A mark at the very start is dropped from the text and the encoding becomes Utf8Bom. The rows
  // after this one show that the same bytes anywhere later are kept as U+FEFF characters.
  QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFx\r\n") << QStringList{"x"}
                            << TTextEncoding::Utf8Bom << QStringLiteral("\r\n");
  QTest::newRow("mark's bytes starting a later line are text")
      << QByteArray("a\n\xEF\xBB\xBF"
                    "b\n\xEF\xBB\xBF")
      << QStringList{"a", u(u"\uFEFFb"), u(u"\uFEFF")} << TTextEncoding::Utf8
      << QStringLiteral("\n");
  QTest::newRow("marks' bytes after the mark are text, every one")
      << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFx\n\xEF\xBB\xBF\xEF\xBB\xBF")
      << QStringList{u(u"\uFEFF\uFEFFx"), u(u"\uFEFF\uFEFF")} << TTextEncoding::Utf8Bom
      << QStringLiteral("\n");
  QTest::newRow("second bom is text")
      << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringList{u(u"\uFEFFx")}
      << TTextEncoding::Utf8Bom << QString();
  QTest::newRow("utf16 le") << QByteArray("\xFF\xFE"
                                          "a\0\n\0\xAC\x20",
                                          8)
                            << QStringList{"a", u(u"€")} << TTextEncoding::Utf16LE
                            << QStringLiteral("\n");
  QTest::newRow("utf16 be") << QByteArray("\xFE\xFF\0a\0\r\0\n\x20\xAC", 10)
                            << QStringList{"a", u(u"€")} << TTextEncoding::Utf16BE
                            << QStringLiteral("\r\n");
  // Once any byte is not valid UTF-8, every byte of the document is read as Windows-1252,
  // including earlier lines that were valid UTF-8, as the row about valid lines before the invalid
  // one shows.
  QTest::newRow("invalid utf8 is 1252")
      << QByteArray("caf\xE9\n\x80\x81\x9D\x9F") << QStringList{u(u"café"), u(u"€\u0081\u009DŸ")}
      << TTextEncoding::Windows1252 << QStringLiteral("\n");
  QTest::newRow("overlong is 1252")
      << QByteArray("\xC0\x80") << QStringList{u(u"À€")} << TTextEncoding::Windows1252 << QString();
  QTest::newRow("surrogate in utf8 is 1252")
      << QByteArray("\xED\xA0\x80") << QStringList{u(u"í\u00A0€")} << TTextEncoding::Windows1252
      << QString();
  QTest::newRow("truncated sequence is 1252") << QByteArray("a\xE2\x82") << QStringList{u(u"aâ‚")}
                                              << TTextEncoding::Windows1252 << QString();
  QTest::newRow("bad utf8 after bom is 1252")
      << QByteArray("\xEF\xBB\xBF\xFF") << QStringList{u(u"ï»¿ÿ")} << TTextEncoding::Windows1252
      << QString();
  // A UTF-16 mark followed by an odd number of bytes cannot be UTF-16, so the mark's own bytes are
  // decoded as Windows-1252 text.
  QTest::newRow("odd utf16 is 1252") << QByteArray("\xFF\xFEz") << QStringList{u(u"ÿþz")}
                                     << TTextEncoding::Windows1252 << QString();
  // A CR as the very last byte is a break like any other and is recorded as the line break; it
  // adds no empty line after "a".
  QTest::newRow("CR at the very end")
      << QByteArray("a\r") << QStringList{"a"} << TTextEncoding::Utf8 << QStringLiteral("\r");
  QTest::newRow("CR only") << QByteArray("a\rb\r\rc") << QStringList{"a", "b", "", "c"}
                           << TTextEncoding::Utf8 << QStringLiteral("\r");
  QTest::newRow("valid lines before the invalid one are 1252 too")
      << QByteArray("ab\r\n\xC3\xA9\nx\n\xA9") << QStringList{"ab", u(u"Ã©"), "x", u(u"©")}
      << TTextEncoding::Windows1252 << QStringLiteral("\r\n");
  // The first break is recorded even though it comes after bytes that force Windows-1252.
  QTest::newRow("first break after the ASCII lines")
      << QByteArray("ab\xE9\rc") << QStringList{u(u"abé"), "c"} << TTextEncoding::Windows1252
      << QStringLiteral("\r");
  // The two bytes before the LF start a sequence the LF cuts off, so that line is invalid UTF-8
  // and the whole document falls to Windows-1252.
  QTest::newRow("sequence cut by a break is 1252")
      << QByteArray("x\n0123456789\xE2\x82\n\xAC") << QStringList{"x", u(u"0123456789â‚"), u(u"¬")}
      << TTextEncoding::Windows1252 << QStringLiteral("\n");
  QTest::newRow("bom then ASCII lines then 1252")
      << QByteArray("\xEF\xBB\xBF"
                    "a\nb\n\xFF")
      << QStringList{u(u"ï»¿a"), "b", u(u"ÿ")} << TTextEncoding::Windows1252
      << QStringLiteral("\n");
  QTest::newRow("mark's bytes starting a later line, then 1252")
      << QByteArray("a\n\xEF\xBB\xBF"
                    "b\n\xFF")
      << QStringList{"a", u(u"ï»¿b"), u(u"ÿ")} << TTextEncoding::Windows1252
      << QStringLiteral("\n");
  QTest::newRow("invalid byte deep in a long line")
      << QByteArray("0123456789abcdef0123456789\x80z")
      << QStringList{u(u"0123456789abcdef0123456789€z")} << TTextEncoding::Windows1252 << QString();
}

// QTEST compares each field with the column of the same name in the current row.
void TstDocumentFile::decode() {
  QFETCH(QByteArray, bytes);
  const TDocumentText doc = DecodeDocument(bytes);
  QTEST(doc.lines, "lines");
  QTEST(doc.encoding, "encoding");
  QTEST(doc.lineBreak, "lineBreak");
}

// The start column holds the bytes the encoded document must begin with: the mark for UTF-8 with a
// mark and for both UTF-16 orders, and nothing for plain UTF-8 and Windows-1252.
void TstDocumentFile::roundTrip_data() {
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<QString>("lineBreak");
  QTest::addColumn<QByteArray>("start");
  QTest::newRow("utf8") << TTextEncoding::Utf8 << QStringLiteral("\n") << QByteArray();
  QTest::newRow("utf8 bom") << TTextEncoding::Utf8Bom << QStringLiteral("\r\n")
                            << QByteArray("\xEF\xBB\xBF");
  QTest::newRow("utf16 le") << TTextEncoding::Utf16LE << QStringLiteral("\r")
                            << QByteArray("\xFF\xFE");
  QTest::newRow("utf16 be") << TTextEncoding::Utf16BE << QStringLiteral("\r\n")
                            << QByteArray("\xFE\xFF");
  QTest::newRow("windows-1252") << TTextEncoding::Windows1252 << QStringLiteral("\n")
                                << QByteArray();
}

void TstDocumentFile::roundTrip() {
  QFETCH(TTextEncoding, encoding);
  QFETCH(QString, lineBreak);
  QFETCH(QByteArray, start);
  // The lines include an empty one, one of a single space, and characters that Windows-1252 holds
  // above 0x7F. Characters it lacks are added only for the other encodings, and a lone surrogate
  // only for UTF-16, the only encoding that can carry one.
  QStringList lines{"", QString::fromUtf16(u"café € ‰ Ÿ \u0081"), "plain", " "};
  if (encoding != TTextEncoding::Windows1252)
    lines << QString::fromUtf16(u"日本 😀 \uFEFF");
  if (encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE)
    lines << QString(QChar(0xD800)); // a lone surrogate survives in UTF-16
  const QByteArray bytes = EncodeDocument(lines, encoding, lineBreak);
  QVERIFY(bytes.startsWith(start));
  const TDocumentText doc = DecodeDocument(bytes);
  QCOMPARE(doc.lines, lines);
  QCOMPARE(doc.encoding, encoding);
  QCOMPARE(doc.lineBreak, lineBreak);
  // Encoding what was decoded must give the same bytes again, so a document opened and saved
  // unchanged keeps its file byte for byte.
  QCOMPARE(EncodeDocument(doc.lines, doc.encoding, doc.lineBreak), bytes);
}

void TstDocumentFile::roundTripAtEveryOffset_data() {
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<QString>("special");
  QTest::newRow("utf8 2 bytes") << TTextEncoding::Utf8 << QString::fromUtf16(u"é");
  QTest::newRow("utf8 3 bytes") << TTextEncoding::Utf8 << QString::fromUtf16(u"€");
  QTest::newRow("utf8 4 bytes") << TTextEncoding::Utf8 << QString::fromUtf16(u"😀");
  QTest::newRow("utf16 be") << TTextEncoding::Utf16BE << QString::fromUtf16(u"日");
  QTest::newRow("windows-1252") << TTextEncoding::Windows1252 << QString::fromUtf16(u"‰");
}

// Long ASCII runs with one other character at every position: the bulk paths of the codec
// hand over to the character-by-character ones at any alignment.
void TstDocumentFile::roundTripAtEveryOffset() {
  QFETCH(TTextEncoding, encoding);
  QFETCH(QString, special);
  QStringList lines;
  const QString run = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
  // Each line has 20 ASCII characters with the special one inserted at index at, followed by a
  // line holding just the prefix. For example, at = 3 gives "abc" + special +
  // "defghijklmnopqrstuvw", then "abc".
  for (int at = 0; at <= 20; ++at)
    lines << run.left(at) + special + run.mid(at, 20 - at) << run.left(at);
  const QByteArray bytes = EncodeDocument(lines, encoding, "\n");
  const TDocumentText doc = DecodeDocument(bytes);
  QCOMPARE(doc.encoding, encoding);
  QCOMPARE(doc.lines, lines);
  QCOMPARE(EncodeDocument(doc.lines, doc.encoding, doc.lineBreak), bytes);
  // For UTF-8, the bytes must also match Qt's own conversion of the LF-terminated text.
  if (encoding == TTextEncoding::Utf8)
    QCOMPARE(bytes, LinesToTextWithLf(lines).toUtf8());
}

// Every byte value except CR and LF is written in rows of up to 16, each ending in CR LF, which
// gives 16 lines. Decoding as Windows-1252 and encoding again must restore every byte, including
// those that decode to control characters such as U+0081.
void TstDocumentFile::windows1252EveryByteUnchanged() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n')
      bytes.append(char(b));
    if (b % 16 == 15)
      bytes.append("\r\n");
  }
  const TDocumentText doc = DecodeDocument(bytes);
  QCOMPARE(doc.encoding, TTextEncoding::Windows1252);
  QCOMPARE(doc.lines.size(), 16);
  QCOMPARE(EncodeDocument(doc.lines, doc.encoding, doc.lineBreak), bytes);
}

void TstDocumentFile::encodeRefusesWhatWindows1252CannotHold() {
  // U+0080 is not a Windows-1252 character: byte 0x80 is the euro sign.
  for (const QChar c : {QChar(0x65E5), QChar(0x0080)}) {
    try {
      EncodeDocument({"ok", QStringLiteral("x") + c}, TTextEncoding::Windows1252, "\n");
      QFAIL("no error");
    } catch (const TError &e) {
      QVERIFY2(e.Message().startsWith(QStringLiteral("Line 2 holds the character U+")),
               qPrintable(e.Message()));
    }
  }
  // A long document is looked at in two halves at once: the error names the first such line
  // whichever half holds it.
  QStringList lines(40'000, QStringLiteral("ok"));
  lines[30'000] = QStringLiteral("x") + QChar(0x65E5);
  for (const qsizetype first : {qsizetype(30'000), qsizetype(10)}) {
    lines[first] = QStringLiteral("y") + QChar(0x0080);
    try {
      EncodeDocument(lines, TTextEncoding::Windows1252, "\n");
      QFAIL("no error");
    } catch (const TError &e) {
      QVERIFY2(e.Message().startsWith(QStringLiteral("Line %1 holds").arg(first + 1)),
               qPrintable(e.Message()));
    }
  }
}

void TstDocumentFile::utf8WritesLoneSurrogateAsReplacement() {
  // A low surrogate followed by a high one are both unpaired, and each becomes its own three-byte
  // replacement sequence, before the final LF.
  const QString lone = QStringLiteral("a") + QChar(0xDC00) + QChar(0xD800);
  QCOMPARE(EncodeDocument({lone}, TTextEncoding::Utf8, "\n"),
           QByteArray("a\xEF\xBF\xBD\xEF\xBF\xBD\n"));
}

void TstDocumentFile::lineBreakDefaultsToLf() {
  QCOMPARE(EncodeDocument({"a", "b"}, TTextEncoding::Utf8, QString()), QByteArray("a\nb\n"));
  // An empty document in UTF-16 LE is just the mark, with no break after it.
  QCOMPARE(EncodeDocument({}, TTextEncoding::Utf16LE, "\n"), QByteArray("\xFF\xFE"));
}

void TstDocumentFile::readReportsReasonAndName() {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  // A path that does not exist and a path that is a directory must each be refused with a message
  // naming both the path and the reason.
  for (const QString &path : {missing, dir.path()}) {
    try {
      ReadDocumentFile(path);
      QFAIL("no error");
    } catch (const TError &e) {
      QVERIFY2(e.Message().contains(path), qPrintable(e.Message()));
      QVERIFY2(e.Message().contains(path == missing ? QStringLiteral("No such file")
                                                    : QStringLiteral("directory")),
               qPrintable(e.Message()));
    }
  }
  // A file too large to be a document is refused before it is read (a sparse file here).
  const QString huge = dir.filePath(QStringLiteral("huge.txt"));
  QFile hugeFile(huge);
  // The resize makes a file one byte over kMaxFileSize without writing its bytes, so the size
  // check alone must refuse it.
  QVERIFY(hugeFile.open(QIODevice::WriteOnly) && hugeFile.resize(kMaxFileSize + 1));
  hugeFile.close();
  try {
    ReadDocumentFile(huge);
    QFAIL("no error");
  } catch (const TError &e) {
    QVERIFY2(e.Message().contains(QStringLiteral("larger than 2 GiB")), qPrintable(e.Message()));
  }
  try {
    // Saving into a directory that does not exist must fail with a message naming the file.
    SaveFile(dir.filePath(QStringLiteral("no/such/dir/f.txt")), "x");
    QFAIL("no error");
  } catch (const TError &e) {
    QVERIFY2(e.Message().contains(QStringLiteral("f.txt")), qPrintable(e.Message()));
  }
}

void TstDocumentFile::readProgressCanCancel() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.txt"));
  // 2,000,000 repeats of the 5-byte "line\n" make 10,000,000 bytes.
  const QByteArray bytes = QByteArray("line\n").repeated(2'000'000); // 10 MB: several chunks
  WriteBytes(path, bytes);
  QList<qint64> seen;
  // The callback gets the bytes done and the total, and returning true carries on. Returning
  // whether the total equals the file size also checks the total it reports.
  const TDocumentText doc = ReadDocumentFile(path, [&](qint64 done, qint64 total) {
    seen << done;
    return total == bytes.size();
  });
  QCOMPARE(doc.lines.size(), 2'000'000);
  QVERIFY(seen.size() >= 2);
  // The callback ran at least twice, and the last call reports every byte done.
  QCOMPARE(seen.last(), bytes.size());
  int calls = 0;
  // A callback that returns false on its first call must end the read with TOperationCancelled
  // after exactly one call.
  QVERIFY_THROWS_EXCEPTION(TOperationCancelled, ReadDocumentFile(path, [&](qint64, qint64) {
                             ++calls;
                             return false;
                           }));
  QCOMPARE(calls, 1);
}

void TstDocumentFile::atomicWriteReplacesAndKeepsPermissions() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.txt"));
  // The file is written in UTF-16 BE and read back without naming an encoding, so the mark alone
  // must let the reader detect it.
  WriteDocumentFile(path, {"new"}, TTextEncoding::Utf16BE, "\n");
  QCOMPARE(ReadDocumentFile(path).lines, QStringList{"new"});

  const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup;
  QVERIFY(QFile::setPermissions(path, perms));
  SaveFile(path, "replaced");
  QCOMPARE(ReadBytes(path), QByteArray("replaced"));
  // The mask 0x7077 keeps the owner, group and other bits and leaves out Qt's current-user bits.
  // This way the owner-execute bit set before is shown to survive the save that replaced the
  // bytes.
  QCOMPARE(QFile::permissions(path) & 0x7077, perms & 0x7077);
}

void TstDocumentFile::failedSaveLeavesOldFileWhole() {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("locked"));
  QVERIFY(QDir().mkdir(folder));
  const QString path = folder + QStringLiteral("/doc.txt");
  WriteBytes(path, "old contents\n");
  // A writable file in a locked folder is rewritten in place; a read-only one is refused.
  QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
  // A folder without write permission admits no new file, so the save cannot use a temporary file
  // there, and the read-only document cannot be rewritten in place either.
  QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  // Write permission is given back to the folder on every exit, so QTemporaryDir can remove it.
  const auto unlock = qScopeGuard([&] {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  });
  // A privileged user writes anywhere; there the folder cannot make a save fail.
  QFile probe(folder + QStringLiteral("/probe"));
  if (probe.open(QIODevice::WriteOnly))
    QSKIP("permissions do not restrict this user");
  // The failed save must leave the old bytes as they were, and the folder listing, hidden files
  // included, must hold only the document, so no partial file is left beside it.
  QVERIFY_THROWS_EXCEPTION(TError, WriteDocumentFile(path, {"new"}, TTextEncoding::Utf8, "\n"));
  QCOMPARE(ReadBytes(path), QByteArray("old contents\n"));
  QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.txt"});
}

void TstDocumentFile::streamRefusedOnceItPassesTheCap() {
  // An endless stream: the refusal comes as soon as the cap is passed, not at its end.
  qint64 supplied = 0;
  // The reader fills every byte it is asked for and reports them all, so the stream never ends.
  const auto endless = [&supplied](char *data, qint64 size) {
    std::memset(data, 'a', size_t(size));
    supplied += size;
    return size;
  };
  try {
    ReadStreamBytes(endless, QStringLiteral("the standard input"), 1'000'000);
    QFAIL("an endless stream was read to its end");
  } catch (const TError &e) {
    QVERIFY2(e.Message().contains(QStringLiteral("the standard input")), qPrintable(e.Message()));
    // The cap may appear in the message with or without digit grouping; either form is accepted.
    QVERIFY2(e.Message().contains(QStringLiteral("1,000,000")) ||
                 e.Message().contains(QStringLiteral("1000000")),
             qPrintable(e.Message()));
  }
  // Reading must stop at most 65,536 bytes past the 1,000,000-byte cap.
  QVERIFY(supplied <= 1'000'000 + (qint64(1) << 16));

  // A stream up to the cap is read whole; a failing one is named.
  QByteArray source(300'000, 'x');
  qint64 at = 0;
  const QByteArray got = ReadStreamBytes(
      [&](char *data, qint64 size) {
        const qint64 n = std::min<qint64>(size, source.size() - at);
        std::memcpy(data, source.constData() + at, size_t(n));
        at += n;
        return n;
      },
      QStringLiteral("the standard input"), source.size());
  QCOMPARE(got, source);
  // A reader that returns -1 must make ReadStreamBytes throw.
  QVERIFY_THROWS_EXCEPTION(TError, ReadStreamBytes([](char *, qint64) { return qint64(-1); },
                                                   QStringLiteral("the standard input")));
}

// Each row gives the lines, the encoding they are written in, whether decoding the written bytes
// gives the same lines, and the encoding ReadBackEncoding offers for them.
void TstDocumentFile::readBack_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<bool>("readsBack");
  QTest::addColumn<TTextEncoding>("offered");
  const QString feff(QChar(0xFEFF));
  const QString cp = QString::fromLatin1("\xFE\xFF"); // the bytes FE FF in Windows-1252
  const QString lone(QChar(0xD800));
  QTest::newRow("plain utf-8") << QStringList{"a", "b"} << TTextEncoding::Utf8 << true
                               << TTextEncoding::Utf8;
  // U+FEFF starting plain UTF-8 would be taken for the mark and dropped on reading, so the
  // encoding with the mark is offered instead, since its own mark comes first.
  QTest::newRow("utf-8 beginning with U+FEFF")
      << QStringList{feff + "x"} << TTextEncoding::Utf8 << false << TTextEncoding::Utf8Bom;
  QTest::newRow("utf-8 with mark beginning with U+FEFF")
      << QStringList{feff + "x", "y"} << TTextEncoding::Utf8Bom << true << TTextEncoding::Utf8Bom;
  QTest::newRow("windows-1252 beginning like a utf-16 be mark")
      << QStringList{cp + "ab"} << TTextEncoding::Windows1252 << false << TTextEncoding::Utf8;
  QTest::newRow("windows-1252 beginning like a utf-16 le mark")
      << QStringList{QString::fromLatin1("\xFF\xFE") + "ab"} << TTextEncoding::Windows1252 << false
      << TTextEncoding::Utf8;
  // These characters written in Windows-1252 give bytes whose first two are valid UTF-8 and whose
  // last is not. The whole document therefore decodes as Windows-1252 again and reads back. The
  // next row keeps only the valid pair, which decodes as UTF-8 and does not read back.
  QTest::newRow("windows-1252 bytes that are valid utf-8")
      << QStringList{QString::fromLatin1("\xC3\xA9t\xE9")} << TTextEncoding::Windows1252 << true
      << TTextEncoding::Utf8;
  QTest::newRow("windows-1252 that is all utf-8")
      << QStringList{QString::fromLatin1("\xC3\xA9")} << TTextEncoding::Windows1252 << false
      << TTextEncoding::Utf8;
  // UTF-8 writes a lone surrogate as a replacement character, so it cannot read back there, and
  // UTF-16 LE is offered.
  QTest::newRow("lone surrogate in utf-8")
      << QStringList{"a" + lone} << TTextEncoding::Utf8 << false << TTextEncoding::Utf16LE;
  QTest::newRow("lone surrogate in utf-16")
      << QStringList{"a" + lone} << TTextEncoding::Utf16BE << true << TTextEncoding::Utf16LE;
  QTest::newRow("utf-16 beginning with U+FEFF")
      << QStringList{feff} << TTextEncoding::Utf16LE << true << TTextEncoding::Utf8Bom;
  // With no lines, every encoding reads back, and the plain UTF-8 offer is kept.
  QTest::newRow("no lines") << QStringList{} << TTextEncoding::Windows1252 << true
                            << TTextEncoding::Utf8;
  QTest::newRow("windows-1252 all ASCII")
      << QStringList{"a", "b"} << TTextEncoding::Windows1252 << true << TTextEncoding::Utf8;
  QTest::newRow("windows-1252 valid utf-8 line before an invalid one")
      << QStringList{QString::fromLatin1("\xC3\xA9"), QString::fromLatin1("\xE9")}
      << TTextEncoding::Windows1252 << true << TTextEncoding::Utf8;
  QTest::newRow("windows-1252 beginning like a utf-8 mark")
      << QStringList{QString::fromLatin1("\xEF\xBB\xBF") + "a"} << TTextEncoding::Windows1252
      << false << TTextEncoding::Utf8;
  QTest::newRow("lone surrogate on a later line")
      << QStringList{"a", "b" + lone} << TTextEncoding::Utf8Bom << false << TTextEncoding::Utf16LE;
  QTest::newRow("U+FEFF on a later line")
      << QStringList{"a", feff + "b"} << TTextEncoding::Utf8 << true << TTextEncoding::Utf8;
  // Long documents are looked at in two halves at once; what settles the answer is in the
  // second half.
  QStringList many(40'000, QStringLiteral("a"));
  QStringList loneFarDown = many;
  // Index 35,000 lies in the second half of the 40,000 lines, so that half must settle the answer.
  loneFarDown[35'000] += lone;
  QTest::newRow("many lines, a lone surrogate far down")
      << loneFarDown << TTextEncoding::Utf8 << false << TTextEncoding::Utf16LE;
  QStringList invalidFarDown = many;
  invalidFarDown[1] = QString::fromLatin1("\xC3\xA9");
  invalidFarDown[35'000] = QString::fromLatin1("\xE9");
  QTest::newRow("many windows-1252 lines, the one not utf-8 far down")
      << invalidFarDown << TTextEncoding::Windows1252 << true << TTextEncoding::Utf8;
  QStringList allUtf8 = many;
  allUtf8[1] = allUtf8[35'000] = QString::fromLatin1("\xC3\xA9");
  QTest::newRow("many windows-1252 lines, every one utf-8")
      << allUtf8 << TTextEncoding::Windows1252 << false << TTextEncoding::Utf8;
}

void TstDocumentFile::readBack() {
  QFETCH(QStringList, lines);
  QFETCH(TTextEncoding, encoding);
  QFETCH(bool, readsBack);
  QFETCH(TTextEncoding, offered);
  // CR LF keeps the byte counts of the rows even, as a UTF-16 mark needs.
  const QString crlf = QStringLiteral("\r\n");
  const QString problem = ReadBackProblem(lines, encoding, crlf);
  // An empty problem text means the lines read back; the decode just below must agree with that
  // verdict.
  QCOMPARE(problem.isEmpty(), readsBack);
  // Whatever the check says must be what decoding the written bytes shows.
  const TDocumentText back = DecodeDocument(EncodeDocument(lines, encoding, crlf));
  QCOMPARE(back.lines == lines, readsBack);
  if (!readsBack)
    QVERIFY2(problem.contains(EncodingName(encoding)), qPrintable(problem));
  QCOMPARE(ReadBackEncoding(lines, kDefaultLineBreak), offered);
  // The offered encoding must itself read back, except that this is not checked when UTF-16 LE is
  // offered for lines that already read back.
  if (offered != TTextEncoding::Utf16LE || !readsBack)
    QVERIFY(ReadBackProblem(lines, offered, kDefaultLineBreak).isEmpty());
}

void TstDocumentFile::lineHoldingABreakNeverReadsBack() {
  for (const TTextEncoding encoding :
       {TTextEncoding::Utf8, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE,
        TTextEncoding::Windows1252}) {
    for (const QString &line : {QStringLiteral("b\nc"), QStringLiteral("x\r")}) {
      const QStringList lines{"a", line};
      // A line holding an LF or a CR is split on reading, so every encoding must report a problem,
      // and the decoded lines must differ.
      QVERIFY2(!ReadBackProblem(lines, encoding, "\n").isEmpty(), qPrintable(line));
      QVERIFY(DecodeDocument(EncodeDocument(lines, encoding, "\n")).lines != lines);
    }
  }
}

// A file is read and decoded piece by piece: what a piece boundary cuts must decode as the
// whole bytes do.
void TstDocumentFile::readInPiecesDecodesAsWhole_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<qsizetype>("lineCount");
  // With piece - 1 bytes in front, the next byte is the last one of the first piece and the byte
  // after it opens the second piece. For example, in the first row the CR ends one piece and the
  // LF begins the next.
  const qsizetype piece = kReadPieceSize;
  const QByteArray full(piece - 1, 'a'); // what is left of the first piece after one byte
  QTest::newRow("CR LF cut by a piece")
      << QByteArray(full + "\r\nb\r\n") << TTextEncoding::Utf8 << qsizetype(2);
  QTest::newRow("CR alone at the end of a piece")
      << QByteArray(full + "\rb") << TTextEncoding::Utf8 << qsizetype(2);
  QTest::newRow("line longer than two pieces")
      << QByteArray("x\n" + QByteArray(2 * piece + 5, 'y') + "\nz") << TTextEncoding::Utf8
      << qsizetype(3);
  QTest::newRow("utf-8 sequence cut by a piece")
      << QByteArray(full + "\xC3\xA9\n") << TTextEncoding::Utf8 << qsizetype(1);
  // The one invalid byte comes after 2 × piece bytes of "a\n", yet it must still turn every line
  // to Windows-1252, the first one included. That gives piece + 2 lines.
  QTest::newRow("invalid byte pieces after utf-8 lines")
      << QByteArray("\xC3\xA9\n" + QByteArray("a\n").repeated(piece) + "\xE9\n")
      << TTextEncoding::Windows1252 << piece + 2;
  QTest::newRow("mark, then an invalid byte pieces later")
      << QByteArray("\xEF\xBB\xBF\xC3\xA9\n" + QByteArray(2 * piece, 'a') + "\n\xFF")
      << TTextEncoding::Windows1252 << qsizetype(3);
  // Each line is 4 bytes, so piece / 2 lines make 2 × piece bytes after the mark.
  QTest::newRow("utf-16 larger than a piece")
      << QByteArray("\xFF\xFE" + QByteArray("a\0\n\0", 4).repeated(piece / 2))
      << TTextEncoding::Utf16LE << piece / 2;
  // After the mark comes an odd count of piece + 1 bytes, so the file is not UTF-16 and is read as
  // one Windows-1252 line.
  QTest::newRow("odd utf-16 larger than a piece")
      << QByteArray("\xFE\xFF" + QByteArray(piece + 1, 'a')) << TTextEncoding::Windows1252
      << qsizetype(1);

  // Large files are read in two parts at once, cut after an LF from the middle on.
  const qsizetype fillerLines = 6 * piece / 8;
  const QByteArray filler = QByteArray("aaaaaaa\n").repeated(fillerLines); // 6 pieces
  // Each repeat holds three lines ended by CR LF, CR and LF. 500,000 repeats give 1,500,000 lines,
  // and "tail" adds one more.
  QTest::newRow("two parts, terminators of every kind")
      << QByteArray(QByteArray("ab\r\ncd\ref\n").repeated(500'000) + "tail") << TTextEncoding::Utf8
      << qsizetype(1'500'001);
  // The file is 3p + 2 + 3p − 2 = 6p bytes, so its middle falls exactly on the CR at offset 3p,
  // and the CR LF must still count as one break.
  QTest::newRow("two parts, the middle on the CR of a CR LF")
      << QByteArray(QByteArray(3 * piece, 'a') + "\r\n" + QByteArray(3 * piece - 2, 'b'))
      << TTextEncoding::Utf8 << qsizetype(2);
  // The second half uses only CR, so no LF can be found to cut at. The two halves give fillerLines
  // / 2 lines each.
  QTest::newRow("no LF from the middle on")
      << QByteArray(QByteArray("aaaaaaa\n").repeated(fillerLines / 2) +
                    QByteArray("bbbbbbb\r").repeated(fillerLines / 2))
      << TTextEncoding::Utf8 << fillerLines;
  QTest::newRow("two parts, not utf-8 in the second only")
      << QByteArray("\xC3\xA9\n" + filler + "\xE9\n") << TTextEncoding::Windows1252
      << fillerLines + 2;
  QTest::newRow("two parts, not utf-8 in the first only")
      << QByteArray("\xE9\n" + filler + "\xC3\xA9\n") << TTextEncoding::Windows1252
      << fillerLines + 2;
  QTest::newRow("two parts, mark, then not utf-8 in the second")
      << QByteArray("\xEF\xBB\xBF\xC3\xA9\n" + filler + "\xFF\n") << TTextEncoding::Windows1252
      << fillerLines + 2;
  QTest::newRow("two parts, utf-8 with a mark")
      << QByteArray("\xEF\xBB\xBF\xC3\xA9\n" + filler + "\xC3\xA9") << TTextEncoding::Utf8Bom
      << fillerLines + 2;
  QTest::newRow("two parts, CR at the very end")
      << QByteArray(filler + "z\r") << TTextEncoding::Utf8 << fillerLines + 1;
  QTest::newRow("two parts, utf-8 cut by a piece")
      << QByteArray(full + "\xE6\x97\xA5\n" + filler) << TTextEncoding::Utf8 << fillerLines + 1;
  QTest::newRow("two parts, broken utf-8 cut by a piece")
      << QByteArray(full + "\xE6\x97\n" + filler) << TTextEncoding::Windows1252 << fillerLines + 1;
  QTest::newRow("two parts, first break CR LF cut by a piece")
      << QByteArray(full + "\r\n" + filler) << TTextEncoding::Utf8 << fillerLines + 1;
  // The CR is the last byte of the first piece, so only the next piece shows it is a lone CR, and
  // the first break must be recorded as CR.
  QTest::newRow("two parts, first break a CR ending a piece")
      << QByteArray(full + "\rb\n" + filler) << TTextEncoding::Utf8 << fillerLines + 2;
  // Each line is 8 bytes in UTF-16 LE, so the lines fill 6 × piece bytes after the mark.
  QTest::newRow("utf-16 as large as two parts")
      << QByteArray("\xFF\xFE" + QByteArray("a\0b\0c\0\n\0", 8).repeated(fillerLines))
      << TTextEncoding::Utf16LE << fillerLines;
}

void TstDocumentFile::readInPiecesDecodesAsWhole() {
  QFETCH(QByteArray, bytes);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.txt"));
  WriteBytes(path, bytes);
  // Reading the file and decoding the same bytes in memory must agree on the encoding, the break
  // and every line.
  const TDocumentText read = ReadDocumentFile(path);
  const TDocumentText whole = DecodeDocument(bytes);
  QTEST(read.encoding, "encoding");
  QTEST(read.lines.size(), "lineCount");
  QCOMPARE(read.encoding, whole.encoding);
  QCOMPARE(read.lineBreak, whole.lineBreak);
  QVERIFY(read.lines == whole.lines);

  // A piece at a time, as they come, after a survey of the whole: the same lines.
  TDocumentLineReader reader(path);
  const bool utf16 =
      whole.encoding == TTextEncoding::Utf16LE || whole.encoding == TTextEncoding::Utf16BE;
  // The line reader streams everything except UTF-16; for UTF-16 nothing more is checked.
  QCOMPARE(reader.Streamable(), !utf16);
  if (utf16)
    return;
  // The survey made on construction already knows the encoding, the break and the line count
  // before the first Next.
  QCOMPARE(reader.Encoding(), whole.encoding);
  QCOMPARE(reader.LineBreak(), whole.lineBreak);
  QCOMPARE(reader.LineCount(), whole.lines.size());
  QStringList pieces;
  for (QStringList lines = reader.Next(); !lines.isEmpty(); lines = reader.Next())
    pieces += lines;
  QVERIFY(pieces == whole.lines);

  // The same with lines that point into the pieces' texts.
  TDocumentLineReader borrowing(path);
  std::vector<QString> texts;
  pieces.clear();
  // Each Next gets a new text slot, kept in texts, so the lines that point into it stay valid
  // until they are compared.
  for (QStringList lines = borrowing.Next(texts.emplace_back()); !lines.isEmpty();
       lines = borrowing.Next(texts.emplace_back()))
    pieces += lines;
  QVERIFY(pieces == whole.lines);

  // And from the end, a piece at a time.
  TDocumentBackwardReader backward(path);
  QVERIFY(backward.Streamable());
  QCOMPARE(backward.Encoding(), whole.encoding);
  QCOMPARE(backward.LineBreak(), whole.lineBreak);
  QCOMPARE(backward.LineCount(), whole.lines.size());
  QVERIFY(ReadBackward(backward) == whole.lines);
}

// Read from its end in pieces of every small size, a file gives the lines of the whole: a piece
// begins at a line's start wherever its size falls (inside a CR LF, a UTF-8 sequence, a mark).
void TstDocumentFile::readBackwardDecodesAsWhole_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("one line, no break") << QByteArray("abc");
  QTest::newRow("one empty line") << QByteArray("\n");
  QTest::newRow("CR LF, no final break") << QByteArray("ab\r\ncd\r\n\r\nef");
  QTest::newRow("a final empty line") << QByteArray("ab\n\n");
  QTest::newRow("every terminator") << QByteArray("\ra\r\rb\r\n\nc\n\rd\r");
  QTest::newRow("utf-8") << QByteArray("\xC3\xA9t\xC3\xA9\r\n\xE6\x97\xA5\xF0\x9F\x98\x80\n");
  QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF");
  QTest::newRow("mark, then an empty line") << QByteArray("\xEF\xBB\xBF\nb");
  QTest::newRow("mark, then a second one kept as text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                      "a\n\xEF\xBB\xBF"
                                                                      "b\n");
  QTest::newRow("windows-1252 in the last line only") << QByteArray("\xC3\xA9\na\r\n\xE9");
  QTest::newRow("windows-1252 after a mark") << QByteArray("\xEF\xBB\xBF\r\nx\n\x80\x81\n");
  QTest::newRow("utf-16, decoded whole") << QByteArray("\xFF\xFE"
                                                       "a\0\n\0",
                                                       6);
  QTest::newRow("odd utf-16 mark: windows-1252") << QByteArray("\xFE\xFF\na\r\n");
}

void TstDocumentFile::readBackwardDecodesAsWhole() {
  QFETCH(QByteArray, bytes);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.txt"));
  WriteBytes(path, bytes);
  const TDocumentText whole = DecodeDocument(bytes);
  const bool utf16 =
      whole.encoding == TTextEncoding::Utf16LE || whole.encoding == TTextEncoding::Utf16BE;
  // Every piece size from 1 to one past the file size is tried, so each cut position occurs, and
  // the largest size reads the file in one piece.
  for (qsizetype pieceSize = 1; pieceSize <= bytes.size() + 1; ++pieceSize) {
    TDocumentBackwardReader reader(path, pieceSize);
    QCOMPARE(reader.Streamable(), !utf16);
    if (utf16) {
      // A UTF-16 file is not streamed from its end; Previous returns nothing at all.
      QVERIFY(reader.Previous().isEmpty());
      continue;
    }
    QCOMPARE(reader.Encoding(), whole.encoding);
    QCOMPARE(reader.LineBreak(), whole.lineBreak);
    QCOMPARE(reader.LineCount(), whole.lines.size());
    const QStringList lines = ReadBackward(reader);
    QVERIFY2(lines == whole.lines, qPrintable(QString::number(pieceSize)));
    TDocumentBackwardReader borrowing(path, pieceSize);
    std::vector<QString> texts;
    QVERIFY2(ReadBackward(borrowing, &texts) == whole.lines,
             qPrintable(QString::number(pieceSize)));
    // Last first, each piece's lines one after the other in its text, with the break after each.
    TDocumentBackwardReader reversing(path, pieceSize);
    QStringList reversed;
    // The loop runs until as many lines as the whole holds have come. Each call must return some
    // lines, and its text must be exactly those lines, each followed by the break. The lines come
    // last first, so reversing the collection restores document order.
    while (reversed.size() < whole.lines.size()) {
      QString &text = texts.emplace_back();
      const QStringList lines = reversing.PreviousReversed(text);
      QVERIFY(!lines.isEmpty());
      QString laidOut;
      for (const QString &line : lines)
        laidOut += line + whole.lineBreak;
      QCOMPARE(text, laidOut);
      reversed += lines;
    }
    // Once every line has come, one more call must return nothing.
    QVERIFY(reversing.PreviousReversed(texts.emplace_back()).isEmpty());
    std::reverse(reversed.begin(), reversed.end());
    QVERIFY2(reversed == whole.lines, qPrintable(QString::number(pieceSize)));
  }
}

// A file that changes after the survey is refused, not read as something it never was.
void TstDocumentFile::readBackwardNoticesAChangedFile() {
  const QByteArray before("one\ntwo\nthree\n");
  const QByteArray changes[] = {QByteArray("one\ntwo\nthr\xFF\xFF\n"), // not utf-8 now
                                QByteArray("one\ntwo\n"),              // shorter
                                QByteArray("one\ntwo\nth\nee\n")};     // a line more
  for (const QByteArray &after : changes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    WriteBytes(path, before);
    // Pieces of 4 bytes make the read take several steps after the survey has counted 3 lines.
    TDocumentBackwardReader reader(path, 4);
    QCOMPARE(reader.LineCount(), 3);
    WriteBytes(path, after);
    QVERIFY_THROWS_EXCEPTION(TError, ReadBackward(reader));
  }
}

void TstDocumentFile::lineWriterWritesAsWhole_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<bool>("written"); // false: the caller must write the document whole

  // 17 characters × 100,000 make a line of 1,700,000 characters.
  const QString longLine = QStringLiteral("abcdefghijklmnopq").repeated(100'000);
  QTest::newRow("ascii") << QStringList{"a", "", " b\tc ", longLine} << TTextEncoding::Utf8 << true;
  QTest::newRow("utf-8, not ascii")
      << QStringList{"a", QString::fromUtf16(u"\u00E9t\u00E9 \U0001F600"), longLine + u'\u65E5'}
      << TTextEncoding::Utf8Bom << true;
  QTest::newRow("utf-8, a lone surrogate")
      << QStringList{"a", QString(QChar(0xD800))} << TTextEncoding::Utf8 << false;
  QTest::newRow("an LF in a line") << QStringList{"a", "b\nc"} << TTextEncoding::Utf8 << false;
  QTest::newRow("a CR in a long line")
      << QStringList{"a", longLine + u'\r'} << TTextEncoding::Windows1252 << false;
  QTest::newRow("windows-1252 that is not utf-8")
      << QStringList{"a", QString::fromUtf16(u"caf\u00E9 \u20AC")} << TTextEncoding::Windows1252
      << true;
  QTest::newRow("windows-1252 that reads as utf-8")
      << QStringList{"a", QString::fromUtf16(u"\u00C3\u00A9")} << TTextEncoding::Windows1252
      << false;
  QTest::newRow("windows-1252 lacks the character")
      << QStringList{"a", QString::fromUtf16(u"\u65E5")} << TTextEncoding::Windows1252 << false;
  QTest::newRow("utf-16") << QStringList{"a", QString::fromUtf16(u"\u65E5")}
                          << TTextEncoding::Utf16LE << true;
}

// The lines given a few at a time make the bytes of the whole, or the writer says it cannot.
void TstDocumentFile::lineWriterWritesAsWhole() {
  QFETCH(QStringList, lines);
  QFETCH(TTextEncoding, encoding);
  QFETCH(bool, written);
  QByteArray bytes;
  TDocumentLineWriter writer(encoding, QStringLiteral("\r\n"), [&bytes](QByteArrayView aBytes) {
    bytes.append(aBytes);
    return true;
  });
  bool ok = true;
  for (const QString &line : std::as_const(lines))
    ok = ok && writer.Write({line});
  // Finish is called first so that it runs even after a refused Write; written the other way
  // round, the && would skip it.
  ok = writer.Finish() && ok;
  QCOMPARE(ok, written);
  // The bytes are compared as hex, so a failing comparison prints readable text.
  if (written)
    QCOMPARE(bytes.toHex(), EncodeDocument(lines, encoding, QStringLiteral("\r\n")).toHex());
}

// Lines longer than the encoder's pieces go in slices that never cut a surrogate pair.
void TstDocumentFile::encodesLongLinesInPieces() {
  // Each repeat is one CJK character, an emoji made of a surrogate pair, and "a", which is 4
  // UTF-16 units. This puts pairs at every spot a slice could cut.
  const QString line = QString::fromUtf16(u"\u65E5\U0001F600a").repeated(400'000);
  const QStringList lines{line, "end"};
  const QString text = line + QStringLiteral("\nend\n");
  const struct {
    TTextEncoding encoding;
    QByteArray expected;
  } cases[] = {{TTextEncoding::Utf8, text.toUtf8()},
               {TTextEncoding::Utf16LE,
                QByteArray("\xFF\xFE") +
                    QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)}};
  for (const auto &c : cases) {
    QByteArray joined;
    qsizetype largest = 0;
    const TDocumentEncoder encoder(lines, c.encoding, "\n");
    encoder.WriteTo([&](QByteArrayView aBytes) {
      joined.append(aBytes);
      largest = std::max(largest, aBytes.size());
      return true;
    });
    QVERIFY(joined == c.expected);
    // No piece handed to the sink may be larger than kPieceSize.
    QVERIFY(largest <= TDocumentEncoder::kPieceSize);
    QVERIFY(EncodeDocument(lines, c.encoding, "\n") == c.expected);
    int calls = 0;
    // The sink refuses its first piece (1 < 0 is false), so WriteTo must stop after that one call.
    encoder.WriteTo([&](QByteArrayView) { return ++calls < 0; });
    QCOMPARE(calls, 1);
  }
}

// A line Windows-1252 cannot hold is refused before the file is opened: a file rewritten in
// place (it has a second link) keeps its bytes.
// Long documents are encoded on two cores, in chunks of lines handed over in order; a chunk too
// large to be made at once is streamed by the writer.
void TstDocumentFile::encodesLongDocumentsAsLineByLine_data() {
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<QString>("lineBreak");
  QTest::newRow("utf-8") << TTextEncoding::Utf8 << QStringLiteral("\n");
  QTest::newRow("utf-8 with mark, CR LF") << TTextEncoding::Utf8Bom << QStringLiteral("\r\n");
  QTest::newRow("utf-16 be") << TTextEncoding::Utf16BE << QStringLiteral("\n");
  QTest::newRow("windows-1252, CR") << TTextEncoding::Windows1252 << QStringLiteral("\r");
}

void TstDocumentFile::encodesLongDocumentsAsLineByLine() {
  QFETCH(TTextEncoding, encoding);
  QFETCH(QString, lineBreak);
  QStringList lines;
  // Every 7th line gets a non-ASCII character, and every 11th an emoji, except in Windows-1252,
  // which cannot hold it.
  for (int i = 0; i < 40'000; ++i) {
    QString line = QString::number(i);
    if (i % 7 == 0)
      line += QString::fromUtf16(u"\u00E9");
    if (i % 11 == 0 && encoding != TTextEncoding::Windows1252)
      line += QString::fromUtf16(u"\U0001F600");
    lines << line;
  }
  lines[10'000] = QString(5 << 20, u'x'); // more than a chunk made at once may hold
  // Each line encoded alone carries the mark: it is taken off.
  const qsizetype mark = EncodeDocument({}, encoding, lineBreak).size();
  // The expected bytes are the mark once, followed by each line encoded alone with its own mark
  // cut off.
  QByteArray expected = EncodeDocument({}, encoding, lineBreak);
  for (const QString &line : std::as_const(lines))
    expected += EncodeDocument({line}, encoding, lineBreak).sliced(mark);

  const TDocumentEncoder encoder(lines, encoding, lineBreak);
  QByteArray joined;
  qsizetype largest = 0;
  encoder.WriteTo([&](QByteArrayView aBytes) {
    joined.append(aBytes);
    largest = std::max(largest, aBytes.size());
    return true;
  });
  QVERIFY(joined == expected);
  QVERIFY(largest <= TDocumentEncoder::kPieceSize);
  // A sink that wants no more after some pieces gets no more, and nothing waits for it.
  int calls = 0;
  // Calls 1 to 4 return true and call 5 returns false, so exactly 5 pieces may reach the sink.
  encoder.WriteTo([&](QByteArrayView) { return ++calls < 5; });
  QCOMPARE(calls, 5);
}

void TstDocumentFile::unrepresentableLineLeavesFileUntouched() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.txt"));
  WriteBytes(path, "old contents\n");
  const QByteArray second = QFile::encodeName(dir.filePath(QStringLiteral("second")));
  // A second hard link to the file is what makes SaveMethodFor choose rewriting in place.
  QCOMPARE(::link(QFile::encodeName(path).constData(), second.constData()), 0);
  QCOMPARE(SaveMethodFor(path), TSaveMethod::RewriteInPlace);
  const QStringList lines{"fine", QString::fromUtf16(u"\u65E5")};
  QVERIFY_THROWS_EXCEPTION(TError,
                           WriteDocumentFile(path, lines, TTextEncoding::Windows1252, "\n"));
  QCOMPARE(ReadBytes(path), QByteArray("old contents\n"));
}

// A line written in parts gives the bytes of the line written whole, and is refused (false)
// exactly where the whole line would not read back: the parts' seams hide nothing.
void TstDocumentFile::lineInPartsAsLineWhole_data() {
  QTest::addColumn<TTextEncoding>("encoding");
  QTest::addColumn<QStringList>("parts");
  QTest::addColumn<bool>("readsBack");

  // Short names for the two encodings most rows use.
  const auto u8 = TTextEncoding::Utf8, cp = TTextEncoding::Windows1252;
  QTest::newRow("utf-8, an empty part") << u8 << QStringList{"ab", "", "c\u00E9"} << true;
  // With the empty first part, the line still begins with U+FEFF, which plain UTF-8 would take for
  // a mark on reading.
  QTest::newRow("utf-8, a mark after an empty part")
      << u8 << QStringList{"", QStringLiteral("\uFEFFx")} << false;
  QTest::newRow("utf-8 with its mark, U+FEFF first")
      << TTextEncoding::Utf8Bom << QStringList{QStringLiteral("\uFEFF"), "x"} << true;
  QTest::newRow("a line break in a part") << u8 << QStringList{"a", "\nb"} << false;
  QTest::newRow("windows-1252, a character it lacks")
      << cp << QStringList{"x\u00E9", "\u0100"} << false;
  // Bytes E0 A0 80: one UTF-8 sequence across three parts.
  QTest::newRow("windows-1252 that is utf-8 across the seams")
      << cp << QStringList{"\u00E0", "\u00A0", "\u20AC"} << false;
  // The two bytes begin a sequence that the end of the line cuts off, so the bytes are not UTF-8
  // and read back as Windows-1252.
  QTest::newRow("windows-1252, a sequence cut short at the end")
      << cp << QStringList{"\u00E0", "\u00A0"} << true;
  // C3 followed by "a" is not a UTF-8 sequence, so the line stays Windows-1252.
  QTest::newRow("windows-1252, ASCII after a sequence's start")
      << cp << QStringList{"\u00C3", "a"} << true;
  // The three parts make the bytes of the UTF-8 mark at the start, so reading would drop them.
  QTest::newRow("windows-1252, a mark across the first parts")
      << cp << QStringList{"\u00EF", "\u00BB", "\u00BFx"} << false;
  QTest::newRow("ascii") << u8 << QStringList{"ab", "", "c"} << true;
  QTest::newRow("ascii, a line break in the last part") << cp << QStringList{"a", "b\r"} << false;
  // A single part larger than kPieceSize must still be written, so the writer cannot hold every
  // part in one buffer.
  QTest::newRow("a part longer than the writer's room")
      << u8 << QStringList{"a", QString(TDocumentEncoder::kPieceSize + 5, u'b')} << true;
}

void TstDocumentFile::lineInPartsAsLineWhole() {
  QFETCH(TTextEncoding, encoding);
  QFETCH(QStringList, parts);
  QFETCH(bool, readsBack);
  QByteArray bytes;
  const TByteSink sink = [&bytes](QByteArrayView aBytes) {
    bytes += aBytes;
    return true;
  };
  TDocumentLineWriter writer(encoding, QStringLiteral("\n"), sink);
  bool written = true;
  for (const QString &part : std::as_const(parts))
    written = writer.WritePart(part) && written;
  written = writer.EndLine() && writer.Finish() && written;
  const QStringList whole{parts.join(QString())};
  bool wholeReadsBack = false;
  try {
    // A TError from the check counts as the line not reading back.
    wholeReadsBack = ReadBackProblem(whole, encoding, QStringLiteral("\n")).isEmpty();
  } catch (const TError &) {
  }
  QCOMPARE(wholeReadsBack, readsBack);
  // The writer's verdict over the parts must equal the verdict on the joined line, and when both
  // allow it, the bytes must be those of the whole line.
  QCOMPARE(written, readsBack);
  if (readsBack)
    QCOMPARE(bytes, EncodeDocument(whole, encoding, QStringLiteral("\n")));

  // The same parts given at once (WriteLine), as the first line and after one, which the writer
  // takes without building the line when it can: as Write takes the line whole.
  QVERIFY(parts.size() <= 3);
  const auto partOrNone = [&parts](qsizetype aIndex) {
    return aIndex < parts.size() ? QStringView(parts.at(aIndex)) : QStringView();
  };
  // The line is tried first in the document, where a leading U+FEFF meets the mark rules, and
  // after a first line, where it is plain text.
  for (const QStringList &before : {QStringList(), QStringList{"first"}}) {
    QByteArray lineBytes;
    TDocumentLineWriter lineWriter(encoding, QStringLiteral("\n"), [&](QByteArrayView aBytes) {
      lineBytes += aBytes;
      return true;
    });
    const bool wrote = lineWriter.Write(before) &&
                       lineWriter.WriteLine({partOrNone(0), partOrNone(1), partOrNone(2)}) &&
                       lineWriter.Finish();
    QByteArray wholeBytes;
    TDocumentLineWriter wholeWriter(encoding, QStringLiteral("\n"), [&](QByteArrayView aBytes) {
      wholeBytes += aBytes;
      return true;
    });
    const bool wroteWhole = wholeWriter.Write(before + whole) && wholeWriter.Finish();
    // WriteLine must refuse exactly when Write of the joined line refuses, and when it writes, it
    // must give the same bytes.
    QCOMPARE(wrote, wroteWhole);
    if (wroteWhole)
      QVERIFY(lineBytes == wholeBytes);
  }
}

QTEST_GUILESS_MAIN(TstDocumentFile)
#include "tst_documentfile.moc"
