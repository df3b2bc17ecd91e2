// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"
#include "engine/linesearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;

/// Asks what to find in the document: a text or a regular expression, with or without regard
/// to case. "&Find" closes the dialog only for a query that can be searched (a text that is not
/// empty, an expression that compiles); otherwise it says why and stays open.
///
/// Create, set tagQuery, show modally, and read tagQuery back only after OK.
class TfrmFind : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmFind(QWidget *parent = nullptr);

  TFindQuery tagQuery() const;
  void SetTagQuery(const TFindQuery &query);

  QLabel *lblText;
  QLineEdit *txtText;
  QCheckBox *chkRegularExpression;
  QCheckBox *chkMatchCase;

protected:
  bool CheckInput() override;
};
