// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

/// Asks how to cut lines apart: the delimiter, whether quoted runs are respected, and what becomes
/// of the delimiter itself.
///
/// Create, set the tag properties (or keep the design defaults: empty delimiter, quote-aware off,
/// "Discard Delimiter"), show modally, and read them back only after OK.
class TfrmParse : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmParse(QWidget *parent = nullptr);

  /// The delimiter field as typed.
  QString tagDelimiter() const;
  void SetTagDelimiter(const QString &delimiter);
  /// The "Quote-Aware Parser" check box.
  bool tagQuoteAware() const;
  void SetTagQuoteAware(bool quoteAware);
  /// 0 "Discard Delimiter", 1 "Keep on top line", 2 "Move to bottom line", 3 "Creates its own
  /// line" (the TDelimiterAction values); 0 when no button is selected. Setting clears all four
  /// buttons, then selects the button of a value 0 to 3; any other value leaves none selected.
  qint32 tagDelimiterAction() const;
  void SetTagDelimiterAction(qint32 aAction);

private:
  QLineEdit *txtdelimiter;
  QCheckBox *chkQuoteAware;
  QRadioButton *radioDelimiterActionDiscard;
  QRadioButton *radioDelimiterActionKeepTop;
  QRadioButton *radioDelimiterActionMoveBottom;
  QRadioButton *radioDelimiterActionOwnLine;

  /// The four action buttons in the order of their values.
  QList<QRadioButton *> ActionButtons() const;
};
