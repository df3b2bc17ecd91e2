// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

class QCheckBox;
class QLineEdit;

/// Asks for one search text, its replacement and whether case matters. Refuses nothing.
class TfrmReplace : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmReplace(QWidget *parent = nullptr);

  /// The search field as typed.
  QString tagSearchFor() const;
  void SetTagSearchFor(const QString &value);
  /// The replacement field as typed.
  QString tagReplaceWith() const;
  void SetTagReplaceWith(const QString &value);
  bool tagMatchCase() const;
  void SetTagMatchCase(bool value);

private:
  QLineEdit *txtsearchfor;
  QLineEdit *txtreplacewith;
  QCheckBox *chkMatchCase;
};
