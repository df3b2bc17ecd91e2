// SPDX-License-Identifier: MIT
#include "common/documentfile.h"

#include "common/savefile.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined ones stand for the control character of the
// same value. Every other byte is the code point of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16LEBom[] = "\xFF\xFE";
constexpr char kUtf16BEBom[] = "\xFE\xFF";

// The byte for a character in Windows-1252, or -1 when it has none.
int Cp1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c)
      return 0x80 + i;
  }
  return -1;
}

// Eight bytes from p, in memory order.
inline quint64 Load64(const void *p) {
  quint64 word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The number of bytes of a well-formed UTF-8 sequence starting at p[0] (1..4), or 0 when the
// sequence there is not well-formed: shortest forms only, no surrogates, nothing past U+10FFFF.
int Utf8SequenceLength(const unsigned char *p, qsizetype left) {
  const unsigned char b = p[0];
  if (b < 0x80)
    return 1;
  int extra;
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
    return 0;
  }
  if (left <= extra || p[1] < lo || p[1] > hi)
    return 0;
  for (int k = 2; k <= extra; ++k) {
    if ((p[k] & 0xC0) != 0x80)
      return 0;
  }
  return extra + 1;
}

// How the bytes read as UTF-8.
enum class TUtf8Check { Ascii, Valid, Invalid };

// Checks the bytes against the UTF-8 rules, eight ASCII bytes at a time.
TUtf8Check CheckUtf8(const unsigned char *p, qsizetype n) {
  TUtf8Check result = TUtf8Check::Ascii;
  qsizetype i = 0;
  while (i < n) {
    while (i + 8 <= n && (Load64(p + i) & 0x8080808080808080ull) == 0)
      i += 8;
    if (i == n)
      break;
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const int length = Utf8SequenceLength(p + i, n - i);
    if (length == 0)
      return TUtf8Check::Invalid;
    result = TUtf8Check::Valid;
    i += length;
  }
  return result;
}

bool IsValidUtf8(const unsigned char *p, qsizetype n) {
  return CheckUtf8(p, n) != TUtf8Check::Invalid;
}

QString DecodeCp1252(const char *data, qsizetype n) {
  QString text(n, Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(text.data());
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(data[i]);
    out[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
  }
  return text;
}

// Valid UTF-8 to text, every character kept: a U+FEFF at the start is text, not a mark
// (QString::fromUtf8 would drop it).
QString DecodeUtf8(const char *data, qsizetype n) {
  QString text = QString::fromUtf8(data, n);
  if (n >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 && !text.startsWith(QChar(0xFEFF)))
    text.prepend(QChar(0xFEFF));
  return text;
}

QString DecodeUtf16(const char *data, qsizetype n, bool bigEndian) {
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
    lines.append(QString(s + start, i - start));
    qsizetype len = 1;
    if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n')
      len = 2;
    if (firstBreak.isEmpty())
      firstBreak = QString(s + i, len);
    i += len - 1;
    start = i + 1;
  }
  if (start < n)
    lines.append(QString(s + start, n - start));
  return firstBreak;
}

/// The lines of a byte text whose terminators are the single bytes CR and LF (UTF-8 and
/// Windows-1252: neither byte occurs inside a longer sequence). Each line's bytes are decoded by
/// itself, so no decoded copy of the whole text is ever held. Linear in the bytes: each
/// terminator is searched for once.
class TByteLineSplitter {
public:
  TByteLineSplitter(const char *data, qsizetype size) : fData(data), fSize(size) {}

  /// Calls decode(pointer, length) for every line, in order, until it returns false; returns
  /// whether every call returned true. `firstBreak` receives the first terminator.
  template <typename Decode> bool ForEachLine(QString &firstBreak, Decode decode) {
    qsizetype start = 0;
    qsizetype nextLF = Find('\n', 0), nextCR = Find('\r', 0);
    while (start < fSize) {
      if (nextLF < start)
        nextLF = Find('\n', start);
      if (nextCR < start)
        nextCR = Find('\r', start);
      const qsizetype end = std::min(nextLF, nextCR);
      if (!decode(fData + start, end - start))
        return false;
      if (end == fSize)
        break;
      const qsizetype length =
          (fData[end] == '\r' && end + 1 < fSize && fData[end + 1] == '\n') ? 2 : 1;
      if (firstBreak.isEmpty())
        firstBreak = QString::fromLatin1(fData + end, length);
      start = end + length;
    }
    return true;
  }

  /// An upper bound of the number of lines, for reserving.
  qsizetype LineCountHint() const { return std::count(fData, fData + fSize, '\n') + 1; }

private:
  qsizetype Find(char c, qsizetype from) const {
    const void *at = std::memchr(fData + from, c, std::size_t(fSize - from));
    return at ? static_cast<const char *>(at) - fData : fSize;
  }

  const char *fData;
  qsizetype fSize;
};

/// Where a UTF-8 reading stopped being plain ASCII.
struct TAsciiPrefix {
  qsizetype lines = 0;  ///< Lines before the first one that is not ASCII.
  qsizetype bytes = 0;  ///< Where that line starts.
  QString firstBreak;   ///< The first terminator among the ASCII lines ("" when none).
  bool complete = true; ///< No line that is not ASCII was met.
};

/// Decodes UTF-8 lines, checking each one; false (the lines incomplete) at the first line that
/// is not well-formed. `prefix` tells how far the lines are plain ASCII, which decodes the same
/// in Windows-1252.
bool DecodeUtf8Lines(const char *data, qsizetype n, TDocumentText &doc, TAsciiPrefix &prefix) {
  TByteLineSplitter splitter(data, n);
  doc.lines.reserve(splitter.LineCountHint());
  return splitter.ForEachLine(doc.lineBreak, [&](const char *p, qsizetype length) {
    const TUtf8Check check = CheckUtf8(reinterpret_cast<const unsigned char *>(p), length);
    if (check != TUtf8Check::Ascii && prefix.complete) {
      prefix = {doc.lines.size(), p - data, doc.lineBreak, false};
    }
    switch (check) {
    case TUtf8Check::Ascii:
      doc.lines.append(QString::fromLatin1(p, length));
      return true;
    case TUtf8Check::Valid:
      doc.lines.append(DecodeUtf8(p, length));
      return true;
    case TUtf8Check::Invalid:
      break;
    }
    return false;
  });
}

/// Appends the Windows-1252 lines of the bytes to doc.
void DecodeCp1252Lines(const char *data, qsizetype n, TDocumentText &doc) {
  TByteLineSplitter splitter(data, n);
  doc.lines.reserve(doc.lines.size() + splitter.LineCountHint());
  splitter.ForEachLine(doc.lineBreak, [&doc](const char *p, qsizetype length) {
    doc.lines.append(DecodeCp1252(p, length));
    return true;
  });
}

bool StartsWith(const QByteArray &bytes, const char *mark) {
  return bytes.startsWith(mark);
}

// The encoders write through a raw pointer into room reserved beforehand and return the end.

/// Writes UTF-8: at most 3 bytes per code unit.
char *EncodeUtf8(char *out, QStringView text) {
  const char16_t *s = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    // Runs of ASCII four code units at a time.
    while (i + 4 <= n && (Load64(s + i) & 0xFF80FF80FF80FF80ull) == 0) {
      for (int k = 0; k < 4; ++k)
        out[k] = char(s[i + k]);
      out += 4;
      i += 4;
    }
    if (i == n)
      break;
    char32_t c = s[i++];
    if (c < 0x80) {
      *out++ = char(c);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
      c = QChar::surrogateToUcs4(char16_t(c), s[i++]);
    } else if (QChar::isSurrogate(c)) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      *out++ = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *out++ = char(0xE0 | (c >> 12));
      *out++ = char(0x80 | ((c >> 6) & 0x3F));
    } else {
      *out++ = char(0xF0 | (c >> 18));
      *out++ = char(0x80 | ((c >> 12) & 0x3F));
      *out++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (c & 0x3F));
  }
  return out;
}

/// Writes UTF-16: 2 bytes per code unit.
char *EncodeUtf16(char *out, QStringView text, bool bigEndian) {
  auto *p = reinterpret_cast<unsigned char *>(out);
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    *p++ = bigEndian ? (c >> 8) : (c & 0xFF);
    *p++ = bigEndian ? (c & 0xFF) : (c >> 8);
  }
  return reinterpret_cast<char *>(p);
}

/// Writes Windows-1252: 1 byte per code unit.
char *EncodeCp1252(char *out, QStringView text, qsizetype lineIndex) {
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
    *out++ = char(b);
  }
  return out;
}

/// The most bytes one code unit takes in the encoding.
qsizetype MaxBytesPerUnit(TTextEncoding encoding) {
  switch (encoding) {
  case TTextEncoding::Utf8:
  case TTextEncoding::Utf8Bom:
    return 3;
  case TTextEncoding::Utf16LE:
  case TTextEncoding::Utf16BE:
    return 2;
  case TTextEncoding::Windows1252:
    return 1;
  }
  return 3;
}

char *Encode(char *out, QStringView text, TTextEncoding encoding, qsizetype line) {
  switch (encoding) {
  case TTextEncoding::Utf8:
  case TTextEncoding::Utf8Bom:
    return EncodeUtf8(out, text);
  case TTextEncoding::Utf16LE:
    return EncodeUtf16(out, text, false);
  case TTextEncoding::Utf16BE:
    return EncodeUtf16(out, text, true);
  case TTextEncoding::Windows1252:
    return EncodeCp1252(out, text, line);
  }
  return out;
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
  const char *data = bytes.constData();
  const qsizetype n = bytes.size();
  const bool utf8Bom = StartsWith(bytes, kUtf8Bom);
  if ((StartsWith(bytes, kUtf16LEBom) || StartsWith(bytes, kUtf16BEBom)) && n % 2 == 0) {
    const QString text = DecodeText(bytes, &doc.encoding);
    doc.lineBreak = SplitLines(text, doc.lines);
    return doc;
  }
  const qsizetype skip = utf8Bom ? 3 : 0;
  TAsciiPrefix prefix;
  if (DecodeUtf8Lines(data + skip, n - skip, doc, prefix)) {
    doc.encoding = utf8Bom ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8;
    return doc;
  }
  // Not UTF-8 after all. The ASCII lines before the first other one stay as they are, unless
  // a mark was skipped: then the first line starts with the mark's three characters.
  doc.encoding = TTextEncoding::Windows1252;
  if (utf8Bom)
    prefix = {};
  doc.lines.resize(prefix.lines);
  doc.lineBreak = prefix.firstBreak;
  DecodeCp1252Lines(data + prefix.bytes, n - prefix.bytes, doc);
  return doc;
}

QByteArray EncodeDocument(const QStringList &lines, TTextEncoding encoding,
                          const QString &lineBreak) {
  const QString &brk = lineBreak.isEmpty() ? kDefaultLineBreak : lineBreak;
  qsizetype units = 0;
  for (const QString &line : lines)
    units += line.size() + brk.size();
  const char *mark = "";
  switch (encoding) {
  case TTextEncoding::Utf8Bom:
    mark = kUtf8Bom;
    break;
  case TTextEncoding::Utf16LE:
    mark = kUtf16LEBom;
    break;
  case TTextEncoding::Utf16BE:
    mark = kUtf16BEBom;
    break;
  case TTextEncoding::Utf8:
  case TTextEncoding::Windows1252:
    break;
  }
  // Room for the worst case; only the bytes written are ever touched.
  const qsizetype markSize = qsizetype(std::strlen(mark));
  QByteArray out(markSize + units * MaxBytesPerUnit(encoding), Qt::Uninitialized);
  char *const begin = out.data();
  std::memcpy(begin, mark, std::size_t(markSize));
  char *end = begin + markSize;
  QByteArray encodedBreak(brk.size() * MaxBytesPerUnit(encoding), Qt::Uninitialized);
  const qsizetype breakSize = Encode(encodedBreak.data(), brk, encoding, 0) - encodedBreak.data();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    end = Encode(end, lines[i], encoding, i);
    std::memcpy(end, encodedBreak.data(), std::size_t(breakSize));
    end += breakSize;
  }
  out.truncate(end - begin);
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
  for (const TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf8Bom})
    if (ReadBackProblem(lines, encoding, lineBreak).isEmpty())
      return encoding;
  return TTextEncoding::Utf16LE;
}

namespace {

/// How long a read of a FIFO or a device waits for data before it asks its progress whether to
/// go on.
constexpr int kPollIntervalMs = 100;

/// Waits until aFd (non-blocking) has data or its writer has gone. Asks aProgress between waits;
/// without one it waits as long as it takes.
void WaitForData(int aFd, const QString &aPath, qint64 aDone, const TProgressProc &aProgress) {
  for (;;) {
    pollfd wait{aFd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, aProgress ? kPollIntervalMs : -1);
    if (ready > 0)
      return;
    if (ready < 0 && errno != EINTR)
      throw TFileError::FromErrno(QStringLiteral("read"), aPath, errno);
    if (ready == 0 && !aProgress(aDone, -1))
      throw TOperationCancelled();
  }
}

QString TooLarge() {
  return QStringLiteral("the file is larger than 2 GiB");
}

} // namespace

QByteArray ReadFileBytes(const QString &path, const TProgressProc &progress) {
  const QString read = QStringLiteral("read");
  // Opened without blocking: a FIFO with no writer would otherwise hold open() for good.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    throw TFileError::FromErrno(QStringLiteral("open"), path, errno);
  const auto closeFile = qScopeGuard([fd] { ::close(fd); });
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    throw TFileError::FromErrno(read, path, errno);
  if (S_ISDIR(info.st_mode))
    throw TFileError::FromErrno(read, path, EISDIR);
  // Regular files are read blocking; FIFOs and devices wait in poll() so that the progress
  // callback can cancel while nothing arrives.
  const bool regular = S_ISREG(info.st_mode);
  if (regular && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    throw TFileError::FromErrno(read, path, errno);
  const qint64 total = regular ? qint64(info.st_size) : -1;
  if (total > kMaxFileSize)
    throw TFileError(read, path, TooLarge());
  constexpr qint64 kChunk = qint64(4) << 20;
  QByteArray bytes;
  if (total > 0)
    bytes.reserve(total);
  for (;;) {
    if (!regular)
      WaitForData(fd, path, bytes.size(), progress);
    const qsizetype at = bytes.size();
    bytes.resize(at + kChunk);
    const ssize_t got = ::read(fd, bytes.data() + at, size_t(kChunk));
    const int error = errno;
    bytes.resize(at + qMax(got, ssize_t(0)));
    if (got < 0) {
      if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK)
        continue;
      throw TFileError::FromErrno(read, path, error);
    }
    if (got == 0)
      break;
    if (bytes.size() > kMaxFileSize)
      throw TFileError(read, path, TooLarge());
    if (progress && !progress(bytes.size(), regular ? qMax(total, qint64(bytes.size())) : -1))
      throw TOperationCancelled();
  }
  return bytes;
}

QByteArray ReadStreamBytes(const std::function<qint64(char *data, qint64 size)> &read,
                           const QString &name, qint64 maxSize) {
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
                       const QString &lineBreak, TFifoWait wait) {
  SaveFile(path, EncodeDocument(lines, encoding, lineBreak), wait);
}
