// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

/// Collects pieces of text and joins them into one text, or writes the joined text to a file.
/// A piece may be empty and pieces may repeat.
class TStringBuilder {
public:
  /// The most code units Build produces; a longer result is refused.
  static constexpr qint64 kMaxLength = qint64(1) << 30;

  void Clear() { fStrings.clear(); }
  void Append(const QString &aValue) { fStrings.append(aValue); }
  /// Appends every value as a piece, in order.
  void Append(std::initializer_list<QString> aValues);
  /// Appends every line as a piece, in order.
  void Append(const QStringList &aValues) { fStrings.append(aValues); }
  /// Removes every piece equal to aValue with the ASCII letters folded.
  void Remove(const QString &aValue);
  /// Removes the piece at aIndex; a bad index raises "List index out of bounds (%d)".
  void RemoveAt(qint32 aIndex);
  qint32 Count() const { return qint32(fStrings.size()); }

  /// The pieces joined in order, with nothing between them. Raises TError when the result
  /// would be longer than kMaxLength.
  QString Build() const;
  /// Replaces (or creates) the file with the built text, one byte per character: the low
  /// 8 bits of its UTF-16 code unit; no mark, no line break. Raises TError on a file error.
  void BuildToFile(const QString &aFileName) const;

  static QString Concat(std::initializer_list<QString> aValues);
  static QString Concat(const QStringList &aValues);
  /// The self-check: the decimal numbers 0 to 55 built piece by piece must equal the same
  /// numbers concatenated directly.
  static bool UnitTest();

private:
  QStringList fStrings;
};

/// The start-up check both programs run before anything else: raises
/// "TStringBuilder failed unit test." when TStringBuilder::UnitTest fails.
void StartUpSelfCheck();
