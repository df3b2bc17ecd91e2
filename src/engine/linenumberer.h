// SPDX-License-Identifier: MIT
#pragma once

#include "engine/ttsengineunit.h"

#include <QStringView>

/// The digits of a number before padding, kept in a buffer of their own (no allocation): binary
/// and hexadecimal show the 32-bit pattern, decimal the signed value. Leading zeros are dropped,
/// so 0 gives the empty text.
class TNumberDigits {
public:
  TNumberDigits(qint32 aValue, TNumberRadix aRadix);
  QStringView View() const { return QStringView(fUnits + fStart, kCapacity - fStart); }

private:
  /// Puts the digits of aRest before those put so far. The base is a constant, so that the
  /// division by it is a multiplication.
  template <quint32 kBase> void PutDigits(quint32 aRest) {
    for (; aRest != 0; aRest /= kBase)
      fUnits[--fStart] = u"0123456789ABCDEF"[aRest % kBase];
  }

  static constexpr qsizetype kCapacity = 32; ///< 32 binary digits, or a sign and 10 decimal ones
  char16_t fUnits[kCapacity];
  qsizetype fStart = kCapacity;
};

/// The number texts a numbering (TNumberOptions) gives the lines of its range. The text of the
/// k-th line (k counted from 0) is the prefix, the k-th number padded in front with zeros to the
/// width, and the suffix; the k-th number is the first one stepped k times by the increment, up
/// or down, wrapping at 32 bits, so that any line's text comes without those before it. The one
/// home of this arithmetic: TTTSEngine::TTSNumber builds its lines with it, and a caller that
/// writes the lines itself writes the same texts.
class TLineNumberer {
public:
  /// The options are referred to, not copied: they must outlive the numberer.
  explicit TLineNumberer(const TNumberOptions &aOptions) : fOptions(aOptions) {}

  /// The number text of one line: prefix, zeros, digits, suffix.
  class TText {
  public:
    QStringView Prefix() const { return fPrefix; }
    qsizetype Zeros() const { return fZeros; }
    QStringView Digits() const { return fDigits.View(); }
    QStringView Suffix() const { return fSuffix; }
    qsizetype Size() const { return fPrefix.size() + fZeros + Digits().size() + fSuffix.size(); }
    /// Writes the text from aOut on (Size() units); returns the end.
    char16_t *Put(char16_t *aOut) const;

  private:
    friend class TLineNumberer;
    TText(const TNumberOptions &aOptions, qint32 aNumber);

    QStringView fPrefix, fSuffix;
    TNumberDigits fDigits;
    qsizetype fZeros;
  };

  /// Whether the number text goes after the line (--right) rather than before it.
  bool After() const { return fOptions.location == nlRight; }
  /// The number of the k-th line.
  qint32 Number(qsizetype aOrdinal) const;
  TText Text(qsizetype aOrdinal) const { return TText(fOptions, Number(aOrdinal)); }
  /// aLine with the k-th line's number text before or after it, built at its final size.
  QString Numbered(QStringView aLine, qsizetype aOrdinal) const;

private:
  const TNumberOptions &fOptions;
};
