// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"
#include "engine/ttsengineunit.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TSpinEdit;

/// "Sort": how to order the selected lines. The order is one of four radio buttons (the
/// locale's alphabetical order, numeric, natural, or a shuffle by a seed); the other controls
/// say which part of the line is the key (a token by a delimiter), the direction and whether
/// equal keys keep their order. Controls that do not apply to the chosen order are disabled.
/// OK refuses a field without a delimiter.
class TfrmSort : public TPromptDialog {
  Q_OBJECT

public:
  /// The radio buttons' ids: the sort keys, then the shuffle.
  enum TOrder { oLocale = 0, oNumeric = 1, oNatural = 2, oShuffle = 3 };

  explicit TfrmSort(QWidget *parent = nullptr);

  TOrder tagOrder() const;
  void SetTagOrder(TOrder value);
  /// The options of a sort (meaningless for a shuffle).
  TSortOptions tagOptions() const;
  /// Sets every control but the order.
  void SetTagOptions(const TSortOptions &value);
  qint32 tagSeed() const;
  void SetTagSeed(qint32 value);

  QRadioButton *radioLocale;
  QRadioButton *radioNumeric;
  QRadioButton *radioNatural;
  QRadioButton *radioShuffle;
  QCheckBox *chkByField;
  QLineEdit *txtDelimiter;
  TSpinEdit *spinField;
  QCheckBox *chkDescending;
  QCheckBox *chkStable;
  TSpinEdit *spinSeed;

protected:
  bool CheckInput() override;

private:
  /// Enables the controls that the chosen order and the field box use.
  void UpdateEnabled();

  QButtonGroup *fOrderGroup;
};
