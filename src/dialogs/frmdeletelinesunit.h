// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/linedialogchoices.h"
#include "dialogs/promptdialog.h"
#include "engine/enginetypes.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class TMemoField;
class QRadioButton;
class QStackedWidget;

/// Collects the arguments of the line-deletion operations: the method (texts a line contains,
/// starts or ends with; a regular expression; an interval pattern), the action, negation and case
/// sensitivity. The expression panel tries the expression on a sample text as it is typed.
///
/// Each method has its own criteria panel; selecting a method shows its panel and keeps what the
/// others hold. The interval lines are read through IntervalLines().
class TfrmDeleteLines : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmDeleteLines(QWidget *parent = nullptr);

  /// The selected method; TError "Delete method is undetermined." when none is selected.
  TDeleteLinesMethod DeleteMethod() const;
  QString RegularExpression() const;
  void SetRegularExpression(const QString &value);
  QStringList ContainsText() const;
  void SetContainsText(const QStringList &lines);
  QStringList StartsWithText() const;
  void SetStartsWithText(const QStringList &lines);
  QStringList EndsWithText() const;
  void SetEndsWithText(const QStringList &lines);
  /// The lines of the interval field.
  QStringList IntervalLines() const;
  TDeleteLinesAction DeleteLinesAction() const;
  /// dlaRemove selects "Remove"; any other value selects "Clear".
  void SetDeleteLinesAction(TDeleteLinesAction value);
  bool NegateSelection() const;
  void SetNegateSelection(bool value);
  bool CaseSensitive() const;
  void SetCaseSensitive(bool value);

  /// The method's radio button.
  QRadioButton *MethodButton(TDeleteLinesMethod method) const;

private:
  QRadioButton *radioMethodContains;
  QRadioButton *radioMethodStartsWith;
  QRadioButton *radioMethodEndsWith;
  QRadioButton *radioMethodRegEx;
  QRadioButton *radioMethodInterval;
  QRadioButton *radioClear;
  QRadioButton *radioRemove;
  QCheckBox *chkNegate;
  QCheckBox *chkCaseSensitive;
  QStackedWidget *pnlCriteria;
  TMemoField *memoContains;
  TMemoField *memoStartsWith;
  TMemoField *memoEndsWith;
  TMemoField *memoIntervals;
  QLineEdit *txtRegEx;
  QLineEdit *txtRegExTestCriteria;
  QPushButton *cmdTestRegEx;
  QLabel *lblRegExResult;

  QWidget *BuildMethodGroup();
  QWidget *BuildActionGroup();
  QWidget *BuildOptionsGroup();
  QWidget *BuildCriteriaGroup();
  QWidget *TextPanel(const QString &caption, TMemoField *memo);
  QWidget *RegExPanel();
  QWidget *IntervalPanel();
  /// Shows the criteria panel of the selected method.
  void ShowMethodPanel();
  /// Tries the expression on the test text and shows the outcome.
  void TestRegEx();
};
