// SPDX-License-Identifier: MIT
#include "documents/documentfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>
#include <cstring>

namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined ones stand for the control character of the
// same value. Every other byte is the code point of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// As C strings the marks end at their terminator, so StartsWith and append use only the mark
// bytes.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16LEBom[] = "\xFF\xFE";
constexpr char kUtf16BEBom[] = "\xFE\xFF";

// The byte for a character in Windows-1252, or -1 when it has none.
int Cp1252Byte(char16_t c) {
  // Characters below 0x80 and from 0xA0 to 0xFF are their own byte; any other is looked up in the
  // table, and the one at index i becomes byte 0x80 + i. Example: U+0100 is in neither range nor
  // the table, so it gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c)
      return 0x80 + i;
  }
  return -1;
}

// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing past
// U+10FFFF.
bool IsValidUtf8(const unsigned char *p, qsizetype n) {
  qsizetype i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    int extra;
    // lo and hi narrow the second byte to refuse overlong forms after E0 and F0, surrogates after
    // ED and code points above U+10FFFF after F4; C0, C1 and F5..FF start nothing valid.
    unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      if (b == 0xE0)
        lo = 0xA0;
      else if (b == 0xED)
        hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      if (b == 0xF0)
        lo = 0x90;
      else if (b == 0xF4)
        hi = 0x8F;
    } else {
      return false;
    }
    // n - i <= extra catches a sequence cut short by the end before any byte past it is read.
    // Example: E2 82 as the last two bytes gives n - i = 2 with extra 2, so it is refused.
    if (n - i <= extra || p[i + 1] < lo || p[i + 1] > hi)
      return false;
    for (int k = 2; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        return false;
    }
    i += extra + 1;
  }
  return true;
}

QString DecodeCp1252(const char *data, qsizetype n) {
  QString text(n, Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(text.data());
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(data[i]);
    // Every byte maps to one character, so Windows-1252 decoding never fails and is the last
    // resort for any bytes.
    out[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
  }
  return text;
}

// Valid UTF-8 to text, every character kept: a U+FEFF at the start is text, not a mark
// (QString::fromUtf8 would drop it).
QString DecodeUtf8(const char *data, qsizetype n) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(data, n));
}

QString DecodeUtf16(const char *data, qsizetype n, bool bigEndian) {
  // An odd trailing byte would be dropped by n / 2, but DecodeText calls this only for even
  // totals. Surrogates are copied unpaired as they are.
  QString text(n / 2, Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(text.data());
  const auto *p = reinterpret_cast<const unsigned char *>(data);
  for (qsizetype i = 0; i < n / 2; ++i) {
    const char16_t a = p[2 * i], b = p[2 * i + 1];
    out[i] = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
  }
  return text;
}

// Splits at CR LF, CR or LF in one pass; returns the first terminator found.
QString SplitLines(const QString &text, QStringList &lines) {
  QString firstBreak;
  const QChar *s = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i].unicode();
    if (c != u'\r' && c != u'\n')
      continue;
    // The text before the terminator becomes a line even when empty, so two breaks in a row give
    // an empty line.
    lines.append(QString(s + start, i - start));
    qsizetype len = 1;
    // CR LF counts as one break; a lone CR or LF is a break of its own.
    if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n')
      len = 2;
    if (firstBreak.isEmpty())
      firstBreak = QString(s + i, len);
    i += len - 1;
    start = i + 1;
  }
  // A final break starts no empty line: "a\nb\n" gives two lines, "a\n\nb" three, and empty text
  // none with an empty first break.
  if (start < n)
    lines.append(QString(s + start, n - start));
  return firstBreak;
}

bool StartsWith(const QByteArray &bytes, const char *mark) {
  return bytes.startsWith(mark);
}

void AppendUtf8(QByteArray &out, QStringView text) {
  const char16_t *s = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (c < 0x80) {
      out.append(char(c));
      continue;
    }
    // A surrogate pair is joined into one code point; a surrogate without its partner becomes
    // U+FFFD, so the bytes are well-formed UTF-8 but that line no longer reads back the same.
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
      c = QChar::surrogateToUcs4(char16_t(c), s[++i]);
    } else if (QChar::isSurrogate(c)) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      // Example: U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
      out.append(char(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
      out.append(char(0xE0 | (c >> 12)));
      out.append(char(0x80 | ((c >> 6) & 0x3F)));
    } else {
      out.append(char(0xF0 | (c >> 18)));
      out.append(char(0x80 | ((c >> 12) & 0x3F)));
      out.append(char(0x80 | ((c >> 6) & 0x3F)));
    }
    out.append(char(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16(QByteArray &out, QStringView text, bool bigEndian) {
  const qsizetype at = out.size();
  // The buffer grows once by two bytes per unit and is filled in place; units, surrogates
  // included, are written as they are, so any QString survives.
  out.resize(at + 2 * text.size());
  auto *p = reinterpret_cast<unsigned char *>(out.data() + at);
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    *p++ = bigEndian ? (c >> 8) : (c & 0xFF);
    *p++ = bigEndian ? (c & 0xFF) : (c >> 8);
  }
}

void AppendCp1252(QByteArray &out, QStringView text, qsizetype lineIndex) {
  const qsizetype at = out.size();
  out.resize(at + text.size());
  char *p = out.data() + at;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    const int b = Cp1252Byte(c);
    if (b < 0) {
      const QString code = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
      throw TError(QStringLiteral("Line %1 holds the character U+%2, which Windows-1252 cannot "
                                  "represent.")
                       .arg(lineIndex + 1)
                       .arg(code));
    }
    *p++ = char(b);
  }
}

void AppendEncoded(QByteArray &out, QStringView text, TTextEncoding encoding, qsizetype line) {
  // Both UTF-8 forms encode the body alike; only EncodeDocument writes the mark. line is used only
  // for the Windows-1252 message.
  switch (encoding) {
  case TTextEncoding::Utf8:
  case TTextEncoding::Utf8Bom:
    AppendUtf8(out, text);
    break;
  case TTextEncoding::Utf16LE:
    AppendUtf16(out, text, false);
    break;
  case TTextEncoding::Utf16BE:
    AppendUtf16(out, text, true);
    break;
  case TTextEncoding::Windows1252:
    AppendCp1252(out, text, line);
    break;
  }
}

QString FileError(const QString &verb, const QString &path, const QString &reason) {
  return QStringLiteral("Cannot %1 \"%2\": %3").arg(verb, path, reason);
}

} // namespace

QString EncodingName(TTextEncoding encoding) {
  switch (encoding) {
  case TTextEncoding::Utf8:
    return QStringLiteral("UTF-8");
  case TTextEncoding::Utf8Bom:
    return QStringLiteral("UTF-8 BOM");
  case TTextEncoding::Utf16LE:
    return QStringLiteral("UTF-16 LE");
  case TTextEncoding::Utf16BE:
    return QStringLiteral("UTF-16 BE");
  case TTextEncoding::Windows1252:
    return QStringLiteral("Windows-1252");
  }
  return {};
}

QString DecodeText(const QByteArray &bytes, TTextEncoding *encoding) {
  const char *data = bytes.constData();
  const qsizetype n = bytes.size();
  const auto *u = reinterpret_cast<const unsigned char *>(data);
  TTextEncoding found;
  QString text;
  // A UTF-8 mark counts only when the rest is valid UTF-8; otherwise the third test refuses it too
  // and the mark's bytes are decoded as Windows-1252 characters.
  if (StartsWith(bytes, kUtf8Bom) && IsValidUtf8(u + 3, n - 3)) {
    found = TTextEncoding::Utf8Bom;
    text = DecodeUtf8(data + 3, n - 3);
  } else if ((StartsWith(bytes, kUtf16LEBom) || StartsWith(bytes, kUtf16BEBom)) && n % 2 == 0) {
    const bool bigEndian = StartsWith(bytes, kUtf16BEBom);
    found = bigEndian ? TTextEncoding::Utf16BE : TTextEncoding::Utf16LE;
    text = DecodeUtf16(data + 2, n - 2, bigEndian);
  } else if (!StartsWith(bytes, kUtf8Bom) && IsValidUtf8(u, n)) {
    found = TTextEncoding::Utf8;
    text = DecodeUtf8(data, n);
  } else {
    found = TTextEncoding::Windows1252;
    text = DecodeCp1252(data, n);
  }
  if (encoding)
    *encoding = found;
  return text;
}

TDocumentText DecodeDocument(const QByteArray &bytes) {
  TDocumentText doc;
  const QString text = DecodeText(bytes, &doc.encoding);
  doc.lineBreak = SplitLines(text, doc.lines);
  return doc;
}

QByteArray EncodeDocument(const QStringList &lines, TTextEncoding encoding,
                          const QString &lineBreak) {
  // An empty lineBreak falls back to kDefaultLineBreak.
  const QString &brk = lineBreak.isEmpty() ? kDefaultLineBreak : lineBreak;
  // The total code units only size the reserve: an eighth extra for UTF-8, two bytes per unit for
  // UTF-16; a wrong guess costs only memory or reallocation.
  qsizetype units = 0;
  for (const QString &line : lines)
    units += line.size() + brk.size();
  QByteArray out;
  switch (encoding) {
  case TTextEncoding::Utf8:
    out.reserve(units + units / 8);
    break;
  case TTextEncoding::Utf8Bom:
    out.reserve(3 + units + units / 8);
    out.append(kUtf8Bom);
    break;
  case TTextEncoding::Utf16LE:
    out.reserve(2 + 2 * units);
    out.append(kUtf16LEBom);
    break;
  case TTextEncoding::Utf16BE:
    out.reserve(2 + 2 * units);
    out.append(kUtf16BEBom);
    break;
  case TTextEncoding::Windows1252:
    out.reserve(units);
    break;
  }
  QByteArray encodedBreak;
  AppendEncoded(encodedBreak, brk, encoding, 0);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    AppendEncoded(out, lines[i], encoding, i);
    out.append(encodedBreak);
  }
  return out;
}

QString ReadBackProblem(const QStringList &lines, TTextEncoding encoding,
                        const QString &lineBreak) {
  return ReadBackProblem(EncodeDocument(lines, encoding, lineBreak), lines, encoding);
}

QString ReadBackProblem(const QByteArray &bytes, const QStringList &lines, TTextEncoding encoding) {
  const TDocumentText back = DecodeDocument(bytes);
  if (back.lines == lines)
    return QString();
  qsizetype line = 0;
  while (line < lines.size() && line < back.lines.size() && lines[line] == back.lines[line])
    ++line;
  if (back.encoding != encoding)
    return QStringLiteral("Written in %1, the document would read back as %2, which changes "
                          "line %3.")
        .arg(EncodingName(encoding), EncodingName(back.encoding))
        .arg(line + 1);
  return QStringLiteral("Written in %1, line %2 would not read back as it is: %1 cannot keep "
                        "one of its characters.")
      .arg(EncodingName(encoding))
      .arg(line + 1);
}

TTextEncoding ReadBackEncoding(const QStringList &lines, const QString &lineBreak) {
  // Encodes the whole document per try; a first line starting with U+FEFF fails plain UTF-8 but
  // passes UTF-8 with a mark, which keeps the second mark as text. UTF-16 LE is returned when
  // neither passes.
  for (const TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf8Bom})
    if (ReadBackProblem(lines, encoding, lineBreak).isEmpty())
      return encoding;
  return TTextEncoding::Utf16LE;
}

QByteArray ReadFileBytes(const QString &path, const TProgressProc &progress) {
  QFile file(path);
  if (QFileInfo(path).isDir())
    throw TError(FileError(QStringLiteral("read"), path, QStringLiteral("Is a directory")));
  if (!file.open(QIODevice::ReadOnly))
    throw TError(FileError(QStringLiteral("open"), path, file.errorString()));
  constexpr qint64 kChunk = qint64(4) << 20;
  const qint64 total = file.size();
  // The size reported up front is checked here and the bytes actually read again in the loop,
  // since the two may differ.
  if (total > kMaxFileSize)
    throw TError(
        FileError(QStringLiteral("read"), path, QStringLiteral("the file is larger than 2 GiB")));
  QByteArray bytes;
  if (total > 0)
    bytes.reserve(total);
  for (;;) {
    const qsizetype at = bytes.size();
    // The buffer grows by a 4 MiB chunk, read fills what it can and the buffer shrinks to what
    // arrived; a zero read ends the loop.
    bytes.resize(at + kChunk);
    const qint64 got = file.read(bytes.data() + at, kChunk);
    if (got < 0)
      throw TError(FileError(QStringLiteral("read"), path, file.errorString()));
    bytes.resize(at + got);
    if (got == 0)
      break;
    if (bytes.size() > kMaxFileSize)
      throw TError(
          FileError(QStringLiteral("read"), path, QStringLiteral("the file is larger than 2 GiB")));
    // progress gets bytes read and a total raised to at least that count, after each non-empty
    // chunk; false throws TOperationCancelled.
    if (progress && !progress(bytes.size(), qMax(total, qint64(bytes.size()))))
      throw TOperationCancelled();
  }
  return bytes;
}

QByteArray ReadStreamBytes(const std::function<qint64(char *data, qint64 size)> &read,
                           const QString &name, qint64 maxSize) {
  // Same grow, read and shrink loop in 64 KiB chunks; a negative read throws, a zero read returns
  // what was gathered.
  constexpr qint64 kChunk = qint64(1) << 16;
  QByteArray bytes;
  for (;;) {
    const qsizetype at = bytes.size();
    bytes.resize(at + kChunk);
    const qint64 got = read(bytes.data() + at, kChunk);
    if (got < 0)
      throw TError(QStringLiteral("Cannot read %1.").arg(name));
    bytes.resize(at + got);
    if (got == 0)
      return bytes;
    if (bytes.size() > maxSize)
      throw TError(QStringLiteral("Cannot read %1: it is larger than %2 bytes (2 GiB), the most "
                                  "text a document can hold.")
                       .arg(name, QLocale::c().toString(maxSize)));
  }
}

TDocumentText ReadDocumentFile(const QString &path, const TProgressProc &progress) {
  return DecodeDocument(ReadFileBytes(path, progress));
}

void WriteDocumentFile(const QString &path, const QStringList &lines, TTextEncoding encoding,
                       const QString &lineBreak) {
  WriteFileAtomically(path, EncodeDocument(lines, encoding, lineBreak));
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces path only on commit, so a failure at any
  // step leaves the existing file as it was.
  if (!file.open(QIODevice::WriteOnly))
    throw TError(FileError(QStringLiteral("write"), path, file.errorString()));
  if (file.write(bytes) != bytes.size()) {
    // The reason is read before cancelWriting, which sets an error text of its own.
    const QString reason = file.errorString();
    file.cancelWriting();
    throw TError(FileError(QStringLiteral("write"), path, reason));
  }
  if (!file.commit())
    throw TError(FileError(QStringLiteral("write"), path, file.errorString()));
}
