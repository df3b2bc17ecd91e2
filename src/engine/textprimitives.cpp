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

qint32 FindInstance(const QString &text, const QString &sub, bool matchCase, qint64 instance) {
  const qsizetype last = text.size() - sub.size() + 1;
  if (last <= 0)
    return 0;
  qint64 counter = 0;
  for (qsizetype p = 1; p <= last; ++p) {
    if (MatchesAt(text, p, sub, matchCase))
      ++counter;
    if (counter == instance)
      return qint32(p);
  }
  return 0;
}

qint32 CountInstances(const QString &text, const QString &sub, bool matchCase) {
  const qsizetype last = text.size() - sub.size() + 1;
  if (last <= 0)
    return 0;
  if (sub.isEmpty())
    return qint32(last);
  qint32 counter = 0;
  for (qsizetype p = 1; p <= last; ++p)
    if (MatchesAt(text, p, sub, matchCase))
      ++counter;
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
  for (qint64 p = 1; p <= length; ++p) {
    // ClippedCopy(text, p, D) equals the delimiter only when it is whole, i.e. p + D - 1 <= L.
    // With match case the next exact occurrence is found by a jump; overlapping occurrences are
    // still found, since every search resumes one position after the previous match.
    if (matchCase && d > 0) {
      const qsizetype next = text.indexOf(delimiter, qsizetype(p - 1), Qt::CaseSensitive);
      if (next < 0)
        break;
      p = next + 1;
    } else if (p + d - 1 > length || !MatchesAt(text, qsizetype(p), delimiter, matchCase)) {
      continue;
    }
    const QString found = text.mid(qsizetype(p - 1), qsizetype(d));
    QString piece = ClippedCopy(text, start, p - start);
    if (action == daKeepTop)
      piece += found;
    start = (action == daMoveBottom) ? p : p + d;
    pieces.append(piece);
    if (action == daOwnLine)
      pieces.append(found);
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
