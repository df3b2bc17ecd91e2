// SPDX-License-Identifier: MIT
// Line numbering and template expansion.
#include "common/error.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

/// The digits of a number before padding, kept in a buffer of their own (no allocation): binary
/// and hexadecimal show the 32-bit pattern, decimal the signed value. Leading zeros are dropped,
/// so 0 gives the empty text.
class TNumberDigits {
public:
  TNumberDigits(qint32 value, TNumberRadix radix) {
    const quint32 bits = quint32(value);
    const quint32 base = radix == nrBinary ? 2 : radix == nrHexadecimal ? 16 : 10;
    const bool negative = base == 10 && value < 0;
    // The magnitude of INT_MIN fits 32 unsigned bits.
    for (quint32 rest = negative ? 0u - bits : bits; rest != 0; rest /= base)
      fUnits[--fStart] = u"0123456789ABCDEF"[rest % base];
    if (negative)
      fUnits[--fStart] = u'-';
  }
  QStringView View() const { return QStringView(fUnits + fStart, kCapacity - fStart); }

private:
  static constexpr qsizetype kCapacity = 32; ///< 32 binary digits, or a sign and 10 decimal ones
  char16_t fUnits[kCapacity];
  qsizetype fStart = kCapacity;
};

/// The next running number: 32-bit wrapping, computed without signed overflow.
qint32 NextNumber(qint32 value, qint32 step, bool decrement) {
  const quint32 v = quint32(value);
  const quint32 s = quint32(step);
  return qint32(decrement ? v - s : v + s);
}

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
  const qsizetype lineCount = InPlaceCount();
  const QStringList &target = *fStrings;
  qint64 units = 0;
  for (qsizetype k = 0; k < lineCount; ++k)
    units += target[InPlaceIndex(k)].size();
  const qint64 fixed = o.prefix.size() + o.suffix.size();
  const qint64 perLineBound = fixed + std::max<qint64>(o.width, 32);
  if (units + lineCount * perLineBound > UnitRoom()) {
    qint32 v = o.firstNumber;
    for (qint64 i = 0; i < lineCount; ++i, v = NextNumber(v, o.incrementBy, o.decrement))
      units += fixed + std::max<qint64>(o.width, TNumberDigits(v, o.radix).View().size());
    CheckResultSize(QStringLiteral("Number"), lineCount, units);
  }

  // Each line is built in one piece, straight into a text of its final size: no number text
  // and no padded copy of it is made. The k-th line's number is the first one stepped k times
  // (32-bit wrapping), so that either core can start anywhere.
  const quint32 step = quint32(o.incrementBy);
  EditInPlace([&](QString &line, qsizetype k) {
    const quint32 offset = quint32(k) * step;
    const qint32 v =
        qint32(o.decrement ? quint32(o.firstNumber) - offset : quint32(o.firstNumber) + offset);
    const TNumberDigits number(v, o.radix);
    const QStringView digits = number.View();
    const qsizetype zeros = std::max<qsizetype>(qsizetype(o.width) - digits.size(), 0);
    QString text(line.size() + o.prefix.size() + zeros + digits.size() + o.suffix.size(),
                 Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto put = [&out](QStringView piece) {
      out = std::copy(piece.utf16(), piece.utf16() + piece.size(), out);
    };
    if (o.location == nlRight)
      put(line);
    put(o.prefix);
    out = std::fill_n(out, zeros, u'0');
    put(digits);
    put(o.suffix);
    if (o.location == nlLeft)
      put(line);
    line = std::move(text);
  });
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
