// SPDX-License-Identifier: MIT
// Line numbering and template expansion.
#include "common/error.h"
#include "engine/linenumberer.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

TNumberDigits::TNumberDigits(qint32 aValue, TNumberRadix aRadix) {
  const quint32 bits = quint32(aValue);
  switch (aRadix) {
  case nrBinary:
    PutDigits<2>(bits);
    return;
  case nrHexadecimal:
    PutDigits<16>(bits);
    return;
  case nrDecimal:
    break;
  }
  // The magnitude of INT_MIN fits 32 unsigned bits.
  PutDigits<10>(aValue < 0 ? 0u - bits : bits);
  if (aValue < 0)
    fUnits[--fStart] = u'-';
}

namespace {

/// Copies aText to aOut; returns the end.
char16_t *CopyUnits(QStringView aText, char16_t *aOut) {
  return std::copy(aText.utf16(), aText.utf16() + aText.size(), aOut);
}

} // namespace

TLineNumberer::TText::TText(const TNumberOptions &aOptions, qint32 aNumber)
    : fPrefix(aOptions.prefix), fSuffix(aOptions.suffix), fDigits(aNumber, aOptions.radix),
      fZeros(std::max<qsizetype>(qsizetype(aOptions.width) - fDigits.View().size(), 0)) {}

char16_t *TLineNumberer::TText::Put(char16_t *aOut) const {
  aOut = CopyUnits(fPrefix, aOut);
  aOut = std::fill_n(aOut, fZeros, u'0');
  aOut = CopyUnits(Digits(), aOut);
  return CopyUnits(fSuffix, aOut);
}

qint32 TLineNumberer::Number(qsizetype aOrdinal) const {
  // 32-bit wrapping, computed without signed overflow.
  const quint32 offset = quint32(aOrdinal) * quint32(fOptions.incrementBy);
  const quint32 first = quint32(fOptions.firstNumber);
  return qint32(fOptions.decrement ? first - offset : first + offset);
}

QString TLineNumberer::Numbered(QStringView aLine, qsizetype aOrdinal) const {
  const TText text = Text(aOrdinal);
  QString line(aLine.size() + text.Size(), Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(line.data());
  if (After())
    out = CopyUnits(aLine, out);
  out = text.Put(out);
  if (!After())
    CopyUnits(aLine, out);
  return line;
}

namespace {

/// One piece of a template line: literal text, or a marker that names source line base + number.
struct TTemplatePiece {
  QString text;       ///< the literal text, or the marker itself ("<:#n>")
  qint64 number = -1; ///< the marker's number; -1 for literal text
};

using TTemplateLine = std::vector<TTemplatePiece>;

/// Cuts a template line into literal text and markers. A marker is "<:", "#", a digit string and
/// ">"; anything else between "<:" and the next ">" stays literal. The first marker whose number
/// does not fit 32 bits is reported in `badNumber` (the number is then kept as literal text).
TTemplateLine ParseTemplateLine(const QString &line, std::optional<QString> &badNumber) {
  TTemplateLine pieces;
  qsizetype literalStart = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = line.indexOf(QLatin1String("<:"), from);
    if (open < 0)
      break;
    const qsizetype close = line.indexOf(u'>', open + 2);
    if (close < 0)
      break;
    from = close + 1;
    const QString digits = line.mid(open + 3, close - open - 3);
    if (close - open < 3 || line[open + 2] != u'#' || !IsDigitString(digits))
      continue;
    const qsizetype significant = digits.size() - StripLeadingChar(digits, u'0').size();
    const QString value = digits.mid(significant);
    bool ok = value.size() <= 10;
    const qint64 number = ok ? value.toLongLong() : 0;
    if (!ok || number > std::numeric_limits<qint32>::max()) {
      if (!badNumber)
        badNumber = digits;
      continue;
    }
    if (open > literalStart)
      pieces.push_back({line.mid(literalStart, open - literalStart), -1});
    pieces.push_back({line.mid(open, close - open + 1), number});
    literalStart = close + 1;
  }
  if (literalStart < line.size() || pieces.empty())
    pieces.push_back({line.mid(literalStart), -1});
  return pieces;
}

/// The text a piece stands for in the group that starts at source line `base`.
const QString &PieceText(const TTemplatePiece &piece, qint64 base, const QStringList &source) {
  if (piece.number < 0)
    return piece.text;
  const qint64 k = piece.number + base;
  return k < source.size() ? source[qsizetype(k)] : piece.text;
}

} // namespace

void TTTSEngine::TTSNumber(const TRange &Range, const TNumberOptions &aOptions) {
  const TNumberOptions &o = aOptions;
  if (!BeginInPlace(Range) || (o.location != nlLeft && o.location != nlRight))
    return;

  // Refuse a result that would not fit before building any of it. Padding makes every number
  // text at least o.width long; digits add at most 32 more, so count exactly only when needed.
  const TLineNumberer numberer(o);
  const qsizetype lineCount = InPlaceCount();
  const QStringList &target = *fStrings;
  qint64 units = 0;
  for (qsizetype k = 0; k < lineCount; ++k)
    units += target[InPlaceIndex(k)].size();
  const qint64 fixed = o.prefix.size() + o.suffix.size();
  const qint64 perLineBound = fixed + std::max<qint64>(o.width, 32);
  if (units + lineCount * perLineBound > UnitRoom()) {
    for (qsizetype k = 0; k < lineCount; ++k)
      units += numberer.Text(k).Size();
    CheckResultSize(QStringLiteral("Number"), lineCount, units);
  }

  // Each line is built in one piece, straight into a text of its final size: no number text
  // and no padded copy of it is made. The k-th line's number needs none of those before it, so
  // that either core can start anywhere.
  EditInPlace([&](QString &line, qsizetype k) { line = numberer.Numbered(line, k); });
}

void TTTSEngine::TTSExpandTemplate(const TRange &Range, const QStringList &aSource,
                                   qint32 aSkipValue) {
  if (aSkipValue == 0)
    throw TError(QStringLiteral("SkipValue is 0"));
  if (aSkipValue < 0)
    throw TError(QStringLiteral("Expand Template refused: the skip value %1 is negative, so the "
                                "template would be repeated without end.")
                     .arg(aSkipValue));
  RewriteRange(Range, [&](QStringList &lines) {
    std::optional<QString> badNumber;
    std::vector<TTemplateLine> templateLines;
    templateLines.reserve(size_t(lines.size()));
    for (const QString &line : std::as_const(lines))
      templateLines.push_back(ParseTemplateLine(line, badNumber));

    const qint64 sourceCount = aSource.size();
    if (sourceCount > 0 && badNumber)
      throw TError::NotAnInteger(*badNumber);

    // Size the result before building it.
    const qint64 groups = sourceCount == 0 ? 0 : (sourceCount - 1) / aSkipValue + 1;
    const qint64 lineCount = groups * qint64(templateLines.size());
    CheckResultSize(QStringLiteral("Expand Template"), lineCount, 0);
    qint64 units = 0;
    for (qint64 base = 0; base < sourceCount && units <= UnitRoom(); base += aSkipValue)
      for (const TTemplateLine &pieces : templateLines)
        for (const TTemplatePiece &piece : pieces)
          units += PieceText(piece, base, aSource).size();
    CheckResultSize(QStringLiteral("Expand Template"), lineCount, units);

    QStringList output;
    output.reserve(qsizetype(lineCount));
    for (qint64 base = 0; base < sourceCount; base += aSkipValue) {
      for (const TTemplateLine &pieces : templateLines) {
        if (pieces.size() == 1) {
          output.append(PieceText(pieces.front(), base, aSource));
          continue;
        }
        QString expanded;
        for (const TTemplatePiece &piece : pieces)
          expanded += PieceText(piece, base, aSource);
        output.append(expanded);
      }
    }
    lines = std::move(output);
  });
}
