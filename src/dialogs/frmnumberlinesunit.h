// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

class QLineEdit;
class QRadioButton;
class TSpinEdit;

/// "Number Lines": how the numbering operation numbers the lines of the range: first number,
/// step, direction, minimum digits, radix, a prefix and a suffix, and the side of the line.
/// The spin fields are unbounded (negative numbers pass as they are); OK checks nothing.
class TfrmNumber : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmNumber(QWidget *parent = nullptr);

  qint32 tagStartingNumber() const;
  void SetTagStartingNumber(qint32 value);
  qint32 tagIncrementBy() const;
  void SetTagIncrementBy(qint32 value);
  /// True when "Decrement" is selected.
  bool tagDecrement() const;
  void SetTagDecrement(bool value);
  qint32 tagMinimumDigits() const;
  void SetTagMinimumDigits(qint32 value);
  /// 1 for "Right", else 0; setting 1 selects "Right", any other value "Left".
  qint32 tagLocation() const;
  void SetTagLocation(qint32 value);
  /// 16, 2 or 10; setting 2 selects "Binary", 16 "HexaDecimal", any other value "Decimal".
  qint32 tagRadix() const;
  void SetTagRadix(qint32 value);
  QString tagPrefix() const;
  void SetTagPrefix(const QString &value);
  QString tagSuffix() const;
  void SetTagSuffix(const QString &value);

private:
  TSpinEdit *spinstartingnumber;
  TSpinEdit *spinincrement;
  TSpinEdit *spinminimumdigits;
  QRadioButton *radioBinary;
  QRadioButton *radioDecimal;
  QRadioButton *radioHexaDecimal;
  QLineEdit *txtprefix;
  QLineEdit *txtsuffix;
  QRadioButton *radioLeft;
  QRadioButton *radioRight;
  QRadioButton *radioIncrement;
  QRadioButton *radioDecrement;
};
