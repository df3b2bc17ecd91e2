// SPDX-License-Identifier: MIT
#include "common/documentfile.h"

#include "common/bothcores.h"
#include "common/savefile.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // Latin-1 in bulk; only the bytes 0x80..0x9F differ from it.
  QString text = QString::fromLatin1(data, n);
  qsizetype i = 0;
  while (i + 8 <= n && (Load64(data + i) & 0x8080808080808080ull) == 0)
    i += 8;
  char16_t *out = nullptr;
  for (; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(data[i]);
    if (b < 0x80 || b >= 0xA0)
      continue;
    if (!out)
      out = reinterpret_cast<char16_t *>(text.data());
    out[i] = kCp1252High[b - 0x80];
  }
  return text;
}

// Valid UTF-8 to text, every character kept: U+FEFF at the start is text, not a mark, however
// many there are (QString::fromUtf8 would drop the first).
QString DecodeUtf8(const char *data, qsizetype n) {
  if (n < 3 || std::memcmp(data, kUtf8Bom, 3) != 0)
    return QString::fromUtf8(data, n);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(data, n));
}

QString DecodeCp1252(const QByteArray &bytes) {
  return DecodeCp1252(bytes.constData(), bytes.size());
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

/// The index of the first CR or LF in text from aFrom on; text.size() when there is none.
qsizetype FindLineBreak(QStringView text, qsizetype aFrom) {
  const char16_t *s = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = aFrom;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi16('\n'), cr = _mm_set1_epi16('\r');
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
    const int hits =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)));
    if (hits != 0)
      return i + std::countr_zero(unsigned(hits)) / 2;
  }
#endif
  for (; i < n; ++i) {
    if (s[i] == u'\n' || s[i] == u'\r')
      return i;
  }
  return n;
}

/// Calls aLine(start, length) for each line of aText, split at CR LF, CR or LF (none after a
/// last terminator), in one pass; returns the first terminator found.
template <typename Line> QString ForEachLineIn(QStringView aText, Line aLine) {
  QString firstBreak;
  for (qsizetype start = 0; start < aText.size();) {
    const qsizetype end = FindLineBreak(aText, start);
    aLine(start, end - start);
    if (end == aText.size())
      break;
    const qsizetype length =
        aText[end] == u'\r' && end + 1 < aText.size() && aText[end + 1] == u'\n' ? 2 : 1;
    if (firstBreak.isEmpty())
      firstBreak = aText.sliced(end, length).toString();
    start = end + length;
  }
  return firstBreak;
}

/// Adds the lines of text to lines (see ForEachLineIn); returns the first terminator found.
QString SplitLines(const QString &text, QStringList &lines) {
  return ForEachLineIn(text, [&](qsizetype aStart, qsizetype aLength) {
    lines.append(text.sliced(aStart, aLength));
  });
}

/// How many of the aSize bytes at aData are LFs.
qsizetype CountLineFeeds(const char *aData, qsizetype aSize) {
  qsizetype count = 0;
  qsizetype i = 0;
#if defined(__SSE2__)
  // Each byte of a tally counts its column's LFs, down by one per LF (a match is -1), for at
  // most 255 rows; the sums of absolute differences then add the eight bytes of each half.
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= aSize) {
    __m128i tally = _mm_setzero_si128();
    for (int rows = 0; rows < 255 && i + 16 <= aSize; ++rows, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aData + i));
      tally = _mm_sub_epi8(tally, _mm_cmpeq_epi8(v, lf));
    }
    const __m128i sums = _mm_sad_epu8(tally, _mm_setzero_si128());
    count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  }
#endif
  return count + std::count(aData + i, aData + aSize, '\n');
}

/// Finds the CRs and LFs among some bytes in order, looking at 64 bytes at a time.
class TBreakFinder {
public:
  TBreakFinder(const char *aData, qsizetype aSize) : fData(aData), fSize(aSize) {}

  /// The first CR or LF at aFrom or after it; the size when there is none.
  qsizetype Next(qsizetype aFrom) {
    while (aFrom < fSize) {
      const qsizetype block = aFrom & ~qsizetype(63);
      if (block != fBlock) {
        fBlock = block;
        fMask = MaskAt(block);
      }
      const quint64 later = fMask & (~quint64(0) << (aFrom - block));
      if (later != 0)
        return block + std::countr_zero(later);
      aFrom = block + 64;
    }
    return fSize;
  }

private:
  /// Bit k set when the byte at aBlock + k is a CR or an LF.
  quint64 MaskAt(qsizetype aBlock) const {
    quint64 mask = 0;
    qsizetype k = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; k < 64 && aBlock + k + 16 <= fSize; k += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(fData + aBlock + k));
      const int hits =
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
      mask |= quint64(unsigned(hits)) << k;
    }
#endif
    for (; k < 64 && aBlock + k < fSize; ++k) {
      const char c = fData[aBlock + k];
      if (c == '\n' || c == '\r')
        mask |= quint64(1) << k;
    }
    return mask;
  }

  const char *fData;
  qsizetype fSize;
  qsizetype fBlock = -1;
  quint64 fMask = 0;
};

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
    TBreakFinder breaks(fData, fSize);
    while (start < fSize) {
      const qsizetype end = breaks.Next(start);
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
  qsizetype LineCountHint() const { return CountLineFeeds(fData, fSize) + 1; }

private:
  const char *fData;
  qsizetype fSize;
};

bool StartsWith(const QByteArray &bytes, const char *mark) {
  return bytes.startsWith(mark);
}

/// Writes the leading ASCII code units of [s, s + n) to out, one byte each; returns how many.
/// With kNoteBreaks, also sets aLineBreak when they hold a CR or an LF.
template <bool kNoteBreaks = false>
qsizetype NarrowAscii(const char16_t *s, qsizetype n, char *out, bool *aLineBreak = nullptr) {
  qsizetype i = 0;
  bool lineBreak = false;
  const auto isBreak = [](char16_t c) { return c == u'\n' || c == u'\r'; };
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(short(0xFF80));
  __m128i breaks = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + 8));
    const __m128i highBits = _mm_and_si128(_mm_or_si128(a, b), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(highBits, _mm_setzero_si128())) != 0xFFFF)
      break;
    const __m128i packed = _mm_packus_epi16(a, b);
    if constexpr (kNoteBreaks)
      breaks = _mm_or_si128(breaks, _mm_or_si128(_mm_cmpeq_epi8(packed, _mm_set1_epi8('\n')),
                                                 _mm_cmpeq_epi8(packed, _mm_set1_epi8('\r'))));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), packed);
  }
  lineBreak = _mm_movemask_epi8(breaks) != 0;
#endif
  for (; i + 4 <= n && (Load64(s + i) & 0xFF80FF80FF80FF80ull) == 0; i += 4) {
    for (int k = 0; k < 4; ++k) {
      out[i + k] = char(s[i + k]);
      if constexpr (kNoteBreaks)
        lineBreak = lineBreak || isBreak(s[i + k]);
    }
  }
  for (; i < n && s[i] < 0x80; ++i) {
    out[i] = char(s[i]);
    if constexpr (kNoteBreaks)
      lineBreak = lineBreak || isBreak(s[i]);
  }
  if constexpr (kNoteBreaks)
    *aLineBreak = *aLineBreak || lineBreak;
  return i;
}

// The encoders write through a raw pointer into room reserved beforehand and return the end.

/// Writes UTF-8: at most 3 bytes per code unit.
char *EncodeUtf8(char *out, QStringView text) {
  const char16_t *s = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype ascii = NarrowAscii(s + i, n - i, out);
    out += ascii;
    i += ascii;
    if (i == n)
      break;
    char32_t c = s[i++];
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

/// The error for a character Windows-1252 cannot represent on the line of index aLine.
TError NotInCp1252(qsizetype aLine, char16_t aCharacter) {
  const QString code = QString::number(uint(aCharacter), 16).toUpper().rightJustified(4, u'0');
  return TError(QStringLiteral("Line %1 holds the character U+%2, which Windows-1252 cannot "
                               "represent.")
                    .arg(aLine + 1)
                    .arg(code));
}

/// Writes Windows-1252: 1 byte per code unit.
char *EncodeCp1252(char *out, QStringView text, qsizetype lineIndex) {
  const char16_t *s = text.utf16();
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype ascii = NarrowAscii(s + i, n - i, out);
    out += ascii;
    i += ascii;
    if (i == n)
      break;
    const int b = Cp1252Byte(s[i]);
    if (b < 0)
      throw NotInCp1252(lineIndex, s[i]);
    *out++ = char(b);
    ++i;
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

/// What one scan of a line found.
struct TLineScan {
  bool nonAscii = false;  ///< A code unit of U+0080 or above.
  bool lineBreak = false; ///< A CR or an LF.
};

/// Scans a line, eight code units at a time where the processor allows.
TLineScan ScanLine(QStringView line) {
  const char16_t *s = line.utf16();
  const qsizetype n = line.size();
  char16_t any = 0;
  bool lineBreak = false;
  qsizetype i = 0;
#if defined(__SSE2__)
  __m128i anyBits = _mm_setzero_si128(), breaks = _mm_setzero_si128();
  const __m128i lf = _mm_set1_epi16('\n'), cr = _mm_set1_epi16('\r');
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
    anyBits = _mm_or_si128(anyBits, v);
    breaks = _mm_or_si128(breaks, _mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)));
  }
  const __m128i highBits = _mm_and_si128(anyBits, _mm_set1_epi16(short(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(highBits, _mm_setzero_si128())) != 0xFFFF)
    any = 0x80;
  lineBreak = _mm_movemask_epi8(breaks) != 0;
#endif
  for (; i < n; ++i) {
    any |= s[i];
    lineBreak |= s[i] == u'\n' || s[i] == u'\r';
  }
  return {any >= 0x80, lineBreak};
}

/// True when the text holds a surrogate that is not part of a pair.
bool HasLoneSurrogate(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
    } else if (QChar::isSurrogate(c)) {
      return true;
    }
  }
  return false;
}

/// What a scan of some lines found for CheckLines.
struct TLinesScan {
  bool lineBreak = false;     ///< A line holds CR or LF.
  bool loneSurrogate = false; ///< A line holds a surrogate that is not part of a pair.
  bool nonAscii = false;      ///< A line holds a code unit of U+0080 or above.
  bool invalidUtf8 = false;   ///< Written in Windows-1252, some line is not valid UTF-8.
  qsizetype badLine = -1;     ///< The first line with a character Windows-1252 lacks, or -1.
  char16_t badCharacter = 0;

  /// Whether these lines cannot read back, whatever the others hold: a line holds a line break or
  /// a lone surrogate (which UTF-8 cannot keep), or a character Windows-1252 lacks.
  bool Spoilt() const { return lineBreak || loneSurrogate || badLine >= 0; }

  /// Adds what a scan of the lines after these found.
  TLinesScan &operator+=(const TLinesScan &aLater) {
    lineBreak = lineBreak || aLater.lineBreak;
    loneSurrogate = loneSurrogate || aLater.loneSurrogate;
    nonAscii = nonAscii || aLater.nonAscii;
    invalidUtf8 = invalidUtf8 || aLater.invalidUtf8;
    if (badLine < 0) {
      badLine = aLater.badLine;
      badCharacter = aLater.badCharacter;
    }
    return *this;
  }
};

/// Adds to aFound what the line of index aIndex holds, given what ScanLine found in it (aScan).
/// aBytes is room to reuse.
void NoteLine(TLinesScan &aFound, const QString &aLine, qsizetype aIndex, TLineScan aScan,
              TTextEncoding aEncoding, QByteArray &aBytes) {
  aFound.lineBreak = aFound.lineBreak || aScan.lineBreak;
  if (!aScan.nonAscii)
    return;
  aFound.nonAscii = true;
  if (aEncoding == TTextEncoding::Utf8 || aEncoding == TTextEncoding::Utf8Bom)
    aFound.loneSurrogate = aFound.loneSurrogate || HasLoneSurrogate(aLine);
  if (aEncoding != TTextEncoding::Windows1252)
    return;
  aBytes.resize(aLine.size());
  for (qsizetype k = 0; k < aLine.size(); ++k) {
    const int b = Cp1252Byte(aLine[k].unicode());
    if (b < 0) {
      aFound.badLine = aIndex;
      aFound.badCharacter = aLine[k].unicode();
      return;
    }
    aBytes[k] = char(b);
  }
  aFound.invalidUtf8 =
      aFound.invalidUtf8 ||
      !IsValidUtf8(reinterpret_cast<const unsigned char *>(aBytes.constData()), aBytes.size());
}

/// Scans the lines aFirst .. aEnd - 1 for CheckLines. Stops at the first line that settles the
/// answer: one Windows-1252 cannot write, or, for other encodings, one that does not surely read
/// back.
TLinesScan ScanLines(const QStringList &aLines, qsizetype aFirst, qsizetype aEnd,
                     TTextEncoding aEncoding) {
  const bool cp1252 = aEncoding == TTextEncoding::Windows1252;
  TLinesScan found;
  QByteArray bytes;
  for (qsizetype i = aFirst; i < aEnd; ++i) {
    NoteLine(found, aLines[i], i, ScanLine(aLines[i]), aEncoding, bytes);
    // Windows-1252 looks at every line, for the characters it cannot represent.
    if (found.badLine >= 0 || (!cp1252 && found.Spoilt()))
      return found;
  }
  return found;
}

/// Whether the line break and the first line of aLines, written in aEncoding, read back as they
/// are (see CheckLines): the break splits back as it was, and the first bytes do not look like a
/// mark.
bool BeginningReadsBack(const QStringList &aLines, TTextEncoding aEncoding, const QString &aBreak) {
  if (aBreak != u"\n" && aBreak != u"\r\n" && aBreak != u"\r")
    return false;
  if (aLines.isEmpty())
    return true;
  const QString &first = aLines.first();
  if (aEncoding == TTextEncoding::Utf8)
    return !first.startsWith(QChar(0xFEFF));
  if (aEncoding == TTextEncoding::Windows1252)
    return !first.startsWith(u"\u00FF\u00FE") && !first.startsWith(u"\u00FE\u00FF") &&
           !first.startsWith(u"\u00EF\u00BB\u00BF");
  return true;
}

/// Whether lines that scanned as aScan (Windows-1252: every line of the document) read back
/// as they are, given that their beginning does (see CheckLines).
bool ScanReadsBack(const TLinesScan &aScan, TTextEncoding aEncoding) {
  if (aScan.Spoilt())
    return false;
  return aEncoding != TTextEncoding::Windows1252 || !aScan.nonAscii || aScan.invalidUtf8;
}

/// One pass over the lines that are to be written in aEncoding with aBreak, each half of them on
/// a core of its own. Raises, when that is Windows-1252, the error for the first character it
/// cannot represent. Returns whether the lines surely read back as they are; false when that
/// cannot be told without writing and reading them. The reasoning: lines without CR or LF split
/// back as they were, so what remains is how the bytes are recognised and decoded:
/// - UTF-8 is decoded exactly unless it holds a lone surrogate (written as U+FFFD) or, without
///   a mark, begins with U+FEFF (read as a mark);
/// - UTF-16 keeps every code unit;
/// - Windows-1252 bytes read back as Windows-1252 when some line is not valid UTF-8 (the file
///   is then not UTF-8), or as the same lines when every byte is ASCII, unless the first bytes
///   look like a mark.
bool CheckLines(const QStringList &aLines, TTextEncoding aEncoding, const QString &aBreak) {
  const bool cp1252 = aEncoding == TTextEncoding::Windows1252;
  bool sure = BeginningReadsBack(aLines, aEncoding, aBreak);
  if (!sure && !cp1252)
    return false;
  std::array<TLinesScan, 2> halves;
  ForBothHalves(aLines.size(), [&](qsizetype aFirst, qsizetype aEnd) {
    halves[aFirst == 0 ? 0 : 1] = ScanLines(aLines, aFirst, aEnd, aEncoding);
  });
  const TLinesScan scan = halves[0] += halves[1];
  if (scan.badLine >= 0)
    throw NotInCp1252(scan.badLine, scan.badCharacter);
  return sure && ScanReadsBack(scan, aEncoding);
}

/// The byte-order mark written before the text.
QByteArrayView MarkOf(TTextEncoding aEncoding) {
  switch (aEncoding) {
  case TTextEncoding::Utf8Bom:
    return kUtf8Bom;
  case TTextEncoding::Utf16LE:
    return kUtf16LEBom;
  case TTextEncoding::Utf16BE:
    return kUtf16BEBom;
  case TTextEncoding::Utf8:
  case TTextEncoding::Windows1252:
    break;
  }
  return {};
}

/// Decodes a document (rules in the header) from its bytes, which may come in pieces: the lines
/// a piece completes are decoded as soon as it arrives, so that the bytes of a UTF-8 or
/// Windows-1252 file are never held whole (a UTF-16 file's are decoded at the end).
///
/// The text is taken for UTF-8 until a line is not valid UTF-8; then the lines already decoded
/// that are not ASCII are decoded again as Windows-1252 from their UTF-8 bytes, which they give
/// back exactly. Splitting does not depend on the encoding: CR and LF are single bytes in both.
class TDocumentDecoder {
public:
  /// Where the bytes given begin.
  enum class TStart {
    FileStart,     ///< At the start of the file: the first bytes may be a mark.
    LineStartUtf8, ///< At the start of a line further on, in a file with no UTF-16 mark.
  };

  explicit TDocumentDecoder(TStart aStart = TStart::FileStart) {
    if (aStart == TStart::LineStartUtf8)
      fMode = TMode::Utf8;
  }

  /// Decodes bytes whose encoding a survey found (UTF-8, with or without its mark, or
  /// Windows-1252), given from after the mark when aMark; a line that is not UTF-8 in a UTF-8
  /// file raises TNotAsSurveyed.
  TDocumentDecoder(TTextEncoding aEncoding, bool aMark) : fKnown(true), fMark(aMark) {
    fMode = aEncoding == TTextEncoding::Windows1252 ? TMode::Cp1252 : TMode::Utf8;
  }

  /// Raised when bytes are not as the survey found them.
  struct TNotAsSurveyed {};

  /// Has the lines counted and their encoding found, not decoded (see Survey).
  void SurveyOnly() { fSurvey = true; }

  /// What a survey found, once every byte has been given: the encoding, the first line break
  /// and the number of lines; the encoding is UTF-16 for a file that is decoded whole.
  TDocumentText Survey(qsizetype &aLineCount) {
    End();
    aLineCount = fEmitted;
    return std::move(fDoc);
  }

  /// Takes the lines decoded so far.
  QStringList TakeLines() {
    fTaken += fDoc.lines.size();
    return std::exchange(fDoc.lines, QStringList());
  }

  /// Has Commit decode the lines it completes into one text, and the lines point into it
  /// (QString::fromRawData) instead of each holding a copy, unless they need more than their own
  /// bytes (see DecodeBorrowed). TakeLines(aText) hands that text over.
  void BorrowLines() { fBorrow = true; }

  /// Has aMap run on the text of every line decoded from now on: on the text the lines point
  /// into (see BorrowLines), else on each line. aMap changes each code unit by itself and never
  /// one to or from CR or LF, so that both give the same lines.
  void MapUnits(TUnitMap aMap) { fMap = aMap; }

  /// TakeLines, with the text the lines may point into (see BorrowLines), or an empty one:
  /// aText must outlive the lines and every copy of them.
  QStringList TakeLines(QString &aText) {
    aText = std::exchange(fBorrowed, QString());
    return TakeLines();
  }

  /// Raised when the lines do not fit the slots given (see DecodeInto).
  struct TSlotsOverrun {};

  /// Has the lines written, in order, into aCount slots from aSlots instead of appended to a
  /// list of their own; a line more raises TSlotsOverrun.
  void DecodeInto(QString *aSlots, qsizetype aCount) {
    fSlots = aSlots;
    fSlotCount = aCount;
  }

  /// Shares the finding that the text is not UTF-8 with the decoder of another part of the same
  /// file, through aFlag: whichever part finds it first, both go on in Windows-1252 at once and
  /// have few lines to decode again.
  void ShareFallBack(std::atomic<bool> *aFlag) { fSharedFallBack = aFlag; }

  /// How many lines were decoded.
  qsizetype LineCount() const { return fSlots || fSurvey ? fEmitted : fDoc.lines.size(); }

  /// Decodes bytes given whole.
  static TDocumentText DecodeAll(const char *aData, qsizetype aSize) {
    TDocumentDecoder decoder;
    const qsizetype skip = decoder.Start(aData, aSize);
    decoder.FinishWith(aData + skip, aSize - skip);
    return std::move(decoder.fDoc);
  }

  /// Room for aSize more bytes after those given so far.
  char *Room(qsizetype aSize) {
    if (fPending.size() < fFilled + aSize)
      fPending.resize(std::max(fFilled + aSize, 2 * fPending.size()));
    return fPending.data() + fFilled;
  }

  /// aSize bytes were placed in the room; decodes the lines they complete. aTotalHint, when
  /// positive, is the size of the whole file, which sizes the list of lines.
  void Commit(qsizetype aSize, qint64 aTotalHint) {
    fFilled += aSize;
    if (fMode == TMode::Undecided) {
      if (fFilled < 3)
        return;
      Drop(Start(fPending.constData(), fFilled));
    }
    if (fMode == TMode::Utf16)
      return;
    const qsizetype cut = CompleteLinesEnd();
    if (cut == 0)
      return;
    const qsizetype hint = TByteLineSplitter(fPending.constData(), cut).LineCountHint();
    if (!fBorrow || !DecodeBorrowed(fPending.constData(), cut, hint)) {
      Reserve(hint, cut, aTotalHint);
      DecodeLines(fPending.constData(), cut);
    }
    fDecoded += cut;
    Drop(cut);
  }

  /// Makes room in the list for aLines more lines, which come from aBytes bytes. When the file's
  /// size aTotal is known, the room is for all the lines it likely holds, judged from the lines
  /// per byte so far, and 5% more; a list that grew by doubling could hold twice the room.
  void Reserve(qsizetype aLines, qsizetype aBytes, qint64 aTotal) {
    QStringList &lines = fDoc.lines;
    if (fSlots || lines.size() + aLines <= lines.capacity())
      return;
    qint64 wanted = lines.size() + aLines;
    if (aTotal > 0)
      wanted = std::max(wanted, wanted * aTotal / (fDecoded + aBytes) * 21 / 20);
    lines.reserve(qsizetype(std::min<qint64>(wanted, kMaxFileSize)));
  }

  /// Decodes the rest once every byte has been given.
  TDocumentText Finish() {
    End();
    return std::move(fDoc);
  }

  /// The text of a file whose bytes were given in two parts, to aFirst from the file's start and
  /// to aSecond from the start of a line on, each writing its lines into its slots of aLines
  /// (see DecodeInto). Once one part has a line that is not UTF-8, the whole file is
  /// Windows-1252.
  static TDocumentText Join(TDocumentDecoder &aFirst, TDocumentDecoder &aSecond,
                            QStringList &&aLines) {
    aFirst.End();
    aSecond.End();
    const bool cp1252 = aFirst.fMode == TMode::Cp1252 || aSecond.fMode == TMode::Cp1252;
    for (TDocumentDecoder *part : {&aFirst, &aSecond}) {
      if (cp1252 && part->fMode == TMode::Utf8)
        part->FallBackToCp1252();
    }
    TDocumentText doc = std::move(aFirst.fDoc);
    doc.lines = std::move(aLines);
    if (cp1252)
      doc.encoding = TTextEncoding::Windows1252;
    if (doc.lineBreak.isEmpty())
      doc.lineBreak = aSecond.fDoc.lineBreak;
    return doc;
  }

private:
  enum class TMode { Undecided, Utf8, Cp1252, Utf16 };

  /// Decodes what is left once every byte has been given.
  void End() {
    qsizetype skip = 0;
    if (fMode == TMode::Undecided)
      skip = Start(fPending.constData(), fFilled);
    FinishWith(fPending.constData() + skip, fFilled - skip);
    fPending = QByteArray();
  }

  /// Chooses the mode from the first bytes; returns how many of them are a mark to skip.
  qsizetype Start(const char *aData, qsizetype aSize) {
    const QByteArrayView head(aData, std::min<qsizetype>(aSize, 3));
    if (head.startsWith(kUtf16LEBom) || head.startsWith(kUtf16BEBom)) {
      fMode = TMode::Utf16;
      return 0;
    }
    fMode = TMode::Utf8;
    fMark = head.startsWith(kUtf8Bom);
    return fMark ? 3 : 0;
  }

  /// Decodes the last bytes of the file: its remaining lines, or the whole of a UTF-16 file.
  void FinishWith(const char *aData, qsizetype aSize) {
    if (fMode == TMode::Utf16 && aSize % 2 == 0) {
      const bool bigEndian = QByteArrayView(aData, aSize).startsWith(kUtf16BEBom);
      fDoc.encoding = bigEndian ? TTextEncoding::Utf16BE : TTextEncoding::Utf16LE;
      if (fSurvey)
        return;
      fDoc.lineBreak = SplitLines(DecodeUtf16(aData + 2, aSize - 2, bigEndian), fDoc.lines);
      return;
    }
    if (fMode == TMode::Utf16)
      fMode = TMode::Cp1252; // the mark's promise does not hold: all of it is Windows-1252
    DecodeLines(aData, aSize);
    if (fMode == TMode::Cp1252)
      fDoc.encoding = TTextEncoding::Windows1252;
    else
      fDoc.encoding = fMark ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8;
  }

  /// Where the complete lines among the pending bytes end: after their last line terminator,
  /// not counting a CR at the very end (an LF may follow it); 0 when there is none. Each byte
  /// is looked at once over all calls.
  qsizetype CompleteLinesEnd() {
    const char *data = fPending.constData();
    for (qsizetype i = fFilled - 1; i >= fScanned; --i) {
      if (data[i] == '\n' || (data[i] == '\r' && i + 1 < fFilled))
        return i + 1;
    }
    fScanned = (fFilled > 0 && data[fFilled - 1] == '\r') ? fFilled - 1 : fFilled;
    return 0;
  }

  /// Drops the first aCount pending bytes (a partial line is left, short unless a line is long).
  void Drop(qsizetype aCount) {
    if (aCount == 0)
      return;
    std::memmove(fPending.data(), fPending.constData() + aCount, std::size_t(fFilled - aCount));
    fFilled -= aCount;
    fScanned = 0;
  }

  /// Decodes the lines in aData, which are all complete, into one text they point into, unless
  /// a line needs more than its own bytes (it is not UTF-8 in a UTF-8 file, or it is the first
  /// line after a mark in Windows-1252, which begins with the mark's characters). False then.
  /// aLineCountHint: about how many lines they are (see TByteLineSplitter::LineCountHint).
  bool DecodeBorrowed(const char *aData, qsizetype aSize, qsizetype aLineCountHint) {
    if (fSlots || fSurvey || !fBorrowed.isEmpty() || fMode == TMode::Utf16 ||
        (fMark && LineCount() == 0 && fTaken == 0))
      return false;
    if (fMode == TMode::Cp1252) {
      fBorrowed = DecodeCp1252(aData, aSize);
    } else {
      switch (CheckUtf8(reinterpret_cast<const unsigned char *>(aData), aSize)) {
      case TUtf8Check::Ascii:
        fBorrowed = QString::fromLatin1(aData, aSize);
        break;
      case TUtf8Check::Valid:
        fBorrowed = DecodeUtf8(aData, aSize);
        break;
      case TUtf8Check::Invalid:
        return false;
      }
    }
    if (fMap)
      fMap(fBorrowed);
    // Where every byte is one code unit, the lines are where the bytes' are.
    TByteLineSplitter bytes(aData, aSize);
    TBorrowedLines lines(fDoc.lines, fBorrowed, aLineCountHint);
    if (fBorrowed.size() == aSize) {
      bytes.ForEachLine(fDoc.lineBreak, [&](const char *p, qsizetype n) {
        lines.Add(p - aData, n);
        return true;
      });
      return true;
    }
    const QString firstBreak = ForEachLineIn(
        fBorrowed, [&](qsizetype aStart, qsizetype aLength) { lines.Add(aStart, aLength); });
    if (fDoc.lineBreak.isEmpty())
      fDoc.lineBreak = firstBreak;
    return true;
  }

  /// Adds lines that point into a text to a list: made as long as they likely are at first,
  /// and cut to those added at the end.
  class TBorrowedLines {
  public:
    TBorrowedLines(QStringList &aLines, const QString &aText, qsizetype aHint)
        : fLines(aLines), fText(aText.constData()), fAt(aLines.size()) {
      fLines.resize(fAt + aHint);
    }
    ~TBorrowedLines() { fLines.resize(fAt); }
    TBorrowedLines(const TBorrowedLines &) = delete;
    TBorrowedLines &operator=(const TBorrowedLines &) = delete;

    /// Adds the line of aLength units from aStart in the text.
    void Add(qsizetype aStart, qsizetype aLength) {
      if (fAt == fLines.size())
        fLines.resize(2 * fAt);
      fLines.data()[fAt++] = QString::fromRawData(fText + aStart, aLength);
    }

  private:
    QStringList &fLines;
    const QChar *fText;
    qsizetype fAt;
  };

  void DecodeLines(const char *aData, qsizetype aSize) {
    TByteLineSplitter(aData, aSize).ForEachLine(fDoc.lineBreak, [this](const char *p, qsizetype n) {
      DecodeLine(p, n);
      return true;
    });
  }

  void DecodeLine(const char *aData, qsizetype aSize) {
    if (fSurvey) {
      ++fEmitted;
      if (fMode == TMode::Utf8 &&
          CheckUtf8(reinterpret_cast<const unsigned char *>(aData), aSize) == TUtf8Check::Invalid)
        fMode = TMode::Cp1252;
      return;
    }
    if (fMode == TMode::Utf8 && fSharedFallBack && fSharedFallBack->load(std::memory_order_relaxed))
      FallBackToCp1252();
    if (fMode == TMode::Utf8) {
      switch (CheckUtf8(reinterpret_cast<const unsigned char *>(aData), aSize)) {
      case TUtf8Check::Ascii:
        Emit(QString::fromLatin1(aData, aSize));
        return;
      case TUtf8Check::Valid:
        if (fFirstNonAscii < 0)
          fFirstNonAscii = LineCount();
        Emit(DecodeUtf8(aData, aSize));
        return;
      case TUtf8Check::Invalid:
        if (fKnown)
          throw TNotAsSurveyed();
        FallBackToCp1252();
        break;
      }
    }
    if (fMark && LineCount() == 0 &&
        fTaken == 0) // the first line begins with the mark's characters
      Emit(DecodeCp1252(kUtf8Bom + QByteArray(aData, aSize)));
    else
      Emit(DecodeCp1252(aData, aSize));
  }

  /// Where a decoded line goes: the next slot, or the end of the list.
  void Emit(QString &&aLine) {
    if (fMap)
      fMap(aLine);
    if (!fSlots) {
      fDoc.lines.append(std::move(aLine));
      return;
    }
    if (fEmitted == fSlotCount)
      throw TSlotsOverrun();
    fSlots[fEmitted++] = std::move(aLine);
  }

  /// The decoded line of index aIndex.
  QString &Line(qsizetype aIndex) { return fSlots ? fSlots[aIndex] : fDoc.lines[aIndex]; }

  /// The text is not UTF-8 after all: what was decoded as UTF-8 becomes Windows-1252.
  void FallBackToCp1252() {
    fMode = TMode::Cp1252;
    if (fSharedFallBack)
      fSharedFallBack->store(true, std::memory_order_relaxed);
    const qsizetype count = LineCount();
    qsizetype from = fFirstNonAscii < 0 ? count : fFirstNonAscii;
    if (fMark && count > 0) {
      Line(0) = DecodeCp1252(kUtf8Bom + Line(0).toUtf8());
      from = std::max<qsizetype>(from, 1);
    }
    for (qsizetype i = from; i < count; ++i) {
      if (ScanLine(Line(i)).nonAscii)
        Line(i) = DecodeCp1252(Line(i).toUtf8());
    }
  }

  TMode fMode = TMode::Undecided;
  bool fKnown = false;           ///< The encoding was found by a survey.
  bool fBorrow = false;          ///< See BorrowLines.
  TUnitMap fMap = nullptr;       ///< See MapUnits.
  QString fBorrowed;             ///< The text the lines decoded by Commit point into, if any.
  qsizetype fTaken = 0;          ///< Lines taken by TakeLines.
  bool fSurvey = false;          ///< See SurveyOnly.
  bool fMark = false;            ///< The file begins with the UTF-8 mark.
  qint64 fDecoded = 0;           ///< The bytes decoded so far (after a mark).
  qsizetype fFirstNonAscii = -1; ///< While UTF-8: the first line that is not ASCII, -1 if none.
  TDocumentText fDoc;
  QByteArray fPending;       ///< The bytes given and not decoded yet: the start of a line.
  qsizetype fFilled = 0;     ///< How many bytes of fPending are given.
  qsizetype fScanned = 0;    ///< fPending up to here holds no usable line terminator.
  QString *fSlots = nullptr; ///< Where the lines go, when not to fDoc.lines.
  qsizetype fSlotCount = 0;
  qsizetype fEmitted = 0;                       ///< How many slots are written.
  std::atomic<bool> *fSharedFallBack = nullptr; ///< See ShareFallBack.
};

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
  return TDocumentDecoder::DecodeAll(bytes.constData(), bytes.size());
}

TDocumentEncoder::TDocumentEncoder(const QStringList &aLines, TTextEncoding aEncoding,
                                   const QString &aLineBreak)
    : fLines(aLines), fEncoding(aEncoding),
      fLineBreak(aLineBreak.isEmpty() ? kDefaultLineBreak : aLineBreak) {
  if (fEncoding == TTextEncoding::Windows1252)
    fSurelyReadsBack = CheckLines(fLines, fEncoding, fLineBreak);
}

QString TDocumentEncoder::ReadBackProblem() const {
  if (fSurelyReadsBack.value_or(false) ||
      (!fSurelyReadsBack && CheckLines(fLines, fEncoding, fLineBreak)))
    return QString();
  QByteArray bytes;
  WriteTo([&bytes](QByteArrayView aBytes) {
    bytes.append(aBytes);
    return true;
  });
  return ::ReadBackProblem(bytes, fLines, fEncoding);
}

namespace {

/// Encodes lines into a buffer and hands the buffer to a sink each time it is full, so that no
/// piece is larger than the buffer.
class TPieceWriter {
public:
  TPieceWriter(TTextEncoding aEncoding, const QString &aLineBreak, const TByteSink &aSink,
               qsizetype aRoom)
      : fEncoding(aEncoding), fPerUnit(MaxBytesPerUnit(aEncoding)), fSink(aSink),
        fLineBreak(aLineBreak), fBuffer(std::max(aRoom, qsizetype(16)), Qt::Uninitialized) {
    fBreakSize = Encode(fBreak.data(), aLineBreak, aEncoding, 0) - fBreak.data();
    fBegin = fEnd = fBuffer.data();
    fLimit = fBegin + fBuffer.size();
  }

  /// Hands over what the buffer holds; false when the sink wants no more.
  bool Flush() {
    const bool more = fEnd == fBegin || fSink(QByteArrayView(fBegin, fEnd - fBegin));
    fEnd = fBegin;
    return more;
  }

  /// Adds bytes made elsewhere; false when the sink wants no more.
  bool Put(QByteArrayView aBytes) {
    if (aBytes.size() <= fLimit - fEnd) {
      fEnd = std::copy(aBytes.begin(), aBytes.end(), fEnd);
      return true;
    }
    if (!Flush())
      return false;
    const qsizetype room = fLimit - fBegin;
    for (qsizetype at = 0; at < aBytes.size(); at += room) {
      if (!fSink(aBytes.sliced(at, std::min(room, aBytes.size() - at))))
        return false;
    }
    return true;
  }

  /// Adds the lines aFirst .. aEnd - 1 of aLines, each followed by the line break; false when
  /// the sink wants no more.
  bool PutLines(const QStringList &aLines, qsizetype aFirst, qsizetype aEnd) {
    for (qsizetype i = aFirst; i < aEnd; ++i) {
      if (!PutText(aLines[i], i))
        return false;
      if (fBreakSize > fLimit - fEnd && !Flush())
        return false;
      fEnd = std::copy_n(fBreak.data(), fBreakSize, fEnd);
    }
    return true;
  }

  /// Adds aText, of the line of index aLine, without a line break; false when the sink wants no
  /// more. A text longer than the room left goes in slices; a surrogate pair is never cut.
  bool PutText(QStringView aText, qsizetype aLine) {
    QStringView rest = aText;
    while (rest.size() * fPerUnit > fLimit - fEnd) {
      qsizetype take = (fLimit - fEnd) / fPerUnit;
      if (take < 2) {
        if (!Flush())
          return false;
        continue;
      }
      if (QChar::isHighSurrogate(rest[take - 1].unicode()))
        --take;
      fEnd = Encode(fEnd, rest.first(take), fEncoding, aLine);
      rest = rest.sliced(take);
    }
    fEnd = Encode(fEnd, rest, fEncoding, aLine);
    return true;
  }

  /// PutLines for all of aLines, noting in aFound what they hold as ScanLines does, in the same
  /// pass over an ASCII line. False when the sink wants no more, or at the first line that
  /// spoils aFound (see TLinesScan::Spoilt), before writing it.
  ///
  /// aText, when given, is the text of the piece the lines were split from (by its breaks, CR LF,
  /// CR or LF), which those not changed since still point into (see TDocumentLineReader::Next):
  /// lines that follow each other there with the line break between are written at once.
  bool PutLinesNoting(const QStringList &aLines, TLinesScan &aFound, QStringView aText = {}) {
    // ASCII is written byte for byte in the encodings of one byte per ASCII character.
    const bool asciiBytes =
        fEncoding != TTextEncoding::Utf16LE && fEncoding != TTextEncoding::Utf16BE;
    QByteArray bytes;
    for (qsizetype i = 0; i < aLines.size(); ++i) {
      if (asciiBytes && !aText.isEmpty()) {
        i += PutAsciiRun(aLines, i, aText);
        if (i == aLines.size())
          break;
      }
      const QString &line = aLines[i];
      const qsizetype n = line.size();
      // Lines that do not follow each other in memory (reversed, say) are fetched ahead.
      if (i + 2 < aLines.size()) {
        const char *ahead = reinterpret_cast<const char *>(aLines[i + 2].constData());
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      if (asciiBytes && n * fPerUnit + fBreakSize <= fLimit - fEnd) {
        const qsizetype ascii =
            NarrowAscii<true>(QStringView(line).utf16(), n, fEnd, &aFound.lineBreak);
        if (ascii == n) {
          fEnd = std::copy_n(fBreak.data(), fBreakSize, fEnd + n);
          continue;
        }
      }
      NoteLine(aFound, line, i, ScanLine(line), fEncoding, bytes);
      if (aFound.Spoilt() || !PutLines(aLines, i, i + 1))
        return false;
    }
    return true;
  }

  /// Writes the lines from aFirst on that follow each other in aText with the line break between
  /// them, and are ASCII, each followed by the line break, as far as the buffer holds them, a
  /// span of up to kSpanLines at a time; returns how many. Being a part of aText split at its
  /// breaks, such a line holds no break itself, nor anything that keeps it from reading back.
  qsizetype PutAsciiRun(const QStringList &aLines, qsizetype aFirst, QStringView aText) {
    // The line break is one unit or two (CR LF).
    if (fLineBreak.size() < 1 || fLineBreak.size() > 2)
      return 0;
    qsizetype written = 0;
    for (;;) {
      const qsizetype span = AsciiSpan(aLines, aFirst + written, aText);
      written += span;
      if (span < kSpanLines)
        return written;
    }
  }

  /// The most lines PutAsciiRun writes at once: a line that is not ASCII stops a span, and the
  /// lines after it in the span are looked at again, for the next.
  static constexpr qsizetype kSpanLines = 64;

  /// Writes a span for PutAsciiRun: returns how many lines it holds.
  qsizetype AsciiSpan(const QStringList &aLines, qsizetype aFirst, QStringView aText) {
    const char16_t *text = aText.utf16();
    const char16_t *textEnd = text + aText.size();
    const auto at = [&aLines](qsizetype aIndex) {
      return reinterpret_cast<const char16_t *>(aLines[aIndex].constData());
    };
    const auto inText = [&](qsizetype aIndex) {
      return std::less_equal<>()(text, at(aIndex)) &&
             std::less_equal<>()(at(aIndex) + aLines[aIndex].size(), textEnd);
    };
    if (aFirst == aLines.size() || !inText(aFirst))
      return 0;
    const auto *lineBreak = reinterpret_cast<const char16_t *>(fLineBreak.constData());
    const qsizetype breakUnits = fLineBreak.size();
    const qsizetype room = fLimit - fEnd - fBreakSize;
    // The span: the lines aFirst .. last, from `begin` to `end` in aText.
    const char16_t *begin = at(aFirst);
    const char16_t *end = begin + aLines[aFirst].size();
    qsizetype last = aFirst;
    while (last + 1 < aLines.size() && last + 1 - aFirst < kSpanLines) {
      const char16_t *p = at(last + 1);
      if (!inText(last + 1) || p - end != breakUnits || end[0] != lineBreak[0] ||
          (breakUnits == 2 && end[1] != lineBreak[1]) || p + aLines[last + 1].size() - begin > room)
        break;
      end = p + aLines[last + 1].size();
      ++last;
    }
    if (end - begin > room)
      return 0;
    const qsizetype units = end - begin;
    const qsizetype ascii = NarrowAscii(begin, units, fEnd);
    // The lines before the first unit that is not ASCII are written; the rest are not.
    qsizetype count = last - aFirst + 1;
    if (ascii < units) {
      count = 0;
      while (at(aFirst + count) + aLines[aFirst + count].size() < begin + ascii)
        ++count;
      if (count == 0)
        return 0;
      end = at(aFirst + count - 1) + aLines[aFirst + count - 1].size();
    }
    fEnd += end - begin;
    fEnd = std::copy_n(fBreak.data(), fBreakSize, fEnd);
    return count;
  }

  /// Adds one line made of aParts, followed by the line break, when every unit of it is ASCII,
  /// the encoding writes ASCII byte for byte and the room left holds it; sets aLineBreak when the
  /// parts hold a CR or an LF. False, having added nothing, otherwise.
  bool PutAsciiLine(std::initializer_list<QStringView> aParts, bool &aLineBreak) {
    if (fEncoding == TTextEncoding::Utf16LE || fEncoding == TTextEncoding::Utf16BE)
      return false;
    qsizetype size = fBreakSize;
    for (QStringView part : aParts)
      size += part.size();
    if (size > fLimit - fEnd)
      return false;
    char *end = fEnd;
    bool lineBreak = false;
    for (QStringView part : aParts) {
      // Short parts (a number's prefix, digits...) are not worth the vector loop.
      if (part.size() < 8) {
        char16_t any = 0;
        for (const QChar unit : part) {
          const char16_t c = unit.unicode();
          any |= c;
          lineBreak = lineBreak || c == u'\n' || c == u'\r';
          *end++ = char(c);
        }
        if (any >= 0x80)
          return false;
        continue;
      }
      if (NarrowAscii<true>(part.utf16(), part.size(), end, &lineBreak) != part.size())
        return false;
      end += part.size();
    }
    aLineBreak = aLineBreak || lineBreak;
    fEnd = std::copy_n(fBreak.data(), fBreakSize, end);
    return true;
  }

  /// The bytes of the lines aFirst .. aEnd - 1 of aLines, each followed by the line break, made
  /// at once; nothing when they could take more than aMaxBytes.
  std::optional<QByteArray> Chunk(const QStringList &aLines, qsizetype aFirst, qsizetype aEnd,
                                  qsizetype aMaxBytes) const {
    qsizetype most = 0;
    for (qsizetype i = aFirst; i < aEnd; ++i) {
      most += aLines[i].size() * fPerUnit + fBreakSize;
      if (most > aMaxBytes)
        return std::nullopt;
    }
    QByteArray bytes(most, Qt::Uninitialized);
    char *end = bytes.data();
    for (qsizetype i = aFirst; i < aEnd; ++i) {
      end = Encode(end, aLines[i], fEncoding, i);
      end = std::copy_n(fBreak.data(), fBreakSize, end);
    }
    bytes.truncate(end - bytes.constData());
    return bytes;
  }

private:
  TTextEncoding fEncoding;
  qsizetype fPerUnit;
  const TByteSink &fSink;
  QString fLineBreak;
  std::array<char, 8> fBreak{};
  qsizetype fBreakSize = 0;
  QByteArray fBuffer;
  char *fBegin, *fEnd, *fLimit;
};

/// Lines the second core encodes at a time, and the most bytes such a chunk may take (a chunk
/// that could take more is left to the writer, which streams it).
constexpr qsizetype kChunkLines = 8192;
constexpr qsizetype kMaxChunkBytes = qsizetype(4) << 20;

/// Room for the bytes of aLines, up to aMost: a short document needs no piece of full size.
qsizetype RoomFor(const QStringList &aLines, TTextEncoding aEncoding, qsizetype aMost) {
  qsizetype units = 4; // the mark
  for (qsizetype i = 0; i < aLines.size() && units < aMost; ++i)
    units += aLines[i].size() + 2;
  return std::min(units * MaxBytesPerUnit(aEncoding), aMost);
}

} // namespace

void TDocumentEncoder::WriteTo(const TByteSink &aSink) const {
  const qsizetype n = fLines.size();
  const bool twoCores = n >= kLinesWorthTwoCores;
  TPieceWriter writer(fEncoding, fLineBreak, aSink,
                      twoCores ? kPieceSize : RoomFor(fLines, fEncoding, kPieceSize));
  if (!writer.Put(MarkOf(fEncoding)))
    return;
  if (!twoCores) {
    if (writer.PutLines(fLines, 0, n))
      writer.Flush();
    return;
  }
  // The lines go in chunks: this thread encodes the even ones and writes them all, in order;
  // the second core encodes the odd ones meanwhile.
  const qsizetype chunks = (n + kChunkLines - 1) / kChunkLines;
  const auto linesOf = [n](qsizetype aChunk) {
    return std::pair(aChunk * kChunkLines, std::min(n, (aChunk + 1) * kChunkLines));
  };
  // A chunk's bytes, or nothing when the writer encodes the chunk itself.
  TPipe<std::optional<QByteArray>> pipe;
  RunOnBothCores(
      [&] {
        try {
          for (qsizetype c = 1; c < chunks; c += 2) {
            const auto [first, end] = linesOf(c);
            if (!pipe.Push(writer.Chunk(fLines, first, end, kMaxChunkBytes)))
              return;
          }
        } catch (...) {
          pipe.Fail();
          throw;
        }
      },
      [&] {
        const auto stopped = qScopeGuard([&pipe] { pipe.Stop(); });
        for (qsizetype c = 0; c < chunks; ++c) {
          const auto [first, end] = linesOf(c);
          if (c % 2 == 0) {
            if (!writer.PutLines(fLines, first, end))
              return;
            continue;
          }
          std::optional<std::optional<QByteArray>> chunk = pipe.Pop();
          if (!chunk)
            return; // the second core's failure is raised once it has stopped
          if (!(*chunk ? writer.Put(**chunk) : writer.PutLines(fLines, first, end)))
            return;
        }
        writer.Flush();
      });
}

TByteSource TDocumentEncoder::Source() const {
  return [this](const TByteSink &aSink) { WriteTo(aSink); };
}

QByteArray EncodeDocument(const QStringList &lines, TTextEncoding encoding,
                          const QString &lineBreak) {
  const TDocumentEncoder encoder(lines, encoding, lineBreak);
  // Room for text that is mostly one byte per code unit in UTF-8; more grows as it comes.
  const qsizetype perUnit = encoding == TTextEncoding::Utf8 || encoding == TTextEncoding::Utf8Bom
                                ? 1
                                : MaxBytesPerUnit(encoding);
  qsizetype units = 0;
  for (const QString &line : lines)
    units += line.size() + 2;
  QByteArray out;
  out.reserve(MarkOf(encoding).size() + units * perUnit);
  encoder.WriteTo([&out](QByteArrayView aBytes) {
    out.append(aBytes);
    return true;
  });
  return out;
}

QString ReadBackProblem(const QStringList &lines, TTextEncoding encoding,
                        const QString &lineBreak) {
  return TDocumentEncoder(lines, encoding, lineBreak).ReadBackProblem();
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

namespace {

/// A file open for reading, closed with the object.
class TOpenFile {
public:
  /// Opens aPath; raises TFileError when it cannot be read, is a directory or is larger than
  /// kMaxFileSize. Regular files are read blocking; FIFOs and devices without blocking, so that
  /// a read can wait in poll() and ask its progress callback whether to go on.
  explicit TOpenFile(const QString &aPath) : fPath(aPath) {
    const QString read = QStringLiteral("read");
    // Opened without blocking: a FIFO with no writer would otherwise hold open() for good.
    fFd =
        ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fFd < 0)
      throw TFileError::FromErrno(QStringLiteral("open"), aPath, errno);
    struct stat info {};
    if (::fstat(fFd, &info) != 0)
      Fail(read, errno);
    if (S_ISDIR(info.st_mode))
      Fail(read, EISDIR);
    fRegular = S_ISREG(info.st_mode);
    if (fRegular && ::fcntl(fFd, F_SETFL, ::fcntl(fFd, F_GETFL) & ~O_NONBLOCK) != 0)
      Fail(read, errno);
    fSize = fRegular ? qint64(info.st_size) : -1;
    if (fSize > kMaxFileSize)
      Fail(read, TooLarge());
  }
  TOpenFile(const TOpenFile &) = delete;
  TOpenFile &operator=(const TOpenFile &) = delete;
  ~TOpenFile() { ::close(fFd); }

  int Fd() const { return fFd; }
  const QString &Path() const { return fPath; }
  bool Regular() const { return fRegular; }
  /// The size of a regular file when it was opened; -1 for others.
  qint64 Size() const { return fSize; }

  /// The first aCount bytes of a regular file (fewer when it is shorter), read where they stand.
  QByteArray Head(qsizetype aCount) const {
    QByteArray bytes(aCount, Qt::Uninitialized);
    const ssize_t got = ::pread(fFd, bytes.data(), size_t(aCount), 0);
    bytes.truncate(got > 0 ? qsizetype(got) : 0);
    return bytes;
  }

  /// Raises the error of a failed read, the system's reason given by aErrno.
  [[noreturn]] void Fail(const QString &aVerb, int aErrno) const {
    throw TFileError::FromErrno(aVerb, fPath, aErrno);
  }
  [[noreturn]] void Fail(const QString &aVerb, const QString &aReason) const {
    throw TFileError(aVerb, fPath, aReason);
  }

private:
  QString fPath;
  int fFd = -1;
  bool fRegular = false;
  qint64 fSize = -1;
};

/// Reads a whole open file in pieces into aTarget, which gives room with `char *Room(qsizetype
/// size)` and takes what came with `void Commit(qsizetype size, qint64 total)` (total: the file's
/// size, -1 when not known). See ReadFileBytes.
template <typename Target>
void ReadFileInto(const TOpenFile &aFile, const TProgressProc &progress, Target &target) {
  const QString read = QStringLiteral("read");
  const qint64 total = aFile.Size();
  qint64 done = 0;
  for (;;) {
    if (!aFile.Regular())
      WaitForData(aFile.Fd(), aFile.Path(), done, progress);
    const ssize_t got = ::read(aFile.Fd(), target.Room(kReadPieceSize), size_t(kReadPieceSize));
    const int error = errno;
    if (got < 0) {
      if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK)
        continue;
      aFile.Fail(read, error);
    }
    if (got == 0)
      break;
    done += got;
    if (done > kMaxFileSize)
      aFile.Fail(read, TooLarge());
    target.Commit(got, total);
    if (progress && !progress(done, aFile.Regular() ? qMax(total, done) : -1))
      throw TOperationCancelled();
  }
}

template <typename Target>
void ReadFileInto(const QString &path, const TProgressProc &progress, Target &target) {
  const TOpenFile file(path);
  ReadFileInto(file, progress, target);
}

/// Reads the bytes of a regular file from aFrom into aTarget (see ReadFileInto) in pieces, up to
/// aTo or, when aTo is negative, to the end; aTotal is passed on to Commit. Calls aPiece(size)
/// after each piece.
template <typename Target, typename Piece>
void ReadRangeInto(const TOpenFile &aFile, qint64 aFrom, qint64 aTo, qint64 aTotal, Target &aTarget,
                   Piece aPiece, qsizetype aPieceSize = kReadPieceSize) {
  const QString read = QStringLiteral("read");
  for (qint64 at = aFrom; aTo < 0 || at < aTo;) {
    const qint64 want = aTo < 0 ? aPieceSize : std::min<qint64>(aPieceSize, aTo - at);
    const ssize_t got = ::pread(aFile.Fd(), aTarget.Room(want), size_t(want), off_t(at));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      aFile.Fail(read, errno);
    if (got == 0)
      break;
    at += got;
    aTarget.Commit(got, aTotal);
    aPiece(got);
  }
}

/// Regular files at least this large are decoded on both cores.
constexpr qint64 kBytesWorthTwoCores = qint64(4) << 20;

/// Where a regular file is cut to be decoded in two parts: just after the first LF from its
/// middle on, so that the second part begins a line (a CR LF is never cut). -1 when the file is
/// not worth it, has no LF there, or begins with a UTF-16 mark (UTF-16 is decoded whole).
qint64 CutForTwoCores(const TOpenFile &aFile) {
  const qint64 size = aFile.Size();
  if (!aFile.Regular() || size < kBytesWorthTwoCores)
    return -1;
  const QByteArray head = aFile.Head(2);
  if (head.size() < 2 || head == kUtf16LEBom || head == kUtf16BEBom)
    return -1;
  std::array<char, 4096> bytes{};
  for (qint64 at = size / 2; at < size;) {
    const ssize_t got = ::pread(aFile.Fd(), bytes.data(), bytes.size(), off_t(at));
    if (got <= 0)
      return -1;
    if (const void *lf = std::memchr(bytes.data(), '\n', std::size_t(got)))
      return at + (static_cast<const char *>(lf) - bytes.data()) + 1;
    at += got;
  }
  return -1;
}

/// Surveys bytes given in pieces (see ReadFileInto) without decoding them: counts their lines as
/// TByteLineSplitter splits them (one for each terminator, LF, CR LF or a CR not followed by LF,
/// and one for bytes after the last), and, when asked to, finds the first terminator and
/// whether every byte is valid UTF-8 (which is whether every line is: terminators are ASCII).
class TLineSurvey {
public:
  explicit TLineSurvey(bool aWholeSurvey) : fUtf8(aWholeSurvey), fWantBreak(aWholeSurvey) {}

  char *Room(qsizetype aSize) {
    if (fPiece.size() < aSize)
      fPiece.resize(aSize);
    return fPiece.data();
  }

  void Commit(qsizetype aSize, qint64 /*aTotal*/) {
    if (aSize == 0)
      return;
    const char *begin = fPiece.constData();
    const char *end = begin + aSize;
    if (fCrEnded && *begin != '\n')
      ++fTerminators;
    if (fWantBreak && fCrEnded)
      SetBreak(*begin == '\n' ? "\r\n" : "\r");
    fTerminators += CountLineFeeds(begin, end - begin);
    const char *cr = begin;
    while ((cr = static_cast<const char *>(std::memchr(cr, '\r', std::size_t(end - cr))))) {
      if (cr + 1 < end && cr[1] != '\n')
        ++fTerminators;
      ++cr;
    }
    if (fWantBreak)
      FindBreak(begin, end);
    if (fUtf8)
      CheckPiece(begin, aSize);
    fCrEnded = end[-1] == '\r';
    fOpenLine = end[-1] != '\r' && end[-1] != '\n';
  }

  qsizetype Lines() const { return fTerminators + (fCrEnded ? 1 : 0) + (fOpenLine ? 1 : 0); }

  /// Once every byte was given: whether all are valid UTF-8.
  bool Utf8() const {
    return fUtf8 && CheckUtf8(reinterpret_cast<const unsigned char *>(fCarry.constData()),
                              fCarry.size()) != TUtf8Check::Invalid;
  }

  /// Once every byte was given: the first terminator, "" when there is none.
  QString FirstBreak() const { return fCrEnded && fWantBreak ? QStringLiteral("\r") : fBreak; }

private:
  static bool Continues(char aByte) { return (static_cast<unsigned char>(aByte) & 0xC0) == 0x80; }

  void SetBreak(const char *aBreak) {
    fBreak = QString::fromLatin1(aBreak);
    fWantBreak = false;
  }

  /// Finds the first terminator in [aBegin, aEnd) unless a CR ends it (the next piece tells).
  void FindBreak(const char *aBegin, const char *aEnd) {
    const char *at = std::find_if(aBegin, aEnd, [](char c) { return c == '\n' || c == '\r'; });
    if (at == aEnd || (*at == '\r' && at + 1 == aEnd))
      return;
    SetBreak(*at == '\n' ? "\n" : at[1] == '\n' ? "\r\n" : "\r");
  }

  /// Checks a piece's bytes as UTF-8. A sequence the piece's end cuts is carried into the next
  /// piece: what follows the last byte that begins a character (at most 4 bytes from the end).
  void CheckPiece(const char *aData, qsizetype aSize) {
    const auto valid = [](const char *aFrom, qsizetype aCount) {
      return CheckUtf8(reinterpret_cast<const unsigned char *>(aFrom), aCount) !=
             TUtf8Check::Invalid;
    };
    // The carried sequence ends where the piece's first character begins.
    qsizetype start = 0;
    while (start < aSize && start < 4 && Continues(aData[start]))
      ++start;
    if (start == aSize) { // a piece of continuation bytes only
      fCarry.append(aData, aSize);
      fUtf8 = fCarry.size() <= 4;
      return;
    }
    fCarry.append(aData, start);
    if (!valid(fCarry.constData(), fCarry.size())) {
      fUtf8 = false;
      return;
    }
    qsizetype cut = aSize;
    while (cut > start && aSize - cut < 4 && Continues(aData[cut - 1]))
      --cut;
    if (cut > start)
      --cut; // the byte that begins the last character
    fUtf8 = valid(aData + start, cut - start);
    fCarry = QByteArray(aData + cut, aSize - cut);
  }

  QByteArray fPiece;
  qsizetype fTerminators = 0; ///< Terminators, not counting a CR that ends the last piece.
  bool fCrEnded = false;      ///< The last piece ends with CR.
  bool fOpenLine = false;     ///< The last piece ends inside a line.
  bool fUtf8;                 ///< Every byte checked so far is valid UTF-8 (when asked).
  bool fWantBreak;            ///< The first terminator is still to be found (when asked).
  QString fBreak;
  QByteArray fCarry; ///< The bytes of a character the last piece's end may have cut.
};

/// Two parts of one job, one on each core. A part that fails stops the other one at its next
/// Check(); that failure is raised once both have stopped.
class TTwoParts {
public:
  /// Runs aPart(0) on this thread and aPart(1) on a second core.
  template <typename Part> void Run(Part aPart) {
    RunOnBothCores([&] { Guarded(1, aPart); }, [&] { Guarded(0, aPart); });
    for (const std::exception_ptr &failure : fFailures) {
      try {
        if (failure)
          std::rethrow_exception(failure);
      } catch (const TStopped &) {
        // stopped because the other part failed: that part's failure tells why
      }
    }
  }

  /// Stops the calling part when the other one has failed.
  void Check() const {
    if (fFailed)
      throw TStopped();
  }

private:
  struct TStopped {};

  template <typename Part> void Guarded(int aIndex, Part &aPart) {
    try {
      aPart(aIndex);
    } catch (...) {
      fFailures[std::size_t(aIndex)] = std::current_exception();
      fFailed = true;
    }
  }

  std::atomic<bool> fFailed = false;
  std::array<std::exception_ptr, 2> fFailures;
};

/// Reads and decodes a regular file in two parts cut at aCut (see CutForTwoCores), one on each
/// core. Both parts are counted first, so that each core writes its lines into its own slots of
/// one list of the exact size. Progress is reported from this thread, as the whole file's.
/// Returns nothing when the file changed between the two passes, to be read again in one.
std::optional<TDocumentText> ReadInTwoParts(const TOpenFile &aFile, qint64 aCut,
                                            const TProgressProc &aProgress) {
  const qint64 size = aFile.Size();
  const std::array<qint64, 3> bounds = {0, aCut, size};
  TTwoParts parts;
  std::array<TLineSurvey, 2> counters = {TLineSurvey(false), TLineSurvey(false)};
  parts.Run([&](int aPart) {
    const std::size_t k = std::size_t(aPart);
    ReadRangeInto(aFile, bounds[k], bounds[k + 1], -1, counters[k], [&](qint64) { parts.Check(); });
  });
  const qsizetype firstCount = counters[0].Lines();
  const qint64 total = qint64(firstCount) + counters[1].Lines();
  if (total > kMaxFileSize) // more lines than bytes: the file grew meanwhile
    return std::nullopt;
  QStringList lines(static_cast<qsizetype>(total));
  std::array<TDocumentDecoder, 2> decoders = {
      TDocumentDecoder(), TDocumentDecoder(TDocumentDecoder::TStart::LineStartUtf8)};
  decoders[0].DecodeInto(lines.data(), firstCount);
  decoders[1].DecodeInto(lines.data() + firstCount, lines.size() - firstCount);
  std::atomic<bool> notUtf8 = false;
  for (TDocumentDecoder &decoder : decoders)
    decoder.ShareFallBack(&notUtf8);
  std::atomic<qint64> done = 0;
  try {
    parts.Run([&](int aPart) {
      const std::size_t k = std::size_t(aPart);
      ReadRangeInto(aFile, bounds[k], bounds[k + 1], bounds[k + 1] - bounds[k], decoders[k],
                    [&](qint64 aGot) {
                      parts.Check();
                      const qint64 now = done += aGot;
                      if (aPart == 0 && aProgress && !aProgress(now, std::max(size, now)))
                        throw TOperationCancelled();
                    });
    });
  } catch (const TDocumentDecoder::TSlotsOverrun &) {
    return std::nullopt;
  }
  // The last piece of the second part may have come after the first part's last report.
  if (aProgress && !aProgress(done, std::max<qint64>(size, done)))
    throw TOperationCancelled();
  if (decoders[0].LineCount() != firstCount || decoders[1].LineCount() != lines.size() - firstCount)
    return std::nullopt;
  return TDocumentDecoder::Join(decoders[0], decoders[1], std::move(lines));
}

/// The target of ReadFileBytes: the bytes as they are.
class TByteTarget {
public:
  char *Room(qsizetype aSize) {
    if (fBytes.size() < fFilled + aSize)
      fBytes.resize(fFilled + aSize);
    return fBytes.data() + fFilled;
  }
  void Commit(qsizetype aSize, qint64 aTotal) {
    fFilled += aSize;
    // Room for the whole file and one more piece: the read that finds the end needs no copy.
    if (aTotal > 0 && fBytes.capacity() < aTotal + kReadPieceSize)
      fBytes.reserve(qsizetype(aTotal) + kReadPieceSize);
  }
  QByteArray Take() {
    fBytes.resize(fFilled);
    return std::move(fBytes);
  }

private:
  QByteArray fBytes;
  qsizetype fFilled = 0;
};

} // namespace

QByteArray ReadFileBytes(const QString &path, const TProgressProc &progress) {
  TByteTarget target;
  ReadFileInto(path, progress, target);
  return target.Take();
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
  const TOpenFile file(path);
  if (const qint64 cut = CutForTwoCores(file); cut > 0) {
    if (std::optional<TDocumentText> doc = ReadInTwoParts(file, cut, progress))
      return std::move(*doc);
    if (::lseek(file.Fd(), 0, SEEK_SET) != 0)
      file.Fail(QStringLiteral("read"), errno);
  }
  TDocumentDecoder decoder;
  ReadFileInto(file, progress, decoder);
  return decoder.Finish();
}

void WriteDocumentFile(const QString &path, const QStringList &lines, TTextEncoding encoding,
                       const QString &lineBreak, TFifoWait wait) {
  SaveFile(path, TDocumentEncoder(lines, encoding, lineBreak).Source(), wait);
}

namespace {

/// The bytes a survey reads at a time: a buffer that stays in the core's cache, which the copy
/// out of the system's file cache fills faster.
constexpr qsizetype kSurveyPieceSize = qsizetype(128) << 10;

/// What ReadDocumentFile would find of a regular file's encoding and first line terminator (no
/// lines), and in aLineCount its number of lines; large files are surveyed in two parts at once.
TDocumentText SurveyOf(const TOpenFile &aFile, qsizetype &aLineCount) {
  const qint64 cut = CutForTwoCores(aFile);
  if (cut < 0) {
    TDocumentDecoder survey;
    survey.SurveyOnly();
    ReadFileInto(aFile, {}, survey);
    return survey.Survey(aLineCount);
  }
  std::array<TLineSurvey, 2> surveys = {TLineSurvey(true), TLineSurvey(true)};
  const std::array<qint64, 3> bounds = {0, cut, aFile.Size()};
  TTwoParts parts;
  parts.Run([&](int aPart) {
    const std::size_t k = std::size_t(aPart);
    ReadRangeInto(
        aFile, bounds[k], bounds[k + 1], -1, surveys[k], [&](qint64) { parts.Check(); },
        kSurveyPieceSize);
  });
  aLineCount = surveys[0].Lines() + surveys[1].Lines();
  const bool mark = aFile.Head(3) == kUtf8Bom;
  TDocumentText survey;
  survey.encoding = !surveys[0].Utf8() || !surveys[1].Utf8() ? TTextEncoding::Windows1252
                    : mark                                   ? TTextEncoding::Utf8Bom
                                                             : TTextEncoding::Utf8;
  survey.lineBreak = surveys[0].FirstBreak();
  if (survey.lineBreak.isEmpty())
    survey.lineBreak = surveys[1].FirstBreak();
  return survey;
}

/// Surveys a file to be read a piece at a time: aSurvey and aLineCount as SurveyOf finds them.
/// Returns whether the text begins after a UTF-8 mark, or nothing when the file cannot be read
/// in pieces (it is not a regular file, or it is UTF-16, which is decoded whole).
std::optional<bool> SurveyForPieces(const TOpenFile &aFile, TDocumentText &aSurvey,
                                    qsizetype &aLineCount) {
  if (!aFile.Regular())
    return std::nullopt;
  aSurvey = SurveyOf(aFile, aLineCount);
  if (aSurvey.encoding == TTextEncoding::Utf16LE || aSurvey.encoding == TTextEncoding::Utf16BE)
    return std::nullopt;
  return aFile.Head(3) == kUtf8Bom;
}

[[noreturn]] void FailChanged(const TOpenFile &aFile) {
  aFile.Fail(QStringLiteral("read"), QStringLiteral("the file changed while it was read"));
}

} // namespace

/// The bytes TDocumentLineReader reads at a time: a few thousand lines, which a step runs on with
/// one core while the other reads the next piece.
constexpr qsizetype kLineWisePiece = kReadPieceSize / 4;

struct TDocumentLineReader::TImpl {
  explicit TImpl(const QString &aPath) : file(aPath) {}

  [[noreturn]] void Changed() const { FailChanged(file); }

  TOpenFile file;
  TDocumentText survey; ///< The encoding and the first line break; no lines.
  qsizetype lineCount = 0;
  std::optional<TDocumentDecoder> decoder; ///< Set when the file can be read a piece at a time.
  qsizetype given = 0;                     ///< Lines handed out so far.
  bool ended = false;
};

TDocumentLineReader::TDocumentLineReader(const QString &aPath)
    : fImpl(std::make_unique<TImpl>(aPath)) {
  TImpl &d = *fImpl;
  const std::optional<bool> mark = SurveyForPieces(d.file, d.survey, d.lineCount);
  if (!mark)
    return;
  const off_t start = *mark ? 3 : 0;
  if (::lseek(d.file.Fd(), start, SEEK_SET) != start)
    d.file.Fail(QStringLiteral("read"), errno);
  d.decoder.emplace(d.survey.encoding, *mark);
}

TDocumentLineReader::~TDocumentLineReader() = default;

bool TDocumentLineReader::Streamable() const {
  return fImpl->decoder.has_value();
}

TTextEncoding TDocumentLineReader::Encoding() const {
  return fImpl->survey.encoding;
}

QString TDocumentLineReader::LineBreak() const {
  return fImpl->survey.lineBreak;
}

qsizetype TDocumentLineReader::LineCount() const {
  return fImpl->lineCount;
}

QStringList TDocumentLineReader::Next() {
  QString text;
  QStringList lines = Next(text, false, nullptr);
  return lines;
}

QStringList TDocumentLineReader::Next(QString &aText, TUnitMap aMap) {
  return Next(aText, true, aMap);
}

QStringList TDocumentLineReader::Next(QString &aText, bool aBorrow, TUnitMap aMap) {
  TImpl &d = *fImpl;
  aText.clear();
  if (!d.decoder || d.ended)
    return {};
  if (aBorrow)
    d.decoder->BorrowLines();
  d.decoder->MapUnits(aMap);
  QStringList lines;
  try {
    for (;;) {
      const ssize_t got =
          ::read(d.file.Fd(), d.decoder->Room(kLineWisePiece), size_t(kLineWisePiece));
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        d.file.Fail(QStringLiteral("read"), errno);
      if (got == 0) {
        d.ended = true;
        lines = d.decoder->Finish().lines;
        break;
      }
      d.decoder->Commit(got, -1);
      if (d.decoder->LineCount() > 0) {
        lines = d.decoder->TakeLines(aText);
        break;
      }
    }
  } catch (const TDocumentDecoder::TNotAsSurveyed &) {
    d.Changed();
  }
  d.given += lines.size();
  if (d.given > d.lineCount || (d.ended && d.given != d.lineCount))
    d.Changed();
  return lines;
}

struct TDocumentBackwardReader::TImpl {
  TImpl(const QString &aPath, qsizetype aPieceSize)
      : file(aPath), pieceSize(std::max<qsizetype>(aPieceSize, 1)),
        probeSize(std::min(pieceSize, kProbe)), end(file.Size()) {}

  /// The most bytes looked at a time while a piece's start is sought.
  static constexpr qsizetype kProbe = 4096;

  /// Where the piece that ends at `end` begins: at the first line start past the piece's size
  /// back from there, or, when the line there is longer, at that line's start.
  qint64 PieceStart() {
    const qint64 from = std::max(textStart, end - pieceSize);
    if (from == textStart)
      return textStart;
    const qint64 after = FirstLineStartAfter(from);
    return after < end ? after : LastLineStartUpTo(from);
  }

  /// Whether a line starts between the bytes aBefore and aByte: after an LF, and after a CR
  /// that no LF follows.
  static bool LineStartsAt(char aBefore, char aByte) {
    return aBefore == '\n' || (aBefore == '\r' && aByte != '\n');
  }

  /// The first line start after aFrom and before `end`; `end` when there is none.
  qint64 FirstLineStartAfter(qint64 aFrom) {
    for (qint64 at = aFrom; at + 1 < end; at += probeSize) {
      // The bytes from `at` and one more: whether a CR ends a line depends on the next byte.
      const qsizetype size = qsizetype(std::min<qint64>(probeSize + 1, end - at));
      const char *p = Probe(at, size);
      for (qsizetype i = 0; i + 1 < size; ++i) {
        if (LineStartsAt(p[i], p[i + 1]))
          return at + i + 1;
      }
    }
    return end;
  }

  /// The last line start at or before aTo (which is before `end`); the text's start when none.
  qint64 LastLineStartUpTo(qint64 aTo) {
    for (qint64 to = aTo; to > textStart;) {
      const qint64 at = std::max(textStart, to - probeSize);
      // The bytes from `at` to `to` and one more, the byte after the last one looked at.
      const char *p = Probe(at, qsizetype(to - at + 1));
      for (qsizetype i = qsizetype(to - at); i > 0; --i) {
        if (LineStartsAt(p[i - 1], p[i]))
          return at + i;
      }
      to = at;
    }
    return textStart;
  }

  /// aSize bytes from aAt (at most probeSize + 1).
  const char *Probe(qint64 aAt, qsizetype aSize) {
    ReadAt(probe.data(), aAt, aSize);
    return probe.constData();
  }

  /// Reads aSize bytes from aAt into aData; the file changed when they are not all there.
  void ReadAt(char *aData, qint64 aAt, qsizetype aSize) const {
    for (qsizetype done = 0; done < aSize;) {
      const ssize_t got =
          ::pread(file.Fd(), aData + done, std::size_t(aSize - done), off_t(aAt + done));
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        file.Fail(QStringLiteral("read"), errno);
      if (got == 0)
        FailChanged(file);
      done += got;
    }
  }

  /// The lines from aStart to `end`, which begin and end lines, decoded as ReadDocumentFile
  /// decodes them; with aText, they may point into it (see TDocumentDecoder::BorrowLines).
  QStringList Decode(qint64 aStart, QString *aText) const {
    TDocumentDecoder decoder(survey.encoding, *mark && aStart == textStart);
    if (aText)
      decoder.BorrowLines();
    const qsizetype size = qsizetype(end - aStart);
    ReadAt(decoder.Room(size), aStart, size);
    try {
      decoder.Commit(size, -1);
      if (!aText)
        return decoder.Finish().lines;
      QStringList lines = decoder.TakeLines(*aText);
      lines.append(decoder.Finish().lines);
      return lines;
    } catch (const TDocumentDecoder::TNotAsSurveyed &) {
      FailChanged(file);
    }
  }

  TOpenFile file;
  TDocumentText survey; ///< The encoding and the first line break; no lines.
  qsizetype lineCount = 0;
  std::optional<bool> mark; ///< Whether the text follows a UTF-8 mark; set when streamable.
  qsizetype pieceSize;
  qsizetype probeSize;
  qint64 textStart = 0; ///< Where the first line begins.
  qint64 end;           ///< The lines not given yet end here.
  qsizetype given = 0;  ///< Lines handed out so far.
  QByteArray probe = QByteArray(probeSize + 1, Qt::Uninitialized);
};

TDocumentBackwardReader::TDocumentBackwardReader(const QString &aPath)
    : TDocumentBackwardReader(aPath, kLineWisePiece) {}

TDocumentBackwardReader::TDocumentBackwardReader(const QString &aPath, qsizetype aPieceSize)
    : fImpl(std::make_unique<TImpl>(aPath, aPieceSize)) {
  TImpl &d = *fImpl;
  d.mark = SurveyForPieces(d.file, d.survey, d.lineCount);
  d.textStart = d.mark && *d.mark ? 3 : 0;
  d.end = std::max(d.end, d.textStart);
}

TDocumentBackwardReader::~TDocumentBackwardReader() = default;

bool TDocumentBackwardReader::Streamable() const {
  return fImpl->mark.has_value();
}

TTextEncoding TDocumentBackwardReader::Encoding() const {
  return fImpl->survey.encoding;
}

QString TDocumentBackwardReader::LineBreak() const {
  return fImpl->survey.lineBreak;
}

qsizetype TDocumentBackwardReader::LineCount() const {
  return fImpl->lineCount;
}

QStringList TDocumentBackwardReader::Previous() {
  QString text;
  QStringList lines = Previous(text, TTexts::Own);
  return lines;
}

QStringList TDocumentBackwardReader::Previous(QString &aText) {
  return Previous(aText, TTexts::Borrowed);
}

QStringList TDocumentBackwardReader::PreviousReversed(QString &aText) {
  return Previous(aText, TTexts::BorrowedReversed);
}

QStringList TDocumentBackwardReader::Previous(QString &aText, TTexts aTexts) {
  TImpl &d = *fImpl;
  aText.clear();
  if (!d.mark)
    return {};
  if (d.end == d.textStart) {
    if (d.given != d.lineCount)
      FailChanged(d.file);
    return {};
  }
  const qint64 start = d.PieceStart();
  QStringList lines = d.Decode(start, aTexts == TTexts::Own ? nullptr : &aText);
  d.end = start;
  d.given += lines.size();
  if (d.given > d.lineCount || (d.end == d.textStart && d.given != d.lineCount))
    FailChanged(d.file);
  if (aTexts == TTexts::BorrowedReversed)
    return Reversed(lines, aText);
  return lines;
}

QStringList TDocumentBackwardReader::Reversed(const QStringList &aLines, QString &aText) const {
  const QString &lineBreak = fImpl->survey.lineBreak;
  qsizetype units = 0;
  for (const QString &line : aLines)
    units += line.size() + lineBreak.size();
  QString text(units, Qt::Uninitialized);
  QChar *out = text.data();
  QStringList lines(aLines.size());
  QString *slot = lines.data();
  for (qsizetype k = aLines.size() - 1; k >= 0; --k) {
    *slot++ = QString::fromRawData(out, aLines[k].size());
    out = std::copy(aLines[k].cbegin(), aLines[k].cend(), out);
    out = std::copy(lineBreak.cbegin(), lineBreak.cend(), out);
  }
  aText = std::move(text);
  return lines;
}

struct TDocumentLineWriter::TImpl {
  TImpl(TTextEncoding aEncoding, const QString &aLineBreak, const TByteSink &aSink)
      : encoding(aEncoding), lineBreak(aLineBreak.isEmpty() ? kDefaultLineBreak : aLineBreak),
        sink(aSink), writer(aEncoding, lineBreak, sink, TDocumentEncoder::kPieceSize) {}

  /// Writes the mark before the first line; false when the beginning would not read back.
  bool Start(const QStringList &aFirstLines) {
    if (started)
      return true;
    started = true;
    return BeginningReadsBack(aFirstLines, encoding, lineBreak) && writer.Put(MarkOf(encoding));
  }

  /// Writes a part of the line written in parts, once its scan found nothing that keeps it from
  /// reading back; false when it did, or when the sink wants no more.
  bool PutPart(QStringView aText) {
    const TLineScan found = ScanLine(aText);
    if (found.lineBreak || (!started && !Start({aText.toString()})))
      return false;
    scan.nonAscii = scan.nonAscii || found.nonAscii;
    const bool utf8 = encoding == TTextEncoding::Utf8 || encoding == TTextEncoding::Utf8Bom;
    if (found.nonAscii && utf8 && HasLoneSurrogate(aText))
      return false;
    // Bytes that Windows-1252 must follow as UTF-8 go through a buffer of their own.
    if (encoding != TTextEncoding::Windows1252 || (!found.nonAscii && part.carry.isEmpty()))
      return writer.PutText(aText, 0);
    QByteArray bytes(aText.size() * MaxBytesPerUnit(encoding), Qt::Uninitialized);
    QByteArrayView made;
    try {
      made = QByteArrayView(bytes.constData(), Encode(bytes.data(), aText, encoding, 0));
    } catch (const TError &) {
      return false; // a character Windows-1252 lacks
    }
    part.AddUtf8(made);
    return writer.Put(made);
  }

  /// The line written in parts (see WritePart).
  struct TPartLine {
    bool open = false;
    /// While no byte of the document is written: the line's first units, which tell whether its
    /// beginning reads back.
    QString head;
    /// Windows-1252: whether the bytes written of the line are not valid UTF-8, and the last of
    /// them while they begin a sequence the next part may complete.
    bool invalidUtf8 = false;
    QByteArray carry;

    /// Windows-1252: follows the line's bytes as UTF-8 across the parts' seams.
    void AddUtf8(QByteArrayView aBytes) {
      if (invalidUtf8)
        return;
      const QByteArray joined = carry.isEmpty() ? QByteArray() : carry + aBytes;
      const QByteArrayView bytes = carry.isEmpty() ? aBytes : QByteArrayView(joined);
      const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
      const qsizetype cut = IncompleteTail(p, bytes.size());
      invalidUtf8 = !IsValidUtf8(p, cut);
      carry = bytes.sliced(cut).toByteArray();
    }

    /// Where a UTF-8 sequence that the bytes end before its end begins; n when there is none.
    static qsizetype IncompleteTail(const unsigned char *p, qsizetype n) {
      for (qsizetype k = n - 1; k >= 0 && k >= n - 3; --k) {
        if ((p[k] & 0xC0) == 0x80)
          continue;
        const int length = p[k] >= 0xF0 ? 4 : p[k] >= 0xE0 ? 3 : 2;
        return p[k] >= 0xC2 && p[k] <= 0xF4 && k + length > n ? k : n;
      }
      return n;
    }
  };

  TTextEncoding encoding;
  QString lineBreak;
  TByteSink sink; ///< A copy: the writer outlives the caller's temporary.
  TPieceWriter writer;
  TLinesScan scan; ///< What the lines written so far hold.
  TPartLine part;
  bool started = false;
  bool failed = false;
};

TDocumentLineWriter::TDocumentLineWriter(TTextEncoding aEncoding, const QString &aLineBreak,
                                         const TByteSink &aSink)
    : fImpl(std::make_unique<TImpl>(aEncoding, aLineBreak, aSink)) {}

TDocumentLineWriter::~TDocumentLineWriter() = default;

bool TDocumentLineWriter::Write(const QStringList &aLines, QStringView aText) {
  TImpl &d = *fImpl;
  if (aLines.isEmpty() || d.failed)
    return !d.failed;
  d.failed = !d.Start(aLines) || !d.writer.PutLinesNoting(aLines, d.scan, aText);
  return !d.failed;
}

bool TDocumentLineWriter::Finish() {
  TImpl &d = *fImpl;
  d.failed = d.failed || !d.Start({}) || !d.writer.Flush() || !ScanReadsBack(d.scan, d.encoding);
  return !d.failed;
}

bool TDocumentLineWriter::WritePart(QStringView aText) {
  TImpl &d = *fImpl;
  if (d.failed)
    return false;
  d.part.open = true;
  if (!d.started) {
    // The beginning reads back or not by its first three units.
    d.part.head += aText;
    if (d.part.head.size() < 3)
      return true;
    d.failed = !d.PutPart(std::exchange(d.part.head, QString()));
    return !d.failed;
  }
  d.failed = !d.PutPart(aText);
  return !d.failed;
}

bool TDocumentLineWriter::WriteLine(std::initializer_list<QStringView> aParts) {
  TImpl &d = *fImpl;
  if (!d.failed && d.started && d.writer.PutAsciiLine(aParts, d.scan.lineBreak))
    return true;
  QString line;
  for (QStringView part : aParts)
    line += part;
  return Write(QStringList{line});
}

bool TDocumentLineWriter::EndLine() {
  TImpl &d = *fImpl;
  if (d.failed || !d.part.open)
    return !d.failed;
  d.part.open = false;
  if (!d.started && !d.PutPart(std::exchange(d.part.head, QString())))
    d.failed = true;
  else if (d.encoding == TTextEncoding::Windows1252)
    d.scan.invalidUtf8 = d.scan.invalidUtf8 || d.part.invalidUtf8 || !d.part.carry.isEmpty();
  d.part = {};
  d.failed = d.failed || !d.writer.PutLines(QStringList{QString()}, 0, 1);
  return !d.failed;
}
