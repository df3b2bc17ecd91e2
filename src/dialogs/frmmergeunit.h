// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

#include <array>

class QRadioButton;
class TSpinEdit;

/// Asks how the secondary text is woven into the range: one of six merge types and a number of
/// lines to skip (unbounded, so negative counts pass too). Refuses nothing.
class TfrmMerge : public TPromptDialog {
  Q_OBJECT

public:
  static constexpr int kTypeCount = 6;

  explicit TfrmMerge(QWidget *parent = nullptr);

  /// The value (0 to 5) of the first selected type button; 0 when none is selected. Setting a
  /// value outside 0 to 5 changes nothing.
  quint8 tagType() const;
  void SetTagType(quint8 value);
  /// The skip field's value.
  qint32 tagSkipLines() const;
  void SetTagSkipLines(qint32 value);

  /// The type buttons in value order: "Alternating Insert" (0) to "Underlay" (5).
  std::array<QRadioButton *, kTypeCount> optType;

private:
  TSpinEdit *spinskiplines;
};
