// SPDX-License-Identifier: MIT
#include "engine/textprimitives.h"

#include "common/asciitext.h"
#include "common/bothcores.h"

#include <algorithm>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QString ClippedCopy(const QString &s, qint64 start, qint64 count) {
  if (start < 1)
    start = 1;
  const qint64 length = s.size();
  if (start > length || count <= 0)
    return QString();
  if (start == 1 && count >= length)
    return s;
  return s.mid(qsizetype(start - 1), qsizetype(std::min(count, length - start + 1)));
}

namespace {

/// Code units from aLow to aHigh, both within 1..0x7FFE; none when aLow > aHigh.
struct TUnitRange {
  char16_t low = 1, high = 0;
};

/// Whether c is in range a or b.
bool InRanges(char16_t c, TUnitRange a, TUnitRange b) {
  return (c >= a.low && c <= a.high) || (c >= b.low && c <= b.high);
}

#if defined(__SSE2__)
/// Each of the eight units all ones where it is in range a or b. Signed comparisons: units of
/// 0x8000 and above compare as negative, below every range.
__m128i InRanges(__m128i aUnits, TUnitRange a, TUnitRange b) {
  const auto in = [aUnits](TUnitRange aRange) {
    return _mm_and_si128(_mm_cmpgt_epi16(aUnits, _mm_set1_epi16(short(aRange.low - 1))),
                         _mm_cmplt_epi16(aUnits, _mm_set1_epi16(short(aRange.high + 1))));
  };
  return _mm_or_si128(in(a), in(b));
}
#endif

/// The index of the first code unit of [s, s + n) in range a or b, or n when there is none.
qsizetype FirstInRanges(const char16_t *s, qsizetype n, TUnitRange a, TUnitRange b = {}) {
  qsizetype i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
    if (_mm_movemask_epi8(InRanges(v, a, b)) != 0)
      break;
  }
#endif
  for (; i < n; ++i) {
    if (InRanges(s[i], a, b))
      return i;
  }
  return n;
}

/// Switches the case of the ASCII letters in ranges a and b (flips their bit 0x20), eight units
/// at a time where the processor allows; the text is detached only when it holds one.
void FlipCaseInPlace(QString &aText, TUnitRange a, TUnitRange b = {}) {
  const char16_t *s = reinterpret_cast<const char16_t *>(aText.constData());
  const qsizetype n = aText.size();
  qsizetype i = FirstInRanges(s, n, a, b);
  if (i == n)
    return;
  char16_t *d = reinterpret_cast<char16_t *>(aText.data());
#if defined(__SSE2__)
  const __m128i caseBit = _mm_set1_epi16(0x20);
  for (; i + 8 <= n; i += 8) {
    auto *at = reinterpret_cast<__m128i *>(d + i);
    const __m128i v = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_xor_si128(v, _mm_and_si128(InRanges(v, a, b), caseBit)));
  }
#endif
  for (; i < n; ++i) {
    if (InRanges(d[i], a, b))
      d[i] ^= 0x20;
  }
}

constexpr TUnitRange kLowerLetters{u'a', u'z'};
constexpr TUnitRange kUpperLetters{u'A', u'Z'};

} // namespace

void AsciiUpperCaseInPlace(QString &aText) {
  FlipCaseInPlace(aText, kLowerLetters);
}

void AsciiLowerCaseInPlace(QString &aText) {
  FlipCaseInPlace(aText, kUpperLetters);
}

void AsciiToggleCaseInPlace(QString &aText) {
  FlipCaseInPlace(aText, kLowerLetters, kUpperLetters);
}

QString AsciiUpperCase(const QString &s) {
  QString result = s;
  AsciiUpperCaseInPlace(result);
  return result;
}

QString AsciiLowerCase(const QString &s) {
  QString result = s;
  AsciiLowerCaseInPlace(result);
  return result;
}

namespace {

/// The units [first, end) of a text once its blanks at both ends are left out.
std::pair<qsizetype, qsizetype> UnblankedSpan(const QString &aText) {
  qsizetype first = 0;
  qsizetype last = aText.size();
  while (first < last && IsBlankChar(aText[first]))
    ++first;
  while (last > first && IsBlankChar(aText[last - 1]))
    --last;
  return {first, last};
}

} // namespace

QString TrimBlanks(const QString &s) {
  const auto [first, last] = UnblankedSpan(s);
  if (first == 0 && last == s.size())
    return s;
  return s.mid(first, last - first);
}

void SliceInPlace(QString &aText, qsizetype aFrom, qsizetype aTo) {
  if (aFrom == 0 && aTo == aText.size())
    return;
  if (aFrom == aTo || !aText.isDetached()) {
    aText = aText.mid(aFrom, aTo - aFrom);
    return;
  }
  // Cutting the front only moves the start of the text: no unit is moved.
  aText.truncate(aTo);
  aText.remove(0, aFrom);
}

void TrimBlanksInPlace(QString &aText) {
  const auto [first, last] = UnblankedSpan(aText);
  SliceInPlace(aText, first, last);
}

qint64 TotalUnits(const QStringList &lines) {
  qint64 units = 0;
  for (const QString &line : lines)
    units += line.size();
  return units;
}

bool IsBlankLine(const QString &s) {
  for (QChar c : s)
    if (!IsBlankChar(c))
      return false;
  return true;
}

bool TextsEqual(const QString &a, const QString &b, Qt::CaseSensitivity sensitivity) {
  if (a.size() != b.size())
    return false;
  return sensitivity == Qt::CaseSensitive ? a == b : AsciiTextsEqual(a, b);
}

bool MatchesAt(const QString &text, qsizetype pos, const QString &sub,
               Qt::CaseSensitivity sensitivity) {
  const qsizetype d = sub.size();
  const qsizetype offset = pos - 1;
  if (offset < 0 || offset + d > text.size())
    return false;
  const QStringView there = QStringView(text).mid(offset, d);
  return sensitivity == Qt::CaseSensitive ? there == sub : AsciiTextsEqual(there, sub);
}

TTextSearcher::TTextSearcher(const QString &sub, Qt::CaseSensitivity sensitivity)
    : fMatchCase(sensitivity == Qt::CaseSensitive) {
  fPattern.reserve(size_t(sub.size()));
  for (QChar c : sub)
    fPattern.push_back(Fold(c.unicode()));
  fBorder.assign(fPattern.size(), 0);
  qsizetype k = 0;
  for (size_t i = 1; i < fPattern.size(); ++i) {
    while (k > 0 && fPattern[i] != fPattern[size_t(k)])
      k = fBorder[size_t(k) - 1];
    if (fPattern[i] == fPattern[size_t(k)])
      ++k;
    fBorder[i] = k;
  }
}

char16_t TTextSearcher::Fold(char16_t c) const {
  return fMatchCase ? c : AsciiUpper(c);
}

qsizetype TTextSearcher::NextStart(QStringView text, qsizetype from) const {
  const char16_t first = fPattern.front();
  // Without match case only an ASCII letter has a second form, which the case-insensitive
  // search also finds (with, at most, a few more units that the automaton then turns down).
  const bool letter = !fMatchCase && first >= u'A' && first <= u'Z';
  return text.indexOf(QChar(first), from, letter ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool TTextSearcher::Step(qsizetype &state, char16_t c) const {
  const char16_t folded = Fold(c);
  if (state == Length())
    state = fBorder[size_t(state) - 1];
  while (state > 0 && fPattern[size_t(state)] != folded)
    state = fBorder[size_t(state) - 1];
  if (fPattern[size_t(state)] == folded)
    ++state;
  return state == Length();
}

qint32 FindInstance(const QString &text, const QString &sub, Qt::CaseSensitivity sensitivity,
                    qint64 instance) {
  const qsizetype last = text.size() - sub.size() + 1;
  if (last <= 0 || instance < 0)
    return 0;
  if (instance == 0) // the count is 0 before any match: position 1 qualifies unless it matches
    return MatchesAt(text, 1, sub, sensitivity) ? 0 : 1;
  if (sub.isEmpty())
    return instance <= last ? qint32(instance) : 0;
  qint64 counter = 0;
  qint32 position = 0;
  ForEachInstance(text, sub, sensitivity, [&](qint64 p) {
    if (++counter < instance)
      return true;
    position = qint32(p);
    return false;
  });
  return position;
}

qint32 CountInstances(const QString &text, const QString &sub, Qt::CaseSensitivity sensitivity) {
  const qsizetype last = text.size() - sub.size() + 1;
  if (last <= 0)
    return 0;
  if (sub.isEmpty())
    return qint32(last);
  qint32 counter = 0;
  ForEachInstance(text, sub, sensitivity, [&counter](qint64) {
    ++counter;
    return true;
  });
  return counter;
}

QString StripLeadingChar(const QString &text, QChar ch) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == ch)
    ++i;
  return i == 0 ? text : text.mid(i);
}

QString StripTrailingChar(const QString &text, QChar ch) {
  qsizetype i = text.size();
  while (i > 0 && text[i - 1] == ch)
    --i;
  return i == text.size() ? text : text.left(i);
}

namespace {

/// Builds the pieces of a split from its cut positions: Cut(p) for every 1-based position p at
/// which the delimiter cuts, in order, then Finish().
class TPieceCutter {
public:
  TPieceCutter(const QString &text, const QString &delimiter, TDelimiterAction aAction,
               QStringList &pieces)
      : fText(text), fDelimiterSize(delimiter.size()), fAction(aAction), fPieces(pieces) {
    fPieces.clear();
  }

  void Cut(qint64 p) {
    const QString found = fText.mid(qsizetype(p - 1), qsizetype(fDelimiterSize));
    QString piece = ClippedCopy(fText, fStart, p - fStart);
    if (fAction == daKeepTop)
      piece += found;
    fStart = (fAction == daMoveBottom) ? p : p + fDelimiterSize;
    fPieces.append(piece);
    if (fAction == daOwnLine)
      fPieces.append(found);
  }

  void Finish() {
    const qint64 length = fText.size();
    if (fStart > length)
      fPieces.append(QString());
    else
      fPieces.append(ClippedCopy(fText, fStart, length - fStart + 1));
  }

private:
  const QString &fText;
  qint64 fDelimiterSize;
  TDelimiterAction fAction;
  QStringList &fPieces;
  qint64 fStart = 1;
};

/// Calls cut(p) for every 1-based position p at which the delimiter cuts the line, in order.
/// Every position is tested (overlapping matches cut again one position later). In quote-aware
/// mode a position inside a double-quoted run never cuts: a run opens at a quote outside a run
/// and closes at the next single quote; a doubled quote inside a run is a literal quote. The
/// quotes themselves belong to their run. An unclosed run lasts to the end of the line.
template <typename F>
void ForEachCut(const QString &text, const QString &delimiter, bool quoteAware, F &&cut) {
  const qsizetype length = text.size();
  const qsizetype d = delimiter.size();
  if (!quoteAware && d > 0) { // jump from match to match
    ForEachInstance(text, delimiter, Qt::CaseSensitive, [&cut](qint64 p) {
      cut(p);
      return true;
    });
    return;
  }
  std::vector<qint64> starts; // the 1-based match positions, for a non-empty delimiter
  if (d > 0)
    ForEachInstance(text, delimiter, Qt::CaseSensitive, [&starts](qint64 p) {
      starts.push_back(p);
      return true;
    });
  auto next = starts.cbegin();
  bool inRun = false;
  for (qsizetype i = 0; i < length; ++i) {
    if (quoteAware && text[i] == u'"') {
      if (!inRun) {
        inRun = true;
      } else if (i + 1 < length && text[i + 1] == u'"') {
        ++i; // a literal quote: both halves lie inside the run
      } else {
        inRun = false;
      }
      continue;
    }
    if (inRun)
      continue;
    if (d == 0) {
      cut(qint64(i) + 1);
      continue;
    }
    while (next != starts.cend() && *next < qint64(i) + 1)
      ++next;
    if (next != starts.cend() && *next == qint64(i) + 1)
      cut(qint64(i) + 1);
  }
}

} // namespace

void SplitAtDelimiter(const QString &text, const QString &delimiter,
                      Qt::CaseSensitivity sensitivity, TDelimiterAction aAction,
                      QStringList &pieces) {
  TPieceCutter cutter(text, delimiter, aAction, pieces);
  // Every position where the delimiter matches whole cuts, overlapping matches included; an
  // empty delimiter matches at every position of the text.
  if (delimiter.isEmpty()) {
    for (qint64 p = 1; p <= text.size(); ++p)
      cutter.Cut(p);
  } else {
    ForEachInstance(text, delimiter, sensitivity, [&cutter](qint64 p) {
      cutter.Cut(p);
      return true;
    });
  }
  cutter.Finish();
}

void SplitExact(const QString &text, const QString &delimiter, bool quoteAware,
                TDelimiterAction aAction, QStringList &pieces) {
  TPieceCutter cutter(text, delimiter, aAction, pieces);
  ForEachCut(text, delimiter, quoteAware, [&cutter](qint64 p) { cutter.Cut(p); });
  cutter.Finish();
}

qint64 CountCuts(const QString &text, const QString &delimiter, bool quoteAware) {
  if (!quoteAware && delimiter.isEmpty())
    return text.size();
  qint64 cuts = 0;
  ForEachCut(text, delimiter, quoteAware, [&cuts](qint64) { ++cuts; });
  return cuts;
}

QString JoinWithDelimiter(const QStringList &pieces, const QString &delimiter) {
  const qsizetype n = pieces.size();
  if (n <= 1)
    return n == 0 ? QString() : pieces.front();
  const qsizetype d = delimiter.size();
  qsizetype units = (n - 1) * d;
  for (const QString &piece : pieces)
    units += piece.size();
  // The result is made in one piece; each core copies its half of the pieces into its own part.
  QString joined(units, Qt::Uninitialized);
  char16_t *const start = reinterpret_cast<char16_t *>(joined.data());
  const char16_t *const separator = reinterpret_cast<const char16_t *>(delimiter.constData());
  ForBothHalves(n, [&](qsizetype aFirst, qsizetype aEnd) {
    qsizetype offset = aFirst * d;
    for (qsizetype i = 0; i < aFirst; ++i)
      offset += pieces[i].size();
    char16_t *out = start + offset;
    for (qsizetype i = aFirst; i < aEnd; ++i) {
      const QString &piece = pieces[i];
      out = std::copy_n(reinterpret_cast<const char16_t *>(piece.constData()), piece.size(), out);
      if (i + 1 < n)
        out = std::copy_n(separator, d, out);
    }
  });
  return joined;
}

void SplitAtChar(const QString &text, QChar ch, QStringList &pieces) {
  pieces.clear();
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == ch) {
      pieces.append(text.mid(from, i - from));
      from = i + 1;
    }
  }
  pieces.append(text.mid(from));
}

bool IsDigitString(const QString &s) {
  if (s.isEmpty())
    return false;
  for (QChar c : s)
    if (c.unicode() < u'0' || c.unicode() > u'9')
      return false;
  return true;
}

bool TextEndsWith(const QString &text, const QString &suffix, Qt::CaseSensitivity sensitivity) {
  const QString tail = ClippedCopy(text, qint64(text.size()) - suffix.size() + 1, suffix.size());
  return TextsEqual(tail, suffix, sensitivity);
}

namespace {

/// Calls line(from, length) for every line of `text` as TextToLines splits it.
template <typename Line> void ForEachTextLine(QStringView text, Line &&line) {
  const qsizetype length = text.size();
  qsizetype from = 0;
  qsizetype i = 0;
  while (i < length) {
    const char16_t c = text[i].unicode();
    if (c == u'\n' || c == u'\r') {
      line(from, i - from);
      i += (c == u'\r' && i + 1 < length && text[i + 1].unicode() == u'\n') ? 2 : 1;
      from = i;
    } else {
      ++i;
    }
  }
  if (from < length)
    line(from, length - from);
}

} // namespace

void TextToLines(const QString &text, QStringList &lines) {
  lines.clear();
  ForEachTextLine(text, [&](qsizetype from, qsizetype n) { lines.append(text.mid(from, n)); });
}

TTextLines::TTextLines(QStringView aText, qsizetype aStride)
    : fText(aText), fStride(std::max<qsizetype>(aStride, 1)) {
  ForEachTextLine(aText, [this](qsizetype from, qsizetype n) {
    fUnits += n;
    if (fCount++ % fStride == 0)
      fStarts.push_back(from);
  });
}

qsizetype TTextLines::LineEnd(qsizetype aFrom) const {
  const char16_t *s = fText.utf16();
  const qsizetype n = fText.size();
  qsizetype i = aFrom;
  while (i < n && s[i] != u'\n' && s[i] != u'\r')
    ++i;
  return i;
}

qsizetype TTextLines::AfterBreak(qsizetype aEnd) const {
  if (aEnd >= fText.size())
    return aEnd;
  const bool crLf = fText[aEnd] == u'\r' && aEnd + 1 < fText.size() && fText[aEnd + 1] == u'\n';
  return aEnd + (crLf ? 2 : 1);
}

QStringList TextToLines(const QString &text) {
  QStringList lines;
  TextToLines(text, lines);
  return lines;
}

QString LinesToText(const QStringList &lines) {
  qsizetype total = 0;
  for (const QString &line : lines)
    total += line.size() + 2;
  QString text;
  text.reserve(total);
  for (const QString &line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return text;
}
