// SPDX-License-Identifier: MIT
#include "common/stringbuilderunit.h"

#include "common/asciitext.h"
#include "common/error.h"
#include "common/savefile.h"

void TStringBuilder::Append(std::initializer_list<QString> aValues) {
  for (const QString &value : aValues)
    fStrings.append(value);
}

void TStringBuilder::Remove(const QString &aValue) {
  fStrings.removeIf([&](const QString &piece) { return AsciiTextsEqual(piece, aValue); });
}

void TStringBuilder::RemoveAt(qint32 aIndex) {
  if (aIndex < 0 || aIndex >= fStrings.size())
    throw TError::IndexOutOfBounds(aIndex);
  fStrings.removeAt(aIndex);
}

QString TStringBuilder::Build() const {
  // A first pass only sums the lengths and stops as soon as the running total passes kMaxLength,
  // so an oversized result is refused before any memory is taken for it.
  qint64 length = 0;
  for (const QString &piece : fStrings) {
    length += piece.size();
    if (length > kMaxLength)
      throw TError(
          QStringLiteral("The joined text would be longer than %1 characters.").arg(kMaxLength));
  }
  QString result;
  // Reserving the summed length lets every append go in without reallocating.
  result.reserve(length);
  for (const QString &piece : fStrings)
    result.append(piece);
  return result;
}

void TStringBuilder::BuildToFile(const QString &aFileName) const {
  const QString text = Build();
  // Each UTF-16 unit keeps only its low byte: 'é' (U+00E9) becomes 0xE9, while U+20AC becomes
  // 0xAC.
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i)
    bytes[i] = char(text[i].unicode() & 0xFF);
  SaveFile(aFileName, bytes);
}

QString TStringBuilder::Concat(std::initializer_list<QString> aValues) {
  TStringBuilder builder;
  // Concat builds through a fresh builder, so the same kMaxLength check applies.
  builder.Append(aValues);
  return builder.Build();
}

QString TStringBuilder::Concat(const QStringList &aValues) {
  TStringBuilder builder;
  builder.Append(aValues);
  return builder.Build();
}

bool TStringBuilder::UnitTest() {
  TStringBuilder builder;
  QString expected;
  // 0 to 55 inclusive mixes one- and two-digit pieces, 56 in all.
  for (int i = 0; i <= 55; ++i) {
    const QString number = QString::number(i);
    builder.Append(number);
    expected += number;
  }
  return AsciiTextsEqual(builder.Build(), expected);
}

void StartUpSelfCheck() {
  if (!TStringBuilder::UnitTest())
    throw TError(QStringLiteral("TStringBuilder failed unit test."));
}
