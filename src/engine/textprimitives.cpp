// SPDX-License-Identifier: MIT
#include "engine/textprimitives.h"

#include "engine/ttsengineunit.h"

namespace {

inline char16_t AsciiUpper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
inline char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

} // namespace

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

QString AsciiUpperCase(const QString &s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (AsciiUpper(s[i].unicode()) != s[i].unicode()) {
      QString result = s;
      for (QChar &c : result)
        c = QChar(AsciiUpper(c.unicode()));
      return result;
    }
  }
  return s;
}

QString AsciiLowerCase(const QString &s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (AsciiLower(s[i].unicode()) != s[i].unicode()) {
      QString result = s;
      for (QChar &c : result)
        c = QChar(AsciiLower(c.unicode()));
      return result;
    }
  }
  return s;
}

QString TrimBlanks(const QString &s) {
  qsizetype first = 0;
  qsizetype last = s.size();
  while (first < last && IsBlankChar(s[first]))
    ++first;
  while (last > first && IsBlankChar(s[last - 1]))
    --last;
  if (first == 0 && last == s.size())
    return s;
  return s.mid(first, last - first);
}

bool IsBlankLine(const QString &s) {
  for (QChar c : s)
    if (!IsBlankChar(c))
      return false;
  return true;
}

bool TextsEqual(const QString &a, const QString &b, bool matchCase) {
  if (a.size() != b.size())
    return false;
  if (matchCase)
    return a == b;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i].unicode()) != AsciiUpper(b[i].unicode()))
      return false;
  return true;
}

bool MatchesAt(const QString &text, qsizetype pos, const QString &sub, bool matchCase) {
  const qsizetype d = sub.size();
  const qsizetype offset = pos - 1;
  if (offset < 0 || offset + d > text.size())
    return false;
  const QChar *t = text.constData() + offset;
  const QChar *u = sub.constData();
  if (matchCase) {
    for (qsizetype i = 0; i < d; ++i)
      if (t[i] != u[i])
        return false;
    return true;
  }
  for (qsizetype i = 0; i < d; ++i)
    if (AsciiUpper(t[i].unicode()) != AsciiUpper(u[i].unicode()))
      return false;
  return true;
}

TTextSearcher::TTextSearcher(const QString &sub, bool matchCase) : fMatchCase(matchCase) {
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

qint32 FindInstance(const QString &text, const QString &sub, bool matchCase, qint64 instance) {
  const qsizetype last = text.size() - sub.size() + 1;
  if (last <= 0 || instance < 0)
    return 0;
  if (instance == 0) // the count is 0 before any match: position 1 qualifies unless it matches
    return MatchesAt(text, 1, sub, matchCase) ? 0 : 1;
  if (sub.isEmpty())
    return instance <= last ? qint32(instance) : 0;
  qint64 counter = 0;
  qint32 position = 0;
  ForEachInstance(text, sub, matchCase, [&](qint64 p) {
    if (++counter < instance)
      return true;
    position = qint32(p);
    return false;
  });
  return position;
}

qint32 CountInstances(const QString &text, const QString &sub, bool matchCase) {
  const qsizetype last = text.size() - sub.size() + 1;
  if (last <= 0)
    return 0;
  if (sub.isEmpty())
    return qint32(last);
  qint32 counter = 0;
  ForEachInstance(text, sub, matchCase, [&counter](qint64) {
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

void SplitAtDelimiter(const QString &text, const QString &delimiter, bool matchCase, int action,
                      QStringList &pieces) {
  pieces.clear();
  const qint64 length = text.size();
  const qint64 d = delimiter.size();
  qint64 start = 1;
  // Every position where the delimiter matches whole cuts, overlapping matches included; an
  // empty delimiter matches at every position of the text.
  auto cut = [&](qint64 p) {
    const QString found = text.mid(qsizetype(p - 1), qsizetype(d));
    QString piece = ClippedCopy(text, start, p - start);
    if (action == daKeepTop)
      piece += found;
    start = (action == daMoveBottom) ? p : p + d;
    pieces.append(piece);
    if (action == daOwnLine)
      pieces.append(found);
    return true;
  };
  if (d == 0) {
    for (qint64 p = 1; p <= length; ++p)
      cut(p);
  } else {
    ForEachInstance(text, delimiter, matchCase, cut);
  }
  if (start > length)
    pieces.append(QString());
  else
    pieces.append(ClippedCopy(text, start, length - start + 1));
}

QString JoinWithDelimiter(const QStringList &pieces, const QString &delimiter) {
  return pieces.join(delimiter);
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

bool TextEndsWith(const QString &text, const QString &suffix, bool ignoreCase) {
  const QString tail = ClippedCopy(text, qint64(text.size()) - suffix.size() + 1, suffix.size());
  return TextsEqual(tail, suffix, !ignoreCase);
}

void TextToLines(const QString &text, QStringList &lines) {
  lines.clear();
  const qsizetype length = text.size();
  qsizetype from = 0;
  qsizetype i = 0;
  while (i < length) {
    const char16_t c = text[i].unicode();
    if (c == u'\n' || c == u'\r') {
      lines.append(text.mid(from, i - from));
      i += (c == u'\r' && i + 1 < length && text[i + 1].unicode() == u'\n') ? 2 : 1;
      from = i;
    } else {
      ++i;
    }
  }
  if (from < length)
    lines.append(text.mid(from));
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
